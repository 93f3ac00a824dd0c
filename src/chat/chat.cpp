#include "chat/chat.h"

namespace qv {

// Filled in by the chat code.
void Chat::AddSysMsg(const QString&) {}
void Chat::ClearHistory() {}
bool Chat::TalkVisible() const { return false; }
void Chat::ShowTalkWindow(int, int) {}
void Chat::HideTalkWindow() {}
void Chat::HideNoticeBar() {}

}  // namespace qv
