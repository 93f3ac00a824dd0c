// Script mode: parsing, replay and recording.
#include "script.h"

#include <gtest/gtest.h>

#include "fake_scheduler.h"

namespace qts {
namespace {

using namespace qv;

// Covers both forms of send: key=value fields and a bare hex string. The 544 zeros are 272 bytes
// at two digits each, and they must parse to the all-zero Frame. In the first send, v=0,10,0,1
// fills values 0 to 3, whose low bytes sit at 9, 11, 13 and 15, so v1=10 shows at byte 11 and v3=1
// at byte 15. The seq list starts at byte 260, and @16=6162 writes 'a' and 'b' at 16.
TEST(Script, ParsesEveryStep) {
  const std::string hex(544, '0');
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(
      ParseScript("# a comment\n"
                  "send id=18 v=0,10,0,1 seq=0x12,0x34 @16=6162\n"
                  "send " +
                      hex +
                      "  # whole\n"
                      "\n"
                      "expect id=2 v3=0x4023 timeout=500\n"
                      "wait 250\n"
                      "close\n",
                  steps, error))
      << error;
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Send);
  EXPECT_EQ(steps[0].frame[3], 18);
  EXPECT_EQ(steps[0].frame[11], 10);
  EXPECT_EQ(steps[0].frame[15], 1);
  EXPECT_EQ(steps[0].frame[260], 0x12);
  EXPECT_EQ(steps[0].frame[16], 'a');
  EXPECT_EQ(steps[0].frame[17], 'b');
  EXPECT_EQ(steps[1].frame, Frame{});
  EXPECT_EQ(steps[2].kind, ScriptStep::Expect);
  EXPECT_EQ(steps[2].id, 2);
  EXPECT_EQ(steps[2].v3, 0x4023);
  EXPECT_EQ(steps[2].ms, 500);
  EXPECT_EQ(steps[3].kind, ScriptStep::Wait);
  EXPECT_EQ(steps[3].ms, 250);
  EXPECT_EQ(steps[4].kind, ScriptStep::Close);
}

// The first line parses, so the message must start with the second line's number; rfind at
// position 0 is a prefix test. Each later script has a single line that must fail on its own.
TEST(Script, NamesTheBadLine) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(ParseScript("wait 5\nsend id=x\n", steps, error));
  EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
  EXPECT_FALSE(ParseScript("jump 5\n", steps, error));
  EXPECT_FALSE(ParseScript("send abc\n", steps, error));
  EXPECT_FALSE(ParseScript("expect v3=1\n", steps, error));
  EXPECT_FALSE(ParseScript("send seat=1\n", steps, error));
  EXPECT_FALSE(ParseScript("send id=1 @300=00\n", steps, error));
}

// sched is declared before player, so it is built first and is ready when player is constructed
// with it.
struct Player {
  test::FakeScheduler sched;
  std::vector<Frame> sent;
  std::vector<std::string> lines;
  bool closed = false;
  ScriptPlayer player{
      sched,
      Table::Output{[this](const Frame& f) { sent.push_back(f); }, [this] { closed = true; }},
      [this](const std::string& l) { lines.push_back(l); }};
  void Load(const std::string& text) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseScript(text, steps, error)) << error;
    player.SetSteps(steps);
  }
};

Frame ClientMsg(int id, int v3) {
  Frame f = NewFrame(id, 1);
  SetValue(f, 3, v3);
  return f;
}

// Start sends id 18 and stops at expect id=7. A keep-alive does not match but the operate frame
// does, so id 6 goes out and the 100 ms wait begins; id 5 follows at 100 ms. The continue with
// v3=0 misses expect v3=1, and the one with v3=1 releases id 22. Received keeps all four client
// frames, including the keep-alive and the miss.
TEST(Script, ReplaysAndWaitsForTheClient) {
  Player p;
  p.Load(
      "send id=18 v=0,10,0,1\nexpect id=7\nsend id=6\nwait 100\nsend id=5\nexpect id=16 v3=1\nsend "
      "id=22\n");
  p.player.Start();
  ASSERT_EQ(p.sent.size(), 1u);
  p.player.OnClientFrame(ClientMsg(CMD_KEEPALIVE, 0));  // keep-alives do not count
  EXPECT_EQ(p.sent.size(), 1u);
  p.player.OnClientFrame(ClientMsg(CMD_OPERATE, 0));
  ASSERT_EQ(p.sent.size(), 2u);
  EXPECT_EQ(p.sent[1][3], 6);
  p.sched.Advance(99);
  EXPECT_EQ(p.sent.size(), 2u);
  p.sched.Advance(1);
  ASSERT_EQ(p.sent.size(), 3u);
  p.player.OnClientFrame(ClientMsg(CMD_CONTINUE, 0));  // wrong value
  EXPECT_EQ(p.sent.size(), 3u);
  p.player.OnClientFrame(ClientMsg(CMD_CONTINUE, 1));
  ASSERT_EQ(p.sent.size(), 4u);
  EXPECT_EQ(p.sent[3][3], 22);
  EXPECT_TRUE(p.player.Done());
  EXPECT_FALSE(p.closed);
  EXPECT_EQ(p.player.Received().size(), 4u);
}

// The discard arrives during the wait and is kept, so the expect reached at 50 ms is met at once
// and id 9 goes out on that tick.
TEST(Script, AFrameThatCameEarlySatisfiesALaterExpect) {
  Player p;
  p.Load("wait 50\nexpect id=2\nsend id=9\n");
  p.player.Start();
  p.player.OnClientFrame(ClientMsg(CMD_DISCARD, 0x4023));
  p.sched.Advance(50);
  ASSERT_EQ(p.sent.size(), 1u);
  EXPECT_EQ(p.sent[0][3], 9);
}

TEST(Script, GivesUpWhenTheClientIsSilent) {
  Player p;
  p.Load("expect id=2 timeout=300\nsend id=9\n");
  p.player.Start();
  p.sched.Advance(299);
  EXPECT_FALSE(p.closed);
  p.sched.Advance(1);
  EXPECT_TRUE(p.closed);
  EXPECT_TRUE(p.sent.empty());
  EXPECT_EQ(p.lines.back(), "script: timed out waiting for id 2");
}

}  // namespace
}  // namespace qts
