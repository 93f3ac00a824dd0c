/*
 * Keeps the label's width equal to its text's size hint, at the fixed height given when it was
 * constructed.
 */
#include "claims/name_label.h"

namespace qv {

NameLabel::NameLabel(QWidget* parent, int height) : PlainLabel(parent), height_(height) {
  resize(0, height_);
}

void NameLabel::setText(const QString& text) {
  QLabel::setText(text);
  resize(sizeHint().width(), height_);
}

void NameLabel::clear() { setText(QString()); }

}  // namespace qv
