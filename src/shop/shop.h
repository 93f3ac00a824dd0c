#pragma once
// Shop: the props plug-in bridge, cigarette bets and prizes, jade tasks.
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "chat/chat.h"
#include "desk/context.h"
#include "game/user_detail.h"
#include "match/match.h"
#include "platform/checked.h"
#include "platform/props_plugin.h"
#include "protocol/received_goods.h"
#include "protocol/received_prize_news.h"
#include "session/frame.h"
#include "session/session.h"

class QLabel;
class QLineEdit;

class QWidget;

namespace qv {

class PictureCtl;
class LiftedControls;
class APNG;
class FrmGoods;
class ExchangeForm;

class Shop {
 public:
  struct Deps : Context {
    Session& session;
    Chat& chat;
    Match& match;
  };
  explicit Shop(const Deps& d) : c(d) { Prop_BaoChs.fill(-1); }

  // ==== Props plug-in: start, state, exit and polling ====
  // The plug-in instance; kept when the plug-in ends, released when a start
  // is refused and when the main window unloads.
  PropsPlugin* PropObj = nullptr;
  bool HasPropObj() const { return PropObj != nullptr; }
  // 0 not started or ended, -1 shut out for the run, 1 running without
  // chests, 2 running with chests.
  int16_t Prop_GameDllState = 0;
  bool Prop_CheckBuff = false;  // the main loop polls the plug-in
  bool Prop_RoundInit = false;  // the props display is ready for this hand
  // The chest round's layout and pictures, from the plug-in at its start.
  std::array<std::array<int32_t, 2>, 15> Prop_BaoPos{};
  std::array<int32_t, 2> Prop_BaoCenter{};
  std::array<std::array<int32_t, 2>, 4> Prop_SeatPos{};
  std::array<int32_t, 2> Prop_LabelPos{};
  std::array<int16_t, 2> Prop_AniTiming{};
  QPixmap Prop_BaoPic;
  std::array<int32_t, 2> Prop_BaoSize{};
  QPixmap Prop_PrizePic;
  std::array<int32_t, 2> Prop_PrizeSize{};
  // The plug-in's last output.
  QPixmap Prop_SendPic;
  QString Prop_SendStr;
  std::vector<uint8_t> Prop_SendPack;
  int16_t Prop_SendKind = -1;
  std::vector<int32_t> Prop_SendArgs;
  std::array<int32_t, 5> Prop_SendStyle{};
  // A timed message in LbProp.
  int16_t Prop_LabelTick = 0, Prop_LabelTime = 0;
  bool Prop_LabelOn = false;
  // Starts the plug-in; true when it runs.
  bool InitGameDll();
  // Prepares the props display for a new hand, once per hand.
  void ResetPropRound();
  // Ends the plug-in (mode 1: the window closes). The instance stays.
  void ExitProp(int mode);
  // Shuts the plug-in out for the rest of the run (a marked user record, a
  // refused user): a running one is ended first, and a hand still waiting
  // for its props score ends without it.
  void ShutOutProps();
  // Width of a text in GBK bytes.
  static int GetByteWidth(const QString& s);
  // The main loop's props steps: outputs, the hand's props score, the chest
  // countdown. False ends the tick early.
  bool PropTickSteps();
  // TimerProp's tick: a timed label's end and the opening show's frames.
  void TimerProp_Timer();
  // Plug-in outputs: a text for the chat history and the system list; a
  // timed label.
  void AddPropMessage(const QString& text);
  void UpdatePropLabel(const QString& text, const std::vector<int32_t>& args,
                       const std::array<int32_t, 5>& style);
  // Thin calls into the plug-in.
  bool SetUserinfo(const UserDetail& d, const QString& account, uint8_t seatBit, int seat);
  void rec_state(int kind, bool on, int view = 0);
  void Rec_MSG(Frame& frame);
  void InitShowEnd();
  void ClearUser(int seat);
  void Ainit(const QString& file);
  void SetKeyDown(int key);
  void setbankstate(int state);
  void FixBuffPos();
  void ShowQvVideo(int view, bool show, int mode);
  void UpdataMyProp(bool on);
  std::function<void()> onShowEndScore;    // the settlement (claims)
  std::function<void()> onShowRoundScore;  // the drawn hand's props panel (claims)
  std::function<void(int)> onAvatarClick;  // a click on avatar 1..3
  std::function<void(int)> onAvatarHover;  // the pointer over avatar 0..3
  std::function<void(int)> onTableKey;     // a key to the table picture
  // Lets go of the plug-in instance through its loader (a refused start, the
  // main window's unload).
  void ReleasePropObj();
  // ShowQvVideo with the plug-in's answer: true when the video is shown.
  bool ShowQvVideoShown(int view, bool show, int mode);
  // How long the hand's end waits for the plug-in's props score before it
  // is shown without it.
  static constexpr int64_t kPropScoreWaitMs = 5000;
  int64_t Prop_ScoreAskedMs = -1;  // the first unanswered score request, -1 none
  // The steps of PropTickSteps; false ends the tick early.
  bool PollPropOutputs();
  bool PropScoreStep();
  // The hand's end without the chest round: the drawn hand's panel or the
  // settlement, then the plug-in is told the show is over.
  void ShowPropHandEnd();
  // The hand's end with the props score dropped, for a score that will not come.
  void EndHandWithoutProps();
  // ==== end of the plug-in bridge ====

