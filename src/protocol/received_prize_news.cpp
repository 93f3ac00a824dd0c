#include "protocol/received_prize_news.h"

#include "platform/gbk.h"
#include "protocol/text_fields.h"

namespace qv::msg {

namespace {
constexpr long kKindAt = 16;
constexpr long kLastTextByte = 255;
// Kinds 7 and 8 leave byte 18 unused and start their text one byte later.
long TextStart(uint16_t kind) { return kind == 7 || kind == 8 ? 19 : 18; }
}  // namespace

PrizeNews PrizeNews::Decode(const Frame& f) {
  PrizeNews m;
  m.kind = static_cast<uint16_t>(ReadLE(f, kKindAt, 2));
  m.text = gbk::Decode(RawText(f, TextStart(m.kind), kLastTextByte));
  return m;
}

Frame PrizeNews::Encode() const {
  Frame f;
  f[3] = 95;
  PutLE(f, kKindAt, 2, kind);
  PutRawText(f, TextStart(kind), kLastTextByte, gbk::Encode(text));
  return f;
}

}  // namespace qv::msg
