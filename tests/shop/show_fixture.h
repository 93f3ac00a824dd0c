#pragma once
// A seated table whose main loop runs the prize and jade shows; the server's
// prize news is dispatched as frames.
#include <QLabel>

#include "app/client.h"
#include "desk/main_form.h"
#include "media/controls/apng.h"
#include "platform/controls.h"
#include "protocol/received_prize_news.h"
#include "shop/shop.h"
#include "support/table_fixture.h"

namespace qv::test {

struct ShowTable : TableFixture {
  Shop& shop = c().shop;
  int settlements = 0;
  ShowTable() {
    SeatFourPlayers();
    clock.Advance(1000);
    shop.onPrizeShowEnd = [this] { ++settlements; };
    socket.sent.clear();
  }
  void News(uint16_t kind, const QString& text) {
    Dispatch(FromFrame(msg::PrizeNews{kind, text}.Encode()));
  }
  void Settle() {
    shop.PrizeShowEndOn = true;
    shop.PrizeShowTime = clock.NowMs();
  }
  int Readies() const {
    int n = 0;
    for (const QByteArray& s : socket.sent)
      if (static_cast<uint8_t>(s[3]) == CMD_CONTINUE) ++n;
    return n;
  }
  QString Pool() {
    QString out;
    for (long i = 0; i <= 11; ++i)
      if (!shop.BetPanel().Lb_prize[i]->isHidden()) out += shop.BetPanel().Lb_prize[i]->text();
    return out;
  }
  // The shown prize digits, left to right, as their frames.
  QString PrizeDigits() {
    QString out;
    for (long i = 0; i <= 10; ++i) {
      APNG* d = shop.Shows().APNG_prizenum[i];
      if (!d->isHidden()) out += QString::number(d->CurrentFrame());
    }
    return out;
  }
  QString JadeDigits() {
    QString out;
    for (APNG* d : shop.Shows().APNG_JadeNum)
      if (!d->isHidden()) out += QString::number(d->CurrentFrame());
    return out;
  }
};

}  // namespace qv::test
