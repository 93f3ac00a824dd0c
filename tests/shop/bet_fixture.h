#pragma once
// A seated table with the bet strip: the catalogue, the room chips and the
// goods owned set up, and the frames the main loop sent since the last look.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <vector>

#include "app/client.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "protocol/received_goods.h"
#include "shop/shop.h"
#include "support/table_fixture.h"

namespace qv::test {

struct BetTable : TableFixture {
  Shop& shop = c().shop;
  MainForm& f = *c().mainForm;
  GoodsData& goods = c().match.goods;
  Shop::BetControls& b = shop.BetPanel();
  std::size_t sentBefore = 0;

  BetTable() {
    SeatFourPlayers();
    f.show();
    QApplication::setActiveWindow(&f);
    Sent();
  }
  // The cigarette's catalogue entry; 0 leaves the catalogue empty.
  void Price(int32_t price) {
    goods.Goods.assign(1, GoodsRec{});
    goods.GoodsNum = 0;
    if (price == 0) return;
    GoodsRec rec;
    rec.id = 3;
    rec.price = price;
    goods.Goods.push_back(rec);
    goods.GoodsNum = 1;
  }
  void Gold(double gold) { g().Detail[0].gold = gold; }
  void RoomLevel(int level) { g().Detail[0].roomCode = level * 65536.0; }
  void RoomChips(std::vector<RoomChipRec> recs) {
    goods.RoomChip.assign(1, RoomChipRec{});
    goods.RoomChip.insert(goods.RoomChip.end(), recs.begin(), recs.end());
    goods.RoomChipNum = static_cast<int16_t>(recs.size());
  }
  // The server's full list of goods owned.
  void Own(std::vector<msg::GoodsEntry> entries) {
    msg::GoodsList m;
    m.entries = std::move(entries);
    Dispatch(FromFrame(m.Encode()));
  }
  void Change(int32_t id, int32_t num) {
    Dispatch(FromFrame(msg::GoodsChange{{id, num}}.Encode()));
  }
  // The frames sent since the last look, after the main loop has had time.
  std::vector<QByteArray> Sent() {
    clock.Advance(1000);
    std::vector<QByteArray> out(socket.sent.begin() + static_cast<long>(sentBefore),
                                socket.sent.end());
    sentBefore = socket.sent.size();
    return out;
  }
  // The 93 frames among them, decoded.
  std::vector<msg::ChipCmd> SentChips() {
    std::vector<msg::ChipCmd> out;
    for (const QByteArray& s : Sent())
      if (static_cast<uint8_t>(s[3]) == CMD_CHIP) out.push_back(msg::ChipCmd::Decode(ToFrame(s)));
    return out;
  }
  // Types a text into a box as the player would: all selected, then typed.
  static void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // An edit as one change of the whole text.
  static void Edit(QLineEdit* box, const QString& text) { box->setText(text); }
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  static void Move(QWidget* w) { QTest::mouseMove(w, QPoint(2, 2)); }
  QString LastSysMsg() const {
    for (int i : {1, 0})
      if (f.Sysmsg[i]->count() > 0) return f.Sysmsg[i]->item(0)->text();
    return {};
  }
  static QString Tag(const QWidget* w) { return w->property("Tag").toString(); }
};

}  // namespace qv::test
