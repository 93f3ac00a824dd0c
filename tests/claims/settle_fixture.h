#pragma once
// A seated table and the settlement frames of a hand (messages 9 and 17).
// Own account "alice" sits at seat bit 4; relative seats: bit 4 -> 0 (own),
// bit 2 -> 1, bit 1 -> 2, bit 8 -> 3.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "claims/claims.h"
#include "desk/main_form.h"
#include "support/table_fixture.h"
#include "table/table.h"

// The frames are written with designated initializers that name only what differs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

class QListWidget;

namespace qv::test {

// Message 9: one seat's total; byte 11 = 0 negates it.
QByteArray SettleFrame(int seatBit, int64_t total, int positive = 1);

// Message 17: one seat's settlement row.
struct Row {
  int seatBit = 4;
  int base = 10;                // base stake, Value(0) x 256 + Value(1)
  int currency = 1;             // 1 gold coins, else gold bars
  int winType = 0;              // bytes 16 x 16 + 17
  std::array<int, 10> items{};  // EndScoreTab columns 1..10
  int64_t score = 0;
  bool negate = false;
  int cap = 0;  // byte 31
  QString level;
  uint64_t subtotal = 0;
  QString result;
  std::vector<int> anGang, mingGang, peng, hand;
};
QByteArray RowFrame(const Row& r);

// The lines of a list box.
QStringList Lines(const QListWidget* list);

struct SettleFixture : TableFixture {
  SettleFixture();
  // Four messages 9 in seat-bit order 1, 2, 4, 8 with these totals per bit.
  void SettleAll(int64_t bit1, int64_t bit2, int64_t bit4, int64_t bit8);
  void Rows(const std::vector<Row>& rows);
};

// Tests on a seated table in the middle of hand 3 of the session.
class SettleTest : public ::testing::Test {
 protected:
  SettleFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  Table& t = fx.c().table;
  Claims& claims = fx.c().claims;
  MainForm& f = *fx.c().mainForm;

  void SetUp() override {
    g.juNum = 3;
    g.isGaming = true;
  }
};

}  // namespace qv::test
