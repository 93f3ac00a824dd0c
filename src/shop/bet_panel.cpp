// The cigarette bet strip: the bet box and its rules, the room maximum, the
// confirm button and the bet message 93.
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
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

// Goods id used for the price, the owned count and every bet sent from this strip.
constexpr int32_t kCigarette = 3;
// The bet rules settle within a few passes; this bound only guards against
// data that would make two rules undo each other for ever.
constexpr int kMaxRulePasses = 8;

// Twips (15 to a pixel) of the strip's and dialog's designs.
int Tw(double twips) { return static_cast<int>(RoundHalfEven(twips / 15.0)); }

// All four values are converted separately, e.g. a left of 3800 twips becomes 253 px.
void TwGeometry(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(Tw(left), Tw(top), Tw(width), Tw(height));
}

QFont PointFont(double points, bool bold = false) {
  QFont font;
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// When a base colour is given it fills both Base and Window, covering edit boxes and labels alike.
void SetTextColours(QWidget* w, const QColor& text, const QColor* base = nullptr) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Text, text);
  if (base) {
    pal.setColor(QPalette::Base, *base);
    pal.setColor(QPalette::Window, *base);
  }
  w->setPalette(pal);
}

// The Tag is kept as a string property; a missing or non-numeric Tag reads as 0.
int TagOf(const QWidget* w) { return w->property("Tag").toString().toInt(); }

}  // namespace

int32_t Shop::GetGoodsPrice(int32_t id) const { return c.match.goods.GetGoodsPrice(id); }
int32_t Shop::GetMyGoodsNum(int32_t id) const { return c.match.goods.GetMyGoodsNum(id); }

// Tag records which look a button shows: 0 normal, 1 hover, 2 pressed. The mouse-move handlers
// compare it to avoid reloading the same picture.
void Shop::SetButton(PictureCtl* b, int tag, int picture) {
  b->setProperty("Tag", QString::number(tag));
  c.media.SetPictureFromRes(picture, QStringLiteral("GIF"), *b);
}

// Every handler reaches the controls through here, so they exist before first use. The flag is set
// before building, so the three builders run only once.
Shop::BetControls& Shop::BetPanel() {
  if (!betMade_) {
    betMade_ = true;
    MakeBetStrip();
    MakePurchaseDialog();
    MakeRulesTip();
  }
  return bet_;
}

// The strip's controls are children of Pic_prize, placed in twips through Tw. The twelve prize
// labels start hidden and get their places in ShowBetPanel.
void Shop::MakeBetStrip() {
  MainForm& f = *c.mainForm;
  QWidget* strip = f.Pic_prize;
  BetControls& b = bet_;
  b.background = new PictureCtl(strip);
  b.background->setGeometry(0, 0, 526, 34);
  b.background->SetPicture(DesignPicture(QStringLiteral("bet_strip.argb32")));
  for (long i = 0; i <= 11; ++i) {
    b.Lb_prize[i] = new PlainLabel(strip);
    b.Lb_prize[i]->setFont(PointFont(12, true));
    SetTextColours(b.Lb_prize[i], QColor(0, 255, 0));
    b.Lb_prize[i]->hide();
  }
  // A transparent "." label serves only as a hover area; moving over it hides the rules tip.
  b.jc_numbj = new PlainLabel(QStringLiteral("."), strip);
  TwGeometry(b.jc_numbj, 480, 0, 1815, 495);
  SetTextColours(b.jc_numbj, Qt::transparent);
  b.Img_yan = new PictureCtl(strip);
  TwGeometry(b.Img_yan, 2400, 0, 420, 450);
  b.Img_reduce_bt = new PictureCtl(strip);
  TwGeometry(b.Img_reduce_bt, 3390, 120, 285, 285);
  b.Txt_chip = new QLineEdit(strip);
  TwGeometry(b.Txt_chip, 3800, 120, 375, 225);
  b.Txt_chip->setFrame(false);
  b.Txt_chip->setFont(PointFont(9.75));
  const QColor black(0, 0, 0);
  SetTextColours(b.Txt_chip, QColor(0, 255, 0), &black);
  b.Txt_chip->setAlignment(Qt::AlignCenter);
  b.Img_add_bt = new PictureCtl(strip);
  TwGeometry(b.Img_add_bt, 4320, 120, 285, 285);
  // The confirm button is the main window's own, so the settlement reaches it.
  b.Img_chip_bt = f.Img_chip_bt;
  b.Img_chip_bt->setParent(strip);
  b.Lb_mysmoke = new PlainLabel(strip);
  TwGeometry(b.Lb_mysmoke, 6000, 120, 1095, 255);
  b.Lb_mysmoke->setFont(PointFont(12));
  SetTextColours(b.Lb_mysmoke, QColor(0, 255, 0));
  b.Img_buy_bt = new PictureCtl(strip);
  TwGeometry(b.Img_buy_bt, 7440, 15, 360, 390);
  // Only these five pictures react to clicks, so only they get the hand cursor.
  for (QWidget* w : {static_cast<QWidget*>(b.Img_yan), static_cast<QWidget*>(b.Img_reduce_bt),
                     static_cast<QWidget*>(b.Img_add_bt), static_cast<QWidget*>(b.Img_chip_bt),
                     static_cast<QWidget*>(b.Img_buy_bt)})
    w->setCursor(Qt::PointingHandCursor);
  // A second transparent hover area, on Pic1; moving over it puts the Img_yan picture back to
  // normal.
  b.Label1 = new PlainLabel(QStringLiteral("."), f.Pic1);
  b.Label1->setGeometry(264, 648, 33, 41);
  SetTextColours(b.Label1, Qt::transparent);
  b.Label1->hide();
}

