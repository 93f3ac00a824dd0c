// The plug-in's start, state and end, driven by user-info frames into a
// seated client.
#include <gtest/gtest.h>

#include <QLabel>
#include <stdexcept>

#include "app/conductor.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "shop/props_table.h"

namespace qv::test {
namespace {

// The table starts unseated, so each test decides which user-info frame first reaches the plug-in.
class PropStateTest : public ::testing::Test {
 protected:
  PropsTable fx;
  Shop& shop = fx.shop;
  ScriptedPropsPlugin& plugin = fx.plugin;
  MainForm& f = *fx.c().mainForm;

  // Sends alice's own user info. Setting marked flags the record, and the flag shuts the plug-in
  // out for the run.
  void DispatchOwnInfo(bool marked = false) {
    fx.Dispatch(PropsTable::Info(15, "alice", QStringLiteral("自己"), "m1", 500, marked));
  }
  // All images must be hidden and disabled. Only images 1 to 14 are checked for an empty picture.
  bool ImagesCleared() const {
    for (PictureCtl* image : f.ImgProp)
      if (!image->isHidden() || image->isEnabled()) return false;
    for (long i = 1; i <= 14; ++i)
      if (!f.ImgProp[i]->Picture().isNull()) return false;
    return true;
  }
  // What a running show leaves on the table.
  void FillTable() {
    for (PictureCtl* image : f.ImgProp) {
      image->SetPicture(QPixmap(8, 8));
      image->show();
      image->setEnabled(true);
    }
    f.LbProp->setText(QStringLiteral("宝箱"));
    f.LbProp->show();
    fx.s().TimerProp->SetEnabled(true);
    // Both flags are set by hand so the tests can see ExitProp and a marked info clear them.
    shop.Prop_ChestWait = true;
    shop.Prop_AniOn = true;
  }
};

TEST_F(PropStateTest, AnAllowedUserInfoStartsThePlugInWithTheRunsArguments) {
  struct Case {
    float scaleY;
    int16_t param15;
    bool chests;
    QString initdll;
    int16_t state;
  };
  // The third Initdll argument is 1 at full scale and 2 at 600/768. The fourth is Prop_Param15.
  // Without chest info, the state is 1 instead of 2.
  const Case cases[] = {
      {1.0f, 0, true, QStringLiteral("Initdll(DLL,pelmox,1,0)"), 2},
      {600.0f / 768.0f, 7, true, QStringLiteral("Initdll(DLL,pelmox,2,7)"), 2},
      {1.0f, 3, false, QStringLiteral("Initdll(DLL,pelmox,1,3)"), 1},
  };
  for (const Case& k : cases) {
    // Each case takes a fresh table because the plug-in starts only once a run.
    PropsTable t;
    t.s().ScaleY = k.scaleY;
    t.s().Prop_Param15 = k.param15;
    t.plugin.baoInfo = k.chests;
    t.plugin.bao.labelPos = {300, 200};
    t.Dispatch(PropsTable::Info(15, "alice", QStringLiteral("自己"), "m1", 500));
    ASSERT_GE(t.plugin.calls.size(), 2);
    EXPECT_EQ(t.plugin.calls[0], k.initdll);
    EXPECT_EQ(t.plugin.calls[1], QStringLiteral("GetBaoInfo()"));
    EXPECT_EQ(t.shop.Prop_GameDllState, k.state);
    EXPECT_TRUE(t.shop.Prop_CheckBuff);
    EXPECT_EQ(t.plugin.user, QStringLiteral("alice"));
    EXPECT_EQ(t.plugin.credential, QStringLiteral("pw"));
    EXPECT_EQ(t.plugin.mainWindow, static_cast<QWidget*>(t.c().mainForm.get()));
    EXPECT_EQ(t.shop.Prop_LabelPos, (std::array<int32_t, 2>{300, 200}));
    // A started plug-in shows the Bank control.
    EXPECT_FALSE(t.c().mainForm->Bank->isHidden());
    EXPECT_EQ(t.props.creates, 1);
  }
}

TEST_F(PropStateTest, LaterUserInfosDoNotStartItAgain) {
  fx.SeatFour();
  // Four seats' user infos give one Initdll and one create.
  EXPECT_EQ(plugin.Count("Initdll"), 1);
  EXPECT_EQ(fx.props.creates, 1);
  EXPECT_EQ(shop.Prop_GameDllState, 2);
}

// A start the plug-in refuses leaves it not started: the object goes, and the
// next allowed user info creates it and asks again.
TEST_F(PropStateTest, ARefusedStartIsAskedAgainOnTheNextUserInfo) {
  plugin.initdll = false;
  auto arrive = [&](const QByteArray& frame) {
    fx.socket.Arrive(frame);
    fx.Ticks(3);
  };
  arrive(PropsTable::Info(15, "alice", QStringLiteral("自己"), "m1", 500));
  EXPECT_EQ(shop.Prop_GameDllState, 0);
  EXPECT_FALSE(shop.Prop_CheckBuff);
  EXPECT_FALSE(shop.HasPropObj());
  EXPECT_EQ(plugin.Count("Initdll"), 1);
  // A refused object is released at once, so the next start must create another: creates reaches
  // 2.
  EXPECT_EQ(fx.props.releases, 1);
  // Accepted the next time: the same run starts it.
  plugin.initdll = true;
  arrive(PropsTable::Info(kCarolBit, "carol", QStringLiteral("小红"), "w3", 800));
  EXPECT_EQ(plugin.Count("Initdll"), 2);
  EXPECT_EQ(fx.props.creates, 2);
  EXPECT_EQ(shop.Prop_GameDllState, 2);
  EXPECT_TRUE(shop.Prop_CheckBuff);
  EXPECT_TRUE(shop.HasPropObj());
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

// Whatever else shuts the plug-in out before it starts keeps it out for the run.
TEST_F(PropStateTest, AnImpossibleOrFailedStartIsNeverTriedAgain) {
  struct Case {
    const char* name;
    std::function<void(PropsTable&)> arrange;
    int creates, initdlls, releases;
  };
  // A throw in Initdll or GetBaoInfo keeps the created object, with no release. A missing or
  // unloadable file creates without Initdll. A switch of 0 creates nothing. Every case ends in
  // state -1.
  const Case cases[] = {
      {"throws in Initdll",
       [](PropsTable& t) {
         t.plugin.onCall = [](const QString& call) {
           if (call.startsWith("Initdll")) throw std::runtime_error("plug-in failed");
         };
       },
       1, 1, 0},
      {"throws in GetBaoInfo",
       [](PropsTable& t) {
         t.plugin.onCall = [](const QString& call) {
           if (call.startsWith("GetBaoInfo")) throw std::runtime_error("plug-in failed");
         };
       },
       1, 1, 0},
      {"no file", [](PropsTable& t) { t.props.present = false; }, 1, 0, 0},
      {"not loadable", [](PropsTable& t) { t.props.loads = false; }, 1, 0, 0},
      {"switch off", [](PropsTable& t) { t.s().Prop_swicth = 0; }, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PropsTable t;
    k.arrange(t);
    t.SeatFour();
    // onCall is cleared so the own info below cannot throw. It must still start nothing.
    t.plugin.onCall = nullptr;
    t.Dispatch(PropsTable::Info(15, "alice", QStringLiteral("自己"), "m1", 500));
    EXPECT_EQ(t.shop.Prop_GameDllState, -1);
    EXPECT_FALSE(t.shop.Prop_CheckBuff);
    EXPECT_EQ(t.props.creates, k.creates);
    EXPECT_EQ(t.plugin.Count("Initdll"), k.initdlls);
    EXPECT_EQ(t.props.releases, k.releases);
    EXPECT_EQ(t.shop.HasPropObj(), k.name == std::string("throws in Initdll") ||
                                       k.name == std::string("throws in GetBaoInfo"));
    // None of these failures ends the client.
    EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  }
}

TEST_F(PropStateTest, ExitEndsThePlugInAndClearsTheTableButKeepsTheObject) {
  fx.SeatFour();
  FillTable();
  plugin.calls.clear();
  fx.c().AtBoundary([&] { shop.ExitProp(0); });
  EXPECT_EQ(plugin.calls, QStringList{"InitExit(0)"});
  // Ending leaves state 0, not -1, so a later allowed info can start the same object without a new
  // create.
  EXPECT_EQ(shop.Prop_GameDllState, 0);
  EXPECT_FALSE(shop.Prop_CheckBuff);
  EXPECT_FALSE(fx.s().TimerProp->Enabled());
  EXPECT_FALSE(shop.Prop_ChestWait);
  EXPECT_FALSE(shop.Prop_AniOn);
  EXPECT_TRUE(ImagesCleared());
  EXPECT_TRUE(f.LbProp->isHidden());
  EXPECT_TRUE(f.LbProp->text().isEmpty());
  EXPECT_TRUE(shop.HasPropObj());

  // A second end does nothing; the next allowed user info starts the same object.
  fx.c().AtBoundary([&] { shop.ExitProp(0); });
  // The second ExitProp sends no further InitExit.
  EXPECT_EQ(plugin.Count("InitExit"), 1);
  DispatchOwnInfo();
  EXPECT_EQ(plugin.Count("Initdll"), 1);
  EXPECT_EQ(fx.props.creates, 1);
  EXPECT_EQ(shop.Prop_GameDllState, 2);
}

TEST_F(PropStateTest, AMarkedUserInfoEndsARunningPlugInForTheRun) {
  fx.SeatFour();
  FillTable();
  plugin.calls.clear();
  DispatchOwnInfo(true);
  ASSERT_FALSE(plugin.calls.isEmpty());
  EXPECT_EQ(plugin.calls[0], QStringLiteral("InitExit(0)"));
  // A marked own info sends InitExit(0) before anything else and leaves state -1, which no later
  // info lifts.
  EXPECT_EQ(shop.Prop_GameDllState, -1);
  EXPECT_FALSE(fx.s().TimerProp->Enabled());
  EXPECT_TRUE(ImagesCleared());
  EXPECT_TRUE(f.LbProp->isHidden());

  // Only the user-info calls still reach the object; nothing starts it again
  // and the main loop stops asking it.
  plugin.calls.clear();
  const int polls = plugin.polls;
  DispatchOwnInfo();
  fx.Ticks(10);
  // An unchanged poll count after ten ticks shows the main loop no longer polls the plug-in.
  EXPECT_EQ(plugin.polls, polls);
  for (const QString& call : plugin.calls)
    EXPECT_TRUE(call.startsWith("rec_state(2,") || call.startsWith("SetUserinfo("))
        << call.toStdString();
  EXPECT_EQ(shop.Prop_GameDllState, -1);
}

TEST_F(PropStateTest, ARefusedPlayerEndsThePlugIn) {
  fx.SeatFour();
  plugin.userinfo = false;
  plugin.calls.clear();
  fx.Dispatch(PropsTable::Info(kCarolBit, "carol", QStringLiteral("小红"), "w3", 800));
  // A player the plug-in refuses shuts it out just as a marked record does: InitExit(0) and state
  // -1.
  EXPECT_EQ(plugin.Count("InitExit(0)"), 1);
  EXPECT_EQ(shop.Prop_GameDllState, -1);
}

TEST_F(PropStateTest, ThePropsDisplayIsPreparedOncePerHand) {
  fx.SeatFour();
  fx.Dispatch(ServerFrame(CMD_DEALER, kOwnSeatBit, 0, {1, 1, 0, 0}));
  fx.Dispatch(ServerFrame(CMD_NEW_HAND, kOwnSeatBit, 0, {1, 1, 1, 1}));
  FillTable();
  shop.Prop_ScoreStr[2] = QStringLiteral("道具收益");
  shop.Prop_ScoreNum[2] = 40;
  shop.Prop_ScoreLine = QStringList{"x"};
  plugin.calls.clear();
  // The deal carries 12 cards from byte 16 onward as rank and suit-bit pairs: ranks cycle 1 to 9,
  // the first nine with suit bit 2 and the last three with suit bit 4.
  QByteArray deal = ServerFrame(CMD_DEAL, kOwnSeatBit, 0, {0, 12});
  for (int i = 0; i < 12; ++i) {
    deal[16 + 2 * i] = static_cast<char>(1 + i % 9);      // rank
    deal[17 + 2 * i] = static_cast<char>(i < 9 ? 2 : 4);  // suit bit
  }
  fx.Dispatch(deal);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  fx.c().AtBoundary([&] { shop.ResetPropRound(); });  // asked again in the same hand
  // One InitShowNext(1) after both the deal and the second call shows the display is prepared once
  // in a hand. The deal still cleared the images, the label and the stored score.
  EXPECT_EQ(plugin.Count("InitShowNext(1)"), 1);
  for (PictureCtl* image : f.ImgProp) {
    EXPECT_TRUE(image->isHidden());
    EXPECT_FALSE(image->isEnabled());
  }
  EXPECT_TRUE(f.LbProp->isHidden());
  EXPECT_TRUE(f.LbProp->text().isEmpty());
  EXPECT_TRUE(shop.Prop_ScoreStr[2].isEmpty());
  EXPECT_EQ(shop.Prop_ScoreNum[2], 0);
  EXPECT_TRUE(shop.Prop_ScoreLine.isEmpty());
}

TEST_F(PropStateTest, TheWindowsUnloadEndsAndReleasesThePlugIn) {
  struct Case {
    bool marked;  // shut out before the unload: the object is still let go
    QStringList calls;
  };
  // An unmarked plug-in gets InitExit(1) on unload. A plug-in already shut out gets no call. The
  // object is released either way.
  for (const Case& k : {Case{false, {"InitExit(1)"}}, Case{true, {}}}) {
    PropsTable t;
    t.SeatFour();
    if (k.marked)
      t.Dispatch(PropsTable::Info(15, "alice", QStringLiteral("自己"), "m1", 500, true));
    t.plugin.calls.clear();
    t.c().AtBoundary([&] { t.c().conductor.Form_Unload(); });
    EXPECT_EQ(t.plugin.calls, k.calls);
    EXPECT_EQ(t.props.releases, 1);
    EXPECT_FALSE(t.shop.HasPropObj());
  }
}

}  // namespace
}  // namespace qv::test
