// A received chat frame: which seat spoke, the phrase or emoticon it shows,
// and the line that goes into the history and the message display.
#include "chat/chat.h"
#include "chat/received_chat.h"
#include "game/tiles.h"
#include "platform/gbk.h"
#include "protocol/text_fields.h"
#include "session/guard.h"

namespace qv {

namespace {
constexpr long kTextFirst = 16, kTextLast = 215;
constexpr long kAccountFirst = 217, kAccountLast = 232;
constexpr long kMarker = 236;
constexpr int kHistoryWidth = 50;
constexpr int kSysmsgChars = 50;
constexpr int kBlinkSteps = 8;
constexpr uint8_t kPhrase1 = 1, kPhrase2 = 2, kEmoticon = 3;
}  // namespace

ReceivedChat ReceivedChat::Decode(const Frame& f) {
  ReceivedChat m;
  m.kind = f[9];
  m.number = f[15];
  // Nothing from the first 0 on shows, so the text ends there.
  for (long k = kTextFirst; k <= kTextLast && f[k] != 0;) {
    const uint8_t b = f[k];
    if (b < 0x80) {
      m.text.append(QChar(b));
      ++k;
    } else {
      // Any byte of 0x80 or above starts a two-byte GBK pair, so k moves by 2 and a 0 in the
      // second byte is consumed with the pair instead of ending the text.
      m.text.append(QChar(gbk::DecodePair(b, f[k + 1])));  // k + 1 <= 216
      k += 2;
    }
  }
  m.account = AccountText(f, kAccountFirst, kAccountLast);
  // Each step shifts the earlier bytes up, so byte 236 ends most significant: bytes 00 00 01 10
  // give 0x110 = 272, which ForPlugin accepts.
  for (long k = 0; k < 4; ++k) m.marker = (m.marker << 8) | f[kMarker + k];
  return m;
}

void Chat::ReceiveChat() {
  Frame& frame = c.session.Msg;
  CmdInfo& info = c.session.Rinfo;
  const ReceivedChat m = ReceivedChat::Decode(frame);
  // Plug-in frames stop here, with no seat converted and nothing shown; with no handler set they
  // are dropped.
  if (m.ForPlugin()) {
    if (onPluginFrame) onPluginFrame(frame);
    return;
  }
  GameState& g = c.game;
  const int own = GetBitIndex(g.custom[0].seat);
  const int sender = GetBitIndex(info.seat);
  // Own index 2 and sender 3 give (2 - 3 + 4) % 4 = 3; adding 4 keeps the left side of %
  // non-negative for indices 0..3, and an own frame gives 0.
  const auto frameSeat = static_cast<int16_t>((own - sender + 4) % 4);
  int16_t nameSeat = 0;
  // The first slot whose name matches wins; with no match nameSeat stays 0, the same as a match at
  // slot 0.
  for (int16_t k = 0; k <= 3; ++k)
    if (g.custom[k].name == m.account) {
      nameSeat = k;
      break;
    }
  // The shared frame info gets the relative seat, so the sender's bit index has to be read above
  // first.
  info.seat = static_cast<uint8_t>(frameSeat);

  const bool phrase = m.kind == kPhrase1 || m.kind == kPhrase2;
  const auto kind = static_cast<int16_t>(m.kind);
  const auto number = static_cast<int16_t>(m.number);
  bool lenient = false;  // once a phrase has begun, each failing step is passed over
  auto historyLine = [&] {
    // lenient is captured by reference, so it has to be set before historyLine runs for the
    // history steps to go through Guard.
    auto step = [&](auto&& s) { lenient ? Guard(s) : s(); };
    QString text = m.text;
    const QString& nick = g.Detail[0].username;
    // An empty nickname is never used as the search text; banned words are removed only after this
    // replacement.
    if (!text.startsWith(QStringLiteral("系统提示")) && !nick.isEmpty())
      text.replace(nick, QStringLiteral("你"));
    text = FilterChat(text);
    step([&] { AddHistory(text, kHistoryWidth); });
    step([&] { PutSysmsgLine(text.left(kSysmsgChars)); });
    if (frameSeat != 0) g.ChatBlink = kBlinkSteps;
  };
  const QString cost = QStringLiteral("您使用动态表情，消耗50金币!");

  if (g.custom[0].seat != 0) {
    if (phrase) {
      lenient = true;
      Guard([&] { playPhrase(frameSeat, kind, number, false); });
      historyLine();
    } else if (m.kind == kEmoticon) {
      if (nameSeat == 0) AddSysMsg(cost);
      // Emoticons never reach the history; the blink needs showEmoticon to return true and the
      // frame to come from another seat.
      if (showEmoticon(nameSeat, number) && frameSeat != 0) g.ChatBlink = kBlinkSteps;
    } else {
      historyLine();
    }
  } else if (frameSeat != 0) {
    historyLine();
  } else if (phrase) {
    lenient = true;
    Guard([&] { playPhrase(nameSeat, kind, number, true); });
    historyLine();
  } else if (m.kind == kEmoticon) {
    // An account matching slot 0, or no slot, gets only the cost notice; other slots show the
    // emoticon with no blink.
    if (nameSeat == 0)
      AddSysMsg(cost);
    else
      showEmoticon(nameSeat, number);
  } else {
    historyLine();
  }
}

}  // namespace qv
