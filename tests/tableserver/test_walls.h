#pragma once
// Walls built so that the deal gives chosen hands, for rule tests.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "tiles.h"

namespace qts::test {

// "123m 456p 77z" style: digits then a suit letter (m characters, p dots,
// s bamboo, z honours 1..7 = E S W N C F P).
inline std::vector<Tile> T(const std::string& text) {
  std::vector<Tile> out;
  std::string digits;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      digits += ch;
    } else if (ch == 'm' || ch == 'p' || ch == 's' || ch == 'z') {
      const int bit = ch == 'm' ? 4 : ch == 'p' ? 8 : ch == 's' ? 2 : 1;
      for (char d : digits) out.push_back(static_cast<Tile>(bit * 16 + (d - '0')));
      digits.clear();
    }
  }
  return out;
}

// The wall that deals hands[s] (12 tiles each, first four = stood) with
// `dealer` first, then gives `draws` from the head in order; the rest of the
// 136 tiles follow in kind order.
inline std::vector<Tile> WallFor(int dealer, const std::array<std::vector<Tile>, 4>& hands,
                                 const std::vector<Tile>& draws) {
  std::vector<Tile> wall;
  for (int g = 0; g < 3; ++g) {
    for (int i = 0; i < 4; ++i) {
      const auto& h = hands[(dealer + i) % 4];
      wall.insert(wall.end(), h.begin() + 4 * g, h.begin() + 4 * g + 4);
    }
  }
  wall.insert(wall.end(), draws.begin(), draws.end());
  std::array<int, kKinds> left{};
  left.fill(4);
  for (Tile t : wall) {
    if (--left[KindOf(t)] < 0) throw std::logic_error("more than four of " + TileName(t));
  }
  for (int k = 0; k < kKinds; ++k) {
    for (int i = 0; i < left[k]; ++i) wall.push_back(TileOfKind(k));
  }
  return wall;
}

}  // namespace qts::test
