#pragma once
// Small steps the match message handlers share.
#include <QString>
#include <cstdint>

#include "match/panel_tags.h"

class QWidget;

namespace qv {

class Match;
struct CurMatchRec;
class MainForm;
class moveWord;

// Redraws the detail panel when the run it shows belongs to match `id`;
// unlike RefreshMatchDetail it neither rebuilds the page nor falls back to
// the page's first row.
void RefreshShownRun(Match& m, MainForm& f, int32_t id);
// The announced next run becomes the run's current one: its start and
// length move up, the sign-up is cleared and the prize texts redone.
void PromoteNextRun(Match& m, CurMatchRec& r);
// The announcement banner, shown before its first text.
moveWord& Banner(Match& m);

}  // namespace qv