  // ==== Props: the hand's results and the chest round ====
  // The plug-in's score of a hand, fetched once the settlement is in.
  bool Prop_ScoreReady = false;
  bool Prop_ScoreMsg = false;  // the plug-in's result message has arrived
  bool Prop_EndWait = false;
  int16_t Prop_EndState = 0;
  bool Prop_HuangZhuang = false;
  CheckedArray<double, 0, 3> Prop_ScoreNum;
  CheckedArray<QString, 0, 3> Prop_ScoreStr;
  CheckedArray<CheckedArray<QString, 0, 3>, 0, 1> Prop_ScoreText;
  CheckedArray<QString, 0, 3> Prop_ScoreName;
  QStringList Prop_ScoreLine;
  void ClearScoreText() {
    for (auto& row : Prop_ScoreText) row.fill(QString());
  }
  // Clears the last score and asks the plug-in for this hand's.
  void AskPropsScore();
  // Chests: the image picked per seat (-1 none), the pick countdown, the
  // opening show.
  CheckedArray<int16_t, 0, 3> Prop_BaoChs;
  bool Prop_ChestWait = false;
  int16_t Prop_ChestTick = 0, Prop_ChestLeft = 0;
  bool Prop_Using = false;
  bool Prop_AniOn = false;
  int16_t Prop_AniFrame = 0, Prop_AniFrames = 0;
  // The seat (relative + 1, 0 none) whose player video the plug-in shows.
  bool Prop_VideoFlag = false;
  int16_t Prop_VideoSeat = 0;
  // Shows the chests of the seats that won some.
  void PlayBaoXiang();
  // The chest countdown's step of the main loop's tick.
  void ChestCountdownStep();
  // Opens the picked chest (0..4), or -1 the other seats' picks.
  void ShowPropGif(int idx);
  // The opening show's frame on TimerProp; true while TimerProp must run on.
  bool PropAnimationStep();
  // The props result as a counting text: -1 prepares, then frames.
  void ShowPropResult(int frame);
  void ImgProp_Click(int index);
  void Proponeself_MouseMove(double x, double y);

