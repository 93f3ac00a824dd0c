#pragma once
// A seated table with a new hand laid out (own seat bit 4 deals, the wall head
// at 110), and the calls the dispatcher makes for deals, draws and discards.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "session/protocol.h"
#include "support/table_fixture.h"

namespace qv::test {

// Seat bits as the own client sees them: own 4, right 8, top 1, left 2.
constexpr int kOwnBit = 4, kRightBit = 8, kTopBit = 1, kLeftBit = 2;
// MJPic entry i is resource 201 + i.
constexpr int Res(int picture) { return 201 + picture; }

struct HandTable {
  TableFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  Table& t = fx.c().table;
  MainForm& f = *fx.c().mainForm;

  void Start() {
    fx.SeatFourPlayers();
    fx.Dispatch(ServerFrame(CMD_DEALER, kOwnBit, 0, {1, 1, 0, 0}));
    fx.Dispatch(ServerFrame(CMD_NEW_HAND, kOwnBit, 0, {1, 1, 1, 1}));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    ASSERT_EQ(g.WallHead, 110);
    ASSERT_EQ(g.custom[0].handStart, 4);
    g.TurnTileState = -1;
  }

  // How long the last draw or discard held the next frame (on the main
  // loop's 50 ms tick).
  int64_t heldMs = 0;

  PictureCtl* Img(long i) { return f.MJ_Image[i]; }
  QRect Geo(long i) { return f.MJ_Image[i]->geometry(); }
  // Stacking place among the table picture's children (higher is in front).
  int Z(QWidget* w) { return static_cast<int>(f.Pic1->children().indexOf(w)); }
  int Z(long i) { return Z(f.MJ_Image[i]); }
  // The highest stacking place of a tile image.
  int TopTileZ() {
    int top = -1;
    for (PictureCtl* img : f.MJ_Image) top = std::max(top, Z(img));
    return top;
  }

  // The dispatcher's calls, at an event boundary as the main loop makes them.
  void DealGroup(int seatBit, std::initializer_list<int> codes, int group) {
    CheckedArray<int16_t, 0, 3> v;
    long i = 0;
    for (int code : codes) v[i++] = static_cast<int16_t>(code);
    fx.c().AtBoundary(
        [&] { t.ShowJiePai(static_cast<uint8_t>(seatBit), 4, v, static_cast<int16_t>(group)); });
    fx.SettleHolds();
  }
  void Draw(int seatBit, int code = 0) {
    CheckedArray<int16_t, 0, 3> v;
    v[3] = static_cast<int16_t>(code);
    fx.c().AtBoundary([&] { t.ShowJiePai(static_cast<uint8_t>(seatBit), 1, v, 0); });
    heldMs = fx.SettleHolds();
  }
  void Discard(int seatBit, int code, int faceDown = 0, int ting = 0) {
    fx.c().AtBoundary([&] {
      t.ShowChuPai(static_cast<uint8_t>(seatBit), static_cast<int16_t>(code), g.blinkCardInd,
                   static_cast<int16_t>(faceDown), static_cast<int16_t>(ting));
    });
    heldMs = fx.SettleHolds();
  }
  // Three deal groups for the four seats in the dispatcher's order (own,
  // right, top, left); the own seat gets the codes given, the others 0x11s.
  void DealThreeGroups(const std::vector<std::vector<int>>& own) {
    const int order[4] = {kOwnBit, kRightBit, kTopBit, kLeftBit};
    for (int g = 0; g < 3; ++g)
      for (int seat : order) {
        const auto& c = own[static_cast<std::size_t>(g)];
        if (seat == kOwnBit)
          DealGroup(seat, {c[0], c[1], c[2], c[3]}, g + 1);
        else
          DealGroup(seat, {0x11, 0x11, 0x11, 0x11}, g + 1);
      }
  }

  // Lays the own concealed hand straight into the slots, as the deal leaves it:
  // images from first on, Tesk tiles first, then a half-tile gap.
  void LayOwnHand(const std::vector<int>& codes, int tesk, long firstImage = 0) {
    SeatInfo& me = g.custom[0];
    me.handNum = static_cast<int16_t>(codes.size());
    g.firstFourNum[0] = static_cast<int16_t>(tesk);
    for (long k = 0; k < static_cast<long>(codes.size()); ++k) {
      const long slot = me.handStart + k;
      MjSlot& m = me.mj[slot];
      m.pai = static_cast<int16_t>(codes[static_cast<std::size_t>(k)]);
      m.state = 1;
      m.ind = static_cast<int16_t>(firstImage + k);
      if (k < tesk) {
        t.firstFourCardvalue[k] = m.pai;
        t.firstFourCardind[k] = m.ind;
      }
      const int left = me.handX + static_cast<int>(slot * 48) + (k < tesk ? 0 : 24);
      Img(m.ind)->setGeometry(left, me.handY, 48, 78);
      Img(m.ind)->show();
    }
  }
  std::vector<int> OwnCodes() {
    std::vector<int> out;
    const SeatInfo& me = g.custom[0];
    for (long k = me.handStart; k <= me.handStart + me.handNum - 1; ++k)
      out.push_back(me.mj[k].pai);
    return out;
  }

  // Operation frames (message 7) the main loop has sent so far.
  std::vector<QByteArray> SentOperations() {
    fx.clock.Advance(200);
    std::vector<QByteArray> out;
    for (const QByteArray& b : fx.socket.sent)
      if (b.size() >= 18 && b[3] == CMD_OPERATE) out.push_back(b);
    return out;
  }
};

class HandTest : public ::testing::Test, public HandTable {
 protected:
  void SetUp() override { Start(); }
};

}  // namespace qv::test
