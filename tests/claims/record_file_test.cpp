// The record file of finished hands and the session record window that opens them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <functional>

#include "claims/claims.h"
#include "claims/hand_record.h"
#include "claims/hero_form.h"
#include "claims/record_store.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "media/ini_file.h"
#include "platform/controls.h"
#include "support/outside_link.h"
#include "table/table.h"

namespace qv::test {
namespace {

// Hands first..last in the client's format, as full as a won hand's
// settlement gets (about 3 KB each); each hand's first item line names it.
QByteArray EarlierHands(int first, int last) {
  HandRecord r;
  for (int seat = 0; seat < 4; ++seat) {
    r.name[seat] = QStringLiteral("玩家名字八个汉字");
    r.PicIndex[seat] = QString::number(seat);
    for (int line = 0; line < 18; ++line)
      r.lines[seat] << QStringLiteral("初始：12000 房间底金:  100");
    r.lines[seat + 4] << QStringLiteral("最终分：900金币");
  }
  QByteArray out;
  for (int n = first; n <= last; ++n) {
    r.lines[0][0] = QStringLiteral("第%1局").arg(n);
    out += classIniFile::WithKeys(QByteArray(), HandRecordSection(static_cast<int16_t>(n)),
                                  HandRecordEntries(r));
  }
  return out;
}

class RecordFileTest : public SettleTest {
 protected:
  ScoreForm& w = claims.Score();