// The strip, the dialog and the tip as a table reset leaves them.
void Shop::ShowBetPanel() {
  // Must run after BetPanel, which builds the purchase dialog's buttons it resets below.
  MainForm& f = *c.mainForm;
  BetControls& b = BetPanel();
  f.Pic_buy->setGeometry(408, 376, 276, 232);
  f.Pic_buy->hide();
  f.Pic_prize->setGeometry(105, 654, 527, 33);
  f.Pic_prize->show();
  f.Pic_prize->raise();
  TwGeometry(b.Img_chip_bt, 4680, 50, 705, 375);
  for (long i = 0; i <= 11; ++i) {
    b.Lb_prize[i]->setGeometry(Tw(350 + 150 * i), Tw(100), Tw(375), Tw(255));
    b.Lb_prize[i]->hide();
  }
  // The two payment links get pictures 780 and 783 (777 + 3 × i for i = 1, 2).
  for (int i = 1; i <= 2; ++i) SetButton(b.img_chzhi[i], 0, 777 + 3 * i);
  SetButton(b.Img_add_bt, 0, 648);
  SetButton(b.Img_reduce_bt, 0, 650);
  SetButton(b.Img_chip_bt, 0, 652);
  SetButton(b.Img_buy_bt, 0, 644);
  SetButton(b.Img_buy_buy_bt, 0, 656);
  SetButton(b.Img_buy_add_bt, 0, 648);
  SetButton(b.Img_buy_reduce_bt, 0, 650);
  b.Img_buy_close_bt->setProperty("Tag", QStringLiteral("0"));
  // Emptied quietly: a reset is no edit, so the bet rules do not run on it.
  for (QLineEdit* box : {b.Txt_buy_num, b.Txt_chip}) {
    const QSignalBlocker quiet(box);
    box->clear();
  }
  for (QLabel* l : {b.Lb_buy_all, b.Lb_buy_my, b.Lb_mysmoke}) l->clear();
  chipNeedUpdate = false;
  b.Img_chip_bt->setEnabled(true);
  b.Img_chip_bt->show();
  // A maximum of 0 makes the next rule pass, plus or confirm click call GetMaxChip again (they
  // re-read at MaxChip <= 1).
  MaxChip = 0;
  b.Img_yan->setProperty("Tag", QStringLiteral("0"));
  c.media.SetPictureFromRes2(579, QStringLiteral("GIF"), *b.Img_yan);
  b.Label1->show();
  ResetRulesTip();
}

