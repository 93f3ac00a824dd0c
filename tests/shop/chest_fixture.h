#pragma once
// A seated table whose props plug-in runs with chests: a plug-in double that
// records the calls the chest round makes, the chest layout, and the main
// loop's props steps and TimerProp driven by the fake clock.
#include <QLabel>
#include <QPalette>
#include <string>
#include <vector>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/props_plugin.h"
#include "session/session.h"
#include "shop/shop.h"
#include "support/table_fixture.h"

namespace qv::test {

// Records "name(args)@ms" for the calls of the chest round.
class ChestPlugin : public PropsPlugin {
 public:
  explicit ChestPlugin(FakeClock& clock) : clock_(clock) {}
  std::vector<std::string> calls;
  bool videoShown = true;  // what ShowQvVideo answers

  bool Initdll(QString&, QString&, const QString&, QWidget*, const QString&, int16_t&,
               int16_t&) override {
    return true;
  }
  bool GetBaoInfo(std::array<std::array<int32_t, 2>, 15>&, std::array<int32_t, 2>&,
                  std::array<std::array<int32_t, 2>, 4>&, std::array<int32_t, 2>&,
                  std::array<int16_t, 2>&, QPixmap&, std::array<int32_t, 2>&, QPixmap&,
                  std::array<int32_t, 2>&) override {
    return true;
  }
  bool SetUserinfo(QString&, QString&, int16_t, int16_t, bool, uint8_t&, QString&,
                   QString&) override {
    return true;
  }
  void rec_state(int16_t, bool, int16_t) override {}
  void InitShowNext(bool newHand) override { Note("InitShowNext(" + Bool(newHand) + ")"); }
  void Rec_MSG(PropFrame&) override {}
  int16_t CheckSendBuff() override { return 0; }
  void GetSendBuff(QPixmap&, QString&, std::vector<uint8_t>&, int16_t&, std::vector<int32_t>&,
                   std::array<int32_t, 5>&) override {}
  void SetKeyDown(int16_t&) override {}
  void setbankstate(int16_t) override {}
  void FixBuffPos() override {}
  bool ShowQvVideo(int16_t view, bool show, int16_t mode) override {
    Note("ShowQvVideo(" + std::to_string(view) + "," + Bool(show) + "," + std::to_string(mode) +
         ")");
    return videoShown;
  }
  bool ClearUser(int16_t) override { return true; }
  void Ainit(const QString&) override {}
  void InitShowEnd() override {}
  int16_t GetScoreInfo(std::array<QString, 4>&, std::array<double, 4>&,
                       std::array<std::array<QString, 4>, 2>&) override {
    return 0;
  }
  void ShowGif(int16_t which, bool start) override {
    Note("ShowGif(" + std::to_string(which) + "," + Bool(start) + ")");
  }
  void UpdataMyProp(bool) override {}
  void InitExit(int16_t&) override {}

 private:
  static std::string Bool(bool b) { return b ? "true" : "false"; }
  void Note(const std::string& call) {
    calls.push_back(call + "@" + std::to_string(clock_.NowMs()));
  }
  FakeClock& clock_;
};

struct ChestTable : TableFixture {
  ChestPlugin plugin{clock};
  Shop& shop = c().shop;
  MainForm& f = *c().mainForm;
  Session& ses = s();
  // The hand's panels the round ended with, "end@ms" or "round@ms".
  std::vector<std::string> panels;
  int64_t start = 0;  // the clock when the fixture was ready
  int64_t sleptBefore = 0;
  // The time the round blocked the thread.
  int64_t Slept() const { return clock.sleptMs - sleptBefore; }

  ChestTable() {
    SeatFourPlayers();
    shop.PropObj = &plugin;
    shop.Prop_GameDllState = 2;
    // Three rows of five chests; the centre, the seats and the label's place.
    for (int i = 0; i <= 14; ++i) shop.Prop_BaoPos[i] = {392 + 60 * (i % 5), 420 - 90 * (i / 5)};
    shop.Prop_BaoCenter = {512, 330};
    shop.Prop_SeatPos = {{{490, 600}, {880, 330}, {490, 90}, {110, 330}}};
    shop.Prop_LabelPos = {512, 250};
    shop.Prop_AniTiming = {100, 20};
    shop.Prop_BaoSize = {48, 40};
    shop.Prop_PrizeSize = {40, 40};
    shop.Prop_BaoPic = QPixmap(48, 40);
    shop.Prop_BaoPic.fill(Qt::darkYellow);
    shop.Prop_PrizePic = QPixmap(40, 40);
    shop.Prop_PrizePic.fill(Qt::yellow);
    shop.onShowEndScore = [this] { panels.push_back("end@" + std::to_string(clock.NowMs())); };
    shop.onShowRoundScore = [this] { panels.push_back("round@" + std::to_string(clock.NowMs())); };
    // The main loop polls the running plug-in: its countdown step and
    // TimerProp are the real ones.
    shop.Prop_CheckBuff = true;
    // Seating blocks the clock for a while; the main loop's overdue tick
    // runs now, so that ticks counted from here are whole.
    clock.Advance(0);
    start = clock.NowMs();
    sleptBefore = clock.sleptMs;
  }
  ~ChestTable() {
    shop.PropObj = nullptr;
    shop.Prop_GameDllState = 0;
    shop.Prop_CheckBuff = false;
  }

  // Seat s won chests (a name) and optionally a score and a further line.
  void Chests(int seat, const QString& name, double score = 0, const QString& more = {}) {
    shop.Prop_ScoreText[0][seat] = name;
    shop.Prop_ScoreNum[seat] = score;
    shop.Prop_ScoreText[1][seat] = more;
  }
  PictureCtl& Img(int i) { return *f.ImgProp[i]; }
  QString Label() const { return f.LbProp->text(); }
  QColor LabelColour() const { return f.LbProp->palette().color(QPalette::WindowText); }
  // Ticks of the main loop's 50 ms.
  void Ticks(int n) { clock.Advance(50LL * n); }
  std::string At(const std::string& call, int64_t ms) const {
    return call + "@" + std::to_string(ms);
  }
};

}  // namespace qv::test
