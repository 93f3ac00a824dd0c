#include "sarnet_plugin.h"

#include <iconv.h>

#include <cmath>

#include "sarnet_art.h"

namespace sarnet {

namespace {

using qv::propframe::Bytes;

// Text of the server's frames: GBK on the wire. A text that does not convert
// shows as it went wrong rather than not at all.
QString FromGbk(const std::string& bytes) {
  if (bytes.empty()) return {};
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(bytes.data(), bytes.size());
  std::string in = bytes;
  std::string out(bytes.size() * 2 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &src, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1)) break;
    if (outLeft < 4) break;
    // A byte GBK does not define: a '?' in its place, then go on.
    *dst++ = '?';
    --outLeft;
    ++src;
    --inLeft;
  }
  iconv_close(cd);
  return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size() - outLeft));
}

// Where things stand on the 1024 x 768 table.
constexpr int kChestLeft = 392, kChestStep = 60;
constexpr int kChestRowTop[3] = {420, 330, 240};
constexpr int kCentre[2] = {512, 330};
constexpr int kSeat[4][2] = {{490, 600}, {880, 330}, {490, 90}, {110, 330}};
// The label's top: above the top row of chests and the opening show, which
// would otherwise cover the result's lines (a line is 30 high), and high
// enough that a result of up to four lines ends above the match and ranking
// panels, which open centred (their top at 184).
constexpr int kLabel[2] = {512, 60};
constexpr int kNoticeTop = 200;
constexpr int16_t kShowStepMs = 100, kShowFrames = 20;
constexpr int kNoticeByteWidth = 14;

}  // namespace

SarnetPlugin::SarnetPlugin() = default;

SarnetPlugin::~SarnetPlugin() = default;  // the show removes its label itself

int32_t SarnetPlugin::Scaled(int v) const {
  return scale_ == 2 ? static_cast<int32_t>(std::lround(v * 0.78)) : v;
}

bool SarnetPlugin::Initdll(QString& user, QString& credential, const QString& dll,
                           QWidget* mainWindow, const QString& key, int16_t& scale,
                           int16_t& param) {
  if (dll != QLatin1String("DLL") || key != QLatin1String("pelmox") || !mainWindow) return false;
  show_.Stop();
  queue_.clear();
  score_.NewHand();
  mainWindow_ = mainWindow;
  scale_ = scale == 2 ? 2 : 1;
  seats_.Start(mainWindow, scale_, [this](int16_t kind, int view) { QueueSeat(kind, view); });
  started_ = true;
  return true;
}

bool SarnetPlugin::GetBaoInfo(std::array<std::array<int32_t, 2>, 15>& baoPos,
                              std::array<int32_t, 2>& baoCenter,
                              std::array<std::array<int32_t, 2>, 4>& seatPos,
                              std::array<int32_t, 2>& labelPos, std::array<int16_t, 2>& aniTiming,
                              QPixmap& baoPic, std::array<int32_t, 2>& baoSize, QPixmap& prizePic,
                              std::array<int32_t, 2>& prizeSize) {
  if (!started_) return false;
  for (int i = 0; i < 15; ++i) {
    baoPos[i][0] = Scaled(kChestLeft + kChestStep * (i % 5));
    baoPos[i][1] = Scaled(kChestRowTop[i / 5]);
  }
  baoCenter = {Scaled(kCentre[0]), Scaled(kCentre[1])};
  for (int s = 0; s < 4; ++s) seatPos[s] = {Scaled(kSeat[s][0]), Scaled(kSeat[s][1])};
  labelPos = {Scaled(kLabel[0]), Scaled(kLabel[1])};
  aniTiming = {kShowStepMs, kShowFrames};
  baoPic = ClosedChest();
  baoSize = {kChestW, kChestH};
  prizePic = Coin();
  prizeSize = {kCoinW, kCoinH};
  return true;
}

bool SarnetPlugin::SetUserinfo(QString& nickname, QString& seatName, int16_t seatBit, int16_t view,
                               bool balance, uint8_t& sex, QString& tag, QString& avatar) {
  score_.SetSeat(view, seatBit, nickname);
  if (view == 0) ownSeatBit_ = seatBit & 0x0F;
  // The client hides its avatar of this seat now: the seat's picture stands in its place.
  if (started_) seats_.Set(view, avatar);
  return true;
}

void SarnetPlugin::rec_state(int16_t kind, bool value, int16_t view) {
  if (kind != 2) return;
  if (!value) score_.ClearSeat(view);
  seats_.Present(view, value);
}

