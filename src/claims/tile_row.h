#pragma once
// The winning hand laid out on the settlement window's tile images: melds
// first (a kong's fourth tile raised over its second), then the hand tiles.
#include <cstdint>

namespace qv {

class Media;
class ScoreForm;

class TileRow {
 public:
  TileRow(Media& media, ScoreForm& w);
  // The picture id of a tile code's face in a view; -1 for a code with no face.
  int Face(int view, long long code) const;
  int Back() const;
  // Loads a picture (none for -1) into image p and puts image p + 1 right
  // after it. A row longer than the window's images is cut.
  void Place(int picture);
  // After a kong's four tiles: the fourth over the second, raised by a third
  // of a tile, and the next meld a quarter tile after the third.
  void LiftKong();
  // The melds in their order: exposed kong 0, concealed kong 0, peng 0,
  // exposed kong 1, ... (one tile code each, 0 for none).
  void PlaceMelds(const long long (&exposed)[5], const long long (&concealed)[5],
                  const long long (&pengs)[5]);
  // Moves image i right by half a tile (the winning tile stands apart).
  void SetApart(int i);
  int p = 1;           // the next image
  bool used[20] = {};  // images that took a tile

 private:
  Media& media_;
  ScoreForm& w_;
  int W_, H_;
};

}  // namespace qv
