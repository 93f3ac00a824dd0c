/*
 * Builds the player card on first use, places it beside a seat, fills it from that seat's detail,
 * and addresses the chat box to a player whose avatar is clicked. PlayerCard owns at most one
 * InformationForm through info_: Information() creates it, DestroyCard() unloads it, and the next
 * use creates it again. Tou_MouseMove places and fills the card only while it is hidden, so a
 * shown card keeps its place and text until something hides it.
 */
#include "interaction/player_card.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "chat/chat.h"
#include "claims/form_window.h"
#include "desk/design_picture.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "platform/plain_text.h"
#include "platform/scale.h"

namespace qv {

namespace {
// Sizes are kept in twips and divided here, so each is whole pixels: 3300 / 15 makes the card 220
// pixels wide, and 4950 / 15 makes it 330 high.
constexpr int kTwips = 15;  // twips to a pixel
constexpr int kWidth = 3300 / kTwips;
constexpr int kHeight = 4950 / kTwips;
constexpr int kFirstRowTop = 600 / kTwips;
// Row tops are 40 + row * 32 pixels, so the last row (row 8) starts at 296, inside the 330-pixel
// card.
constexpr int kRowStep = 480 / kTwips;
constexpr int kCaptionLeft = 360 / kTwips;
constexpr int kFirstCaptionLeft = 330 / kTwips;
constexpr int kCaptionWidth = 1440 / kTwips;
constexpr int kCaptionHeight = 360 / kTwips;
constexpr int kValueLeft = 1920 / kTwips;

const QColor kCaptionText(255, 216, 96);
const QColor kValueText(255, 255, 255);

const char* const kCaptions[9] = {"玩家昵称", "性    别", "所 在 地", "积    分", "会员等级",
                                  "登录次数", "掉线次数", "胜场次数", "败场次数"};

// The label fills no background, so the card's design picture shows behind the text; only the text
// colour changes.
void SeeThrough(QLabel* l, const QColor& text) {
  l->setAutoFillBackground(false);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, text);
  l->setPalette(pal);
}

// A screen position in twips to pixels, to the nearest pixel.
int Pixels(double twips) { return static_cast<int>(RoundHalfEven(twips / kTwips)); }
}  // namespace

