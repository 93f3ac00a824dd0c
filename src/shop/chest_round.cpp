// The chest round after a hand in props mode: the winners' chests on the
// table, the pick by click or by the countdown, the picked chest opened.
#include <QLabel>
#include <QPalette>
#include <algorithm>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lifted_controls.h"
#include "platform/random.h"
#include "platform/scale.h"
#include "shop/shop.h"

namespace qv {

namespace {
constexpr int kPickSeconds = 5;
constexpr int kTicksPerSecond = 20;  // main-loop ticks of 50 ms
constexpr int kLabelUnitsPerByte = 14;
constexpr int kFastestShowTickMs = 1;
const QString kCrLf = QStringLiteral("\r\n");

bool HasChests(const Shop& shop, int seat) {
  return !shop.Prop_ScoreText[0][seat].isEmpty() || !shop.Prop_ScoreText[1][seat].isEmpty();
}

// One of the five positions of a group; the ends come up half as often.
int RandomChest(Random& random) { return static_cast<int>(RoundHalfEven(random.Rnd() * 4)); }
}  // namespace

void Shop::PlaceChestLabel(int width, int height, const QColor& colour, const QString& caption) {
  QLabel& lb = *c.mainForm->LbProp;
  lb.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lb.setGeometry(Prop_LabelPos[0] - width / 2, Prop_LabelPos[1], width, height);
  QPalette pal = lb.palette();
  pal.setColor(QPalette::WindowText, colour);
  // The chest round's texts stand over tiles, chests and felt alike: on a
  // black plate the red prompt reads at 5.3 : 1 and the yellow result far
  // better, whatever lies behind.
  pal.setColor(QPalette::Window, Qt::black);
  lb.setPalette(pal);
  lb.setAutoFillBackground(true);
  lb.setText(caption);
  lb.show();
  lb.raise();
}

void Shop::LiftChestRound() {
  MainForm& f = *c.mainForm;
  if (!chestLayer_) chestLayer_ = new LiftedControls(f.Pic1);
  std::vector<QWidget*> round(f.ImgProp.begin(), f.ImgProp.end());
  round.push_back(f.LbProp);
  chestLayer_->Lift(round);
}

void Shop::LowerChestRound() {
  if (chestLayer_) chestLayer_->PutBack();
}

void Shop::PlayBaoXiang() {
  MainForm& f = *c.mainForm;
  f.LbProp->clear();
  Prop_BaoChs.fill(-1);
  int first = -1;
  for (int s = 0; s <= 3 && first < 0; ++s)
    if (HasChests(*this, s)) first = s;
  if (first < 0) {
    ShowHandPanel();
    if (Prop_GameDllState > 0 && PropObj) PropObj->InitShowNext(false);
    return;
  }
  showRound_ = ThisRound();
  panelOwed_ = true;
  auto place = [&](int i, bool enabled) {
    PictureCtl& img = *f.ImgProp[i];
    img.setGeometry(Prop_BaoPos[i][0], Prop_BaoPos[i][1], Prop_BaoSize[0], Prop_BaoSize[1]);
    img.SetPicture(Prop_BaoPic);
    img.show();
    img.setEnabled(enabled);
    img.raise();
  };
  QString text;
  if (first == 0) {
    // Only the player's own chests show: the others' picks are made for them.
    if (Prop_GameDllState == 2)
      for (int i = 0; i <= 4; ++i) place(i, true);
    text = QStringLiteral("请选择一个宝箱打开");
  } else {
    int k = 0;
    for (int s = 1; s <= 3; ++s) {
      if (!HasChests(*this, s)) continue;
      for (int i = 5 * k; i <= 5 * k + 4; ++i) place(i, false);
      Prop_BaoChs[s] = static_cast<int16_t>(5 * k + RandomChest(*c.svc.random));
      ++k;
    }
    text = QStringLiteral("请等待其他玩家打开宝箱");
  }
  PlaceChestLabel(GetByteWidth(text) * kLabelUnitsPerByte, 50, QColor(255, 0, 0),
                  text + kCrLf + QString::number(kPickSeconds));
  Prop_LabelOn = false;
  Prop_ChestWait = true;
  Prop_ChestTick = 0;
  Prop_ChestLeft = kPickSeconds;
  LiftChestRound();
}

void Shop::ChestCountdownStep() {
  if (!Prop_ChestWait) return;
  if (!SameRound(showRound_)) {
    Prop_ChestWait = false;
    LowerChestRound();
    return;
  }
  if (++Prop_ChestTick < kTicksPerSecond) return;
  Prop_ChestTick = 0;
  --Prop_ChestLeft;
  if (Prop_Using) {
    Prop_ChestWait = false;
    return;
  }
  QLabel& lb = *c.mainForm->LbProp;
  const QString left = QString::number(Prop_ChestLeft);
  if (Prop_ScoreNum[0] <= 0 && Prop_ScoreText[1][0].isEmpty()) {
    lb.setText(QStringLiteral("请等待玩家打开宝箱") + kCrLf + left);
    // The others' chests open while the player still reads the count.
    if (Prop_ChestLeft <= 2) {
      Prop_ChestWait = false;
      ShowPropGif(-1);
    }
  } else {
    lb.setText(QStringLiteral("请选择一个宝箱打开") + kCrLf + left);
    if (Prop_ChestLeft <= 0) {
      Prop_ChestWait = false;
      ShowPropGif(RandomChest(*c.svc.random));
    }
  }
}

void Shop::ImgProp_Click(int index) {
  if (Prop_GameDllState == 2) {
    // One pick per round: a click during a pick changes nothing.
    if (Prop_Using) return;
    Prop_Using = true;
    ShowPropGif(index);
    return;
  }
  // Outside a running round the chests and prizes go; image 0 stays.
  for (int i = 1; i <= 14; ++i) {
    PictureCtl& img = *c.mainForm->ImgProp[i];
    img.hide();
    img.setEnabled(false);
    img.SetPicture(QPixmap());
  }
}

void Shop::ShowPropGif(int idx) {
  if (idx == -1) {
    MoveOthersChests(1, [this] { StartOpeningShow(); });
    return;
  }
  Prop_BaoChs[0] = static_cast<int16_t>(idx);
  MoveBao(idx, true, 0, [this] { StartOpeningShow(); });
}

void Shop::MoveOthersChests(int seat, std::function<void()> then) {
  for (; seat <= 3; ++seat) {
    if (Prop_BaoChs[seat] == -1) continue;
    MoveBao(Prop_BaoChs[seat], true, 0,
            [this, seat, then = std::move(then)]() mutable { MoveOthersChests(seat + 1, then); });
    return;
  }
  if (then) then();
}

void Shop::StartOpeningShow() {
  MainForm& f = *c.mainForm;
  for (int s = 0; s <= 3; ++s) {
    if (Prop_BaoChs[s] == -1) continue;
    f.ImgProp[Prop_BaoChs[s]]->hide();
    f.ImgProp[Prop_BaoChs[s]]->setEnabled(false);
  }
  if (Prop_GameDllState == 2 && PropObj) PropObj->ShowGif(1, true);
  Timer& timer = *c.session.TimerProp;
  // A timer of no interval never ticks: the show would never end and the
  // hand's panel never come. Such a show runs at the fastest tick instead.
  timer.SetInterval(std::max<int>(Prop_AniTiming[0], kFastestShowTickMs));
  Prop_AniFrame = 0;
  Prop_AniOn = true;
  Prop_LabelOn = false;
  Prop_AniFrames = Prop_AniTiming[1];
  ShowPropResult(-1);
  timer.SetEnabled(true);
}

void Shop::Proponeself_MouseMove(double x, double y) {
  // x and y in pixels of the hot spot.
  const QLabel& hot = *c.mainForm->Proponeself;
  const bool inside =
      x > 0 && y > 0 && RoundHalfEven(x) < hot.width() && RoundHalfEven(y) < hot.height();
  if (!inside || Prop_GameDllState <= 0 || Prop_VideoFlag) return;
  Prop_VideoFlag = true;
  if (PropObj && PropObj->ShowQvVideo(0, true, 0)) Prop_VideoSeat = 1;
}

}  // namespace qv
