#pragma once
// A player's name over a window column: as wide as its text in the label's
// own font, at a fixed height, so a long name is shown whole.
#include "platform/plain_text.h"

namespace qv {

class NameLabel : public PlainLabel {
 public:
  NameLabel(QWidget* parent, int height);
  // These hide QLabel's own so that every new text resizes the label; the
  // windows reach their names through NameLabel pointers.
  void setText(const QString& text);
  void clear();

 private:
  int height_;
};

}  // namespace qv
