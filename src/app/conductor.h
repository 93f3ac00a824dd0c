#pragma once
// What spans every part of the table: the start-up, the routing of received
// frames to the part that owns each message, the messages that change every
// part at once (login, session end, reconnect), the lobby's requests, leaving
// the table and the exit windows.
#include "claims/claims.h"
#include "desk/context.h"
#include "interaction/interaction.h"
#include "platform/lobby_link.h"
#include "protocol/frame.h"
#include "protocol/received_session.h"
#include "spectator/spectator.h"

namespace qv {

class Conductor {
 public:
  struct Deps : Context {
    Session& session;
    Chat& chat;
    Spectator& spectator;
    Match& match;
    Shop& shop;
    Table& table;
    Claims& claims;
    Interaction& interaction;
  };
  explicit Conductor(const Deps& d) : c(d) {}
  // Points the parts' hooks at the parts above them.
  void WireParts();

  // ---- Dispatcher ----
  void ProcessRecvMsg(CmdInfo& info);

  // ---- Leaving the table ----
  void LeaveTable();
  void ResetTable();

  // ---- Start-up and shutdown ----
  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  // Asked from outside to end (a signal): as when the main window closes,
  // with the lobby the table hid brought back first.
  void EndOnSignal(int signum);
  // The secondary windows, each unloaded and deleted in turn.
  void UnloadWindows();

  // ---- Lobby window link ----
  // Answers the lobby's messages; returns true for the four it handles.
  bool MainWndProc(const WindowMessage& m);

  // ---- Session messages ----
  void OnLoginReply(const msg::LoginReply& m);
  void OnOtherExit(const msg::SessionEnd& m);
  void OnReconnectReply(const msg::ReconnectReply& m);

  // ---- The continue message (16) and the notices that end the game ----
  void OnContinue(const msg::ContinueMsg& m);
  void OnPlayersLeft(const CmdInfo& info);
  void OnGoldShortage(const CmdInfo& info);

  // ---- Exit windows ----
  void frmExit_Load();
  void frmExit_OK();
  void frmExit_Cancel();
  void frmOtherExit_OK();
  void frmOtherExit_Cancel();
  // Minimises the main window and restores the lobby; ends when it is gone.
  void BackToTheLobby();

 private:
  // Form_Unload's steps before the end.
  void UnloadAll();
  Deps c;
};

}  // namespace qv
