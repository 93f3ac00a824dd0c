#pragma once
// A props plug-in that plays a script, for tests of the client's side.
//
// ScriptedPropsPlugin records every call into `calls` as "name(args)", with
// Booleans as 0/1 and frames by their id byte: "Initdll(DLL,pelmox,1,0)",
// "GetBaoInfo()", "SetUserinfo(小明,bob,1,2,0,1,tag,m2)", "rec_state(2,1,3)",
// "InitShowNext(1)", "Rec_MSG(44)", "GetSendBuff()", "SetKeyDown(112)",
// "setbankstate(2)", "FixBuffPos()", "ShowQvVideo(1,0,0)", "ClearUser(1)",
// "Ainit(newqvp.xml)", "InitShowEnd()", "GetScoreInfo()", "ShowGif(1,1)",
// "UpdataMyProp(0)", "InitExit(0)". CheckSendBuff runs on every main-loop tick
// and is only counted (`polls`). The user name and credential Initdll got are
// kept apart in `user` and `credential`, never in `calls`.
//
// Results come from the public fields: `initdll`, `baoInfo` (and the layout
// `bao` it hands out), `userinfo`, `videoShown`; GetScoreInfo pops
// `scoreAnswers` (0 once empty) and writes `score` when it answers 1; outputs
// wait in `outputs` and leave one per GetSendBuff. `onCall` runs after each
// recorded call (a test may end the plug-in or throw from it there).
//
// ScriptedPropsLoader hands out its `plugin` while `present` and `loads` are
// set, and counts Create and Release calls.
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/props_plugin.h"
#include "platform/props_plugin_loader.h"

class QWidget;

namespace qv::test {

class ScriptedPropsPlugin : public PropsPlugin {
 public:
  struct Output {
    int16_t kind = 0;
    QString text;
    std::vector<uint8_t> frame;
    std::vector<int32_t> args;
    std::array<int32_t, 5> style{};
    QPixmap picture;
  };
  struct Layout {
    std::array<std::array<int32_t, 2>, 15> baoPos{};
    std::array<int32_t, 2> baoCenter{512, 330};
    std::array<std::array<int32_t, 2>, 4> seatPos{};
    std::array<int32_t, 2> labelPos{512, 250};
    std::array<int16_t, 2> aniTiming{100, 20};
    QPixmap baoPic, prizePic;
    std::array<int32_t, 2> baoSize{48, 40};
    std::array<int32_t, 2> prizeSize{40, 40};
  };
  struct Score {
    std::array<QString, 4> str;
    std::array<double, 4> num{};
    std::array<std::array<QString, 4>, 2> text;
  };

  QStringList calls;
  int polls = 0;
  QString user, credential;
  QWidget* mainWindow = nullptr;
  bool initdll = true;
  bool baoInfo = true;
  Layout bao;
  bool userinfo = true;
  bool videoShown = true;
  std::deque<int16_t> scoreAnswers;
  Score score;
  std::deque<Output> outputs;
  std::vector<PropFrame> frames;  // every frame Rec_MSG got
  std::function<void(const QString& call)> onCall;

  // How many recorded calls begin with prefix ("InitExit", "rec_state(2,").
  int Count(const QString& prefix) const;
  // Queues a text (kind 0), a label (kind 1) or a frame (kind 2).
  void QueueText(const QString& text);
  void QueueLabel(const QString& text, std::vector<int32_t> args, std::array<int32_t, 5> style);
  void QueueFrame(std::vector<uint8_t> frame);
  void QueueNumber(int16_t kind, const QString& text);

  bool Initdll(QString& user, QString& credential, const QString& dll, QWidget* mainWindow,
               const QString& key, int16_t& scale, int16_t& param) override;
  bool GetBaoInfo(std::array<std::array<int32_t, 2>, 15>& baoPos, std::array<int32_t, 2>& baoCenter,
                  std::array<std::array<int32_t, 2>, 4>& seatPos, std::array<int32_t, 2>& labelPos,
                  std::array<int16_t, 2>& aniTiming, QPixmap& baoPic,
                  std::array<int32_t, 2>& baoSize, QPixmap& prizePic,
                  std::array<int32_t, 2>& prizeSize) override;
  bool SetUserinfo(QString& nickname, QString& seatName, int16_t seatBit, int16_t view,
                   bool balance, uint8_t& sex, QString& tag, QString& avatar) override;
  void rec_state(int16_t kind, bool value, int16_t view) override;
  void InitShowNext(bool newHand) override;
  void Rec_MSG(PropFrame& frame) override;
  int16_t CheckSendBuff() override;
  void GetSendBuff(QPixmap& picture, QString& text, std::vector<uint8_t>& frame, int16_t& kind,
                   std::vector<int32_t>& args, std::array<int32_t, 5>& style) override;
  void SetKeyDown(int16_t& key) override;
  void setbankstate(int16_t state) override;
  void FixBuffPos() override;
  bool ShowQvVideo(int16_t view, bool show, int16_t mode) override;
  bool ClearUser(int16_t view) override;
  void Ainit(const QString& file) override;
  void InitShowEnd() override;
  int16_t GetScoreInfo(std::array<QString, 4>& str, std::array<double, 4>& num,
                       std::array<std::array<QString, 4>, 2>& text) override;
  void ShowGif(int16_t which, bool start) override;
  void UpdataMyProp(bool on) override;
  void InitExit(int16_t& mode) override;

 private:
  void Record(const QString& call);
};

class ScriptedPropsLoader : public PropsPluginLoader {
 public:
  ScriptedPropsPlugin plugin;
  bool present = true;  // the file is there
  bool loads = true;    // and it loads
  int creates = 0, releases = 0;

  bool Present() override { return present; }
  PropsPlugin* Create() override {
    ++creates;
    return present && loads ? &plugin : nullptr;
  }
  void Release() override { ++releases; }
};

}  // namespace qv::test
