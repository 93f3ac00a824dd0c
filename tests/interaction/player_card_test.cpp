// The player card beside a seat, the avatar click that addresses the chat
// box to a player, and the multiplier plates' tooltips.
#include "interaction/player_card.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "desk/dialog_window.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

// Each test gets a fresh fixture client and a PlayerCard built over that client's state, main
// window, media, windows and session.
struct PlayerCardTest : ::testing::Test {
  TableFixture f;
  PlayerCard card{PlayerCard::Deps{
      {f.c(), f.c().svc, f.g(), f.c().mainForm.get(), f.c().media, f.c().windows}, f.s()}};

  // Seating happens before any test body runs, so the Detail rows already hold the four nicknames
  // that Seat looks up.
  PlayerCardTest() { f.SeatFourPlayers(); }
  MainForm& form() { return *f.c().mainForm; }
  InformationForm& info() { return card.Information(); }
  QString Inf(int row) { return info().Inf[row]->text(); }
  // The relative seat of the player with that nickname.
  int16_t Seat(const QString& nick) {
    // Scans the relative seats 0 to 3. An unknown nickname records a failure and falls back to
    // seat 0, the own seat.
    for (int16_t i = 0; i <= 3; ++i)
      if (f.g().Detail[i].username == nick) return i;
    ADD_FAILURE() << "nobody called " << nick.toStdString();
    return 0;
  }
  // Shows the card of a seat afresh.
  void Hover(int16_t seat) {
    // Hides first, because a card that is already shown keeps its contents and place on later
    // moves; without this, the previous seat's card would remain.
    card.HideCard();
    card.Tou_MouseMove(seat);
  }
};

TEST_F(PlayerCardTest, CardWindowHasNineCaptionsAndValueRows) {
  EXPECT_EQ(info().size(), QSize(220, 330));
  const char* captions[] = {"玩家昵称", "性    别", "所 在 地", "积    分", "会员等级",
                            "登录次数", "掉线次数", "胜场次数", "败场次数"};
  for (int row = 0; row < 9; ++row) {
    SCOPED_TRACE(row);
    // Captions start at Label[1]. Row r sits 32 pixels below row r-1, starting from y 40, so row 8
    // is at y 296. Only the first caption starts at x 22.
    QLabel* caption = info().Label[row + 1];
    EXPECT_EQ(caption->text(), QString::fromUtf8(captions[row]));
    EXPECT_EQ(caption->pos(), QPoint(row == 0 ? 22 : 24, 40 + 32 * row));
    EXPECT_TRUE(caption->font().bold());
    EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 14.25);
    EXPECT_EQ(bool(caption->alignment() & Qt::AlignHCenter), row < 2);
    EXPECT_EQ(info().Inf[row]->pos(), QPoint(128, 40 + 32 * row));
    EXPECT_DOUBLE_EQ(info().Inf[row]->font().pointSizeF(), 12);
    EXPECT_FALSE(info().Inf[row]->autoFillBackground());
  }
  // Neither construction nor event processing paints the window picture; only show() does.
  EXPECT_TRUE(WindowPicture(info()).isNull()) << "drawn as the card first shows";
  QCoreApplication::processEvents();  // polished, not yet shown
  EXPECT_TRUE(WindowPicture(info()).isNull());
  info().show();
  EXPECT_FALSE(WindowPicture(info()).isNull());
}

TEST_F(PlayerCardTest, CardShowsTheSeatedPlayersRecord) {
  // Starts from a builder frame and overwrites the fields the card shows. It is then dispatched
  // through the client like a server message, so GameState is filled by the normal path.
  auto m = ReadFrame<msg::UserInfo>(UserInfoFrame(8, "dave", QStringLiteral("大卫"), "m10", 300));
  m.location = QStringLiteral("杭州");
  m.points = 98765;
  m.memberLevel = 4;
  m.loginCount = 120;
  m.dropCount = 3;
  m.winCount = 57;
  m.loseCount = 60;
  f.Dispatch(BuildFrame(m));
  // The seat is looked up by nickname after dispatch, since a relative seat depends on where the
  // own account sits.
  const int16_t dave = Seat(QStringLiteral("大卫"));

  // The card window is created on the first hover, not before.
  EXPECT_FALSE(card.CardLoaded());
  card.Tou_MouseMove(dave);
  ASSERT_TRUE(info().isVisible());
  const QStringList rows = {QStringLiteral("大卫"),
                            QStringLiteral("男"),
                            QStringLiteral("杭州"),
                            "98765",
                            QStringLiteral("黄金会员"),
                            "120",
                            "3",
                            "57",
                            "60"};
  for (int row = 0; row < 9; ++row) {
    EXPECT_EQ(Inf(row), rows[row]) << row;
    // Sized to its text.
    EXPECT_EQ(info().Inf[row]->size(), info().Inf[row]->sizeHint()) << row;
  }
}

