#pragma once
// 94, the prize ranking. From the server: byte 16 the subtype (4 carries
// records), 17 the change flag, 18 the record count, records from 19, each
// 56 + 6 x its goods count bytes long. From the client: byte 3 and the newest
// record id held at 16..19 (0 asks for the whole list).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "protocol/frame.h"

namespace qv::msg {

struct PrizeGoods {
  int32_t id = 0;      // unsigned 16-bit on the wire
  int64_t amount = 0;  // unsigned 32-bit on the wire
};

struct PrizeRecord {
  uint32_t id = 0;
  QString prizeName;
  uint32_t prizeTime = 0;  // seconds since 1970-01-01 08:00
  QString nickName;        // at most 22 bytes of text, then "..."
  int32_t smokeNum = 0;    // unsigned 16-bit on the wire
  int64_t goldNum = 0;     // unsigned 32-bit on the wire
  std::vector<PrizeGoods> goods;
  uint8_t kind = 0;
  // Raw texts for writing a frame (GBK bytes); decoding leaves them empty.
  QByteArray prizeNameBytes, nickNameBytes;
};

struct PrizeRecords {
  static constexpr uint8_t kRecordsSubtype = 4;
  static constexpr long kFirstRecord = 19;
  static constexpr long kRecordSize = 56;  // without its goods
  uint8_t subtype = 0;
  uint8_t flag = 0;
  uint8_t count = 0;  // as sent
  // The records that lie whole inside the frame, in frame order; the first
  // that would run past the frame's end ends the list.
  std::vector<PrizeRecord> records;
  static PrizeRecords Decode(const Frame& f);
  // Writes the records that fit; the count is the number written.
  Frame Encode() const;
};

struct PrizeSortRequest {
  uint32_t id = 0;
  static PrizeSortRequest Decode(const Frame& f);
  Frame Encode() const;
};

}  // namespace qv::msg
