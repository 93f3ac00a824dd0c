// The program's orderly end: the main window closed, the continue message
// (16) taking the own seat away, or a signal asking the program to end. The secondary windows are
// unloaded one after the other, in a fixed order, before the program ends.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chat/chat.h"
#include "chat/emoticon_picker.h"
#include "chat/quick_phrases.h"
#include "chat/speak_box.h"
#include "chat/talk_form.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "desk/other_exit_form.h"
#include "interaction/interaction.h"
#include "interaction/player_card.h"
#include "interaction/rule_form.h"
#include "interaction/sound_settings_form.h"
#include "platform/termination_signals.h"
#include "session/reconnect_window.h"
#include "session/session.h"
#include "shop/exchange_form.h"
#include "shop/goods_form.h"
#include "shop/shop.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

// Every secondary window the player can have up at the end, in the order
// they are to go.
std::vector<std::pair<QString, QObject*>> OpenEveryWindow(Client& c) {
  c.chat.ShowSpeakBox(1);
  std::vector<std::pair<QString, QObject*>> windows = {
      {"frmExit", &c.windows.frmExit()},
      {"frmOtherExit", &c.windows.frmOtherExit()},
      {"frmReconnect", &c.session.frmReconnect()},
      {"frmSpeakBox", c.chat.SpeakBox(1)},
      {"Hero", &c.claims.Hero()},
      {"VosSet", &c.interaction.VosSet()},
      {"huifu", &c.chat.huifu()},
      {"Information", &c.interaction.card.Information()},
      {"Score", &c.claims.Score()},
      {"Talk", &c.chat.Talk()},
      {"rule", &c.interaction.rule()},
      {"frmBiaoqing", &c.chat.Biaoqing()},
      {"exchangeFrm", &c.shop.Exchange()},
      {"FrmGoods", &c.shop.GoodsWindow()},
  };
  for (const auto& [name, w] : windows)
    if (auto* widget = qobject_cast<QWidget*>(w)) widget->show();
  return windows;
}

// A real signal to this process, caught as the program catches it, and the
// event loop run until the program has ended.
void EndBySignal(TableFixture& t, int signum) {
  const std::unique_ptr<TerminationSignals> ends = t.c().CatchTerminationSignals();
  ASSERT_EQ(raise(signum), 0);
  const QDeadlineTimer limit(5000);
  while (!t.ender.ended && !limit.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(t.ender.reason, "signal " + std::to_string(signum));
}

TEST(Shutdown, EveryWindowIsUnloadedInOrderBeforeTheEnd) {
  const struct {
    const char* path;
    std::function<void(TableFixture&)> end;
    bool lobbyRestored;
  } cases[] = {
      {"main window closed", [](TableFixture& t) { t.c().mainForm->close(); }, false},
      {"own seat gone (16)",
       [](TableFixture& t) {
         t.Dispatch(ServerFrame(CMD_CONTINUE, 15 - 4, 0, {0, 0, 0, 1}));
       },
       false},
      {"SIGTERM", [](TableFixture& t) { EndBySignal(t, SIGTERM); }, true},
      {"SIGINT", [](TableFixture& t) { EndBySignal(t, SIGINT); }, true},
      {"SIGHUP", [](TableFixture& t) { EndBySignal(t, SIGHUP); }, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.path);
    TableFixture fx;
    Client& c = fx.c();
    fx.SeatFourPlayers();
    c.mainForm->show();
    std::vector<QString> order, deleted, deletedAtEnd;
    for (const auto& [name, w] : OpenEveryWindow(c)) {
      ASSERT_NE(w, nullptr) << name.toStdString();
      order.push_back(name);
      QObject::connect(w, &QObject::destroyed, [&deleted, name] { deleted.push_back(name); });
    }
    fx.ender.onEnd = [&] { deletedAtEnd = deleted; };
    fx.lobby.restored.clear();
    k.end(fx);
    ASSERT_TRUE(fx.ender.ended);
    EXPECT_EQ(fx.ender.status, EndStatus::Normal);
    EXPECT_EQ(fx.lobby.restored,
              k.lobbyRestored ? std::vector<WindowId>{fx.lobbyWindow} : std::vector<WindowId>{});
    EXPECT_EQ(deletedAtEnd, order);
    EXPECT_FALSE(c.windows.ExitLoaded());
    EXPECT_FALSE(c.windows.OtherExitLoaded());
    EXPECT_FALSE(c.session.ReconnectLoaded());
    EXPECT_TRUE(c.chat.SpeakBoxes().empty());
    EXPECT_FALSE(c.interaction.card.CardLoaded());
    EXPECT_FALSE(c.chat.BiaoqingLoaded());
    EXPECT_FALSE(c.shop.ExchangeLoaded());
    EXPECT_FALSE(c.shop.GoodsLoaded());
  }
}

}  // namespace
}  // namespace qv::test
