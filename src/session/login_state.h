#pragma once
// What the start-up took from the command line and the login frame it built.
#include <QString>
#include <cstdint>

#include "session/frame.h"

namespace qv {

struct NetAddr {
  QString host;
  int32_t port = 0;
};

struct ProxyAuthInfo {
  QString user;
  QString pass;
  uint8_t userLen = 0;
  uint8_t passLen = 0;
};

struct LoginState {
  QString Command;  // the process's command line
  Frame LoginBuff;
  NetAddr ServerAddr;
  NetAddr ProxyAddr;
  ProxyAuthInfo ProxyAuth;
  int16_t ProxyType = 0;
  bool CustomCaptionOn = false;
  QString CustomCaption;
  QString Prop_UserName;
  QString Prop_UserPwd;  // kept for the props plug-in; never shown or logged
  int16_t Prop_swicth = 0;
  int16_t Prop_Param15 = 0;
  int32_t RoomMatchID = 0;  // the room's match (command-line field 16), 0 = none
  float ScaleX = 1.0f;
  float ScaleY = 1.0f;
};

}  // namespace qv
