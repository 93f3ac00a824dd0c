/*
 * Turns the server's score frame, listed by absolute seat index, into results per relative seat
 * (view) for the client's result lists. SetSeat records each view's seat bit, which Receive needs
 * to map indices to views. Fill reports nothing until a frame has arrived after the last NewHand.
 */
#include "sarnet_score.h"

namespace sarnet {

namespace {
bool ValidView(int view) { return view >= 0 && view < 4; }
}  // namespace

void Scoreboard::SetSeat(int view, int seatBit, const QString& nickname) {
  if (!ValidView(view)) return;
  bitOfView_[view] = seatBit & 0x0F;
  nickname_[view] = nickname;
}

void Scoreboard::ClearSeat(int view) {
  if (!ValidView(view)) return;
  nickname_[view].clear();
}

int Scoreboard::ViewOfIndex(int index) const {
  const int bit = 1 << index;
  for (int v = 0; v < 4; ++v)
    if (bitOfView_[v] == bit) return v;
  // Seats not yet introduced sit where the client would draw them: counted
  // from the own seat the other way round.
  int own = -1;
  for (int k = 0; k < 4; ++k)
    if (bitOfView_[0] == (1 << k)) own = k;
  // Falls back on the own seat's index: with the own seat at index 1, index 2 gives (1 + 4 - 2) %
  // 4 = view 3.
  return own < 0 ? -1 : (own + 4 - index) % 4;
}

void Scoreboard::Receive(const qv::propframe::Bytes& frame) {
  const qv::propframe::Score s = qv::propframe::Score::Decode(frame);
  // Cleared first, so a seat the frame cannot place shows no gold and no chest rather than the
  // last hand's values.
  gold_.fill(0);
  chest_.fill(false);
  for (int k = 0; k < 4; ++k) {
    const int v = ViewOfIndex(k);
    if (!ValidView(v)) continue;
    gold_[v] = s.gold[k];
    chest_[v] = s.chest[k];
  }
  in_ = true;
}

int16_t Scoreboard::Fill(std::array<QString, 4>& str, std::array<double, 4>& num,
                         std::array<std::array<QString, 4>, 2>& text) const {
  if (!in_) return 0;
  for (int v = 0; v < 4; ++v) {
    const int32_t g = gold_[v];
    str[v].clear();
    text[0][v].clear();
    text[1][v].clear();
    num[v] = g;
    // A zero result leaves the line empty; only a positive one needs its '+', since a negative
    // number already prints its minus.
    if (g != 0)
      str[v] = QStringLiteral("道具收益：%1%2金币%3")
                   .arg(g > 0 ? QStringLiteral("+") : QString())
                   .arg(g)
                   .arg(QLatin1String(kResultColour));
    if (chest_[v]) {
      // A seat cleared since it sat down still gets a name.
      text[0][v] = nickname_[v].isEmpty() ? QStringLiteral("玩家") : nickname_[v];
      text[1][v] = QStringLiteral("宝箱奖励 %1 金币").arg(g);
    }
  }
  return 1;
}

}  // namespace sarnet
