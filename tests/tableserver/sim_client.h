#pragma once
// A stand-in for the real client in the table tests: it keeps every seat's
// concealed count the way the client does (deal, draws, discards, melds),
// keeps its own tiles, and answers like the client's automatic play: the win
// when it is offered, else a pass, then a discard of its last tile that is
// not a stood tile; ready when a hand is settled.
#include <array>
#include <string>
#include <vector>

#include "wire.h"

namespace qts::test {

class SimClient {
 public:
  explicit SimClient(std::string account = "user") : account_(std::move(account)) {}

  // The frames the server sent, in order, and what the client answered.
  std::vector<Frame> received;
  std::vector<Frame> sent;
  bool answer = true;  // false: stays silent (for time-out tests)
  bool smart = false;  // also melds, declares its stood tiles and picks discards like a bot
  std::vector<std::string> problems;  // inconsistencies seen in the server's frames

  Frame Login() const;
  // Takes one server frame; returns the frames the client sends in answer.
  std::vector<Frame> Take(const Frame& f);

  int ownSeat = -1;
  std::array<int, 4> handNum{};   // concealed count per seat index, as the client keeps it
  std::array<int, 4> stoodNum{};  // stood tiles per seat index
  std::vector<Tile> hand;         // own concealed tiles
  std::vector<Tile> stood;        // own stood tiles
  int settles = 0, results = 0, opened = 0;
  int ownToken = 0;
  bool declared = false;
  Tile lastDraw = 0, lastDiscard = 0;

 private:
  Frame Command(int id, int v0, int v3) const;
  Frame Meld(int op, Tile t, int stoodUsed) const;
  void AnswerOffer(const Frame& f, std::vector<Frame>& out);
  std::string account_;
  std::array<std::string, 4> names_;
  int nameCount_ = 0;
};

}  // namespace qts::test
