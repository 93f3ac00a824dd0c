#pragma once
// The chat history window: a borderless light-grey window with its picture,
// the history list and a close strip across its top. It reports the strip's click and the
// list's keys; the chat decides what they do.
#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;

namespace qv {

class TalkForm : public QWidget {
 public:
  TalkForm();
  QListWidget* Text1 = nullptr;  // one entry per display line, oldest first
  QLabel* Label1 = nullptr;      // the close strip
  std::function<void()> onLabel1Click;
  std::function<void(int key)> onText1Key;
  QPixmap picture;  // at the top left, over the back colour

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace qv
