/*
 * Checks that message ids get their names from the table, with a fallback text for ids the table
 * lacks, and which ids KeepsSeqNum reports.
 */
#include "protocol/ids.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qv::test {
namespace {

TEST(MessageIds, NamesComeFromTheTable) {
  EXPECT_STREQ(MessageName(CMD_LOGIN), "CMD_LOGIN");
  EXPECT_STREQ(MessageName(CMD_PRIZE_POOL), "CMD_PRIZE_POOL");
  // 99 has no name in the table, so the fallback text comes back.
  EXPECT_STREQ(MessageName(99), "unnamed id");
}

TEST(MessageIds, SequenceEchoIsNotTakenFromReconnectReplyOrMatchMessages) {
  for (int id = 0; id < 256; ++id) {
    // KeepsSeqNum must be true exactly for the reconnect reply and for 71 through 99 inclusive,
    // and false for every other byte value.
    const bool keeps = id == CMD_RECONNECT_REPLY || (id >= 71 && id <= 99);
    EXPECT_EQ(KeepsSeqNum(id), keeps) << id;
  }
}

}  // namespace
}  // namespace qv::test
