#pragma once
// Somebody leaving the table after a hand, for the demo and the tests: a bot
// that leaves and is replaced, a bot that quits and ends the game, and
// players short of gold.
#include <string>

namespace qts {

enum class Departure {
  None,
  BotLeaves,    // the leave message (21); a newcomer takes the seat at the player's ready
  BotQuits,     // players left (16, kind 1): the game is over
  BotShort,     // a bot is short of gold (16, gold shortage), then leaves like BotLeaves
  PlayerShort,  // the player is short of gold (16, gold shortage): the game is over
};

// "N:KIND" with N >= 1 the hand after whose settlement it happens and KIND
// one of bot-leaves, bot-quits, bot-short, player-short.
bool ParseDeparture(const std::string& text, Departure& kind, int& afterHand);

}  // namespace qts
