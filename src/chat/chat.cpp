#include "chat/chat.h"

namespace qv {

// Filled in by the chat code.
void Chat::HideNoticeBar() {}

}  // namespace qv
