#include "chat/chat.h"

namespace qv {

// Filled in by the chat code.
void Chat::HideSpeakBoxes() {}
void Chat::UnloadSpeakBoxes() {}
void Chat::HideQuickPhrases() {}
void Chat::HideEmoticons() {}
void Chat::HideNoticeBar() {}

}  // namespace qv
