// The answers to an offer: the five claim buttons, the kong and peng
// choices, and the right-click pass on the table.
#include <QLabel>

#include "chat/chat.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "interaction/interaction.h"
#include "platform/controls.h"
#include "session/guard.h"
#include "session/session.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {
constexpr int kRaise = 10;  // a raised stood tile, in design pixels
}

void Interaction::StopTurnCountdown() {
  c.game.CountDownNum = c.game.CountDownDef;
  c.game.TurnCountOn = false;
  c.mainForm->Number->hide();
  c.mainForm->Time_Img->hide();
}

void Interaction::ResetOperationButtons() {
  MainForm& f = *c.mainForm;
  for (long k = 0; k <= 4; ++k) {
    c.media.SetPictureFromRes(c.media.OperationPic[3 * k], QStringLiteral("GIF"), *f.Operation[k]);
    f.Operation[k]->setEnabled(false);
  }
}

void Interaction::PlayOwnClaimVoice(const char* code) {
  if (!c.media.VoiceOn) return;
  c.media.PlaySound(c.media.VoiceFile(c.game.Detail[0].VoiceCode(), QString::fromLatin1(code)),
                    false);
  c.media.SetSoundVolume(3000);
}

void Interaction::Operation_Click(int index) {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  Table& t = c.table;
  SeatInfo& me = g.custom[0];
  if (g.OperationState[index] < 2 || !g.TableEnabled || g.opState > 0) return;
  g.opState = 2;
  c.media.SetPictureFromRes(c.media.OperationPic[3 * index], QStringLiteral("GIF"),
                            *f.Operation[index]);
  f.Operation[index]->setEnabled(false);
  if (index >= 1 && index <= 3) StopTurnCountdown();
  t.CardW[0] = Nearest(tilegeo::kHand[0].w * c.session.ScaleX);
  t.CardH[0] = Nearest(tilegeo::kHand[0].h * c.session.ScaleY);
  g.AutoPlayCount = 0;
  g.AutoPlayFlag = false;
  auto hideButtons = [&] {
    for (long k = 0; k <= 4; ++k) f.Operation[k]->hide();
  };
  switch (index) {
    case 0: {  // declare the stood tiles
      g.TeskDeclared = true;
      g.canOutCard = false;
      g.TeskPhase = true;
      hideButtons();
      CmdInfo info;
      info.id = CMD_OPERATE;
      info.seat = me.seat;
      info.Value[0] = OP_TESK;
      c.session.SendCommand(info);
      g.opSent = true;
      for (long i = me.handStart; i <= me.handStart + me.handNum - 1; ++i)
        f.MJ_Image[me.mj[i].ind]->setEnabled(false);
      for (long j = 0; j <= g.firstFourNum[0] - 1; ++j) f.pic_TeskDummy[j]->setEnabled(false);
      for (long k = 0; k <= 3; ++k) t.TeskClickable[k] = 0;
      for (long i = 0; i <= 3; ++i) {
        if (t.TeskFlag[i] <= 0) continue;
        for (long j = 0; j <= g.firstFourNum[0] - 1; ++j) {
          if (t.firstFourCardvalue[j] != t.TeskFlag[i]) continue;
          PictureCtl* stood = f.pic_TeskDummy[j];
          stood->setEnabled(true);
          if (t.TeskClickable[j] == 0)
            stood->move(stood->x(), stood->y() - Nearest(kRaise * c.session.ScaleX));
          t.TeskClickable[j] = 1;
        }
      }
      // Nothing rises when the offer names no tile that still stands: the
      // player would otherwise wait out the countdown without knowing why.
      bool raised = false;
      for (long k = 0; k <= 3; ++k) raised = raised || t.TeskClickable[k] == 1;
      if (!raised) Guard([&] { c.chat.AddSysMsg(QStringLiteral("亮牌：没有可以打出的立牌。")); });
      t.StartChoiceCountdown(8);
      break;
    }
    case 1:  // peng
      g.canOutCard = false;
      hideButtons();
      PlayOwnClaimVoice("02");
      t.FindPeng(t.lastOutCard);
      break;
    case 2:  // kong; the kong search hides this button itself
      g.canOutCard = false;
      for (long k : {0, 1, 3, 4}) f.Operation[k]->hide();
      if (g.OperateFlag & OP_ANGANG) {
        t.SortHandCard(0, me.handNum, 0);
        t.FindTeskCard(me.handNum);
      }
      PlayOwnClaimVoice("03");
      t.FindGang();
      break;
    case 3:  // win
      g.canOutCard = false;
      t.Send_HuPai();
      PlayOwnClaimVoice("09");
      hideButtons();
      break;
    default:  // 4, pass
      hideButtons();
      if ((me.handNum - 2) % 3 != 0) StopTurnCountdown();
      if (!g.opSent) {
        t.SendPass();
        g.opSent = true;
      }
      break;
  }
  for (long k = 0; k <= 4; ++k) g.OperationState[k] = 0;
  ResetOperationButtons();
  g.opState = 1;
}

