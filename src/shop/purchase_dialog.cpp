// The cigarette purchase dialog: the count box and its limit, buying at once
// outside a hand and ordering for the hand's end during one.
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "desk/design_picture.h"
#include "desk/main_form.h"
#include "media/media.h"
#include "platform/controls.h"
#include "platform/plain_text.h"
#include "platform/scale.h"
#include "shop/number_text.h"
#include "shop/shop.h"

namespace qv {

namespace {

// The goods id of the cigarette.
constexpr int32_t kCigarette = 3;
// Caps the rule passes, so rules that keep changing the text stop after eight.
constexpr int kMaxRulePasses = 8;
constexpr int32_t kMostPerOrder = 1000;

// Twips to pixels at 15 per pixel: 3720 becomes 248.
int Tw(double twips) { return static_cast<int>(RoundHalfEven(twips / 15.0)); }

void TwGeometry(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(Tw(left), Tw(top), Tw(width), Tw(height));
}

// A Tag that is missing or not a number reads as 0.
int TagOf(const QWidget* w) { return w->property("Tag").toString().toInt(); }

// No decimals are shown; 12.6 becomes "13".
QString Amount(double v) { return QString::number(v, 'f', 0); }

}  // namespace

// Builds the dialog's controls inside Pic_buy. Positions are in twips except the background. The
// available-amount label starts hidden.
void Shop::MakePurchaseDialog() {
  QWidget* dialog = c.mainForm->Pic_buy;
  BetControls& b = bet_;
  b.buyBackground = new PictureCtl(dialog);
  b.buyBackground->setGeometry(0, 0, 276, 230);
  SetDesignPictureWhenShown(*b.buyBackground, QStringLiteral("buy_bg.png"));
  b.Img_buy_close_bt = new PictureCtl(dialog);
  TwGeometry(b.Img_buy_close_bt, 3720, 120, 240, 240);
  SetDesignPictureWhenShown(*b.Img_buy_close_bt, QStringLiteral("buy_close.png"));
  b.Img_buy_reduce_bt = new PictureCtl(dialog);
  TwGeometry(b.Img_buy_reduce_bt, 1320, 480, 285, 285);
  b.Txt_buy_num = new QLineEdit(dialog);
  TwGeometry(b.Txt_buy_num, 1670, 480, 825, 300);
  b.Txt_buy_num->setFrame(false);
  QFont twelve;
  twelve.setPointSize(12);
  b.Txt_buy_num->setFont(twelve);
  QPalette box = b.Txt_buy_num->palette();
  box.setColor(QPalette::Base, QColor(128, 64, 0));
  box.setColor(QPalette::Text, Qt::white);
  b.Txt_buy_num->setPalette(box);
  b.Img_buy_add_bt = new PictureCtl(dialog);
  TwGeometry(b.Img_buy_add_bt, 2550, 480, 285, 285);
  b.Lb_buy_all = new PlainLabel(dialog);
  TwGeometry(b.Lb_buy_all, 120, 840, 3735, 375);
  b.Lb_buy_all->setAlignment(Qt::AlignCenter);
  b.Lb_buy_all->setFont(twelve);
  QPalette yellow = b.Lb_buy_all->palette();
  yellow.setColor(QPalette::WindowText, QColor(255, 255, 0));
  b.Lb_buy_all->setPalette(yellow);
  b.Lb_buy_my = new PlainLabel(dialog);
  TwGeometry(b.Lb_buy_my, 240, 1320, 3735, 375);
  b.Lb_buy_my->hide();
  b.Img_buy_buy_bt = new PictureCtl(dialog);
  TwGeometry(b.Img_buy_buy_bt, 1520, 1600, 1065, 450);
  for (int i = 1; i <= 2; ++i) {
    b.img_chzhi[i] = new PictureCtl(dialog);
    TwGeometry(b.img_chzhi[i], i == 1 ? 500 : 2400, 2200, 1170, 735);
  }
  for (QWidget* w :
       {static_cast<QWidget*>(b.Img_buy_close_bt), static_cast<QWidget*>(b.Img_buy_reduce_bt),
        static_cast<QWidget*>(b.Img_buy_add_bt), static_cast<QWidget*>(b.Img_buy_buy_bt),
        static_cast<QWidget*>(b.img_chzhi[1]), static_cast<QWidget*>(b.img_chzhi[2])})
    w->setCursor(Qt::PointingHandCursor);
}

// This is negative when the gold is below the room base.
double Shop::AvailableGold() const { return c.game.Detail[0].gold - c.match.goods.roombase; }

// At most what the available gold buys, at least 1, never above 1000. Without
// a price there is nothing to divide by: the limit is 1 and nothing is bought.
int32_t Shop::PurchaseLimit() const {
  const int32_t p = GetGoodsPrice(kCigarette);
  if (p <= 0) return 1;
  const double a = AvailableGold();
  // Example: gold 1050, room base 50 and price 30 give 1000 available, so the limit is 33. Having
  // no more than one price's worth gives 1.
  const double l = a > p ? std::floor(a / p) : 1;
  return static_cast<int32_t>(std::clamp<double>(l, 1, kMostPerOrder));
}

void Shop::SetBuyText(const QString& text) {
  // The blocker stops setText from emitting textChanged, so the change handler does not run for
  // this write.
  const QSignalBlocker quiet(bet_.Txt_buy_num);
  bet_.Txt_buy_num->setText(text);
}

void Shop::SetBuyBox(const QString& text) {
  QLineEdit* box = BetPanel().Txt_buy_num;
  // An unchanged text runs no rules.
  if (box->text() == text) return;
  SetBuyText(text);
  Txt_buy_num_Change();
}

void Shop::RefreshBuyTotal() {
  BetControls& b = bet_;
  const int32_t p = GetGoodsPrice(kCigarette);
  b.Lb_buy_all->setText(QStringLiteral("合计：") +
                        Amount(std::trunc(TextValue(b.Txt_buy_num->text())) * p));
  const double gold = c.game.Detail[0].gold;
  b.Lb_buy_my->setText(QStringLiteral("可用金额：") +
                       Amount(gold >= c.match.goods.roombase ? AvailableGold() : gold) +
                       QStringLiteral("金"));
}

// The bet reached the count owned: offer more when there is a price.
void Shop::OpenPurchaseFromBetBox() {
  if (GetGoodsPrice(kCigarette) > 0)
    ShowPurchaseDialog();
  else
    ResetBuyBox();
}

void Shop::ShowPurchaseDialog() {
  MainForm& f = *c.mainForm;
  f.Pic_buy->move(408, 376);
  f.Pic_buy->show();
  f.Pic_buy->raise();
  ResetBuyBox();
}

void Shop::ResetBuyBox() {
  bet_.Lb_buy_all->clear();
  SetBuyBox(QStringLiteral("1"));
  RefreshBuyTotal();
}

void Shop::Img_buy_bt_Click() {
  MainForm& f = *c.mainForm;
  // Called for its effect of making the controls on first use.
  BetPanel();
  if (!f.Pic_buy->isHidden()) {
    f.Pic_buy->hide();
    return;
  }
  // With no price the dialog stays closed.
  if (GetGoodsPrice(kCigarette) <= 0) return;
  ShowPurchaseDialog();
}

void Shop::Txt_buy_num_Change() {
  // The guard stops the rules re-entering. Nothing runs until the bet controls are made.
  if (inBuyChange_ || !betMade_) return;
  inBuyChange_ = true;
  // Each pass may rewrite the text; the loop stops when a pass leaves it unchanged.
  for (int pass = 0; pass < kMaxRulePasses; ++pass) {
    const QString before = bet_.Txt_buy_num->text();
    BuyRulesPass();
    if (bet_.Txt_buy_num->text() == before) break;
  }
  inBuyChange_ = false;
}

void Shop::BuyRulesPass() {
  QLineEdit* box = bet_.Txt_buy_num;
  const NumberText n = ReadNumberText(box->text());
  // A fraction or non-canonical text is replaced by its whole-number form.
  if (!n.whole || WholeNumberText(n.value) != box->text()) SetBuyText(WholeNumberText(n.value));
  const double l = PurchaseLimit();
  auto v = [box] { return TextValue(box->text()); };
  // During a hand the pending order counts against the limit: with a limit of 33 and 10 pending, a
  // typed 30 becomes 23.
  if (g_start_buy_flg) {
    const double pending = g_buy_smoke_num;
    if (v() + pending <= 0) SetBuyText(QStringLiteral("1"));
    if (v() + pending > l) SetBuyText(WholeNumberText(l - pending));
  } else {
    if (v() <= 0) SetBuyText(QStringLiteral("1"));
    if (v() > l) SetBuyText(WholeNumberText(l));
  }
  RefreshBuyTotal();
}

// Key 8 is Backspace.
bool Shop::Txt_buy_num_KeyPress(int ascii) { return (ascii >= '0' && ascii <= '9') || ascii == 8; }

void Shop::Img_buy_add_bt_Click() {
  QLineEdit* box = BetPanel().Txt_buy_num;
  // Goes up to the next multiple of 100: 0 becomes 100 and 150 becomes 200. The box's rules then
  // clamp the result to the limit.
  const int64_t n = static_cast<int64_t>(std::trunc(TextValue(box->text()) + 100));
  SetBuyBox(QString::number(n - n % 100));
  RefreshBuyTotal();
}

void Shop::Img_buy_reduce_bt_Click() {
  QLineEdit* box = BetPanel().Txt_buy_num;
  const double v = TextValue(box->text());
  // Below 100 nothing changes. A result of 0 from 100 becomes 1.
  if (v >= 100) {
    SetBuyBox(WholeNumberText(v - 100));
    if (TextValue(box->text()) <= 0) SetBuyBox(QStringLiteral("1"));
  }
  RefreshBuyTotal();
}

void Shop::Img_buy_buy_bt_Click() {
  QLineEdit* box = BetPanel().Txt_buy_num;
  const int32_t p = GetGoodsPrice(kCigarette);
  // Without a price nothing can be bought or ordered.
  if (p <= 0) return;
  if (AvailableGold() < p) {
    c.chat.AddSysMsg(QStringLiteral("您的可用金额不足！"));
    return;
  }
  const int32_t l = PurchaseLimit();
  auto count = [box] { return std::trunc(TextValue(box->text())); };
  // During a hand the count is added to the pending order, which takes effect at the hand's end.
  // Example: 10 pending plus 5 gives 15 and announces the order.
  if (g_start_buy_flg) {
    const int32_t pending = g_buy_smoke_num;
    if (count() + pending <= 0) SetBuyBox(QStringLiteral("1"));
    if (count() + pending > l) SetBuyBox(QString::number(l - pending));
    const double c0 = count();
    g_buy_smoke_num = ToInt32(c0 + pending);
    if (c0 > 0 && g_buy_smoke_num > 0 && g_buy_smoke_num <= l && g_buy_smoke_num <= kMostPerOrder) {
      g_can_buy_flg = true;
      c.chat.AddSysMsg(QStringLiteral("您提交购买") + QString::number(g_buy_smoke_num) +
                       QStringLiteral("根香烟的订单，游戏结束时交易生效！"));
    }
    return;
  }
  // Outside a hand the count is clamped to 1..limit and sent at once as bet kind 2.
  if (count() <= 0) SetBuyBox(QStringLiteral("1"));
  if (count() > l) SetBuyBox(QString::number(l));
  const double n = count();
  if (n > 0 && n <= l) {
    SendChipCmd(2, kCigarette, ToInt32(n));
    // The shown remaining amount is this local estimate and is updated only while it stays
    // positive.
    const double left = AvailableGold() - p * n;
    if (left > 0)
      bet_.Lb_buy_my->setText(QStringLiteral("可用金额：") + Amount(left) + QStringLiteral("金"));
  }
}

void Shop::Img_buy_close_bt_Click() { c.mainForm->Pic_buy->hide(); }

// The player is told only when an order was placed. The order state is cleared either way.
void Shop::DropDeferredOrder() {
  if (g_can_buy_flg && g_buy_smoke_num > 0)
    c.chat.AddSysMsg(QStringLiteral("您购买") + QString::number(g_buy_smoke_num) +
                     QStringLiteral("根香烟的订单已取消！"));
  g_start_buy_flg = false;
  g_can_buy_flg = false;
  g_buy_smoke_num = 0;
}

void Shop::Img_buy_add_bt_MouseMove() {
  // The hover picture is set only when the tag is not already 1, so repeated moves do not redraw.
  if (TagOf(BetPanel().Img_buy_add_bt) != 1) SetButton(bet_.Img_buy_add_bt, 1, 649);
}
void Shop::Img_buy_reduce_bt_MouseMove() {
  if (TagOf(BetPanel().Img_buy_reduce_bt) != 1) SetButton(bet_.Img_buy_reduce_bt, 1, 651);
}
void Shop::Img_buy_buy_bt_MouseMove() {
  if (TagOf(BetPanel().Img_buy_buy_bt) != 1) SetButton(bet_.Img_buy_buy_bt, 1, 657);
}
// Moving over the dialog body returns each button to its tag-0 picture. The payment links use
// pictures 780 and 783.
void Shop::Pic_buy_MouseMove() {
  BetControls& b = BetPanel();
  if (TagOf(b.Img_buy_add_bt) != 0) SetButton(b.Img_buy_add_bt, 0, 648);
  if (TagOf(b.Img_buy_reduce_bt) != 0) SetButton(b.Img_buy_reduce_bt, 0, 650);
  if (TagOf(b.Img_buy_buy_bt) != 0) SetButton(b.Img_buy_buy_bt, 0, 656);
  for (int i = 1; i <= 2; ++i)
    if (TagOf(b.img_chzhi[i]) != 0) SetButton(b.img_chzhi[i], 0, 777 + 3 * i);
}

}  // namespace qv
