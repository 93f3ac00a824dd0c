/*
 * Builds the rules window: a frameless tool window of 335 by 533 pixels, with a centred title and
 * a word-wrapped plain-text label over a design picture. It fills the label from rule.ini in the
 * application folder, decoded as GBK. The constructor makes the labels before calling Form_Load,
 * which sets their texts. A left press on the bare background drags the window, through the window
 * system where it can, else through the move and release handlers.
 */
#include "interaction/rule_form.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

#include "claims/form_window.h"
#include "desk/design_picture.h"
#include "desk/dialog_window.h"
#include "desk/main_form.h"
#include "platform/gbk.h"
#include "platform/plain_text.h"
#include "platform/regular_file.h"

namespace qv {

namespace {
constexpr int kTwips = 15;
constexpr int kWidth = 5025 / kTwips, kHeight = 7995 / kTwips;
const QRect kTitleRect(240 / kTwips, 480 / kTwips, 4575 / kTwips, 255 / kTwips);
const QRect kTextRect(240 / kTwips, 840 / kTwips, 4530 / kTwips, 6900 / kTwips);

QLabel* SeeThroughLabel(QWidget* parent, const QRect& place) {
  auto* l = new PlainLabel(parent);
  l->setGeometry(place);
  l->setAutoFillBackground(false);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(pal);
  return l;
}
}  // namespace

RuleForm::RuleForm(const Deps& d) : c(d) {
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  setWindowTitle(QStringLiteral("规则"));
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  SetWindowPictureWhenShown(*this, [] { return DesignPicture(QStringLiteral("rule_bg.png")); });
  Label1 = SeeThroughLabel(this, kTitleRect);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label2 = SeeThroughLabel(this, kTextRect);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2->setWordWrap(true);
  Label2->setTextFormat(Qt::PlainText);
  Label2->setFont(FormFont(10.5, false));
  Form_Load();
}

void RuleForm::Form_Load() {
  // This window stays opaque on current systems, unlike the other small
  // windows; nothing to set.
  setWindowState(Qt::WindowNoState);
  CentreOverMainForm();
  Label1->setText(QStringLiteral("规则"));
  Label2->setText(ReadRuleText(c.svc.appDir));
}

void RuleForm::CentreOverMainForm() {
  if (!c.mainForm) return;
  const QWidget& f = *c.mainForm;
  // Example: a main form 800 pixels wide at x 100 puts this 335-pixel window at x 100 + 465 / 2 =
  // 332.
  move(f.x() + (f.width() - width()) / 2, f.y() + (f.height() - height()) / 2);
}

QString RuleForm::ReadRuleText(const QString& appDir) {
  // An empty folder returns an empty text without reading any file.
  if (appDir.isEmpty()) return {};
  const FileBytes file =
      ReadRegularFile(QDir(appDir).filePath(QStringLiteral("rule.ini")), kMaxFileBytes);
  if (file.status != FileBytes::kRead) return {};
  return gbk::Decode(file.bytes);
}

void RuleForm::mousePressEvent(QMouseEvent* event) {
  // Presses on the labels reach the window too; only its bare background drags.
  if (event->button() != Qt::LeftButton || childAt(event->position().toPoint()) != nullptr) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  // When the window system takes the move, dragging_ stays false, so later moves go to the base
  // handler.
  if (QWindow* handle = windowHandle(); handle && handle->startSystemMove()) return;
  dragging_ = true;
  pressGlobal_ = event->globalPosition();
  startPos_ = pos();
}

void RuleForm::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  if (!(event->buttons() & Qt::LeftButton)) {  // the release went elsewhere
    dragging_ = false;
    return;
  }
  // The new position is the window's position at the press plus the pointer's travel since then.
  move(startPos_ + (event->globalPosition() - pressGlobal_).toPoint());
}

void RuleForm::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left-button release ends the drag.
  if (event->button() == Qt::LeftButton) dragging_ = false;
  QWidget::mouseReleaseEvent(event);
}

}  // namespace qv
