/*
 * These tests cover the parsing of the '$'-separated launch line into a CommandLine and the
 * building of the login frame from a name and a credential. Numeric fields must be whole numbers
 * within their range, or parsing throws a RunTimeError, and fields already read before the bad one
 * stay set. Field 16 is the lenient exception, falling back to 0. The login name is cut to 16
 * characters, so it can never spill into the credential at byte 32.
 */
#include "session/command_line.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "support/frame_builders.h"

namespace qv {
namespace {

// Wraps the out-parameter call so each test starts from a default CommandLine.
CommandLine Parse(const QString& line) {
  CommandLine cl;
  ParseCommandLine(line, cl);
  return cl;
}

// Field 16 names the room's match; absent or not a whole number it reads 0.
TEST(CommandLine, FieldSixteenIsTheRoomsMatch) {
  // Fifteen fields, each closed by '$', so any appended text is the sixteenth field.
  const QString head = QStringLiteral("a$b$h$1$R$0$$0$$$0$L$$0$0$");
  // Surrounding blanks are allowed ("' 12 '" gives 12). Trailing letters give 0 ("3x"), as does a
  // value past 32 bits ("99999999999"), and only the sixteenth field is read ("9$more$" gives 9).
  const std::pair<const char*, int32_t> rows[] = {{"", 0},   {"7$", 7},   {" 12 $", 12},
                                                  {"x$", 0}, {"3x$", 0},  {"99999999999$", 0},
                                                  {"$", 0},  {"-4$", -4}, {"9$more$", 9}};
  for (const auto& [field, id] : rows) {
    SCOPED_TRACE(field);
    EXPECT_EQ(Parse(head + QString::fromUtf8(field)).matchId, id);
  }
}

TEST(CommandLine, AllFifteenFields) {
  // The sixteenth value "ignored" is not a whole number, so it does not disturb the fifteen
  // checked here.
  const CommandLine cl = Parse(QStringLiteral(
      "alice$pw$10.0.0.1$8000$Room 1$5$proxy.example$1080$pu$pp$1$大厅$我的桌子$1$7$ignored$"));
  EXPECT_FALSE(cl.isWatching);
  EXPECT_EQ(cl.userName, "alice");
  EXPECT_EQ(cl.credential, "pw");
  EXPECT_EQ(cl.serverHost, "10.0.0.1");
  EXPECT_EQ(cl.serverPort, 8000);
  EXPECT_EQ(cl.roomCaption, "Room 1");
  EXPECT_EQ(cl.proxyType, 5);
  EXPECT_EQ(cl.proxyHost, "proxy.example");
  EXPECT_EQ(cl.proxyPort, 1080);
  EXPECT_EQ(cl.proxyUser, "pu");
  // Both lengths count the characters of "pu" and "pp", 2 each.
  EXPECT_EQ(cl.proxyUserLen, 2);
  EXPECT_EQ(cl.proxyPassLen, 2);
  // Field 11 is "1", which turns the custom caption on.
  EXPECT_TRUE(cl.customCaptionOn);
  EXPECT_EQ(cl.lobbyCaption, QStringLiteral("大厅"));
  EXPECT_EQ(cl.customCaption, QStringLiteral("我的桌子"));
  EXPECT_EQ(cl.propSwitch, 1);
  EXPECT_EQ(cl.propParam15, 7);
}

TEST(CommandLine, MissingFieldsKeepTheirDefaults) {
  // With only five fields there is no sixth value, so the line is not a spectator line and the
  // later fields keep their defaults.
  const CommandLine cl = Parse(QStringLiteral("a$b$10.0.0.1$8000$Room$"));
  EXPECT_FALSE(cl.isWatching);
  EXPECT_EQ(cl.proxyType, 0);
  EXPECT_TRUE(cl.lobbyCaption.isEmpty());
  EXPECT_EQ(cl.roomCaption, "Room");
}

TEST(CommandLine, SpectatorLineCarriesTheWatchedNumber) {
  // The sixth value ends the line with no closing '$', and it is read as the watched number. The
  // same position closed by '$' ("40000$" below) is instead read as a proxy kind.
  const CommandLine cl = Parse(QStringLiteral("a$b$10.0.0.1$8000$Room$12345"));
  EXPECT_TRUE(cl.isWatching);
  EXPECT_EQ(cl.watchedUserId, 12345.0);
  EXPECT_EQ(cl.proxyType, 0);
  // A watched number that is not a number throws.
  EXPECT_THROW(Parse(QStringLiteral("a$b$h$8000$Room$abc")), RunTimeError);
}

// Only a leading 1 turns the mode on: "1abc", " 1" and "01" do, while "", "2" and "x1" do not.
TEST(CommandLine, CaptionModeIsTheLeadingNumber) {
  const struct {
    const char* field;
    bool on;
  } cases[] = {{"1", true}, {"1abc", true}, {" 1", true}, {"01", true},
               {"", false}, {"2", false},   {"x1", false}};
  for (const auto& k : cases) {
    const QString line =
        QStringLiteral("a$b$h$1$R$0$$0$$$") + QString::fromUtf8(k.field) + "$L$$0$0$";
    EXPECT_EQ(Parse(line).customCaptionOn, k.on) << k.field;
  }
}

// The upper bound 65535 is accepted for both ports, while 65536 is rejected below.
TEST(CommandLine, PortsUpTo65535AreAccepted) {
  EXPECT_EQ(Parse(QStringLiteral("a$b$h$40000$R$5$p$65535$$$0$L$$0$0$")).serverPort, 40000);
  EXPECT_EQ(Parse(QStringLiteral("a$b$h$40000$R$5$p$65535$$$0$L$$0$0$")).proxyPort, 65535);
}

TEST(CommandLine, BadNumbersAreRunTimeErrorsAfterTheFieldsBeforeThem) {
  const char* bad[] = {
      "a$b$h$$R$",                      // empty port
      "a$b$h$80x$R$",                   // not a number
      "a$b$h$65536$R$",                 // port out of range
      "a$b$h$80.5$R$",                  // not whole
      "a$b$h$80$R$40000$",              // proxy kind out of 16 bits
      "a$b$h$80$R$0$$$$$0$L$",          // empty proxy port, even for a direct connection
      "a$b$h$80$R$0$$0$$$0$Lobby$$x$",  // props switch
  };
  for (const char* line : bad) {
    CommandLine cl;
    EXPECT_THROW(ParseCommandLine(QString::fromUtf8(line), cl), RunTimeError) << line;
  }
  // The props switch fails after the lobby caption has been read, so the caption is already stored
  // in cl when the error is thrown.
  CommandLine cl;
  EXPECT_THROW(ParseCommandLine(QStringLiteral("a$b$h$80$R$0$$0$$$0$Lobby$$x$"), cl), RunTimeError);
  EXPECT_EQ(cl.lobbyCaption, "Lobby");
  const QString longUser(256, QChar('u'));
  // A proxy user of 256 characters is rejected.
  EXPECT_THROW(ParseCommandLine("a$b$h$80$R$5$p$1$" + longUser + "$$", cl), RunTimeError);
}

// The id 18 is byte 3 and byte 14 is 1. The name starts at 16 and the credential at 32, each
// followed by a zero byte, and bytes 260..271 stay zero.
TEST(LoginFrame, NameAndCredentialInPlace) {
  const Frame f = BuildLoginBuff(QStringLiteral("alice"), QStringLiteral("pw"));
  EXPECT_EQ(f[3], 18);
  EXPECT_EQ(f[14], 1);
  EXPECT_EQ(f[15], 0);
  EXPECT_EQ(f[16], 'a');
  EXPECT_EQ(f[20], 'e');
  EXPECT_EQ(f[21], 0);
  EXPECT_EQ(f[32], 'p');
  EXPECT_EQ(f[33], 'w');
  EXPECT_EQ(f[34], 0);
  for (long k = 260; k < 272; ++k) EXPECT_EQ(f[k], 0);
}

// Whatever the name's length, bytes 16..31 hold its first 16 letters, and byte 32 holds only the
// credential's first character, or 0 when it is empty.
TEST(LoginFrame, LongNameIsCutAtItsFieldAndNeverReachesTheCredential) {
  const struct {
    int nameChars;
    const char* credential;
    uint8_t byte32;
  } cases[] = {{16, "", 0},     {17, "", 0},  {17, "c", 'c'},
               {40, "pw", 'p'}, {257, "", 0}, {300, "secret", 's'}};
  for (const auto& k : cases) {
    QString name;
    for (int i = 0; i < k.nameChars; ++i) name.append(QChar('a' + i % 26));
    Frame f;
    ASSERT_NO_THROW(f = BuildLoginBuff(name, QString::fromLatin1(k.credential))) << k.nameChars;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(f[16 + i], 'a' + i) << k.nameChars;
    EXPECT_EQ(f[32], k.byte32) << k.nameChars;
    // 'q' is letter 17 of the name ('a' + 16); the 40-character name has it only at index 16, so
    // finding it in the credential field would mean the name spilled over.
    EXPECT_EQ(test::FromFrame(f).mid(32, 16).indexOf('q'), -1);  // the 17th letter is nowhere
  }
  // The same 16-character cut is done by LoginName, 20 characters giving 16.
  EXPECT_EQ(LoginName(QString(20, QChar('n'))), QString(16, QChar('n')));
  // Characters past the field are not written, so they cannot fail.
  EXPECT_NO_THROW(BuildLoginBuff(QString(16, QChar('n')) + QStringLiteral("名字"), QString()));
}

TEST(LoginFrame, TextThatCannotBeWrittenIsAnError) {
  // A double-byte character within the first 16 characters cannot be written and throws. A
  // credential of 241 characters would pass byte 271.
  EXPECT_THROW(BuildLoginBuff(QStringLiteral("名字"), QString()), RunTimeError);
  EXPECT_THROW(BuildLoginBuff(QString(), QString(241, QChar('c'))), RunTimeError);
  // A 256-character name is cut to 16, so it fits beside a 240-character credential.
  EXPECT_NO_THROW(BuildLoginBuff(QString(256, QChar('n')), QString(240, QChar('c'))));
}

}  // namespace
}  // namespace qv
