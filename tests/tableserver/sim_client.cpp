/*
 * Models the real client's view of a table for tests: Take is fed every server frame in order and
 * returns the answers. Deal, draw, discard and meld frames keep a per-seat concealed count and the
 * player's own tiles in step. After each frame, checks compare them and record any mismatch in
 * problems. Offers go to AnswerOffer, whose frames are built by Command and Meld with the seat bit
 * and the offer's token.
 */
#include "sim_client.h"

#include <algorithm>

#include "bot.h"
#include "protocol/ids.h"

namespace qts::test {

using namespace qv;

namespace {
// Maps a one-hot seat bit to its index: 4 gives 2. Zero or several bits, such as 6, give -1.
int SeatIndex(int bit) {
  for (int i = 0; i < 4; ++i) {
    if (bit == (1 << i)) return i;
  }
  return -1;
}
// Removes only the first copy; a tile that is not there is ignored.
void EraseOne(std::vector<Tile>& v, Tile t) {
  auto it = std::find(v.begin(), v.end(), t);
  if (it != v.end()) v.erase(it);
}
}  // namespace

Frame SimClient::Login() const {
  Frame f = NewFrame(CMD_LOGIN);
  f[14] = 1;
  PutText(f, 16, 16, account_);
  PutText(f, 32, 8, "cred");
  return f;
}

Frame SimClient::Meld(int op, Tile t, int stoodUsed) const {
  Frame f = Command(CMD_OPERATE, op, 0);
  for (int i = 1; i <= 3; ++i) SetValue(f, i, TILE_OP_FLAG | t);
  f[17] = static_cast<uint8_t>(stoodUsed);
  return f;
}

// Choices are tried in a fixed order: a win; then, when smart, a kong, a peng, a concealed kong of
// four held copies, and a one-time declaration. Otherwise it passes. The token from byte 7 is kept
// so Command echoes it. The allowed moves come from byte 9, the low byte of value 0.
void SimClient::AnswerOffer(const Frame& f, std::vector<Frame>& out) {
  ownToken = f[7];
  const int ops = f[9];
  auto count = [](const std::vector<Tile>& v, Tile t) {
    return static_cast<int>(std::count(v.begin(), v.end(), t));
  };
  if (ops & OP_HU) {
    out.push_back(Command(CMD_OPERATE, OP_HU, 0));
    return;
  }
  if (smart && (ops & OP_GANG)) {
    out.push_back(Meld(OP_GANG, lastDiscard, count(stood, lastDiscard)));
    return;
  }
  if (smart && (ops & OP_PENG)) {
    const int copies = count(hand, lastDiscard);
    out.push_back(Meld(OP_PENG, lastDiscard, copies == 2 ? count(stood, lastDiscard) : 0));
    return;
  }
  if (smart && (ops & OP_ANGANG)) {
    for (Tile t : hand) {
      if (count(hand, t) == 4) {
        out.push_back(Meld(OP_ANGANG, t, count(stood, t)));
        return;
      }
    }
  }
  if (smart && f[16] == 1 && !declared) {
    // Declare, then play the first stood tile the offer raises, face down.
    Frame decl = Command(CMD_OPERATE, OP_TESK, 0);
    decl[16] = 1;
    out.push_back(decl);
    Frame d = Command(CMD_DISCARD, 0, TILE_DISCARD_FLAG | f[20]);
    d[16] = 1;
    d[17] = 1;
    out.push_back(d);
    declared = true;
    return;
  }
  out.push_back(Command(CMD_OPERATE, OP_GUO, 0));
  // Only a hand of 3n + 2 tiles owes a discard. With 13 tiles, 13 % 3 is 1, so an offer on someone
  // else's discard is answered by the pass alone; with 14 it is 2, and a discard follows.
  if (hand.size() % 3 != 2) return;
  std::vector<Tile> ordinary = hand;
  // Stood tiles may not be discarded face up, so they are removed from the candidates first.
  for (Tile s : stood) EraseOne(ordinary, s);
  if (ordinary.empty()) {
    problems.push_back("only stood tiles left to discard");
    return;
  }
  Tile t = ordinary.back();
  // After the declaration the smart client throws each fresh draw back.
  if (smart) t = declared ? lastDraw : ChooseDiscard(hand, ordinary);
  out.push_back(Command(CMD_DISCARD, 0, TILE_DISCARD_FLAG | t));
}

// The seat bit comes from ownSeat, which is only known once all four names have arrived.
Frame SimClient::Command(int id, int v0, int v3) const {
  Frame f = NewFrame(id, 1 << ownSeat);
  f[7] = static_cast<uint8_t>(ownToken);
  SetValue(f, 0, v0);
  SetValue(f, 3, v3);
  return f;
}

// The seat comes from the low nibble of byte 6. low(i) is the low byte of value i, found at byte 9
// + 2i.
std::vector<Frame> SimClient::Take(const Frame& f) {
  received.push_back(f);
  std::vector<Frame> out;
  const int id = f[3];
  const int seat = SeatIndex(f[6] & 0x0F);
  auto low = [&f](int i) { return static_cast<int>(f[9 + 2 * i]); };
  switch (id) {
    // A name ends at a NUL or at byte 32. After the fourth name, the seats are searched from 3
    // down, so a name repeated at two seats resolves to the higher one.
    case CMD_USER_NAME: {
      std::string name;
      for (int i = 16; i < 32 && f[i]; ++i) name += static_cast<char>(f[i]);
      names_[seat] = name;
      if (++nameCount_ == 4) {
        for (int k = 3; k >= 0; --k) {
          if (names_[k] == account_) {
            ownSeat = k;
            break;
          }
        }
        if (ownSeat < 0) problems.push_back("own name at no seat");
      }
      break;
    }
    case CMD_NEW_HAND:
      declared = false;
      handNum.fill(0);
      stoodNum.fill(0);
      hand.clear();
      stood.clear();
      break;
    // low(1) is the count of tiles in this frame. Each tile takes two bytes, with the high byte
    // scaled by 16 and added to the low one, so bytes 3 and 1 give 0x31. Every seat's count grows
    // by the same amount. The first four own tiles are taken as stood.
    case CMD_DEAL:
      for (int s = 0; s < 4; ++s) {
        handNum[s] += low(1);
        stoodNum[s] = 4;
      }
      for (int i = 0; i < low(1); ++i)
        hand.push_back(static_cast<Tile>(f[17 + 2 * i] * 16 + f[16 + 2 * i]));
      stood.assign(hand.begin(), hand.begin() + 4);
      break;
    // Only the player's own draw may reveal the tile; another seat's draw must carry 0.
    case CMD_DRAW:
      ++handNum[seat];
      if (seat == ownSeat) {
        if (!IsTile(static_cast<Tile>(low(3)))) problems.push_back("own draw without a tile");
        hand.push_back(static_cast<Tile>(low(3)));
        lastDraw = static_cast<Tile>(low(3));
      } else if (low(3) != 0) {
        problems.push_back("another seat's draw shows its tile");
      }
      break;
    case CMD_DISCARD:
      lastDiscard = static_cast<Tile>(low(3));
      --handNum[seat];
      // Bytes 16 and 17 both set to 1 mark a stood tile played face down, which lowers that seat's
      // stood count.
      if (f[16] == 1 && f[17] == 1) --stoodNum[seat];
      if (seat == ownSeat) {
        EraseOne(hand, static_cast<Tile>(low(3)));
        if (f[16] == 1) EraseOne(stood, static_cast<Tile>(low(3)));
      }
      break;
    case CMD_OPERATE: {
      const int op = low(0);
      const Tile t = static_cast<Tile>(low(3));
      // A peng takes 2 tiles from the hand, a claimed kong 3, a concealed kong 4 and an added kong
      // 1; byte 17 says how many of them were stood.
      const int used = op == OP_PENG     ? 2
                       : op == OP_GANG   ? 3
                       : op == OP_ANGANG ? 4
                       : op == OP_BUGANG ? 1
                                         : 0;
      handNum[seat] -= used;
      stoodNum[seat] -= f[17];
      if (seat == ownSeat) {
        for (int i = 0; i < used; ++i) EraseOne(hand, t);
        for (int i = 0; i < f[17]; ++i) EraseOne(stood, t);
      }
      break;
    }
    case CMD_OFFER:
      if (seat == ownSeat && answer) AnswerOffer(f, out);
      break;
    // Each opened-hand frame reveals up to four tiles, read from value 3 down to value 0, and
    // stops once the seat's count reaches zero. A non-zero byte 16 resets the seat's stood count.
    case CMD_TESK_CARD: {
      ++opened;
      if (f[16] > 0) stoodNum[seat] = f[16];
      for (int j = 0; j < 4 && handNum[seat] > 0; ++j) {
        if (!IsTile(static_cast<Tile>(low(3 - j))))
          problems.push_back("opened a code that is no tile");
        --handNum[seat];
      }
      break;
    }
    case CMD_SETTLE:
      ++settles;
      break;
    case CMD_RESULT:
      ++results;
      break;
    case CMD_CONTINUE:
      // A continue with v3 at 0 is the table's question; the answer with v3 at 1 marks the player
      // ready.
      if (low(3) == 0 && answer)
        out.push_back(Command(CMD_CONTINUE, 0, 1));  // ready when the countdown ends
      break;
    default:
      break;
  }
  // A seat being offered a turn must hold 3n + 1 or 3n + 2 tiles. Opened hands lower the own count
  // without changing hand, so the own-count check skips those frames.
  if (id == CMD_OFFER && seat >= 0 && handNum[seat] % 3 == 0)
    problems.push_back("an offer to a seat with 3n tiles");
  if (ownSeat >= 0 && id != CMD_TESK_CARD && static_cast<int>(hand.size()) != handNum[ownSeat]) {
    problems.push_back("own tiles and own count differ after id " + std::to_string(id));
  }
  sent.insert(sent.end(), out.begin(), out.end());
  return out;
}

}  // namespace qts::test
