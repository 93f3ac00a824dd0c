// The prize banner, its digit row and the jade award controls, made once on
// the table picture; and the prize part of the bet strip's reset.
#include <QLabel>

#include "desk/design_picture.h"
#include "desk/main_form.h"
#include "media/controls/apng.h"
#include "platform/controls.h"
#include "platform/plain_text.h"
#include "platform/scale.h"
#include "shop/shop.h"

namespace qv {

namespace {
constexpr int kPrizeSheet = 802, kPrizeDigitSheet = 801;
constexpr int kJadeSheet = 803, kJadeDigitSheet = 804, kJadeBannerSheet = 805;
}  // namespace

// The controls are built on the first call and only returned afterwards; a non-null prize banner
// marks that they exist.
Shop::ShowControls& Shop::Shows() {
  ShowControls& s = shows_;
  if (s.APNG_prize) return s;
  QWidget* pic = c.mainForm->Pic1;
  Clock& clock = *c.svc.clock;
  // Each animation loads a sheet of cols by rows frames, then stays paused on frame 0 and hidden
  // until a show uses it.
  auto make = [&](int sheet, int cols, int rows) {
    auto* a = new APNG(clock, pic);
    a->LoadAnimation(sheet, 0, 0, cols, rows);
    a->Pause(0);
    a->hide();
    return a;
  };
  s.APNG_prize = make(kPrizeSheet, 1, 3);
  // Eleven digit animations, indices 0 to 10, one for each place of the banner's amount.
  for (long i = 0; i <= 10; ++i) s.APNG_prizenum[i] = make(kPrizeDigitSheet, 1, 10);
  s.APNG_Jadefinish = make(kJadeSheet, 4, 4);
  s.APNG_JadeKuang = make(kJadeBannerSheet, 1, 1);
  // Only one jade digit is made here; ShowJadeNum asks for more when the jade text is longer.
  s.APNG_JadeNum.push_back(make(kJadeDigitSheet, 1, 10));
  auto* panel = new PictureCtl(pic);
  SetDesignPictureWhenShown(*panel, QStringLiteral("jadetask_panel.argb32"));
  panel->hide();
  s.Pic_Jadetask = panel;
  auto label = [panel](const QString& text, int top) {
    auto* l = new PlainLabel(text, panel);
    l->setGeometry(8, top, 184, 18);
    return l;
  };
  s.laJadetaskname = label(QStringLiteral("翡翠任务名称"), 4);
  s.LbJadedesk = label(QStringLiteral("最后一张牌出单3并获胜可获得"), 26);
  s.LbJadeprize = label(QStringLiteral("翡翠任务描述"), 48);
  return s;
}

// The pool, the own-prize show and the ranking button as a table reset
// leaves them; the bet controls are ShowBetPanel's.
void Shop::InitPrizeChip() {
  const Scale sc{c.session.ScaleX, c.session.ScaleY};
  MainForm& f = *c.mainForm;
  t_RePoolWei = 0;
  PoolRollOn = false;
  PoolRollFresh = false;
  PoolRollWei = 0;
  PoolRollStep = 0;
  NewPrizePool = 0;
  chipNeedUpdate = false;
  BetPanel().Img_chip_bt->setEnabled(true);
  MaxChip = 0;

  ShowControls& s = Shows();
  // The banner sheet stacks three frames, so one frame is 345 / 3 = 115 pixels high.
  s.APNG_prize->setGeometry(sc.X(200), sc.Y(280), 603, 345 / 3);
  s.APNG_prize->Pause(0);
  s.APNG_prize->hide();
  s.APNG_prize->lower();
  // Digits are placed from the banner's scaled position: digit i sits 140 + 40 * i design units to
  // its right, so digit 10 starts at 540.
  const QPoint banner = s.APNG_prize->pos();
  for (long i = 0; i <= 10; ++i) {
    APNG* d = s.APNG_prizenum[i];
    d->setGeometry(banner.x() + sc.X(140 + 40 * i), banner.y() + sc.Y(35), 38, 53);
    d->raise();
    d->Pause(0);
    d->hide();
  }
  RefreshMyPrizeTime = 0;
  MyPrizeShowOn = false;
  MyPrizeShowFlag = 0;
  ReMyPrizeWeiState = 0;
  NewMyPrize = 0;

  // Tag 0 marks the resting picture; bt_prizesort_MouseMove sets 1 with the hover picture.
  f.bt_prizesort->setProperty("Tag", QStringLiteral("0"));
  c.media.SetPictureFromRes2(581, QStringLiteral("GIF"), *f.bt_prizesort);
  sc.Geometry(f.Pic_prizesort, 150, 200, 717, 293);
  f.Pic_prizesort->hide();
  f.bt_prizesort->move(sc.X(930), sc.Y(622));
  f.bt_prizesort->show();
  f.bt_prizesort->raise();
  // Empties both ranking lists and marks the next opening as the first, so that opening requests
  // the list from ID 0.
  ResetPrizeLists();
}

}  // namespace qv
