// Words that received chat lines lose before they are shown.
#include <array>

#include "chat/chat.h"

namespace qv {

namespace {
// Four names of public persons, then insults and obscene words. The longer
// word goes before any shorter one it holds.
const std::array<const char16_t*, 15> kBannedWords = {
    u"江泽民",   u"胡锦涛", u"温家宝", u"李洪志", u"法轮功", u"他妈的", u"她妈的", u"它妈的",
    u"婊子养的", u"婊子",   u"淫",     u"色情",   u"黄色",   u"shit",   u"fuck"};
}  // namespace

QString FilterChat(QString text) {
  for (const char16_t* word : kBannedWords)
    text.remove(QString::fromUtf16(word), Qt::CaseSensitive);
  return text;
}

}  // namespace qv
