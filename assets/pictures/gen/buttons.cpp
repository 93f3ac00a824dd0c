// Caption buttons: every picture that is a button face with a word or a
// symbol, in the look its id stands for (normal, hover, pressed, disabled).
#include <QPainter>
#include <QPainterPath>

#include "paint_kit.h"
#include "payment_faces.h"
#include "picture.h"

namespace qv::picgen {
namespace {

// Builds each button picture from its numeric id. FaceFor turns the id into a Face, meaning a
// caption, base colour, look, optional emoji and a stacking flag, using fixed id ranges. Within a
// range, small offset helpers pick each id's look. RenderButton then paints that Face through the
// shared paint kit's DrawButton, DrawEmoji and DrawFittedText. Ids 512 and 513 skip FaceFor and go
// to RankingButton, which draws a small face and pre-stretches it to the requested size.
const QColor kWood(0xB8, 0x64, 0x1E), kGreen(0x2E, 0x8B, 0x3A), kBlue(0x2D, 0x6C, 0xC0),
    kRed(0xC0, 0x2E, 0x2A), kGrey(0x6E, 0x6E, 0x7A), kJade(0x1E, 0x8C, 0x5A),
    kGold(0xC9, 0x96, 0x10), kPurple(0x7B, 0x3F, 0xA8), kTeal(0x1F, 0x7F, 0x8A),
    kBrown(0x8A, 0x5A, 0x2E);

struct Face {
  Face(QString caption, QColor base, Look look = Look::Normal, QString emoji = {},
       bool vertical = false)
      : caption(std::move(caption)),
        base(base),
        look(look),
        emoji(std::move(emoji)),
        vertical(vertical) {}
  QString caption;
  QColor base;
  Look look;
  QString emoji;  // drawn above the caption, or alone
  // Passed to ButtonStyle.vertical. Only Claim sets it, so only claim captions stack.
  bool vertical;  // stacked characters
};

// Odd offsets give Hover and even ones give Normal. Callers pass either an offset from the range
// start or, for ids 130 to 133, the id itself, whose parity already alternates.
Look NormalHover(int offset) { return offset % 2 ? Look::Hover : Look::Normal; }

Look NormalHoverDisabled(int offset) {
  // Any offset above 1 gives Disabled, so the 535 to 540 pager wraps its offset with % 3 first.
  return offset == 0 ? Look::Normal : offset == 1 ? Look::Hover : Look::Disabled;
}

// Four looks in the order the word and page buttons use: normal, pressed, hover, disabled.
Look FourLooks(int offset) {
  static const Look looks[] = {Look::Normal, Look::Pressed, Look::Hover, Look::Disabled};
  // The % 4 repeats the cycle. For ids 769 to 776, id 773 gives offset 4 and is back to Normal for
  // the second caption.
  return looks[offset % 4];
}

Face ButtonBar(int pair, bool hover) {
  static const char* const captions[] = {"发送", "聊天", "开始", "继续", "设置",
                                         "隐藏", "战绩", "记录", "规则", "退出"};
  // Only pair 0 is green. Ids 381 to 398 start at pair 1, so that bar never shows the green
  // button.
  return {QString::fromUtf8(captions[pair]), pair == 0 ? kGreen : kWood,
          hover ? Look::Hover : Look::Normal};
}

Face Claim(int id) {
  static const char* const captions[] = {"亮牌", "碰", "杠", "胡", "过", "报错"};
  static const QColor colours[] = {kPurple, kBlue, kGreen, kRed, kBrown, kGrey};
  // Each claim has three consecutive ids. For example, id 150 gives k = 3 (胡, red) and look 0
  // (Normal).
  const int k = (id - 141) / 3, look = (id - 141) % 3;
  // Resting, offered (bright), pressed.
  const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed};
  // k < 5 stacks every claim caption except the last one, 报错, which stays horizontal.
  return {QString::fromUtf8(captions[k]), colours[k], looks[look], {}, k < 5};
}

Face FaceFor(int id) {
  auto s = [](const char* text) { return QString::fromUtf8(text); };
  // The id <= 120 check catches every id below 121. Ids 101 to 120 map two per caption: 104 gives
  // pair 1, hover, which is 聊天 lit.
  if (id <= 120) return ButtonBar((id - 101) / 2, (id - 101) % 2);
  if (id >= 381 && id <= 398) return ButtonBar((id - 379) / 2, (id - 379) % 2);
  if (id >= 130 && id <= 133)
    return {id < 132 ? s("确定") : s("取消"), id < 132 ? kBlue : kRed, NormalHover(id)};
  if (id >= 134 && id <= 137) {
    // Switches show the action a click takes: off, on, to Mandarin, to dialect.
    static const char* const captions[] = {"关", "开", "普通话", "方言"};
    static const QColor colours[] = {kRed, kGreen, kBlue, kPurple};
    // With no look given, switches keep the Face default of Normal and have a single picture each.
    return {s(captions[id - 134]), colours[id - 134]};
  }
  if (id >= 141 && id <= 158) return Claim(id);
  if (id == 421 || id == 422)
    return {s("开通会员"), kGold, id == 421 ? Look::Normal : Look::Pressed};
  if (id == 423 || id == 424) return {s("立即开通VIP会员"), kRed, NormalHover(id - 423)};
  if (id == 450 || id == 451) return {s("仓库"), kTeal, NormalHover(id - 450)};
  if (id == 501) return {s("翡翠任务"), kJade};
  if (id >= 516 && id <= 519)
    return {id < 518 ? s("详情") : s("返回"), kBlue, NormalHover(id - 516)};
  if (id == 527 || id == 528) return {s("报名"), kRed, NormalHover(id - 527)};
  // This check comes before the 545 to 548 range, though the ranges don't overlap. It gives the
  // signup button's disabled picture.
  if (id == 544) return {s("报名"), kRed, Look::Disabled};
  if (id >= 545 && id <= 548)
    return {id < 547 ? s("退赛") : s("观战"), id < 547 ? kGrey : kGreen, NormalHover(id - 545)};
  if (id >= 535 && id <= 540)
    return {id < 538 ? s("上一页") : s("下一页"), kBrown, NormalHoverDisabled((id - 535) % 3)};
  if (id == 541) return {s("规则"), kBrown};
  if (id >= 552 && id <= 554) return {s("刷新"), kBlue, NormalHoverDisabled(id - 552)};
  if (id >= 555 && id <= 558)
    return {id < 557 ? s("排名") : s("奖励"), kPurple, NormalHover(id - 555)};
  if (id == 559) return {s("说明"), kPurple};
  if (id == 560 || id == 561) return {s("翡翠兑换"), kJade, NormalHover(id - 560)};
  if (id == 579 || id == 580) return {s("?"), kBrown, NormalHover(id - 579)};
  if (id == 581 || id == 582) return {s("中奖排名"), kRed, NormalHover(id - 581)};
  if (id >= 640 && id <= 643)
    return {id < 642 ? s("上一页") : s("下一页"), kBlue, NormalHover(id - 640)};
  if (id >= 644 && id <= 647)
    return {id < 646 ? s("买") : s("送"), id < 646 ? kRed : kPurple, NormalHover(id - 644)};
  if (id >= 648 && id <= 651) return {id < 650 ? s("+") : s("−"), kBrown, NormalHover(id - 648)};
  if (id >= 652 && id <= 654) return {s("下注"), kGreen, NormalHoverDisabled(id - 652)};
  if (id == 655) return {s("已下注"), kGreen, Look::Pressed};
  if (id == 656 || id == 657) return {s("购买"), kRed, NormalHover(id - 656)};
  if (id == 658 || id == 659) return {s("充值"), kGold, NormalHover(id - 658)};
  // The caption is empty, so RenderButton draws the emoji alone.
  if (id >= 660 && id <= 663) return {{}, kGold, FourLooks(id - 660), s("😊")};
  if (id >= 664 && id <= 667) return {{}, kTeal, FourLooks(id - 664), s("💬")};
  if (id >= 765 && id <= 768)
    return {id < 767 ? s("表情") : s("动态"), kTeal, NormalHover(id - 765)};
  if (id >= 769 && id <= 776) return {id < 773 ? s("上页") : s("下页"), kBlue, FourLooks(id - 769)};
  if (const pictures::PaymentFace* pay = pictures::PaymentFaceOf(id)) {
    const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed};
    // The look cycles every three ids counted from 780. For example, id 784 gives 4 % 3 = 1, which
    // is Hover.
    return {QString::fromUtf8(pay->caption), QColor::fromRgb(pay->colour), looks[(id - 780) % 3],
            QString::fromUtf8(pay->symbol)};
  }
  if (id == 830 || id == 831) return {s("兑换"), kJade, id == 830 ? Look::Normal : Look::Pressed};
  if (id >= 832 && id <= 835)
    return {id < 834 ? s("常用短语") : s("自定义"), kTeal, NormalHover(id - 832)};
  // Any unlisted id still renders: a grey button showing the id's own number.
  return {QString::number(id), kGrey};
}

}  // namespace