// Main window at (100, 50), table picture at (8, 20) in it, 1024 x 768.
struct Placement {
  std::string control;
  int seat;  // relative seat
  QPoint at;
};

TEST_F(PlayerCardTest, CardStandsBesideTheSeatWhicheverControlIsHovered) {
  form().move(100, 50);
  form().Pic1->setGeometry(8, 20, 1024, 768);
  // Expected positions add the window's (100, 50) and the picture's (8, 20) offsets. For example,
  // seat 2 lands at x 100 + 8 + 341 = 449 and y 50 + 20 + 84 = 154. Fractions are rounded, so
  // 682.67 gives 683.
  const std::vector<Placement> cases = {
      // Own seat: 42 % down (322.56 pixels).
      {"Tou", 0, {108, 70 + 323}},
      {"Level", 0, {108, 70 + 323}},
      // Others: 11 % down (84.48 pixels), at the left edge, one third and
      // two thirds across (341.33 and 682.67 pixels).
      {"Tou", 1, {108, 70 + 84}},
      {"Nid", 1, {108, 70 + 84}},
      {"Cash", 2, {108 + 341, 70 + 84}},
      {"Tou", 2, {108 + 341, 70 + 84}},
      {"Level", 3, {108 + 683, 70 + 84}},
      {"Nid", 3, {108 + 683, 70 + 84}},
  };
  // The map lets one case table drive all four hover handlers, which must all produce the same
  // placement for a seat.
  const std::map<std::string, std::function<void(int16_t)>> handlers = {
      {"Tou", [&](int16_t i) { card.Tou_MouseMove(i); }},
      {"Nid", [&](int16_t i) { card.Nid_MouseMove(i); }},
      {"Cash", [&](int16_t i) { card.Cash_MouseMove(i); }},
      {"Level", [&](int16_t i) { card.Level_MouseMove(i); }},
  };
  for (const Placement& p : cases) {
    SCOPED_TRACE(p.control + "(" + std::to_string(p.seat) + ")");
    // Hidden before each case, so the card is placed afresh rather than kept where the previous
    // case put it.
    card.HideCard();
    handlers.at(p.control)(static_cast<int16_t>(p.seat));
    EXPECT_TRUE(info().isVisible());
    EXPECT_EQ(info().pos(), p.at);
    // The first value row shows whose record is on the card.
    EXPECT_EQ(Inf(0), f.g().Detail[p.seat].username);
  }
}

TEST_F(PlayerCardTest, OwnCardStandsHigherOnTheSmallTable) {
  form().move(100, 50);
  form().Pic1->setGeometry(0, 20, 800, 600);
  // A scale of 0.78125 (800 / 1024) moves the own card from 42 % to 30 % of the 600-pixel height.
  // Its x stays at the picture's left edge, 100 + 0.
  f.s().ScaleX = 0.78125f;
  card.Tou_MouseMove(0);
  EXPECT_EQ(info().pos(), QPoint(100, 70 + 180));  // 30 % of 600
  // The other seats do not depend on the scale.
  Hover(2);
  // One third of 800 is 266.67, rounded to 267, and 11 % of 600 is 66. These match the unscaled
  // fractions.
  EXPECT_EQ(info().pos(), QPoint(100 + 267, 70 + 66));  // 266.67 across, 11 % of 600
}

TEST_F(PlayerCardTest, ShownCardStaysUntilHidden) {
  const int16_t left = Seat(QStringLiteral("小明")), top = Seat(QStringLiteral("小红"));
  // A second hover while the card is visible changes neither its contents nor its position.
  card.Tou_MouseMove(left);
  const QPoint at = info().pos();
  card.Tou_MouseMove(top);
  EXPECT_EQ(Inf(0), QStringLiteral("小明"));
  EXPECT_EQ(info().pos(), at);

  card.HideCard();
  EXPECT_FALSE(info().isVisible());
  card.Tou_MouseMove(top);
  EXPECT_TRUE(info().isVisible());
  EXPECT_EQ(Inf(0), QStringLiteral("小红"));
  EXPECT_NE(info().pos(), at);
}

