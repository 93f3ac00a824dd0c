// The stood-tile declaration answered with a real click: the tiles the offer
// allows rise, and when none of them stands any more the player is told why.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <vector>

#include "claims/operation_fixture.h"
#include "interaction/interaction.h"

namespace qv::test {
namespace {

struct DeclareTable : OperationTable {
  // The own turn with the stood tiles of the deal, and an offer that allows
  // declaring with these codes.
  void OfferDeclaration(const std::vector<int>& codes) {
    DealHand();
    DrawMsg(kOwnBit, 0x29);
    QByteArray fr = ServerFrame(CMD_OFFER, kOwnBit, 0x5A, {OP_GUO});
    fr[16] = 1;
    for (std::size_t k = 0; k < codes.size() && k < 4; ++k)
      fr[20 + static_cast<int>(k)] = static_cast<char>(codes[k]);
    fr[100] = 10;
    fx.Dispatch(fr);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    f.show();
    QApplication::setActiveWindow(&f);
  }
  QStringList SysLines() const {
    QStringList out;
    for (int i : {0, 1})
      if (f.Sysmsg[i]->count() > 0) out << f.Sysmsg[i]->item(0)->text();
    return out;
  }
};

TEST(Declaration, TheAllowedStoodTilesRiseOrASystemLineSaysNoneStands) {
  struct Case {
    const char* what;
    std::vector<int> codes;
    int raisedCode;  // 0: none rises
  } cases[] = {
      {"a stood tile allowed", {0x81}, 0x81},
      {"a code no stood tile has", {0x19}, 0},
  };
  const QString why = QStringLiteral("亮牌：没有可以打出的立牌。");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DeclareTable h;
    h.OfferDeclaration(k.codes);
    ASSERT_EQ(h.g.firstFourNum[0], 4);
    ASSERT_FALSE(h.f.Operation[0]->isHidden());
    std::vector<int> before;
    for (long j = 0; j <= 3; ++j) before.push_back(h.f.pic_TeskDummy[j]->y());
    QTest::mouseClick(h.f.Operation[0], Qt::LeftButton);
    EXPECT_TRUE(h.g.TeskPhase);
    for (long j = 0; j <= 3; ++j) {
      const bool rises = h.t.firstFourCardvalue[j] == k.raisedCode;
      EXPECT_EQ(h.f.pic_TeskDummy[j]->y(), before[static_cast<std::size_t>(j)] - (rises ? 10 : 0))
          << "stood tile " << j;
      EXPECT_EQ(h.t.TeskClickable[j], rises ? 1 : 0) << "stood tile " << j;
    }
    EXPECT_EQ(h.SysLines().contains(why), k.raisedCode == 0);
  }
}

TEST(Declaration, WhenTheCountdownRunsOutTheMainLoopPlaysTheLowestRaisedStoodTile) {
  // The deal sorts the stood tiles to 0x81 0x85 0x23 0x11: the offer names
  // 0x85 before 0x81, yet the lower stood tile (0x81, index 0) goes out.
  DeclareTable h;
  h.OfferDeclaration({0x85, 0x81});
  ASSERT_EQ(h.t.firstFourCardvalue[0], 0x81);
  ASSERT_EQ(h.t.firstFourCardvalue[1], 0x85);
  QTest::mouseClick(h.f.Operation[0], Qt::LeftButton);
  ASSERT_EQ(h.t.TeskClickable[0], 1);
  ASSERT_EQ(h.t.TeskClickable[1], 1);
  std::vector<QByteArray> discards;
  for (int second = 0; second < 12 && discards.empty(); ++second) {
    h.fx.clock.Advance(1000);
    for (const QByteArray& b : h.fx.socket.sent)
      if (static_cast<uint8_t>(b[3]) == CMD_DISCARD) discards.push_back(b);
  }
  ASSERT_EQ(discards.size(), 1u) << "one stood tile played";
  EXPECT_EQ(static_cast<uint8_t>(discards[0][15]), 0x81);
  EXPECT_EQ(discards[0][16], 1) << "as a stood tile";
  EXPECT_EQ(discards[0][17], 1);
  // The discard itself clears the flag; the time-out it answered still counts.
  EXPECT_FALSE(h.g.AutoPlayFlag);
  EXPECT_EQ(h.g.AutoPlayCount, 1);
  EXPECT_FALSE(h.g.TeskPhase);
  ASSERT_EQ(h.g.firstFourNum[0], 3);
  EXPECT_EQ(h.t.firstFourCardvalue[0], 0x85);
  EXPECT_EQ(h.t.firstFourCardvalue[1], 0x23);
  EXPECT_EQ(h.t.firstFourCardvalue[2], 0x11);
  for (long k = 0; k <= 3; ++k) EXPECT_EQ(h.t.TeskClickable[k], 0) << "stood tile " << k;
  h.fx.clock.Advance(3000);
  int more = 0;
  for (const QByteArray& b : h.fx.socket.sent) more += static_cast<uint8_t>(b[3]) == CMD_DISCARD;
  EXPECT_EQ(more, 1) << "the second raised stood tile stays";
}

}  // namespace
}  // namespace qv::test
