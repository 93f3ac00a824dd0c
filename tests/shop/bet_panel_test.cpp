// The bet strip: the room maximum, the bet box rules, plus, minus and
// confirm, the bet message and the goods messages that drive the strip.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "media/ini_file.h"
#include "shop/bet_fixture.h"
#include "support/outside_link.h"

namespace qv::test {
namespace {

// Each test starts from BetTable's four seated players with the frames sent during setup already
// taken.
class BetPanel : public ::testing::Test, public BetTable {};

TEST_F(BetPanel, RoomMaximumFromTheRoomChipTable) {
  // The cases show that the level is the room code divided by 65536 and rounded half to even: 2.5
  // gives 2, 3.5 gives 4, and 2 + 0x8001/65536 gives 3. The level's own entry wins, "other" is the
  // fallback, an empty table gives 99, and a missing or negative entry gives 0.
  struct Case {
    const char* name;
    std::vector<RoomChipRec> chips;
    double roomCode;
    int32_t max;
  } cases[] = {
      {"level 3 has its own entry", {{"3", 499}, {"other", 50}}, 3 * 65536.0, 499},
      {"level 5 takes other", {{"3", 499}, {"other", 50}}, 5 * 65536.0, 50},
      {"level 0 matches other's value 0", {{"3", 499}, {"other", 50}}, 0, 50},
      {"empty table", {}, 5 * 65536.0, 99},
      {"empty table, level 0", {}, 0, 99},
      {"no entry and no other", {{"3", 499}}, 5 * 65536.0, 0},
      {"half goes to the even level 2", {{"2", 20}, {"3", 30}, {"4", 40}}, 2.5 * 65536, 20},
      {"half goes to the even level 4", {{"2", 20}, {"3", 30}, {"4", 40}}, 3.5 * 65536, 40},
      {"above half goes up", {{"2", 20}, {"3", 30}}, 2 * 65536.0 + 0x8001, 30},
      {"level is the code's third byte", {{"1", 11}}, 257 * 65536.0, 11},
      {"a negative maximum counts as none", {{"other", -5}}, 5 * 65536.0, 0},
  };
  for (const Case& k : cases) {
    RoomChips(k.chips);
    g().Detail[0].roomCode = k.roomCode;
    shop.GetMaxChip();
    EXPECT_EQ(shop.MaxChip, k.max) << k.name;
  }
}

// The room level comes from the room code of the player's own record as the
// server sends it: bytes 144..151, little-endian, its third byte the level.
TEST(BetPanelRoomCode, TheOwnRecordsRoomCodeSetsTheBetMaximum) {
  // Byte 146 holds the level. The other bytes around it are nonzero in the first two cases and do
  // not change it.
  struct Case {
    const char* name;
    std::vector<uint8_t> code;  // bytes 144.. of the record
    const char* settled;        // the box after "20" is typed
  } cases[] = {
      {"level 3 with low and high bytes", {0x34, 0x12, 0x03, 0, 0, 0, 0x01, 0}, "7"},
      {"level 4 beside a top byte", {0, 0, 0x04, 0, 0, 0, 0, 0x40}, "9"},
      {"level 0 has no limit of its own", {0xFF, 0x7F, 0, 0, 0, 0, 0, 0}, "20"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh table for each case, so no earlier room code or goods list carries over.
    BetTable t;
    t.RoomChips({{"3", 7}, {"4", 9}, {"other", 50}});
    QByteArray own = UserInfoFrame(15, "alice", QStringLiteral("自己"), "m1", 500);
    for (std::size_t i = 0; i < k.code.size(); ++i)
      own[144 + static_cast<int>(i)] = static_cast<char>(k.code[i]);
    t.Dispatch(own);
    // 200 owned, so only the room maximum can lower the 20 typed.
    t.Own({{3, 200}});
    BetTable::Edit(t.b.Txt_chip, QStringLiteral("20"));
    EXPECT_EQ(t.b.Txt_chip->text(), QString::fromLatin1(k.settled));
  }
}

// RoomChips puts a placeholder at index 0, so the records are 1 and 2. A count of 9 reads only
// those two and takes "other", 7. After the resize only the placeholder is left, which gives 0 and
// no throw.
TEST_F(BetPanel, ARoomChipCountBeyondItsRecordsReadsOnlyTheRecords) {
  RoomChips({{"3", 30}, {"other", 7}});
  goods.RoomChipNum = 9;
  RoomLevel(5);
  EXPECT_NO_THROW(shop.GetMaxChip());
  EXPECT_EQ(shop.MaxChip, 7);
  goods.RoomChip.resize(1);  // the count says 9, nothing behind it
  EXPECT_NO_THROW(shop.GetMaxChip());
  EXPECT_EQ(shop.MaxChip, 0);
}

// The settled text keeps the leading digits ("7.9" becomes 7, "12ab" becomes 12). Text with no
// digits becomes 0, a negative becomes 1, and an empty box stays empty. Anything above the maximum
// of 99 is cut to 99, and "1e2" counts as above it. Every case stays under the 200 owned, so the
// purchase dialog never opens.
TEST_F(BetPanel, BetBoxRulesSettleEachEdit) {
  Price(200);
  Own({{3, 200}});
  // Takes the frames the goods list caused, so the final check sees only what the edits sent.
  SentChips();
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"7.9", "7"}, {"-3", "1"},  {"abc", "0"}, {"12ab", "12"}, {"150", "99"},
               {"0", "0"},   {"007", "7"}, {"", ""},     {"1e2", "99"}};
  for (const Case& k : cases) {
    Edit(b.Txt_chip, QString::fromUtf8(k.typed));
    EXPECT_EQ(b.Txt_chip->text(), QString::fromUtf8(k.shown)) << k.typed;
    EXPECT_TRUE(f.Pic_buy->isHidden()) << k.typed;
  }
  // Typing key by key with the text selected ends at the same settled value as one edit.
  Type(b.Txt_chip, QStringLiteral("42"));
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("42"));
  EXPECT_TRUE(SentChips().empty()) << "editing the box sends nothing";
}