TEST_F(PlayerCardTest, EmptySeatCreatesTheCardHiddenAndShowsNothing) {
  const int16_t seat = Seat(QStringLiteral("大卫"));
  // An empty username marks the seat as empty. The hover still creates the window, but leaves it
  // hidden and the name row empty.
  f.g().Detail[seat].username.clear();
  EXPECT_FALSE(card.CardLoaded());
  card.Tou_MouseMove(seat);
  EXPECT_TRUE(card.CardLoaded());
  EXPECT_FALSE(info().isVisible());
  EXPECT_EQ(Inf(0), QString());
}

TEST_F(PlayerCardTest, HidingCreatesTheCardHidden) {
  // HideCard on a card never shown creates it, so CardLoaded turns true even without a hover.
  card.HideCard();
  EXPECT_TRUE(card.CardLoaded());
  EXPECT_FALSE(info().isVisible());
}

TEST_F(PlayerCardTest, MemberLevelRowKeepsItsTextForOtherValues) {
  const int16_t seat = Seat(QStringLiteral("小明"));
  UserDetail& d = f.g().Detail[seat];
  const char* names[] = {"非会员",   "初级会员", "高级会员", "白银会员",
                         "黄金会员", "铂金会员", "钻石会员"};
  // Levels 0 to 6 map one-to-one onto the seven names.
  for (int level = 0; level <= 6; ++level) {
    d.memberLevel = level;
    Hover(seat);
    EXPECT_EQ(Inf(4), QString::fromUtf8(names[level])) << level;
  }
  // Shown once at level 3, so the row holds 白银会员 before the odd values are tried.
  d.memberLevel = 3;
  Hover(seat);
  // Fractional, out-of-range, tiny and NaN levels all leave the member row's previous text in
  // place. The other rows are still refilled, as the login count of 77 shows.
  for (double odd : {2.5, 7.0, -1.0, 0.000001, std::numeric_limits<double>::quiet_NaN()}) {
    d.memberLevel = odd;
    d.loginCount = 77;
    Hover(seat);
    EXPECT_EQ(Inf(4), QStringLiteral("白银会员")) << odd;
    EXPECT_EQ(Inf(5), "77") << odd;  // the other rows are filled all the same
  }
}

TEST_F(PlayerCardTest, UnloadedCardStartsAfresh) {
  const int16_t seat = Seat(QStringLiteral("小明"));
  f.g().Detail[seat].memberLevel = 5;
  card.Tou_MouseMove(seat);
  // QPointer turns null if the window is deleted. The check after DestroyCard therefore holds
  // whether the window was deleted or only hidden.
  QPointer<InformationForm> first = &info();
  card.DestroyCard();
  EXPECT_FALSE(card.CardLoaded());
  EXPECT_TRUE(first.isNull() || !first->isVisible());
  // Called again with nothing loaded; the test expects this to have no effect.
  card.DestroyCard();  // nothing left to unload

  // A fresh window: the member level row no longer holds the old name.
  f.g().Detail[seat].memberLevel = 7;
  // Level 7 has no name, so the new window's member row stays empty; nothing is carried over from
  // level 5.
  card.Tou_MouseMove(seat);
  EXPECT_TRUE(info().isVisible());
  EXPECT_EQ(Inf(4), QString());
}

TEST_F(PlayerCardTest, SexRow) {
  const int16_t seat = Seat(QStringLiteral("小红"));
  // Only 0 reads as 女; every other value, up to 255, reads as 男.
  const std::pair<uint8_t, const char*> cases[] = {{0, "女"}, {1, "男"}, {2, "男"}, {255, "男"}};
  for (auto [sex, text] : cases) {
    f.g().Detail[seat].sex = sex;
    Hover(seat);
    EXPECT_EQ(Inf(1), QString::fromUtf8(text)) << int(sex);
  }
}

