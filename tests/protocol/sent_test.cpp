// The messages the client sends: their bytes, and the server's reading of them.
#include "protocol/sent.h"

#include <gtest/gtest.h>

#include "frame_bytes.h"
#include "platform/run_time_error.h"

namespace qv::test {
namespace {

using namespace qv::msg;

// Builds a header from plain ints, narrowing each to its field's width; the listed values fill
// Value from index 0 in order.
CmdInfo Head(int id, int seat, int token, std::initializer_list<int> values) {
  CmdInfo info;
  info.id = static_cast<int16_t>(id);
  info.seat = static_cast<uint8_t>(seat);
  info.token = static_cast<uint8_t>(token);
  int i = 0;
  for (int v : values) info.Value[i++] = static_cast<int16_t>(v);
  return info;
}

// Each message is encoded, and the whole frame must equal a frame holding only the expected bytes.
// Header words are written high byte first, as 0x4000|0x25 turning into 0x40 at 14 and 0x25 at 15.
TEST(SentMessages, BytesOfEachMessage) {
  struct Case {
    const char* name;
    Frame encoded;
    Bytes expected;
  } cases[] = {
      {"login",
       LoginRequest{QStringLiteral("user"), QStringLiteral("cred")}.Encode(),
       {{3, 18},
        {14, 1},
        {16, 'u'},
        {17, 's'},
        {18, 'e'},
        {19, 'r'},
        {32, 'c'},
        {33, 'r'},
        {34, 'e'},
        {35, 'd'}}},
      {"reconnect",
       ReconnectRequest{QStringLiteral("u"), QStringLiteral("c"), 0x12345678}.Encode(),
       {{3, 28},
        {14, 1},
        {16, 'u'},
        {32, 'c'},
        {268, 0x78},
        {269, 0x56},
        {270, 0x34},
        {271, 0x12}}},
      {"keep-alive", Plain{Head(24, 4, 0, {})}.Encode(), {{3, 24}, {6, 4}}},
      {"ready", Plain{Head(16, 2, 0, {0, 0, 0, 1})}.Encode(), {{3, 16}, {6, 2}, {15, 1}}},
      {"discard",
       Play{Head(2, 1, 7, {0, 0, 0, 0x4000 | 0x25}), 1, 1}.Encode(),
       {{3, 2}, {6, 1}, {7, 7}, {14, 0x40}, {15, 0x25}, {16, 1}, {17, 1}}},
      {"operation",
       Play{Head(7, 8, 3, {0x80, 0, 0, 0x2000 | 0x13}), 0, 2}.Encode(),
       {{3, 7}, {6, 8}, {7, 3}, {9, 0x80}, {14, 0x20}, {15, 0x13}, {17, 2}}},
      {"chat",
       Chat{Head(19, 1, 0, {}), QStringLiteral("a你")}.Encode(),
       {{3, 19}, {6, 1}, {16, 'a'}, {17, 0xC4}, {18, 0xE3}}},
      {"chip",
       Chip{Head(93, 4, 0, {}), 2, 3, -1}.Encode(),
       {{3, 93}, {6, 4}, {16, 2}, {17, 3}, {21, 0xFF}, {22, 0xFF}, {23, 0xFF}, {24, 0xFF}}},
  };
  // The case name marks which message's bytes differed.
  for (const Case& c : cases)
    EXPECT_EQ(FirstDifference(c.encoded, FrameOf(c.expected)), -1) << c.name;
}

// Decoding the client's own frames must return the full 16-bit words and the signed body values
// that were encoded.
TEST(SentMessages, ServerReadsWholeWords) {
  const Play play = Play::Decode(Play{Head(7, 8, 3, {0x80, 0x13, 0x13, 0x2013}), 1, 2}.Encode());
  EXPECT_EQ(play.head.id, 7);
  // The whole word 0x2013 comes back, not only its low byte.
  EXPECT_EQ(play.head.Value[3], 0x2013);
  EXPECT_EQ(play.declare, 1);
  EXPECT_EQ(play.count, 2);

  const ReconnectRequest back = ReconnectRequest::Decode(
      ReconnectRequest{QStringLiteral("name"), QStringLiteral("pw"), 0x7FFFFFFF}.Encode());
  EXPECT_EQ(back.user, QStringLiteral("name"));
  EXPECT_EQ(back.credential, QStringLiteral("pw"));
  // 0x7FFFFFFF, the largest positive 32-bit value, survives the four bytes at 268..271.
  EXPECT_EQ(back.reconId, 0x7FFFFFFFu);

  const Chip chip = Chip::Decode(Chip{Head(93, 4, 0, {}), 2, 3, -1}.Encode());
  EXPECT_EQ(chip.kind, 2);
  EXPECT_EQ(chip.a, 3);
  // The value -1, written as four 0xFF bytes at 21..24, reads back as signed.
  EXPECT_EQ(chip.b, -1);
}

// The chat text starts at byte 16 and holds 100 characters. At two bytes each they fill 16..215,
// the 101st is dropped, and byte 216 stays zero.
TEST(SentMessages, ChatKeepsWholeCharactersWithinItsField) {
  // A hundred double-byte characters fill the field to its last byte.
  const Frame f = Chat{Head(19, 1, 0, {}), QString(101, QChar(0x4F60))}.Encode();
  EXPECT_EQ(f[214], 0xC4);
  EXPECT_EQ(f[215], 0xE3);
  EXPECT_EQ(f[216], 0);
  // Past 100 characters the text is cut.
  const Frame g = Chat{Head(19, 1, 0, {}), QString(150, QChar('y'))}.Encode();
  // The cut is by character count: 100 single-byte letters fill 16..115, so byte 116 is zero even
  // though bytes remain.
  EXPECT_EQ(g[115], 'y');
  EXPECT_EQ(g[116], 0);
}

// The name may not hold a double-byte character. The credential starts at byte 32, so 240
// characters end exactly at the frame's last byte 271, and 241 would pass it.
TEST(SentMessages, LoginTextThatDoesNotFitIsAnError) {
  const LoginRequest doubleByte{QStringLiteral("你"), QString()};
  const LoginRequest pastTheFrame{QString(), QString(241, QChar('c'))};
  const LoginRequest toTheEnd{QString(), QString(240, QChar('c'))};
  EXPECT_THROW(doubleByte.Encode(), RunTimeError);
  EXPECT_THROW(pastTheFrame.Encode(), RunTimeError);
  EXPECT_NO_THROW(toTheEnd.Encode());
}

}  // namespace
}  // namespace qv::test