// The bet is cut to the 10 owned, and the dialog offers 1 at the price of 200, so the total is
// 200.
TEST_F(BetPanel, BetReachingTheCountOwnedKeepsItAndOffersAPurchase) {
  Price(200);
  Own({{3, 10}});
  Edit(b.Txt_chip, QStringLiteral("30"));
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("10"));
  EXPECT_FALSE(f.Pic_buy->isHidden());
  EXPECT_EQ(b.Txt_buy_num->text(), QStringLiteral("1"));
  EXPECT_EQ(b.Lb_buy_all->text(), QStringLiteral("合计：200"));
}

// Price 0 leaves the catalogue empty, so reaching the count owned opens no dialog.
TEST_F(BetPanel, WithoutAPriceTheBetBoxNeverOpensThePurchaseDialog) {
  Price(0);
  Own({{3, 10}});
  Edit(b.Txt_chip, QStringLiteral("10"));
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("10"));
  EXPECT_TRUE(f.Pic_buy->isHidden());
  EXPECT_EQ(b.Txt_buy_num->text(), QStringLiteral("1"));
}

// MaxChip is zeroed first, so only the negative "other" entry can set the limit the edit meets.
TEST_F(BetPanel, ANegativeRoomMaximumSettlesTheBoxAtZero) {
  Own({{3, 10}});
  RoomChips({{"other", -5}});
  RoomLevel(5);
  shop.MaxChip = 0;
  SentChips();
  Edit(b.Txt_chip, QStringLiteral("5"));
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("0"));
  Click(b.Img_chip_bt);
  EXPECT_TRUE(SentChips().empty()) << "no bet above the room maximum";
}

