// The player info message (20): who sits where, and how each seat is shown.
#include <QLabel>
#include <QListWidget>

#include "app/client.h"
#include "app/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/random.h"
#include "platform/web_pane.h"
#include "session/session.h"
#include "session/tiles.h"

namespace qv {

namespace {

// This is the resource type passed to every SetPictureFromRes call below.
const QString kGif = QStringLiteral("GIF");

// Avatar number from the picture name: "m1".."m10" give 0..9, "w1".."w10" 10..19.
int AvatarNumber(const QString& pic) {
  // Reading past the name or finding a non-digit throws TypeMismatch, which also stops
  // ShowSeatRecord for that seat.
  auto digit = [&](qsizetype i) {
    if (i >= pic.size() || !pic[i].isDigit())
      throw RunTimeError(ErrNo::TypeMismatch, "avatar name");
    return pic[i].digitValue();
  };
  int n;
  if (pic.size() == 2)
    n = digit(1) - 1;
  else if (pic.size() == 3)
    n = digit(1) * 10 + digit(2) - 1;
  else
    throw RunTimeError(ErrNo::TypeMismatch, "avatar name");
  // For example, "m3" gives 2 and "w10" gives 9 + 10 = 19, while "m12" gives 11 and so falls back
  // to 0. Any first letter other than 'w' gives 0..9.
  if (n >= 10) n = 0;
  if (pic[0] == QChar('w')) n += 10;
  return n;
}

// These colours are indexed by vip 0..6, the range ShowSeatRecord checks before it reads them.
const QColor kVipColours[7] = {{128, 255, 255}, {112, 245, 137}, {2, 101, 237}, {255, 255, 0},
                               {235, 36, 36},   {181, 46, 238},  {255, 132, 0}};

// Voice options per option number: {voice1, voice2}.
const char* const kWomanVoices[6][2] = {{"27", "10"}, {"27", "20"}, {"27", "30"},
                                        {"27", "30"}, {"27", "10"}, {"27", "20"}};
// pick in CompleteSeatDraw chooses the row index of this table or of kWomanVoices.
const char* const kManVoices[5][2] = {
    {"27", "10"}, {"27", "30"}, {"27", "30"}, {"27", "10"}, {"27", "10"}};

}  // namespace

void Session::OnUserInfo(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  // Props stay in use only when Msg[255] is 0 and Prop_swicth is 1, and the DLL starts only from
  // state 0. Otherwise the state becomes -1, which shuts every path that checks it against zero.
  if (Msg[255] == 0 && Prop_swicth == 1) {
    if (c.shop.Prop_GameDllState == 0) c.shop.InitGameDll();
  } else {
    c.shop.Prop_GameDllState = -1;
  }
  info.seat = info.seat & 0xF;
  BackToLobby = false;

  // A watcher stores each record in the first slot whose byte 3 is zero; only the record that
  // fills slot 3 goes on to LoadTableUsers and the seat display.
  if (isWatching) {
    long slot = -1;
    for (long i = 0; i <= 3; ++i)
      if (Pm2[i][3] == 0) {
        slot = i;
        break;
      }
    // A fifth record has no free slot: nothing to store or seat.
    if (slot < 0) return;
    Pm2[slot] = Msg;
    if (slot != 3) return;
    LoadTableUsers();
  }

  if (ShuffleWanted || TimerShuffle->Enabled() || f.LblShuffle->isVisible()) {
    TimerShuffle->SetEnabled(false);
    f.LblShuffle->hide();
    f.ImgShuffle->hide();
    ShuffleWanted = false;
    ShuffleShown = false;
  }
  f.WebBrowser2->hide();

  const QString account = AccountText(Msg, 168, 183);
  // While a seat draw is waiting, every message counts toward the four that CompleteSeatDraw
  // needs.
  if (c.table.SeatDrawWait) ++c.table.SeatNum;

  long k = 0;
  bool ownSeatBit = false;
  // 15 shows slot 0; a single bit is either the own seat or a relative slot; 0 places a newcomer;
  // any other value falls back to slot 0.
  switch (info.seat) {
    case 15:
      k = 0;
      c.interaction.AnNiuDisabled[2] = false;
      break;
    case 1:
    case 2:
    case 4:
    case 8:
      if (c.shop.HasPropObj())
        for (int v = 1; v <= 3; ++v) c.shop.rec_state(2, true);
      if (info.seat == custom[0].seat) {
        ownSeatBit = true;
      } else {
        // For example, own index 1 and other index 3 give (1 + 4 - 3) % 4 = 2.
        k = (GetBitIndex(custom[0].seat) + 4 - GetBitIndex(info.seat)) % 4;
      }
      break;
    case 0: {
      // The first newcomer takes slot 1; later ones take the first slot from 1..3 whose Nid label
      // is empty.
      if (UserInNum == 0) {
        k = 1;
      } else {
        k = 0;  // no free seat: falls back to the own seat
        for (long i = 1; i <= 3; ++i)
          if (f.Nid[i]->text().isEmpty()) {
            k = i;
            break;
          }
      }
      custom[k].name = account;
      ++UserInNum;
      // The third arrival before any hand has been played brings this window forward and minimizes
      // the lobby.
      if (UserInNum == 3 && HandPlayed == 0) {
        f.showNormal();
        MinimizeLobby();
        f.setFocus();
      }
      break;
    }
    default:
      k = 0;
      break;
  }

  // The own seat updates only props and wealth; every other slot gets its name, OK mark and full
  // display.
  if (ownSeatBit) {
    OwnSeatRecord();
  } else {
    custom[k].name = account;
    if (Msg[208] == 1) {
      f.OK[k]->show();
      f.OK[k]->raise();
    }
    ShowSeatRecord(k);
  }
  // This runs for every message, but it acts only once the draw has counted four.
  CompleteSeatDraw();
}

void Session::ShowSeatRecord(long k) {
  MainForm& f = *c.mainForm;
  UserDetail& d = Detail[k];
  ParseDetailInfo(d, Msg);
  // The seat bit comes from custom[k].seat, or is derived from k when that is zero.
  if (c.shop.HasPropObj() && d.gold > 0) {
    const uint8_t bit = custom[k].seat != 0
                            ? custom[k].seat
                            : static_cast<uint8_t>(GetBitValue(static_cast<int16_t>(k)));
    // A refused SetUserinfo exits props and sets the state to -1, so later checks for a state
    // above zero skip them.
    if (!c.shop.SetUserinfo(d, custom[k].name, bit, static_cast<int>(k))) {
      c.shop.ExitProp(0);
      c.shop.Prop_GameDllState = -1;
    }
    f.Tou[k]->hide();
    f.Tou[k]->setEnabled(false);
    c.shop.rec_state(2, true);
  }
  ClearTableWhenAllReady();
  // An unreadable picture name throws here, before the avatar and labels are set.
  const int n = AvatarNumber(d.pic);
  c.media.SetPictureFromRes(c.media.TouPic[n], kGif, *f.Tou[k]);
  f.Nid[k]->setText(QStringLiteral("[") + d.tag + QStringLiteral("] ") + d.username);
  f.Cash[k]->setText(QString::number(d.gold, 'f', 0) + QStringLiteral("金币"));
  f.Level[k]->setText(d.levelTitle);
  // Name colours cover vip 0..6, while badges cover only 1..6, with a resource number of 906 + 4 *
  // vip; vip 1 gives 910 and vip 6 gives 930.
  if (d.vip >= 0 && d.vip <= 6) {
    QPalette pal = f.Nid[k]->palette();
    pal.setColor(QPalette::WindowText, kVipColours[d.vip]);
    f.Nid[k]->setPalette(pal);
  }
  if (d.vip >= 1 && d.vip <= 6) {
    f.img_vip[k]->show();
    c.media.SetPictureFromRes(906 + 4 * d.vip, kGif, *f.img_vip[k]);
    f.img_vip[k]->raise();
    VipAniCount[k] = 0;
    VipAniFrame[k] = 1;
    VipAniOn = true;
  } else {
    f.img_vip[k]->hide();
    VipAniCount[k] = 0;
  }
  c.claims.ShowSeatInRecordWindows(static_cast<int>(k), d.username, c.media.TouPic[n]);
  c.claims.SetRecordUser(static_cast<int>(k), d.username, QString::number(n));
  // The table is reset once at three players; readySent blocks a repeat until ShowContinuePrompts
  // clears it.
  if (UserInNum == 3 && !readySent) {
    c.table.ClearMJImage();
    c.table.InitDesk();
    c.table.ResetGameData();
    readySent = true;
    f.Sysmsg[0]->clear();
    f.Sysmsg[0]->addItem(QStringLiteral("游戏将在15秒内开始"));
  }
  // Bytes 234..237 are read little-endian; a non-zero value is stored for slot k, and the shown
  // figure comes from GetTableBeishu.
  isWealthMutiple = static_cast<int32_t>(ReadU32LE(Msg, 234));
  if (isWealthMutiple != 0) {
    f.lbfont[1]->show();
    f.lbfont[2]->show();
    f.lbfont[0]->hide();
    SeatBeishu[k] = isWealthMutiple;
    f.lbwealth->setText(QString::number(GetTableBeishu()));
    PlaceWealthIndicator();
    f.Imgwealth->show();
    f.lbwealth->show();
  } else {
    f.Imgwealth->hide();
    f.lbwealth->hide();
  }
}

// Unlike ShowSeatRecord, this uses custom[0].seat directly and sets no avatar or name labels.
void Session::OwnSeatRecord() {
  MainForm& f = *c.mainForm;
  if (c.shop.HasPropObj() && Detail[0].gold > 0) {
    if (!c.shop.SetUserinfo(Detail[0], custom[0].name, custom[0].seat, 0)) {
      c.shop.ExitProp(0);
      c.shop.Prop_GameDllState = -1;
    }
    f.Tou[0]->hide();
    f.Tou[0]->setEnabled(false);
  }
  isWealthMutiple = static_cast<int32_t>(ReadU32LE(Msg, 234));
  if (isWealthMutiple != 0) {
    SeatBeishu[0] = isWealthMutiple;
    f.lbwealth->setText(QString::number(GetTableBeishu()));
    f.lbwealth->show();
    f.Imgwealth->show();
  } else {
    f.lbwealth->hide();
    f.Imgwealth->hide();
  }
}

// Setting SeatNum to 5 and SeatDrawWait to 0 makes this run once for each draw.
void Session::CompleteSeatDraw() {
  if (!c.table.SeatDrawWait || c.table.SeatNum != 4) return;
  c.table.SeatDrawWait = 0;
  c.table.SeatNum = 5;
  c.table.ShowChangeSeat(GetBitIndex(custom[0].seat));
  c.table.ShowZhiNan();
  c.interaction.AnNiuDisabled[5] = false;
  c.interaction.AnNiuDisabled[6] = false;
  ManVoiceTaken.fill(0);
  WomanVoiceTaken.fill(0);
  c.svc.random->Randomize(c.svc.clock->SecondsSinceMidnight());
  // The index is Rnd scaled by options and truncated; a taken index moves to the first free one,
  // and if every option is taken, the taken index is used again.
  auto pick = [&](CheckedArray<int16_t, 0, 5>& taken, int options) {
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
    UserDetail& d = Detail[i];
    if (d.sex == 0) {
      const int j = pick(WomanVoiceTaken, 6);
      // Choosing woman option 1 also marks option 3 as taken for the seats that follow.
      if (j == 1) WomanVoiceTaken[3] = 1;
      d.voice1 = QString::fromLatin1(kWomanVoices[j][0]);
      d.voice2 = QString::fromLatin1(kWomanVoices[j][1]);
    } else if (d.sex == 1) {
      const int j = pick(ManVoiceTaken, 5);
      d.voice1 = QString::fromLatin1(kManVoices[j][0]);
      d.voice2 = QString::fromLatin1(kManVoices[j][1]);
    }
    // A seat whose sex is neither 0 nor 1 keeps its earlier voices but still gets SeatVoice and
    // voiceSex 3.
    SeatVoice[i] = d.voice2;
    d.voiceSex = d.sex == 0 ? 2 : 3;
  }
}

}  // namespace qv
