// User info (20)
#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/random.h"
#include "platform/web_pane.h"
#include "session/session.h"
#include "table/table.h"

namespace qv {

namespace {

// Resource type passed to SetPictureFromRes for avatars and VIP badges.
const QString kGif = QStringLiteral("GIF");

// Avatar number from the picture name: "m1".."m10" give 0..9, "w1".."w10"
// 10..19. A name of another form gets avatar 0: a picture never ends a game.
int AvatarNumber(const QString& pic) {
  // -1 past the end of the name or on a non-digit.
  auto digit = [&](qsizetype i) {
    return i < pic.size() && pic[i].isDigit() ? pic[i].digitValue() : -1;
  };
  int n = -1;
  // "m7" gives 6 and "w10" gives 9 + 10 = 19; "m0" gives -1 and so 0; "m11" gives 10, which drops
  // to 0. Only a leading 'w' adds 10.
  if (pic.size() == 2 && digit(1) >= 0)
    n = digit(1) - 1;
  else if (pic.size() == 3 && digit(1) >= 0 && digit(2) >= 0)
    n = digit(1) * 10 + digit(2) - 1;
  if (n < 0) return 0;
  if (n >= 10) n = 0;
  if (pic[0] == QChar('w')) n += 10;
  return n;
}

// Name colour per VIP level 0..6.
const QColor kVipColours[7] = {{128, 255, 255}, {112, 245, 137}, {2, 101, 237}, {255, 255, 0},
                               {235, 36, 36},   {181, 46, 238},  {255, 132, 0}};

// Voice options per option number: {voice1, voice2}.
const char* const kWomanVoices[6][2] = {{"27", "10"}, {"27", "20"}, {"27", "30"},
                                        {"27", "30"}, {"27", "10"}, {"27", "20"}};
const char* const kManVoices[5][2] = {
    {"27", "10"}, {"27", "30"}, {"27", "30"}, {"27", "10"}, {"27", "10"}};

}  // namespace

// Handles one user record from Msg: switches the props plug-in on or off, seats the record at a
// relative slot, shows it, and counts it toward the seat draw.
void Table::OnUserInfo(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  if (c.session.Msg[255] == 0 && c.session.Prop_swicth == 1) {
    if (c.shop.Prop_GameDllState == 0) c.shop.InitGameDll();
  } else {
    // Shut out for the run; a running plug-in is ended first so that
    // nothing of it is left on the table.
    c.shop.ShutOutProps();
  }
  // Only the low four bits carry the seat.
  info.seat = info.seat & 0xF;
  c.game.BackToLobby = false;

  // A watcher gathers records in the first Pm2 row whose byte 3 is 0; the table is seated from
  // them only when the fourth row fills.
  if (c.game.isWatching) {
    long slot = -1;
    for (long i = 0; i <= 3; ++i)
      if (c.game.Pm2[i][3] == 0) {
        slot = i;
        break;
      }
    // A fifth record has no free slot: nothing to store or seat.
    if (slot < 0) return;
    c.game.Pm2[slot] = c.session.Msg;
    if (slot != 3) return;
    LoadTableUsers();
    // The records seat a watched table: no seat draw is awaited, and none
    // may count in SeatNum, which the table restore that follows counts in.
    SeatDrawWait = 0;
  }

  if (c.game.ShuffleWanted || c.session.TimerShuffle->Enabled() || f.LblShuffle->isVisible()) {
    c.session.TimerShuffle->SetEnabled(false);
    f.LblShuffle->hide();
    f.ImgShuffle->hide();
    c.game.ShuffleWanted = false;
    c.game.ShuffleShown = false;
  }
  f.WebBrowser2->hide();

  // The account is read from Msg bytes 168..183.
  const QString account = AccountText(c.session.Msg, 168, 183);
  // Each record counts while a seat draw is awaited; CompleteSeatDraw fires at four.
  if (SeatDrawWait) ++SeatNum;

  long k = 0;
  bool ownSeatBit = false;
  switch (info.seat) {
    // A seat value with all four bits set goes to slot 0 and clears AnNiuDisabled[2].
    case 15:
      k = 0;
      AnNiuDisabled[2] = false;
      break;
    case 1:
    case 2:
    case 4:
    case 8:
      if (c.shop.HasPropObj())
        for (int v = 1; v <= 3; ++v) c.shop.rec_state(2, true, v);
      if (info.seat == c.game.custom[0].seat) {
        ownSeatBit = true;
      } else {
        // Relative slot from the two seat indices: own 0 and other 3 give 1, own 2 and other 0
        // give 2.
        k = (GetBitIndex(c.game.custom[0].seat) + 4 - GetBitIndex(info.seat)) % 4;
      }
      break;
    case 0: {
      // An unseated record never lands on the own seat: with no free seat it
      // takes seat 1, as the first newcomer does.
      k = 1;
      if (c.game.UserInNum != 0)
        for (long i = 1; i <= 3; ++i)
          if (!c.game.custom[i].occupied) {
            k = i;
            break;
          }
      c.game.custom[k].name = account;
      ++c.game.UserInNum;
      // When the third newcomer arrives before any hand was played, the table form is restored,
      // the lobby minimised and the form focused.
      if (c.game.UserInNum == 3 && c.game.HandPlayed == 0) {
        f.showNormal();
        c.session.MinimizeLobby();
        f.setFocus();
      }
      break;
    }
    default:
      k = 0;
      break;
  }

  if (ownSeatBit) {
    OwnSeatRecord();
  } else {
    c.game.custom[k].name = account;
    if (c.session.Msg[208] == 1) ShowReadyMark(k, true);
    ShowSeatRecord(k);
  }
  // Runs after every record, so the fourth counted record starts the seat draw.
  CompleteSeatDraw();
}

// Parses the Msg record into Detail[k] and fills slot k's avatar, name, gold, level, VIP colour
// and badge, and wealth.
void Table::ShowSeatRecord(long k) {
  MainForm& f = *c.mainForm;
  UserDetail& d = c.game.Detail[k];
  ParseDetailInfo(d, c.session.Msg);
  // With the props plug-in loaded and gold above 0 the plug-in takes the seat; a rejected record
  // shuts props out, and the avatar is hidden in any case.
  if (c.shop.HasPropObj() && d.gold > 0) {
    const uint8_t bit = c.game.custom[k].seat != 0
                            ? c.game.custom[k].seat
                            : static_cast<uint8_t>(GetBitValue(static_cast<int16_t>(k)));
    if (!c.shop.SetUserinfo(d, c.game.custom[k].name, bit, static_cast<int>(k)))
      c.shop.ShutOutProps();
    f.Tou[k]->hide();
    f.Tou[k]->setEnabled(false);
    c.shop.rec_state(2, true, static_cast<int>(k));
  }
  ClearTableWhenAllReady();
  const int n = AvatarNumber(d.pic);
  c.media.SetPictureFromRes(c.media.TouPic[n], kGif, *f.Tou[k]);
  ShowSeatName(k, QStringLiteral("[") + d.tag + QStringLiteral("] ") + d.username);
  f.Cash[k]->setText(QString::number(d.gold, 'f', 0) + QStringLiteral("金币"));
  f.Level[k]->setText(d.levelTitle);
  // Colour applies to levels 0..6, the animated badge to 1..6 only; level 3 uses picture 906 + 12
  // = 918.
  if (d.vip >= 0 && d.vip <= 6) {
    QPalette pal = f.Nid[k]->palette();
    pal.setColor(QPalette::WindowText, kVipColours[d.vip]);
    f.Nid[k]->setPalette(pal);
  }
  if (d.vip >= 1 && d.vip <= 6) {
    f.img_vip[k]->show();
    c.media.SetPictureFromRes(906 + 4 * d.vip, kGif, *f.img_vip[k]);
    f.img_vip[k]->raise();
    c.game.VipAniCount[k] = 0;
    c.game.VipAniFrame[k] = 1;
    c.game.VipAniOn = true;
  } else {
    f.img_vip[k]->hide();
    c.game.VipAniCount[k] = 0;
  }
  if (onRecordUser) onRecordUser(static_cast<int>(k), d.username, c.media.TouPic[n], n);
  // The third other user with no ready sent resets the table once; readySent keeps later records
  // from resetting it again.
  if (c.game.UserInNum == 3 && !c.game.readySent) {
    ClearMJImage();
    InitDesk();
    ResetGameData();
    c.game.readySent = true;
    f.Sysmsg[0]->clear();
    f.Sysmsg[0]->addItem(StartSoonText());
  }
  // Multiplier is a little-endian 32-bit value at Msg byte 234; nonzero shows the multiplier
  // labels.
  c.game.isWealthMutiple = static_cast<int32_t>(ReadU32LE(c.session.Msg, 234));
  if (c.game.isWealthMutiple != 0) {
    f.lbfont[1]->show();
    f.lbfont[2]->show();
    f.lbfont[0]->hide();
  }
  ShowSeatWealth(k, c.game.isWealthMutiple);
}

// The own record needs no name or avatar work here; it only hands the detail to the props plug-in
// and shows or hides the table multiplier.
void Table::OwnSeatRecord() {
  MainForm& f = *c.mainForm;
  if (c.shop.HasPropObj() && c.game.Detail[0].gold > 0) {
    if (!c.shop.SetUserinfo(c.game.Detail[0], c.game.custom[0].name, c.game.custom[0].seat, 0))
      c.shop.ShutOutProps();
    f.Tou[0]->hide();
    f.Tou[0]->setEnabled(false);
  }
  c.game.isWealthMutiple = static_cast<int32_t>(ReadU32LE(c.session.Msg, 234));
  if (c.game.isWealthMutiple != 0) {
    c.game.SeatBeishu[0] = c.game.isWealthMutiple;
    f.lbwealth->setText(QString::number(GetTableBeishu()));
    f.lbwealth->show();
    f.Imgwealth->show();
  } else {
    f.lbwealth->hide();
    f.Imgwealth->hide();
  }
}

// Fires once: SeatDrawWait is cleared and SeatNum set past four before the seat-change animation
// starts.
void Table::CompleteSeatDraw() {
  if (!SeatDrawWait || SeatNum != 4) return;
  SeatDrawWait = 0;
  SeatNum = 5;
  ShowChangeSeat(GetBitIndex(c.game.custom[0].seat), [this] { AfterSeatDraw(); });
}

// After the seat draw, gives each seated user a voice option not yet taken by someone of the same
// sex.
void Table::AfterSeatDraw() {
  ShowZhiNan();
  AnNiuDisabled[5] = false;
  AnNiuDisabled[6] = false;
  c.game.ManVoiceTaken.fill(0);
  c.game.WomanVoiceTaken.fill(0);
  c.svc.random->Randomize(c.svc.clock->SecondsSinceMidnight());
  auto pick = [&](CheckedArray<int16_t, 0, 5>& taken, int options) {
    // A random option; if taken, the first free one replaces it, and when all are taken the random
    // one is reused.
    int j = static_cast<int>(c.svc.random->Rnd() * options);
    if (taken[j]) {
      for (int free = 0; free < options; ++free)
        if (!taken[free]) {
          j = free;
          break;
        }
    }
    taken[j] = 1;
    return j;
  };
  for (long i = 0; i <= 3; ++i) {
    UserDetail& d = c.game.Detail[i];
    if (d.sex == 0) {
      const int j = pick(c.game.WomanVoiceTaken, 6);
      // Taking woman option 1 also marks option 3 taken.
      if (j == 1) c.game.WomanVoiceTaken[3] = 1;
      d.voice1 = QString::fromLatin1(kWomanVoices[j][0]);
      d.voice2 = QString::fromLatin1(kWomanVoices[j][1]);
    } else if (d.sex == 1) {
      const int j = pick(c.game.ManVoiceTaken, 5);
      d.voice1 = QString::fromLatin1(kManVoices[j][0]);
      d.voice2 = QString::fromLatin1(kManVoices[j][1]);
    }
    c.game.SeatVoice[i] = d.voice2;
    // Any sex other than 0 gets 3, while a sex other than 0 or 1 keeps its earlier voices.
    d.voiceSex = d.sex == 0 ? 2 : 3;
  }
}

}  // namespace qv
