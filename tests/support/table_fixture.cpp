/*
 * Builds the server frames that name and describe seated players, and drives a fake client from
 * login through frame dispatch for the table tests. The constructor opens the lobby window, starts
 * the client, marks the socket connected, lets 200 ms pass and dispatches the login reply. Each
 * Dispatch feeds one frame into the socket, reads and processes it inside the client's boundary,
 * then ticks the clock until no hold is left. SeatFourPlayers uses Dispatch to send four name
 * frames and then four user records.
 */
#include "support/table_fixture.h"

#include "platform/gbk.h"

namespace qv::test {

QByteArray NameFrame(int seatBit, const QByteArray& name) {
  QByteArray f = ServerFrame(CMD_USER_NAME, seatBit);
  PutBytes(f, 16, name);
  return f;
}

QByteArray UserInfoFrame(int seatNibble, const QByteArray& account, const QString& nickname,
                         const QByteArray& pic, uint64_t gold, int vip, int sex, bool ready) {
  QByteArray f = ServerFrame(CMD_USER_INFO, seatNibble);
  PutBytes(f, 16, gbk::Encode(nickname));
  PutBytes(f, 48, pic);
  f[64] = static_cast<char>(sex);
  // Gold is written little-endian into bytes 96 to 103. For example, 1200 (0x04B0) puts 0xB0 at
  // byte 96, 0x04 at byte 97 and zero in the rest.
  for (int k = 0; k < 8; ++k) f[96 + k] = static_cast<char>((gold >> (8 * k)) & 0xFF);
  PutBytes(f, 112, gbk::Encode(QStringLiteral("高手")));
  PutBytes(f, 168, account);
  f[208] = ready ? 1 : 0;
  f[209] = static_cast<char>(vip);
  f[255] = 1;  // no props plug-in
  return f;
}

TableFixture::TableFixture(QSize screenSize) {
  screen.size = screenSize;
  lobbyWindow = lobby.AddWindow(QStringLiteral("Vundo山庄"));
  client->Start(QStringLiteral("alice$pw$127.0.0.1$9000$R$0$$0$$$0$Vundo山庄$$0$0$"));
  socket.state = sckConnected;
  clock.Advance(200);  // the login frame goes out
  Dispatch(ServerFrame(CMD_LOGIN, 0, 0, {0, 10, 0, 1}));
}

void TableFixture::Dispatch(const QByteArray& frame) {
  socket.Arrive(frame);
  // Reading and processing run inside AtBoundary, the way the main loop does them, so a trap
  // raised while processing ends the client through the same path.
  client->AtBoundary([&] {
    s().ReadRecvBuff();
    c().conductor.ProcessRecvMsg(s().Rinfo);
  });
  SettleHolds();
}

int64_t TableFixture::SettleHolds() {
  const int64_t from = clock.NowMs();
  // The loop stops after 5000 one-millisecond ticks, so a hold that never clears returns 5000
  // instead of spinning forever.
  for (int ms = 0; ms < 5000 && s().Holding(); ++ms) clock.Advance(1);
  return clock.NowMs() - from;
}

void TableFixture::SeatFourPlayers() {
  const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
  for (int i = 0; i < 4; ++i) Dispatch(NameFrame(1 << i, names[i]));
  Dispatch(UserInfoFrame(1, "bob", QStringLiteral("小明"), "m2", 1200, 1));
  Dispatch(UserInfoFrame(2, "carol", QStringLiteral("小红"), "w3", 800, 0, 0));
  Dispatch(UserInfoFrame(15, "alice", QStringLiteral("自己"), "m1", 500));
  Dispatch(UserInfoFrame(8, "dave", QStringLiteral("大卫"), "m10", 300, 7));
}

}  // namespace qv::test