// The ranking button's control shows it at 25 x 33, far narrower than the
// picture: the word is drawn at that size, its characters stacked, and the
// picture pre-stretched so that the control's stretch gives it back.
Picture RankingButton(QSize size, Look look) {
  const QSize shown(25, 33);
  QImage face = Canvas(shown);
  {
    QPainter p(&face);
    Prepare(p);
    const QColor base = look == Look::Hover ? kRed.lighter(128) : kRed;
    DrawPanel(p, QRectF(0, 0, shown.width(), shown.height()), base.lighter(135), base.darker(118),
              base.darker(170), 3);
    const QFont font = CjkFont(10);
    // Off-white: pure white is the see-through colour of the control.
    const QColor ink = look == Look::Hover ? QColor(255, 250, 190) : QColor(255, 248, 232);
    const QString word = QString::fromUtf8("排行榜");
    // The 31 px left after a 1 px margin at each end is split evenly. For three characters the
    // pitch is about 10.33, so the centres fall near y 6.2, 16.5 and 26.8.
    const qreal pitch = (shown.height() - 2.0) / word.size();
    for (int i = 0; i < word.size(); ++i) {
      QPainterPath glyph;
      glyph.addText(0, 0, font, word.mid(i, 1));
      const QRectF inkBox = glyph.boundingRect();
      // The path's ink box is centred, not its baseline, so each glyph sits in the middle of its
      // slot whatever its ascent.
      const QPointF at(shown.width() / 2.0 - inkBox.center().x(),
                       1 + pitch * (i + 0.5) - inkBox.center().y());
      // The shadow is filled first and offset 0.6 px down and right, so the ink drawn next covers
      // all of it except that edge.
      p.fillPath(glyph.translated(at + QPointF(0.6, 0.6)), QColor(0, 0, 0, 150));
      p.fillPath(glyph.translated(at), ink);
    }
  }
  QImage image = Canvas(size);
  {
    QPainter p(&image);
    // The small face is drawn once at the top-left of a canvas of the requested size. PreStretch
    // does the widening.
    p.drawImage(0, 0, PreStretch(face, size));
  }
  return Still(image);
}

