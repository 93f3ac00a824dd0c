#pragma once
// Where a seat's concealed slot k stands in its row: the bottom and top rows
// run sideways a tile width a slot, the side rows step down (left) or up
// (right) half a tile width and sideways by step pixels, the right row one
// step more than the left.
#include <QPointF>

#include "game/seat_info.h"

namespace qv {

inline QPointF StandingPlace(const SeatInfo& who, long rel, long k, double w, double step) {
  switch (rel) {
    case 0:
      return {who.handX + k * w, static_cast<double>(who.handY)};
    case 1:
      return {who.handX - step * k, who.handY + k * w / 2};
    case 2:
      return {who.handX - k * w, static_cast<double>(who.handY)};
    default:
      return {who.handX - step * (k + 1), who.handY - (k + 1) * w / 2};
  }
}

}  // namespace qv
