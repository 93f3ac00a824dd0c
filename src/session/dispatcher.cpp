// Routing of received frames to their handlers.
#include "app/client.h"
#include "app/main_form.h"
#include "match/match.h"
#include "platform/controls.h"
#include "protocol/received_play.h"
#include "protocol/received_session.h"
#include "session/session.h"
#include "shop/shop.h"

namespace qv {

void Session::ProcessRecvMsg(CmdInfo& info) {
  // The sequence bytes are taken before dispatch, so every reply sent while handling this frame
  // echoes them; ids that KeepsSeqNum accepts leave the stored bytes unchanged.
  TakeSeqNum(Msg);
  try {
    switch (info.id) {
      case CMD_DEAL:
        // Deal, discard and draw frames are decoded into typed records from the raw frame; the
        // other handlers get the decoded header.
        c.table.OnDeal(msg::Deal::Decode(Msg));
        return;
      case CMD_DISCARD:
        c.table.OnDiscard(msg::Discarded::Decode(Msg));
        return;
      case CMD_USER_NAME:
        OnUserName(info);
        return;
      case CMD_NEW_HAND:
        OnNewHand(info);
        return;
      case CMD_DRAW:
        c.table.OnDraw(msg::HeaderOnly::Decode(Msg));
        return;
      case CMD_OFFER:
        OnOffer(info);
        return;
      case CMD_OPERATE:
        OnOperate(info);
        return;
      case CMD_SETTLE:
        OnSettle(info);
        return;
      case CMD_ANIMATION:
        OnAnimation(info);
        return;
      case CMD_SORT_HAND:
        OnSortHand(info);
        return;
      case CMD_TESK_CARD:
        OnTeskCard(info);
        return;
      case CMD_CONTINUE:
        OnContinue(info);
        return;
      case CMD_RESULT:
        OnResult(info);
        return;
      case CMD_LOGIN:
        OnLoginReply(info);
        return;
      case CMD_CHAT:
        return;  // the frame reader handled it whole
      case CMD_USER_INFO:
        OnUserInfo(info);
        return;
      case CMD_USER_LEAVE:
        OnUserLeave(info);
        return;
      case CMD_OTHER_EXIT:
        OnOtherExit(info);
        return;
      case CMD_READY:
        OnReady(info);
        return;
      case CMD_RECONNECT_REPLY:
        OnReconnectReply(info);
        return;
      case CMD_WALL:
        OnWall(info);
        return;
      case CMD_DEALER:
        OnDealer(info);
        return;
      // Frame 46 goes to the props plug-in, marked as a score message, only while the plug-in is
      // loaded; otherwise it is dropped.
      case 46:
        if (c.shop.Prop_GameDllState > 0) {
          c.shop.Prop_ScoreMsg = true;
          c.shop.Rec_MSG(Msg);
        }
        return;
      case CMD_MATCH_TABLE:
        c.match.MsgDecode_47(Msg);
        return;
      default:
        // Ids 72 to 99 go to the match decoder; any other unlisted id goes to a loaded props
        // plug-in and is dropped otherwise.
        if (info.id >= 72 && info.id <= 99) {
          c.match.MsgDecode_Match(Msg);
        } else if (c.shop.Prop_GameDllState > 0) {
          c.shop.Rec_MSG(Msg);
        }
        return;
    }
  } catch (const RunTimeError& e) {
    // A run-time error in any handler brings the lobby window back and ends the client with an
    // error status.
    RestoreLobby();
    c.End(std::string("dispatch error: ") + e.what(), EndStatus::Error);
  }
}

// Puts the turn display back to idle: no discard allowed, the countdown stopped and reset to its
// default, and each operation button hidden, disabled and given the first of its three pictures
// (button k takes OperationPic[3*k], so button 2 takes entry 6).
void Session::ResetTurnDisplay() {
  MainForm& f = *c.mainForm;
  canOutCard = false;
  TurnCountOn = false;
  CountDownNum = CountDownDef;
  f.Time_Img->hide();
  f.Number->hide();
  for (long k = 0; k <= 4; ++k) {
    f.Operation[k]->setEnabled(false);
    f.Operation[k]->hide();
    c.media.SetPictureFromRes(c.media.OperationPic[3 * k], QStringLiteral("GIF"), *f.Operation[k]);
  }
}

// Filled in by the table-play messages.
void Session::OnWall(CmdInfo&) {}

}  // namespace qv