void Interaction::Gang_Click(int index) {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  Table& t = c.table;
  const SeatInfo& me = g.custom[0];
  if (!g.TableEnabled) return;
  // A click held back while its choice closed (answered, timed out or the
  // offer ended) answers nothing.
  if (index < 0 || index > 4 || f.Gang[index]->isHidden()) return;
  // The candidate's slot in the hand as it stands now: the hand may have
  // moved since the choice was listed.
  const long n = me.handStart + me.handNum;
  const int16_t tile = t.GangTile[index];
  const long p =
      tilegeo::FirstSlot(me.handStart, n - 1, -1, [&](long i) { return me.mj[i].pai == tile; });
  if (p < 0) return;
  t.GangPos[index] = static_cast<int16_t>(p);
  g.TurnCountOn = false;
  for (long k = 0; k <= 4; ++k) {
    f.Gang[k]->setEnabled(false);
    f.Gang[k]->hide();
    f.Operation[k]->hide();
  }
  if (g.OperateFlag & OP_BUGANG) {
    PlayOwnClaimVoice("03");
    const long q = p + 1 < n ? p + 1 : p - 1;
    // A chosen tile without an equal neighbour is the fourth of an exposed peng.
    if (me.mj[p].pai != me.mj[q].pai) {
      t.GangPos[0] = static_cast<int16_t>(p);
      t.Send_BuGang(static_cast<int16_t>(p));
      return;
    }
  }
  if (p + 3 < n && (g.OperateFlag & OP_ANGANG)) {
    PlayOwnClaimVoice("06");
    t.GangPos[0] = static_cast<int16_t>(p);
    t.Send_AnGang(static_cast<int16_t>(p));
    return;
  }
  if (p + 2 < n && (g.OperateFlag & OP_GANG)) {
    PlayOwnClaimVoice("03");
    t.GangPos[0] = static_cast<int16_t>(p);
    t.Send_GangPai(static_cast<int16_t>(p));
  }
}

void Interaction::pic_peng_Click(int index) {
  MainForm& f = *c.mainForm;
  // A click held back while the choice closed answers nothing.
  if (index < 0 || index > 3 || f.pic_peng[index]->isHidden()) return;
  for (long k = 0; k <= 3; ++k) {
    f.pic_peng[k]->SetPicture(QPixmap());
    f.pic_peng[k]->hide();
  }
  c.game.TeskInOpNum = c.table.PengChoice[index / 2];
  c.table.Send_PengPai(static_cast<uint8_t>(c.table.lastOutCard));
}

void Interaction::Pic1_MouseUp(int button) {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  if (!g.TableEnabled || f.Operation[4]->isHidden() || button != 2 || g.opState > 0) return;
  g.opState = 2;
  for (long k = 0; k <= 4; ++k) f.Operation[k]->hide();
  if ((g.custom[0].handNum - 2) % 3 != 0) StopTurnCountdown();
  if (!g.opSent) {
    c.table.SendPass();
    g.opSent = true;
  }
  ResetOperationButtons();
  g.opState = 1;
}

}  // namespace qv