// Finds the bet maximum for the player's room: the RoomChip entry whose key equals the room level,
// else the "other" entry. A room code of 196608 (0x030000) gives level 3; a non-finite code gives
// level 0.
void Shop::GetMaxChip() {
  MaxChip = 0;
  // The room level is the third byte of the room code, rounded half to even.
  const double code = c.game.Detail[0].roomCode;
  double level = 0;
  if (std::isfinite(code)) {
    level = std::fmod(std::nearbyint(code / 65536.0), 256.0);
    if (level < 0) level += 256;
  }
  const GoodsData& g = c.match.goods;
  const long n = g.RoomChipCount();
  // A level of 0 or no room entries starts at 99. An entry keyed "0" can still replace it, and
  // because 99 is positive the "other" fallback is skipped.
  if (level == 0 || g.RoomChipNum < 1) MaxChip = 99;
  for (long i = 1; i <= n; ++i) {
    const RoomChipRec& r = g.RoomChip[static_cast<std::size_t>(i)];
    if (TextValue(r.key) == level) {
      MaxChip = r.num;
      break;
    }
  }
  if (MaxChip <= 0) {
    for (long i = 1; i <= n; ++i) {
      const RoomChipRec& r = g.RoomChip[static_cast<std::size_t>(i)];
      if (r.key == QLatin1String("other")) {
        MaxChip = r.num;
        break;
      }
    }
  }
  // A negative maximum would make the bet rules undo each other.
  if (MaxChip < 0) MaxChip = 0;
}

// The kind is narrowed to one byte; the encoded command is queued on the match send buffer.
void Shop::SendChipCmd(int kind, int32_t a, int32_t b) {
  const msg::ChipCmd cmd{static_cast<uint8_t>(kind), a, b};
  c.session.PutSendBuffMatch(cmd.Encode());
}

// Signals are blocked so the edit does not trigger Txt_chip_Change through the box's change
// signal.
void Shop::SetChipText(const QString& text) {
  const QSignalBlocker quiet(bet_.Txt_chip);
  bet_.Txt_chip->setText(text);
}

// Equal text changes nothing and runs no rules. Otherwise the text is set quietly and the rules
// are run once explicitly.
void Shop::SetChipBox(const QString& text) {
  QLineEdit* box = BetPanel().Txt_chip;
  if (box->text() == text) return;
  SetChipText(text);
  Txt_chip_Change();
}

// Picks the starting bet: 0 when none are owned, the saved default when it fits, else 1. With 5
// owned and a default of 10 the box gets "1". It sends bet kind 3 only for a positive value that
// changed or when forced.
void Shop::InitChipBet(bool force) {
  QLineEdit* box = BetPanel().Txt_chip;
  const int32_t chip = LoadDefaultChip();
  const int32_t owned = GetMyGoodsNum(kCigarette);
  const double old = TextValue(box->text());
  SetChipBox(owned <= 0      ? QStringLiteral("0")
             : chip <= owned ? QString::number(chip)
                             : QStringLiteral("1"));
  const double now = TextValue(box->text());
  if (now > 0 && (force || now != old)) SendChipCmd(3, kCigarette, ToInt32(now));
}

// Runs the rules again until the text no longer changes; the box's own
// changes are made without signals, so this never re-enters itself.
void Shop::Txt_chip_Change() {
  // The guard stops a rules run started while another is under way, and stops any run before the
  // strip exists.
  if (inChipChange_ || !betMade_) return;
  inChipChange_ = true;
  // A negative count from the server is no count: the rules treat it as none.
  const int32_t owned = std::max<int32_t>(GetMyGoodsNum(kCigarette), 0);
  for (int pass = 0; pass < kMaxRulePasses; ++pass) {
    const QString before = bet_.Txt_chip->text();
    ChipRulesPass(owned);
    if (bet_.Txt_chip->text() == before) break;
  }
  inChipChange_ = false;
}

// One pass applies the rules in a fixed order: make the text a whole number, raise a negative to
// 1, clamp to MaxChip, then clamp to the owned count. With "150", a maximum of 99 and 200 owned,
// the first clamp gives "99" and the next pass changes nothing.
void Shop::ChipRulesPass(int32_t owned) {
  QLineEdit* box = bet_.Txt_chip;
  if (!box->text().isEmpty()) {
    const NumberText n = ReadNumberText(box->text());
    if (!n.whole || WholeNumberText(n.value) != box->text()) SetChipText(WholeNumberText(n.value));
  }
  if (TextValue(box->text()) < 0) SetChipText(QStringLiteral("1"));
  if (MaxChip <= 1) GetMaxChip();
  if (TextValue(box->text()) > MaxChip) SetChipText(QString::number(MaxChip));
  // Reaching the owned count exactly also counts: the box is set to it and the purchase dialog
  // opens.
  if (TextValue(box->text()) >= owned) {
    SetChipText(QString::number(owned));
    OpenPurchaseFromBetBox();
  }
}

