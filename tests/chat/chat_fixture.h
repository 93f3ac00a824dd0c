#pragma once
// A seated table (own account "alice", nickname "自己", seat bit 4; "bob"
// 小明 at bit 1, "carol" 小红 at bit 2, "dave" 大卫 at bit 8), the chat box,
// the history and the chat frames the client sends and receives.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <vector>

#include "app/client.h"
#include "chat/chat.h"
#include "chat/talk_form.h"
#include "desk/main_form.h"
#include "platform/gbk.h"
#include "support/table_fixture.h"

namespace qv::test {

struct ChatTable {
  TableFixture fx;
  GameState& g = fx.g();
  Chat& chat = fx.c().chat;
  MainForm& f = *fx.c().mainForm;
  QLineEdit& box = *fx.c().mainForm->Chat;
  std::size_t seen = 0;

  ChatTable() {
    fx.SeatFourPlayers();
    fx.clock.Advance(100);
    seen = fx.socket.sent.size();
    // The login's welcome lines make way for what the tests put there.
    f.Sysmsg[0]->clear();
    f.Sysmsg[1]->clear();
  }
  // The chat frames sent since the last look, once the main loop has sent them.
  std::vector<msg::Chat> SentChats() {
    fx.clock.Advance(100);
    std::vector<msg::Chat> out;
    for (std::size_t i = seen; i < fx.socket.sent.size(); ++i)
      if (static_cast<uint8_t>(fx.socket.sent[i][3]) == CMD_CHAT)
        out.push_back(ReadFrame<msg::Chat>(fx.socket.sent[i]));
    seen = fx.socket.sent.size();
    return out;
  }
  void Key(int key) {
    fx.c().AtBoundary([&] { chat.Chat_KeyPress(key); });
  }
  void TypeAndEnter(const QString& text) {
    box.setText(text);
    Key(13);
  }
  QStringList History() {
    QStringList out;
    const QListWidget& list = *chat.Talk().Text1;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
  }
  QStringList Sysmsg() {
    QStringList out;
    for (long i = 0; i <= 1; ++i)
      out << (f.Sysmsg[i]->count() ? f.Sysmsg[i]->item(0)->text() : QString());
    return out;
  }
  // Message 19 as the server relays it.
  static QByteArray ChatFrame(int seatBit, int kind, const QString& text,
                              const QByteArray& account = "bob", int number = 0,
                              uint32_t marker = 0) {
    QByteArray fr = ServerFrame(CMD_CHAT, seatBit, 0, {kind, 0, 0, number});
    PutBytes(fr, 16, gbk::Encode(text));
    PutBytes(fr, 217, account);
    for (int k = 0; k < 4; ++k) fr[236 + k] = static_cast<char>((marker >> (24 - 8 * k)) & 0xFF);
    return fr;
  }
};

}  // namespace qv::test
