// The emoticon picker: its pages, and the gold and 7-second gates on sending.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "chat/react_fixture.h"
#include "media/gif/uc_ani_gif.h"

namespace qv::test {
namespace {

// The picker fixture. Chats, Value and Holds come from ReactTable. Each test starts with 5000
// gold, well above the 1000 limit, so only the 7-second gap can hold a click back unless a test
// lowers the gold.
class Picker : public ::testing::Test, public ReactTable {
 protected:
  void SetUp() override { g.Detail[0].gold = 5000; }
  // Bound once when the fixture is built. The tests expect the same picker form to come back on
  // every open, keeping its page.
  frmBiaoqing& w = chat.Biaoqing();
  // Opens the picker and clicks a cell; the number sent, or 0 for none.
  int Click(int cell) {
    // The picker opens only when it is hidden, because imgword1_Click toggles it: a second call
    // would close it, as TheButtonOpensAndClosesThePickerWhichKeepsItsPage shows.
    if (!w.isVisible()) chat.imgword1_Click();
    chat.ucAni_DBQ_Click(static_cast<int16_t>(cell));
    const auto sent = Chats();
    if (sent.empty()) return 0;
    EXPECT_EQ(sent.size(), 1u);
    // Value 0 of an emoticon frame is 3 and value 3 is its number. On page p, cell c sends (p-1)*8
    // + c + 1. For example, page 2 cell 5 gives 14 and page 3 cell 1 gives 18.
    EXPECT_EQ(Value(sent[0], 0), 3);
    EXPECT_EQ(sent[0][16], '\0') << "the body begins with one zero byte";
    return Value(sent[0], 3);
  }
};

TEST_F(Picker, PagesLoadTheirEmoticonsAndTheButtonsFollowThePage) {
  EXPECT_EQ(chat.BiaoqingPage[0], 1);
  // The pictures run on from 668 at eight per page. Cell c of page p holds 668 + 8*(p-1) + c, so
  // page 2 cell 5 is 681 and page 3 cell 3 would be 687.
  EXPECT_TRUE(Holds(*w.ucAni_DBQ[0], 668));
  EXPECT_TRUE(Holds(*w.ucAni_DBQ[7], 675));
  EXPECT_FALSE(w.Cmd_Dpp->isEnabled());
  EXPECT_EQ(w.Cmd_Dpp->ResId(), 772);
  struct Step {
    bool next;
    int page, first, prevPic, nextPic;
    bool prevOn, nextOn;
  } steps[] = {{true, 2, 676, 769, 773, true, true},
               {true, 3, 684, 769, 776, true, false},
               {false, 2, 676, 769, 773, true, true},
               {false, 1, 668, 772, 773, false, true}};
  for (const Step& st : steps) {
    st.next ? chat.Cmd_Dnp_Click() : chat.Cmd_Dpp_Click();
    EXPECT_EQ(chat.BiaoqingPage[0], st.page);
    EXPECT_EQ(w.Lbl_Dcp->text(), QString::number(st.page));
    EXPECT_TRUE(Holds(*w.ucAni_DBQ[0], st.first)) << st.page;
    EXPECT_EQ(w.Cmd_Dpp->ResId(), st.prevPic);
    EXPECT_EQ(w.Cmd_Dnp->ResId(), st.nextPic);
    EXPECT_EQ(w.Cmd_Dpp->isEnabled(), st.prevOn);
    EXPECT_EQ(w.Cmd_Dnp->isEnabled(), st.nextOn);
    // The last page has only two emoticons. Its cells 2 to 7 are left with no frames, which makes
    // them the empty cells used below.
    if (st.page == 3) {
      EXPECT_TRUE(Holds(*w.ucAni_DBQ[1], 685));
      for (int cell = 2; cell <= 7; ++cell) EXPECT_EQ(w.ucAni_DBQ[cell]->FrameCount(), 0);
    }
  }
}

TEST_F(Picker, TheButtonOpensAndClosesThePickerWhichKeepsItsPage) {
  f.show();
  chat.imgword2_Click();
  QTest::mouseClick(f.imgword1, Qt::LeftButton);
  ASSERT_TRUE(w.isVisible()) << "a click on the emoticon button opens the picker";
  EXPECT_FALSE(chat.huifu().isVisible()) << "the quick-phrase window gives way";
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QTest::mouseClick(w.Cmd_Dnp, Qt::LeftButton);
  EXPECT_EQ(chat.BiaoqingPage[0], 2);
  QTest::mouseClick(f.imgword1, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  chat.imgword1_Click();
  EXPECT_EQ(chat.BiaoqingPage[0], 2);
  EXPECT_TRUE(Holds(*w.ucAni_DBQ[3], 679));
}

TEST_F(Picker, ASentEmoticonShowsAtTheOwnSeatAtOnceAndClosesThePicker) {
  chat.Cmd_Dnp_Click();
  // Two clicks happen here. Page 2 cell 5 is sent as 14, and the own seat's bubble shows picture
  // 681 without waiting for the server.
  EXPECT_EQ(Click(5), 14);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(g.DBQS_flag);
  EXPECT_LE(g.DBQS_Num, 10) << "counted from the click, half a second ago";
  EXPECT_TRUE(f.ucAni_BBQS[0]->isVisible());
  EXPECT_TRUE(Holds(chat.EmoticonBox(0), 681));
  EXPECT_EQ(f.ucAni_BBQS[0]->geometry(), QRect(510, 441, 65, 65));
}

TEST_F(Picker, GoldMustBeAbove1000) {
  // The limit is strict: exactly 1000 gold is refused, 1001 is accepted.
  g.Detail[0].gold = 1000;
  EXPECT_EQ(Click(0), 0);
  EXPECT_TRUE(w.isVisible()) << "a refusal keeps the picker open";
  g.Detail[0].gold = 1001;
  // The refused click is followed straight away by one that goes out, so a gold refusal must not
  // stamp the time of the last click.
  EXPECT_EQ(Click(0), 1) << "the refused click did not start the gap";
}

TEST_F(Picker, ClicksCloserThanSevenSecondsAreIgnoredSilently) {
  EXPECT_EQ(Click(0), 1) << "the first click is never held back";
  // Each look at the sent frames lets half a second pass after the click.
  struct Case {
    int64_t gap;
    int sent;
  } cases[] = {{6900, 0}, {7000, 3}, {1000, 0}, {6999, 0}, {7001, 4}};
  // The first click went out half a second before Chats returned, so this is the time of the last
  // sent click.
  int64_t last = fx.clock.NowMs() - 500;
  for (const Case& k : cases) {
    // Moves the clock so each click lands exactly k.gap ms after the last sent click.
    fx.clock.Advance(last + k.gap - fx.clock.NowMs());
    const int64_t at = fx.clock.NowMs();
    // Clicks that go out use cell k.sent-1, so the number sent equals k.sent. Held clicks use cell
    // 2 of page 1, whose number would be 3.
    EXPECT_EQ(Click(k.sent ? k.sent - 1 : 2), k.sent) << k.gap;
    if (k.sent) {
      // Only sent clicks move the reference. After the 7000 ms send, the 1000 ms click is held,
      // and the 6999 ms case is still measured from that send, so held clicks never restart the
      // gap.
      last = at;
    } else {
      EXPECT_TRUE(w.isVisible()) << "a held click keeps the picker open";
    }
  }
}

TEST_F(Picker, AnEmptyCellSendsNothingButRestartsTheGap) {
  chat.Cmd_Dnp_Click();
  chat.Cmd_Dnp_Click();
  // Two next clicks reach page 3. The 10 s wait clears any earlier gap before the empty cell 4 is
  // clicked.
  fx.clock.Advance(10000);
  EXPECT_EQ(Click(4), 0);
  EXPECT_TRUE(w.isVisible());
  fx.clock.Advance(1000);
  // Cell 0 of page 3 holds a picture, yet it is held, because the empty click 1000 ms earlier
  // restarted the gap. 7000 ms after that empty click, cell 1 goes out as 18.
  EXPECT_EQ(Click(0), 0);
  fx.clock.Advance(6000);
  EXPECT_EQ(Click(1), 18);
}

TEST_F(Picker, AWhisperTargetGoesWithTheEmoticonAndThePrefixIsCleared) {
  g.ChatPrefix = QStringLiteral("/小明:");
  g.ChatToSeat = 2;
  chat.imgword1_Click();
  chat.ucAni_DBQ_Click(0);
  fx.clock.Advance(7000);
  chat.imgword1_Click();
  chat.ucAni_DBQ_Click(1);
  const auto sent = Chats();
  ASSERT_EQ(sent.size(), 2u);
  // The first emoticon carries the whisper seat in value 1. Sending it clears the prefix, so the
  // second one, 7000 ms later, goes to everyone.
  EXPECT_EQ(Value(sent[0], 1), 2);
  EXPECT_EQ(Value(sent[1], 1), 0);
  EXPECT_TRUE(g.ChatPrefix.isEmpty());
}

// The gap runs on the program's monotonic clock: past 2^31 ms of uptime, where
// a 32-bit tick count turns negative, a second click 1 s later is still held.
TEST(PickerUptime, TheGapHoldsAfterTheTickCounterWouldHaveTurnedNegative) {
  ClientFixture fx;
  // The clock passes 2^31 ms plus 5 s before anything is clicked.
  fx.clock.Advance((int64_t{1} << 31) + 5000);
  Chat& chat = fx.c().chat;
  GameState& g = fx.g();
  g.Detail[0].gold = 5000;
  g.custom[0].seat = 4;
  chat.imgword1_Click();
  Session& s = fx.s();
  // SendWrite is compared before and after each click; the tests expect it to change only when a
  // frame is written.
  const int32_t before = s.SendWrite;
  chat.ucAni_DBQ_Click(0);
  const int32_t one = s.SendWrite;
  ASSERT_NE(one, before) << "the first click is sent";
  // Cleared by hand so the next check shows that the held click did not set it again.
  g.DBQS_flag = false;
  fx.clock.Advance(1000);
  chat.imgword1_Click();
  chat.ucAni_DBQ_Click(1);
  EXPECT_EQ(s.SendWrite, one) << "a click 1 s later is held back";
  EXPECT_FALSE(g.DBQS_flag);
  fx.clock.Advance(7000);
  chat.imgword1_Click();
  chat.ucAni_DBQ_Click(1);
  EXPECT_NE(s.SendWrite, one);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The pointer over either chat button shows its hover picture; the bare
// table leaves it, and the location strip beside them puts it back.
TEST(ChatButtonHover, TheLocationStripPutsBothChatButtonsBack) {
  ReactTable t;
  MainForm& f = t.f;
  f.show();
  struct Case {
    PictureCtl* button;
    int normal, hover;
  } cases[] = {{f.imgword1, 660, 662}, {f.imgword2, 664, 666}};
  QPoint bare(20, 20);
  while (f.Pic1->childAt(bare)) bare += QPoint(10, 10);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.normal);
    QTest::mouseMove(k.button, QPoint(3, 3));
    ASSERT_EQ(k.button->ResId(), k.hover);
    QTest::mouseMove(f.Pic1, bare);
    bare += QPoint(1, 0);  // the next pass is a move again
    EXPECT_EQ(k.button->ResId(), k.hover);
    // The Tag property marks a button still showing its hover picture as "1". The location strip
    // puts both the picture and the Tag back to "0".
    EXPECT_EQ(k.button->property("Tag").toString(), QStringLiteral("1"));
    QTest::mouseMove(f.imgLocation, QPoint(3, 3));
    EXPECT_EQ(k.button->ResId(), k.normal);
    EXPECT_EQ(k.button->property("Tag").toString(), QStringLiteral("0"));
  }
}

}  // namespace
}  // namespace qv::test
