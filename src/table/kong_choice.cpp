// The kong claim: every kong of the offered kinds the hand allows; one is
// requested at once, several become a stack of pictures to choose from.
#include <QLabel>
#include <string>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "session/protocol.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

namespace {
enum class KongKind { Added, OnDiscard, Concealed };
}  // namespace

void Table::FindGang() {
  GameState& g = c.game;
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  try {
    const SeatInfo& me = g.custom[0];
    const long first = me.handStart, last = me.handStart + me.handNum - 1;
    // Only the low byte of the flag that OnOffer stored is read, with one bit per kong kind.
    const int offered = g.OperateFlag & 0xFF;
    long n = 0;
    KongKind kind = KongKind::Added;
    // These are the codes the server listed with the offer; a candidate with one of these codes is
    // left out.
    auto inOfferList = [&](int16_t code) {
      for (long i = 0; i <= AnGangNum - 1; ++i)
        if (AnGangCard[i] == code) return true;
      return false;
    };
    // Records the slot and code at position n and draws the face into Gang[n]. Only the first
    // candidate's kind is kept, because kind is read only when there is exactly one candidate.
    auto append = [&](long slot, KongKind k) {
      GangPos[n] = static_cast<int16_t>(slot);
      GangTile[n] = me.mj[slot].pai;
      c.media.SetPictureFromRes(c.media.MJPic[tilegeo::Face(4, me.mj[slot].pai)],
                                QStringLiteral("GIF"), *f.Gang[n]);
      ++n;
      if (n == 1) kind = k;
    };
    auto firstHolding = [&](int16_t code) {
      return tilegeo::FirstSlot(first, last, -1, [&](long i) { return me.mj[i].pai == code; });
    };

    if (offered & OP_BUGANG) {
      // The fourth tile of an own peng; melds take three slots from slot 1.
      for (long m = 1; m <= me.sum - 5; m += 3) {
        if (me.mj[m].state != 3) continue;
        const long slot = firstHolding(me.mj[m].pai);
        if (slot >= 0 && !inOfferList(me.mj[m].pai)) append(slot, KongKind::Added);
      }
    }
    if (offered & OP_GANG) {
      // Counts copies of the last discard and, on reaching the third, offers the slot of the first
      // copy, so this kind gives at most one candidate.
      long copies = 0, firstCopy = -1;
      for (long i = first; i <= last; ++i) {
        if (me.mj[i].pai != lastOutCard) continue;
        if (++copies == 1) firstCopy = i;
        if (copies == 3) {
          append(firstCopy, KongKind::OnDiscard);
          break;
        }
      }
    }
    if (offered & OP_ANGANG) {
      // Tile codes in the order they first appear in the hand, with counts.
      CheckedArray<CheckedArray<int16_t, 0, 2>, 0, 14> rows;
      for (long i = first; i <= last; ++i) {
        for (long r = 0; r <= 14; ++r) {
          if (rows[r][0] == me.mj[i].pai) {
            ++rows[r][1];
            break;
          }
          if (rows[r][0] == 0) {
            rows[r][0] = me.mj[i].pai;
            rows[r][1] = 1;
            break;
          }
        }
      }
      for (long r = 0; r <= 13; ++r)
        if (rows[r][1] == 4 && !inOfferList(rows[r][0]))
          append(firstHolding(rows[r][0]), KongKind::Concealed);
    }

    // A single candidate is requested at once according to its kind, and the kong button hides.
    // Otherwise the other buttons hide and a five-second countdown starts.
    if (n == 1) {
      f.Operation[2]->hide();
      switch (kind) {
        case KongKind::Added:
          Send_BuGang(GangPos[0]);
          break;
        case KongKind::OnDiscard:
          Send_GangPai(GangPos[0]);
          break;
        case KongKind::Concealed:
          Send_AnGang(GangPos[0]);
          break;
      }
      return;
    }
    for (long k : {0L, 1L, 3L, 4L}) f.Operation[k]->hide();
    // The candidates rise from the claim-button row above the win button.
    const double w = 0.8 * CardW[0], h = 0.8 * CardH[0];
    for (long i = 0; i <= n - 1; ++i) {
      PictureCtl* g = f.Gang[i];
      g->setGeometry(f.Operation[3]->x(), tilegeo::Nearest(f.Operation[0]->y() - i * 0.8 * h),
                     static_cast<int>(w), static_cast<int>(h));
      g->show();
      g->raise();
      g->setEnabled(true);
    }
    StartChoiceCountdown(5);
  } catch (const RunTimeError& e) {
    s.RestoreLobby();
    c.rt.End(std::string("kong choice error: ") + e.what(), EndStatus::Error);
  }
}

}  // namespace qv
