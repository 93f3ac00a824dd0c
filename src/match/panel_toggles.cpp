// The match button's toggle, the match button itself and the slide with
// which a panel opens: ten steps on a timer, so nothing runs inside a wait.
#include <QLabel>
#include <QPointer>
#include <cmath>
#include <deque>

#include "desk/main_form.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/panel_tags.h"
#include "media/controls/inode_pic.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/val_number.h"

namespace qv {

// One panel's slide: where it starts and ends, its full size and what runs
// when it is over.
struct SlideRequest {
  QPointer<QWidget> panel;
  int fromX = 0, fromY = 0, toX = 0, toY = 0, w = 0, h = 0;
  std::function<void()> done;
};

// The timer lives as long as the Match: a step may end the slide from
// inside the timer's own tick. A slide asked for while another runs waits
// for it to end.
struct PanelSlide {
  std::unique_ptr<Timer> timer;
  SlideRequest now;  // its panel is null while no slide runs
  int step = 0;      // steps done so far, 0..9
  std::deque<SlideRequest> waiting;
};

namespace {

constexpr int kSteps = 10;
constexpr int kStepMs = 20;
const QString kGif = QStringLiteral("GIF");

int Near(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

void Match::ImgOpenMatchBtn_MouseMove() {
  MainForm& f = *c.mainForm;
  PictureCtl& btn = *f.ImgOpenMatchBtn;
  if (btn.property("Tag").toString() == QLatin1String("1")) return;
  btn.setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes(f.ImgShowMatch->isHidden() ? 563 : 565, kGif, btn);
}

void Match::ImgOpenMatchBtn_MouseUp() {
  MainForm& f = *c.mainForm;
  PictureCtl& btn = *f.ImgOpenMatchBtn;
  inode_pic& show = *f.ImgShowMatch;
  const int left = Near(3 * c.session.ScaleX);
  btn.setProperty("Tag", QStringLiteral("0"));
  if (!show.isHidden()) {
    c.media.SetPictureFromRes(562, kGif, btn);
    show.hide();
    btn.move(left, btn.y());
  } else {
    c.media.SetPictureFromRes(564, kGif, btn);
    show.move(left, show.y());
    btn.move(show.x() + 94, btn.y());
    show.show();
  }
}

void Match::ImgShowMatch_MouseDown() {
  if (MatchPanelBusy != 0) return;
  MainForm& f = *c.mainForm;
  QWidget& panel = *f.Pic_matchDetail;
  MatchPanelBusy = std::max<int64_t>(1, c.svc.clock->NowMs());
  if (!panel.isHidden()) {
    panel.hide();
    MatchPanelBusy = 0;
    return;
  }
  f.Pic_sortDetail->hide();
  const int fromX = f.ImgShowMatch->x();
  const int fromY = f.ImgShowMatch->y();
  const int left = (f.Pic1->width() - 620) / 2;
  const int top = (f.Pic1->height() - 400) / 2;
  int16_t page = TagNumber(panel);
  InitCurMatchShow(page);
  ShowMatchDetail(TagNumber(*Ui().LblMathStart[0]));
  AnimatePanel(panel, fromX, fromY, left, top, 620, 400, [this] { MatchPanelBusy = 0; });
}

void Match::AnimatePanel(QWidget& panel, int x0, int y0, int x1, int y1, int w, int h,
                         std::function<void()> done) {
  if (!slide_) {
    slide_ = std::make_shared<PanelSlide>();
    PanelSlide* s = slide_.get();
    s->timer = std::make_unique<Timer>(*c.svc.clock, [this, s] { SlideStep(*s); });
    s->timer->SetInterval(kStepMs);
  }
  slide_->waiting.push_back({&panel, x0, y0, x1, y1, w, h, std::move(done)});
  StartWaitingSlide(*slide_);
}

void Match::StartWaitingSlide(PanelSlide& s) {
  while (!s.now.panel && !s.waiting.empty()) {
    SlideRequest next = std::move(s.waiting.front());
    s.waiting.pop_front();
    if (!next.panel) {
      if (next.done) next.done();
      continue;
    }
    QWidget& p = *next.panel;
    p.hide();
    p.raise();
    p.resize(Near(0.1 * next.w), Near(0.1 * next.h));
    p.move(next.fromX, next.fromY);
    s.now = std::move(next);
    s.step = 0;
    s.timer->SetEnabled(true);
  }
}

void Match::SlideStep(PanelSlide& s) {
  // Ends the slide; the panel stays as it is, the owner is told and a
  // waiting slide begins.
  auto finish = [this, &s](bool hide) {
    s.timer->SetEnabled(false);
    if (hide && s.now.panel) s.now.panel->hide();
    std::function<void()> done = std::move(s.now.done);
    s.now = SlideRequest{};
    if (done) done();
    StartWaitingSlide(s);
  };
  if (!s.now.panel || c.game.MatchPanelClosing) return finish(true);
  const SlideRequest& r = s.now;
  const int i = s.step;
  const double part = (i + 1) / static_cast<double>(kSteps);
  QWidget& p = *r.panel;
  // Each step starts from a bare panel: what was drawn on it may be another
  // match's page, and its own page is drawn once it has grown.
  if (&p == c.mainForm->Pic_sortDetail) Ui().sortPaint.clear();
  p.resize(Near(part * r.w), Near(part * r.h));
  if (i + 1 >= kSteps) {
    p.move(r.toX, r.toY);
  } else {
    const double dx = (r.toX - r.fromX) / static_cast<double>(kSteps);
    const double dy = (r.toY - r.fromY) / static_cast<double>(kSteps);
    p.move(Near(r.fromX + (i + 1) * dx), Near(r.fromY + (i + 1) * dy));
  }
  p.update();
  p.show();
  s.step = i + 1;
  if (s.step >= kSteps) finish(false);
}

}  // namespace qv
