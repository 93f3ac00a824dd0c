#pragma once
// Chat: speech bubbles, system messages and emoticons.
#include <QString>

namespace qv {

class Client;

class Chat {
 public:
  explicit Chat(Client& c) : c(c) {}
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
  Client& c;
};

}  // namespace qv
