// The main loop's props steps (the plug-in's outputs, the hand's props score,
// the chest countdown) and TimerProp's tick.
#include <QLabel>
#include <QRegularExpression>
#include <cmath>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "shop/shop.h"

namespace qv {

namespace {

// The number the text's leading characters spell, 0 when none.
double LeadingNumber(const QString& text) {
  // The pattern takes optional leading blanks, a sign, digits with an optional point and fraction
  // (or a point followed by digits) and an optional exponent. Anything after the match is ignored.
  // It is static, so it is built once.
  static const QRegularExpression number(
      QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
  const QRegularExpressionMatch m = number.match(text);
  // Example: "  -12.5abc" gives -12.5, while "abc" or an empty text gives 0.
  return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// The text's number rounded half to even; false when it is no 16-bit value.
bool WholeNumber(const QString& text, int& out) {
  const double v = std::nearbyint(LeadingNumber(text));
  // Example: "40000" fails, while "-32768" passes and "2.5" becomes 2.
  if (!(v >= INT16_MIN && v <= INT16_MAX)) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// The steps run in a fixed order: outputs, then the score, then the countdown. A step that returns
// false skips the later ones. Prop_CheckBuff is read again after the earlier steps have run.
bool Shop::PropTickSteps() {
  if (!Prop_CheckBuff) return true;
  if (!PollPropOutputs()) return false;
  if (Prop_ScoreReady && !PropScoreStep()) return false;
  if (Prop_CheckBuff && Prop_ChestWait) ChestCountdownStep();
  return true;
}

bool Shop::PollPropOutputs() {
  // The count is taken once, before the loop. When the plug-in is not running the count is 0 and
  // nothing is fetched.
  const int n = Prop_GameDllState > 0 && PropObj ? PropObj->CheckSendBuff() : 0;
  for (int i = 0; i < n; ++i) {
    // The kind is reset before each fetch, so a kind left over from the previous output is not
    // acted on again.
    Prop_SendKind = -1;
    // An output may have ended the plug-in.
    if (Prop_GameDllState <= 0 || !PropObj) return false;
    QPixmap picture;
    PropObj->GetSendBuff(picture, Prop_SendStr, Prop_SendPack, Prop_SendKind, Prop_SendArgs,
                         Prop_SendStyle);
    Prop_SendPic = picture;
    int v = 0;
    switch (Prop_SendKind) {
      case 0:
        if (!Prop_SendStr.isEmpty()) {
          AddPropMessage(Prop_SendStr);
          Prop_SendStr.clear();
        }
        break;
      case 1:
        // After the label is set, its text, arguments and style are cleared so the next output
        // starts empty.
        if (!Prop_SendStr.isEmpty() && Prop_SendArgs.size() == 4) {
          UpdatePropLabel(Prop_SendStr, Prop_SendArgs, Prop_SendStyle);
          Prop_SendStr.clear();
          Prop_SendArgs.clear();
          Prop_SendStyle.fill(0);
        }
        break;
      case 2:
        // Only a whole frame goes out.
        if (Prop_SendPack.size() == static_cast<std::size_t>(kFrameSize)) {
          Frame frame;
          for (long k = 0; k < frame.size(); ++k)
            frame[k] = Prop_SendPack[static_cast<std::size_t>(k)];
          c.session.PutSendBuff(frame);
        }
        break;
      case 3:
        // Kind 3 passes only avatars 1..3 and kind 5 passes only 0..3; kind 4 passes any 16-bit
        // key. A text that is not a number reads as 0, so kind 3 drops it.
        if (WholeNumber(Prop_SendStr, v) && v >= 1 && v <= 3 && onAvatarClick) onAvatarClick(v);
        break;
      case 4:
        if (WholeNumber(Prop_SendStr, v) && onTableKey) onTableKey(v);
        break;
      case 5:
        if (WholeNumber(Prop_SendStr, v) && v >= 0 && v <= 3 && onAvatarHover) onAvatarHover(v);
        break;
      default:
        break;
    }
  }
  return true;
}

bool Shop::PropScoreStep() {
  if (Prop_GameDllState > 0 && PropObj && Prop_ScoreMsg) {
    const int64_t now = c.svc.clock->NowMs();
    // The wait is timed from the first unanswered try, not from each tick.
    if (Prop_ScoreAskedMs < 0) Prop_ScoreAskedMs = now;
    if (now - Prop_ScoreAskedMs >= kPropScoreWaitMs) {
      // The plug-in never had the score: the hand ends without props, and an
      // answer coming later is not asked for.
      EndHandWithoutProps();
      return true;
    }
    std::array<QString, 4> str;
    std::array<double, 4> num{};
    std::array<std::array<QString, 4>, 2> text;
    // If there is no answer yet, the same request is tried again on the next tick until the wait
    // runs out.
    if (PropObj->GetScoreInfo(str, num, text) != 1) return true;
    Prop_ScoreAskedMs = -1;
    for (long s = 0; s <= 3; ++s) {
      const auto k = static_cast<std::size_t>(s);
      Prop_ScoreStr[s] = str[k];
      Prop_ScoreNum[s] = num[k];
      Prop_ScoreText[0][s] = text[0][k];
      Prop_ScoreText[1][s] = text[1][k];
    }
    Prop_ScoreMsg = false;
    Prop_ScoreReady = false;
    Prop_Using = false;
    // State 2 is running with chests, so the chest show follows. Any other running state goes
    // straight to the hand's end.
    if (Prop_GameDllState == 2)
      PlayBaoXiang();
    else
      ShowPropHandEnd();
    return true;
  }
  // This branch is reached when the plug-in is not running or its result message has not arrived.
  // The hand ends at once, and the tick stops early only if the plug-in is not running.
  Prop_ScoreAskedMs = -1;
  Prop_ScoreReady = false;
  ShowPropHandEnd();
  return Prop_GameDllState > 0;
}

void Shop::EndHandWithoutProps() {
  Prop_ScoreAskedMs = -1;
  Prop_ScoreMsg = false;
  Prop_ScoreReady = false;
  Prop_ScoreNum.fill(0);
  Prop_ScoreStr.fill(QString());
  ClearScoreText();
  ShowPropHandEnd();
}

void Shop::ShowPropHandEnd() {
  if (Prop_HuangZhuang) {
    if (onShowRoundScore) onShowRoundScore();
  } else if (onShowEndScore) {
    onShowEndScore();
  }
  if (Prop_GameDllState > 0 && PropObj) PropObj->InitShowNext(false);
}

// The timer is off while the tick works. It is turned back on at the end unless the timed label
// expired or the opening show's step asked it to stop.
void Shop::TimerProp_Timer() {
  Timer& timer = *c.session.TimerProp;
  timer.SetEnabled(false);
  // The label only counts down while no opening show is running. Example: with Prop_LabelTime 3
  // the label clears on the third counted tick.
  if (Prop_LabelOn && !Prop_AniOn) {
    ++Prop_LabelTick;
    if (Prop_LabelTick == Prop_LabelTime) {
      QLabel& label = *c.mainForm->LbProp;
      label.clear();
      label.hide();
      Prop_LabelTick = 0;
      Prop_LabelOn = false;
      return;
    }
  }
  if (Prop_AniOn && !PropAnimationStep()) return;
  timer.SetEnabled(true);
}

}  // namespace qv
