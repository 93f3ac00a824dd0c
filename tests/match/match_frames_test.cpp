// The match frames: counts clamped to what the frame holds, signed Longs,
// and what the table server encodes reads back the same.
#include "protocol/match_frames.h"

#include <gtest/gtest.h>

#include "protocol/text_fields.h"

namespace qv::test {
namespace {

// Filled returns a Frame with every byte set to fill, except byte 2, which is cleared, and byte 3,
// which holds the message id. Any field a test does not write reads as the fill pattern. With a
// fill of 0xFF, every field the test does not write reads as all ones.
Frame Filled(int id, uint8_t fill) {
  Frame f;
  f.fill(fill);
  f[2] = 0;
  f[3] = static_cast<uint8_t>(id);
  return f;
}

// Each case writes a count of countBytes little-endian bytes at countAt into a frame filled with
// 0x41, then decodes it with the decoder for that id. The entry count comes back clamped to what
// the frame holds: 18 for 82, 28 for 74, 6 for 79 and 4 for 47. The four-byte count of 47 is
// signed, so 0xFFFFFFFF reads as -1 and gives no seats at all.
TEST(MatchFrames, CountsAreClampedToTheEntriesTheFrameHolds) {
  struct Case {
    const char* what;
    int id;
    long countAt;
    int countBytes;
    uint64_t count;
    std::size_t expected;
  };
  // The cases cover each limit from three sides: a count one above it, a count exactly at it, and
  // the largest value the count field can hold.
  const Case cases[] = {
      {"82 n=255", 82, 16, 1, 255, 18},      {"82 n=19", 82, 16, 1, 19, 18},
      {"82 n=18", 82, 16, 1, 18, 18},        {"74 n=40", 74, 16, 1, 40, 28},
      {"74 n=255", 74, 16, 1, 255, 28},      {"79 n=7", 79, 26, 2, 7, 6},
      {"79 n=FFFF", 79, 26, 2, 0xFFFF, 6},   {"47 c=9", 47, 24, 4, 9, 4},
      {"47 c=-1", 47, 24, 4, 0xFFFFFFFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame f = Filled(c.id, 0x41);
    // This PutLE takes the byte count before the value.
    PutLE(f, c.countAt, c.countBytes, c.count);
    std::size_t n = 0;
    // Only these four ids have a decoder here; a case with any other id would leave n at 0.
    switch (c.id) {
      case 82:
        n = MatchList82::Decode(f).entries.size();
        break;
      case 74:
        n = MatchMine74::Decode(f).entries.size();
        break;
      case 79:
        n = MatchSort79::Decode(f).rows.size();
        break;
      case 47:
        n = MatchTable47::Decode(f).seats.size();
        break;
    }
    EXPECT_EQ(n, c.expected);
  }
}

// The count field says 255 and 40, yet only 18 and 28 entries are read. The last entry of 82
// starts at 17 + 14 × 17 = 255, with its prize rate at 29 + 14 × 17 = 267. The last entry of 74
// starts at 17 + 9 × 27 = 260, with its state at 268. These values come back in the last decoded
// entry, which checks the 14- and 9-byte strides right up to the end.
TEST(MatchFrames, LastEntriesAreReadFromTheirPlaces) {
  Frame f = Filled(82, 0);
  f[16] = 255;
  PutLE(f, 17 + 14 * 17, 4, 99);
  PutLE(f, 29 + 14 * 17, 2, 3);
  const MatchList82 list = MatchList82::Decode(f);
  ASSERT_EQ(list.entries.size(), 18u);
  EXPECT_EQ(list.entries[17].id, 99);
  EXPECT_EQ(list.entries[17].prizeRate, 3);

  Frame m = Filled(74, 0);
  m[16] = 40;
  PutLE(m, 17 + 9 * 27, 4, 12);
  m[25 + 9 * 27] = 2;
  const MatchMine74 mine = MatchMine74::Decode(m);
  ASSERT_EQ(mine.entries.size(), 28u);
  EXPECT_EQ(mine.entries[27].id, 12);
  EXPECT_EQ(mine.entries[27].state, 2);
}

// Filling with 0xFF makes each four-byte field 0xFFFFFFFF and the two-byte prize rate 0xFFFF. All
// of them decode as -1, so these Longs are read as signed. The lead of message 90 is the
// exception: it comes back 0 from the same all-ones frame.
TEST(MatchFrames, LongsWithTheTopBitSetReadNegative) {
  Frame f = Filled(82, 0xFF);
  f[16] = 1;
  const MatchList82::Entry e = MatchList82::Decode(f).entries.at(0);
  EXPECT_EQ(e.id, -1);
  EXPECT_EQ(e.start, -1);
  EXPECT_EQ(e.duration, -1);
  EXPECT_EQ(e.prizeRate, -1);
  EXPECT_EQ(MatchTime81::Decode(Filled(81, 0xFF)).serverTime, -1);
  EXPECT_EQ(MatchPlace77::Decode(Filled(77, 0xFF)).place, -1);
  EXPECT_EQ(MatchNext83::Decode(Filled(83, 0xFF)).nextStart, -1);
  EXPECT_EQ(MatchAutoSign90::Decode(Filled(90, 0xFF)).lead, 0);
  // 0x80000000 has only the top bit set, so it decodes to INT32_MIN, the most negative value.
  Frame t = Filled(81, 0);
  PutLE(t, 16, 4, 0x80000000u);
  EXPECT_EQ(MatchTime81::Decode(t).serverTime, INT32_MIN);
}

// When byte 24 of 72 is 1, a two-byte count of 40000 reads as 32767, the largest signed 16-bit
// value. Message 87 caps 0xFFFF the same way. In 79, by contrast, the field at 24 reads 0xFFFF as
// 65535, with no cap.
TEST(MatchFrames, SixteenBitCountsStopAtTheLargestInteger) {
  Frame f = Filled(72, 0);
  f[24] = 1;
  PutLE(f, 25, 2, 40000);
  EXPECT_EQ(MatchSignUp72::Decode(f).count, 32767);
  f[24] = 0;  // a refusal carries no count or factor
  PutLE(f, 27, 4, 5);
  EXPECT_EQ(MatchSignUp72::Decode(f).count, 0);
  EXPECT_EQ(MatchSignUp72::Decode(f).factor, 0);
  Frame g = Filled(87, 0);
  PutLE(g, 24, 2, 0xFFFF);
  EXPECT_EQ(MatchSigns87::Decode(g).count, 32767);
  Frame s = Filled(79, 0);
  PutLE(s, 24, 2, 0xFFFF);
  EXPECT_EQ(MatchSort79::Decode(s).first, 65535);
}

// Message 80 is encoded with a non-ASCII address and a trailer, then decoded again; the digest,
// the address and every trailer byte must come back unchanged.
TEST(MatchFrames, AnnouncementTrailerFollowsTheAddress) {
  MatchConfig80 out;
  out.md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
  out.url = QStringLiteral("http://h/比赛.xml");
  out.hasTrailer = true;
  out.session = 4;
  out.direction = 2;
  out.vip = 1;
  out.roombase = 500;
  const MatchConfig80 in = MatchConfig80::Decode(out.Encode());
  EXPECT_EQ(in.md5, out.md5);
  EXPECT_EQ(in.url, out.url);
  EXPECT_TRUE(in.hasTrailer);
  EXPECT_EQ(in.session, 4);
  EXPECT_EQ(in.direction, 2);
  EXPECT_EQ(in.vip, 1);
  EXPECT_EQ(in.roombase, 500u);

  // An address that fills its field leaves no room for the trailer.
  Frame full = Filled(80, 'x');
  // A frame filled with 'x' has no zero after the address. The decoder therefore finds no trailer,
  // and the address reads 208 characters long.
  EXPECT_FALSE(MatchConfig80::Decode(full).hasTrailer);
  EXPECT_EQ(MatchConfig80::Decode(full).url.size(), 208);
}

// Each message is encoded and decoded again. Non-ASCII nicks and texts survive the round trip, and
// negative scores such as -3 and -2 keep their sign.
TEST(MatchFrames, EncodedMessagesReadBack) {
  MatchSort79 sort{7, 29000, 11, {{QStringLiteral("玩家"), 1500}, {QStringLiteral("bob"), -3}}};
  const MatchSort79 s = MatchSort79::Decode(sort.Encode());
  EXPECT_EQ(s.first, 11);
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[0].nick, QStringLiteral("玩家"));
  EXPECT_EQ(s.rows[1].score, -3);

  MatchSignUp72 up{258, 29000, 1, 12, 2, QStringLiteral("报名成功")};
  const MatchSignUp72 u = MatchSignUp72::Decode(up.Encode());
  EXPECT_EQ(u.id, 258);
  EXPECT_EQ(u.count, 12);
  EXPECT_EQ(u.factor, 2);
  EXPECT_EQ(u.text, QStringLiteral("报名成功"));

  MatchTable47 table{9, {{QStringLiteral("alice"), 30, 1}, {QStringLiteral("bob"), -2, 4}}};
  const MatchTable47 t = MatchTable47::Decode(table.Encode());
  ASSERT_EQ(t.seats.size(), 2u);
  EXPECT_EQ(t.seats[1].name, QStringLiteral("bob"));
  EXPECT_EQ(t.seats[1].score, -2);

  MatchCoins91 coins{92, 1, 5000, QStringLiteral("carol")};
  const MatchCoins91 c = MatchCoins91::Decode(coins.Encode());
  EXPECT_EQ(c.amount, 5000);
  EXPECT_EQ(c.text, QStringLiteral("carol"));

  // The request puts its id in byte 3 and the match id little-endian from byte 16. For example,
  // 258 is 0x0102, so byte 16 holds 2 and byte 17 holds 1.
  const Frame req = MatchRequestOut{72, 258}.Encode();
  EXPECT_EQ(req[3], 72);
  EXPECT_EQ(req[16], 2);
  EXPECT_EQ(req[17], 1);
  EXPECT_EQ(MatchRequestOut::Decode(req).cid, 258);
}

}  // namespace
}  // namespace qv::test
