// The leave message (21): the account name, plain and shifted.
#include <gtest/gtest.h>

#include "frame_bytes.h"
#include "platform/run_time_error.h"
#include "protocol/received_session.h"

namespace qv::test {
namespace {

using msg::UserLeave;

// Byte 8 set to 1 marks the name as shifted, and decoding then lowers the first name byte by one,
// so 'B' reads as 'A'. Any other value leaves the name as sent.
TEST(UserLeave, ReadsTheNamePlainOrShiftedAndWritesItBack) {
  const struct {
    const char* name;
    Bytes bytes;
    bool shifted;
    const char* account;
    bool sameBytesAgain;
  } cases[] = {
      {"plain", {{3, 21}, {11, 1}, {16, 'b'}, {17, 'o'}, {18, 'b'}}, false, "bob", true},
      {"shifted", {{3, 21}, {8, 1}, {16, 'B'}, {17, 'x'}}, true, "Ax", true},
      {"shift byte other than 1", {{3, 21}, {8, 2}, {16, 'B'}}, false, "B", false},
      {"sixteen bytes, no end", {{3, 21}, {16, 'a'}, {31, 'z'}}, false, "a", false},
      {"shifted to an empty name", {{3, 21}, {8, 1}, {16, 1}, {17, 'q'}}, true, "", false},
  };
  // A round trip is checked only where the decoded fields are enough to rebuild the same bytes.
  for (const auto& k : cases) {
    const Frame f = FrameOf(k.bytes);
    const UserLeave m = UserLeave::Decode(f);
    EXPECT_EQ(m.shifted, k.shifted) << k.name;
    EXPECT_EQ(m.account, QString::fromLatin1(k.account)) << k.name;
    if (k.sameBytesAgain) {
      EXPECT_EQ(FirstDifference(m.Encode(), f), -1) << k.name;
    }
  }
  // The header word Value[1] is read from bytes 10..11, so the 1 at byte 11 gives 1.
  EXPECT_EQ(UserLeave::Decode(FrameOf({{3, 21}, {11, 1}})).head.Value[1], 1);
}

// With the shift set, a zero first byte cannot be lowered, and decoding throws an error whose
// number is Overflow.
TEST(UserLeave, ShiftedNameWithoutAFirstByteIsAnOverflow) {
  try {
    UserLeave::Decode(FrameOf({{3, 21}, {8, 1}, {17, 'a'}}));
    FAIL() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), ErrNo::Overflow);
  }
}

}  // namespace
}  // namespace qv::test