 private:
  // A chest to the table's centre, or the prize from there to a seat; then
  // runs on. Flights go one after another on a 37 ms timer.
  void MoveBao(int chest, bool toCentre, int seat, std::function<void()> then);
  // Moves an image in five steps; then gets false when the image went away.
  void MovePropImage(int x0, int y0, int x1, int y1, PictureCtl* image,
                     std::function<void(bool)> then);
  // The prize to each seat that picked a chest, one after another.
  void MovePrizes(int seat, std::function<void()> then);
  // The picked chests to the centre, one after another, for seats from seat on.
  void MoveOthersChests(int seat, std::function<void()> then);
  // The opening show after the picked chest reached the centre.
  void StartOpeningShow();
  // The end of the opening show: the settlement a second after the prizes
  // landed, the label gone a second later; frames wait meanwhile.
  void EndOpeningShow();
  // The hand's panel: the drawn hand's or the settlement.
  void ShowHandPanel();
  // LbProp over the chests: centred on the label place, in front.
  void PlaceChestLabel(int width, int height, const QColor& colour, const QString& caption);
  // While a chest round runs, its chests, prizes and label stand above every
  // window of the program (a settlement left open lies over the table's
  // middle); the round's end puts them back on the table.
  void LiftChestRound();
  void LowerChestRound();
  QPointer<LiftedControls> chestLayer_;
  struct PropFlights;  // the prop images' flights, one after another
  std::shared_ptr<PropFlights> flights_;
  // The table round and the plug-in's run a step of the chest round was made
  // for: leaving or resetting the table and ending the plug-in make it stale.
  struct ShowRound {
    uint64_t table = 0, prop = 0;
  };
  ShowRound ThisRound() const;
  bool SameRound(const ShowRound& r) const;
  uint64_t propRound_ = 0;  // counts the plug-in's ends
  ShowRound showRound_;     // the chest round's
  bool panelOwed_ = false;  // a chest round runs whose end shows the hand's panel
  // The counting display's steps, shown values and widths.
  std::array<float, 4> resultStep_{};
  std::array<double, 4> resultValue_{};
  int resultNameWidth_ = 0, resultDigits_ = 0;

 public:
  // ==== end of the chest round ====

  // Brings the prop pictures above the walls.
  void RaisePropPictures();

  // ==== Prize and jade shows ====
  bool MyPrizeShowOn = false, JadeShowOn = false, PrizeShowEndOn = false, JadeClickOn = false,
       PoolRollOn = false;
  int64_t PrizeShowTime = 0;  // when the settlement began waiting to be shown
  bool JadeFlag = false, JadeNumPending = false;
  // Hides the jade-task panel and clears its show state.
  void ResetJadeTask();
  void InitPrizeChip();
  void InitJadeTask();
  void ShowPrizeNum();
  void EndJadeShow();
  void EndPrizeShow();
  // The start click: what is on show is finished, and the show's end is
  // armed; its last stage, 2 s on at the earliest, sends the ready message.
  void ShowJadeNum();
  void CheckShowEnd();
  int64_t JadeClickTime = 0;
  void ShowPrizeLabel();
  // The pool amount (kind 1) and the hand's jade and prize award (kind 7).
  void OnPrizeNews(const msg::PrizeNews& news);
  // Asks the server for the prize pool (outside match rooms).
  void Send95();
  // The settlement window waits for the end of the prize show; the app points
  // this at it.
  // The pool and the own prize to show, and the jade amount as received.
  double NewPrizePool = 0, NewMyPrize = 0;
  QString JadeNumStr;
  // The pool roll: digits settled from the right, the count on the others,
  // and when the last step was made.
  uint8_t PoolRollWei = 0, PoolRollStep = 0;
  int64_t t_RePoolWei = 0;
  bool PoolRollFresh = false;  // the old pool is still on the labels
  // The own-prize show: its phase (0, 1, 5, 10, 11), the phase's start and
  // the first digit phase 0 handles.
  uint8_t ReMyPrizeWeiState = 0, MyPrizeShowFlag = 0;
  int64_t RefreshMyPrizeTime = 0;
  int64_t JadeShowTime = 0;      // when the jade award was put on show
  bool JadeXmlReported = false;  // a bad jadetask.xml is reported once a run
  // The animated controls of the prize banner and the jade award, and the
  // jade-task panel; made on first use.
  struct ShowControls {
    APNG* APNG_prize = nullptr;
    CheckedArray<APNG*, 0, 10> APNG_prizenum{};
    APNG* APNG_Jadefinish = nullptr;
    APNG* APNG_JadeKuang = nullptr;
    std::vector<APNG*> APNG_JadeNum;  // element 0 kept, the others per award
    QWidget* Pic_Jadetask = nullptr;
    QLabel *laJadetaskname = nullptr, *LbJadedesk = nullptr, *LbJadeprize = nullptr;
  };
  ShowControls& Shows();
  // Puts the jade award for JadeNumStr on show for 5 s.
  void ShowJadeMsg();
  // The pool and prize as the digit rows can hold them.
  QString PoolText() const;
  QString MyPrizeText() const;
  // The most jade digits shown: the rightmost characters of a longer text.
  static constexpr int kMaxJadeDigits = 16;
  // Steps shared by the show's end steps.
  void JadeTeardown();
  void PrizeStart();
  void PrizeHide();
  void ShowJadeDigits();
  void ShowFinalPrizeDigits();
  // Rebuilds the jade digit controls 1.. for the text's length and places them.
  void BuildJadeDigits();
  std::function<void()> onPrizeShowEnd;
  // ==== end of the prize and jade shows ====

