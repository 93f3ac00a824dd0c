#pragma once
// The sprite digit rows show one character per control: 0..9 their frame,
// any other character frame 0.
#include <QChar>

namespace qv {

inline int DigitFrame(QChar ch) {
  return ch.unicode() >= u'0' && ch.unicode() <= u'9' ? ch.unicode() - u'0' : 0;
}

}  // namespace qv
