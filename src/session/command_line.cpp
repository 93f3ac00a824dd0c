/*
 * Parses the lobby's "$"-separated command line into a CommandLine and builds the login frame from
 * its user name and credential. ParseCommandLine resets the struct, then takes up to 15 fields in
 * order, each ended by a "$", converting the numeric ones. It checks a 16th field for the match id
 * separately. The number helpers raise TypeMismatch for text that is not a number and an overflow
 * for a number out of range.
 */
#include "session/command_line.h"

#include <QStringList>

#include "platform/checked.h"
#include "protocol/sent.h"

namespace qv {

namespace {

[[noreturn]] void Mismatch(const QString& field) {
  throw RunTimeError(ErrNo::TypeMismatch, "not a number: " + field.toStdString());
}

// A whole number in lo..hi; blanks around it are allowed.
long long WholeNumber(const QString& field, long long lo, long long hi) {
  bool ok = false;
  // An empty or blank field fails toLongLong, so it raises TypeMismatch like any other non-number.
  const long long v = field.trimmed().toLongLong(&ok);
  if (!ok) Mismatch(field);
  if (v < lo || v > hi) RaiseOverflow(v);
  return v;
}

// Ports are unsigned 16-bit on the wire: 32768..65535 are legal too.
int32_t Port(const QString& field) { return static_cast<int32_t>(WholeNumber(field, 0, 65535)); }
int16_t Int16(const QString& field) {
  return static_cast<int16_t>(WholeNumber(field, INT16_MIN, INT16_MAX));
}

// The numeric value of the leading digits; trailing text is ignored.
long long LeadingValue(const QString& field) {
  const QString t = field.trimmed();
  qsizetype n = 0;
  // One optional sign, then digits. "1abc" gives 1, and "abc" or a bare "-" gives 0, because the
  // empty prefix fails to convert.
  if (n < t.size() && (t[n] == '+' || t[n] == '-')) ++n;
  while (n < t.size() && t[n].isDigit()) ++n;
  bool ok = false;
  const long long v = t.left(n).toLongLong(&ok);
  return ok ? v : 0;
}

uint8_t LengthByte(const QString& text) {
  // The length must fit in one byte, so more than 255 characters raises instead of wrapping.
  if (text.size() > 255) RaiseOverflow(text.size());
  return static_cast<uint8_t>(text.size());
}

}  // namespace

void ParseCommandLine(const QString& line, CommandLine& cl) {
  // The struct is cleared first, so fields the line does not reach keep their defaults.
  cl = CommandLine{};
  // A line without a final "$" is a spectator's, whose watched user id follows field 5.
  cl.isWatching = !line.endsWith(QChar('$'));
  QString rest = line;
  // A field counts only when a "$" follows it, so text after the last "$" never becomes a numbered
  // field.
  for (int i = 1; i <= 15; ++i) {
    const qsizetype at = rest.indexOf(QChar('$'));
    if (at < 0) break;
    const QString field = rest.left(at);
    rest = rest.mid(at + 1);
    switch (i) {
      case 1:
        cl.userName = field;
        break;
      case 2:
        cl.credential = field;
        break;
      case 3:
        cl.serverHost = field;
        break;
      case 4:
        cl.serverPort = Port(field);
        break;
      case 5:
        cl.hasRoomCaption = true;
        cl.roomCaption = field;
        if (cl.isWatching) {
          bool ok = false;
          // The whole remainder after field 5 must be a number, so a watching line with further
          // "$" fields raises here.
          cl.watchedUserId = rest.trimmed().toDouble(&ok);
          if (!ok) Mismatch(rest);
        }
        break;
      case 6:
        cl.proxyType = Int16(field);
        break;
      case 7:
        cl.proxyHost = field;
        break;
      case 8:
        cl.proxyPort = Port(field);
        break;
      case 9:
        cl.proxyUser = field;
        cl.proxyUserLen = LengthByte(field);
        break;
      case 10:
        cl.proxyPass = field;
        cl.proxyPassLen = LengthByte(field);
        break;
      case 11:
        cl.customCaptionOn = LeadingValue(field) == 1;
        break;
      case 12:
        cl.lobbyCaption = field;
        break;
      case 13:
        cl.customCaption = field;
        break;
      case 14:
        cl.propSwitch = Int16(field);
        break;
      case 15:
        cl.propParam15 = Int16(field);
        break;
    }
  }
  // The room's match id: optional, and anything but a whole number reads 0.
  const QStringList fields = line.split(QChar('$'));
  // A 16th field exists only with at least 16 "$": "1$2$...$16$" splits into 17 parts, and part 15
  // is the match id.
  if (fields.size() > 16) {
    bool ok = false;
    const int32_t id = fields[15].trimmed().toInt(&ok);
    cl.matchId = ok ? id : 0;
  }
}

// Cuts by characters to the 16 single-byte bytes of the name field.
QString LoginName(const QString& userName) { return userName.left(kLoginNameChars); }

Frame BuildLoginBuff(const QString& userName, const QString& credential) {
  return msg::LoginRequest{LoginName(userName), credential}.Encode();
}

}  // namespace qv
