// News for the banner and the system messages: the news line (93) and the
// prize news that are not the table's own (95 kinds other than 1 and 7).
#include <QLabel>

#include "chat/chat.h"
#include "desk/main_form.h"
#include "match/match.h"
#include "match/message_steps.h"
#include "media/controls/move_word.h"
#include "protocol/match_frames.h"
#include "protocol/text_fields.h"

namespace qv {

namespace {

constexpr uint16_t kPrizePool = 1;
constexpr uint16_t kAnnouncement = 5;
constexpr uint16_t kColouredNews = 6;
constexpr uint16_t kOwnAward = 7;
constexpr uint16_t kWealthOdds = 8;

// Kinds 7 and 8 leave byte 18 unused.
long TextStart(uint16_t kind) { return kind == kOwnAward || kind == kWealthOdds ? 19 : 18; }

// What follows a part framed by two "XX" markers; the whole text without them.
QString AfterMarkers(const QString& text) {
  const QString marker = QStringLiteral("XX");
  const qsizetype first = text.indexOf(marker);
  if (first < 0) return text;
  const qsizetype second = text.indexOf(marker, first + marker.size());
  if (second < 0) return text;
  return text.mid(second + marker.size());
}

}  // namespace

void Match::On93(const Frame& frame) { Banner(*this).Add(MatchNews93::Decode(frame).text); }

void Match::OnPrizeNews95(const Frame& frame) {
  const auto kind = static_cast<uint16_t>(ReadLE(frame, 16, 2));
  // The pool and the own award are the table's (the shop shows them).
  if (kind == kPrizePool || kind == kOwnAward) return;
  QString text = MixedGbkText(frame, TextStart(kind), 255);
  switch (kind) {
    case kAnnouncement:
      text.replace(QStringLiteral("XX游戏XX"), QStringLiteral("Tesk"));
      c.chat.AddSysMsg(text);
      return;
    case kColouredNews: {
      // Red, green and blue as 0x00BBGGRR.
      const uint32_t colour = static_cast<uint32_t>(frame[9]) |
                              (static_cast<uint32_t>(frame[10]) << 8) |
                              (static_cast<uint32_t>(frame[11]) << 16);
      text = AfterMarkers(text);
      if (colour > 0)
        Banner(*this).Add(text, colour);
      else
        Banner(*this).Add(text);
      c.chat.AddSysMsg(text);
      return;
    }
    case kWealthOdds:
      c.mainForm->lbwealth->setText(text);
      if (onWealthText) onWealthText(text);
      return;
    default:
      c.chat.AddSysMsg(text);
      return;
  }
}

}  // namespace qv
