#pragma once
// Matches: timed tournaments.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "chat/chat.h"
#include "desk/context.h"
#include "match/goods.h"
#include "match/match_records.h"
#include "session/frame.h"
#include "session/session.h"

class QWidget;

namespace qv {

struct MatchControls;
struct PanelSlide;

class Match {
 public:
  struct Deps : Context {
    Session& session;
    Chat& chat;
  };
  explicit Match(const Deps& d);
  ~Match();
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;

  int16_t G_MatchType = 0;
  int32_t G_MatchID = 0;
  // The goods catalogue, the goods owned and the room maximum bets.
  GoodsData goods;
  void initMatchData();
  int16_t GetMatchType(int32_t id);
  void ShowMainFormByMatchType();
  void refreshLeftTime();
  void MsgDecode_47(Frame& frame);
  void MsgDecode_Match(Frame& frame);

  // ---- records and state ----
  std::vector<MatchRec> AllMatch = std::vector<MatchRec>(1);  // element 0 never filled
  int16_t AllMatchNum = 0;
  std::vector<CurMatchRec> CurMatch = std::vector<CurMatchRec>(1);
  int16_t CurMatchNum = 0;
  std::vector<CurMatchRec> CurMatchShow = std::vector<CurMatchRec>(1);
  int16_t CurMatchShowNum = 0;
  bool MatchConfigLoading = false;
  bool MatchConfigReady = false;
  bool MatchConfigParsed = false;
  bool MatchListShown = false;
  bool MatchListReceived = false;
  QString MatchUrl;
  QString Md5_Server;
  QString MatchFileName;
  QString CurMatchName;
  int16_t getCmd75_3 = 0;
  int32_t ServerTime = 0;  // seconds since 1970 on the server's clock
  // Millisecond stamps of the injected clock; 0 = none.
  int64_t ServerTimeTick = 0;
  int64_t ClockStepTick = 0;
  int64_t TimeReqTick = 0;
  int64_t CaptionTick = 0;
  int64_t RefreshStamp = 0;
  int64_t MatchPanelBusy = 0;
  int64_t SortPanelBusy = 0;
  int32_t AutoSignLead = 0;  // seconds; 0 = no automatic sign-up
  QStringList MatchTipLines = QStringList(QString());
  // Ranking list drawing, colours as 0x00BBGGRR.
  uint32_t SortHeadColor = 0xFFFE00;
  CheckedArray<uint32_t, 0, 3> SortColor{};
  int16_t SortRowHeight = 28;
  CheckedArray<int16_t, 0, 2> SortColWidth{};
  float SortLeft = 25;
  float SortTop = 68;
  CheckedArray<MatchSeatRec, 0, 3> SeatMatchInfo;
  // The trailer of the configuration announcement.
  uint8_t session_ = 0;
  int16_t direction = 0;
  uint8_t VIP = 0;
  // Start point of a panel drag, shared by both panels.
  float PanelDragX = 0;
  float PanelDragY = 0;

  // ---- configuration ----
  bool GetAllMatch();
  bool GetMatchFileName();
  bool checkMd5();
  void OnMatchConfig(const Frame& frame);  // 80
  void OnConfigDownloaded(int status, bool ok, const QString& why);
  // After a new goods catalogue is committed (the shop redraws its pages).
  std::function<void()> onGoodsCatalogueChanged;
  // The running download of the configuration: its file and digest so far.
  struct ConfigDownload;
  std::shared_ptr<ConfigDownload> download_;
  // GetAllMatch on the kept copy named MatchFileName: a copy that is read
  // becomes the one in use and the one it replaces is removed; a copy that
  // is refused is removed.
  bool UseKeptConfig();
  QString configInUse_;  // file name of the kept copy in use; empty: none

