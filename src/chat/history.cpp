// The chat history window and the two-line message display: every chat line
// and system message goes into both.
#include <QListWidget>
#include <cmath>
#include <utility>

#include "chat/chat.h"
#include "chat/talk_form.h"
#include "desk/key_chord.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "platform/runtime.h"

namespace qv {

namespace {
constexpr int kSysMsgWidth = 44;
constexpr int kSysMsgChars = 45;

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// Trims blanks only, at both ends.
QString TrimBlanks(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s.at(a) == QLatin1Char(' ')) ++a;
  while (b > a && s.at(b - 1) == QLatin1Char(' ')) --b;
  return s.mid(a, b - a);
}

void ScrollToEnd(QListWidget& list) {
  if (list.count() > 0) list.scrollToItem(list.item(list.count() - 1), QListWidget::PositionAtTop);
}
}  // namespace

Chat::~Chat() { delete talk_; }

TalkForm& Chat::Talk() {
  if (talk_) return *talk_;
  talk_ = new TalkForm;
  talk_->onLabel1Click = [this] { c.rt.Input([this] { talk_->hide(); }); };
  talk_->onText1Key = [this](int key) { c.rt.Input([this, key] { TalkKey(key); }); };
  const QWidget& f = *c.mainForm;
  talk_->move(Round(0.3 * f.width()), Round(0.66 * f.height()));
  return *talk_;
}

void Chat::TalkKey(int key) {
  if (AltCChord(c.game.AltCKey, key)) Talk().hide();
}

void Chat::UnloadTalk() {
  std::unique_ptr<TalkForm> w(std::exchange(talk_, nullptr));
  c.windows.Unload(w);
}

bool Chat::TalkVisible() const { return talk_ && talk_->isVisible(); }

void Chat::ShowTalkWindow(int left, int top) {
  TalkForm& w = Talk();
  w.move(left, top);
  w.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  w.show();
  w.raise();
}

void Chat::HideTalkWindow() { Talk().hide(); }

void Chat::ClearHistory() { Talk().Text1->clear(); }

void Chat::Lbchat_Click() {
  if (TalkVisible()) {
    Talk().hide();
    return;
  }
  const QWidget& f = *c.mainForm;
  const QWidget& pic = *c.mainForm->Pic1;
  const QPoint at = f.pos();
  int left, top;
  if (c.session.ScaleY < 1.0) {
    top = Round(at.y() + pic.y() + 0.595 * f.height());
    left = Round(at.x() + pic.x() + 0.22 * f.width());
  } else {
    top = Round(at.y() + pic.y() + 0.66 * pic.height());
    left = Round(at.x() + pic.x() + 0.3 * pic.width());
  }
  // Only the label hides the quick phrases; the button and the chord leave them.
  HideQuickPhrases();
  ShowTalkWindow(left, top);
}

void Chat::AddHistory(const QString& text, int width) {
  QListWidget& list = *Talk().Text1;
  AddWrapText(&list, text, width);
  // The server may send lines without end while the player never types.
  TrimHistory();
  ScrollToEnd(list);
}

void Chat::TrimHistory() {
  // Only the oldest lines go: what was said last stays in view.
  QListWidget& list = *Talk().Text1;
  while (list.count() > kHistoryLimit) delete list.takeItem(0);
}

void Chat::PutSysmsgLine(const QString& line) {
  MainForm& f = *c.mainForm;
  QListWidget& older = *f.Sysmsg[0];
  QListWidget& newer = *f.Sysmsg[1];
  if (newer.count() > 0) {
    const QString moved = newer.item(0)->text();
    older.clear();
    older.addItem(moved);
    newer.clear();
    newer.addItem(line);
  } else if (older.count() > 0) {
    newer.clear();
    newer.addItem(line);
  } else {
    older.clear();
    older.addItem(line);
  }
}

void Chat::AddSysMsg(const QString& text) {
  if (TrimBlanks(text).isEmpty()) return;
  AddHistory(text, kSysMsgWidth);
  PutSysmsgLine(text.left(kSysMsgChars));
}

}  // namespace qv