// The value may step to MaxChip + 1; the rules that SetChipBox runs then clamp it back to the
// maximum and the owned count.
void Shop::Img_add_bt_Click() {
  QLineEdit* box = BetPanel().Txt_chip;
  if (MaxChip <= 1) GetMaxChip();
  const double v = TextValue(box->text());
  if (v <= MaxChip) SetChipBox(WholeNumberText(v + 1));
}

void Shop::Img_reduce_bt_Click() {
  QLineEdit* box = BetPanel().Txt_chip;
  const double v = TextValue(box->text());
  // Values of 1 or less are left as they are, so this button never takes the bet below 1.
  if (v > 1) SetChipBox(WholeNumberText(v - 1));
}

// Only a bet in 1..MaxChip that does not exceed the owned count is sent. The button is then
// disabled with its pressed look until ShowBetPanel enables it again, and the value is saved as
// the default.
void Shop::Img_chip_bt_Click() {
  BetControls& b = BetPanel();
  if (!b.Img_chip_bt->isEnabled()) return;
  if (MaxChip <= 1) GetMaxChip();
  const int32_t owned = GetMyGoodsNum(kCigarette);
  const double v = TextValue(b.Txt_chip->text());
  if (!(v > 0 && v <= MaxChip && v <= owned)) return;
  SendChipCmd(3, kCigarette, ToInt32(v));
  b.Img_chip_bt->setEnabled(false);
  SetButton(b.Img_chip_bt, 2, 654);
  SaveDefaultChip(ToInt32(v));
}

// Hover pictures: a button's own move sets its hover look once, the strip's
// move puts the normal look back.
void Shop::Img_add_bt_MouseMove() {
  if (TagOf(BetPanel().Img_add_bt) != 1) SetButton(bet_.Img_add_bt, 1, 649);
}
void Shop::Img_reduce_bt_MouseMove() {
  if (TagOf(BetPanel().Img_reduce_bt) != 1) SetButton(bet_.Img_reduce_bt, 1, 651);
}
void Shop::Img_chip_bt_MouseMove() {
  PictureCtl* b = BetPanel().Img_chip_bt;
  // Only an enabled button in its normal look gets the hover picture, so the pressed look stays.
  if (b->isEnabled() && TagOf(b) == 0) SetButton(b, 1, 653);
}
void Shop::Img_buy_bt_MouseMove() {
  if (TagOf(BetPanel().Img_buy_bt) != 1) SetButton(bet_.Img_buy_bt, 1, 645);
}
// This picture uses SetPictureFromRes2 with 579 for normal and 580 for hover, tracked by Tag.
void Shop::Img_yan_MouseMove() {
  PictureCtl* b = BetPanel().Img_yan;
  if (TagOf(b) == 1) return;
  b->setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes2(580, QStringLiteral("GIF"), *b);
}
void Shop::Label1_MouseMove() {
  PictureCtl* b = BetPanel().Img_yan;
  if (TagOf(b) == 0) return;
  b->setProperty("Tag", QStringLiteral("0"));
  c.media.SetPictureFromRes2(579, QStringLiteral("GIF"), *b);
}
// Moving over the strip itself returns each button to normal. The confirm button is reset only
// from hover (1), so its pressed look (2) survives.
void Shop::Pic_prize_MouseMove() {
  BetControls& b = BetPanel();
  if (TagOf(b.Img_add_bt) != 0) SetButton(b.Img_add_bt, 0, 648);
  if (TagOf(b.Img_reduce_bt) != 0) SetButton(b.Img_reduce_bt, 0, 650);
  if (TagOf(b.Img_chip_bt) == 1) SetButton(b.Img_chip_bt, 0, 652);
  if (TagOf(b.Img_buy_bt) != 0) SetButton(b.Img_buy_bt, 0, 644);
  Label1_MouseMove();
}

}  // namespace qv
