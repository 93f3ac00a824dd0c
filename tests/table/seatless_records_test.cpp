// Records of players at the table who have no seat yet: the third brings the
// table up over the lobby before the first hand, and announces the start.
#include <gtest/gtest.h>

#include <QListWidget>

#include "desk/main_form.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

// A frame read and handled by the main loop: two ticks per frame.
void Arrive(TableFixture& fx, const QByteArray& frame) {
  fx.socket.Arrive(frame);
  fx.clock.Advance(150);
}

QStringList Lines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

TEST(SeatlessRecords, TheThirdBringsTheTableUpBeforeAnyHandAndAnnouncesTheStart) {
  struct Case {
    const char* what;
    int16_t handPlayed;
    bool readySent;
    bool broughtUp, announced;
  };
  const Case cases[] = {
      {"before any hand", 0, false, true, true},
      {"after a hand", 1, false, false, true},
      {"ready already", 0, true, true, false},
  };
  const QString start = QStringLiteral("游戏将在15秒内开始");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TableFixture fx;
    GameState& g = fx.g();
    MainForm& f = *fx.c().mainForm;
    g.HandPlayed = k.handPlayed;
    g.readySent = k.readySent;
    f.showMinimized();
    f.Sysmsg[0]->addItem(QStringLiteral("欢迎"));
    const QStringList before = Lines(f.Sysmsg[0]);
    fx.lobby.minimized.clear();

    Arrive(fx, UserInfoFrame(0, "bob", QStringLiteral("小明"), "m2", 1200));
    Arrive(fx, UserInfoFrame(0, "carol", QStringLiteral("小红"), "w3", 800));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    ASSERT_EQ(g.UserInNum, 2);
    EXPECT_TRUE(f.isMinimized()) << "two are not enough";
    EXPECT_TRUE(fx.lobby.minimized.empty());
    EXPECT_EQ(Lines(f.Sysmsg[0]), before);
    EXPECT_EQ(g.readySent, k.readySent);

    Arrive(fx, UserInfoFrame(0, "dave", QStringLiteral("大卫"), "m4", 300));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    ASSERT_EQ(g.UserInNum, 3);
    EXPECT_EQ(g.custom[3].name, "dave");
    EXPECT_EQ(!f.isMinimized(), k.broughtUp);
    // The lobby goes down once for the newcomers and once more as the main
    // window comes back from its minimised state.
    const std::vector<WindowId> lobbyDown(k.broughtUp ? 2 : 0, fx.lobbyWindow);
    EXPECT_EQ(fx.lobby.minimized, lobbyDown);
    EXPECT_EQ(Lines(f.Sysmsg[0]), k.announced ? QStringList{start} : before);
    EXPECT_TRUE(g.readySent);
  }
}

}  // namespace
}  // namespace qv::test
