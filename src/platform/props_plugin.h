#pragma once
// The props plug-in: a shared library beside the program that shows table
// props and treasure chests and exchanges its own frames with the server
// through the client. The client calls it only through this interface; the
// calls, their order and their arguments are fixed, their inner working is
// the plug-in's. A non-const reference is an output the plug-in may write;
// everything else is an input it only reads.
#include <QPixmap>
#include <QString>
#include <QtPlugin>
#include <array>
#include <cstdint>
#include <vector>

class QWidget;

namespace qv {

using PropFrame = std::array<uint8_t, 272>;

class PropsPlugin {
 public:
  virtual ~PropsPlugin() = default;

  // Starts the plug-in for a player; false refuses. mainWindow is the parent
  // of everything the plug-in shows; scale is 1 at full size, 2 when scaled.
  virtual bool Initdll(QString& user, QString& credential, const QString& dll, QWidget* mainWindow,
                       const QString& key, int16_t& scale, int16_t& param) = 0;
  // The chest round's layout and pictures; false: no chests in this run.
  virtual bool GetBaoInfo(std::array<std::array<int32_t, 2>, 15>& baoPos,
                          std::array<int32_t, 2>& baoCenter,
                          std::array<std::array<int32_t, 2>, 4>& seatPos,
                          std::array<int32_t, 2>& labelPos, std::array<int16_t, 2>& aniTiming,
                          QPixmap& baoPic, std::array<int32_t, 2>& baoSize, QPixmap& prizePic,
                          std::array<int32_t, 2>& prizeSize) = 0;
  // A seat's player; view 0 is the own seat. False ends the plug-in.
  virtual bool SetUserinfo(QString& nickname, QString& seatName, int16_t seatBit, int16_t view,
                           bool balance, uint8_t& sex, QString& tag, QString& avatar) = 0;
  // kind 1: voice switch; kind 2: a seat (view) present or not; kind 3: connected.
  virtual void rec_state(int16_t kind, bool value, int16_t view = 0) = 0;
  // true when a new hand starts, false when the show of a hand's end is over.
  virtual void InitShowNext(bool newHand) = 0;
  virtual void Rec_MSG(PropFrame& frame) = 0;
  // How many outputs wait; GetSendBuff takes the next one.
  virtual int16_t CheckSendBuff() = 0;
  virtual void GetSendBuff(QPixmap& picture, QString& text, std::vector<uint8_t>& frame,
                           int16_t& kind, std::vector<int32_t>& args,
                           std::array<int32_t, 5>& style) = 0;
  virtual void SetKeyDown(int16_t& key) = 0;
  virtual void setbankstate(int16_t state) = 0;
  virtual void FixBuffPos() = 0;
  virtual bool ShowQvVideo(int16_t view, bool show, int16_t mode) = 0;
  virtual bool ClearUser(int16_t view) = 0;
  virtual void Ainit(const QString& file) = 0;
  // Asks for the hand's props results; GetScoreInfo returns 1 once they are in.
  virtual void InitShowEnd() = 0;
  virtual int16_t GetScoreInfo(std::array<QString, 4>& str, std::array<double, 4>& num,
                               std::array<std::array<QString, 4>, 2>& text) = 0;
  // which 1: the chest's opening show, started or ended.
  virtual void ShowGif(int16_t which, bool start) = 0;
  virtual void UpdataMyProp(bool on) = 0;
  // Ends the plug-in: mode 1 when the window closes, 0 otherwise. It removes
  // everything it shows and stops its timers.
  virtual void InitExit(int16_t& mode) = 0;
};

}  // namespace qv

#define QORVANE_PROPS_PLUGIN_IID "org.qorvane.PropsPlugin/1.0"
Q_DECLARE_INTERFACE(qv::PropsPlugin, QORVANE_PROPS_PLUGIN_IID)