  // Hand n, won by the own seat with two kongs and a peng.
  void WonHand(int16_t n = 1) {
    g.juNum = n;
    fx.SettleAll(-10, -10, 30, -10);
    fx.Rows({{.seatBit = 4,
              .winType = 1,
              .score = 30,
              .result = QStringLiteral("胡"),
              .anGang = {0x13},
              .mingGang = {0x25},
              .peng = {0x47},
              .hand = {0x81, 0x82}},
             {.seatBit = 2, .score = -10},
             {.seatBit = 1, .score = -10},
             {.seatBit = 8, .score = -10}});
  }
  // Hand 1 won, hand 2 drawn.
  void TwoHands() {
    WonHand();
    t.ResetGameData();  // the next hand is laid out
    g.juNum = 2;
    fx.SettleAll(0, 0, 0, 0);
  }
  struct Shown {
    QList<QStringList> lists;
    QList<QPoint> tiles;
    QList<int> ids;
    QList<bool> visible;
  };
  Shown Snapshot() {
    Shown out;
    for (int i = 0; i <= 7; ++i) out.lists << Lines(w.State[i]);
    for (int k = 1; k <= 19; ++k) {
      out.tiles << w.yifupai[k]->pos();
      out.ids << w.yifupai[k]->ResId();
      out.visible << !w.yifupai[k]->isHidden();
    }
    return out;
  }
  // Double-clicks row n - 1 of the session record window, as the player
  // opens hand n; the window has at least n rows.
  void OpenFromSessionRecord(int n) {
    HeroForm& hero = claims.Hero();
    while (hero.Num->count() < n) hero.Num->addItem(QString::number(hero.Num->count() + 1));
    hero.show();
    QListWidget* list = hero.Num;
    list->scrollToItem(list->item(n - 1));
    const QPoint at = list->visualItemRect(list->item(n - 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  // The next hand, n, ends drawn.
  void DrawnHand(int16_t n) {
    t.ResetGameData();
    g.HuangZhuang = false;
    g.juNum = n;
    fx.SettleAll(0, 0, 0, 0);
  }
  QByteArray FileBytes() {
    QFile f(claims.RecordFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void PutFile(const QByteArray& bytes) {
    QFile f(claims.RecordFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  // A later hand n, won as hand 1 was.
  void NextWonHand(int16_t n) {
    t.ResetGameData();
    g.HuangZhuang = false;
    WonHand(n);
  }
  // Whether the first item list shows the line.
  bool Shows(const QString& line) { return Lines(w.State[0]).contains(line); }
  void Write(int n, const QString& key, const QString& value) {
    classIniFile ini;
    ini.setINIFileName(claims.RecordFilePath());
    ini.WriteIniKey(QStringLiteral("juNum:") + QString::number(n), key, value);
  }
};

TEST_F(RecordFileTest, AWonHandReadsBackAsItWasShown) {
  WonHand();
  claims.SetScoreColour(2, 0xFF00);
  claims.SaveGameRecord(1);
  const Shown before = Snapshot();
  // Scramble the window, then read the hand back.
  for (int i = 0; i <= 7; ++i) {
    w.State[i]->clear();
    w.State[i]->addItem("junk");
  }
  claims.SetScoreColour(2, 0);
  for (int k = 2; k <= 19; ++k) w.yifupai[k]->move(0, 0);  // image 1 keeps its place
  w.ID[0]->clear();
  claims.LoadGameRecord(1);
  const Shown after = Snapshot();
  for (int i = 0; i <= 7; ++i) {
    QStringList want;
    for (const QString& line : before.lists[i])
      want << (line.trimmed().isEmpty() ? QStringLiteral(" ") : line.trimmed());
    EXPECT_EQ(after.lists[i], want) << "list " << i;
  }
  for (int k = 0; k < 19; ++k) {
    if (before.visible[k]) {
      EXPECT_EQ(after.tiles[k], before.tiles[k]) << "image " << k + 1;
    }
  }
  EXPECT_EQ(after.ids, before.ids);
  EXPECT_EQ(after.visible, before.visible);
  EXPECT_EQ(w.ListColor(2), 0xFF00);
  EXPECT_EQ(w.ID[0]->text(), QStringLiteral("自己"));
}

// The file holds what the hand's settlement said, not whatever the window's
// lists hold at the time of the save.
TEST_F(RecordFileTest, TheFileIsWrittenFromTheSheetNotTheWindow) {
  WonHand();
  const QStringList shown = claims.sheet.lines[0];
  ASSERT_FALSE(shown.isEmpty());
  w.State[0]->clear();
  w.State[0]->addItem("scribble");
  claims.SaveGameRecord(1);
  classIniFile ini;
  ini.setINIFileName(claims.RecordFilePath());
  EXPECT_EQ(ini.GetIniKey("juNum:1", "count( 0 )"), QString::number(shown.size()));
  EXPECT_EQ(ini.GetIniKey("juNum:1", "count( 0 )( 0 )"), shown[0].trimmed());
}

TEST_F(RecordFileTest, TheSessionRecordOpensEachHand) {
  TwoHands();
  HeroForm& hero = claims.Hero();
  ASSERT_EQ(hero.Num->count(), 2);
  hero.onShowHand(1);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(Lines(w.State[0]).contains(QStringLiteral("小胡    +10")));
  EXPECT_FALSE(w.yifupai[1]->isHidden());
  hero.onShowHand(2);
  EXPECT_EQ(Lines(w.State[0]),
            QStringList{QStringLiteral("黄  庄")});  // leading blanks do not survive the file
  for (int k = 0; k <= 19; ++k) EXPECT_TRUE(w.yifupai[k]->isHidden());
  // No row selected: nothing loads, the window still shows.
  w.hide();
  hero.onShowHand(0);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Lines(w.State[0]), QStringList{QStringLiteral("黄  庄")});
}

TEST_F(RecordFileTest, EachRowOpensItsOwnHandAfterADraw) {
  g.juNum = 1;
  fx.SettleAll(0, 0, 0, 0);
  fx.Rows({{.seatBit = 1}, {.seatBit = 2}, {.seatBit = 4}, {.seatBit = 8}});
  t.ResetGameData();  // the next hand is laid out and dealt
  g.HuangZhuang = false;
  g.juNum = 2;
  fx.SettleAll(-10, -10, 30, -10);
  fx.Rows({{.seatBit = 4, .winType = 1, .score = 30, .hand = {0x81, 0x82}},
           {.seatBit = 2, .score = -10},
           {.seatBit = 1, .score = -10},
           {.seatBit = 8, .score = -10}});
  HeroForm& hero = claims.Hero();
  ASSERT_EQ(Lines(hero.Num),
            (QStringList{QStringLiteral("           1"), QStringLiteral("           2")}));
  hero.onShowHand(1);
  EXPECT_EQ(Lines(w.State[0]), QStringList{QStringLiteral("黄  庄")});
  hero.onShowHand(2);
  EXPECT_TRUE(Lines(w.State[0]).contains(QStringLiteral("小胡    +10")));
  EXPECT_FALSE(w.yifupai[1]->isHidden());
}

TEST_F(RecordFileTest, LineBreaksFromTheServerAddNoKeysOrSections) {
  g.juNum = 1;
  fx.SettleAll(-10, -10, 30, -10);
  claims.SetRecordUser(1, QStringLiteral("小红\r\nPicIndex( 1 )=3"), QString());
  // The result text of the last row received counts.
  fx.Rows({{.seatBit = 2, .score = -10},
           {.seatBit = 1, .score = -10},
           {.seatBit = 8, .score = -10},
           {.seatBit = 4,
            .winType = 1,
            .score = 30,
            .result = QStringLiteral("胡\r\n[juNum:9]\r\nx=1"),
            .hand = {0x81, 0x82}}});
  classIniFile ini;
  ini.setINIFileName(claims.RecordFilePath());
  EXPECT_EQ(ini.GetIniKey(QStringLiteral("juNum:9"), QStringLiteral("x")), QString());
  EXPECT_EQ(ini.GetIniKey(QStringLiteral("juNum:1"), QStringLiteral("PicIndex( 1 )")), QString());
  w.ID[1]->clear();
  claims.LoadGameRecord(1);
  EXPECT_EQ(w.ID[1]->text(), QStringLiteral("小红  PicIndex( 1 )=3"));
  EXPECT_TRUE(Lines(w.State[0]).contains(QStringLiteral("胡  [juNum:9]  x=1")));
  // Text without control characters reads back as it was shown.
  EXPECT_TRUE(Lines(w.State[0]).contains(QStringLiteral("小胡    +10")));
}

TEST_F(RecordFileTest, AMissingSectionClearsOnlyTheNames) {
  TwoHands();
  const QStringList shown = Lines(w.State[0]);
  claims.LoadGameRecord(9);
  EXPECT_EQ(w.ID[0]->text(), QString());
  EXPECT_EQ(Lines(w.State[0]), shown);
  claims.LoadGameRecord(0);
  EXPECT_EQ(Lines(w.State[0]), shown);
}

TEST_F(RecordFileTest, ListsAreCutOrPaddedToTheStoredCount) {
  Write(5, "count( 0 )", "2");
  Write(5, "count( 0 )( 0 )", "a");
  Write(5, "count( 1 )", "3");
  Write(5, "count( 1 )( 2 )", "c");
  for (int i = 0; i < 5; ++i) w.State[0]->addItem("x");
  claims.LoadGameRecord(5);
  EXPECT_EQ(Lines(w.State[0]), (QStringList{"a", " "}));
  EXPECT_EQ(Lines(w.State[1]), (QStringList{" ", " ", "c"}));
}

TEST_F(RecordFileTest, DamagedValuesNeverEndTheClient) {
  Write(6, "PicIndex( 0 )", "99");
  Write(6, "count( 0 )", "lots");
  Write(6, "count( 1 )", "1e30");
  Write(6, "count( 0 ) ForeColor", "red");
  Write(6, "zhanjiPeng( 0 )", "300");
  Write(6, "zhanjipai( 0 )", "-7");
  Write(6, "zhanjipai( 1 )", "0x21");
  Write(6, "huangzhuang", "0");
  const int avatar = w.Tou[0]->ResId();
  fx.c().AtBoundary([&] { claims.LoadGameRecord(6); });
  EXPECT_FALSE(fx.ender.ended);
  EXPECT_EQ(w.Tou[0]->ResId(), avatar);
  EXPECT_EQ(w.State[0]->count(), 0);
}

// A count that the lines in the section cannot back is damage: the window
// gets the lines the section holds, not thousands of blanks.
TEST_F(RecordFileTest, ADamagedCountIsBoundedByTheSection) {
  const struct { const char* count; } cases[] = {{"1e30"}, {"10000"}, {"99999999999"}};
  for (const auto& k : cases) {
    claims.Score().hide();
    Write(2, "count( 0 )", k.count);
    Write(2, "count( 0 )( 0 )", "a");
    Write(2, "count( 0 )( 1 )", "b");
    Write(2, "count( 1 )", "1");
    Write(2, "count( 1 )( 0 )", "c");
    OpenFromSessionRecord(2);
    ASSERT_TRUE(w.isVisible()) << k.count;
    const QStringList lines = Lines(w.State[0]);
    ASSERT_GE(lines.size(), 2) << k.count;
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"a", "b"})) << k.count;
    EXPECT_LE(lines.size(), 5) << k.count;  // the section's five keys
    EXPECT_EQ(Lines(w.State[1]), QStringList{"c"}) << k.count;
  }
  EXPECT_FALSE(fx.ender.ended);
}

// A hand saved among a hundred reads back, through the session record window,
// as the settlement window showed it.
TEST_F(RecordFileTest, AHandAmongAHundredRoundTrips) {
  WonHand();
  claims.SetScoreColour(1, 0x123456);
  claims.SaveGameRecord(57);
  const Shown saved = Snapshot();
  const QString name = w.ID[2]->text();
  {
    // Other hands around it, written as the end of each hand writes them.
    HandRecord other;
    other.lines[0] = QStringList{QStringLiteral("别的一局")};
    classIniFile ini;
    ini.setINIFileName(claims.RecordFilePath());
    for (int16_t n = 1; n <= 100; ++n)
      if (n != 57) ini.WriteIniKeys(HandRecordSection(n), HandRecordEntries(other));
  }
  OpenFromSessionRecord(100);
  ASSERT_EQ(Lines(w.State[0]), QStringList{QStringLiteral("别的一局")});
  OpenFromSessionRecord(57);
  const Shown loaded = Snapshot();
  for (int i = 0; i <= 7; ++i) {
    QStringList want;
    for (const QString& line : saved.lists[i])
      want << (line.trimmed().isEmpty() ? QStringLiteral(" ") : line.trimmed());
    EXPECT_EQ(loaded.lists[i], want) << "list " << i;
  }
  EXPECT_EQ(loaded.ids, saved.ids);
  EXPECT_EQ(loaded.visible, saved.visible);
  EXPECT_EQ(w.ListColor(1), 0x123456);
  EXPECT_EQ(w.ID[2]->text(), name);
}

TEST_F(RecordFileTest, TheTableResetEmptiesTheWindowsAndDeletesTheFile) {
  TwoHands();
  ASSERT_TRUE(QFile::exists(claims.RecordFilePath()));
  ASSERT_FALSE(w.yifupai[1]->isHidden());  // the won hand's tiles are still up
  fx.c().conductor.ResetTable();
  for (int k = 0; k <= 19; ++k) EXPECT_TRUE(w.yifupai[k]->isHidden()) << k;
  EXPECT_FALSE(QFile::exists(claims.RecordFilePath()));
  HeroForm& hero = claims.Hero();
  EXPECT_EQ(hero.Num->count(), 0);
  EXPECT_EQ(hero.Grade[2]->count(), 0);
  EXPECT_EQ(hero.ID[1]->text(), QString());
  EXPECT_EQ(w.State[0]->count(), 0);
  EXPECT_FALSE(hero.isVisible());
}

// A record file that is a link to a file elsewhere: the hand's end keeps the
// records read through it in a regular file of the program folder, and the
// linked file is never written.
TEST_F(RecordFileTest, ARecordFileLinkedOutsideIsReplacedNotWrittenThrough) {
  test::OutsideLink outside;
  const QByteArray kept = "[juNum:1]\r\nwinner=2\r\n";
  ASSERT_TRUE(outside.Make(claims.RecordFilePath(), kept));
  g.HandStarted = true;
  fx.SettleAll(0, 0, 0, 0);  // hand 3 ends drawn

  EXPECT_EQ(outside.Read(), kept);
  const QFileInfo record(claims.RecordFilePath());
  EXPECT_FALSE(record.isSymLink());
  EXPECT_TRUE(record.isFile());
  classIniFile ini;
  ini.setINIFileName(claims.RecordFilePath());
  EXPECT_EQ(ini.GetIniKey(QStringLiteral("juNum:1"), QStringLiteral("winner")),
            QStringLiteral("2"));
  EXPECT_EQ(ini.GetIniKey(QStringLiteral("juNum:3"), QStringLiteral("huangzhuang")),
            QStringLiteral("1"));
  EXPECT_FALSE(fx.ender.ended);
}

// A record of more hands than an ini file is read whole at, left by an
// earlier run: the hands of this sitting are added to it, and every hand,
// the first and the newest, opens again from the session record window.
TEST_F(RecordFileTest, ARecordPastTheIniLimitKeepsEveryHand) {
  const QByteArray earlier = EarlierHands(1, 400);
  ASSERT_GT(earlier.size(), classIniFile::kMaxFileBytes);
  PutFile(earlier);

  WonHand(401);    // the file this sitting found: saved whole, with hand 401
  DrawnHand(402);  // the file this sitting saved: hand 402 added at its end
  const struct {
    int hand;
    QString line;
  } cases[] = {{1, QStringLiteral("第1局")},
               {400, QStringLiteral("第400局")},
               {401, QStringLiteral("小胡    +10")},
               {402, QStringLiteral("黄  庄")},
               {250, QStringLiteral("第250局")}};
  for (const auto& k : cases) {
    w.State[0]->clear();
    OpenFromSessionRecord(k.hand);
    EXPECT_TRUE(Shows(k.line)) << "hand " << k.hand << ": "
                               << Lines(w.State[0]).join('|').toStdString();
  }
  OpenFromSessionRecord(401);
  EXPECT_FALSE(w.yifupai[1]->isHidden());

  // Still one ini section per hand: what was there is kept as it stood, and
  // the new sections follow it.
  const QByteArray now = FileBytes();
  EXPECT_TRUE(now.startsWith(earlier));
  EXPECT_EQ(now.count("[juNum:"), 402);
  const classIniFile::Snapshot added = classIniFile::Parse(now.mid(earlier.size()));
  EXPECT_EQ(added.GetIniKey(QStringLiteral("juNum:402"), QStringLiteral("huangzhuang")),
            QStringLiteral("1"));
  EXPECT_EQ(added.GetIniKey(QStringLiteral("juNum:401"), QStringLiteral("name( 0 )")),
            QStringLiteral("自己"));
  EXPECT_FALSE(fx.ender.ended);
}

// A hand numbered again (the count starts over at a new login) has its
// section rewritten where it stands; the hands after it still open.
TEST_F(RecordFileTest, AHandWrittenAgainIsReplacedInPlace) {
  PutFile(EarlierHands(1, 3));
  DrawnHand(4);    // saved whole
  DrawnHand(5);    // added at the end
  NextWonHand(2);  // hand 2 again: its values longer
  DrawnHand(3);    // hand 3 again: shorter
  const struct {
    int hand;
    QString line;
  } cases[] = {{1, QStringLiteral("第1局")},
               {2, QStringLiteral("小胡    +10")},
               {3, QStringLiteral("黄  庄")},
               {4, QStringLiteral("黄  庄")},
               {5, QStringLiteral("黄  庄")}};
  for (const auto& k : cases) {
    w.State[0]->clear();
    OpenFromSessionRecord(k.hand);
    EXPECT_TRUE(Shows(k.line)) << "hand " << k.hand << ": "
                               << Lines(w.State[0]).join('|').toStdString();
  }
  // Hand 3's first line keys of the longer earlier write stay, unread.
  const QByteArray now = FileBytes();
  EXPECT_EQ(now.count("[juNum:"), 5);
  const classIniFile::Snapshot file = classIniFile::Parse(now);
  EXPECT_EQ(file.GetIniKey(QStringLiteral("juNum:3"), QStringLiteral("count( 0 )")),
            QStringLiteral("1"));
  EXPECT_EQ(file.GetIniKey(QStringLiteral("juNum:3"), QStringLiteral("count( 0 )( 1 )")),
            QStringLiteral("初始：12000 房间底金:  100"));
}

// Once the client has saved the file, a hand is added at its end only while
// the name is still that file: whatever took its place (a link to a file
// elsewhere, another file's second name) is replaced by a whole save, never
// written.
TEST_F(RecordFileTest, AnAddedHandNeverWritesIntoAnotherFile) {
  const QByteArray kept = "[juNum:1]\r\nwinner=2\r\n";
  const QString other = QDir(fx.appDir.path()).filePath(QStringLiteral("other.txt"));
  const struct {
    const char* what;
    std::function<bool(OutsideLink&)> put;
    std::function<QByteArray(OutsideLink&)> outside;
  } cases[] = {
      {"symbolic link", [&](OutsideLink& l) { return l.Make(claims.RecordFilePath(), kept); },
       [](OutsideLink& l) { return l.Read(); }},
      {"hard link",
       [&](OutsideLink&) {
         QFile f(other);
         if (!f.open(QIODevice::WriteOnly) || f.write(kept) != kept.size()) return false;
         f.close();
         return ::link(QFile::encodeName(other).constData(),
                       QFile::encodeName(claims.RecordFilePath()).constData()) == 0;
       },
       [&](OutsideLink&) {
         QFile f(other);
         return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
       }},
  };
  int16_t n = 0;
  for (const auto& k : cases) {
    OutsideLink outside;
    QFile::remove(claims.RecordFilePath());
    QFile::remove(other);
    DrawnHand(++n);  // the client's own file
    ASSERT_TRUE(QFile::remove(claims.RecordFilePath()));
    ASSERT_TRUE(k.put(outside)) << k.what;
    DrawnHand(++n);
    EXPECT_EQ(k.outside(outside), kept) << k.what;
    const QFileInfo record(claims.RecordFilePath());
    EXPECT_FALSE(record.isSymLink()) << k.what;
    const classIniFile::Snapshot file = classIniFile::Parse(FileBytes());
    EXPECT_EQ(file.GetIniKey(QStringLiteral("juNum:1"), QStringLiteral("winner")),
              QStringLiteral("2"))
        << k.what;
    EXPECT_EQ(file.GetIniKey(HandRecordSection(n), QStringLiteral("huangzhuang")),
              QStringLiteral("1"))
        << k.what;
  }
}

// A record larger than a foreign file is read at is not looked through: its
// hands read as missing, and the first save of the sitting replaces it.
TEST_F(RecordFileTest, AnOversizedForeignRecordIsReplacedUnread) {
  {
    QFile f(claims.RecordFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[other]\r\nname( 0 )=x\r\n");
    ASSERT_TRUE(f.resize(RecordStore::kMaxForeignBytes + 1));  // sparse: costs no disk
  }
  w.ID[0]->setText(QStringLiteral("y"));
  OpenFromSessionRecord(1);
  EXPECT_EQ(w.ID[0]->text(), QString());
  DrawnHand(1);
  EXPECT_LT(QFileInfo(claims.RecordFilePath()).size(), 16 * 1024);
  OpenFromSessionRecord(1);
  EXPECT_EQ(Lines(w.State[0]), QStringList{QStringLiteral("黄  庄")});
  EXPECT_FALSE(fx.ender.ended);
}

}  // namespace
}  // namespace qv::test
