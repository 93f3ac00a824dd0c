#pragma once
// The seats' pictures while props are on. The client hides its own avatars
// then, so the plug-in shows each seated player's picture in the avatar's
// place on the table and hands clicks and hovers on them back to the client
// as outputs (kind 3 click, kind 5 hover, the view as text).
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

namespace sarnet {

class SeatPictures {
 public:
  static constexpr int16_t kClick = 3;
  static constexpr int16_t kHover = 5;
  // kind, view
  using Notify = std::function<void(int16_t, int)>;

  SeatPictures() = default;
  ~SeatPictures();
  SeatPictures(const SeatPictures&) = delete;
  SeatPictures& operator=(const SeatPictures&) = delete;

  // The pictures go on the table inside mainWindow; scale 2 is the small table.
  void Start(QWidget* mainWindow, int16_t scale, Notify notify);
  // The player of a view (0 own, 1 left, 2 top, 3 right) and the avatar name.
  void Set(int view, const QString& avatar);
  // A seat present or not: an absent seat's picture is hidden, a present
  // one shows again.
  void Present(int view, bool present);
  // The seat's player is gone: its picture is removed.
  void Clear(int view);
  // Removes every picture.
  void Stop();

  // The picture of a view, or null.
  QWidget* Picture(int view) const;

 private:
  QWidget* Table() const;
  QRect Place(int view) const;

  QPointer<QWidget> mainWindow_;
  int16_t scale_ = 1;
  Notify notify_;
  std::array<QPointer<QWidget>, 4> pictures_{};
};

}  // namespace sarnet