TEST_F(PlayerCardTest, NumbersArePlainDecimalText) {
  const int16_t seat = Seat(QStringLiteral("小红"));
  UserDetail& d = f.g().Detail[seat];
  d.loginCount = -1;
  d.dropCount = INT32_MIN;
  d.winCount = INT32_MAX;
  d.loseCount = 0;
  // Points are doubles shown in their shortest decimal form. 0.1 + 0.2 shows as 0.3, a 15-digit
  // whole number shows without exponent or fraction, and 12.5 and -0.25 keep their fractions.
  const std::pair<double, const char*> points[] = {
      {0, "0"},         {-250, "-250"},     {1234567, "1234567"},
      {12.5, "12.5"},   {0.1 + 0.2, "0.3"}, {123456789012345.0, "123456789012345"},
      {-0.25, "-0.25"},
  };
  for (auto [value, text] : points) {
    d.points = value;
    Hover(seat);
    EXPECT_EQ(Inf(3), QString::fromLatin1(text)) << value;
  }
  // The counters shown by the last Hover print the int32 extremes in full, with a minus sign where
  // negative.
  EXPECT_EQ(Inf(5), "-1");
  EXPECT_EQ(Inf(6), "-2147483648");
  EXPECT_EQ(Inf(7), "2147483647");
  EXPECT_EQ(Inf(8), "0");
}

TEST_F(PlayerCardTest, SeatOutsideTheTableIsAnError) {
  // Relative seats run 0 to 3. Both the hover and the click handler throw RunTimeError for 4 and
  // for -1.
  EXPECT_THROW(card.Tou_MouseMove(4), RunTimeError);
  EXPECT_THROW(card.Tou_Click(-1), RunTimeError);
}

// The chat box, its prefix and target before and after an avatar click.
struct ChatCase {
  std::string name;
  QString oldPrefix;
  QString text;
  QString expected;  // %1 stands for the clicked player's prefix
};

TEST_F(PlayerCardTest, AvatarClickAddressesTheChatBoxToThatPlayer) {
  const int16_t target = Seat(QStringLiteral("大卫"));
  const QString davePrefix = QStringLiteral("你对大卫说: ");
  const QString mingPrefix = QStringLiteral("你对小明说: ");
  // Each case starts from whisper target 0 and the given old prefix. The click removes the old
  // prefix where it stands, puts the clicked player's prefix in front, and keeps the rest of the
  // text.
  const std::vector<ChatCase> cases = {
      {"replaces the other player's prefix", mingPrefix, mingPrefix + QStringLiteral("一起吗"),
       davePrefix + QStringLiteral("一起吗")},
      {"empty box", mingPrefix, QString(), davePrefix},
      {"no prefix yet", QString(), QStringLiteral("hello"), davePrefix + QStringLiteral("hello")},
      {"text without the old prefix", mingPrefix, QStringLiteral("hi there"),
       davePrefix + QStringLiteral("hi there")},
      {"same player again", davePrefix, davePrefix + "ok", davePrefix + "ok"},
      // The old prefix goes where it stands, the text around it stays.
      {"old prefix further in", mingPrefix, "ab" + mingPrefix + "x", davePrefix + "abx"},
      {"prefix differs in one character", mingPrefix, QStringLiteral("你对小明说:x"),
       davePrefix + QStringLiteral("你对小明说:x")},
  };
  // The window is shown so the focus can move into the chat box and be checked there.
  form().show();
  for (const ChatCase& k : cases) {
    SCOPED_TRACE(k.name);
    f.g().TableEnabled = true;
    f.g().ChatPrefix = k.oldPrefix;
    f.g().ChatToSeat = 0;
    form().Chat->setText(k.text);
    // The caret starts at 0 and the focus on the table. The checks below then prove the click
    // moves the caret to the end of the text and the focus into the chat box.
    form().Chat->setCursorPosition(0);
    form().Pic1->setFocus();

    card.Tou_Click(target);

    EXPECT_EQ(form().Chat->text(), k.expected);
    EXPECT_EQ(form().Chat->cursorPosition(), k.expected.size());
    EXPECT_EQ(form().focusWidget(), form().Chat);
    EXPECT_EQ(f.g().ChatPrefix, davePrefix);
    // ChatToSeat takes the target's seat from custom, not the relative index. The check after the
    // loop makes sure that seat is not 0, so the change from 0 is visible.
    EXPECT_EQ(f.g().ChatToSeat, f.g().custom[target].seat);
    // ChatPrefixText holds the text after the new prefix, such as "abx" in the further-in case.
    EXPECT_EQ(card.ChatPrefixText, k.expected.mid(davePrefix.size()));
  }
  EXPECT_NE(f.g().custom[target].seat, 0);
}