TEST_F(BetPanel, ANegativeCountOwnedSettlesTheBoxAtZero) {
  Own({{3, -4}});
  Edit(b.Txt_chip, QStringLiteral("5"));
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("0"));
}

// Plus stops at 99 and minus stops at 1, but minus from 0 stays at 0 and plus from 0 gives 1.
// After that, owning 8 caps plus at 8.
TEST_F(BetPanel, PlusAndMinusStayInsideMaximumAndCountOwned) {
  Own({{3, 200}});
  struct Case {
    const char* start;
    bool plus;
    const char* after;
  } cases[] = {{"5", true, "6"},  {"99", true, "99"}, {"6", false, "5"},
               {"1", false, "1"}, {"0", false, "0"},  {"0", true, "1"}};
  for (const Case& k : cases) {
    Edit(b.Txt_chip, QString::fromUtf8(k.start));
    Click(k.plus ? b.Img_add_bt : b.Img_reduce_bt);
    EXPECT_EQ(b.Txt_chip->text(), QString::fromUtf8(k.after)) << k.start << (k.plus ? " +" : " -");
  }
  Own({{3, 8}});
  Edit(b.Txt_chip, QStringLiteral("7"));
  Click(b.Img_add_bt);
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("8")) << "the count owned bounds plus";
}

// One frame with byte 3 at 93, bytes 16 and 17 at 3, and byte 21 at the bet of 5, all other bytes
// 0. After it the button is disabled with picture 654 and Tag "2", and 5 is saved as the default.
TEST_F(BetPanel, ConfirmSendsTheBetOnceAndSavesItAsTheDefault) {
  Own({{3, 10}});
  SentChips();
  Edit(b.Txt_chip, QStringLiteral("5"));
  Click(b.Img_chip_bt);
  const std::vector<QByteArray> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  const Frame frame = ToFrame(sent[0]);
  for (long k = 0; k < kFrameSize; ++k) {
    const int want = k == 3 ? 93 : k == 16 ? 3 : k == 17 ? 3 : k == 21 ? 5 : 0;
    EXPECT_EQ(frame[k], want) << "byte " << k;
  }
  EXPECT_FALSE(b.Img_chip_bt->isEnabled());
  EXPECT_EQ(b.Img_chip_bt->ResId(), 654);
  EXPECT_EQ(Tag(b.Img_chip_bt), QStringLiteral("2"));
  EXPECT_EQ(shop.LoadDefaultChip(), 5);
  Click(b.Img_chip_bt);
  EXPECT_TRUE(SentChips().empty()) << "the second confirm finds the button disabled";
}

// The saved defaults linked to a file elsewhere: the confirmed bet is saved
// in a regular file of the program folder with the entries read through the
// link, and the linked file is never written.
TEST_F(BetPanel, ConfirmWithTheDefaultsLinkedOutsideNeverWritesThere) {
  // userinfo.ini is made a link to a file that holds kept. After the confirm the target is
  // unchanged and the path is a regular file. That file holds the new default 5 and also the bob
  // and chip1=4 entries read through the link.
  test::OutsideLink outside;
  const QByteArray kept = "[user]\r\nnum=1\r\nusername1=bob\r\nchip1=4\r\n";
  const QString path = appDir.filePath(QStringLiteral("userinfo.ini"));
  ASSERT_TRUE(outside.Make(path, kept));
  Own({{3, 10}});
  SentChips();
  Edit(b.Txt_chip, QStringLiteral("5"));
  Click(b.Img_chip_bt);
  ASSERT_EQ(SentChips().size(), 1u);
  EXPECT_EQ(outside.Read(), kept);
  EXPECT_FALSE(QFileInfo(path).isSymLink());
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_EQ(shop.LoadDefaultChip(), 5);
  classIniFile ini;
  ini.setINIFileName(path);
  EXPECT_EQ(ini.GetIniKey(QStringLiteral("user"), QStringLiteral("username1")),
            QStringLiteral("bob"));
  EXPECT_EQ(ini.GetIniKey(QStringLiteral("user"), QStringLiteral("chip1")), QStringLiteral("4"));
}

