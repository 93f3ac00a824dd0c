// A spectator's table and window: before and between the dice throws no die
// stands on the table.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStringList>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "session/protocol.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

// The dice faces are a store the throws copy from: no die stands on the
// table, empty after the login or seated, for a player or a spectator.
TEST(WatchedTable, NoDieStandsOnTheTableOutsideAThrow) {
  for (const char* line :
       {"watcher$pw$127.0.0.1$9000$R$1000", "alice$pw$127.0.0.1$9000$R$0$$0$$$0$Vundo山庄$$0$0$"}) {
    SCOPED_TRACE(line);
    ClientFixture fx;
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    fx.c().Start(QString::fromUtf8(line));
    fx.socket.state = sckConnected;
    fx.clock.Advance(200);
    auto dispatch = [&](const QByteArray& frame) {
      fx.socket.Arrive(frame);
      for (int tick = 0; tick < 20; ++tick) fx.clock.Advance(50);
    };
    const MainForm& f = *fx.c().mainForm;
    // What shows at a stored die's place, and any stored die that shows.
    auto stray = [&f] {
      QStringList found;
      for (long k = 0; k <= 15; ++k)
        if (!f.SZ_Image[k]->isHidden()) found << QString::number(k);
      const QWidget* at = f.Pic1->childAt(f.SZ_Image[0]->geometry().center());
      if (at && at == f.SZ_Image[0]) found << QStringLiteral("on top");
      return found.join(' ').toStdString();
    };
    dispatch(ServerFrame(CMD_LOGIN, 0, 0, {0, 10, 0, 1}));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    EXPECT_EQ(stray(), "") << "the empty table after the login";
    const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
    for (int i = 0; i < 4; ++i) dispatch(NameFrame(1 << i, names[i]));
    dispatch(UserInfoFrame(1, "bob", QStringLiteral("小明"), "m2", 1200));
    dispatch(UserInfoFrame(2, "carol", QStringLiteral("小红"), "w3", 800));
    dispatch(UserInfoFrame(4, "alice", QStringLiteral("自己"), "m1", 500));
    dispatch(UserInfoFrame(8, "dave", QStringLiteral("大卫"), "m10", 300));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    EXPECT_EQ(stray(), "") << "the seated table";
    EXPECT_EQ(f.SZ_Image[0]->ResId(), 161) << "the store keeps its faces";
  }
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
