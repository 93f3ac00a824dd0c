#pragma once
// Table play: table layout, rounds (reset, walls, seat draw, dice), tile flow,
// own melds, operation requests.
#include <QString>
#include <cstdint>

#include "platform/checked.h"
#include "protocol/received_play.h"
#include "protocol/received_session.h"

namespace qv {

class Client;

class Table {
 public:
  explicit Table(Client& c) : c(c) {}

  // ---- Tile-flow messages: deal (1), discard (2), draw (5) ----
  void OnDeal(const msg::Deal& m);
  void OnDiscard(const msg::Discarded& m);
  void OnDraw(const msg::HeaderOnly& m);

  // ---- Layout ----
  int16_t BeishuX = 0, BeishuY = 0;
  CheckedArray<bool, 0, 8> AnNiuHover;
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
  void ShowChangeSeat(int seatIndex);
  void ShowZhiNan();
  void ShowSaiZi(int dealer, CheckedArray<int16_t, 0, 3>& values);

  // ---- Deal, draw and discard display ----
  int16_t lastOutCard = 0;   // tile code of the last tile put out
  uint8_t lastDrawSlot = 0;  // relative seat of the last discarder
  // A seat (seat bit) takes count tiles: a deal group (group 1, 2, 3) or a draw (group 0).
  void ShowJiePai(uint8_t seat, int16_t count, CheckedArray<int16_t, 0, 3>& tiles, int16_t group);
  // A seat (seat bit) discards tile; slot is not read.
  void ShowChuPai(uint8_t seat, int16_t tile, int16_t slot, int16_t faceDown, int16_t isTingDaida);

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
  void FindPeng(int16_t tile);
  void FindGang();

 private:
  void PlaceLastDiscard(uint8_t seat, int16_t count);
  void AdvanceDiscardCursor(long rel);
  void OwnDraw(CheckedArray<int16_t, 0, 3>& tiles, long t, int16_t oldNum);
  void OwnDealGroup(CheckedArray<int16_t, 0, 3>& tiles, int16_t count, long t, int16_t group);
  void OtherSeatTiles(long rel, int16_t count, long t, int16_t group);
  void TakeFromHead();
  void TakeFromTail();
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
  void ResumeTurnCountdown();
  void StartChoiceCountdown(int16_t seconds);

  void SetCardSizes();
  void HideTeskPictures(bool clearPictures);
  void LayWalls();
  Client& c;
};

}  // namespace qv
