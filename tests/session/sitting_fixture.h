#pragma once
// A sitting at the table as the player meets it: frames arrive on the socket
// and the main loop's tick reads and dispatches them, the player clicks and
// types with real Qt events, and the countdowns run on the fake clock.
// Seats: bob bit 1 (relative 2), carol bit 2 (relative 1), alice bit 4 (own),
// dave bit 8 (relative 3); the props plug-in (the scripted one) is allowed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <vector>

#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "desk/main_form.h"
#include "interaction/interaction.h"
#include "platform/controls.h"
#include "shop/props_table.h"
#include "table/table.h"

namespace qv::test {

struct Sitting : PropsTable {
  MainForm& f = *c().mainForm;
  Table& t = c().table;
  Claims& claims = c().claims;
  std::size_t seen = 0;  // frames sent before the last look

  Sitting() {
    f.show();
    QApplication::setActiveWindow(&f);
  }

  // A frame from the server: it arrives on the socket and the main loop's
  // ticks read and dispatch it, and wait out the display holds it makes.
  void Receive(const QByteArray& frame) {
    socket.Arrive(frame);
    for (int tick = 0; tick < 200 && (s().RecvWaiting() > 0 || s().Holding()); ++tick)
      clock.Advance(50);
    ASSERT_EQ(s().RecvWaiting(), 0) << "the main loop left the frame unread";
  }
  void Receive(const std::vector<QByteArray>& frames) {
    for (const QByteArray& fr : frames) Receive(fr);
  }
  // Time passes on the main loop's tick.
  void Wait(int ms) {
    for (int waited = 0; waited < ms; waited += 50) clock.Advance(50);
  }

  // The frames the client sent since the last look, once the main loop has
  // had a tick to send them.
  std::vector<QByteArray> Sent() {
    Wait(100);
    std::vector<QByteArray> out(socket.sent.begin() + static_cast<long>(seen), socket.sent.end());
    seen = socket.sent.size();
    return out;
  }
  static std::vector<int> Ids(const std::vector<QByteArray>& frames) {
    std::vector<int> ids;
    for (const QByteArray& fr : frames) ids.push_back(static_cast<uint8_t>(fr[3]));
    return ids;
  }

  // The four names and records that seat the table; records without the
  // server's mark start the props plug-in.
  void SeatTable() {
    SeatFour();
    ASSERT_FALSE(ender.ended) << ender.reason;
    ASSERT_EQ(g().custom[0].seat, kOwnSeatBit);
  }

  // A hand's start as the server deals it with the own seat as dealer: the
  // hand-start question, the dealer, the dice, the own twelve tiles, the
  // thirteenth of every seat and the dealer's fourteenth (drawn), the sort,
  // and the own turn's offer of `seconds`.
  void DealHand(int drawn = 0x21, int seconds = 15) {
    Receive(ServerFrame(CMD_CONTINUE, kOwnSeatBit, 0, {0, 0, 0, 2}));
    Receive(ServerFrame(CMD_DEALER, kOwnSeatBit, 0, {1, 1, 0, 0}));
    Receive(ServerFrame(CMD_NEW_HAND, kOwnSeatBit, 0, {1, 1, 1, 1}));
    QByteArray deal = ServerFrame(CMD_DEAL, kOwnSeatBit, 0, {0, 12});
    // Characters 1..9 then dots 4, 5, 6 (rank byte, then suit bit).
    for (int i = 0; i < 12; ++i) {
      deal[16 + 2 * i] = static_cast<char>(i < 9 ? 1 + i : i - 5);
      deal[17 + 2 * i] = static_cast<char>(i < 9 ? 2 : 8);
    }
    Receive(deal);
    Receive(ServerFrame(CMD_DRAW, kOwnSeatBit, 0, {0, 0, 0, 0x87}));
    for (int bit : {kDaveBit, kBobBit, kCarolBit}) Receive(ServerFrame(CMD_DRAW, bit));
    Receive(ServerFrame(CMD_DRAW, kOwnSeatBit, 0, {0, 0, 0, drawn}));
    Receive(ServerFrame(CMD_SORT_HAND, kOwnSeatBit));
    OwnTurn(seconds);
  }
  // The server offers the own seat its turn (a pass, nothing else).
  void OwnTurn(int seconds = 15) {
    QByteArray offer = ServerFrame(CMD_OFFER, kOwnSeatBit, 0x21, {OP_GUO});
    offer[100] = static_cast<char>(seconds);
    Receive(offer);
  }
  // Another seat's discard, offered to the own seat to pass.
  void OfferedDiscard(int seatBit, int code, int seconds = 15) {
    Receive(ServerFrame(CMD_DRAW, seatBit));
    Receive(ServerFrame(CMD_DISCARD, seatBit, 0, {0, 0, 0, code}));
    QByteArray offer = ServerFrame(CMD_OFFER, kOwnSeatBit, 0x22, {OP_GUO});
    offer[100] = static_cast<char>(seconds);
    Receive(offer);
  }

