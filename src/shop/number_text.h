#pragma once
// Numbers typed into the shop's text boxes: a text's value is the number its
// leading characters spell (0 when none), and whole numbers are written back
// as plain decimal digits.
#include <QString>
#include <cstdint>

namespace qv {

struct NumberText {
  double value = 0;
  bool whole = false;  // the whole text is one number
};

NumberText ReadNumberText(const QString& text);
inline double TextValue(const QString& text) { return ReadNumberText(text).value; }
// The value truncated towards zero, as decimal digits with a leading minus.
QString WholeNumberText(double value);
// Truncated towards zero and held inside the 32-bit range.
int32_t ToInt32(double value);

}  // namespace qv
