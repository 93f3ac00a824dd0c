#include "chat/chat.h"

namespace qv {

// Filled in by the chat code.
void Chat::AddSysMsg(const QString&) {}
void Chat::HideSpeakBoxes() {}
void Chat::UnloadSpeakBoxes() {}
void Chat::ClearHistory() {}
void Chat::HideTalkWindow() {}
void Chat::HideNoticeBar() {}

}  // namespace qv
