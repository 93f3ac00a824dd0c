// The chat box: Enter sends its text as message 19, to the table or as a
// whisper; a gate lets one typed message through per tick of TimerChat;
// Backspace into a whisper prefix cancels the whisper whole; the caret never
// stands inside the prefix.
#include <QLineEdit>
#include <QListWidget>

#include "chat/chat.h"
#include "chat/talk_form.h"
#include "desk/main_form.h"
#include "platform/clock.h"

namespace qv {

namespace {
constexpr int kEnter = 13, kBackspace = 8;
constexpr int kBoxChars = 100;

QString TrimBlanks(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s.at(a) == QLatin1Char(' ')) ++a;
  while (b > a && s.at(b - 1) == QLatin1Char(' ')) --b;
  return s.mid(a, b - a);
}
}  // namespace

QString CutWhisperPrefix(const QString& text, const QString& prefix) {
  if (prefix.isEmpty()) return text;
  const qsizetype at = text.indexOf(prefix);
  if (at < 0) return text;
  QString out = text;
  return out.remove(at, prefix.size());
}

void Chat::SetUpChatBox() {
  QLineEdit& box = *c.mainForm->Chat;
  box.setMaxLength(kBoxChars);
  QPalette pal = box.palette();
  pal.setColor(QPalette::Text, QColor(128, 255, 255));
  pal.setColor(QPalette::Base, Qt::black);
  box.setPalette(pal);
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(15.75);
  box.setFont(font);
}

bool Chat::ComposeTypedChat(const QString& box, CmdInfo& info) {
  GameState& g = c.game;
  info = CmdInfo{};
  info.id = CMD_CHAT;
  info.seat = g.custom[0].seat;
  g.SendChatText = box;
  // Trimming takes the prefix's final blank, so a box holding only the prefix
  // never matches it and goes out as an empty whisper.
  if (g.SendChatText.isEmpty() || TrimBlanks(g.SendChatText) == g.ChatPrefix) return false;
  if (!g.ChatPrefix.isEmpty() && g.SendChatText.contains(g.ChatPrefix)) {
    info.Value[1] = g.ChatToSeat;
    g.SendChatText =
        g.Detail[0].username + g.ChatPrefix.mid(1) + CutWhisperPrefix(g.SendChatText, g.ChatPrefix);
  } else {
    g.SendChatText = g.Detail[0].username + QStringLiteral("说道: ") + g.SendChatText;
  }
  g.ChatPrefix.clear();
  return true;
}

void Chat::Chat_KeyPress(int key) {
  GameState& g = c.game;
  QLineEdit& box = *c.mainForm->Chat;
  if (!g.TableEnabled) return;
  TrimHistory();
  if (key == kEnter && !g.isWatching) {
    if (g.ChatAllowed) {
      g.ChatAllowed = false;
      c.session.TimerChat->SetEnabled(true);
      CmdInfo info;
      if (!ComposeTypedChat(box.text(), info)) return;
      box.clear();
      c.session.SendCommand(info);
    } else if (!box.text().isEmpty()) {
      QListWidget& list = *Talk().Text1;
      list.addItem(QStringLiteral("（发送消息太快！）"));
      box.clear();
      list.scrollToItem(list.item(list.count() - 1), QListWidget::PositionAtTop);
    }
  }
  if (key == kBackspace && !g.ChatPrefix.isEmpty()) {
    ChatTextBeforeKey = box.text();
    if (box.cursorPosition() <= g.ChatPrefix.size()) ChatCutPrefix = true;
  }
}

void Chat::Chat_Change() {
  if (!ChatCutPrefix) return;
  ChatCutPrefix = false;
  GameState& g = c.game;
  const QString rest = CutWhisperPrefix(ChatTextBeforeKey, g.ChatPrefix);
  g.ChatPrefix.clear();
  g.ChatToSeat = 0;
  QLineEdit& box = *c.mainForm->Chat;
  box.setText(rest);
  box.setCursorPosition(static_cast<int>(rest.size()));
}

void Chat::KeepCaretAfterPrefix() {
  const QString& prefix = c.game.ChatPrefix;
  QLineEdit& box = *c.mainForm->Chat;
  // A Backspace into the prefix has already cut it: that whisper is ending.
  if (prefix.isEmpty() || !box.text().startsWith(prefix)) return;
  const int end = static_cast<int>(prefix.size());
  if (!box.hasSelectedText()) {
    if (box.cursorPosition() < end) box.setCursorPosition(end);
    return;
  }
  const int start = box.selectionStart(), stop = box.selectionEnd();
  if (start >= end) return;
  if (stop <= end) {
    box.setCursorPosition(end);
    return;
  }
  // The caret keeps its side of the selection.
  if (box.cursorPosition() == start)
    box.setSelection(stop, end - stop);
  else
    box.setSelection(end, stop - end);
}

}  // namespace qv
