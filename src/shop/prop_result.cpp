// The props result of a hand as a counting text in LbProp during the chest
// show, then in full in the label, the chat history and the message lines.
#include <QLabel>

#include "chat/chat.h"
#include "desk/main_form.h"
#include "platform/scale.h"
#include "shop/shop.h"

namespace qv {

namespace {
// Label pixels per GBK byte of text width.
constexpr int kLabelUnitsPerByte = 14;
constexpr int kHistoryWidth = 44;
const QString kCoins = QStringLiteral("金币");
}  // namespace

// Frame -1 prepares the names, per-frame steps and label size. Frames below Prop_AniFrames show
// the counting values. Any later frame shows the final text and logs it.
void Shop::ShowPropResult(int frame) {
  QLabel& lb = *c.mainForm->LbProp;
  if (frame == -1) {
    resultStep_.fill(0);
    resultValue_.fill(0);
    resultNameWidth_ = 0;
    for (int s = 0; s <= 3; ++s) {
      Prop_ScoreName[s] = Prop_ScoreText[0][s];
      resultNameWidth_ = std::max(resultNameWidth_, GetByteWidth(Prop_ScoreName[s]));
    }
    int lines = 0, lineWidth = 0;
    double highest = 0;
    for (int s = 0; s <= 3; ++s) {
      if (Prop_ScoreNum[s] > 0) {
        highest = std::max(highest, Prop_ScoreNum[s]);
        // Without counting frames the steps are never used.
        if (Prop_AniFrames > 0)
          resultStep_[s] = static_cast<float>(Prop_ScoreNum[s] / Prop_AniFrames);
        // Each seat with a positive score takes two lines. Each '|'-separated piece of its extra
        // text takes one more.
        lines += 2;
      }
      if (Prop_ScoreText[1][s].isEmpty()) continue;
      for (const QString& line : Prop_ScoreText[1][s].split(QChar('|'))) {
        lineWidth = std::max(lineWidth, GetByteWidth(line));
        ++lines;
      }
    }
    // Example: one scoring seat and one extra line gives 3 lines and 90 px. A single scoring seat
    // alone gives 50 px.
    const int height = lines > 2 ? lines * 30 : 50;
    resultDigits_ = static_cast<int>(NumText(highest).size());
    // Example: 4 digits and a 6-byte name against a 12-byte line gives (12+4)*14 = 224 px.
    const int width = resultDigits_ + resultNameWidth_ > lineWidth
                          ? (resultDigits_ + resultNameWidth_ + 4) * kLabelUnitsPerByte
                          : (lineWidth + 4) * kLabelUnitsPerByte;
    PlaceChestLabel(width, height, QColor(255, 255, 0), QString());
    return;
  }

  QStringList caption;
  if (frame < Prop_AniFrames) {
    // A counting frame: every score climbs from 0; a loss shows as 0.
    for (int s = 0; s <= 3; ++s) {
      if (Prop_ScoreNum[s] == 0) continue;
      caption << Prop_ScoreName[s] +
                     FillSpace(QString::number(RoundHalfEven(resultValue_[s])), resultDigits_) +
                     kCoins;
      resultValue_[s] += resultStep_[s];
    }
    lb.setText(caption.join(QStringLiteral("\r\n")));
    lb.raise();
    return;
  }

  auto add = [&](const QString& line) {
    caption << line;
    c.chat.AddHistory(line, kHistoryWidth);
  };
  for (int s = 0; s <= 3; ++s) {
    if (Prop_ScoreNum[s] != 0)
      add(Prop_ScoreName[s] + FillSpace(NumText(Prop_ScoreNum[s]), resultDigits_) + kCoins);
    if (Prop_ScoreText[1][s].isEmpty()) continue;
    for (const QString& line : Prop_ScoreText[1][s].split(QChar('|'))) add(line);
  }
  // The final text goes to the label and the system line, and each line goes to the chat history.
  // The counting state is then cleared for the next hand.
  const QString text = caption.join(QStringLiteral("\r\n"));
  c.chat.PutSysmsgLine(text);
  resultStep_.fill(0);
  resultValue_.fill(0);
  lb.setText(text);
  lb.raise();
}

}  // namespace qv
