#pragma once
// Chat: speech bubbles, system messages and emoticons.
#include <QString>

#include "desk/context.h"
#include "session/session.h"

namespace qv {

class Chat {
 public:
  struct Deps : Context {
    Session& session;
  };
  explicit Chat(const Deps& d) : c(d) {}
  void AddSysMsg(const QString& text);
  // Hides or unloads every open speech-bubble window.
  void HideSpeakBoxes();
  void UnloadSpeakBoxes();
  // Empties the chat history window's list.
  void ClearHistory();
  // The chat history window: whether it shows, shown topmost at a place of
  // the screen, hidden.
  bool TalkVisible() const;
  void ShowTalkWindow(int left, int top);
  void HideTalkWindow();
  // Hides the quick-phrase and emoticon windows.
  void HideQuickPhrases();
  void HideEmoticons();
  // Hides the notice bar.
  void HideNoticeBar();

 private:
  Deps c;
};

}  // namespace qv
