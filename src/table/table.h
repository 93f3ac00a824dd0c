#pragma once
// Table play: table layout, rounds (reset, walls, seat draw, dice), tile flow,
// own melds, operation requests.
#include <QString>
#include <cstdint>
#include <functional>

#include "chat/chat.h"
#include "desk/context.h"
#include "match/match.h"
#include "platform/checked.h"
#include "protocol/received_play.h"
#include "protocol/received_session.h"
#include "session/session.h"
#include "shop/shop.h"

class QColor;

namespace qv {

class Table {
 public:
  struct Deps : Context {
    Session& session;
    Shop& shop;
    Chat& chat;
    Match& match;
  };
  explicit Table(const Deps& d) : c(d) {}

  // ---- Tile-flow messages: deal (1), discard (2), draw (5) ----
  // On a watched table the spectator's display takes the tiles and the
  // discards instead; the app points these at it.
  std::function<void(uint8_t seat, int count, CheckedArray<int16_t, 0, 3>& tiles)> onWatchedTake;
  std::function<void(uint8_t seat, int16_t tile, int16_t blink, std::function<void()> then)>
      onWatchedDiscard;
  void OnDeal(const msg::Deal& m);
  void OnDiscard(const msg::Discarded& m);
  // What a discard message does once its tile lies in the row: the seat's stood tiles.
  void AfterDiscard(uint8_t seatBit, int faceDown, int stoodLeaves);
  void OnDraw(const msg::HeaderOnly& m);

  // ---- Layout ----
  int16_t BeishuX = 0, BeishuY = 0;
  CheckedArray<bool, 0, 8> AnNiuHover;
  CheckedArray<bool, 0, 8> AnNiuDisabled;
  CheckedArray<int16_t, 0, 3> TeskClickable;
  int16_t SeatDrawWait = 0;
  double roombase = 0;
  int16_t direction = 0;
  CheckedArray<int16_t, 0, 4> zhanjianGang, zhanjimingGang, zhanjiPeng;
  CheckedArray<int16_t, 0, 20> zhanjipai;
  int16_t zhanjiHuNum = 0;  // tile pictures of the recorded winning hand
  QString WealthText;
  // Settlement rows per seat (message 17): 0 hand type, 1 缺, 2 wait type,
  // 3 龙, 4 exposed kongs, 5 concealed kongs, 6 discarded the winning tile,
  // 7 was ready then, 8 包胡, 9 dealer, 10 self-drawn, 11 base stake, 13 currency.
  CheckedArray<CheckedArray<int16_t, 0, 16>, 0, 3> EndScoreTab;
  QString ResultText;
  void InitUserPanel();
  void InitUserInfoPos();
  void InitDeskCtrl();

  // ---- Round data ----
  CheckedArray<double, 0, 3> HandScore;
  int16_t drawState = -1;
  int16_t SeatNum = 0;
  CheckedArray<CheckedArray<int16_t, 0, 17>, 1, 3> SlotTab;
  CheckedArray<int16_t, 0, 23> OutImgList;
  int16_t OutImgNum = 0;
  CheckedArray<CheckedArray<int16_t, 0, 7>, 0, 3> SeenTiles;
  int16_t WinSeat = -1;
  CheckedArray<int32_t, 0, 3> FengDing;  // seats whose score the hand capped
  int16_t Fen_Num = 0;
  void ResetGameData();
  void ClearGameData() { ResetGameData(); }

  // ---- Walls ----
  CheckedArray<int16_t, 0, 3> CardW, CardH;
  CheckedArray<int16_t, 0, 3> firstFourCardvalue, firstFourCardind, TeskFlag, AnGangCard;
  int16_t AnGangNum = 0;
  CheckedArray<bool, 0, 3> SeatFlag4;
  CheckedArray<double, 0, 3> SubTotal;
  CheckedArray<int16_t, 0, 3> TeskAllow;
  CheckedArray<CheckedArray<int16_t, 0, 3>, 1, 3> TeskTab1, TeskTab2;
  bool TeskClicked = false;
  CheckedArray<int16_t, 0, 15> OpImgList, OpCardList, OpSeatList;
  int16_t OpListNum = 0;
  int16_t ZhahuLevel = 0, ZhahuAnswer = 0;
  bool AutoHu = false;
  void ClearMJImage();
  void InitDesk();
  void ShowWall();

  // ---- Seat draw, compass, dice ----
  // The seat draw and the dice take their time while the window goes on:
  // the next frame waits, and then runs when they are done.
  void ShowChangeSeat(int seatIndex, std::function<void()> then = {});
  void ShowZhiNan();
  using DiceThen = std::function<void(const CheckedArray<int16_t, 0, 3>& values)>;
  void ShowSaiZi(int dealer, CheckedArray<int16_t, 0, 3>& values, DiceThen then = {});

