// Watched seating
#include <QLabel>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "session/session.h"
#include "table/table.h"

namespace qv {

namespace {
// The avatar table entry of a picture name, as a player's table reads it:
// "m1".."m10" give the men 0..9, "w1".."w10" the women 10..19; -1 when the
// name is not a letter and a number in range. (Adding 5 for "w" would show a
// woman as one of the men, unlike the settlement window.)
int AvatarIndex(const QString& pic) {
  if (pic.size() < 2) return -1;
  bool ok = false;
  const int k = pic.mid(1).toInt(&ok);
  if (!ok || k < 1 || k > 10) return -1;
  return pic[0] == QChar('w') ? k - 1 + 10 : k - 1;
}

QString GoldText(double gold) { return NumText(gold) + QStringLiteral("金币"); }
}  // namespace

void Table::LoadTableUsers() {
  CheckedArray<UserDetail, 0, 3> w;
  for (long i = 0; i <= 3; ++i) ParseDetailInfo(w[i], c.game.Pm2[i]);

  for (long i = 0; i <= 3; ++i) {
    if (w[i].userId != c.game.Detail[0].userId) continue;
    c.game.custom[0].seat = c.game.Pm2[i][6] & 15;
    c.game.custom[0].name = w[i].uid;
    ShowZhiNan();
    c.game.Detail[0] = w[i];
    for (long k = 0; k <= 3; ++k) {
      c.game.Pm2[k][6] = c.game.Pm2[k][6] & 15;
      const int s = c.game.Pm2[k][6];
      const int o = c.game.custom[0].seat;
      auto seatAt = [&](long rel) {
        c.game.custom[rel].seat = static_cast<uint8_t>(s);
        c.game.custom[rel].name = w[k].uid;
        c.game.Detail[rel] = w[k];
      };
      if ((s == 1 && o == 8) || s == o * 2) seatAt(3);
      if (s == o * 4 || o == s * 4) seatAt(2);
      if (o == s * 2 || (s == 8 && o == 1)) seatAt(1);
    }
    break;
  }

  for (long i = 0; i <= 3; ++i) {
    if (c.game.custom[i].seat != c.game.DealerBit) continue;
    c.game.custom[i].isDealer = -1;
    const int d0 = c.game.DealerDice[0], d1 = c.game.DealerDice[1];
    // The side is counted round the table as the new hand counts it: a first
    // value above 13 must not name a side before the first, nor put the head
    // outside the wall.
    const int side = static_cast<int>((i + 13 - d0) & 3);
    c.game.WallHead = static_cast<int16_t>(((side * 17 + d0 + d1) * 2) % 136);
    c.game.WallTail = static_cast<int16_t>((c.game.WallHead + 134) % 136);
    break;
  }

  MainForm& f = *c.mainForm;
  for (long i = 0; i <= 3; ++i) {
    const UserDetail& d = c.game.Detail[i];
    const int avatar = AvatarIndex(d.pic);
    if (avatar >= 0)
      c.media.SetPictureFromRes(c.media.TouPic[avatar], QStringLiteral("GIF"), *f.Tou[i]);
    ShowSeatName(i, QStringLiteral("[") + d.tag + QStringLiteral("] ") + d.username);
    f.Cash[i]->setText(GoldText(d.gold));
    f.Level[i]->setText(d.levelTitle);
    if (onSeatShown)
      onSeatShown(static_cast<int>(i), d.username, avatar >= 0 ? c.media.TouPic[avatar] : 0,
                  avatar);
  }
}

}  // namespace qv
