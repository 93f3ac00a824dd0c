// Frames a faulty server could send: every decoder reads them without going
// past the frame, keeps counts as sent, and an index past the frame traps.
#include <gtest/gtest.h>

#include <functional>

#include "frame_bytes.h"
#include "platform/run_time_error.h"
#include "protocol/match_frames.h"
#include "protocol/received_goods.h"
#include "protocol/received_play.h"
#include "protocol/received_prize_news.h"
#include "protocol/received_prize_records.h"
#include "protocol/received_records.h"
#include "protocol/received_restore.h"
#include "protocol/received_session.h"
#include "protocol/sent.h"

namespace qv::test {
namespace {

using namespace qv::msg;

// Every decoder over one frame.
void DecodeAll(const Frame& f) {
  LoginReply::Decode(f);
  SessionEnd::Decode(f);
  ReconnectReply::Decode(f);
  ContinueMsg::Decode(f);
  ReadyMark::Decode(f);
  UserName::Decode(f);
  UserLeave::Decode(f);
  HeaderOnly::Decode(f);
  Deal::Decode(f);
  Discarded::Decode(f);
  NewHand::Decode(f);
  Offer::Decode(f);
  Operated::Decode(f);
  OpenTiles::Decode(f);
  UserInfo::Decode(f);
  SettleTotal::Decode(f);
  ResultRow::Decode(f);
  LoginRequest::Decode(f);
  ReconnectRequest::Decode(f);
  Plain::Decode(f);
  Play::Decode(f);
  Chat::Decode(f);
  Chip::Decode(f);
  TableRestore::Decode(f);
  GoodsList::Decode(f);
  GoodsChange::Decode(f);
  ChipCmd::Decode(f);
  PrizeNews::Decode(f);
  PrizeRecords::Decode(f);
  PrizeSortRequest::Decode(f);
  MatchRequestOut::Decode(f);
  MatchSignUp72::Decode(f);
  MatchWithdraw73::Decode(f);
  MatchMine74::Decode(f);
  MatchState75::Decode(f);
  MatchPlace77::Decode(f);
  MatchSort79::Decode(f);
  MatchConfig80::Decode(f);
  MatchTime81::Decode(f);
  MatchList82::Decode(f);
  MatchNext83::Decode(f);
  MatchSigns87::Decode(f);
  MatchFactor88::Decode(f);
  MatchChampion89::Decode(f);
  MatchAutoSign90::Decode(f);
  MatchCoins91::Decode(f);
  MatchNews93::Decode(f);
  MatchTable47::Decode(f);
}

TEST(MalformedFrames, EveryDecoderStaysInsideTheFrame) {
  Frame allFF;
  allFF.fill(0xFF);
  Frame leads;  // lead bytes everywhere: every text runs to its field's end
  leads.fill(0x81);
  Frame noNul;
  noNul.fill('x');
  Frame zeros;
  for (const Frame* f : {&allFF, &leads, &noNul, &zeros}) {
    for (int id : {1, 2, 3, 4, 6, 7, 9, 15, 16, 17, 18, 20, 22, 23, 29, 40}) {
      Frame g = *f;
      g[2] = 0;
      g[3] = static_cast<uint8_t>(id);
      EXPECT_NO_THROW(DecodeAll(g)) << "id " << id;
    }
  }
}

// The match decoders read some fields by the id in byte 3 (77/78, 91/92).
TEST(MalformedFrames, MatchDecodersStayInsideTheFrameUnderTheirOwnIds) {
  for (uint8_t fill : {0x00, 0x7F, 0x81, 0xFF}) {
    for (int id : {47, 72, 73, 74, 75, 77, 78, 79, 80, 81, 82, 83, 87, 88, 89, 90, 91, 92, 93}) {
      Frame g;
      g.fill(fill);
      g[2] = 0;
      g[3] = static_cast<uint8_t>(id);
      EXPECT_NO_THROW(DecodeAll(g)) << "id " << id << " fill " << int(fill);
    }
  }
}

TEST(MalformedFrames, LargestNumbersEncodeBackSaturated) {
  // Eight 0xFF bytes read as 2^64 in a double; writing that back must give
  // the largest value, not an undefined conversion.
  Frame f;
  f.fill(0xFF);
  const Frame row = ResultRow::Decode(f).Encode();
  const Frame user = UserInfo::Decode(f).Encode();
  for (long k = 0; k < 8; ++k) {
    EXPECT_EQ(row[57 + k], 0xFF) << k;   // subtotal
    EXPECT_EQ(user[96 + k], 0xFF) << k;  // gold
  }
  EXPECT_EQ(row[33], 0xFF);  // a hand score of -1 stays -1
}

TEST(MalformedFrames, CountsAreKeptAsSentAndListsTrapPastTheFrame) {
  struct Case {
    const char* name;
    int count;
    long lastIndex;                  // the list's last index inside the frame
    std::function<long(long)> read;  // reads one list entry
  };
  Frame f;
  f.fill(0xFF);
  const Offer offer = Offer::Decode(f);
  const OpenTiles open = OpenTiles::Decode(f);
  const ResultRow row = ResultRow::Decode(f);
  const Case cases[] = {
      {"offer kong tiles", offer.kongCount, 271 - 37,
       [&](long i) { return long{offer.kongTiles[i]}; }},
      {"stood tiles", open.stoodCount, 271 - 17, [&](long i) { return long{open.stood[i]}; }},
      {"concealed kongs", row.concealedKongCount, 271 - 67,
       [&](long i) { return long{row.concealedKongs[i]}; }},
      {"exposed kongs", row.exposedKongCount, 271 - 72,
       [&](long i) { return long{row.exposedKongs[i]}; }},
      {"pengs", row.pengCount, 271 - 77, [&](long i) { return long{row.pengs[i]}; }},
      {"hand tiles", row.handCount, 271 - 82, [&](long i) { return long{row.handTiles[i]}; }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.count, 255) << c.name;
    EXPECT_EQ(c.read(c.lastIndex), 0xFF) << c.name;
    EXPECT_THROW(c.read(c.lastIndex + 1), RunTimeError) << c.name;
    EXPECT_THROW(c.read(-1), RunTimeError) << c.name;
  }
}

TEST(MalformedFrames, AGoodsListCountIsHeldToTheEntriesTheFrameHolds) {
  Frame f;
  f.fill(0xFF);
  const GoodsList list = GoodsList::Decode(f);
  EXPECT_EQ(list.count, 255);
  EXPECT_EQ(list.entries.size(), static_cast<std::size_t>(GoodsList::kMaxEntries));
  const Frame back = list.Encode();
  EXPECT_EQ(back[16], GoodsList::kMaxEntries);
  EXPECT_EQ(back[268], 0xFF);
  EXPECT_EQ(back[269], 0);
}

TEST(MalformedFrames, PrizeRecordsStopBeforeARecordPastTheFrame) {
  // 255 records of 255 goods each: the first would already end past byte 271.
  Frame f;
  f.fill(0xFF);
  const PrizeRecords m = PrizeRecords::Decode(f);
  EXPECT_EQ(m.count, 255);
  EXPECT_TRUE(m.records.empty());
  EXPECT_EQ(PrizeNews::Decode(f).kind, 0xFFFF);
  EXPECT_LE(PrizeNews::Decode(f).text.size(), 255 - 18 + 1);
}

TEST(MalformedFrames, BrokenTextBecomesQuestionMarks) {
  // A lead byte whose trail byte GBK does not define, at the end of a field.
  Frame f = FrameOf({{3, 20}, {16, 0x81}, {17, 0x20}, {47, 0x81}, {112, 0xFF}, {113, 0xFF}});
  for (long k = 18; k <= 46; ++k) f[k] = 'a';
  const UserInfo u = UserInfo::Decode(f);
  EXPECT_EQ(u.nickname.front(), QChar('?'));
  EXPECT_EQ(u.nickname.back(), QChar('?'));
  EXPECT_EQ(u.levelTitle, QStringLiteral("?"));
}

}  // namespace
}  // namespace qv::test