void SarnetPlugin::InitShowNext(bool newHand) {
  if (newHand) score_.NewHand();
}

void SarnetPlugin::Rec_MSG(qv::PropFrame& frame) {
  if (!started_) return;
  switch (qv::propframe::Id(frame)) {
    case qv::CMD_PROP_NOTICE:
      return OnNotice(frame);
    case qv::CMD_PROP_SCORE:
      return score_.Receive(frame);
    default:
      return;  // not ours
  }
}

void SarnetPlugin::OnNotice(const Bytes& frame) {
  const qv::propframe::Notice n = qv::propframe::Notice::Decode(frame);
  Output out;
  out.text = FromGbk(n.textGbk);
  if (out.text.isEmpty()) return;
  if (n.kind == qv::propframe::kNoticeLabel) {
    const int32_t w = static_cast<int32_t>(n.textGbk.size()) * kNoticeByteWidth + 28;
    out.kind = 1;
    out.args = {w, 40, Scaled(kCentre[0]) - w / 2, Scaled(kNoticeTop)};
    out.style = {100, 30, 12, 0xFFFF, 2};  // 3 s, yellow, centred
  } else {
    out.kind = 0;
  }
  Queue(std::move(out));
}

void SarnetPlugin::Queue(Output out) {
  // A client that stops fetching must not make the plug-in grow without end:
  // the oldest output gives way.
  if (queue_.size() >= kQueueLimit) queue_.pop_front();
  queue_.push_back(std::move(out));
}

void SarnetPlugin::QueueFrame(int16_t action) {
  const Bytes f = qv::propframe::Action{static_cast<uint8_t>(ownSeatBit_), action}.Encode();
  Output out;
  out.kind = 2;
  out.frame.assign(f.begin(), f.end());
  Queue(std::move(out));
}

void SarnetPlugin::QueueSeat(int16_t kind, int view) {
  if (!started_) return;
  // The pointer moving over one picture is one hover while the client has
  // not fetched it yet, not one per move.
  const QString text = QString::number(view);
  if (kind == SeatPictures::kHover && !queue_.empty() && queue_.back().kind == kind &&
      queue_.back().text == text)
    return;
  Output out;
  out.kind = kind;
  out.text = text;
  Queue(std::move(out));
}

int16_t SarnetPlugin::CheckSendBuff() { return started_ ? static_cast<int16_t>(queue_.size()) : 0; }

void SarnetPlugin::GetSendBuff(QPixmap& picture, QString& text, std::vector<uint8_t>& frame,
                               int16_t& kind, std::vector<int32_t>& args,
                               std::array<int32_t, 5>& style) {
  if (!started_ || queue_.empty()) return;  // the kind stays as the client set it
  Output out = std::move(queue_.front());
  queue_.pop_front();
  picture = QPixmap();
  text = out.text;
  frame = std::move(out.frame);
  kind = out.kind;
  args = std::move(out.args);
  style = out.style;
}

void SarnetPlugin::SetKeyDown(int16_t& key) {
  if (started_ && key == kKeyF3) QueueFrame(qv::propframe::kPropCigaretteGift);
}

void SarnetPlugin::setbankstate(int16_t state) {}

void SarnetPlugin::FixBuffPos() {}

bool SarnetPlugin::ShowQvVideo(int16_t view, bool show, int16_t mode) { return false; }

bool SarnetPlugin::ClearUser(int16_t view) {
  score_.ClearSeat(view);
  seats_.Clear(view);
  return true;
}

void SarnetPlugin::Ainit(const QString& file) {}

void SarnetPlugin::InitShowEnd() {}

int16_t SarnetPlugin::GetScoreInfo(std::array<QString, 4>& str, std::array<double, 4>& num,
                                   std::array<std::array<QString, 4>, 2>& text) {
  if (!started_) return 0;
  return score_.Fill(str, num, text);
}

void SarnetPlugin::ShowGif(int16_t which, bool start) {
  if (!started_ || which != 1) return;
  if (!start) return show_.Stop();
  show_.Start(mainWindow_.data(), QPoint(Scaled(kCentre[0]), Scaled(kCentre[1])));
  // Only a seat that won a chest opens one at the server.
  if (score_.OwnChest()) QueueFrame(qv::propframe::kPropChestOpen);
}

void SarnetPlugin::UpdataMyProp(bool on) {}

void SarnetPlugin::InitExit(int16_t& mode) {
  show_.Stop();
  seats_.Stop();
  queue_.clear();
  score_.NewHand();
  started_ = false;
  mainWindow_.clear();
}

}  // namespace sarnet
