// Decoding known frames of the received messages, and encoding them back to
// the same bytes.
#include <gtest/gtest.h>

#include <functional>

#include "frame_bytes.h"
#include "platform/gbk.h"
#include "protocol/received_play.h"
#include "protocol/received_records.h"
#include "protocol/received_session.h"

namespace qv::test {
namespace {

using namespace qv::msg;

// One round-trip case: a label for failure output, the listed bytes of a frame, and the
// decode-then-encode function for the message type those bytes belong to.
struct RoundTrip {
  const char* name;
  Bytes bytes;
  // Held as a std::function so that cases for different message types can sit in one array.
  std::function<Frame(const Frame&)> reencode;
};

// Instantiated once per message type; it decodes the frame as M and encodes the decoded message
// back into a frame, which the caller compares with the input.
template <typename M>
Frame Again(const Frame& f) {
  return M::Decode(f).Encode();
}

// Each case is decoded as its message type and encoded again, and the result must equal the input
// frame; the test expects FirstDifference to return -1 for that.
TEST(ReceivedMessages, EncodeGivesBackTheDecodedBytes) {
  const RoundTrip cases[] = {
      {"login reply", {{3, 18}, {11, 0x0A}, {15, 1}, {16, 'a'}, {17, 'd'}}, Again<LoginReply>},
      {"session end", {{3, 22}, {16, 'o'}, {17, 0xC4}, {18, 0xE3}, {19, 'k'}}, Again<SessionEnd>},
      {"reconnect reply", {{3, 29}, {6, 2}, {15, 1}}, Again<ReconnectReply>},
      {"continue",
       {{3, 16}, {6, 8}, {15, 2}, {16, 3}, {268, 0x78}, {269, 0x56}, {270, 0x34}, {271, 0x12}},
       Again<ContinueMsg>},
      {"ready", {{3, 23}, {15, 1}, {16, 'u'}, {17, 'x'}}, Again<ReadyMark>},
      {"user name", {{3, 3}, {6, 4}, {16, 'b'}, {17, 'o'}}, Again<UserName>},
      {"deal", {{3, 1}, {6, 1}, {11, 12}, {16, 5}, {17, 1}, {38, 9}, {39, 8}}, Again<Deal>},
      {"discard", {{3, 2}, {6, 2}, {11, 1}, {15, 0x25}, {16, 1}, {17, 1}}, Again<Discarded>},
      {"new hand", {{3, 4}, {6, 1}, {9, 3}, {11, 4}, {13, 5}, {15, 6}, {18, 1}}, Again<NewHand>},
      {"offer",
       {{3, 6},
        {6, 1},
        {7, 9},
        {9, 0x31},
        {16, 1},
        {20, 0x11},
        {23, 0x81},
        {36, 2},
        {37, 0x15},
        {38, 0x27},
        {100, 12},
        {260, 0x12},
        {271, 7}},
       Again<Offer>},
      {"operation",
       {{3, 7}, {6, 4}, {9, 8}, {11, 0x13}, {13, 0x13}, {15, 0x13}, {17, 2}},
       Again<Operated>},
      {"open tiles",
       {{3, 15}, {6, 2}, {15, 0x12}, {16, 3}, {17, 0x11}, {18, 0x21}, {19, 0x41}, {271, 9}},
       Again<OpenTiles>},
      {"user info",
       {{3, 20},     {6, 2},      {16, 'n'},   {17, 0xD5}, {18, 0xC5},  {48, 'm'},   {49, '2'},
        {64, 1},     {72, 0xB1},  {73, 0xB1},  {80, 1},    {96, 0x10},  {103, 0x01}, {112, 0xC0},
        {113, 0xCF}, {152, 0xFF}, {155, 0xFF}, {168, 'a'}, {184, 0xCA}, {185, 0xAE}, {208, 1},
        {209, 3},    {210, '2'},  {218, '1'},  {226, 5},   {234, 2},    {255, 1}},
       Again<UserInfo>},
      {"settle total",
       {{3, 9}, {6, 8}, {11, 1}, {16, 0x10}, {17, 0x27}, {23, 0x80}},
       Again<SettleTotal>},
      {"result row",
       {{3, 17},    {6, 1},     {8, 0x7F},  {9, 0xFF},  {15, 1},     {16, 1},    {17, 1},
        {18, 2},    {27, 9},    {28, 1},    {31, 1},    {33, 0xE8},  {34, 3},    {41, 0xC0},
        {42, 0xCF}, {57, 7},    {66, 1},    {67, 0x11}, {71, 0},     {76, 1},    {77, 0x29},
        {81, 2},    {82, 0x31}, {83, 0x31}, {235, 'w'}, {236, 0xC4}, {237, 0xE3}},
       Again<ResultRow>},
  };
  // The case name is streamed into the expectation so a failure names the message whose bytes did
  // not come back.
  for (const RoundTrip& c : cases) {
    const Frame f = FrameOf(c.bytes);
    EXPECT_EQ(FirstDifference(c.reencode(f), f), -1) << c.name;
  }
}

// Each field is checked against the byte or bytes it is read from, including signed, multi-byte
// and nibble-packed values.
TEST(ReceivedMessages, HeaderAndBodyFieldsReadFromTheirBytes) {
  const LoginReply login =
      LoginReply::Decode(FrameOf({{3, 18}, {11, 0x1A}, {15, 2}, {16, 'h'}, {17, 'i'}}));
  // The result comes from byte 15, here 2.
  EXPECT_EQ(login.result(), 2);
  // Byte 11 holds 0x1A; only its low nibble is compared, so the high nibble 1 is set but not
  // tested.
  EXPECT_EQ(login.head.Value[1] & 0xF, 0xA);
  // The name starts at byte 16 and stops at the first zero byte, here after "hi".
  EXPECT_EQ(login.adName, QStringLiteral("hi"));

  const Deal deal = Deal::Decode(FrameOf({{3, 1}, {11, 12}, {16, 5}, {17, 2}, {38, 9}, {39, 8}}));
  EXPECT_EQ(deal.count(), 12);
  // Each tile takes two bytes from 16 on, low nibble first: bytes 16 and 17 hold 5 and 2, giving
  // 0x25.
  EXPECT_EQ(deal.tiles[0], 0x25);
  // Tile 11 lies at bytes 16 + 2*11 = 38 and 39, holding 9 and 8, giving 0x89.
  EXPECT_EQ(deal.tiles[11], 0x89);

  const Offer offer = Offer::Decode(FrameOf({{3, 6},
                                             {7, 9},
                                             {9, 0x90},
                                             {16, 1},
                                             {21, 0x14},
                                             {36, 2},
                                             {37, 0x15},
                                             {38, 0x27},
                                             {100, 12}}));
  // The header token is byte 7.
  EXPECT_EQ(offer.head.token, 9);
  // Value[0] is the word at bytes 8 and 9; only its low byte 9 is set, so the word is 0x90.
  EXPECT_EQ(offer.head.Value[0], 0x90);
  EXPECT_EQ(offer.declare, 1);
  // Declarable entries start at byte 20, so entry 1 is byte 21.
  EXPECT_EQ(offer.declarable[1], 0x14);
  EXPECT_EQ(offer.kongCount, 2);
  // Kong tiles start at byte 37, after the count at 36, so tile 1 is byte 38.
  EXPECT_EQ(offer.kongTiles[1], 0x27);
  // The offer's seconds are the single byte 100.
  EXPECT_EQ(offer.seconds, 12);

  const ContinueMsg cont = ContinueMsg::Decode(FrameOf({{3, 16},
                                                        {15, 2},
                                                        {16, 0xFF},
                                                        {17, 0xFF},
                                                        {18, 0xFF},
                                                        {19, 0xFF},
                                                        {268, 0x78},
                                                        {271, 0x12}}));
  // Bytes 16..19 are a signed 32-bit value, so four 0xFF bytes read as -1.
  EXPECT_EQ(cont.wealthMultiple, -1);
  // Bytes 268..271 are read low byte first: 0x78 at 268 and 0x12 at 271 give 0x12000078.
  EXPECT_EQ(cont.reconId, 0x12000078u);

  // The session end's reason takes a lead byte at 215 with its trail at 216.
  const SessionEnd end =
      SessionEnd::Decode(FrameOf({{3, 22}, {16, 'a'}, {215, 0xC4}, {216, 0xE3}}));
  // Reading stops at the zero byte after 'a', so the character at 215..216 is never reached.
  EXPECT_EQ(end.reason, QStringLiteral("a"));
  Frame full = FrameOf({{3, 22}});
  // Fills bytes 16..214 with 199 'x' characters, leaving no zero byte before the double-byte
  // character.
  for (long k = 16; k <= 214; ++k) full[k] = 'x';
  full[215] = 0xC4;
  full[216] = 0xE3;
  // The field reaches byte 216, so a character whose trail byte is 216 is decoded whole after the
  // 199 letters.
  EXPECT_EQ(SessionEnd::Decode(full).reason, QString(199, QChar('x')) + QStringLiteral("你"));
}

// One GBK-encoded name is placed where each message keeps its account, and all three decoders must
// return the same text.
TEST(ReceivedMessages, AccountNamesAreGbkInEveryMessageThatCarriesThem) {
  // Messages 3, 20 and 23 must read one name the same way, or a player
  // never matches its own seat.
  const QString name = QStringLiteral("张三abc");
  Frame f;
  const QByteArray bytes = gbk::Encode(name);
  // The GBK bytes are copied from byte 16, the account field of messages 3 and 23.
  for (qsizetype k = 0; k < bytes.size(); ++k) f[16 + k] = static_cast<uint8_t>(bytes[k]);
  EXPECT_EQ(ReadyMark::Decode(f).account, name);
  EXPECT_EQ(UserName::Decode(f).account, name);
  // Built with an empty header, the message must encode the name as GBK so that decoding gives it
  // back unchanged.
  const ReadyMark mark{{}, name};
  EXPECT_EQ(ReadyMark::Decode(mark.Encode()).account, name);
  Frame g;
  // The user info message keeps its account at byte 168 instead.
  for (qsizetype k = 0; k < bytes.size(); ++k) g[168 + k] = static_cast<uint8_t>(bytes[k]);
  EXPECT_EQ(UserInfo::Decode(g).account, name);
}

// Each user info field is read from its own offset: picture 48, sex 64, gold 96, login count 152,
// account 168, ready 208, vip 209, wealth multiple 234, no-props 255.
TEST(ReceivedMessages, UserInfoFields) {
  const UserInfo u = UserInfo::Decode(FrameOf({{3, 20},
                                               {16, 'n'},
                                               {17, 0xC4},
                                               {18, 0xE3},
                                               {48, 'm'},
                                               {49, '2'},
                                               {64, 1},
                                               {96, 0x10},
                                               {103, 0x01},
                                               {152, 0xFF},
                                               {153, 0xFF},
                                               {154, 0xFF},
                                               {155, 0xFF},
                                               {168, 'a'},
                                               {208, 1},
                                               {209, 3},
                                               {234, 2},
                                               {255, 1}}));
  // The nickname at byte 16 mixes one ASCII byte with the double-byte pair 0xC4 0xE3.
  EXPECT_EQ(u.nickname, QStringLiteral("n你"));
  EXPECT_EQ(u.picture, QStringLiteral("m2"));
  EXPECT_EQ(u.sex, 1);
  // Gold is an eight-byte integer at 96..103, low byte first: 0x10 at 96 and 0x01 at 103 give
  // 0x0100000000000010, compared as a double through a hex literal.
  EXPECT_DOUBLE_EQ(u.gold, 0x0100000000000010.p0);
  // Four 0xFF bytes at 152..155 are a signed 32-bit -1.
  EXPECT_EQ(u.loginCount, -1);
  EXPECT_EQ(u.account, QStringLiteral("a"));
  EXPECT_EQ(u.ready, 1);
  EXPECT_EQ(u.vip, 3);
  EXPECT_EQ(u.wealthMultiple, 2);
  EXPECT_EQ(u.noProps, 1);
}

// The result row's header words are signed, and its body mixes single bytes, a 64-bit score and a
// trimmed text.
TEST(ReceivedMessages, ResultRowFields) {
  const ResultRow r = ResultRow::Decode(
      FrameOf({{3, 17},    {8, 0xFF},  {9, 0xFE},  {14, 0x01}, {15, 0x00}, {17, 1},    {18, 2},
               {27, 9},    {28, 1},    {33, 0xFF}, {34, 0xFF}, {35, 0xFF}, {36, 0xFF}, {37, 0xFF},
               {38, 0xFF}, {39, 0xFF}, {40, 0xFF}, {57, 7},    {66, 1},    {67, 0x11}, {81, 2},
               {82, 0x31}, {83, 0x32}, {235, ' '}, {236, 'w'}, {237, ' '}}));
  // Header words are two bytes with the high byte first: 0xFF at 8 and 0xFE at 9 give 0xFFFE,
  // which is -2 as a signed word.
  EXPECT_EQ(r.head.Value[0], -2);  // signed words in this message
  // Bytes 14 and 15 hold 0x01 and 0x00, giving 256 with the high byte first.
  EXPECT_EQ(r.head.Value[3], 256);
  EXPECT_EQ(r.winner, 1);
  EXPECT_EQ(r.items[1], 2);
  // Items start at byte 17, so item 10 is byte 27.
  EXPECT_EQ(r.items[10], 9);
  EXPECT_EQ(r.scoreNegative, 1);
  // Bytes 33..40 are a signed 64-bit integer, so eight 0xFF bytes give -1; in the round-trip case
  // 0xE8 and 0x03 give 1000.
  EXPECT_DOUBLE_EQ(r.handScore, -1);
  EXPECT_DOUBLE_EQ(r.subtotal, 7);
  // The concealed kong count is byte 66, and its tiles follow from 67.
  EXPECT_EQ(r.concealedKongCount, 1);
  EXPECT_EQ(r.concealedKongs[0], 0x11);
  // The hand count is byte 81, and its tiles follow from 82, so tile 1 is byte 83.
  EXPECT_EQ(r.handCount, 2);
  EXPECT_EQ(r.handTiles[1], 0x32);
  // Blanks trimmed, the NULs up to byte 255 kept.
  EXPECT_EQ(r.resultText, QStringLiteral("w ") + QString(18, QChar(0)));
}

}  // namespace
}  // namespace qv::test