  // ---- panels and list ----
  // The panel controls, created hidden on the first call.
  MatchControls& Ui();
  void initMatchUI();
  void splitMatchInfo();
  bool InitCurMatchShow(int16_t& page);
  bool GetMatchPrizeText(int32_t id, int32_t factor, const QString& start);
  int16_t FindAllMatchIndex(int32_t id) const;
  int16_t FindCurMatchIndex(int32_t id) const;
  void ShowMatchDetail(int16_t idx);
  void CloseMatchEntry();
  // Builds the list's first page and shows the match button and its strip;
  // False, with the list marked not ready, when the page cannot be built.
  bool OpenMatchList();
  void RefreshMatchDetail(int32_t id);
  // Slides a panel from (x0,y0) to (x1,y1) at full size w x h; done runs at the end.
  void AnimatePanel(QWidget& panel, int x0, int y0, int x1, int y1, int w, int h,
                    std::function<void()> done);
  void ImgMatch_MouseMove(int i);
  void LblMathStart_Click(int i);
  void ImgSign_Click();
  void ImgSign_MouseMove();
  // Drags take the button bits (1 left) and pixels of the panel.
  void Pic_matchDetail_MouseDown(int button, int x, int y);
  void Pic_matchDetail_MouseMove(int button, int x, int y);
  void Pic_matchDetail_MouseUp(int button, int x, int y);
  void ImgCloseList_Click(int i);
  void ImgCloseList_MouseMove(int i);
  void ImgOpenMatchBtn_MouseMove();
  void ImgOpenMatchBtn_MouseUp();
  void ImgShowMatch_MouseDown();
  void SendMatchSignUp(const CurMatchRec& rec);  // 72
  void RequestSortList(const CurMatchRec& rec);  // 79
  void RequestMatchTime();                       // 81

  // ---- messages, countdown, ranking ----
  void OnSignUp72(const Frame& frame);
  void OnWithdraw73(const Frame& frame);
  void OnMyMatches74(const Frame& frame);
  void OnStartEnd75(const Frame& frame);
  void OnPlace77_78(const Frame& frame, bool final);
  void OnSortPage79(const Frame& frame);
  void OnServerTime81(const Frame& frame);
  void OnCurrentMatches82(const Frame& frame);
  void OnNextRun83(const Frame& frame);
  void On87(const Frame& frame);
  void On88(const Frame& frame);
  void On89(const Frame& frame);
  void On90(const Frame& frame);
  void On91(const Frame& frame);
  void On92(const Frame& frame);
  void On93(const Frame& frame);
  void OnPrizeNews95(const Frame& frame);
  // Builds a ranking page into the panel's paint model.
  bool DrawSortList(QWidget& panel, const std::vector<MatchSortRow>& rows, QString& cur,
                    QString& total, QString& label, int16_t& first);
  void ImgShowSort_MouseDown();
  void ImgRefresh_Click();
  void ImgRefresh_MouseMove();
  void Pic_sortDetail_MouseDown(int button, int x, int y);
  void Pic_sortDetail_MouseMove(int button, int x, int y);
  void Pic_sortDetail_MouseUp(int button, int x, int y);
  void ImgUppage_Click(int i);
  void ImgDownpage_Click(int i);
  void ImgUppage_MouseMove(int i);
  void ImgDownpage_MouseMove(int i);
  // The table keeps the wealth text and the seat drawing.
  std::function<void(const QString&)> onWealthText;
  std::function<void()> onSeatsRedraw;
  // The countdown step's parts: the match button's caption, the ranking
  // panel's time left and the match list page shown.
  void StepMatchCaption(int64_t now, const QString& nowText, int year);
  void StepSortTimeLeft(const QString& nowText, int year);
  // False when the page shown starts beyond the list.
  bool StepListPage(const QString& nowText, int year);
  // A room with a match id takes the type that a new configuration gives it.
  void RecheckRoomMatchType();

 private:
  Deps c;
  std::unique_ptr<MatchControls> ui_;
  // The panel slide under way and those waiting for it, one at a time.
  std::shared_ptr<PanelSlide> slide_;
  void StartWaitingSlide(PanelSlide& s);
  void SlideStep(PanelSlide& s);
};

}  // namespace qv
