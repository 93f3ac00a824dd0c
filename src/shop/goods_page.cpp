// The goods window's slots and pages, and the main window's warehouse button.
#include <QLabel>
#include <cstdint>
#include <utility>

#include "desk/main_form.h"
#include "media/controls/ipic.h"
#include "media/media.h"
#include "platform/controls.h"
#include "shop/goods_form.h"
#include "shop/shop.h"

namespace qv {

namespace {
// The most units one slot shows. An owned count of 2,500,000 becomes two slots of 999999 and one
// of 500002.
constexpr int32_t kSlotSize = 999999;
constexpr int kPageSize = 8;
// The page number is a 16-bit count: slots past its last page could never be
// shown, and counts from the server would otherwise make millions of them.
constexpr std::size_t kMaxSlots = std::size_t{kPageSize} * INT16_MAX;

QString TagOf(const QWidget* w) { return w->property("Tag").toString(); }
}  // namespace

// The member is cleared before ownership passes to Unload, so GoodsWindow() later makes a new
// window.
void Shop::UnloadGoods() {
  std::unique_ptr<FrmGoods> w(std::exchange(goodsForm_, nullptr));
  c.windows.Unload(w);
}

FrmGoods& Shop::GoodsWindow() {
  if (goodsForm_) return *goodsForm_;
  goodsForm_ = new FrmGoods(c.mainForm);
  FrmGoods& w = *goodsForm_;
  const QString gif = QStringLiteral("GIF");
  for (int i = 0; i <= 1; ++i) {
    // Tag "0" means the normal picture (640 or 642, and 550 for close). The hover pictures are the
    // next resource numbers.
    w.ImgPage[i]->setProperty("Tag", QStringLiteral("0"));
    c.media.SetPictureFromRes(640 + 2 * i, gif, *w.ImgPage[i]);
  }
  w.LblshowPage->setText(QString());
  w.ImgClose->setProperty("Tag", QStringLiteral("0"));
  c.media.SetPictureFromRes(550, gif, *w.ImgClose);
  w.hide();
  if (onGoodsWindowMade) onGoodsWindowMade(w);
  return w;
}

// Each owned entry is looked up in the catalogue again by its id, so an index
// left from a replaced catalogue never names a wrong or missing entry.
void Shop::splitGoodsInfo() {
  GoodsData& g = c.match.goods;
  // Index 0 of MyGoodsShow is a placeholder. Real slots start at 1, just as MyGoods is read from
  // 1.
  g.MyGoodsShow.assign(1, MyGoodsRec{});
  for (std::size_t i = 1; i < g.MyGoods.size(); ++i) {
    MyGoodsRec rec = g.MyGoods[i];
    rec.goodsIndex = g.GoodsIndexOf(rec.id);
    // Ids not in the catalogue, and counts of zero or less, give no slot.
    if (rec.goodsIndex <= 0 || rec.num <= 0) continue;
    const int32_t full = rec.num / kSlotSize;
    const int32_t rest = rec.num % kSlotSize;
    MyGoodsRec slot = rec;
    slot.num = kSlotSize;
    // The size check runs before each push, so the list stops at kMaxSlots real slots plus the
    // placeholder.
    for (int32_t k = 0; k < full && g.MyGoodsShow.size() <= kMaxSlots; ++k)
      g.MyGoodsShow.push_back(slot);
    if (rest != 0 && g.MyGoodsShow.size() <= kMaxSlots) {
      slot.num = rest;
      g.MyGoodsShow.push_back(slot);
    }
  }
}

// page is in and out: it is clamped and written back, and the clamped value is also kept in the
// window's Tag.
void Shop::ShowGoodsPage(int16_t& page) {
  FrmGoods& w = GoodsWindow();
  const GoodsData& g = c.match.goods;
  const long n = static_cast<long>(g.MyGoodsShow.size()) - 1;
  for (int i = 0; i <= 7; ++i) {
    w.iPic1[i]->Settext(QString());
    w.iPic1[i]->setToolTip(QString());
    w.iPic1[i]->hide();
  }
  w.LblshowPage->setText(QString());
  w.ImgPage[0]->hide();
  w.ImgPage[1]->hide();
  if (page < 1) page = 1;
  long first = (page - 1L) * kPageSize + 1;
  // Steps back until the page holds a slot. With 10 slots, page 3 starts at 17, so it becomes page
  // 2, which starts at 9. With no slots, it returns with everything hidden and the Tag unchanged.
  while (first > n) {
    if (page <= 1) return;
    --page;
    first = (page - 1L) * kPageSize + 1;
  }
  w.setProperty("Tag", QString::number(page));
  for (int j = 0; j <= 7 && first + j <= n; ++j) {
    const MyGoodsRec& slot = g.MyGoodsShow[static_cast<std::size_t>(first + j)];
    iPic* item = w.iPic1[j];
    // A slot whose index no longer fits the catalogue falls back to catalogue entry 0's name and
    // shows no picture.
    const bool known = slot.goodsIndex > 0 && slot.goodsIndex < static_cast<long>(g.Goods.size());
    const GoodsRec& entry = known ? g.Goods[static_cast<std::size_t>(slot.goodsIndex)] : g.Goods[0];
    item->SetBackPic(known ? c.media.GetPictureFromRes(entry.sid, QStringLiteral("gif"))
                           : QPixmap());
    item->Settext(QString::number(slot.num));
    item->setToolTip(entry.na);
  }
  // Pages are rounded up: 10 slots give 1 + 1 = 2 pages.
  const long total = n / kPageSize + (n % kPageSize != 0 ? 1 : 0);
  w.LblshowPage->setText(QString::number(page) + QLatin1Char('/') + QString::number(total));
  w.LblshowPage->adjustSize();
  w.ImgPage[0]->show();
  w.ImgPage[1]->show();
  w.LblshowPage->show();
  // Only slots given a count this time have text, so only they are shown.
  for (int i = 0; i <= 7; ++i)
    if (!w.iPic1[i]->text().isEmpty()) w.iPic1[i]->show();
}

void Shop::ShowGoodsPageFromTag() {
  // A Tag that is not a number reads as 0, which ShowGoodsPage raises to 1.
  int16_t page = static_cast<int16_t>(TagOf(&GoodsWindow()).toInt());
  ShowGoodsPage(page);
}

void Shop::ImgPage_Click(int index) {
  if (index < 0 || index > 1) return;
  // The current and total pages are read back from the label's "page/total" text. An empty label,
  // when there are no goods, has no slash, so clicks do nothing.
  const QStringList parts = GoodsWindow().LblshowPage->text().split(QLatin1Char('/'));
  if (parts.size() != 2) return;
  const int cur = parts[0].toInt();
  const int total = parts[1].toInt();
  int16_t page;
  if (index == 0) {
    if (cur == 1) return;
    page = static_cast<int16_t>(cur - 1);
  } else {
    if (cur >= total) return;
    page = static_cast<int16_t>(cur + 1);
  }
  ShowGoodsPage(page);
}

void Shop::ImgPage_MouseMove(int index) {
  if (index < 0 || index > 1) return;
  PictureCtl* b = GoodsWindow().ImgPage[index];
  if (TagOf(b) == QLatin1String("1")) return;
  b->setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes(641 + 2 * index, QStringLiteral("GIF"), *b);
}

void Shop::ImgClose_Click() { GoodsWindow().hide(); }

void Shop::ImgClose_MouseMove() {
  PictureCtl* b = GoodsWindow().ImgClose;
  if (TagOf(b) == QLatin1String("1")) return;
  b->setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes(551, QStringLiteral("GIF"), *b);
}

// A move over the window itself puts each button back to its normal picture. The Tag check skips
// buttons already in that state.
void Shop::FrmGoods_MouseMove() {
  FrmGoods& w = GoodsWindow();
  auto reset = [this](PictureCtl* b, int picture) {
    if (TagOf(b) == QLatin1String("0")) return;
    b->setProperty("Tag", QStringLiteral("0"));
    c.media.SetPictureFromRes(picture, QStringLiteral("GIF"), *b);
  };
  reset(w.ImgPage[0], 640);
  reset(w.ImgPage[1], 642);
  reset(w.ImgClose, 550);
}

void Shop::Bank_Click() {
  FrmGoods& w = GoodsWindow();
  if (w.isVisible()) {
    w.hide();
  } else {
    // Reopening refreshes the slots at the page kept in the Tag, since the goods may have changed
    // while the window was hidden.
    int16_t page = static_cast<int16_t>(TagOf(&w).toInt());
    ShowGoodsPage(page);
    if (!w.shownOnce) {
      QWidget* main = c.mainForm;
      w.move(main->x() + (main->width() - w.width()) / 2,
             main->y() + (main->height() - w.height()) / 2);
      w.shownOnce = true;
    }
    w.show();
    w.raise();
  }
  if (Prop_GameDllState > 0) setbankstate(0);
}

}  // namespace qv
