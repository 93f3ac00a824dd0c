#pragma once
// The hand's props results: the server's score frame (46) arrives by absolute
// seat; the client asks for them by relative seat (0 the own seat).
#include <QString>
#include <array>
#include <cstdint>

#include "protocol/prop_frames.h"

namespace sarnet {

class Scoreboard {
 public:
  // Who sits where: the seat bit of a relative seat (view) and its nickname.
  void SetSeat(int view, int seatBit, const QString& nickname);
  void ClearSeat(int view);
  // A new hand: results are due again.
  void NewHand() { in_ = false; }
  void Receive(const qv::propframe::Bytes& frame);
  bool In() const { return in_; }
  // The view whose seat has bit 1 << index, or -1 when that is not known.
  int ViewOfIndex(int index) const;
  bool OwnChest() const { return in_ && chest_[0]; }
  int32_t Gold(int view) const { return gold_[view]; }

  // The client's result lists; 1 once the hand's frame is in, else 0 and the
  // lists are left as they are.
  int16_t Fill(std::array<QString, 4>& str, std::array<double, 4>& num,
               std::array<std::array<QString, 4>, 2>& text) const;

 private:
  std::array<int, 4> bitOfView_{};
  std::array<QString, 4> nickname_;
  std::array<int32_t, 4> gold_{};
  std::array<bool, 4> chest_{};
  bool in_ = false;
};

// The colour the client shows a result line in, as 8 decimal digits at its end:
// 0x00BBGGRR, a dark blue that reads on the result lists' light orange.
constexpr char kResultColour[] = "10485760";

}  // namespace sarnet
