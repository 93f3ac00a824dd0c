// Frames a faulty or hostile server could send, each dispatched into a fresh
// client seated at a table of four: the client handles the frame, or ends
// through the dispatcher's trap with the error status after restoring the
// lobby; the sanitizers catch anything undefined on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_fixture.h"

namespace qv::test {
namespace {

enum class Outcome { Handled, Trapped, Refused };

std::string Name(Outcome o) {
  switch (o) {
    case Outcome::Handled:
      return "handled";
    case Outcome::Trapped:
      return "trapped";
    case Outcome::Refused:
      return "refused";
  }
  return "?";
}

struct Result {
  Outcome outcome;
  std::string reason;  // of the end
};

// What one frame does to a seated client; fails the test on any end that is
// neither a trap nor a refusal, or that leaves the lobby hidden.
Result DispatchInto(const QByteArray& frame, const std::string& what) {
  TableFixture fx;
  fx.SeatFourPlayers();
  const std::size_t restoredBefore = fx.lobby.restored.size();
  fx.Dispatch(frame);
  const std::string& why = fx.ender.reason;
  if (!fx.ender.ended) return {Outcome::Handled, why};
  EXPECT_GT(fx.lobby.restored.size(), restoredBefore) << what << ": " << why;
  if (fx.ender.status == EndStatus::Error) {
    // A handler's own trap or the dispatcher's, never the boundary's last resort.
    EXPECT_NE(why.rfind("untrapped error", 0), 0u) << what << ": " << why;
    return {Outcome::Trapped, why};
  }
  return {Outcome::Refused, why};
}

QByteArray Filled(int id, int from, char byte) {
  QByteArray f = ServerFrame(id);
  for (int k = from; k < kFrameSize; ++k) f[k] = byte;
  return f;
}

QByteArray WithBytes(QByteArray f, std::initializer_list<std::pair<int, int>> bytes) {
  for (const auto& [at, value] : bytes) f[at] = static_cast<char>(value);
  return f;
}

struct Case {
  const char* name;
  QByteArray frame;
  Outcome expect;
};

// The own seat is bit 4; bits 1, 2 and 8 are the other players.
std::vector<Case> Cases() {
  return {
      // Counts past their arrays.
      {"deal of 13 tiles reads the twelve the body holds",
       ServerFrame(CMD_DEAL, 4, 0, {0, 13, 0, 0}), Outcome::Handled},
      {"deal of 14 tiles", ServerFrame(CMD_DEAL, 4, 0, {0, 14, 0, 0}), Outcome::Trapped},
      {"deal of 255 tiles", ServerFrame(CMD_DEAL, 4, 0, {0, 255, 0, 0}), Outcome::Trapped},
      {"own kong offer of four tiles",
       WithBytes(ServerFrame(CMD_OFFER, 4, 1, {OP_GANG}), {{36, 4}, {37, 0x11}, {40, 0x19}}),
       Outcome::Handled},
      {"own kong offer of five tiles",
       WithBytes(ServerFrame(CMD_OFFER, 4, 1, {OP_ANGANG}), {{36, 5}}), Outcome::Trapped},
      {"own kong offer of 255 tiles",
       WithBytes(ServerFrame(CMD_OFFER, 4, 1, {OP_BUGANG}), {{36, 255}}), Outcome::Trapped},
      // Before any deal the seat has no hand tiles to stand.
      {"stood tiles, four for a seat", WithBytes(ServerFrame(CMD_TESK_CARD, 2), {{16, 4}}),
       Outcome::Trapped},
      {"stood tiles, five for a seat", WithBytes(ServerFrame(CMD_TESK_CARD, 2), {{16, 5}}),
       Outcome::Trapped},
      {"stood tiles, 255 for a seat", WithBytes(ServerFrame(CMD_TESK_CARD, 1), {{16, 255}}),
       Outcome::Trapped},
      {"result row with five concealed kongs", WithBytes(ServerFrame(CMD_RESULT, 4), {{66, 5}}),
       Outcome::Handled},
      {"result row with six concealed kongs", WithBytes(ServerFrame(CMD_RESULT, 4), {{66, 6}}),
       Outcome::Trapped},
      {"result row with 255 hand tiles", WithBytes(ServerFrame(CMD_RESULT, 4), {{81, 255}}),
       Outcome::Trapped},
      {"another seat plays a stood tile it does not have",
       WithBytes(ServerFrame(CMD_DISCARD, 2, 0, {0, 1, 0, 0x11}), {{16, 1}, {17, 1}}),
       Outcome::Trapped},
      {"settlement total past 32 bits",
       WithBytes(ServerFrame(CMD_SETTLE, 4, 0, {0, 0, 0, 0}), {{20, 1}}), Outcome::Trapped},
      // Seats out of range: the high bits of the seat byte.
      {"discard from seat 0xF0, no seat bit", ServerFrame(CMD_DISCARD, 0xF0, 0, {0, 0, 0, 0x11}),
       Outcome::Trapped},
      {"draw for seat 0xFF", ServerFrame(CMD_DRAW, 0xFF, 0, {0, 0, 0, 0x11}), Outcome::Handled},
      {"offer to seat 0x80", ServerFrame(CMD_OFFER, 0x80, 1, {OP_PENG}), Outcome::Handled},
      {"operation of seat 0xFF", ServerFrame(CMD_OPERATE, 0xFF, 0, {OP_PENG, 0x11, 0x11, 0x11}),
       Outcome::Trapped},
      {"dealer seat 0xF0", ServerFrame(CMD_DEALER, 0xF0), Outcome::Handled},
      {"user record for seat 0xF0", UserInfoFrame(0xF0, "eve", QStringLiteral("x"), "m1", 10),
       Outcome::Handled},
      {"settlement total for seat 0", ServerFrame(CMD_SETTLE, 0, 0, {0, 1, 0, 0}),
       Outcome::Handled},
      // Texts of the wrong length: no NUL, or a lead byte at the field's end.
      {"account name without its NUL", Filled(CMD_USER_NAME, 16, 'x'), Outcome::Handled},
      {"account name of lead bytes", Filled(CMD_USER_NAME, 16, '\x81'), Outcome::Handled},
      {"user record of lead bytes",
       WithBytes(Filled(CMD_USER_INFO, 16, '\x81'), {{6, 1}, {48, 'm'}, {49, '1'}, {50, 0}}),
       Outcome::Handled},
      {"user record with a picture name of lead bytes",
       WithBytes(Filled(CMD_USER_INFO, 16, '\x81'), {{6, 1}}), Outcome::Handled},
      {"ready mark of an account without its NUL", WithBytes(Filled(CMD_READY, 16, 'y'), {{15, 1}}),
       Outcome::Handled},
      {"session end reason of lead bytes", Filled(CMD_OTHER_EXIT, 16, '\x81'), Outcome::Handled},
      {"result text of lead bytes", WithBytes(Filled(CMD_RESULT, 235, '\x81'), {{6, 4}}),
       Outcome::Handled},
  };
}

TEST(MalformedFrameDispatch, EachIsHandledOrTrapped) {
  for (const Case& k : Cases()) {
    const Result r = DispatchInto(k.frame, k.name);
    EXPECT_EQ(Name(r.outcome), Name(k.expect)) << k.name << ": " << r.reason;
  }
}

TEST(MalformedFrameDispatch, EveryIdWithAllBytesFFIsHandledTrappedOrRefused) {
  // Every named id, the props score (46), and ids no case names, which take
  // the dispatcher's default branch. A refusal ends normally only where the
  // server may refuse: the login and the reconnect replies.
  std::vector<int> ids = {0, 8, 46, 99, 100, 255};
#define QV_ADD_ID(n, name) ids.push_back(n);
  QV_MESSAGE_IDS(QV_ADD_ID)
#undef QV_ADD_ID
  for (int id : ids) {
    QByteArray f(kFrameSize, '\xFF');
    f[2] = 0;
    f[3] = static_cast<char>(id);
    const Outcome o = DispatchInto(f, "id " + std::to_string(id)).outcome;
    if (o == Outcome::Refused) {
      EXPECT_TRUE(id == CMD_LOGIN || id == CMD_RECONNECT_REPLY) << id;
    }
  }
}

}  // namespace
}  // namespace qv::test
