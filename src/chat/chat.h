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
  // Hides the chat history window.
  void HideTalkWindow();
  // Hides the notice bar.
  void HideNoticeBar();

 private:
  Deps c;
};

}  // namespace qv
