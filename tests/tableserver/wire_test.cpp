// The frames as the client reads them.
#include "wire.h"

#include <gtest/gtest.h>

#include "test_walls.h"

namespace qts {
namespace {

using test::T;

// LoginReply(1, 10) puts the frame id 18 at byte 3, the second argument 10 at byte 11 and the
// first argument 1 at byte 15; byte 16 is where page text would start.
TEST(Wire, LoginReplyCarriesResultAndCountdownInTheLowBytes) {
  const Frame f = build::LoginReply(1, 10);
  EXPECT_EQ(f[3], 18);
  EXPECT_EQ(f[11], 10);
  EXPECT_EQ(f[15], 1);
  EXPECT_EQ(f[16], 0);  // no advertisement page
}

TEST(Wire, LoginReplyNamesTheAdvertisementPage) {
  const std::string page = "http://127.0.0.1:8000/ad";
  const Frame f = build::LoginReply(1, 10, page);
  // The page is copied byte for byte from offset 16 on, and the byte right after it stays zero to
  // end the text.
  for (size_t i = 0; i < page.size(); ++i) EXPECT_EQ(f[16 + static_cast<long>(i)], page[i]) << i;
  EXPECT_EQ(f[16 + static_cast<long>(page.size())], 0);
  // A page of the field's whole length fills it to its last byte.
  const Frame full = build::LoginReply(1, 10, std::string(build::kAdPageMax, 'p'));
  // The text starts at 16, so a kAdPageMax-long page ending at 115 means the field holds 100
  // bytes, and byte 116 is still the zero after it.
  EXPECT_EQ(full[115], 'p');
  EXPECT_EQ(full[116], 0);
}

// Each tile becomes two bytes from offset 16, its low nibble (rank) and then its high nibble (suit
// bit). For example, 5m = 0x45 gives 5, 4 and 9p = 0x89 gives 9, 8. 3s = 0x23 ends at byte 23 with
// suit bit 2.
TEST(Wire, DealPairsRankThenSuitBit) {
  const Frame f = build::Deal(2, T("5m 1z 9p 3s"));
  EXPECT_EQ(f[3], 1);
  EXPECT_EQ(f[11], 4);  // Value(1): tiles per seat
  EXPECT_EQ(f[16], 5);
  EXPECT_EQ(f[17], 4);
  EXPECT_EQ(f[18], 1);
  EXPECT_EQ(f[19], 1);
  EXPECT_EQ(f[20], 9);
  EXPECT_EQ(f[21], 8);
  EXPECT_EQ(f[23], 2);
}

// Unlike Deal, the offered tiles are written as whole codes from byte 20 (5m = 0x45, 5z = 0x15),
// followed by a zero. An empty list leaves byte 16 at 0, as the last check shows.
TEST(Wire, OfferFieldsWhereTheClientLooks) {
  const Frame f = build::Offer(4, 77, 0x89, 12, T("5m 5z"));
  EXPECT_EQ(f[3], 6);
  EXPECT_EQ(f[6], 4);
  EXPECT_EQ(f[7], 77);    // the token the answers echo
  EXPECT_EQ(f[9], 0x89);  // pass, peng, win
  EXPECT_EQ(f[16], 1);    // declaration offered
  EXPECT_EQ(f[20], 0x45);
  EXPECT_EQ(f[21], 0x15);
  EXPECT_EQ(f[22], 0);
  EXPECT_EQ(f[36], 0);  // no kong tile withheld
  EXPECT_EQ(f[100], 12);
  EXPECT_EQ(build::Offer(1, 1, 0, 10, {})[16], 0);
}

// The tile code sits at byte 15. A stood discard sets bytes 11, 16 and 17 to 1, and a plain one
// leaves all three at zero.
TEST(Wire, StoodDiscardIsMarkedFaceDown) {
  const Frame plain = build::Discarded(8, 0x23, false);
  EXPECT_EQ(plain[15], 0x23);
  EXPECT_EQ(plain[11] + plain[16] + plain[17], 0);
  const Frame stood = build::Discarded(8, 0x23, true);
  EXPECT_EQ(stood[11], 1);
  EXPECT_EQ(stood[16], 1);
  EXPECT_EQ(stood[17], 1);
}

// The tiles fill every other byte downward from 15 (15, 13, 11), and the next slot (9) is zero.
// The stood tiles are given as a count at 16 followed by their codes from 17.
TEST(Wire, OpenedTilesGoFromTheLastValueDown) {
  const std::vector<Tile> stood = T("1z 2z");
  const Frame f = build::OpenTiles(2, T("1z 2z 5m"), &stood);
  EXPECT_EQ(f[15], 0x11);
  EXPECT_EQ(f[13], 0x12);
  EXPECT_EQ(f[11], 0x45);
  EXPECT_EQ(f[9], 0);
  EXPECT_EQ(f[16], 2);
  EXPECT_EQ(f[17], 0x11);
  EXPECT_EQ(f[18], 0x12);
  EXPECT_EQ(build::OpenTiles(2, T("5m"), nullptr)[16], 0);
}

// The total is eight bytes from 16. For -5 that is 0xFB and then seven 0xFF bytes of sign
// extension.
TEST(Wire, SettlementTotalIsSignedLittleEndian) {
  const Frame f = build::Settle(1, -5);
  EXPECT_EQ(f[11], 1);  // taken as sent, not negated
  EXPECT_EQ(f[16], 0xFB);
  for (int i = 17; i < 24; ++i) EXPECT_EQ(f[i], 0xFF) << i;
}

TEST(Wire, ResultRowLayout) {
  ResultRow r;
  r.winner = true;
  r.items[1] = 2;  // closed wait
  r.items[9] = 1;  // self-drawn
  r.handScore = -300;
  r.subtotal = 300;
  r.baseStake = 300;
  r.levelTitle = "\xD0\xC2\xCA\xD6";
  r.resultText = "ok";
  r.pengs = T("5z");
  r.handTiles = T("123m 9p 9p");
  const Frame f = build::Result(8, r, &r);
  EXPECT_EQ(ValueWord(f, 0) * 256 + ValueWord(f, 1), 300);
  EXPECT_EQ(f[15], 1);  // gold coins
  EXPECT_EQ(f[16] * 16 + f[17], 1);
  // Item i sits at byte 18 + i, so item 1 is at 19 and item 9 at 27.
  EXPECT_EQ(f[19], 2);  // column 2: the wait
  EXPECT_EQ(f[27], 1);
  // handScore spans bytes 33 to 40 (D4 FE FF ... FF), and the level title follows at 41.
  EXPECT_EQ(f[33], 0xD4);  // -300 = ...FE D4
  EXPECT_EQ(f[34], 0xFE);
  EXPECT_EQ(f[40], 0xFF);
  EXPECT_EQ(f[41], 0xD0);
  EXPECT_EQ(f[57], 300 & 0xFF);
  EXPECT_EQ(f[58], 300 >> 8);
  EXPECT_EQ(f[66], 0);
  EXPECT_EQ(f[71], 0);
  EXPECT_EQ(f[76], 1);
  EXPECT_EQ(f[77], 0x15);
  // The count of hand tiles is at 81, followed by the codes from 82. 123m fills 82 to 84, so the
  // second 9p (0x89) lands at 86.
  EXPECT_EQ(f[81], 5);
  EXPECT_EQ(f[86], 0x89);
  EXPECT_EQ(f[235], 'o');
  EXPECT_EQ(build::Result(8, r, nullptr)[76], 0);  // only the first row carries the record
}

TEST(Wire, UserRecordOffsets) {
  UserRecord u;
  u.account = "robot1";
  u.nickname = "\xB0\xA2\xC1\xFA";
  u.picture = "w2";
  u.sex = 0;
  u.gold = 10000;
  u.levelTitle = "\xD0\xC2\xCA\xD6";
  const Frame f = build::UserInfo(15, u);
  EXPECT_EQ(f[6], 15);
  EXPECT_EQ(f[16], 0xB0);
  EXPECT_EQ(f[48], 'w');
  EXPECT_EQ(f[64], 0);
  // Gold is little-endian: 10000 = 0x2710 is stored as 0x10 at 96 and 0x27 at 97.
  EXPECT_EQ(f[96] | f[97] << 8, 10000);
  EXPECT_EQ(f[112], 0xD0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[168]), 6), "robot1");
  EXPECT_EQ(f[208], 0);
  EXPECT_EQ(f[255], 1);  // keeps the props plug-in out
}

