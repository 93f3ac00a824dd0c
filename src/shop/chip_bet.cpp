// Cigarette bets and orders (message 93).
#include "session/session.h"
#include "shop/shop.h"

namespace qv {

// Builds the bet frame by hand: a header with CMD_CHIP and the player's seat, kind at byte 16,
// then a at 17..20 and b at 21..24, little-endian. With a = 3, bytes 17..20 are 03 00 00 00.
void Shop::SendChipCmd(int kind, int32_t a, int32_t b) {
  Frame f;
  CmdInfo info;
  info.id = CMD_CHIP;
  info.seat = c.game.custom[0].seat;
  PutHeader(f, info);
  f[16] = static_cast<uint8_t>(kind);
  for (long k = 0; k <= 3; ++k) {
    f[17 + k] = static_cast<uint8_t>(static_cast<uint32_t>(a) >> (8 * k));
    f[21 + k] = static_cast<uint8_t>(static_cast<uint32_t>(b) >> (8 * k));
  }
  c.session.PutSendBuff(f);
}

}  // namespace qv
