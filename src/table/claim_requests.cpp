// Peng, kong and win requests (message 7). A peng or kong request writes its
// meld into the own meld slots before the server answers and marks the offer
// answered.
// Errors reach the caller's trap.
#include "session/protocol.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

namespace {
int16_t TileWord(int16_t code) { return static_cast<int16_t>((code & 0xFFF) | TILE_OP_FLAG); }
}  // namespace

void Table::SendOperationRequest(int16_t op, int16_t w1, int16_t w2, int16_t w3) {
  GameState& g = c.game;
  Session& s = c.session;
  CmdInfo info;
  info.id = CMD_OPERATE;
  info.b1 = 0;
  info.seat = g.custom[0].seat;
  info.token = 0;  // the sender writes the offer's token
  info.Value[0] = op;
  info.Value[1] = w1;
  info.Value[2] = w2;
  info.Value[3] = w3;
  s.SendCommand(info);
}

int16_t Table::CountTeskCopies(int16_t code) const {
  GameState& g = c.game;
  int16_t n = 0;
  for (long i = 0; i <= g.firstFourNum[0] - 1; ++i)
    if (firstFourCardvalue[i] == code) ++n;
  return n;
}

void Table::Send_PengPai(uint8_t t) {
  GameState& g = c.game;
  SeatInfo& me = g.custom[0];
  const long hs = me.handStart, n = me.handNum, f4 = g.firstFourNum[0];
  auto isTile = [&](long i) { return me.mj[i].pai == t; };
  auto isPair = [&](long i) { return me.mj[i].pai == t && me.mj[i + 1].pai == t; };
  long a = 0, b = 0;
  switch (g.TeskInOpNum) {
    case 0:
      a = tilegeo::FirstSlot(hs + f4, hs + n - 2, 0, isPair);
      b = a + 1;
      break;
    case 1:
      b = tilegeo::FirstSlot(hs, hs + f4 - 1, 0, isTile);
      a = tilegeo::FirstSlot(hs + f4, hs + n - 1, 0, isTile);
      break;
    case 2:
      a = tilegeo::FirstSlot(hs, hs + f4 - 2, 0, isPair);
      b = a + 1;
      break;
    default:
      break;
  }
  me.mj[me.sum - 2] = me.mj[a];
  me.mj[me.sum - 2].state = 3;
  me.mj[me.sum - 1] = me.mj[b];
  me.mj[me.sum - 1].state = 3;
  MjSlot& claimed = me.mj[me.sum];
  claimed.pai = t;
  claimed.state = 3;
  claimed.ind = g.blinkCardInd;
  const int16_t word = TileWord(me.mj[me.sum - 2].pai);
  SendOperationRequest(OP_PENG, word, word, word);
  g.opSent = true;
}

void Table::KongRequest(int16_t v, int16_t state, int16_t op) {
  GameState& g = c.game;
  SeatInfo& me = g.custom[0];
  const long hs = me.handStart, n = me.handNum, f4 = g.firstFourNum[0];
  const int16_t code = me.mj[v].pai;
  const int16_t tesk = CountTeskCopies(code);
  g.TeskInOpNum = tesk;
  auto isTile = [&](long i) { return me.mj[i].pai == code; };
  long a = 0, b = 0;
  switch (tesk) {
    case 0:
    case 3:
    case 4:  // four Tesk tiles of one kind: the first three make the meld
      a = v + 1;
      b = v + 2;
      break;
    case 1:
      a = tilegeo::FirstSlot(hs + f4, hs + n - 2, hs + n - 1, isTile);
      b = a + 1;
      break;
    case 2:
      a = v + 1;
      b = tilegeo::FirstSlot(hs + f4, hs + n - 1, hs + n, isTile);
      break;
    default:
      break;
  }
  const long slots[3] = {v, a, b};
  for (long j = 0; j <= 2; ++j) {
    me.mj[me.sum - 2 + j] = me.mj[slots[j]];
    me.mj[me.sum - 2 + j].state = state;
  }
  const int16_t word = TileWord(me.mj[me.sum - 2].pai);
  SendOperationRequest(op, word, word, word);
  g.opSent = true;
}

void Table::Send_GangPai(int16_t v) { KongRequest(v, 4, OP_GANG); }

void Table::Send_AnGang(int16_t v) { KongRequest(v, 5, OP_ANGANG); }

void Table::Send_BuGang(int16_t v) {
  GameState& g = c.game;
  SeatInfo& me = g.custom[0];
  // Only the added tile travels; sum stays, the tile lands on its peng.
  me.mj[me.sum - 2] = me.mj[v];
  me.mj[me.sum - 2].state = 6;
  g.TeskInOpNum = CountTeskCopies(me.mj[v].pai);
  SendOperationRequest(OP_BUGANG, 0, 0, TileWord(me.mj[me.sum - 2].pai));
  g.opSent = true;
}

// The win claim leaves the offer open: the server decides whether the hand
// wins, and a countdown left running still answers at its end.
void Table::Send_HuPai() { SendOperationRequest(OP_HU, 0, 0, 0); }

}  // namespace qv
