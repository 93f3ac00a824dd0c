#pragma once
// The lobby's "$"-separated command line and the login frame built from it.
#include <QString>
#include <cstdint>

#include "session/frame.h"

namespace qv {

struct CommandLine {
  bool isWatching = false;
  QString userName;        // field 1
  QString credential;      // field 2
  QString serverHost;      // field 3
  int32_t serverPort = 0;  // field 4
  bool hasRoomCaption = false;
  QString roomCaption;       // field 5
  double watchedUserId = 0;  // a spectator's number after field 5
  int16_t proxyType = 0;     // field 6
  QString proxyHost;         // field 7
  int32_t proxyPort = 0;     // field 8
  QString proxyUser;         // field 9
  QString proxyPass;         // field 10
  uint8_t proxyUserLen = 0, proxyPassLen = 0;
  bool customCaptionOn = false;  // field 11 = 1
  QString lobbyCaption;          // field 12
  QString customCaption;         // field 13
  int16_t propSwitch = 0;        // field 14
  int16_t propParam15 = 0;       // field 15
  int32_t matchId = 0;           // field 16: the room's match, 0 = none
};

// Splits a trimmed, non-empty line into out, field by field. A numeric field
// that is empty, not a whole number or out of range raises RunTimeError; the
// fields before it are already in out.
void ParseCommandLine(const QString& line, CommandLine& out);

// The user name's field of the login frame holds 16 single-byte characters.
constexpr int kLoginNameChars = 16;

// The user name as the login frame carries it: cut at its field.
QString LoginName(const QString& userName);

// The login frame: id 18, byte 14 = 1, the name from byte 16 (cut at its
// field, so it never reaches the credential) and the credential from byte 32,
// one single-byte character each. A character with no single-byte code, or a
// credential that runs past the frame, raises RunTimeError.
Frame BuildLoginBuff(const QString& userName, const QString& credential);

}  // namespace qv