// Neither "0" nor an empty box sends anything.
TEST_F(BetPanel, ConfirmRefusesABetOfZeroOrAboveWhatIsOwned) {
  Own({{3, 4}});
  SentChips();
  for (const char* bet : {"0", ""}) {
    Edit(b.Txt_chip, QString::fromUtf8(bet));
    Click(b.Img_chip_bt);
  }
  Edit(b.Txt_chip, QStringLiteral("4"));
  // SetMyGoods changes the count without a goods message, so the box keeps 4, which is above the 2
  // owned, and the confirm is refused with the button left enabled.
  goods.SetMyGoods({{3, 2}});  // fewer than the box holds
  Click(b.Img_chip_bt);
  EXPECT_TRUE(SentChips().empty());
  EXPECT_TRUE(b.Img_chip_bt->isEnabled());
}

// A saved 20 above the 10 owned gives 1, and so does having none saved. A saved 5 within 10 gives
// 5. Owning 0 gives 0 and sends nothing. A call that is not forced sends nothing when the box
// already holds the value.
TEST_F(BetPanel, InitChipBetFromTheSavedDefaultAndTheCountOwned) {
  Price(200);
  struct Case {
    int32_t saved;  // 0: none saved
    int32_t owned;
    bool force;
    const char* box;
    int32_t sent;  // 0: nothing sent
  } cases[] = {
      {20, 10, true, "1", 1}, {5, 10, true, "5", 5}, {5, 10, false, "5", 0},
      {0, 10, true, "1", 1},  {0, 0, true, "0", 0},
  };
  for (const Case& k : cases) {
    // Removing the file clears any saved default, so a case with saved 0 has none.
    QFile::remove(appDir.filePath(QStringLiteral("userinfo.ini")));
    if (k.saved) shop.SaveDefaultChip(k.saved);
    goods.SetMyGoods({{3, k.owned}});
    f.Pic_buy->hide();
    // The forced priming call leaves the box at the case's value, so the second call is measured
    // against it.
    shop.InitChipBet(true);  // the box now holds the case's value
    SentChips();
    f.Pic_buy->hide();
    shop.InitChipBet(k.force);
    EXPECT_EQ(b.Txt_chip->text(), QString::fromUtf8(k.box)) << k.saved << "/" << k.owned;
    const std::vector<msg::ChipCmd> chips = SentChips();
    if (k.sent) {
      ASSERT_EQ(chips.size(), 1u) << k.saved << "/" << k.owned;
      EXPECT_EQ(chips[0].kind, 3);
      EXPECT_EQ(chips[0].a, 3);
      EXPECT_EQ(chips[0].b, k.sent);
    } else {
      EXPECT_TRUE(chips.empty()) << k.saved << "/" << k.owned;
    }
  }
  // Owning none: the box shows 0 and the dialog opens on the change.
  goods.SetMyGoods({{3, 5}});
  // Going from 5 owned to none sets the box to 0 and opens the purchase dialog.
  shop.InitChipBet(false);
  f.Pic_buy->hide();
  goods.SetMyGoods({});
  shop.InitChipBet(false);
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("0"));
  EXPECT_FALSE(f.Pic_buy->isHidden());
}

// The label and the box follow id 3 only; id 7 is counted but not shown. The list also shows the
// bank, and the first bet of 1 is sent once.
TEST_F(BetPanel, FullGoodsListShowsTheCountAndSendsTheNewBet) {
  f.Bank->hide();
  Own({{7, 2}, {3, 12}});
  EXPECT_EQ(b.Lb_mysmoke->text(), QStringLiteral("12"));
  EXPECT_EQ(shop.GetMyGoodsNum(3), 12);
  EXPECT_EQ(shop.GetMyGoodsNum(7), 2);
  EXPECT_FALSE(f.Bank->isHidden());
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("1"));
  const std::vector<msg::ChipCmd> chips = SentChips();
  ASSERT_EQ(chips.size(), 1u);
  EXPECT_EQ(chips[0].b, 1);
  Own({{3, 12}});
  EXPECT_TRUE(SentChips().empty()) << "the same bet again is not sent";
}

