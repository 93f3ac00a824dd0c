#pragma once
// Claims: operation results, stood tiles, settlement and records.
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "claims/score_sheet.h"
#include "desk/context.h"
#include "platform/checked.h"
#include "protocol/received_records.h"
#include "table/table.h"

class QWidget;

namespace qv {

class HeroForm;
class RecordStore;
class ScoreForm;

class Claims {
 public:
  struct Deps : Context {
    Session& session;
    Table& table;
    Shop& shop;
    Chat& chat;
    Match& match;
  };
  explicit Claims(const Deps& d);
  ~Claims();

  // ---- Settlement and session-record windows (created hidden on first use) ----
  ScoreForm& Score();
  HeroForm& Hero();
  void UnloadScore();
  void UnloadHero();
  // Empties and hides the settlement and session-record windows.
  void ClearRecordWindows();
  // Shows a seat's name and avatar in the settlement and session-record windows.
  void ShowSeatInRecordWindows(int seat, const QString& name, int avatarRes);
  // A player's record at a seat: the session-record window shows the player,
  // the record user keeps them for the next settlement, and the settlement
  // window's avatar is only tagged with the avatar number: a settlement left
  // open keeps the players of its hand.
  void ShowPlayerRecord(int seat, const QString& name, int avatarRes, int avatarNumber);
  // Creates the settlement window's row of winning-hand tile pictures.
  void PrepareSettlementTiles();
  // Hides the settlement window's winning-hand tile pictures.
  void HideSettlementTiles();
  // The settlement window's avatar and name of a seat from its record user.
  void ShowRecordUser(ScoreForm& score, int seat);
  // Places a window over the middle of the table picture.
  void CentreOverTable(QWidget& w);
  // Centres the settlement window over the main window and shows it, unless
  // the next hand has begun.
  void ShowScoreOverMainForm();

  // The nickname and avatar number the record file keeps for a seat.
  struct RecordUser {
    QString name, PicIndex;
  };
  CheckedArray<RecordUser, 0, 3> ZhanjiUser;
  // Each seat's balance as the hand's last settlement row came: the
  // settlement opens with it when it is shown later (after the props
  // plug-in's score or chest round), whoever left or sat down meanwhile.
  CheckedArray<double, 0, 3> OpeningGold;
  void SetRecordUser(int seat, const QString& name, const QString& picIndex) {
    ZhanjiUser[seat].name = name;
    ZhanjiUser[seat].PicIndex = picIndex;
  }

  // ---- The settlement lists ----
  ScoreSheet sheet;
  // A line at the end of a list, a list emptied, a list's colour: in the sheet
  // and the settlement window alike.
  void AddScoreLine(long list, const QString& text);
  void ClearScoreList(long list);
  // The list's lines replaced by these, in one change of the list.
  void SetScoreLines(long list, const QStringList& lines);
  void SetScoreColour(long list, int32_t colour);

  // ---- End of a hand ----
  // The eight score-item lines of every seat and the winning hand's tiles.
  void ShowScoreItem();
  // Closes a won hand: settlement window, balances, session record, record
  // file, and the countdown to the next hand.
  void ShowEndScore();
  // A drawn hand's settlement with the props results; starts the next-hand countdown.
  void ShowRoundScore();
  // A seat's props result, when the plug-in gave one: its lines (each without
  // its colour code, which colours the list) between empty lines, and its
  // score added to the hand, the balance and the session.
  void AddPropsResult(long seat);
  void SettlePropsEnd();

  // ---- Record file: one section per finished hand of the table ----
  QString RecordFilePath() const;
  void SaveGameRecord(int16_t n);
  void LoadGameRecord(int16_t n);
  // Where each hand stands in the file, kept for the sitting.
  RecordStore& Record();

  // Lays out a seat's hand and its stood tiles.
  void ShowTeskCard(uint8_t seat, CheckedArray<int16_t, 0, 3>& values);
  // Shows a seat's operation: claim word, voice, meld and hand layout.
  void ShowOperate(int16_t op, uint8_t seat, CheckedArray<int16_t, 0, 2>& tiles, int used);
  // A claim bubble beside another seat (1..3) at left, top (pixels of the
  // table picture), with the word picture of wordSize inside; both shown in front.
  void PlaceClaimBubble(long rel, double left, double top, QSize wordSize);
  // The word picture of kind in the bubble and the seat's voice ending in code
  // ("02" ...); a kind below 0 loads no picture and plays an empty voice name.
  void SayClaim(long rel, long kind, const char* code);
  // The first win of a hand: every name green, the winner's red. False when
  // the hand has a winner already (nothing changes then).
  bool MarkWinner(long rel);

  // ---- Operation results (7) and stood tiles (15) ----
  // On a watched table the spectator's display shows operations instead;
  // the app points this at it.
  std::function<void(int16_t op, uint8_t seat, CheckedArray<int16_t, 0, 2>& tiles)>
      onWatchedOperation;
  void OnOperate(const msg::Operated& m);
  void OnTeskCard(const msg::OpenTiles& m);

  // ---- Settlement: totals (9) and rows (17) ----
  void OnSettle(const msg::SettleTotal& m);
  // The fourth message 9 of a hand: its housekeeping, and a drawn hand shown at once.
  void SettleHousekeeping();
  void ShowDrawnHand();
  void OnResult(const msg::ResultRow& m);
  // The prompts after a settled hand; frees the continue button.
  void ShowContinuePrompts();

  // ---- Continue message (16) ----
  void OnContinueQuestion(const msg::ContinueMsg& m);
  void OnHandStart(const msg::ContinueMsg& m);

 private:
  // One operation result as its branches read it; seat is relative by then.
  struct Operation {
    int16_t op;
    long seat;
    CheckedArray<int16_t, 0, 2>& tiles;
    CheckedArray<int16_t, 0, 2> tileSuit, tileRank;
    int16_t teskUsed;
    // The face picture of tile k in the operating seat's view.
    int16_t FaceOf(long k) const;
  };
  void ShowClaimBubble(int16_t op, long rel);
  void ChiPengResult(const Operation& o);
  void KongResult(const Operation& o);
  void AddedKongResult(const Operation& o);
  void WinResult(long rel);
  void OrderSideHand(long rel, int16_t teskUsed);
  // Another seat's meld tile at its slot's place in that seat's row.
  void PlaceMeldTile(long view, long slot);
  // Another seat's stood tiles after a meld used some of them.
  void RelayTeskTiles(long view, int16_t used);
  // Own stood tiles of code that a meld used, then the rest linked again.
  void RemoveOwnTesk(int16_t used, int16_t code);
  void LayHandsOpen();
  void LaySeatOpen(long s);
  void OnHeroShowHand(int n);
  Deps c;
  std::unique_ptr<ScoreForm> score_;
  std::unique_ptr<HeroForm> hero_;
  std::unique_ptr<RecordStore> record_;
};

}  // namespace qv