  // ---- Deal, draw and discard display ----
  int16_t lastOutCard = 0;   // tile code of the last tile put out
  uint8_t lastDrawSlot = 0;  // relative seat of the last discarder
  // A seat (seat bit) takes count tiles: a deal group (group 1, 2, 3) or a draw (group 0).
  // A draw that files a discard first shows the discard a while longer.
  void ShowJiePai(uint8_t seat, int16_t count, CheckedArray<int16_t, 0, 3>& tiles, int16_t group);
  // The wall's next image moves on at the head, or at the tail (in stack pairs).
  void TakeFromHead();
  void TakeFromTail();
  // A seat's discard row moves on by one tile, wrapping after eight.
  void AdvanceDiscardCursor(long rel);
  // The right seat's discard joins its rows' stacking order.
  void StackRightDiscard(int16_t image);
  // A seat (seat bit) discards tile; slot is not read.
  // The discard effect sounds a moment first; then runs after the discard is shown.
  void ShowChuPai(uint8_t seat, int16_t tile, int16_t slot, int16_t faceDown, int16_t isTingDaida,
                  std::function<void()> then = {});

  // ---- Own meld display (the operation result of the own seat) ----
  void ShowPengPai(CheckedArray<int16_t, 0, 2>& p);
  void ShowGangPai(int16_t v, CheckedArray<int16_t, 0, 2>& p);
  void ShowAnGang(int16_t v, CheckedArray<int16_t, 0, 2>& p);
  void DelHandTile(int16_t v);

  // ---- Claim requests (message 7); each marks the offer answered ----
  void Send_PengPai(uint8_t t);
  void Send_GangPai(int16_t v);
  void Send_AnGang(int16_t v);
  void Send_BuGang(int16_t v);
  void Send_HuPai();

  // ---- Peng and kong choices ----
  CheckedArray<int16_t, 0, 1> PengChoice;
  CheckedArray<int16_t, 0, 9> GangPos;
  // The tile of each kong candidate, to find its slot again in the hand as it
  // stands when the candidate is chosen.
  CheckedArray<int16_t, 0, 9> GangTile;
  void FindPeng(int16_t tile);
  void FindGang();

  // ---- Hand helpers over the seats' records ----
  void SortHandCard(int seat, int count, int mode);
  bool IsOwnHandImage(int16_t imageIndex);
  int16_t FindOwnHandImage(int16_t imageIndex);
  void SetTilePicture(int16_t imageIndex, int16_t picture);
  int32_t GetTableBeishu() const;

  // ---- Tile clicks ----
  // The pointer over a tile image: raises the own hand tile under it.
  void MJ_Image_MouseMove(int index);
  // A click on a tile image (button 1 left, 2 right): discards an own
  // concealed tile when allowed, or passes on a right click elsewhere.
  void MJ_Image_MouseDown(int index, int button, int shift, int x, int y);
  // A click on an own stood tile.
  void pic_TeskDummy_MouseDown(int index, int button, int shift, int x, int y);
  // Queues a pass (message 7) for the own seat.
  void SendPass();
  // The main loop's hide-all key when the player keeps missing the turn; the
  // app points it at the table's key handler.
  std::function<void()> onHideAllKey;

  // ---- Own stood-tile bookkeeping ----
  // Re-links the own stood tiles to the first count concealed slots after the hand changed.
  void FindTeskCard(int16_t count);
  // Takes own stood tile teskIndex out of the set; the rest keep their order.
  void DelTeskCard(int16_t teskIndex);

  // What the record windows show of the seats; the app points these at the
  // claims. A watched table's seating shows its players in both windows; a
  // player's record (message 20) goes to the session record and to what the
  // next settlement shows, while an open settlement keeps its hand's players.
  // A watched seat's avatar number is -1 when its picture name has none.
  std::function<void(int seat, const QString& name, int avatarPicture, int avatarNumber)>
      onSeatShown;
  std::function<void(int seat, const QString& name, int avatarPicture, int avatarNumber)>
      onRecordUser;

