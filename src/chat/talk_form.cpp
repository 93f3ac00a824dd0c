#include "chat/talk_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include "desk/design_picture.h"
#include "platform/plain_text.h"

namespace qv {

namespace {
constexpr int kTwips = 15;
int Px(int twips) { return twips / kTwips; }

// The key codes the chord reads: Alt 18, the letters as their codes, 0 else.
int ChordCode(const QKeyEvent& e) {
  if (e.key() == Qt::Key_Alt) return 18;
  if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z) return e.key();
  return 0;
}
}  // namespace

TalkForm::TalkForm() {
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  setWindowTitle(QStringLiteral("聊天"));
  setFixedSize(Px(4785), Px(2715));
  setWindowOpacity(200.0 / 255.0);  // translucent like the table's other windows
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(224, 224, 224));
  setPalette(pal);
  picture = DesignPicture(QStringLiteral("talk_bg.png"));
  Text1 = new QListWidget(this);
  Text1->setGeometry(Px(120), Px(240), Px(4575), Px(2370));
  Label1 = new PlainLabel(this);
  Label1->setGeometry(Px(120), 0, Px(4575), Px(255));
  Label1->setCursor(Qt::PointingHandCursor);
  Label1->installEventFilter(this);
  Text1->installEventFilter(this);
}

void TalkForm::paintEvent(QPaintEvent*) {
  // Not stretched or tiled: a window larger than the picture shows the back
  // colour beyond it.
  QPainter(this).drawPixmap(0, 0, picture);
}

bool TalkForm::eventFilter(QObject* o, QEvent* e) {
  if (o == Label1 && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (onLabel1Click) onLabel1Click();
    return true;
  }
  if (o == Text1 && e->type() == QEvent::KeyPress && onText1Key)
    onText1Key(ChordCode(*static_cast<QKeyEvent*>(e)));
  return false;
}

}  // namespace qv
