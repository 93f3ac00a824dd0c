#pragma once
// Table interaction: the main window's handlers for the player's mouse and
// keys, the button bar, the window's own frame, and the small windows.
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "claims/claims.h"
#include "desk/context.h"
#include "interaction/player_card.h"
#include "interaction/web_pages.h"
#include "platform/checked.h"

class QKeyEvent;
class QWidget;

namespace qv {

class ChordWatch;
class InputRouter;
class RuleForm;
class VosSetForm;

class Interaction {
 public:
  struct Deps : Context {
    Session& session;
    Table& table;
    Claims& claims;
    Shop& shop;
    Chat& chat;
    Match& match;
  };
  explicit Interaction(const Deps& d);
  ~Interaction();

  // Routes the main window's mouse and key events to the handlers below.
  void ConnectEvents();
  // Leaves the table locally; the app points it at its table reset.
  std::function<void()> onResetTable;

  // ---- Claim buttons and choices ----
  // 0 declares the stood tiles, 1 peng, 2 kong, 3 win, 4 pass.
  void Operation_Click(int index);
  void Gang_Click(int index);
  void pic_peng_Click(int index);
  // A right click on the table or its background passes while the pass button shows.
  void Pic1_MouseUp(int button);
  void Pic2_MouseUp(int button) { Pic1_MouseUp(button); }

  // ---- Button bar: 0 send, 1 chat, 2 start, 3 sound, 4 minimise, 5 this
  // hand, 6 all hands, 7 rules, 8 exit ----
  void AnNiu_Click(int index);
  void AnNiu_MouseMove(int index);
  // The start button: ready for the next hand, or back to the lobby.
  void StartButtonClick();
  // The picture entry of a button's normal or hover picture.
  int AnNiuPicture(int index, bool hover) const;

  // ---- Keys ----
  void Form_KeyDown(int key, int shift);
  void Chat_KeyDown(int key, int shift);
  // The table picture's keys: its own Esc steps, then the background's.
  // A key that types (press given) goes on into the chat box with the focus.
  void Pic1_KeyDown(int key, int shift, const QKeyEvent* press = nullptr);
  void Pic2_KeyDown(int key, int shift, const QKeyEvent* press = nullptr);
  void Sysmsg_KeyDown(int index, int key, int shift);
  // Esc on one of the table's panels hides it.
  void Panel_KeyDown(QWidget* panel, int key);

  // ---- The bare table ----
  void Pic1_MouseMove(int x, int y);
  void Pic1_Click();
  // The background's click: the picture's, and the VIP panel closes too.
  void Pic2_Click();
  bool BankHover = false;
  // The warehouse button's hover, and its reset by the location bar beside it.
  void Bank_MouseMove();
  void imgLocation_MouseMove();

  // ---- The window's own frame ----
  void TitleButton_MouseMove(bool close);
  void TitleButton_MouseDown(bool close);
  void TitleButton_MouseUp(bool close);
  void ImgClose_Click();
  void ImgMin_Click();
  // The drag bar moves the window while its left button is held; pointer is
  // where the pointer is on the screen.
  void LbMove_MouseDown(int button, QPoint pointer);
  void LbMove_MouseMove(QPoint pointer);
  void LbMove_MouseUp();
  void Form_MouseMove();

  // ---- Secondary windows ----
  // The player card beside a seat, and the private-chat target.
  PlayerCard card;
  // The sound settings and rules windows, created (hidden) on first use.
  VosSetForm& VosSet();
  RuleForm& rule();
  void UnloadVosSet();
  void UnloadRule();
  // Toggles the exit window; centred over the table, or over the whole
  // main window for the Esc key.
  void ToggleExitWindow(bool overMainWindow);
  // Shows the chat history window, topmost, over the table.
  void ShowTalkOverTable();
  void HideRuleWindow();

 private:
  // The chat's table buttons and its own windows' controls.
  void ConnectChatWindows();
  // The props plug-in's chest images and video hot spot.
  void ConnectPropControls();
  // The bet strip's, the purchase dialog's and the rules tip's controls.
  void ConnectShopPanels();
  // The prize ranking's button and panel.
  void ConnectPrizeSort();
  // The goods and exchange windows, the VIP badges and their panel.
  void ConnectShopWindows();
  // The match panel, its list, detail and card, and the buttons that open it.
  void ConnectMatchPanels();
  // The ranking panel and its button.
  void ConnectRankingPanel();
  // Esc on the table: the open panel, else the exit window.
  void EscapeOnTable();
  // The windows every hide-all key hides.
  void HideTableWindows();
  // Picks and shows the exit window's warning lines.
  void SetExitWarnings();
  // The hide-all key: what every key handler shares after its own windows.
  void MinimiseAll();
  // Alt then C opens the chat history; any other key breaks the chord.
  // True when the key completed the chord.
  bool ChordKey(int key);
  // Types a key pressed elsewhere into the chat box, when it holds the focus.
  void TypeInChatBox(const QKeyEvent& press);
  // The chord's C where the table's Alt sent the focus.
  void WatchChordKeys();
  void HideSoundWindow();
  void ToggleSoundWindow();
  void ToggleRuleWindow();
  bool RuleWindowVisible();
  void HidePlayerCard();
  void UnloadPlayerCard();
  void StopTurnCountdown();
  void ResetOperationButtons();
  // The own voice of a claim: code is the two digits the voice file names end in.
  void PlayOwnClaimVoice(const char* code);
  QPoint MainTopLeft() const;

  Deps c;
  std::unique_ptr<InputRouter> router_;
  // Completes an Alt on the table with the C pressed where the focus went.
  std::unique_ptr<ChordWatch> chordWatch_;
  std::unique_ptr<VosSetForm> vosSet_;
  std::unique_ptr<RuleForm> rule_;
  bool dragging_ = false;  // the drag bar moves the window
  QPoint dragOffset_;      // from the window's corner to the pointer
  WebPages webPages{WebPages::Deps{{c}}};
};

}  // namespace qv
