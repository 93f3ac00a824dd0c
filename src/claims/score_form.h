#pragma once
// The settlement window: one column per seat (avatar, name, score lines,
// final-score line) and the winning hand as a row of tile pictures below.
#include <QWidget>
#include <cstdint>

#include "claims/name_label.h"
#include "platform/checked.h"

class QListWidget;

namespace qv {

class PictureCtl;

class ScoreForm : public QWidget {
  Q_OBJECT
 public:
  ScoreForm();  // created hidden; 636 x 451 client pixels

  // 0..3: the seats' score-item lists; 4..7: their final-score lines.
  CheckedArray<QListWidget*, 0, 7> State{};
  // Winning-hand tiles. 0 is the hidden template; 1 is in the design; 2..19
  // exist after CreateTileSlots (null before).
  CheckedArray<PictureCtl*, 0, 19> yifupai{};
  PictureCtl* ImageBj = nullptr;
  CheckedArray<PictureCtl*, 0, 3> Tou{};
  // Each as wide as its name.
  CheckedArray<NameLabel*, 0, 3> ID{};
  // Click areas over the drawn minimise and close signs; both hide the window.
  CheckedArray<PictureCtl*, 0, 1> Image1{};

  // Creates tile slots 2..19 (once; later calls do nothing).
  void CreateTileSlots();
  // Text colour of a list as a colour value 0x00BBGGRR.
  void SetListColor(int list, int32_t colorValue);
  int32_t ListColor(int list) const;
  // The winner's name in red and the others in green; a seat outside 0..3
  // (a drawn hand) leaves every name green.
  void MarkWinnerName(long seat);

 private:
  CheckedArray<int32_t, 0, 7> listColor_{};
};

}  // namespace qv
