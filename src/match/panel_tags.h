#pragma once
// The small state the match panels keep in their controls: Tag texts read as
// numbers, and captions of labels that size themselves to their text.
#include <QLabel>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "platform/val_number.h"

namespace qv {

inline QString TagText(const QWidget* w) { return w ? w->property("Tag").toString() : QString(); }

inline void PutTag(QWidget* w, const QString& tag) {
  if (w) w->setProperty("Tag", tag);
}

// The leading number of a Tag to the nearest Integer; an empty Tag, or one
// out of range, reads 0.
inline int16_t TagInt(const QWidget* w) { return RoundInto16(ReadVal(TagText(w)).v).value_or(0); }
inline int16_t TagNumber(const QWidget& w) { return TagInt(&w); }

// Shown, enabled and in front of its siblings.
inline void ShowInFront(QWidget* w) {
  if (!w) return;
  w->setEnabled(true);
  w->show();
  w->raise();
}
inline void HideAndDisable(QWidget* w) {
  if (!w) return;
  w->hide();
  w->setEnabled(false);
}

// The leading number of a Tag, unrounded; an empty Tag reads 0.
inline double TagValue(const QWidget& w) { return ReadVal(TagText(&w)).v; }

// A label marked AutoSize follows its text.
inline void SetCaption(QLabel& l, const QString& text) {
  l.setText(text);
  if (l.property("AutoSize").toBool()) l.adjustSize();
}
inline void SetCaption(QLabel* l, const QString& text) {
  if (l) SetCaption(*l, text);
}

}  // namespace qv
