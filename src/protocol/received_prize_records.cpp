#include "protocol/received_prize_records.h"

#include <algorithm>

#include "platform/gbk.h"
#include "protocol/ids.h"
#include "protocol/text_fields.h"

namespace qv::msg {

namespace {

long RecordSize(long goods) { return PrizeRecords::kRecordSize + 6 * goods; }

// Appends the character starting at byte q, one byte or a lead and its
// trail; returns the index of its last byte.
long AppendCharAt(const Frame& f, long q, QString& out) {
  const uint8_t b = f[q];
  if (b < 0x80) {
    out.append(QChar(gbk::DecodeSingle(b)));
    return q;
  }
  out.append(QChar(gbk::DecodePair(b, f[q + 1])));
  return q + 1;
}

// The prize item: up to 16 bytes; a lead byte in the last place takes its
// second byte from the next field.
QString PrizeNameAt(const Frame& f, long r) {
  QString out;
  for (long q = r + 4; q <= r + 19 && f[q] != 0; ++q) {
    q = AppendCharAt(f, q, out);
  }
  return out;
}

// The nickname: a character that would reach the field's last two bytes
// is replaced by "..." and ends the text.
QString NickNameAt(const Frame& f, long r) {
  QString out;
  for (long q = r + 24; f[q] != 0; ++q) {
    const uint8_t b = f[q];
    if ((b >= 0x80 && q >= r + 45) || q >= r + 46) {
      out.append(QStringLiteral("..."));
      break;
    }
    q = AppendCharAt(f, q, out);
  }
  return out;
}

}  // namespace

PrizeRecords PrizeRecords::Decode(const Frame& f) {
  PrizeRecords m;
  m.subtype = f[16];
  m.flag = f[17];
  m.count = f[18];
  long r = kFirstRecord;
  for (int n = 0; n < m.count; ++n) {
    if (r + kRecordSize > kFrameSize) break;
    const long g = f[r + 54];
    if (r + RecordSize(g) > kFrameSize) break;
    PrizeRecord rec;
    rec.id = ReadU32LE(f, r);
    rec.prizeName = PrizeNameAt(f, r);
    rec.prizeTime = ReadU32LE(f, r + 20);
    rec.nickName = NickNameAt(f, r);
    rec.smokeNum = ReadU16LE(f, r + 48);
    rec.goldNum = ReadU32LE(f, r + 50);
    rec.goods.reserve(static_cast<std::size_t>(g));
    for (long k = 0; k < g; ++k)
      rec.goods.push_back({ReadU16LE(f, r + 55 + 6 * k), ReadU32LE(f, r + 57 + 6 * k)});
    rec.kind = f[r + 55 + 6 * g];
    m.records.push_back(std::move(rec));
    r += RecordSize(g);
  }
  return m;
}

Frame PrizeRecords::Encode() const {
  Frame f;
  f[3] = static_cast<uint8_t>(CMD_PRIZE_SORT);
  f[16] = subtype;
  f[17] = flag;
  long r = kFirstRecord;
  int n = 0;
  for (const PrizeRecord& rec : records) {
    const long g = std::min<long>(static_cast<long>(rec.goods.size()), 255);
    if (n == 255 || r + RecordSize(g) > kFrameSize) break;
    PutLE(f, r, 4, rec.id);
    PutRawText(f, r + 4, r + 19, rec.prizeNameBytes);
    PutLE(f, r + 20, 4, rec.prizeTime);
    PutRawText(f, r + 24, r + 47, rec.nickNameBytes);
    PutLE(f, r + 48, 2, static_cast<uint16_t>(rec.smokeNum));
    PutLE(f, r + 50, 4, static_cast<uint32_t>(rec.goldNum));
    f[r + 54] = static_cast<uint8_t>(g);
    for (long k = 0; k < g; ++k) {
      const PrizeGoods& e = rec.goods[static_cast<std::size_t>(k)];
      PutLE(f, r + 55 + 6 * k, 2, static_cast<uint16_t>(e.id));
      PutLE(f, r + 57 + 6 * k, 4, static_cast<uint32_t>(e.amount));
    }
    f[r + 55 + 6 * g] = rec.kind;
    r += RecordSize(g);
    ++n;
  }
  f[18] = static_cast<uint8_t>(n);
  return f;
}

PrizeSortRequest PrizeSortRequest::Decode(const Frame& f) { return {ReadU32LE(f, 16)}; }

Frame PrizeSortRequest::Encode() const {
  Frame f;
  f[3] = static_cast<uint8_t>(CMD_PRIZE_SORT);
  PutLE(f, 16, 4, id);
  return f;
}

}  // namespace qv::msg
