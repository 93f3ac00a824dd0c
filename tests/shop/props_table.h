#pragma once
// A seated table whose command line allows the props plug-in, played with
// the scripted plug-in.
#include <QByteArray>
#include <QString>

#include "shop/shop.h"
#include "support/scripted_props_plugin.h"
#include "support/table_fixture.h"

namespace qv::test {

// Seat bits: bob 1 (relative 2), carol 2 (relative 1), alice 4 (own), dave 8 (relative 3).
constexpr int kBobBit = 1, kCarolBit = 2, kOwnSeatBit = 4, kDaveBit = 8;

struct PropsTable : TableFixture {
  ScriptedPropsPlugin& plugin = props.plugin;
  Shop& shop = c().shop;

  PropsTable() { s().Prop_swicth = 1; }

  // A user record; marked = byte 255 set (the server shuts the plug-in out).
  static QByteArray Info(int nibble, const QByteArray& account, const QString& nickname,
                         const QByteArray& pic, uint64_t gold, bool marked = false) {
    QByteArray f = UserInfoFrame(nibble, account, nickname, pic, gold);
    f[255] = marked ? 1 : 0;
    return f;
  }
  // Names, then the four records; the first record starts the plug-in.
  void SeatFour() {
    const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
    for (int i = 0; i < 4; ++i) Dispatch(NameFrame(1 << i, names[i]));
    Dispatch(Info(kBobBit, "bob", QStringLiteral("小明"), "m2", 1200));
    Dispatch(Info(kCarolBit, "carol", QStringLiteral("小红"), "w3", 800));
    Dispatch(Info(15, "alice", QStringLiteral("自己"), "m1", 500));
    Dispatch(Info(kDaveBit, "dave", QStringLiteral("大卫"), "m10", 300));
  }
  // Main-loop ticks of 50 ms.
  void Ticks(int n) { clock.Advance(50 * n); }
};

}  // namespace qv::test