Picture RenderButton(int id, QSize size) {
  if (id == 512 || id == 513) return RankingButton(size, NormalHover(id - 512));
  const Face face = FaceFor(id);
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  ButtonStyle style;
  style.base = face.base;
  style.vertical = face.vertical;
  // Buttons whose shorter side is under 20 px get a 3 px corner radius; larger ones get 5 px.
  style.radius = std::min(size.width(), size.height()) < 20 ? 3 : 5;
  const QRectF box(0, 0, size.width(), size.height());
  if (face.emoji.isEmpty()) {
    DrawButton(p, box, face.caption, face.look, style);
    return Still(image);
  }
  // The panel is drawn captionless here because the emoji and the caption are laid out by hand
  // below.
  DrawButton(p, box, QString(), face.look, style);
  // A pressed face moves its emoji and caption 1 px down and right, following the sunken panel.
  const qreal shift = face.look == Look::Pressed ? 1 : 0;
  if (face.caption.isEmpty()) {
    DrawEmoji(p, box.adjusted(3 + shift, 3 + shift, -3, -3), face.emoji);
  } else {
    // The emoji takes the top half and the caption a band from 56% to 92% of the height. At height
    // 40, the emoji covers y 3 to 23 and the text y 22.4 to 36.8.
    DrawEmoji(p, QRectF(0, 3 + shift, size.width(), size.height() * 0.5), face.emoji);
    TextStyle ts;
    ts.shadow = QColor(0, 0, 0, 150);
    DrawFittedText(p,
                   QRectF(4, size.height() * 0.56 + shift, size.width() - 8, size.height() * 0.36),
                   face.caption, ts);
  }
  return Still(image);
}

}  // namespace qv::picgen
