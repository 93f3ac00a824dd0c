/*
 * Sets up the match component with its ranking colours and column widths, creates the panel
 * controls on first use, and routes each match message to its handler. The handler is picked by
 * the message number in byte 3 of the frame. The controls hang off the main form and clock taken
 * from Deps.
 */
#include "match/match.h"

#include "match/match_controls.h"

namespace qv {

// Each element of both checked arrays gets its starting value here, covering SortColor 0..3 and
// SortColWidth 0..2, before any ranking page is drawn.
Match::Match(const Deps& d) : c(d) {
  SortColor[0] = 0xE5FF;
  SortColor[1] = 0xFF03;
  SortColor[2] = 0xFFFE00;
  SortColor[3] = 0xFFFFFF;
  SortColWidth[0] = 55;
  SortColWidth[1] = 160;
  SortColWidth[2] = 90;
}

Match::~Match() = default;

// The controls need the main form and the clock, so they are made on the first call, not in the
// constructor. Every later call returns the same object.
MatchControls& Match::Ui() {
  if (!ui_) ui_ = std::make_unique<MatchControls>(*c.mainForm, *c.svc.clock);
  return *ui_;
}

// Match messages 72..99 that the dispatcher passes on; 85, 86 and 94 are the
// shop's and 76, 84 and 96..99 carry nothing the client uses.
void Match::MsgDecode_Match(Frame& frame) {
  // 77 and 78 share one handler and differ only by the final flag. Any number without a case is
  // dropped without a reply.
  switch (frame[3]) {
    case 72:
      OnSignUp72(frame);
      break;
    case 73:
      OnWithdraw73(frame);
      break;
    case 74:
      OnMyMatches74(frame);
      break;
    case 75:
      OnStartEnd75(frame);
      break;
    case 77:
      OnPlace77_78(frame, false);
      break;
    case 78:
      OnPlace77_78(frame, true);
      break;
    case 79:
      OnSortPage79(frame);
      break;
    case 80:
      OnMatchConfig(frame);
      break;
    case 81:
      OnServerTime81(frame);
      break;
    case 82:
      OnCurrentMatches82(frame);
      break;
    case 83:
      OnNextRun83(frame);
      break;
    case 87:
      On87(frame);
      break;
    case 88:
      On88(frame);
      break;
    case 89:
      On89(frame);
      break;
    case 90:
      On90(frame);
      break;
    case 91:
      On91(frame);
      break;
    case 92:
      On92(frame);
      break;
    case 93:
      On93(frame);
      break;
    case 95:
      OnPrizeNews95(frame);
      break;
    default:
      break;
  }
}

}  // namespace qv