TEST_F(PlayerCardTest, AvatarClickDoesNothingForOwnOrEmptySeatOrDisabledTable) {
  const int16_t empty = Seat(QStringLiteral("小红"));
  f.g().Detail[empty].username.clear();
  const int16_t other = Seat(QStringLiteral("小明"));
  struct Case {
    std::string name;
    int16_t seat;
    bool tableEnabled;
  };
  // Three refusals: the own seat, an emptied seat, and any seat while the table is disabled.
  const Case cases[] = {
      {"own seat", 0, true}, {"empty seat", empty, true}, {"table disabled", other, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.g().TableEnabled = k.tableEnabled;
    f.g().ChatPrefix = QStringLiteral("你对小明说: ");
    f.g().ChatToSeat = 1;
    card.ChatPrefixText = "kept";
    form().Chat->setText(QStringLiteral("你对小明说: hi"));
    // Between "h" and "i": the caret never stands inside a whisper's prefix.
    form().Chat->setCursorPosition(8);

    card.Tou_Click(k.seat);

    // Nothing changes: the text, caret, prefix, target and ChatPrefixText all keep the values set
    // above.
    EXPECT_EQ(form().Chat->text(), QStringLiteral("你对小明说: hi"));
    EXPECT_EQ(form().Chat->cursorPosition(), 8);
    EXPECT_EQ(f.g().ChatPrefix, QStringLiteral("你对小明说: "));
    EXPECT_EQ(f.g().ChatToSeat, 1);
    EXPECT_EQ(card.ChatPrefixText, "kept");
  }
}

// Both controls of a plate get the tip from either one's handler, only
// while its multiplier is on.
TEST_F(PlayerCardTest, MultiplierTooltips) {
  MainForm& m = form();
  m.lblDifen->setText("4");
  m.lbwealth->setText("8");
  struct Case {
    std::string name;
    std::function<void()> hover;
    QWidget* image;
    QLabel* value;
    std::function<void(bool)> setFlag;
    QString tip;
  };
  // Any nonzero flag counts as on, including 1 and -1. The number in the tip comes from the
  // plate's value label (4 and 8, set above), not from the flag.
  const std::vector<Case> cases = {
      {"imgBeishu", [&] { card.imgBeishu_MouseMove(); }, m.imgBeishu, m.lblDifen,
       [&](bool on) { f.g().DiceDouble = on ? 2 : 0; }, QStringLiteral("骰子加倍 ×4")},
      {"lblDifen", [&] { card.lblDifen_MouseMove(); }, m.imgBeishu, m.lblDifen,
       [&](bool on) { f.g().DiceDouble = on ? 1 : 0; }, QStringLiteral("骰子加倍 ×4")},
      {"Imgwealth", [&] { card.Imgwealth_MouseMove(); }, m.Imgwealth, m.lbwealth,
       [&](bool on) { f.g().isWealthMutiple = on ? 8 : 0; }, QStringLiteral("财富加倍 ×8")},
      {"lbwealth", [&] { card.lbwealth_MouseMove(); }, m.Imgwealth, m.lbwealth,
       [&](bool on) { f.g().isWealthMutiple = on ? -1 : 0; }, QStringLiteral("财富加倍 ×8")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The tips are reset for each case, so tips set by an earlier case cannot make this one pass.
    for (QWidget* w : {static_cast<QWidget*>(m.imgBeishu), static_cast<QWidget*>(m.lblDifen),
                       static_cast<QWidget*>(m.Imgwealth), static_cast<QWidget*>(m.lbwealth)})
      w->setToolTip("old");
    f.g().DiceDouble = 0;
    f.g().isWealthMutiple = 0;
    k.hover();  // both flags off: nothing changes
    k.setFlag(false);
    k.hover();
    EXPECT_EQ(k.image->toolTip(), "old");
    EXPECT_EQ(k.value->toolTip(), "old");

    k.setFlag(true);
    k.hover();
    EXPECT_EQ(k.image->toolTip(), k.tip);
    EXPECT_EQ(k.value->toolTip(), k.tip);
  }
  // Each plate's handler leaves the other plate alone.
  m.lblDifen->setToolTip("old");
  f.g().DiceDouble = 0;
  card.lbwealth_MouseMove();
  EXPECT_EQ(m.lblDifen->toolTip(), "old");
}

}  // namespace
}  // namespace qv::test