  // ==== Prize records and the jade-task configuration ====
  // 94: the prize ranking's records.
  void ParsePrizeMsg(Frame& frame);
  // Empties the ranking lists for a new table.
  void ResetPrizeLists();
  // Reads jadetask.xml beside the program; false with the reason when it
  // cannot be read.
  bool LoadJadeTaskXml(QString* why);
  // One prize of the ranking; wire values unsigned, held wide enough.
  struct PrizeRec {
    uint32_t ID = 0;  // greater = newer; 0 = empty slot
    QString PrizeName;
    uint32_t PrizeTime = 0;  // seconds since 1970-01-01 08:00
    QString NickName;
    int32_t SmokeNum = 0;
    int64_t GoldNum = 0;
    uint8_t GoodsCount = 0;
    std::vector<int32_t> GoodsId = std::vector<int32_t>(1);  // 0..GoodsCount, entry 0 unused
    std::vector<int64_t> GoodsAmount = std::vector<int64_t>(1);
    uint8_t PrizeKind = 0;  // 255 = never a big prize
  };
  static constexpr uint8_t kNeverBig = 255;
  // Recent prizes in 1..9, newest first; big prizes in 1..3, no order.
  CheckedArray<PrizeRec, 0, 9> prizesorts;
  CheckedArray<PrizeRec, 0, 3> bigprizes;
  int16_t bigprizeNum = 0;
  bool prizeNeedUpdate = false;
  bool prizeFirstOpen = true;
  static constexpr std::array<int, 6> prizeColWidth{120, 130, 105, 140, 120, 90};
  static constexpr int prizeColStart = 60;
  static constexpr int prizeRowTop = 60;
  static constexpr int prizeRowHeight = 20;
  // Row colours, blue-green-red (red the low byte): rows 1..3, then the rest.
  static constexpr std::array<uint32_t, 4> SortColor{0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF};
  void InsertPrizeRecord(const PrizeRec& rec);
  // One drawn row of the ranking panel: six texts centred on their columns.
  struct PrizeRow {
    int top = 0;
    uint32_t color = 0;  // blue-green-red
    std::array<QString, 6> texts;
  };
  // The rows the panel shows for the lists held now.
  std::vector<PrizeRow> PrizeListRows() const;
  void DrawPrizeList();
  QString BuildGoodsText(int count, const std::vector<int32_t>& ids,
                         const std::vector<int64_t>& amounts) const;
  int FindGoodsIndex(int32_t id) const;
  void Send94(uint32_t id);
  void bt_prizesort_Click();
  void bt_prizesort_MouseMove();
  // The view inside Pic_prizesort that paints the rows last drawn; made on first draw.
  QWidget* prizeListView = nullptr;
  // Jade levels and tasks of jadetask.xml; element 0 never filled.
  struct JadeRankRec {
    uint8_t lvl = 0;
    int32_t color = 0;
    uint8_t mutiple = 0;
  };
  struct JadeTaskRec {
    int32_t id = 0;
    QString des, des2;
    std::vector<int32_t> prizeType, prizeValue;
    int16_t prizeNum = 0;
  };
  std::vector<JadeRankRec> JadeRanks = std::vector<JadeRankRec>(1);
  std::vector<JadeTaskRec> JadeTasks = std::vector<JadeTaskRec>(1);
  // ==== end of the prize records ====

