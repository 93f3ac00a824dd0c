// The program's orderly end: the main window closed, or the continue message
// (16) taking the own seat away. The secondary windows are unloaded one after
// the other, in a fixed order, before the program ends.
#include <gtest/gtest.h>

#include <QString>
#include <functional>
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

TEST(Shutdown, EveryWindowIsUnloadedInOrderBeforeTheEnd) {
  const struct {
    const char* path;
    std::function<void(TableFixture&)> end;
  } cases[] = {
      {"main window closed", [](TableFixture& t) { t.c().mainForm->close(); }},
      {"own seat gone (16)",
       [](TableFixture& t) {
         t.Dispatch(ServerFrame(CMD_CONTINUE, 15 - 4, 0, {0, 0, 0, 1}));
       }},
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
    k.end(fx);
    ASSERT_TRUE(fx.ender.ended);
    EXPECT_EQ(fx.ender.status, EndStatus::Normal);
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
