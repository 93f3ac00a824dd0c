#include "platform/plain_text.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace qv {

// The format is set before any text: a rich text set first would already be
// parsed.
PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : PlainLabel(parent) { setText(text); }

QString LiteralRichText(const QString& text) {
  return QStringLiteral("<qt><p style=\"white-space:pre\">") + text.toHtmlEscaped() +
         QStringLiteral("</p></qt>");
}

PlainToolTips::PlainToolTips() { qApp->installEventFilter(this); }

PlainToolTips::~PlainToolTips() {
  if (qApp) qApp->removeEventFilter(this);
}

bool PlainToolTips::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  const QString tip = w->toolTip();
  // No tooltip of its own: the event goes on as usual (up to the parent, or
  // to an item view's items).
  if (tip.isEmpty()) return false;
  const auto* help = static_cast<QHelpEvent*>(e);
  QToolTip::showText(help->globalPos(), LiteralRichText(tip), w, QRect(), w->toolTipDuration());
  return true;
}

}  // namespace qv
