#pragma once
// Labels and tooltips that show their text as the characters it holds.
//
// A QLabel or tooltip left to guess its text's format obeys any markup in it:
// an <img> naming a FIFO or /dev/stdin blocks the one thread, /dev/zero eats
// memory, <font size=7> reshapes the table. Names, reasons, notices, chat and
// match texts come from the server, the props plug-in or files, so every label
// the client makes is a PlainLabel, and PlainToolTips shows every tooltip of
// the application literally.
#include <QLabel>
#include <QObject>
#include <QString>

namespace qv {

class PlainLabel : public QLabel {
 public:
  explicit PlainLabel(QWidget* parent = nullptr);
  PlainLabel(const QString& text, QWidget* parent);
};

// Rich text that shows `text` literally: escaped, every space and line break
// kept, and sure to be taken as rich text rather than guessed.
QString LiteralRichText(const QString& text);

// Shows each widget's tooltip as its literal text, in place of the widget's
// own tooltip handling, which would guess the text's format.
class PlainToolTips : public QObject {
 public:
  // Watches every widget of the application from now on.
  PlainToolTips();
  ~PlainToolTips() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace qv
