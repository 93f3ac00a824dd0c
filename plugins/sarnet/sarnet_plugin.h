#pragma once
// The props plug-in object the client loads. It owns the chests' pictures,
// the opening show and a bounded queue of outputs the client fetches each
// tick. Every call returns at once; none throws.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <deque>

#include "platform/props_plugin.h"
#include "sarnet_score.h"
#include "sarnet_seats.h"
#include "sarnet_show.h"

namespace sarnet {

// One output as GetSendBuff hands it over.
struct Output {
  int16_t kind = -1;
  QString text;
  std::vector<uint8_t> frame;  // kind 2: the whole frame
  std::vector<int32_t> args;   // kind 1: width, height, left, top
  std::array<int32_t, 5> style{};
};

class SarnetPlugin : public QObject, public qv::PropsPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QORVANE_PROPS_PLUGIN_IID FILE "sarnet.json")
  Q_INTERFACES(qv::PropsPlugin)

 public:
  static constexpr size_t kQueueLimit = 64;
  static constexpr int16_t kKeyF3 = 114;

  SarnetPlugin();
  ~SarnetPlugin() override;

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
  void Rec_MSG(qv::PropFrame& frame) override;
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
  void Queue(Output out);
  void QueueFrame(int16_t action);
  // A click or hover on a seat's picture, for the client's avatar handling.
  void QueueSeat(int16_t kind, int view);
  void OnNotice(const qv::propframe::Bytes& frame);
  // A point of the 1024 x 768 table in the client's units.
  int32_t Scaled(int v) const;

  bool started_ = false;
  QPointer<QWidget> mainWindow_;
  int16_t scale_ = 1;
  int ownSeatBit_ = 0;
  Scoreboard score_;
  OpeningShow show_;
  SeatPictures seats_;
  std::deque<Output> queue_;
};

}  // namespace sarnet
