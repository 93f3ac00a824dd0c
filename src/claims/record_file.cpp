// The record file: one ini section per finished hand of the table, holding
// what the settlement window showed, so any hand can be shown again.
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

#include "claims/claims.h"
#include "claims/hand_record.h"
#include "claims/record_store.h"
#include "claims/score_form.h"
#include "claims/tile_row.h"
#include "media/ini_file.h"
#include "platform/controls.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

namespace {

QString Section(int16_t n) { return HandRecordSection(n); }
QString Key(const char* name, long i) { return HandRecordKey(name, i); }
QString CountKey(long list) { return HandRecordCountKey(list); }
QString LineKey(long list, long line) { return HandRecordLineKey(list, line); }
QString ColourKey(long list) { return HandRecordColourKey(list); }

// A stored number; anything else reads as 0, so a damaged file never stops the client.
long long Whole(const QString& v) {
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok || !(d > -9.2e18 && d < 9.2e18)) return 0;
  return static_cast<long long>(d);
}

constexpr qsizetype kMaxListLines = 1000;

// The integer part of a stored count, at most limit; anything not a number
// reads as 0.
long CountUpTo(const QString& v, qsizetype limit) {
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok || !(d > 0)) return 0;
  return d >= static_cast<double>(limit) ? static_cast<long>(limit) : static_cast<long>(d);
}

}  // namespace

QString Claims::RecordFilePath() const {
  return QDir(c.svc.appDir).filePath(QStringLiteral("info.qv"));
}

void Claims::SaveGameRecord(int16_t n) {
  const Table& t = c.table;
  HandRecord r;
  for (long seat = 0; seat <= 3; ++seat) {
    r.name[seat] = ZhanjiUser[seat].name;
    r.PicIndex[seat] = ZhanjiUser[seat].PicIndex;
  }
  for (long list = 0; list <= 7; ++list) r.lines[list] = sheet.lines[list];
  for (long list = 0; list <= 3; ++list) r.colour[list] = sheet.colour[list];
  for (long k = 0; k <= 4; ++k) {
    r.mingGang[k] = t.zhanjimingGang[k];
    r.anGang[k] = t.zhanjianGang[k];
    r.peng[k] = t.zhanjiPeng[k];
  }
  for (long k = 0; k <= 13; ++k) r.pai[k] = t.zhanjipai[k];
  r.drawn = c.shop.Prop_HuangZhuang || c.game.HuangZhuang;
  r.winner = r.drawn || t.WinSeat < 0 || t.WinSeat > 3 ? int16_t{-1} : t.WinSeat;
  // One save per hand: the window would freeze for a write per key.
  Record().Save(n, HandRecordEntries(r));
}

RecordStore& Claims::Record() {
  if (!record_) record_ = std::make_unique<RecordStore>(RecordFilePath());
  return *record_;
}

void Claims::LoadGameRecord(int16_t n) {
  if (n == 0) return;
  ScoreForm& w = Score();
  const QString sec = Section(n);
  const classIniFile::Snapshot ini = Record().Load(n);  // the hand's section alone
  for (long seat = 0; seat <= 3; ++seat) {
    w.ID[seat]->setText(ini.GetIniKey(sec, Key("name", seat)));
    const QString pic = ini.GetIniKey(sec, Key("PicIndex", seat));
    const long long index = Whole(pic);
    if (!pic.isEmpty() && index >= 0 && index <= 19)
      c.media.SetPictureFromRes(c.media.TouPic[index], QStringLiteral("GIF"), *w.Tou[seat]);
  }
  // The names keep no colour of an older or later hand: a section without a
  // winner marks none.
  const QString winner = ini.GetIniKey(sec, QStringLiteral("winner"));
  const long long seat = winner.isEmpty() ? -1 : Whole(winner);
  w.MarkWinnerName(seat >= 0 && seat <= 3 ? static_cast<long>(seat) : -1);
  for (long list = 0; list <= 7; ++list) {
    const QString countText = ini.GetIniKey(sec, CountKey(list));
    if (countText.isEmpty()) return;  // the rest of the window keeps what it showed
    // Every line written has its key in the section, so a count past the
    // section's keys is damage: it would add blank lines without end. No
    // settlement has a list near kMaxListLines long: a longer one is damage
    // too, and reading it would stall the window.
    const long count = CountUpTo(countText, std::min(ini.KeyCount(sec), kMaxListLines));
    QStringList lines;
    lines.reserve(count);
    for (long line = 0; line < count; ++line) {
      const QString text = ini.GetIniKey(sec, LineKey(list, line));
      lines << (text.isEmpty() ? QStringLiteral(" ") : text);
    }
    // In one change: a line at a time, a long list would stall the window.
    SetScoreLines(list, lines);
  }
  for (long list = 0; list <= 3; ++list) {
    const long long colour = Whole(ini.GetIniKey(sec, ColourKey(list)));
    if (colour >= INT32_MIN && colour <= INT32_MAX)
      SetScoreColour(list, static_cast<int32_t>(colour));
  }
  long long ming[5], an[5], peng[5], hand[14];
  for (long k = 0; k <= 4; ++k) {
    ming[k] = Whole(ini.GetIniKey(sec, Key("zhanjimingGang", k)));
    an[k] = Whole(ini.GetIniKey(sec, Key("zhanjianGang", k)));
    peng[k] = Whole(ini.GetIniKey(sec, Key("zhanjiPeng", k)));
  }
  for (long k = 0; k <= 13; ++k) hand[k] = Whole(ini.GetIniKey(sec, Key("zhanjipai", k)));
  w.CreateTileSlots();
  if (Whole(ini.GetIniKey(sec, QStringLiteral("huangzhuang"))) != 0) {
    for (long i = 0; i <= 19; ++i) w.yifupai[i]->hide();
    return;
  }
  const int top = w.yifupai[0]->y();
  for (long i = 1; i <= 19; ++i) {
    w.yifupai[i]->move(w.yifupai[i]->x(), top);
    w.yifupai[i]->raise();
  }
  TileRow row(c.media, w);
  row.PlaceMelds(ming, an, peng);
  for (long k = 0; k <= 13; ++k) {
    if (hand[k] == 0) continue;
    row.Place(row.Face(4, hand[k]));
    if (k == 13 || hand[k + 1] == 0) {
      row.SetApart(row.p - 1);
      break;
    }
  }
  for (long i = 1; i <= 19; ++i) w.yifupai[i]->setVisible(row.used[i]);
}

}  // namespace qv
