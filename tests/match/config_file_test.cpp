// Reading the match configuration: goods, room maximum bets and matches, with
// good files and files that break the format.
#include <gtest/gtest.h>

#include "match/match_fixture.h"

namespace qv::test {
namespace {

// Wraps a body in a cfg root under an XML declaration that names the given encoding.
QString Doc(const QString& body, const QString& encoding = QStringLiteral("UTF-8")) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<cfg>%2</cfg>")
      .arg(encoding, body);
}

// Three goods: the first has a sid attribute and the second none. The third has id 21, empty texts
// and zero prices.
QString Goods() {
  return QStringLiteral(
      "<item n=\"3\">"
      "<g1 id=\"1\" na=\"翡翠\" des=\"d1\" un=\"块\" sid=\"9\" price=\"10\" pricenorth=\"11\"/>"
      "<g2 id=\"3\" na=\"Y\" des=\"d3\" un=\"U\" price=\"30\" pricenorth=\"31\"/>"
      "<g3 id=\"21\" na=\"Z\" des=\"\" un=\"\" price=\"0\" pricenorth=\"0\"/>"
      "</item>");
}

// Declares three chip entries but holds only the first and the third, and the third's id is not a
// number.
QString Chips() {
  return QStringLiteral(
      "<room_chip n=\"3\"><roomchipnum1 id=\"1\" num=\"100\"/>"
      "<roomchipnum3 id=\"other\" num=\"300\"/></room_chip>");
}

QString OneMatch(const QString& attrs) {
  return QStringLiteral("<matchinfo n=\"1\"><m1 %1/></matchinfo>").arg(attrs);
}

// mtype defaults to " 2 " with spaces around it, which still reads as 2.
QString MatchAttrs(const QString& pz = QStringLiteral("1;g:1000;1:5|2;3:2"),
                   const QString& ex = QStringLiteral("g:100;3:2"),
                   const QString& mtype = QStringLiteral(" 2 ")) {
  return QStringLiteral(
             "id=\"7\" na=\"赛\" rm=\"r\" mtype=\"%1\" ex=\"%2\" ut=\"64\" utl=\"4\" des=\"n\" "
             "rl=\"rules\" pz=\"%3\"")
      .arg(mtype, ex, pz);
}

TEST(ConfigFile, GbkFileFillsGoodsRoomChipsAndMatches) {
  MatchFixture t;
  ASSERT_TRUE(
      t.LoadConfig(Doc(Goods() + Chips() + OneMatch(MatchAttrs()), QStringLiteral("GBK")), true));
  const GoodsData& g = t.match.goods;
  ASSERT_EQ(g.GoodsNum, 3);
  EXPECT_EQ(g.Goods[1].na, QStringLiteral("翡翠"));
  EXPECT_EQ(g.Goods[1].un, QStringLiteral("块"));
  EXPECT_EQ(g.Goods[1].price, 10);
  // The picture number follows the id, not the file's sid="9": ids 1, 3 and 21 give 568, 567 and
  // 786.
  EXPECT_EQ(g.Goods[1].sid, 568);
  EXPECT_EQ(g.Goods[2].sid, 567);
  EXPECT_EQ(g.Goods[3].sid, 786);
  ASSERT_EQ(g.RoomChipNum, 3);
  EXPECT_EQ(g.RoomChip[1].key, QStringLiteral("1"));
  // The missing second entry leaves an empty key and a zero count instead of failing the file.
  EXPECT_EQ(g.RoomChip[2].key, QString());
  EXPECT_EQ(g.RoomChip[2].num, 0);
  EXPECT_EQ(g.RoomChip[3].num, 300);
  ASSERT_EQ(t.match.AllMatchNum, 1);
  const MatchRec& m = t.match.AllMatch[1];
  EXPECT_EQ(m.MId, 7);
  EXPECT_EQ(m.MName, QStringLiteral("赛"));
  EXPECT_EQ(m.mtype, 2);
  EXPECT_EQ(m.ut, 64);
  EXPECT_EQ(m.utl, 4);
  // "g:100;3:2" reads as the g amount 100 plus 2 of good id 3, whose name is Y.
  EXPECT_EQ(m.exText, QStringLiteral("100金币+2Y"));
  // Read from a copy, which shows the prize table travels with the record; the table is indexed as
  // at(column, row).
  MatchRec copy = m;
  ASSERT_EQ(copy.prizeTab.Rows(), 2);
  EXPECT_EQ(copy.prizeTab.at(0, 0), QStringLiteral("第1名"));
  // Column 0 names the place and column 1 holds the prize text. Column 2 holds 5 for the first
  // place and is empty for the second.
  EXPECT_EQ(copy.prizeTab.at(1, 0), QStringLiteral("1000金币+翡翠奖励×5"));
  EXPECT_EQ(copy.prizeTab.at(2, 0), QStringLiteral("5"));
  EXPECT_EQ(copy.prizeTab.at(0, 1), QStringLiteral("第2名"));
  EXPECT_EQ(copy.prizeTab.at(1, 1), QStringLiteral("2UY"));
  EXPECT_EQ(copy.prizeTab.at(2, 1), QString());
}

TEST(ConfigFile, NorthernNetworkTakesNorthernPrices) {
  MatchFixture t;
  // Direction 2 takes pricenorth (31 for good id 3); direction 1 takes price (30).
  t.match.direction = 2;
  ASSERT_TRUE(t.LoadConfig(Doc(Goods() + OneMatch(MatchAttrs()))));
  EXPECT_EQ(t.match.goods.Goods[2].price, 31);
  t.match.direction = 1;
  ASSERT_TRUE(t.LoadConfig(Doc(Goods() + OneMatch(MatchAttrs()))));
  EXPECT_EQ(t.match.goods.Goods[2].price, 30);
}

TEST(ConfigFile, NewCatalogueReindexesOwnedGoodsAndTellsTheShop) {
  MatchFixture t;
  t.match.goods.SetMyGoods({{3, 5}});
  int told = 0;
  t.match.onGoodsCatalogueChanged = [&] { ++told; };
  ASSERT_TRUE(t.LoadConfig(Doc(Goods() + OneMatch(MatchAttrs()))));
  EXPECT_EQ(told, 1);
  // The owned good with id 3 now points at index 2, its position among the new goods counted from
  // 1.
  EXPECT_EQ(t.match.goods.MyGoods[1].goodsIndex, 2);
  ASSERT_TRUE(t.LoadConfig(Doc(OneMatch(MatchAttrs()))));
  EXPECT_EQ(told, 1);  // no goods section: catalogue kept, nothing to tell
  EXPECT_EQ(t.match.goods.GoodsNum, 3);
}

TEST(ConfigFile, EntryFeeAndPrizeTexts) {
  struct Row {
    const char* ex;
    const char* fee;
  };
  // A part without a colon empties the whole fee, while an empty part between semicolons is
  // skipped. An unknown id 9 or a fractional id 3.5 empties the fee, but 3.0 counts as id 3.
  const Row fees[] = {{"g:100;3:2", "100金币+2Y"},
                      {"g100;3:2", ""},
                      {"g:100;;3:2", "100金币"},
                      {"9:1", ""},
                      {"3.0:1", "1Y"},
                      {"3.5:1", ""},
                      {"1:4", "4翡翠"}};
  for (const Row& r : fees) {
    SCOPED_TRACE(r.ex);
    MatchFixture t;
    ASSERT_TRUE(t.LoadConfig(
        Doc(Goods() + OneMatch(MatchAttrs(QStringLiteral("1;g:1"), QString::fromUtf8(r.ex))))));
    EXPECT_EQ(t.match.AllMatch[1].exText, QString::fromUtf8(r.fee));
  }
  struct Prize {
    const char* pz;
    std::vector<const char*> places, prizes;
  };
  // In pz, rows are split on "|". A zero amount gives an empty prize, and a trailing "|" adds an
  // empty row. An unknown part x empties that row's prize while the next row still reads. A
  // fractional count 0.4 is kept, while a fractional good id 1.4 gives no prize.
  const Prize prizes[] = {
      {"1;g:0", {"第1名"}, {""}},
      {"1;g:5|", {"第1名", ""}, {"5金币", ""}},
      {"1;|2;g:1", {"第1名", ""}, {"", ""}},
      {"1|2;g:1", {"", ""}, {"", ""}},
      {"1;G:2;3:0.4", {"第1名"}, {"0.4UY"}},
      {"1;1.4:2", {"第1名"}, {""}},
      {"1;x;g:3|2;g:4", {"第1名", "第2名"}, {"", "4金币"}},
  };
  for (const Prize& p : prizes) {
    SCOPED_TRACE(p.pz);
    MatchFixture t;
    ASSERT_TRUE(t.LoadConfig(Doc(Goods() + OneMatch(MatchAttrs(QString::fromUtf8(p.pz))))));
    MatchRec m = t.match.AllMatch[1];
    ASSERT_EQ(m.prizeTab.Rows(), static_cast<long>(p.places.size()));
    for (long k = 0; k < m.prizeTab.Rows(); ++k) {
      EXPECT_EQ(m.prizeTab.at(0, k), QString::fromUtf8(p.places[k]));
      EXPECT_EQ(m.prizeTab.at(1, k), QString::fromUtf8(p.prizes[k]));
    }
  }
}

TEST(ConfigFile, CountsRoundAndIdsPickPictures) {
  MatchFixture t;
  const QString two = QStringLiteral("<m1 %1/><m2 %1/><m3 %1/><m4 %1/>").arg(MatchAttrs());
  // Counts round halves to the even neighbour, 2.5 to 2 and 3.5 to 4, and "2abc" reads as 2. The
  // file holds four match entries, so each rounded count finds its entries.
  for (auto [n, want] : {std::pair{"2.5", 2}, {"3.5", 4}, {"2abc", 2}}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(t.LoadConfig(
        Doc(QStringLiteral("<matchinfo n=\"%1\">%2</matchinfo>").arg(QString::fromUtf8(n), two))));
    EXPECT_EQ(t.match.AllMatchNum, want);
  }
  ASSERT_TRUE(t.LoadConfig(
      Doc(QStringLiteral("<item n=\"4\"><g1 id=\"8\" na=\"\" des=\"\" un=\"\" price=\"0\"/>"
                         "<g2 id=\"9\" na=\"\" des=\"\" un=\"\" price=\"0\"/>"
                         "<g3 id=\"20\" na=\"\" des=\"\" un=\"\" price=\"0\"/>"
                         "<g4 id=\"0\" na=\"\" des=\"\" un=\"\" price=\"0\"/></item>") +
          OneMatch(MatchAttrs()))));
  // Ids 8, 9 and 20 each get a different number; id 0, like id 21 before, gets 786.
  EXPECT_EQ(t.match.goods.Goods[1].sid, 571);
  EXPECT_EQ(t.match.goods.Goods[2].sid, 876);
  EXPECT_EQ(t.match.goods.Goods[3].sid, 887);
  EXPECT_EQ(t.match.goods.Goods[4].sid, 786);
}

TEST(ConfigFile, UnusableFilesGiveFalseAndNoMatches) {
  MatchFixture t;
  ASSERT_TRUE(t.LoadConfig(Doc(OneMatch(MatchAttrs()))));
  t.match.MatchFileName = QStringLiteral("   ");
  // A name of spaces only is refused and leaves no matches; a missing file and a truncated or
  // zero-count document are refused too.
  EXPECT_FALSE(t.match.GetAllMatch());
  EXPECT_EQ(t.match.AllMatchNum, 0);
  t.match.MatchFileName = QStringLiteral("absent.xml");
  EXPECT_FALSE(t.match.GetAllMatch());
  EXPECT_FALSE(t.LoadConfig(QStringLiteral("<cfg><matchinfo n=\"1\">")));
  EXPECT_FALSE(t.LoadConfig(Doc(QStringLiteral("<matchinfo n=\"0\"/>"))));
  // After the refusals AllMatch keeps one slot, since matches are counted from index 1.
  EXPECT_EQ(t.match.AllMatch.size(), 1u);
}

// Files that break the format are refused; the sections before the broken
// one stay committed, the broken one and the later ones are not.
TEST(ConfigFile, BrokenFilesAreRefusedKeepingEarlierSections) {
  struct Row {
    const char* what;
    QString body;
    bool goodsNew;  // the file's goods are in place
    bool chipsNew;
  };
  const QString m = OneMatch(MatchAttrs());
  // Sections are read in the order goods, room chips, matches. A goods error keeps both old
  // sections, a chip error keeps only the old chips, and a match error keeps the new goods and
  // chips. Counts below zero or past 32767, an id past a Long, a missing attribute, a non-number
  // mtype and fewer entries than n are each refused.
  const Row rows[] = {
      {"no matchinfo", Goods() + Chips(), true, true},
      {"fewer goods than n",
       QStringLiteral("<item n=\"3\"><g1 id=\"1\" na=\"a\" des=\"\" un=\"\" price=\"1\"/>"
                      "<g2 id=\"2\" na=\"b\" des=\"\" un=\"\" price=\"1\"/></item>") +
           Chips() + m,
       false, false},
      {"goods without na",
       QStringLiteral("<item n=\"1\"><g1 id=\"1\" des=\"\" un=\"\" price=\"1\"/></item>") + m,
       false, false},
      {"goods without price",
       QStringLiteral(
           "<item n=\"1\"><g1 id=\"1\" na=\"\" des=\"\" un=\"\" pricenorth=\"1\"/></item>") +
           m,
       false, false},
      {"negative count", QStringLiteral("<item n=\"-1\"/>") + m, false, false},
      {"count past 32767", QStringLiteral("<item n=\"40000\"/>") + m, false, false},
      {"id past a Long",
       QStringLiteral(
           "<item n=\"1\"><g1 id=\"99999999999\" na=\"\" des=\"\" un=\"\" price=\"1\"/></item>") +
           m,
       false, false},
      {"room chip without num",
       Goods() + QStringLiteral("<room_chip n=\"1\"><roomchipnum1 id=\"1\"/></room_chip>") + m,
       true, false},
      {"empty pz", Goods() + Chips() + OneMatch(MatchAttrs(QString())), true, true},
      {"mtype not a number",
       Goods() + Chips() +
           OneMatch(
               MatchAttrs(QStringLiteral("1;g:1"), QStringLiteral("g:1"), QStringLiteral("x"))),
       true, true},
      {"match without rl",
       Goods() + Chips() +
           OneMatch(QStringLiteral("id=\"1\" na=\"\" rm=\"\" mtype=\"1\" ex=\"\" ut=\"1\" "
                                   "utl=\"1\" des=\"\" pz=\"1;g:1\"")),
       true, true},
      {"fewer matches than n",
       Goods() + Chips() +
           QStringLiteral("<matchinfo n=\"2\"><m1 %1/></matchinfo>").arg(MatchAttrs()),
       true, true},
      {"matchinfo count negative", Goods() + Chips() + QStringLiteral("<matchinfo n=\"-2\"/>"),
       true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    MatchFixture t;
    // One old good with id 99 and one chip keyed "old" are put in first, so each row can tell
    // whether its section was replaced.
    t.match.goods.Goods.resize(2);
    t.match.goods.Goods[1].id = 99;
    t.match.goods.GoodsNum = 1;
    t.match.goods.RoomChip.resize(2);
    t.match.goods.RoomChip[1].key = QStringLiteral("old");
    t.match.goods.RoomChipNum = 1;
    EXPECT_FALSE(t.LoadConfig(Doc(r.body)));
    EXPECT_FALSE(t.ender.ended) << t.ender.reason;
    EXPECT_EQ(t.match.AllMatchNum, 0);
    EXPECT_EQ(t.match.AllMatch.size(), 1u);
    EXPECT_EQ(t.match.goods.Goods[1].id != 99, r.goodsNew);
    EXPECT_EQ(t.match.goods.RoomChip[1].key != QStringLiteral("old"), r.chipsNew);
  }
}

}  // namespace
}  // namespace qv::test
