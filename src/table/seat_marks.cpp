// A seat's ready mark and shown name, kept with its record.
#include <QLabel>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "table/table.h"

namespace qv {

void Table::ShowReadyMark(long seat, bool up) {
  c.game.custom[seat].ready = up;
  PictureCtl* mark = c.mainForm->OK[seat];
  mark->setVisible(up);
  if (up) mark->raise();
}

void Table::ShowSeatName(long seat, const QString& text) {
  c.game.custom[seat].occupied = !text.isEmpty();
  c.mainForm->Nid[seat]->setText(text);
}

}  // namespace qv
