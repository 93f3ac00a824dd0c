// The settlement window's score-item lines and the winning hand's tile row.
#include <QListWidget>

#include "claims/claims.h"
#include "claims/score_form.h"
#include "claims/tile_row.h"
#include "platform/controls.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

namespace {

// Line 1: the kind of win, for the winner only.
bool WinLine(const CheckedArray<int16_t, 0, 16>& r, QString& line) {
  // Any seat that is not the winner gets an empty line, so that its list still takes a line in
  // this place; only an unknown wait type leaves the line out.
  if (r[0] <= 0) {
    line.clear();
    return true;
  }
  const bool que = r[1] > 0;
  // A negative wait type counts as 0, the plain win.
  switch (r[2] > 0 ? r[2] : 0) {
    case 0:
      line = que ? QStringLiteral("缺门    +15") : QStringLiteral("小胡    +10");
      return true;
    case 1:
      line = que ? QStringLiteral("缺边    +20") : QStringLiteral("边胡    +15");
      return true;
    case 2:
      line = que ? QStringLiteral("缺卡    +20") : QStringLiteral("卡胡    +15");
      return true;
    case 3:
      line = que ? QStringLiteral("缺吊    +20") : QStringLiteral("吊胡    +15");
      return true;
    default:
      return false;  // an unknown wait type gives no line at all
  }
}

}  // namespace

void Claims::ShowScoreItem() {
  Table& t = c.table;
  ScoreForm& w = Score();
  for (long i = 0; i <= 3; ++i) {
    const CheckedArray<int16_t, 0, 16>& r = t.EndScoreTab[i];
    // Items that are off still add an empty line, so each item stands at the same position in
    // every seat's list.
    auto add = [&](bool on, const QString& text) { AddScoreLine(i, on ? text : QString()); };
    QString line;
    if (WinLine(r, line)) AddScoreLine(i, line);
    // Each kong is worth 5: r[4] = 2 gives "+10".
    add(r[4] > 0, QStringLiteral("明杠    +") + QString::number(r[4] * 5));
    add(r[5] > 0, QStringLiteral("暗杠    +") + QString::number(r[5] * 5));
    add(r[3] > 0, QStringLiteral("龙      +50"));
    add(r[9] > 0, QStringLiteral("庄家    +5"));
    add(r[6] > 0, r[7] > 0 ? QStringLiteral("点炮") : QStringLiteral("未听点炮    +5"));
    add(r[10] > 0, QStringLiteral("自摸    ×2"));
    add(r[8] > 0, QStringLiteral("包胡"));
  }

  // The TileRow constructor creates slots 2..19, which the loops below dereference.
  TileRow row(c.media, w);
  PictureCtl& tmpl = *w.yifupai[0];
  const int W = tmpl.width();
  w.yifupai[1]->hide();
  w.yifupai[1]->move(tmpl.pos());
  for (long s = 2; s <= 19; ++s) {
    w.yifupai[s]->hide();
    w.yifupai[s]->move(w.yifupai[s - 1]->x() + W, tmpl.y());
  }
  // As many slots are shown as the hand has tiles, melds included, up to 19.
  for (int s = 1; s <= t.zhanjiHuNum && s <= 19; ++s) {
    w.yifupai[s]->show();
    w.yifupai[s]->raise();
  }
  // A hand the props reported as drawn hides them again.
  if (c.shop.Prop_HuangZhuang)
    for (int s = 1; s <= t.zhanjiHuNum && s <= 19; ++s) w.yifupai[s]->hide();

  long long ming[5], an[5], peng[5];
  for (long n = 0; n <= 4; ++n) {
    ming[n] = t.zhanjimingGang[n];
    an[n] = t.zhanjianGang[n];
    peng[n] = t.zhanjiPeng[n];
  }
  row.PlaceMelds(ming, an, peng);
  for (long n = 0; n <= 13; ++n) {
    if (t.zhanjipai[n] == 0) continue;
    row.Place(row.Face(4, t.zhanjipai[n]));
    // After the second-to-last tile, p points at the last tile's image. With 14 tiles, p is 14
    // after the 13th Place, so image 14 shifts half a tile right and the 14th tile lands there,
    // apart from the rest.
    if (row.p == t.zhanjiHuNum) row.SetApart(row.p);
  }
}

}  // namespace qv
