// The prize ranking panel: its rows built from the lists, painted by a view
// inside Pic_prizesort, and the button that opens it.
#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QTimeZone>
#include <QWidget>

#include "desk/design_picture.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "shop/shop.h"

namespace qv {

namespace {

QFont RowFont() {
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(10);
  return font;
}

// Colours are held blue-green-red, red in the low byte.
QColor FromBgr(uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// Paints the rows handed to it over the panel's picture, until the next draw.
class PrizeListView : public QWidget {
 public:
  explicit PrizeListView(QWidget* panel) : QWidget(panel) {
    // Clicks pass through the view to the panel beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("PrizeListView"));
  }
  void SetRows(std::vector<Shop::PrizeRow> rows) {
    rows_ = std::move(rows);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPixmap back = DesignPicture(QStringLiteral("prize_sort_bg.png"));
    if (!back.isNull()) p.drawPixmap(0, 0, back);
    p.setFont(RowFont());
    const QFontMetrics fm(p.font());
    for (const Shop::PrizeRow& row : rows_) {
      p.setPen(FromBgr(row.color));
      // Column k is centred at prizeColStart plus the widths of the columns before it, and each
      // text starts half its width left of that centre.
      int centre = Shop::prizeColStart;
      for (std::size_t k = 0; k < row.texts.size(); ++k) {
        const int w = fm.horizontalAdvance(row.texts[k]);
        p.drawText(centre - w / 2, row.top + fm.ascent(), row.texts[k]);
        centre += Shop::prizeColWidth[k];
      }
    }
  }

 private:
  std::vector<Shop::PrizeRow> rows_;
};

QString PrizeTimeText(uint32_t secs) {
  // Seconds are counted from 1970-01-01 08:00 UTC, so times read as UTC+8 whatever the local zone;
  // 0 shows "01-01 08:00".
  const QDateTime base(QDate(1970, 1, 1), QTime(8, 0), QTimeZone::utc());
  return base.addSecs(static_cast<qint64>(secs)).toString(QStringLiteral("MM-dd hh:mm"));
}

}  // namespace

// Returns the index of the first goods entry with this id, or -1 when none has it.
int Shop::FindGoodsIndex(int32_t id) const {
  const std::vector<GoodsRec>& goods = c.match.goods.Goods;
  for (std::size_t k = 0; k < goods.size(); ++k)
    if (goods[k].id == id) return static_cast<int>(k);
  return -1;
}

QString Shop::BuildGoodsText(int count, const std::vector<int32_t>& ids,
                             const std::vector<int64_t>& amounts) const {
  QString out;
  // The highest index read is count, capped at the last index both vectors have: count 2 with
  // sizes 3 reads 0 to 2, with sizes 2 only 0 to 1.
  const int last = std::min<int>(count, static_cast<int>(std::min(ids.size(), amounts.size())) - 1);
  for (int i = 0; i <= last; ++i) {
    const int k = FindGoodsIndex(ids[static_cast<std::size_t>(i)]);
    // Skips an id with no goods entry (-1) and also the entry at index 0.
    if (k <= 0) continue;
    const GoodsRec& g = c.match.goods.Goods[static_cast<std::size_t>(k)];
    out += g.na + QString::number(amounts[static_cast<std::size_t>(i)]) + g.un + QLatin1Char(' ');
  }
  return out;
}

std::vector<Shop::PrizeRow> Shop::PrizeListRows() const {
  std::vector<PrizeRow> rows;
  for (long i = 1; i <= 9; ++i) {
    // Rows stop at the first empty recent slot, so big records show only where recent rows reach
    // that far.
    if (prizesorts[i].ID == 0) break;
    // The last bigprizeNum rows show the big list instead: with bigprizeNum 2, row 8 shows
    // bigprizes[1] and row 9 bigprizes[2].
    const PrizeRec& rec = i + bigprizeNum > 9 ? bigprizes[i - 9 + bigprizeNum] : prizesorts[i];
    PrizeRow row;
    // Rows begin at the second slot, (i + 1) * prizeRowHeight below prizeRowTop, and sit
    // (prizeRowHeight - 28) / 2 + 3 lower within it.
    row.top =
        static_cast<int>((i + 1) * prizeRowHeight + prizeRowTop + (prizeRowHeight - 28) / 2 + 3);
    // Rows 1 to 3 take colours 0 to 2; row 4 and later all take colour 3.
    row.color = SortColor[static_cast<std::size_t>(std::min<long>(i - 1, 3))];
    row.texts = {PrizeTimeText(rec.PrizeTime),
                 rec.NickName,
                 rec.PrizeName,
                 QString::number(rec.GoldNum),
                 BuildGoodsText(rec.GoodsCount, rec.GoodsId, rec.GoodsAmount),
                 QString::number(rec.SmokeNum)};
    rows.push_back(std::move(row));
  }
  return rows;
}

void Shop::DrawPrizeList() {
  QWidget* panel = c.mainForm->Pic_prizesort;
  // The view is made once as a child of the panel; the cast below holds because prizeListView is
  // only ever set here.
  if (!prizeListView) prizeListView = new PrizeListView(panel);
  prizeListView->setGeometry(panel->rect());
  prizeListView->show();
  static_cast<PrizeListView*>(prizeListView)->SetRows(PrizeListRows());
}

// Toggles the panel: a shown panel is hidden, a hidden one is filled and shown.
void Shop::bt_prizesort_Click() {
  QWidget* panel = c.mainForm->Pic_prizesort;
  if (!panel->isHidden()) {
    panel->hide();
    return;
  }
  // The first opening asks from ID 0; later ones ask only after a flagged reply or with an empty
  // list, passing the highest ID held.
  if (prizeFirstOpen) {
    Send94(0);
    prizeFirstOpen = false;
  } else if (prizeNeedUpdate || prizesorts[1].ID == 0) {
    Send94(prizesorts[1].ID);
  }
  prizeNeedUpdate = false;
  // The rows drawn now are those held; ParsePrizeMsg redraws them when a reply arrives while the
  // panel is shown.
  DrawPrizeList();
  panel->show();
  panel->raise();
}

void Shop::bt_prizesort_MouseMove() {
  PictureCtl& bt = *c.mainForm->bt_prizesort;
  // Tag 1 means the hover picture is already set, so further moves do not reload it.
  if (bt.property("Tag").toString().toInt() == 1) return;
  bt.setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes2(582, QStringLiteral("GIF"), bt);
}

}  // namespace qv
