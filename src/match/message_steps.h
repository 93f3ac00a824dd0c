#pragma once
// Small steps the match message handlers share.
#include <QString>
#include <cstdint>

class QWidget;

namespace qv {

class Match;
class MainForm;
class moveWord;

// The leading number of a control's Tag, to the nearest; 0 when it has none
// or it lies outside 16 bits.
int16_t TagNumber(const QWidget& w);
// Shown, enabled and in front.
void ShowInFront(QWidget* w);
void HideAndDisable(QWidget* w);
// Redraws the detail panel when the run it shows belongs to match `id`;
// unlike RefreshMatchDetail it neither rebuilds the page nor falls back to
// the page's first row.
void RefreshShownRun(Match& m, MainForm& f, int32_t id);
// The announcement banner, shown before its first text.
moveWord& Banner(Match& m);

}  // namespace qv