  // ==== Goods page, jade exchange, VIP badges and the member page ====
  // Hides the jade-exchange catalogue window.
  void HideExchange();
  // Sorts the goods owned into the goods page's list.
  void splitGoodsInfo();
  // Shows the goods page the goods window's tag names, when it is open.
  void ShowGoodsPageFromTag();
  // The goods and exchange windows are made on first use; the app routes
  // their controls' input when they are.
  std::function<void(QWidget&)> onGoodsWindowMade, onExchangeWindowMade;
  // The VIP panel over the table: a badge click opens it at that seat's level.
  void img_vip_Click(int index);
  void img_vipclose_Click();
  void img_buyvip_Click();
  void img_buyvip_MouseMove();
  void img_vipclose_MouseMove();
  void img_vipshow_MouseMove();
  // The own account's signed member page. It carries the credential: it goes
  // only to the shell, never to a log, a tooltip or the screen.
  QUrl MemberPageUrl() const;
  // The member page's signing key: environment QORVANE_MEMBER_KEY, else web.ini
  // [web] memberkey, else kDefaultMemberKey. A set value counts only when it is
  // 1..64 printable ASCII characters without blanks.
  QString MemberKey() const;
  static constexpr const char* kDefaultMemberKey = "Qv7rMk2s";
  // The goods window: owned goods as slots of at most 999999, eight a page.
  void ShowGoodsPage(int16_t& page);
  FrmGoods& GoodsWindow();
  bool GoodsLoaded() const { return goodsForm_ != nullptr; }
  void Bank_Click();
  void ImgPage_Click(int index);
  void ImgPage_MouseMove(int index);
  void ImgClose_Click();
  void ImgClose_MouseMove();
  void FrmGoods_MouseMove();
  // Made by GoodsWindow() on first use, owned by the main window.
  FrmGoods* goodsForm_ = nullptr;
  // The jade-exchange window, made hidden on first use and owned by the main window.
  ExchangeForm& Exchange();
  bool ExchangeLoaded() const { return exchangeForm_ != nullptr; }
  // Unload the exchange and goods windows.
  void UnloadExchange();
  void UnloadGoods();
  ExchangeForm* exchangeForm_ = nullptr;
  // The table's jade-exchange button: opens or closes the window, and its hover.
  void ImgJadeExch_MouseUp();
  void ImgJadeExch_MouseMove();
  // ==== end of the goods page, exchange and VIP ====

