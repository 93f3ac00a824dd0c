// Stand-ins for the quick-phrase and emoticon reactions until they are built.
#include "chat/chat.h"

namespace qv {

void Chat::PlayChatPhrase(int16_t, int16_t, int16_t, bool) {}
bool Chat::ShowChatEmoticon(int16_t, int16_t number) { return number >= 1 && number <= 18; }

}  // namespace qv
