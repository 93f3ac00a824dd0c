// The prize pool on the bet strip's twelve digit labels, and the server's
// prize news: the pool amount and the hand's jade and prize award.
#include <QLabel>
#include <cmath>

#include "platform/clock.h"
#include "shop/number_text.h"
#include "shop/shop.h"

namespace qv {

namespace {

// Shortest decimal text without exponent, bounded to `digits` characters: an
// amount too large for the row shows all nines, a long fraction is dropped.
QString BoundedAmountText(double v, int digits) {
  if (!std::isfinite(v)) return QString(digits, QLatin1Char('9'));
  if (v >= std::pow(10.0, digits)) return QString(digits, QLatin1Char('9'));
  QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
  if (s.size() > digits) s = QString::number(std::trunc(v), 'f', 0);
  if (s.size() > digits) s = s.right(digits);
  return s;
}

}  // namespace

QString Shop::PoolText() const { return BoundedAmountText(NewPrizePool, 12); }
QString Shop::MyPrizeText() const { return BoundedAmountText(NewMyPrize, 11); }

void Shop::OnPrizeNews(const msg::PrizeNews& news) {
  if (news.kind == 1) {
    bool ok = false;
    const double amount = news.text.trimmed().toDouble(&ok);
    if (!ok) return;  // no amount: the pool shown stays
    if (NewPrizePool > 0 && NewPrizePool != amount) {
      NewPrizePool = amount;
      t_RePoolWei = 0;
      PoolRollWei = 0;
      PoolRollStep = 0;
      PoolRollOn = true;
      PoolRollFresh = true;
    } else {
      PoolRollOn = false;
      NewPrizePool = amount;
      ShowPrizeLabel();
    }
    return;
  }
  if (news.kind != 7) return;
  // "f0;prize;f2;jade": an award short of its four fields is no award.
  const QStringList fields = news.text.split(QLatin1Char(';'));
  if (fields.size() < 4) return;
  auto field = [&](int i) { return fields[i]; };
  const double prize = TextValue(field(1));
  NewMyPrize = prize >= 1000 ? prize : 0;
  JadeNumStr = field(3);
  if (TextValue(JadeNumStr) > 0) ShowJadeMsg();
  // No prize to show: the pool roll ends where it stands.
  if (NewMyPrize > 0)
    JadeFlag = true;
  else
    PoolRollOn = false;
}

void Shop::ShowPrizeLabel() {
  CheckedArray<QLabel*, 0, 11>& labels = BetPanel().Lb_prize;
  const QString s = PoolText();
  const long n = s.size();
  const long ub = 11;
  auto show = [&](long label, QChar ch) {
    labels[label]->setText(QString(ch));
    labels[label]->show();
    labels[label]->repaint();
  };
  if (!PoolRollOn) {
    for (long i = 0; i <= ub; ++i) {
      labels[i]->setText(QString());
      labels[i]->hide();
    }
    for (long j = 0; j < n; ++j) show(ub - j, s[n - 1 - j]);
    return;
  }
  // The old amount goes once, when the roll begins.
  if (PoolRollFresh) {
    PoolRollFresh = false;
    for (long i = 0; i <= ub; ++i) {
      labels[i]->setText(QString());
      labels[i]->hide();
    }
  }
  if (n <= PoolRollWei) {
    PoolRollOn = false;
    return;
  }
  const int64_t now = c.svc.clock->NowMs();
  if (PoolRollStep >= 10) {
    show(ub - PoolRollWei, s[n - 1 - PoolRollWei]);
    ++PoolRollWei;
    PoolRollStep = 0;
    return;
  }
  const int64_t wait = PoolRollStep < 5 ? 200 : 100;
  if (now - t_RePoolWei <= wait) return;
  for (long k = PoolRollWei; k < n; ++k) show(ub - k, QChar(u'0' + PoolRollStep));
  ++PoolRollStep;
  t_RePoolWei = now;
}

void Shop::Send95() {
  if (c.match.G_MatchType >= 2) return;
  c.session.PutSendBuffMatch(msg::PrizeNews{}.Encode());
}

}  // namespace qv
