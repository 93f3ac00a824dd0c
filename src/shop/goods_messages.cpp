// The goods messages: the full list of goods owned (85) and one changed entry
// (86) keep the owned goods, the cigarette count on the bet strip and the bet.
#include <QLabel>
#include <QLineEdit>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "shop/number_text.h"
#include "shop/shop.h"

namespace qv {

namespace {
constexpr int32_t kCigarette = 3;
}

void Shop::OnGoodsList(const msg::GoodsList& m) {
  std::vector<GoodsData::Owned> owned;
  owned.reserve(m.entries.size());
  for (const msg::GoodsEntry& e : m.entries) owned.push_back({e.id, e.num});
  c.match.goods.SetMyGoods(owned);
  PictureCtl* bank = c.mainForm->Bank;
  if (bank->isHidden() || !bank->isEnabled()) {
    bank->setEnabled(true);
    bank->show();
    bank->raise();
  }
  splitGoodsInfo();
  ShowGoodsPageFromTag();
  BetPanel().Lb_mysmoke->setText(QString::number(GetMyGoodsNum(kCigarette)));
  InitChipBet(false);
  Send95();
}

void Shop::OnGoodsChange(const msg::GoodsChange& m) {
  const int32_t before = GetMyGoodsNum(kCigarette);
  c.match.goods.ChangeMyGoods(m.entry.id, m.entry.num);
  splitGoodsInfo();
  ShowGoodsPageFromTag();
  if (m.entry.id != kCigarette) return;
  // A drop below the bet and a rise under a bet other than the saved one
  // both set the bet from the saved default again.
  const int32_t def = LoadDefaultChip();
  const int32_t now = GetMyGoodsNum(kCigarette);
  const double bet = TextValue(BetPanel().Txt_chip->text());
  if ((before > now && bet > now) || (before < now && bet != def)) InitChipBet(false);
  if (now < before) chipNeedUpdate = true;
  bet_.Lb_mysmoke->setText(QString::number(now));
}

}  // namespace qv