  // ==== Cigarette bets and purchases ====
  // Cigarette bets: message 93 with a kind and two 32-bit numbers.
  void SendChipCmd(int kind, int32_t a, int32_t b);
  // Re-initialises the bet box and sends the bet when forced or changed.
  void InitChipBet(bool force);
  bool chipNeedUpdate = false;
  int32_t MaxChip = 0;
  bool g_can_buy_flg = false;
  bool g_start_buy_flg = false;
  int32_t g_buy_smoke_num = 0;
  // A deferred purchase dropped by a table reset is told to the player.
  void DropDeferredOrder();
  // Goods id 3, the cigarette: its price and the count owned.
  int32_t GetGoodsPrice(int32_t id) const;
  int32_t GetMyGoodsNum(int32_t id) const;
  // Goods messages: the full owned list (85) and one changed entry (86).
  void OnGoodsList(const msg::GoodsList& m);
  void OnGoodsChange(const msg::GoodsChange& m);
  // The bet strip, the purchase dialog and the rules tip. Their controls are
  // made on first use; ShowBetPanel() puts them in their initial state.
  struct BetControls {
    PictureCtl* background = nullptr;  // the strip's picture
    QLabel* jc_numbj = nullptr;        // over the pool digits: hides the tip
    PictureCtl* Img_yan = nullptr;     // rules tip button
    PictureCtl* Img_reduce_bt = nullptr;
    QLineEdit* Txt_chip = nullptr;  // the bet
    PictureCtl* Img_add_bt = nullptr;
    PictureCtl* Img_chip_bt = nullptr;  // confirm: the main window's, moved into the strip
    QLabel* Lb_mysmoke = nullptr;       // cigarettes owned
    PictureCtl* Img_buy_bt = nullptr;   // opens the purchase dialog
    CheckedArray<QLabel*, 0, 11> Lb_prize{};
    QLabel* Label1 = nullptr;  // on the table around the rules button
    // The purchase dialog, in MainForm::Pic_buy.
    PictureCtl* buyBackground = nullptr;
    PictureCtl* Img_buy_close_bt = nullptr;
    PictureCtl* Img_buy_reduce_bt = nullptr;
    QLineEdit* Txt_buy_num = nullptr;
    PictureCtl* Img_buy_add_bt = nullptr;
    QLabel* Lb_buy_all = nullptr;
    QLabel* Lb_buy_my = nullptr;  // made but never shown
    PictureCtl* Img_buy_buy_bt = nullptr;
    CheckedArray<PictureCtl*, 1, 2> img_chzhi{};  // payment links
    // The rules tip, in MainForm::Pic_chipinfo.
    PictureCtl* tipBackground = nullptr;
    QLabel* lb_chipinfo = nullptr;
  };
  BetControls& BetPanel();
  void ShowBetPanel();
  // Sets MaxChip from the room-chip table and the own room level.
  void GetMaxChip();
  // The saved default bet of the own user (1 when none) and its saving, in
  // userinfo.ini in the program's folder.
  int32_t LoadDefaultChip();
  void SaveDefaultChip(int32_t chip);
  void Txt_chip_Change();
  void Img_add_bt_Click();
  void Img_reduce_bt_Click();
  void Img_chip_bt_Click();
  void Img_add_bt_MouseMove();
  void Img_reduce_bt_MouseMove();
  void Img_chip_bt_MouseMove();
  void Img_buy_bt_MouseMove();
  void Img_yan_MouseMove();
  void Pic_prize_MouseMove();
  void Label1_MouseMove();
  // The purchase dialog.
  void Img_buy_bt_Click();
  void Txt_buy_num_Change();
  // False drops the typed character: only digits and Backspace (8) pass.
  static bool Txt_buy_num_KeyPress(int ascii);
  void Img_buy_add_bt_Click();
  void Img_buy_reduce_bt_Click();
  void Img_buy_buy_bt_Click();
  void Img_buy_close_bt_Click();
  void Img_buy_add_bt_MouseMove();
  void Img_buy_reduce_bt_MouseMove();
  void Img_buy_buy_bt_MouseMove();
  void Pic_buy_MouseMove();
  // Payment links (1, 2) and the rules tip.
  void img_chzhi_Click(int index);
  void img_chzhi_MouseMove(int index);
  void Img_yan_Click();
  void jc_numbj_MouseMove();
  // The address of a page on the platform's web server: the host comes from
  // key "host" of section [web] in web.ini beside the program (https only),
  // else kDefaultWebHost.
  static constexpr const char* kDefaultWebHost = "https://www.qorvane.example";
  QUrl PlatformPage(const QString& path) const;
  // Hands an address to the desktop's browser; when nothing can open it the
  // player is told so in the system lines, with the address but never its
  // query (the member page's query carries the credential).
  void OpenPage(const QUrl& address);
  // ==== end of bets and purchases ====

 private:
  Deps c;
  // Bets and purchases.
  BetControls bet_;
  ShowControls shows_;  // the prize and jade shows' controls
  bool betMade_ = false;
  bool inChipChange_ = false, inBuyChange_ = false;
  void MakeBetStrip();
  void MakePurchaseDialog();
  void MakeRulesTip();
  void ResetRulesTip();
  // Box texts: ...Text sets quietly; ...Box sets and, when the text changed,
  // runs the box's rules as an edit would.
  void SetChipText(const QString& text);
  void SetChipBox(const QString& text);
  void SetBuyText(const QString& text);
  void SetBuyBox(const QString& text);
  void ChipRulesPass(int32_t owned);
  void BuyRulesPass();
  int32_t PurchaseLimit() const;
  double AvailableGold() const;
  void RefreshBuyTotal();
  void OpenPurchaseFromBetBox();
  void ShowPurchaseDialog();  // at its place, the count reset to 1
  void ResetBuyBox();
  void SetButton(PictureCtl* b, int tag, int picture);
};

}  // namespace qv