  // ---- Messages of the table: names (3), new hand (4), offers (6), game
  // start (13), hand sort (14), player info (20), player leave (21), ready
  // (23), dealer (41) ----
  void OnUserName(const msg::UserName& m);
  void OnNewHand(const msg::NewHand& m);
  void OnOffer(const msg::Offer& m);
  void OnAnimation(const msg::HeaderOnly& m);
  void OnSortHand(const msg::HeaderOnly& m);
  void OnUserInfo(CmdInfo& info);
  void OnUserLeave(const msg::UserLeave& m);
  void OnReady(const msg::ReadyMark& m);
  void OnDealer(const msg::HeaderOnly& m);
  // Message 20's parts: another seat's record, the own seat's, the seat draw.
  void ShowSeatRecord(long k);
  void OwnSeatRecord();
  void CompleteSeatDraw();
  // What follows the seat draw: the compass and the seats' voices.
  void AfterSeatDraw();
  // Seats a watched table at once from the four stored user records.
  void LoadTableUsers();
  // The ready marks of the three other seats are up after a hand: clear the
  // table for the next one.
  void ClearTableWhenAllReady();
  // Places the wealth picture and its value for the text the value holds.
  void PlaceWealthIndicator();
  // On a table with wealth multiples, a seat's multiple and the table's sum
  // shown; elsewhere the wealth picture and value hidden.
  void ShowSeatWealth(long seat, int32_t multiple);
  // A seat's ready mark up or down, and its shown name (empty: the seat is
  // free); each keeps the seat's record and its control together.
  void ShowReadyMark(long seat, bool up);
  void ShowSeatName(long seat, const QString& text);
  // Empties another seat (1..3) whose player left: its display and record.
  void EmptyOtherSeat(long j);
  // The session-end window with a text, topmost and centred over the main window.
  void ShowOtherExit(const QString& text);
  // The time of day as the departure lines write it: "9:5:7".
  QString DepartureTime() const;
  // A watched table lost a player: the message, then the end.
  [[noreturn]] void EndWatching();

  // ---- Turn display and countdowns ----
  void ResetTurnDisplay();
  void SetNumberColour(const QColor& colour);
  void ShowCountdown(int16_t seconds);
  // The main loop's countdown steps: the turn's, with the automatic play at
  // its end, and the next hand's.
  void TurnCountdownStep();
  void NextCountdownStep();
  // The seat-shuffle text and the seat-change page, shown and animated.
  void ShowShuffleText();
  // Starts the next-hand countdown at seconds; not once the game at this
  // table is over (BackToLobby).
  void StartNextCountdown(int16_t seconds);
  // The game at this table is over: both countdowns stop, their clock goes
  // and no status line still promises a next hand.
  void EndCountdowns();
  // The status lines that promise the next hand.
  static QString StartSoonText();
  static QString ContinuePromptText();
  // Queues message 7 with an operation code and marks the offer answered.
  void SendOperation(int16_t op);
  void AutoDiscard();
  // Restarts the turn countdown at seconds, in green.
  void StartChoiceCountdown(int16_t seconds);

 private:
  void PlaceLastDiscard(uint8_t seat);
  // The taken tiles into the seat's hand row (ShowJiePai after the discard).
  void LayTakenTiles(uint8_t seat, int16_t count, CheckedArray<int16_t, 0, 3>& tiles,
                     int16_t group);
  void OwnDraw(CheckedArray<int16_t, 0, 3>& tiles, long t, int16_t oldNum);
  // The complete dealt hand comes back sorted.
  void SortDealtHand();
  void ShowDiscardNow(uint8_t seat, int16_t tile, int16_t faceDown, int16_t isTingDaida);
  // The rest of the new hand's start once the dice have been thrown.
  void DiceThrown(long dealer, const CheckedArray<int16_t, 0, 3>& values, uint8_t diceDouble);
  void TumbleDice();
  void ShowDiceFaces(int16_t first, int16_t second);
  void OwnDealGroup(CheckedArray<int16_t, 0, 3>& tiles, int16_t count, long t, int16_t group);
  void OtherSeatTiles(long rel, int16_t count, long t, int16_t group);
  void OtherDiscard(long rel, int16_t tile, int16_t faceDown);
  void OwnPreselectedDiscard(int16_t tile, int16_t isTingDaida);
  void OwnDiscard(int16_t tile, int16_t isTingDaida);
  void CentreTile(long image, int16_t w, int16_t h);
  void ShiftSlots(long from, long downTo, long by, bool moving);
  void PlaceMeldTiles(int picture, bool keepSize, bool front, CheckedArray<int16_t, 0, 2>& p,
                      bool perTileFaces);
  void LayFourthTile(int16_t image, int16_t code);
  void SetOwnSizes(int w, int h);
  void KongRequest(int16_t v, int16_t state, int16_t op);
  void SendOperationRequest(int16_t op, int16_t w1, int16_t w2, int16_t w3);
  int16_t CountTeskCopies(int16_t code) const;
  void ShowPengOptions(int16_t tile);
  void DiscardOwnTile(int16_t image);
  // The pass of an offer not yet answered (none while the table only follows).
  void PassOpenOffer();
  void RightClickPass();

  void SetCardSizes();
  void ClearTeskPictures();
  void LayWalls();
  Deps c;
};

}  // namespace qv
