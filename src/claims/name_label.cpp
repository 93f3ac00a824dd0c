#include "claims/name_label.h"

namespace qv {

NameLabel::NameLabel(QWidget* parent, int height) : QLabel(parent), height_(height) {
  setTextFormat(Qt::PlainText);  // a nickname from the server is never markup
  resize(0, height_);
}

void NameLabel::setText(const QString& text) {
  QLabel::setText(text);
  resize(sizeHint().width(), height_);
}

void NameLabel::clear() { setText(QString()); }

}  // namespace qv
