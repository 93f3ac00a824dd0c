// A spectator's table before and between the dice throws: nothing of the
// dice stands over the seats' avatars.
#include <gtest/gtest.h>

#include <QLabel>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "session/protocol.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

TEST(WatchedTable, TheDiceStoreLiesUnderTheLeftSeatsAvatar) {
  ClientFixture fx;
  fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
  fx.c().Start(QStringLiteral("watcher$pw$127.0.0.1$9000$R$1000"));
  ASSERT_TRUE(fx.g().isWatching);
  fx.socket.state = sckConnected;
  fx.clock.Advance(200);
  auto dispatch = [&](const QByteArray& frame) {
    fx.socket.Arrive(frame);
    for (int tick = 0; tick < 20; ++tick) fx.clock.Advance(50);
  };
  dispatch(ServerFrame(CMD_LOGIN, 0, 0, {0, 10, 0, 1}));
  const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
  for (int i = 0; i < 4; ++i) dispatch(NameFrame(1 << i, names[i]));
  dispatch(UserInfoFrame(1, "bob", QStringLiteral("小明"), "m2", 1200));
  dispatch(UserInfoFrame(2, "carol", QStringLiteral("小红"), "w3", 800));
  dispatch(UserInfoFrame(4, "alice", QStringLiteral("自己"), "m1", 500));
  dispatch(UserInfoFrame(8, "dave", QStringLiteral("大卫"), "m10", 300));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;

  const MainForm& f = *fx.c().mainForm;
  const PictureCtl* die = f.SZ_Image[0];
  ASSERT_TRUE(f.Tou[1]->isVisible());
  ASSERT_TRUE(f.Tou[1]->geometry().contains(die->geometry().center()));
  // The store's die is a picture to copy faces from, not a throw to show.
  EXPECT_EQ(f.Pic1->childAt(die->geometry().center()), f.Tou[1]);
}

// A spectator's window opens as a player's does: the design's caption, at
// the screen's left edge.
TEST(WatchedTable, AWatchersWindowHasTheDesignCaptionAtTheLeftEdge) {
  const struct {
    const char* line;
    bool watching;
  } cases[] = {
      {"alice$pw$127.0.0.1$9000$R$0$$0$$$0$Vundo山庄$$0$0$", false},
      {"watcher$pw$127.0.0.1$9000$R$1000", true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.line);
    ClientFixture fx;
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    fx.c().Start(QString::fromUtf8(k.line));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    ASSERT_EQ(fx.g().isWatching, k.watching);
    const MainForm& f = *fx.c().mainForm;
    ASSERT_LT(f.width(), fx.screen.size.width()) << "room to the right of the window";
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Qorvane"));
    EXPECT_EQ(f.lcaption->text(), QStringLiteral("Qorvane"));
    EXPECT_EQ(f.x(), 0);
    EXPECT_EQ(f.y(), 0);
  }
}

}  // namespace
}  // namespace qv::test