// A change to 3 pushes the bet below the saved 5, so the bet is 1, one frame is sent and
// chipNeedUpdate is set. Rising to 20 brings back the saved 5 without setting the flag. The list
// keeps entries from index 1: new ids are appended and a count of 0 removes its entry.
TEST_F(BetPanel, OneChangedEntryKeepsTheListAndTheBet) {
  shop.SaveDefaultChip(5);
  Own({{3, 12}, {7, 2}});
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("5"));
  SentChips();
  Change(3, 3);  // below the bet: the saved 5 no longer fits, the bet is 1
  EXPECT_EQ(b.Lb_mysmoke->text(), QStringLiteral("3"));
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("1"));
  EXPECT_TRUE(shop.chipNeedUpdate);
  ASSERT_EQ(SentChips().size(), 1u);
  shop.chipNeedUpdate = false;
  Change(3, 20);  // rose under a bet other than the saved one: the saved 5 again
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("5"));
  EXPECT_FALSE(shop.chipNeedUpdate);
  ASSERT_EQ(SentChips().size(), 1u);
  Change(9, 4);  // a new goods id goes to the end
  Change(7, 0);  // a count of 0 removes the entry
  ASSERT_EQ(goods.MyGoods.size(), 3u);
  EXPECT_EQ(goods.MyGoods[1].id, 3);
  EXPECT_EQ(goods.MyGoods[2].id, 9);
  Change(3, 0);
  EXPECT_EQ(b.Lb_mysmoke->text(), QStringLiteral("0"));
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("0"));
}

// Pointing at a button shows its hover picture and sets Tag to "1". Moving to the strip's
// background restores the normal picture and sets Tag to "0".
TEST_F(BetPanel, HoverPicturesFollowThePointer) {
  struct Case {
    PictureCtl* button;
    int normal, hover;
  } cases[] = {{b.Img_add_bt, 648, 649},
               {b.Img_reduce_bt, 650, 651},
               {b.Img_buy_bt, 644, 645},
               {b.Img_chip_bt, 652, 653},
               {b.Img_yan, 579, 580}};
  for (const Case& k : cases) {
    Move(k.button);
    EXPECT_EQ(k.button->ResId(), k.hover) << k.normal;
    EXPECT_EQ(Tag(k.button), QStringLiteral("1"));
    Move(b.background);
    EXPECT_EQ(k.button->ResId(), k.normal) << k.normal;
    EXPECT_EQ(Tag(k.button), QStringLiteral("0"));
  }
  // The handler is called directly, because a disabled widget would not get the mouse move.
  b.Img_chip_bt->setEnabled(false);
  shop.Img_chip_bt_MouseMove();
  EXPECT_EQ(b.Img_chip_bt->ResId(), 652) << "a disabled confirm button takes no hover";
}

// The strip is 527 by 33 at (105, 654) on the table. The confirm button is the same object as the
// main form's and sits inside the strip at (312, 3).
TEST_F(BetPanel, TheStripStandsOnTheTableWithTheConfirmButtonInside) {
  EXPECT_FALSE(f.Pic_prize->isHidden());
  EXPECT_EQ(f.Pic_prize->geometry(), QRect(105, 654, 527, 33));
  EXPECT_EQ(b.Img_chip_bt, f.Img_chip_bt);
  EXPECT_EQ(b.Img_chip_bt->parentWidget(), f.Pic_prize);
  EXPECT_EQ(b.Img_chip_bt->geometry(), QRect(312, 3, 47, 25));
  EXPECT_EQ(b.Txt_chip->geometry(), QRect(253, 8, 25, 15));
}

}  // namespace
}  // namespace qv::test
