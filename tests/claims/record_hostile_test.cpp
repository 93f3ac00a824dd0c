// The record file as others may leave it under its name: not a regular file,
// or an earlier sitting's record whose hand numbers this sitting writes again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>

#include "claims/claims.h"
#include "claims/hand_record.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "media/ini_file.h"
#include "platform/controls.h"
#include "table/table.h"

namespace qv::test {
namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile::remove(path);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

ino_t Inode(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A sitting's hands ended through the settlement frames, on a client of its own.
struct Sitting {
  SettleFixture fx;
  Claims& claims = fx.c().claims;
  QString path = claims.RecordFilePath();

  Sitting() {
    fx.g().juNum = 3;
    fx.g().isGaming = true;
  }
  // Hand n ends: won by the own seat, or drawn.
  void Hand(int16_t n, bool won) {
    fx.c().table.ResetGameData();
    fx.g().HuangZhuang = false;
    fx.g().juNum = n;
    if (!won) {
      fx.SettleAll(0, 0, 0, 0);
      return;
    }
    fx.SettleAll(-10, -10, 30, -10);
    fx.Rows({{.seatBit = 4,
              .winType = 1,
              .score = 30,
              .result = QStringLiteral("胡"),
              .anGang = {0x13},
              .peng = {0x47},
              .hand = {0x81, 0x82}},
             {.seatBit = 2, .score = -10},
             {.seatBit = 1, .score = -10},
             {.seatBit = 8, .score = -10}});
  }
  // Double-clicks the session record window's row of hand n.
  void Open(int n) {
    HeroForm& hero = claims.Hero();
    while (hero.Num->count() < n) hero.Num->addItem(QString::number(hero.Num->count() + 1));
    hero.show();
    QListWidget* list = hero.Num;
    list->scrollToItem(list->item(n - 1));
    const QPoint at = list->visualItemRect(list->item(n - 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  // What the settlement window shows of hand n once opened.
  QStringList Shown(int n) {
    ScoreForm& w = claims.Score();
    for (int i = 0; i <= 7; ++i) {
      w.State[i]->clear();
      w.State[i]->addItem(QStringLiteral("before"));
    }
    Open(n);
    QStringList out;
    for (int seat = 0; seat <= 3; ++seat) out << w.ID[seat]->text();
    for (int i = 0; i <= 7; ++i) out << Lines(w.State[i]).join('|');
    for (int k = 1; k <= 19; ++k)
      out << QStringLiteral("%1:%2").arg(w.yifupai[k]->isHidden()).arg(w.yifupai[k]->ResId());
    return out;
  }
};

// Every section and key named in the bytes, as "[section]key".
QSet<QString> Names(const QByteArray& bytes) {
  QSet<QString> out;
  QString section;
  for (const QByteArray& raw : bytes.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith('[')) {
      section = line.mid(1, line.indexOf(']') - 1);
      out << '[' + section + ']';
    } else if (line.contains('=')) {
      out << '[' + section + ']' + line.left(line.indexOf('='));
    }
  }
  return out;
}

// An earlier sitting's hands 1..8, each first line naming its hand and its
// first list longer than this sitting's hands write; hand 2 also stands a
// second time further on (unread), and the file ends in the middle of a line.
QByteArray EarlierSitting() {
  QByteArray out;
  for (int n = 1; n <= 8; ++n) {
    HandRecord r;
    r.name[1] = QStringLiteral("旧玩家%1").arg(n);
    for (int line = 0; line < 30; ++line)
      r.lines[0] << QStringLiteral("第%1局 %2").arg(n).arg(line);
    r.lines[4] << QStringLiteral("最终分：%1").arg(n);
    out += classIniFile::WithKeys(QByteArray(), HandRecordSection(static_cast<int16_t>(n)),
                                  HandRecordEntries(r));
    if (n == 5) out += "[juNum:2]\r\nname( 0 )=shadowed\r\ncount( 0 )=1\r\ncount( 0 )( 0 )=x\r\n";
  }
  out += "[other]\r\nkey=value";
  return out;
}

// A new sitting over an earlier one's record: hands 1, 2 and 3 again (each
// already in the file), hand 9 new, hand 2 once more. The file saved hand by
// hand reads back, key by key and in the settlement window, as the file that
// a whole save at each hand's end makes (forced here by a second name the
// file has before each hand); and it was never replaced, only added to.
TEST(RecordHostileTest, AddedSectionsReadAsAWholeSaveOfEachHand) {
  const struct {
    int16_t n;
    bool won;
  } hands[] = {{1, true}, {2, false}, {3, true}, {9, false}, {2, true}};
  Sitting quick, whole;
  const QByteArray earlier = EarlierSitting();
  Put(quick.path, earlier);
  Put(whole.path, earlier);
  const ino_t inode = Inode(quick.path);
  const QString second = whole.path + QStringLiteral(".second");
  for (const auto& h : hands) {
    quick.Hand(h.n, h.won);
    QFile::remove(second);
    ASSERT_EQ(
        ::link(QFile::encodeName(whole.path).constData(), QFile::encodeName(second).constData()),
        0);
    whole.Hand(h.n, h.won);
  }
  EXPECT_EQ(Inode(quick.path), inode);
  const QByteArray q = Bytes(quick.path), w = Bytes(whole.path);
  // The earlier sitting's bytes stand where they stood, but for the headers
  // of the hands saved again (hand 2's twice), renamed.
  ASSERT_GT(q.size(), earlier.size());
  int renamed = 0;
  for (qsizetype i = 0; i < earlier.size(); ++i) {
    if (q[i] == earlier[i]) continue;
    EXPECT_EQ(earlier.mid(i - 6, 7), QByteArray("[juNum:")) << i;
    EXPECT_EQ(q[i], '-') << i;
    ++renamed;
  }
  EXPECT_EQ(renamed, 4);
  ASSERT_LT(q.size(), classIniFile::kMaxFileBytes);
  const classIniFile::Snapshot qs = classIniFile::Parse(q), ws = classIniFile::Parse(w);
  QSet<QString> names = Names(q) + Names(w);
  int compared = 0;
  for (const QString& name : names) {
    const QString section = name.mid(1, name.indexOf(']') - 1);
    if (section.startsWith(QStringLiteral("juNum-"))) continue;  // renamed, read by no one
    const QString key = name.mid(name.indexOf(']') + 1);
    EXPECT_EQ(qs.KeyCount(section), ws.KeyCount(section)) << section.toStdString();
    EXPECT_EQ(qs.GetIniKey(section, key), ws.GetIniKey(section, key))
        << section.toStdString() << " " << key.toStdString();
    ++compared;
  }
  EXPECT_GT(compared, 8 * 100);
  // Hand 2's second write keeps the earlier sitting's lines past its count.
  EXPECT_EQ(qs.GetIniKey(QStringLiteral("juNum:2"), QStringLiteral("count( 0 )( 29 )")),
            QStringLiteral("第2局 29"));
  for (const int n : {1, 2, 3, 4, 8, 9}) {
    const QStringList shown = quick.Shown(n);
    EXPECT_EQ(shown, whole.Shown(n)) << "hand " << n;
    EXPECT_FALSE(shown.join(' ').contains(QStringLiteral("shadowed"))) << "hand " << n;
  }
  EXPECT_TRUE(quick.Shown(4).join(' ').contains(QStringLiteral("第4局 29")));
  EXPECT_FALSE(quick.fx.ender.ended);
}

// A FIFO or a link to a device under the record's name: the hand's end puts
// a regular file of its record in its place (never opened, never written
// through), and the session record window opens the hand from it.
TEST(RecordHostileTest, ANameThatIsNoRegularFileIsReplacedByTheSave) {
  const struct {
    const char* what;
    std::function<int(const QByteArray&)> put;
  } cases[] = {
      {"fifo", [](const QByteArray& name) { return ::mkfifo(name.constData(), 0600); }},
      {"link to /dev/zero",
       [](const QByteArray& name) { return ::symlink("/dev/zero", name.constData()); }},
      {"link in a loop",
       [](const QByteArray& name) { return ::symlink(name.constData(), name.constData()); }},
  };
  for (const auto& k : cases) {
    Sitting sitting;
    const QByteArray name = QFile::encodeName(sitting.path);
    ASSERT_EQ(k.put(name), 0) << k.what;
    sitting.Hand(1, true);
    sitting.Hand(2, false);
    const QFileInfo record(sitting.path);
    EXPECT_TRUE(record.isFile() && !record.isSymLink()) << k.what;
    const QStringList first = sitting.Shown(1);
    EXPECT_EQ(first[0], QStringLiteral("自己")) << k.what;
    EXPECT_TRUE(first.join(' ').contains(QStringLiteral("小胡    +10"))) << k.what;
    EXPECT_TRUE(sitting.Shown(2).join(' ').contains(QStringLiteral("黄  庄"))) << k.what;
    EXPECT_FALSE(sitting.fx.ender.ended) << k.what;
  }
}

// A list far longer than any settlement's, as a damaged or foreign record
// may hold: the window gets its first thousand lines.
TEST(RecordHostileTest, AListLongerThanAnySettlementsIsCut) {
  Sitting sitting;
  QByteArray section = "[juNum:1]\r\ncount( 0 )=1500\r\n";
  for (int line = 0; line < 1500; ++line)
    section +=
        "count( 0 )( " + QByteArray::number(line) + " )=l" + QByteArray::number(line) + "\r\n";
  section += "count( 1 )=1\r\ncount( 1 )( 0 )=next\r\n";
  Put(sitting.path, section);
  sitting.Open(1);
  const QStringList lines = Lines(sitting.claims.Score().State[0]);
  ASSERT_EQ(lines.size(), 1000);
  EXPECT_EQ(lines.front(), QStringLiteral("l0"));
  EXPECT_EQ(lines.back(), QStringLiteral("l999"));
  EXPECT_EQ(Lines(sitting.claims.Score().State[1]), QStringList{QStringLiteral("next")});
}

}  // namespace
}  // namespace qv::test
