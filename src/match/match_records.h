#pragma once
// The match records: configured matches, current matches with their runs and
// rankings, and the seats of a match table.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/checked.h"

namespace qv {

// A prize table: three columns (place text, prize text, jade amount) of the
// same number of rows, filled from row 0.
struct PrizeTable {
  std::array<std::vector<QString>, 3> col;
  long Rows() const { return static_cast<long>(col[0].size()); }
  void Resize(long rows) {
    for (auto& c : col) c.resize(rows < 0 ? 0 : static_cast<std::size_t>(rows));
  }
  // Throws on a column or row outside the table.
  QString& at(int c, long r) {
    if (c < 0 || c > 2) RaiseSubscript(c, 0, 2);
    if (r < 0 || r >= Rows()) RaiseSubscript(r, 0, Rows() - 1);
    return col[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  }
};

// One ranking row; the index in SortRows is the rank.
struct MatchSortRow {
  QString name;
  int32_t score = 0;
};

// A configured match, from the configuration file.
struct MatchRec {
  int32_t MId = 0;
  QString MName;
  QString ex;      // the entry fee as the configuration writes it
  QString exText;  // entry-fee text
  int32_t utl = 0;
  int32_t ut = 0;
  QString des;
  QString rl;
  QString pz;  // the prizes as the configuration writes them
  PrizeTable prizeTab;
  int16_t mtype = 0;
  QString rm;
};

// A current match as the server runs it: its current run, its next run, the
// last finished run and the player's part in it.
struct CurMatchRec {
  int32_t CId = 0;
  int16_t PrizeRate = 0;
  bool CLastFlg = false;
  QString SortTime;
  PrizeTable LPrizeList;
  QString LStratTime;
  QString LFirstPri;
  QString LFirstName;
  QString StratTime;  // empty: no current run
  int32_t Duration = 0;
  QString DurationText;
  uint8_t CPstate = 0;  // 1: signed up
  int32_t SignNum = 0;
  PrizeTable PrizeList;
  QString NextTime;  // empty: no next run
  int32_t NextDuration = 0;
  QString NextStrDuration;
  int16_t MatchIndex = 0;  // in AllMatch; 0: not linked yet
  uint8_t CMstate = 0;     // 0 before the start, 1 running, 2 over
  int32_t LeftTime = 0;
  double score = 0;
  int16_t Place = 0;
  std::vector<MatchSortRow> SortRows = std::vector<MatchSortRow>(1);
  int64_t SignTick = 0;
  // The seconds each clock text was written from, so that the texts can be
  // written again when the room's clock form changes under them.
  int32_t StratSec = 0;
  int32_t NextSec = 0;
  int32_t LStratSec = 0;
  int32_t SortSec = 0;
};

// A seat at a match table.
struct MatchSeatRec {
  QString username;
  int32_t match_score = 0;
  int32_t match_sort = 0;
};

}  // namespace qv