InformationForm::InformationForm() {
  MakeFormWindow(*this, kWidth, kHeight);
  SetDesign(*this, [] { return DesignPicture(QStringLiteral("card_bg.png")); });
  // Each row pairs a caption in Label[row + 1], numbered from 1, with its value in Inf[row],
  // numbered from 0.
  for (int row = 0; row < 9; ++row) {
    const int top = kFirstRowTop + row * kRowStep;
    QLabel* caption = new PlainLabel(QString::fromUtf8(kCaptions[row]), this);
    // The first caption sits 22 pixels in and the others sit 24 pixels in.
    caption->setGeometry(row == 0 ? kFirstCaptionLeft : kCaptionLeft, top, kCaptionWidth,
                         kCaptionHeight);
    caption->setFont(FormFont(14.25, true));
    SeeThrough(caption, kCaptionText);
    caption->setAlignment((row < 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    Label[row + 1] = caption;

    QLabel* value = new PlainLabel(this);
    value->move(kValueLeft, top);
    value->setFont(FormFont(12, false));
    SeeThrough(value, kValueText);
    // The value label stays empty until FillCard sets its text and sizes it again.
    value->adjustSize();
    Inf[row] = value;
  }
}

PlayerCard::PlayerCard(const Deps& d) : c(d) {}
PlayerCard::~PlayerCard() = default;

InformationForm& PlayerCard::Information() {
  if (!info_) info_ = std::make_unique<InformationForm>();
  return *info_;
}

void PlayerCard::HideCard() { Information().hide(); }

void PlayerCard::DestroyCard() { c.windows.Unload(info_); }

void PlayerCard::Tou_Click(int16_t Index) {
  const UserDetail& d = c.game.Detail[Index];
  // Nothing happens while the table is disabled, on the own seat 0, or on a seat with no username.
  if (!c.game.TableEnabled || Index == 0 || d.username.isEmpty()) return;
  const QString prefix = QStringLiteral("你对") + d.username + QStringLiteral("说: ");
  QLineEdit* chat = c.mainForm->Chat;
  ChatPrefixText = chat->text();
  c.game.ChatToSeat = c.game.custom[Index].seat;
  // The old prefix goes where it stands; the rest of the text stays.
  ChatPrefixText = CutWhisperPrefix(ChatPrefixText, c.game.ChatPrefix);
  // The new prefix is set only after the cut above, because the cut needs the old prefix to find
  // it in the text.
  c.game.ChatPrefix = prefix;
  chat->setText(c.game.ChatPrefix + ChatPrefixText);
  chat->setCursorPosition(static_cast<int>(chat->text().size()));
  chat->setFocus();
}

void PlayerCard::Tou_MouseMove(int16_t Index) {
  // The window is created before the seat is looked at.
  const bool hidden = !Information().isVisible();
  const UserDetail& d = c.game.Detail[Index];
  // A card already shown is left as it is, even when the pointer has moved on to another seat.
  if (!hidden || d.username.isEmpty()) return;
  PlaceCard(Index);
  FillCard(d);
  info_->show();
}

// Beside the seat, in screen twips: under the own seat's hand area, or along
// the top of the table for the others (left edge, one third and two thirds
// across).
void PlayerCard::PlaceCard(int16_t Index) {
  const MainForm& f = *c.mainForm;
  const QWidget& pic = *f.Pic1;
  const double tableLeft = static_cast<double>(f.x() + pic.x()) * kTwips;
  const double tableTop = static_cast<double>(f.y() + pic.y()) * kTwips;
  const double picWidth = static_cast<double>(pic.width()) * kTwips;
  const double picHeight = static_cast<double>(pic.height()) * kTwips;
  double left = tableLeft;
  double top = 0;
  // For the own seat, the top is at 30% of the picture's height when ScaleX is below 1, else at
  // 42%, and the left is the table's edge.
  if (Index == 0) {
    top = tableTop + (c.session.ScaleX < 1.0f ? 0.3 : 0.42) * picHeight;
  } else {
    top = tableTop + 0.11 * picHeight;
    // Example with a 600-pixel picture (9000 twips): seat 2 moves 3000 twips (200 pixels) right,
    // and seat 3 moves 400 pixels; k / 3 drops any remainder.
    const long long k = RoundHalfEven((Index - 1) * picWidth);
    left += static_cast<double>(k / 3);
  }
  info_->move(Pixels(left), Pixels(top));
}

void PlayerCard::FillCard(const UserDetail& d) {
  InformationForm& w = *info_;
  auto set = [&w](int row, const QString& text) {
    w.Inf[row]->setText(text);
    w.Inf[row]->adjustSize();
  };
  set(0, d.username);
  set(1, d.sex == 0 ? QStringLiteral("女") : QStringLiteral("男"));
  set(2, d.location);
  set(3, NumText(d.points));
  const QString level = MemberLevelName(d.memberLevel);
  // When the level has no name, row 4 keeps whatever it showed for the previous card.
  if (!level.isEmpty()) set(4, level);
  set(5, QString::number(d.loginCount));
  set(6, QString::number(d.dropCount));
  set(7, QString::number(d.winCount));
  set(8, QString::number(d.loseCount));
}

QString MemberLevelName(double memberLevel) {
  static const char* const kNames[7] = {"非会员",   "初级会员", "高级会员", "白银会员",
                                        "黄金会员", "铂金会员", "钻石会员"};
  for (int level = 0; level <= 6; ++level)
    if (memberLevel == level) return QString::fromUtf8(kNames[level]);
  return {};
}

void PlayerCard::DiceDoubleTip() {
  // When the flag is 0, the tooltip is left as it was.
  if (c.game.DiceDouble == 0) return;
  MainForm& f = *c.mainForm;
  const QString tip = QStringLiteral("骰子加倍 ×") + f.lblDifen->text();
  f.imgBeishu->setToolTip(tip);
  f.lblDifen->setToolTip(tip);
}

void PlayerCard::WealthDoubleTip() {
  if (c.game.isWealthMutiple == 0) return;
  MainForm& f = *c.mainForm;
  const QString tip = QStringLiteral("财富加倍 ×") + f.lbwealth->text();
  f.Imgwealth->setToolTip(tip);
  f.lbwealth->setToolTip(tip);
}

}  // namespace qv
