#pragma once
// A player's name in a window column: drawn in the label's own font, or in a
// smaller one when the name would not fit the column (eight Chinese
// characters do not at 10.5 points).
#include "platform/plain_text.h"

namespace qv {

class NameLabel : public PlainLabel {
 public:
  using PlainLabel::PlainLabel;
  // The font the current text is drawn in.
  QFont PaintFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv
