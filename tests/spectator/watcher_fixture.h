#pragma once
// A spectator's client with its table seated: one that saw the deal, or one
// that joined in mid-hand and was shown the table by the four restore frames.
#include <gtest/gtest.h>

#include <QSize>
#include <QString>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "protocol/received_play.h"
#include "protocol/received_restore.h"
#include "session/protocol.h"
#include "support/table_fixture.h"
#include "table/table.h"

namespace qv::test::watched {

// The watched player sits at seat bit 1; seat bit 8 is its left neighbour.
constexpr int kWatchedBit = 1, kLeftBit = 8;
constexpr double kWatchedUser = 1000;
constexpr int kWild = 0x21, kTurned = 0x83, kTile = 0x45;

struct Watcher {
  ClientFixture fx;
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;
  Table& t = fx.c().table;

  // The dealer frame's values: two dice, the wild tile and the turned tile.
  int dealerValues[4] = {3, 4, kWild, kTurned};

  // On a screen of the size given: 1280x1024 shows the full table, a smaller
  // one scales it down.
  void Start(QSize screen = QSize(1280, 1024)) {
    fx.screen.size = screen;
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    fx.c().Start(QStringLiteral("watcher$pw$127.0.0.1$9000$R$1000"));
    ASSERT_TRUE(g.isWatching);
    fx.socket.state = sckConnected;
    fx.clock.Advance(200);
    Arrive(ServerFrame(CMD_LOGIN, 0, 0, {0, 10, 0, 1}));
    const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
    for (int i = 0; i < 4; ++i) Arrive(NameFrame(1 << i, names[i]));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  }

  // The frame comes through the socket; the main loop ticks until the
  // displays it started have ended.
  void Arrive(const QByteArray& frame) {
    fx.socket.Arrive(frame);
    for (int tick = 0; tick < 60; ++tick) fx.clock.Advance(50);
  }
  // The four records seat the table; a spectator that joins in mid-hand gets
  // the dealer frame first, one that waits for the deal gets it afterwards.
  void Seat(bool midHand) {
    const QByteArray dealer =
        ServerFrame(CMD_DEALER, kWatchedBit, 0,
                    {dealerValues[0], dealerValues[1], dealerValues[2], dealerValues[3]});
    if (midHand) Arrive(dealer);
    const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
    for (int i = 0; i < 4; ++i) {
      QByteArray info = UserInfoFrame(1 << i, names[i], QString::fromLatin1(names[i]), "m1", 1000);
      const double id = kWatchedUser + i;
      const auto bits = static_cast<uint64_t>(id);
      for (int k = 0; k < 8; ++k) info[226 + k] = static_cast<char>((bits >> (8 * k)) & 0xFF);
      Arrive(info);
    }
    if (!midHand) Arrive(dealer);
    ASSERT_EQ(g.custom[0].seat, kWatchedBit);
    ASSERT_EQ(g.custom[1].seat, kLeftBit);
  }

  // Dealt from the wall: three groups of four, a draw for every seat, and
  // one more for the seat that discards.
  void SeeTheDeal(int discarderBit) {
    Seat(false);
    Arrive(ServerFrame(CMD_NEW_HAND, kWatchedBit, 0, {3, 4, 1, 1}));
    msg::Deal deal;
    deal.head.id = CMD_DEAL;
    deal.head.seat = kWatchedBit;
    deal.head.Value[1] = 12;
    for (long i = 0; i <= 11; ++i) deal.tiles[i] = static_cast<int16_t>(0x81 + i % 9);
    Arrive(BuildFrame(deal));
    for (int bit : {1, 2, 4, 8}) Arrive(ServerFrame(CMD_DRAW, bit, 0, {0, 0, 0, 0x11}));
    Arrive(ServerFrame(CMD_DRAW, discarderBit, 0, {0, 0, 0, 0x12}));
  }

  // Joined in mid-hand: one restore frame a seat, thirteen tiles standing,
  // fourteen for the seat that discards.
  void JoinMidHand(int discarderBit) {
    Seat(true);
    for (int bit : {1, 2, 4, 8}) {
      msg::TableRestore m;
      m.head.id = CMD_WALL;
      m.head.seat = static_cast<uint8_t>(bit);
      m.head.Value[1] = 53;
      const int held = bit == discarderBit ? 14 : 13;
      for (long i = 0; i < held; ++i) {
        m.kinds[i] = 0x10;
        m.codes[i] = static_cast<uint8_t>(0x81 + i % 9);
      }
      Arrive(BuildFrame(m));
    }
    ASSERT_TRUE(g.watchSeatDone);
  }

  void Discard(int seatBit, int faceDown, int stoodLeaves) {
    msg::Discarded m;
    m.head.id = CMD_DISCARD;
    m.head.seat = static_cast<uint8_t>(seatBit);
    m.head.Value[1] = static_cast<int16_t>(faceDown);
    m.head.Value[3] = kTile;
    m.faceDown = static_cast<uint8_t>(faceDown);
    m.stoodLeaves = static_cast<uint8_t>(stoodLeaves);
    Arrive(BuildFrame(m));
  }
};

}  // namespace qv::test::watched
