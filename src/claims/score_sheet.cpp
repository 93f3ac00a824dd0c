// The settlement lists: the sheet and the window's lists change together.
#include <QListWidget>

#include "claims/claims.h"
#include "claims/score_form.h"

namespace qv {

void Claims::AddScoreLine(long list, const QString& text) {
  // at() throws for a list outside 0..7 before the window's list is touched, so the sheet and the
  // window stay in step.
  sheet.lines.at(static_cast<std::size_t>(list)) << text;
  Score().State[list]->addItem(text);
}

void Claims::ClearScoreList(long list) {
  sheet.lines.at(static_cast<std::size_t>(list)).clear();
  Score().State[list]->clear();
}

// The window list is cleared first, so it then shows exactly these lines.
void Claims::SetScoreLines(long list, const QStringList& lines) {
  sheet.lines.at(static_cast<std::size_t>(list)) = lines;
  Score().State[list]->clear();
  Score().State[list]->addItems(lines);
}

void Claims::SetScoreColour(long list, int32_t colour) {
  // The colour is kept in the sheet as well, because the record is written from it.
  sheet.colour.at(static_cast<std::size_t>(list)) = colour;
  Score().SetListColor(static_cast<int>(list), colour);
}

}  // namespace qv
