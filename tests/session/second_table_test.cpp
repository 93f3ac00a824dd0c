// A second table in one run of the client: the player leaves the first after
// a hand (by the exit window, or after the server ended the session), the
// lobby seats the player again with its connect message, and the next table
// shows and sends what a first table would.
#include <gtest/gtest.h>

#include <QListWidget>

#include "chat/chat.h"
#include "chat/chat_fixture.h"
#include "desk/exit_form.h"
#include "desk/other_exit_form.h"
#include "platform/lobby_messages.h"
#include "session/sitting_fixture.h"

namespace qv::test {
namespace {

enum class Leave { ExitWindow, SessionEndThenExitWindow, SessionEndWindow };

struct SecondTable : Sitting {
  std::string History() {
    return Lines(c().chat.Talk().Text1).join(QStringLiteral(" | ")).toStdString();
  }
  bool SessionEndShown() {
    return c().windows.OtherExitLoaded() && c().windows.frmOtherExit().isVisible();
  }
  // Esc after a click on the table opens the exit window; a click on its OK.
  void LeaveByTheExitWindow() {
    QApplication::setActiveWindow(&f);
    QTest::mouseClick(f.Pic1, Qt::LeftButton, {}, BareTable());
    f.Pic1->setFocus();
    QTest::keyClick(f.Pic1, Qt::Key_Escape);
    ExitForm& w = c().windows.frmExit();
    ASSERT_TRUE(w.isVisible());
    QTest::mouseClick(w.pbCloseMe, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
  }
  // The next table fills up before its first hand: the own record, then
  // three players who sit down ready, their records not yet seated.
  void SeatAgain() {
    auto record = [](int nibble, const QByteArray& account, const QString& nickname,
                     const QByteArray& pic, bool ready) {
      QByteArray fr = UserInfoFrame(nibble, account, nickname, pic, 900, 0, 1, ready);
      fr[255] = 0;  // the props plug-in allowed
      return fr;
    };
    Receive(record(15, "alice", QStringLiteral("自己"), "m1", false));
    Receive(record(0, "bob", QStringLiteral("小明"), "m2", true));
    Receive(record(0, "carol", QStringLiteral("小红"), "w3", true));
    Receive(record(0, "dave", QStringLiteral("大卫"), "m10", true));
  }
};

TEST(SecondTableTest, TheNextTableStartsAfreshWhicheverWayThePlayerLeft) {
  const struct {
    const char* what;
    Leave leave;
  } cases[] = {
      {"the exit window's OK after a hand", Leave::ExitWindow},
      {"the session's end, then the exit window's OK", Leave::SessionEndThenExitWindow},
      {"the session's end, then its own window's OK", Leave::SessionEndWindow},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    SecondTable t;
    t.SeatTable();
    t.DealHand();
    t.ClickFreeTile(0);
    t.plugin.scoreAnswers = {1};
    t.BobWins();
    t.Wait(2500);
    ASSERT_TRUE(t.claims.Score().isVisible());
    // 继续: the player is ready for the next hand.
    QTest::mouseClick(t.f.AnNiu[2], Qt::LeftButton, {}, QPoint(5, 5));
    t.Wait(2500);
    EXPECT_EQ(t.ContinueValues(t.Sent()), std::vector<int>{1});
    t.Receive(ChatTable::ChatFrame(kBobBit, 0, QStringLiteral("小明说道: 再见")));
    ASSERT_EQ(t.History(), " 小明说道: 再见");

    if (k.leave != Leave::ExitWindow) {
      QByteArray end = ServerFrame(CMD_OTHER_EXIT, 0);
      PutBytes(end, 16, gbk::Encode(QStringLiteral("游戏结束！")));
      t.Receive(end);
      t.Wait(2500);
      ASSERT_TRUE(t.SessionEndShown());
    }
    const std::size_t restoredBefore = t.lobby.restored.size();
    if (k.leave == Leave::SessionEndWindow) {
      QTest::mouseClick(t.c().windows.frmOtherExit().imgOK, Qt::LeftButton, {}, QPoint(5, 5));
      QApplication::processEvents();
    } else {
      t.LeaveByTheExitWindow();
    }
    ASSERT_EQ(t.lobby.restored.size(), restoredBefore + 1) << "back in the lobby";
    EXPECT_TRUE(t.f.isMinimized());
    ASSERT_FALSE(t.ender.ended) << t.ender.reason;

    // The lobby seats the player at another table.
    t.socket.connectsAtOnce = true;
    t.Sent();
    t.lobby.Deliver(kLobbyLoginPending);
    EXPECT_EQ(t.f.AnNiu[2]->ResId(), t.c().media.AnNiuPic[4])
        << "the start button still reads 继续";
    t.Wait(300);
    EXPECT_EQ(t.Ids(t.Sent()), std::vector<int>{CMD_LOGIN});
    t.Receive(ServerFrame(CMD_LOGIN, 0, 0, {0, 10, 0, 1}));
    EXPECT_EQ(t.History(), "") << "the old table's chat";
    EXPECT_FALSE(t.SessionEndShown()) << "the old table's session end";

    t.SeatAgain();
    t.Receive(t.Ready("bob"));
    EXPECT_FALSE(t.f.isMinimized()) << "the table full, the window stays minimised";
    EXPECT_FALSE(t.t.AnNiuDisabled[2]) << "ready marks before any hand lock 开始";
    EXPECT_EQ(t.f.AnNiu[2]->ResId(), t.c().media.AnNiuPic[4]);

    // 开始: the player is ready, and stays at the table.
    QTest::mouseClick(t.f.AnNiu[2], Qt::LeftButton, {}, QPoint(5, 5));
    t.Wait(2500);
    EXPECT_EQ(t.ContinueValues(t.Sent()), std::vector<int>{1});
    EXPECT_EQ(t.lobby.restored.size(), restoredBefore + 1) << "开始 went back to the lobby";
    EXPECT_FALSE(t.f.isMinimized());
    EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  }
}

}  // namespace
}  // namespace qv::test