TEST(Wire, HandStartCarriesTheReconnectId) {
  const Frame f = build::HandStart(8, 0x12345678);
  EXPECT_EQ(f[6], 8);
  EXPECT_EQ(f[15], 2);
  // The id is four little-endian bytes from 268, so 0x12345678 is stored as 78 at 268 up to 12 at
  // 271.
  EXPECT_EQ(f[268], 0x78);
  EXPECT_EQ(f[271], 0x12);
}

TEST(Wire, DecodesTheClientsFrames) {
  Frame d = NewFrame(2, 4);
  d[7] = 9;
  SetValue(d, 3, 0x4000 | 0x23);
  d[16] = 1;
  d[17] = 1;
  const ClientFrame c = Decode(d);
  EXPECT_EQ(c.id, 2);
  EXPECT_EQ(c.token, 9);
  // tile() strips the 0x4000 bit set in value 3 and returns only the tile code 0x23.
  EXPECT_EQ(c.tile(), 0x23);
  EXPECT_EQ(c.byte16, 1);
  Frame login = NewFrame(18);
  PutText(login, 16, 16, "demo");
  PutText(login, 32, 16, "secret");
  PutLE(login, 268, 4, 0x01FF);
  EXPECT_EQ(Decode(login).name, "demo");
  EXPECT_EQ(Decode(login).reconnectId, 0x01FFu);
  Frame back;
  ASSERT_TRUE(ParseHex(Hex(d), back));
  EXPECT_EQ(back, d);
  // A hex string too short for a frame is rejected.
  EXPECT_FALSE(ParseHex("00", back));
}

}  // namespace
}  // namespace qts
