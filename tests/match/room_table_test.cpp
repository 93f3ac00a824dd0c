// The match room: its type from the configuration, the table laid out for
// it, and the seats' match data (47).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QLabel>

#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "platform/clock.h"
#include "protocol/match_frames.h"
#include "table/table.h"

namespace qv::test {
namespace {

// Builds a two-match configuration in which match 4 is always type 1 and match 5 takes the given
// type, so a lookup by id can be told apart from a lookup of the other match.
QString Config(const char* mtype) {
  return QStringLiteral(
             "<cfg><matchinfo n=\"2\">"
             "<m1 id=\"4\" na=\"甲\" rm=\"r\" mtype=\"1\" ex=\"g:1\" ut=\"1\" utl=\"1\" des=\"\" "
             "rl=\"\" pz=\"1;g:10\"/>"
             "<m2 id=\"5\" na=\"乙\" rm=\"r\" mtype=\"%1\" ex=\"g:1\" ut=\"1\" utl=\"1\" des=\"\" "
             "rl=\"\" pz=\"1;g:10\"/></matchinfo></cfg>")
      .arg(QString::fromUtf8(mtype));
}

// True only when all four seats show the score and rank labels and hide gold and level, the match
// strip shows and the prize picture is hidden; any one seat out of place makes it false.
bool MatchRoomLayout(MatchFixture& t) {
  MainForm& f = *t.c().mainForm;
  for (long s = 0; s <= 3; ++s)
    if (f.lbl_score[s]->isHidden() || f.lbl_sort[s]->isHidden() || !f.Cash[s]->isHidden() ||
        !f.Level[s]->isHidden())
      return false;
  return !t.match.Ui().pic_matchinfo->isHidden() && f.Pic_prize->isHidden();
}

// The mirror of MatchRoomLayout: every seat shows gold and level and hides score and rank, the
// match strip is hidden and the prize picture shows.
bool OrdinaryLayout(MatchFixture& t) {
  MainForm& f = *t.c().mainForm;
  for (long s = 0; s <= 3; ++s)
    if (!f.lbl_score[s]->isHidden() || !f.lbl_sort[s]->isHidden() || f.Cash[s]->isHidden() ||
        f.Level[s]->isHidden())
      return false;
  return t.match.Ui().pic_matchinfo->isHidden() && !f.Pic_prize->isHidden();
}

TEST(RoomTable, MatchTypeComesFromTheConfiguration) {
  MatchFixture t;
  EXPECT_EQ(t.match.GetMatchType(5), 1);  // nothing read yet
  // Before anything is read every id answers type 1; after loading, only id 5 gets the configured
  // 3, while configured id 4 keeps its own type 1 and the unconfigured ids 6 and 0 fall back to 1.
  ASSERT_TRUE(t.LoadConfig(Config("3")));
  EXPECT_EQ(t.match.GetMatchType(5), 3);
  EXPECT_EQ(t.match.GetMatchType(4), 1);
  EXPECT_EQ(t.match.GetMatchType(6), 1);
  EXPECT_EQ(t.match.GetMatchType(0), 1);
}

// The table's own layout shows the seats' match labels; an ordinary room
// hides them again once the room is laid out.
TEST(RoomTable, OrdinaryRoomShowsGoldAndLevelNotMatchLabels) {
  MatchFixture t;
  // A fresh fixture starts at type 1 and the ordinary layout is already in place without any call
  // to ShowMainFormByMatchType.
  EXPECT_EQ(t.match.G_MatchType, 1);
  EXPECT_TRUE(OrdinaryLayout(t));
}

TEST(RoomTable, MatchRoomLayoutAndBack) {
  MatchFixture t;
  MainForm& f = *t.c().mainForm;
  // The time label gets text first so the return to the ordinary layout can be seen to empty it.
  f.lbl_matchtime->setText(QStringLiteral("x"));
  t.match.G_MatchType = 2;
  t.match.ShowMainFormByMatchType();
  EXPECT_TRUE(MatchRoomLayout(t));
  QWidget& strip = *t.match.Ui().pic_matchinfo;
  // Type 2 lays the room out as a match room: the strip sits at (105, 654) and the three info
  // labels are its visible children.
  EXPECT_EQ(strip.pos(), QPoint(105, 654));
  for (long k = 0; k <= 2; ++k) {
    EXPECT_EQ(f.lbl_matchinfo[k]->parentWidget(), &strip);
    EXPECT_FALSE(f.lbl_matchinfo[k]->isHidden());
  }
  // Going back to type 1 and laying out again restores the ordinary layout and also empties and
  // hides the time label.
  t.match.G_MatchType = 1;
  t.match.ShowMainFormByMatchType();
  EXPECT_TRUE(OrdinaryLayout(t));
  EXPECT_TRUE(f.lbl_matchtime->text().isEmpty());
  EXPECT_TRUE(f.lbl_matchtime->isHidden());
}

// Encodes `entries` seats named p0, p1, … with score 100*(k+1) and rank k+1, then writes `count`
// at offset 24, so the stated count can differ from the entries carried; for example entries 4 and
// count 9 still carry only four seats.
QByteArray Frame47(int32_t v, int32_t count, int entries) {
  MatchTable47 m;
  m.v = v;
  for (int k = 0; k < entries; ++k)
    m.seats.push_back({QStringLiteral("p%1").arg(k), 100 * (k + 1), k + 1});
  QByteArray f = BuildFrame(m);
  MatchFixture::PutLE(f, 24, static_cast<uint32_t>(count));
  return f;
}

// Four players seated and a table seat count of 4, so a test can see a 47 message clear them.
struct SeatedTable : MatchFixture {
  SeatedTable() {
    SeatFourPlayers();
    c().table.SeatNum = 4;
  }
  // True only when every seat's custom seat is 0 and its name empty and the table's seat count is
  // back to 0.
  bool SeatsCleared() {
    for (long s = 0; s <= 3; ++s)
      if (g().custom[s].seat != 0 || !g().SeatName[s].isEmpty()) return false;
    return c().table.SeatNum == 0;
  }
};

TEST(RoomTable, SeatEntriesStoredAndSeatsDrawnAgain) {
  SeatedTable t;
  // Checks the seating took place, without which SeatsCleared would pass even if the message did
  // nothing.
  ASSERT_NE(t.g().custom[0].seat, 0);
  t.s().TimerKeepAlive->SetEnabled(true);
  t.g().PulseOn = true;
  // Value 40000 with four entries in an ordinary room: each entry lands in its seat in order, the
  // value is shown in the third info label and the seats are cleared.
  t.Dispatch(Frame47(40000, 4, 4));
  for (long k = 0; k <= 3; ++k) {
    EXPECT_EQ(t.match.SeatMatchInfo[k].username, QStringLiteral("p%1").arg(k));
    EXPECT_EQ(t.match.SeatMatchInfo[k].match_score, 100 * (k + 1));
    EXPECT_EQ(t.match.SeatMatchInfo[k].match_sort, k + 1);
  }
  EXPECT_EQ(t.c().mainForm->lbl_matchinfo[2]->text(), QStringLiteral("40000"));
  EXPECT_TRUE(t.SeatsCleared());
  // An ordinary room keeps its keep-alive.
  EXPECT_TRUE(t.s().TimerKeepAlive->Enabled());
  EXPECT_TRUE(t.g().PulseOn);
}

TEST(RoomTable, MatchRoomStopsTheKeepAlive) {
  SeatedTable t;
  t.match.G_MatchType = 2;
  t.s().TimerKeepAlive->SetEnabled(true);
  t.g().PulseOn = true;
  // In a type 2 room the same message turns off both the keep-alive timer and the pulse flag; the
  // negative value -5 is shown as it came.
  t.Dispatch(Frame47(-5, 1, 1));
  EXPECT_FALSE(t.s().TimerKeepAlive->Enabled());
  EXPECT_FALSE(t.g().PulseOn);
  EXPECT_EQ(t.c().mainForm->lbl_matchinfo[2]->text(), QStringLiteral("-5"));
}

TEST(RoomTable, SeatCountsOutsideZeroToFourStayInTheFourSeats) {
  struct Row {
    int32_t count;
    int stored;  // entries taken from the frame
  };
  // A count of 0, -1 or INT32_MIN stores no entry, 9 stays within the four seats so all four are
  // stored, and 2 stores only the first two; whatever the count, the seats are cleared.
  for (const Row& row : {Row{0, 0}, Row{9, 4}, Row{-1, 0}, Row{INT32_MIN, 0}, Row{2, 2}}) {
    SCOPED_TRACE(row.count);
    SeatedTable t;
    // Marks every seat so an entry left alone can be told from one written by the frame.
    for (long k = 0; k <= 3; ++k) t.match.SeatMatchInfo[k].username = QStringLiteral("old");
    t.Dispatch(Frame47(1, row.count, 4));
    for (long k = 0; k <= 3; ++k)
      EXPECT_EQ(t.match.SeatMatchInfo[k].username,
                k < row.stored ? QStringLiteral("p%1").arg(k) : QStringLiteral("old"));
    EXPECT_TRUE(t.SeatsCleared());
  }
}

// A client started for a room whose match the configuration names as a
// match room lays the table out for it once the configuration is read.
struct RoomClient : ClientFixture {
  // The match field closes the '$'-separated command line; "5$" yields match id 5, as the next
  // test shows.
  explicit RoomClient(const QString& matchField) {
    lobby.AddWindow(QStringLiteral("Vundo山庄"));
    client->Start(QStringLiteral("alice$pw$127.0.0.1$9000$R$0$$0$$$0$Vundo山庄$$0$0$") +
                  matchField);
  }
  Match& match() { return c().match; }
  // Writes the XML beside the client as m.xml, points MatchFileName at it and returns what
  // GetAllMatch returns; false if the file cannot be opened for writing.
  bool Load(const QString& xml) {
    QFile file(appDir.path() + QStringLiteral("/m.xml"));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(xml.toUtf8());
    file.close();
    match().MatchFileName = QStringLiteral("m.xml");
    return match().GetAllMatch();
  }
};

TEST(RoomTable, RoomMatchFromTheCommandLineTakesItsTypeFromTheConfiguration) {
  RoomClient t(QStringLiteral("5$"));
  EXPECT_EQ(t.match().G_MatchID, 5);
  // The id from the command line is known at once, but the type stays 1 until the configuration
  // names match 5 as type 2 and the seats switch to the match layout.
  EXPECT_EQ(t.match().G_MatchType, 1);
  ASSERT_TRUE(t.Load(Config("2")));
  EXPECT_EQ(t.match().G_MatchType, 2);
  MainForm& f = *t.c().mainForm;
  EXPECT_TRUE(f.Cash[0]->isHidden());
  EXPECT_FALSE(f.lbl_score[0]->isHidden());
  EXPECT_FALSE(t.match().Ui().pic_matchinfo->isHidden());
}

// The current matches taken while the configuration of a match room loads
// follow the room's clock form once the configuration is read, so that the
// later messages of the same runs still find them.
TEST(RoomTable, CurrentMatchesTakenWhileLoadingFollowTheRoomsClockForm) {
  RoomClient t(QStringLiteral("5$"));
  t.socket.state = sckConnected;
  t.clock.Advance(200);
  // Each arrival is followed by 100 ms on the fixture clock.
  auto receive = [&t](const QByteArray& frame) {
    t.socket.Arrive(frame);
    t.clock.Advance(100);
  };
  receive(ServerFrame(CMD_LOGIN, 0, 0, {0, 10, 0, 1}));
  const QByteArray xml = Config("2").toUtf8();
  const QByteArray md5 = QCryptographicHash::hash(xml, QCryptographicHash::Md5).toHex();
  // The announced digest is the MD5 hex of the very bytes the HTTP reply later carries; until that
  // reply the configuration stays loading, as the ASSERT checks.
  receive(MatchFixture::Frame80("http://127.0.0.1:8080/m.xml", md5));
  ASSERT_TRUE(t.match().MatchConfigLoading);
  receive(MatchFixture::Frame82({{5, 29000, 600, 1}}));
  // The next day's run takes the place of the first; both read 08:03:20.
  MatchNext83 next;
  next.id = 5;
  // 29000 + 86400 is the same time of day one day on, so while loading it reads 08:03:20 just like
  // the first run and replaces it.
  next.nextStart = 29000 + 86400;
  next.duration = 600;
  receive(FromFrame(next.Encode()));
  ASSERT_EQ(t.match().CurMatchNum, 1);
  ASSERT_EQ(t.match().CurMatch[1].StratTime, QStringLiteral("08:03:20"));
  // Once the reply arrives the type becomes 2 and the kept start is rewritten with a date: 115400
  // seconds from the epoch in UTC read 01-02 08:03:20.
  t.http.Reply(200, xml);
  ASSERT_EQ(t.match().G_MatchType, 2);
  EXPECT_EQ(t.match().CurMatch[1].StratTime, QStringLiteral("01-02 08:03:20"));
  // The count of that run is taken: its start reads as the record's.
  MatchSigns87 signs;
  signs.id = 5;
  signs.start = 29000 + 86400;
  signs.count = 9;
  // The count names start 115400 and still reaches the record after its text was rewritten; the
  // client must not have ended on the way.
  receive(FromFrame(signs.Encode()));
  EXPECT_EQ(t.match().CurMatch[1].SignNum, 9);
  EXPECT_FALSE(t.ender.ended) << t.ender.reason;
}

TEST(RoomTable, RoomsWithoutAMatchIdStayOrdinary) {
  // An empty field, a non-numeric one and a lone separator all leave the match id 0, so a
  // configuration making match 5 type 2 changes neither the type nor the gold label.
  for (const char* field : {"", "abc$", "$"}) {
    SCOPED_TRACE(field);
    RoomClient t(QString::fromUtf8(field));
    EXPECT_EQ(t.match().G_MatchID, 0);
    ASSERT_TRUE(t.Load(Config("2")));
    EXPECT_EQ(t.match().G_MatchType, 1);
    EXPECT_FALSE(t.c().mainForm->Cash[0]->isHidden());
  }
}

}  // namespace
}  // namespace qv::test