  // The own concealed tile codes, in hand order; free ones: after the
  // stood tiles, which keep the hand's first slots.
  std::vector<int> OwnCodes(bool freeOnly = false) {
    std::vector<int> out;
    const SeatInfo& me = g().custom[0];
    const long from = me.handStart + (freeOnly ? g().firstFourNum[0] : 0);
    for (long k = from; k < me.handStart + me.handNum; ++k) out.push_back(me.mj[k].pai & 0xFF);
    return out;
  }
  PictureCtl* OwnTile(long k) {
    const SeatInfo& me = g().custom[0];
    return f.MJ_Image[me.mj[me.handStart + k].ind];
  }
  // A real left click on the k-th free tile of the own hand; its code.
  int ClickFreeTile(long k) {
    const long slot = g().firstFourNum[0] + k;
    const int code = g().custom[0].mj[g().custom[0].handStart + slot].pai & 0xFF;
    QTest::mouseClick(OwnTile(slot), Qt::LeftButton, {}, QPoint(5, 5));
    return code;
  }
  // A point of the table with no control on it.
  QPoint BareTable() {
    for (int y = 20; y < f.Pic1->height(); y += 10)
      for (int x = 20; x < f.Pic1->width(); x += 10)
        if (!f.Pic1->childAt(x, y)) return {x, y};
    ADD_FAILURE() << "no bare table";
    return {};
  }
  // The tile of the discard among frames sent, 0 when none.
  static int DiscardedTile(const std::vector<QByteArray>& frames) {
    for (const QByteArray& fr : frames)
      if (fr[3] == CMD_DISCARD) return static_cast<uint8_t>(fr[15]);
    return 0;
  }
  // The tile images standing on the table.
  int TilesShown() {
    int n = 0;
    for (PictureCtl* img : f.MJ_Image) n += img->isHidden() ? 0 : 1;
    return n;
  }

  // A hand bob wins from carol: the four totals and the four rows.
  void BobWins(int64_t points = 100) {
    Receive(ServerFrame(CMD_PROP_SCORE, 0));
    Receive(SettleFrame(kBobBit, points));
    Receive(SettleFrame(kCarolBit, points, 0));
    Receive(SettleFrame(kOwnSeatBit, 0));
    Receive(SettleFrame(kDaveBit, 0));
    Receive(RowFrame(
        {.seatBit = kBobBit, .score = points, .subtotal = 100, .result = QStringLiteral("自摸")}));
    Receive(RowFrame({.seatBit = kCarolBit, .score = points, .negate = true, .subtotal = 100}));
    Receive(RowFrame({.seatBit = kOwnSeatBit}));
    Receive(RowFrame({.seatBit = kDaveBit}));
  }
  // A drawn hand: four totals of 0, then the rows.
  void Drawn() {
    Receive(ServerFrame(CMD_PROP_SCORE, 0));
    for (int bit : {kBobBit, kCarolBit, kOwnSeatBit, kDaveBit}) Receive(SettleFrame(bit, 0));
    for (int bit : {kBobBit, kCarolBit, kOwnSeatBit, kDaveBit}) Receive(RowFrame({.seatBit = bit}));
  }
  // The server's ready mark of a seat (message 23).
  QByteArray Ready(const QByteArray& account) {
    QByteArray fr = ServerFrame(CMD_READY, 0, 0, {0, 0, 0, 1});
    PutBytes(fr, 16, account);
    return fr;
  }

  // The continue frames (16) among those sent, by their Value(3).
  static std::vector<int> ContinueValues(const std::vector<QByteArray>& frames) {
    std::vector<int> out;
    for (const QByteArray& fr : frames)
      if (fr[3] == CMD_CONTINUE) out.push_back(WordAt(fr, 14));
    return out;
  }
  static int Count(const std::vector<QByteArray>& frames, int id) {
    int n = 0;
    for (const QByteArray& fr : frames) n += static_cast<uint8_t>(fr[3]) == id ? 1 : 0;
    return n;
  }
};

}  // namespace qv::test
