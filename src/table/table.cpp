#include "table/table.h"

#include "app/client.h"

namespace qv {

// Filled in by the table layout and round code.
void Table::InitUserPanel() {
  BeishuX = 910;
  BeishuY = 345;
  c.session.ContinueState = true;
}
void Table::InitDeskCtrl() {}
void Table::ClearMJImage() {}
void Table::InitDesk() {}
void Table::ResetGameData() {}
void Table::ShowZhiNan() {}

}  // namespace qv
