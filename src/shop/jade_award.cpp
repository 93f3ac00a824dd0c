// The jade award at the end of a hand: a jade animation, a banner and the
// amount in sprite digits; and the jade-task panel, placed and then hidden.
#include <QLabel>
#include <cstdio>

#include "desk/main_form.h"
#include "media/controls/apng.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/scale.h"
#include "shop/shop.h"
#include "shop/show_digits.h"

namespace qv {

namespace {
constexpr int kJadeDigitSheet = 804;
constexpr int kDigitWidth = 22, kDigitHeight = 29;

// Left offset on the banner of digit i of a text of length n.
int DigitOffset(long n, long i) {
  switch (n) {
    case 1:
      return 190;
    case 2:
      return 180 + 20 * static_cast<int>(i);
    case 3:
      return 170 + 20 * static_cast<int>(i);
    case 4:
      return 160 + 20 * static_cast<int>(i);
    default:
      return 140 + 16 * static_cast<int>(i);
  }
}

// The characters the digit row shows: the rightmost of a text too long for it.
QString ShownJade(const QString& text) { return text.right(Shop::kMaxJadeDigits); }
}  // namespace

void Shop::InitJadeTask() {
  const Scale sc{c.session.ScaleX, c.session.ScaleY};
  JadeShowTime = 0;
  JadeShowOn = false;
  QString why;
  if (!LoadJadeTaskXml(&why) && !JadeXmlReported) {
    // A bad file costs the jade tasks only; said once a run.
    JadeXmlReported = true;
    std::fprintf(stderr, "jadetask.xml ignored: %s\n", why.toLocal8Bit().constData());
  }
  ShowControls& s = Shows();
  s.Pic_Jadetask->setGeometry(sc.X(680), sc.Y(88), 200, 70);
  s.Pic_Jadetask->show();

  APNG* finish = s.APNG_Jadefinish;
  finish->Pause(0);
  finish->hide();
  const int side = sc.Y(350);
  finish->setGeometry(sc.X(340), sc.Y(171), side, side);
  finish->raise();
  finish->Start(-1, 100);

  APNG* kuang = s.APNG_JadeKuang;
  kuang->Pause(0);
  kuang->hide();
  kuang->setGeometry(finish->x() - sc.X(30), finish->y() + finish->height() - sc.X(50), 418, 86);
  kuang->lower();
  kuang->Start(-1, 100);

  APNG* digit = s.APNG_JadeNum[0];
  digit->Pause(0);
  digit->hide();
  digit->setGeometry(kuang->x() + sc.X(134), kuang->y() + sc.X(30), kDigitWidth, kDigitHeight);
  digit->raise();

  ResetJadeTask();
  PrizeShowEndOn = false;
  JadeFlag = false;
  JadeNumPending = false;
  // A click's wait does not outlive the table: its ready would reach the next one.
  JadeClickOn = false;
  JadeClickTime = 0;
}

void Shop::ResetJadeTask() { Shows().Pic_Jadetask->hide(); }

void Shop::BuildJadeDigits() {
  const Scale sc{c.session.ScaleX, c.session.ScaleY};
  ShowControls& s = Shows();
  const QString text = ShownJade(JadeNumStr);
  const long n = text.size();
  while (s.APNG_JadeNum.size() > 1) {
    delete s.APNG_JadeNum.back();
    s.APNG_JadeNum.pop_back();
  }
  APNG* kuang = s.APNG_JadeKuang;
  const int top = kuang->y() + sc.X(30);
  for (long i = 1; i < n; ++i) {
    auto* d = new APNG(*c.svc.clock, c.mainForm->Pic1);
    d->LoadAnimation(kJadeDigitSheet, 0, 0, 1, 10);
    d->Pause(0);
    d->hide();
    d->setGeometry(kuang->x() + sc.X(134 + 18 * i), top, kDigitWidth, kDigitHeight);
    d->raise();
    s.APNG_JadeNum.push_back(d);
  }
  for (long i = 0; i < n; ++i) {
    APNG* d = s.APNG_JadeNum[static_cast<std::size_t>(i)];
    d->move(kuang->x() + sc.X(DigitOffset(n, i)), top);
    d->raise();
  }
}

void Shop::ShowJadeMsg() {
  ShowControls& s = Shows();
  s.APNG_Jadefinish->Start(-1, 200);
  s.APNG_Jadefinish->show();
  s.APNG_Jadefinish->raise();
  s.APNG_JadeKuang->show();
  s.APNG_JadeKuang->raise();
  BuildJadeDigits();
  ShowJadeDigits();
  JadeShowTime = c.svc.clock->NowMs();
  JadeShowOn = true;
  JadeNumPending = true;
}

void Shop::ShowJadeDigits() {
  ShowControls& s = Shows();
  const QString text = ShownJade(JadeNumStr);
  const long n = text.size();
  const long ub = static_cast<long>(s.APNG_JadeNum.size()) - 1;
  for (APNG* d : s.APNG_JadeNum) {
    d->Pause(0);
    d->hide();
  }
  for (long i = 0; i < n && ub - i >= 0; ++i) {
    APNG* d = s.APNG_JadeNum[static_cast<std::size_t>(ub - i)];
    d->Pause(DigitFrame(text[n - 1 - i]));
    d->show();
    d->raise();
  }
}

void Shop::JadeTeardown() {
  ShowControls& s = Shows();
  s.APNG_Jadefinish->Pause(0);
  s.APNG_Jadefinish->hide();
  s.APNG_JadeKuang->Pause(0);
  s.APNG_JadeKuang->hide();
  for (APNG* d : s.APNG_JadeNum) {
    d->Pause(0);
    d->hide();
  }
  JadeShowOn = false;
  s.Pic_Jadetask->hide();
}

void Shop::EndJadeShow() {
  const int64_t now = c.svc.clock->NowMs();
  if (now - JadeShowTime < 5000) return;
  JadeTeardown();
  if (JadeFlag) {
    PrizeStart();
  } else if (PrizeShowEndOn) {
    if (onPrizeShowEnd) onPrizeShowEnd();
    PrizeShowEndOn = false;
    JadeFlag = false;
  }
  JadeNumPending = false;
}

}  // namespace qv
