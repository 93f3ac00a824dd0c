// Dispatcher
#include "app/conductor.h"
#include "desk/main_form.h"
#include "match/match.h"
#include "platform/controls.h"
#include "protocol/received_goods.h"
#include "protocol/received_play.h"
#include "protocol/received_prize_news.h"
#include "protocol/received_records.h"
#include "protocol/received_restore.h"
#include "protocol/received_session.h"
#include "session/session.h"
#include "shop/shop.h"

namespace qv {

// Every frame gives up its sequence number first; each decoder then reads the raw message in
// session.Msg, while info supplies only the id, and the whole of the user-info case.
void Conductor::ProcessRecvMsg(CmdInfo& info) {
  c.session.TakeSeqNum(c.session.Msg);
  // Any RunTimeError thrown by a decoder or a handler ends the client with an error status after
  // the lobby is restored.
  try {
    switch (info.id) {
      case CMD_DEAL:
        c.table.OnDeal(msg::Deal::Decode(c.session.Msg));
        return;
      case CMD_DISCARD:
        c.table.OnDiscard(msg::Discarded::Decode(c.session.Msg));
        return;
      case CMD_USER_NAME:
        c.table.OnUserName(msg::UserName::Decode(c.session.Msg));
        return;
      case CMD_NEW_HAND:
        c.table.OnNewHand(msg::NewHand::Decode(c.session.Msg));
        return;
      case CMD_DRAW:
        c.table.OnDraw(msg::HeaderOnly::Decode(c.session.Msg));
        return;
      case CMD_OFFER:
        c.table.OnOffer(msg::Offer::Decode(c.session.Msg));
        return;
      case CMD_OPERATE:
        c.claims.OnOperate(msg::Operated::Decode(c.session.Msg));
        return;
      case CMD_SETTLE:
        c.claims.OnSettle(msg::SettleTotal::Decode(c.session.Msg));
        return;
      case CMD_ANIMATION:
        c.table.OnAnimation(msg::HeaderOnly::Decode(c.session.Msg));
        return;
      case CMD_SORT_HAND:
        c.table.OnSortHand(msg::HeaderOnly::Decode(c.session.Msg));
        return;
      case CMD_TESK_CARD:
        c.claims.OnTeskCard(msg::OpenTiles::Decode(c.session.Msg));
        return;
      case CMD_CONTINUE:
        OnContinue(msg::ContinueMsg::Decode(c.session.Msg));
        return;
      case CMD_RESULT:
        c.claims.OnResult(msg::ResultRow::Decode(c.session.Msg));
        return;
      case CMD_LOGIN:
        OnLoginReply(msg::LoginReply::Decode(c.session.Msg));
        return;
      case CMD_CHAT:
        return;  // the frame reader handled it whole
      case CMD_USER_INFO:
        c.table.OnUserInfo(info);
        return;
      case CMD_USER_LEAVE:
        c.table.OnUserLeave(msg::UserLeave::Decode(c.session.Msg));
        return;
      case CMD_OTHER_EXIT:
        OnOtherExit(msg::SessionEnd::Decode(c.session.Msg));
        return;
      case CMD_READY:
        c.table.OnReady(msg::ReadyMark::Decode(c.session.Msg));
        return;
      case CMD_RECONNECT_REPLY:
        OnReconnectReply(msg::ReconnectReply::Decode(c.session.Msg));
        return;
      case CMD_WALL:
        c.spectator.OnTableRestore(msg::TableRestore::Decode(c.session.Msg));
        return;
      case CMD_DEALER:
        c.table.OnDealer(msg::HeaderOnly::Decode(c.session.Msg));
        return;
      case 46:
        // Handled only while the props plug-in runs: the score flag is set, then the raw message
        // is passed to it; otherwise it is dropped.
        if (c.shop.Prop_GameDllState > 0) {
          c.shop.Prop_ScoreMsg = true;
          c.shop.Rec_MSG(c.session.Msg);
        }
        return;
      case CMD_MATCH_TABLE:
        c.match.MsgDecode_47(c.session.Msg);
        return;
      case CMD_GOODS_LIST:
        c.shop.OnGoodsList(msg::GoodsList::Decode(c.session.Msg));
        return;
      case CMD_GOODS_CHANGE:
        c.shop.OnGoodsChange(msg::GoodsChange::Decode(c.session.Msg));
        return;
      case CMD_PRIZE_SORT:
        c.shop.ParsePrizeMsg(c.session.Msg);
        return;
      case CMD_PRIZE_POOL: {
        // Kinds 1 and 7 are the table's prize news; the rest are the matches'.
        const msg::PrizeNews news = msg::PrizeNews::Decode(c.session.Msg);
        // The message is decoded once to read its kind; the match decoder is still given the raw
        // message.
        if (news.kind == 1 || news.kind == 7)
          c.shop.OnPrizeNews(news);
        else
          c.match.MsgDecode_Match(c.session.Msg);
        return;
      }
      default:
        // Ids 72 to 99 go to the match decoder; any other unknown id goes to the props plug-in
        // when it runs and is otherwise dropped.
        if (info.id >= 72 && info.id <= 99) {
          c.match.MsgDecode_Match(c.session.Msg);
        } else if (c.shop.Prop_GameDllState > 0) {
          c.shop.Rec_MSG(c.session.Msg);
        }
        return;
    }
  } catch (const RunTimeError& e) {
    c.session.RestoreLobby();
    c.rt.End(std::string("dispatch error: ") + e.what(), EndStatus::Error);
  }
}

}  // namespace qv
