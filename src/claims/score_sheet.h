#pragma once
// The settlement window's lists as text: eight lists of lines (the four seats'
// score items, then their final scores) and each list's text colour. The
// window shows it; the record file is written from it.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace qv {

struct ScoreSheet {
  std::array<QStringList, 8> lines;
  std::array<int32_t, 8> colour{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
};

}  // namespace qv
