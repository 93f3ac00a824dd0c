// Spectators: a client that watches the player's table. It joins with the
// seating and, mid-hand, one restore frame per seat; after that it follows
// the player's traffic without the offers, which are the player's alone.
#include "restore.h"
#include "table.h"

namespace qts {

using namespace qv;

int Table::AddSpectator(Output out) {
  const int id = nextSpectator_++;
  Log("spectator " + std::to_string(id) + " joins");
  // These frames are the spectator's alone; they repeat the last sequence number.
  auto send = [&](Frame f) {
    f[260] = static_cast<uint8_t>(seq_ >> 8);
    f[261] = static_cast<uint8_t>(seq_ & 0xFF);
    out.send(f);
  };
  send(build::LoginReply(1, options_.countdownDefault));
  for (int s = 0; s < 4; ++s) send(build::UserName(Bit(s), users_[s].account));
  // The dealer frame clears the client's table and fixes dealer and dice, which
  // the four records then use to place the wall; the restores lay the seats on it.
  const bool midHand = game_ && phase_ == Phase::Playing;
  if (midHand) send(build::Dealer(Bit(dealer_), dice_[0], dice_[1]));
  for (int s = 0; s < 4; ++s) send(build::UserInfo(Bit(s), users_[s]));
  if (midHand) {
    for (int i = 0; i < 4; ++i) send(build::Restore(*game_, (options_.humanSeat + i) % 4));
  }
  spectators_.push_back({id, std::move(out)});
  return id;
}

void Table::RemoveSpectator(int id) {
  std::erase_if(spectators_, [id](const Spectator& s) { return s.id == id; });
  Log("spectator " + std::to_string(id) + " leaves");
}

void Table::OnSpectatorFrame(int /*id*/, const Frame& f) {
  const ClientFrame c = Decode(f);
  if (c.id == CMD_KEEPALIVE) return;
  // A spectator has nothing to say at the table; the log shows it if it tries.
  Log("spectator sent id " + std::to_string(c.id));
}

void Table::SendToSpectators(const Frame& f) {
  if (f[3] == CMD_OFFER) return;
  for (const Spectator& s : spectators_) s.out.send(f);
}

}  // namespace qts
