#pragma once
// Steps the ranking panel, its messages and its pager share.
#include <QString>
#include <cstdint>

#include "match/panel_tags.h"

class QLabel;
class QWidget;

namespace qv {

class Match;
struct CurMatchRec;
struct MatchControls;

namespace ranking {

// A score as the labels show it: whole numbers without a point.
QString NumberText(double v);
// The leader's score minus the player's, or "0" for the leader and while no
// ranking row has arrived.
QString GapText(const CurMatchRec& r);
// The player's place, score and gap on the ranking panel.
void ShowOwnStanding(MatchControls& u, const CurMatchRec& r, double score);
// The index in CurMatch of the match whose ranking the panel shows (the CId
// in the Tag of ListSort); 0 when there is none.
int16_t RankedMatchIndex(Match& m);
// The ranking's pager after a page was drawn: shown with the page state when
// the ranking has more than one page, else hidden with its state kept.
void ShowPager(MatchControls& u, bool manyPages, const QString& cur, const QString& total,
               const QString& label);

}  // namespace ranking
}  // namespace qv
