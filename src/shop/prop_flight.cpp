// The prop images' flights: a chest to the table's centre, the prize from
// there to a seat. A flight moves its image five times, 37 ms apart, on a
// timer; flights asked for meanwhile wait their turn, so none re-enters.
#include <QPointer>
#include <deque>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/scale.h"
#include "shop/shop.h"

namespace qv {

namespace {
constexpr int kFlightSteps = 5;
constexpr int kFlightStepMs = 37;
}  // namespace

struct Shop::PropFlights {
  struct Flight {
    QPointer<PictureCtl> image;
    int x0 = 0, y0 = 0;
    float dx = 0, dy = 0;
    std::function<bool()> current;  // false once the flight's round is over
    std::function<void(bool)> then;
  };

  explicit PropFlights(Clock& clock) : timer(clock, [this] { Tick(); }) {
    timer.SetInterval(kFlightStepMs);
  }

  void Add(Flight f) {
    waiting.push_back(std::move(f));
    if (!flying) Next();
  }

 private:
  void Next() {
    while (!flying && !waiting.empty()) {
      current = std::move(waiting.front());
      waiting.pop_front();
      flying = true;
      step = 0;
      if (!Move()) {
        Finish(false);
        continue;
      }
      timer.SetEnabled(true);
    }
  }
  // The next of the five places; false when the image went away or the
  // table the flight was made for is gone.
  bool Move() {
    ++step;
    if (!current.image || (current.current && !current.current())) return false;
    current.image->move(static_cast<int>(RoundHalfEven(current.x0 + step * current.dx)),
                        static_cast<int>(RoundHalfEven(current.y0 + step * current.dy)));
    return true;
  }
  // Each move is followed by a wait; the flight ends after the last one.
  void Tick() {
    if (step >= kFlightSteps) {
      Finish(true);
    } else if (!Move()) {
      Finish(false);
    }
    if (!flying) Next();
  }
  void Finish(bool ok) {
    timer.SetEnabled(false);
    flying = false;
    const auto then = std::move(current.then);
    current = Flight{};
    if (then) then(ok);
  }

  Timer timer;
  std::deque<Flight> waiting;
  Flight current;
  int step = 0;
  bool flying = false;
};

void Shop::MovePropImage(int x0, int y0, int x1, int y1, PictureCtl* image,
                         std::function<void(bool)> then) {
  if (!flights_) flights_ = std::make_shared<PropFlights>(*c.svc.clock);
  PropFlights::Flight f;
  f.image = image;
  f.x0 = x0;
  f.y0 = y0;
  f.dx = static_cast<float>(x1 - x0) / kFlightSteps;
  f.dy = static_cast<float>(y1 - y0) / kFlightSteps;
  const ShowRound round = ThisRound();
  f.current = [this, round] { return SameRound(round); };
  // A flight of an older round ends without going on.
  f.then = [this, round, then = std::move(then)](bool ok) {
    if (SameRound(round) && then) then(ok);
  };
  flights_->Add(std::move(f));
}

void Shop::MoveBao(int chest, bool toCentre, int seat, std::function<void()> then) {
  MainForm& f = *c.mainForm;
  QPointer<PictureCtl> img = f.ImgProp[chest];
  if (toCentre) {
    img->setEnabled(false);
    const int first = 5 * (chest / 5);
    for (int i = first; i <= first + 4; ++i) {
      PictureCtl& other = *f.ImgProp[i];
      if (i == chest || other.isHidden()) continue;
      other.hide();
      other.setEnabled(false);
    }
    const auto x1 = static_cast<int>(RoundHalfEven(Prop_BaoCenter[0] - Prop_BaoSize[0] / 2.0));
    const auto y1 = static_cast<int>(RoundHalfEven(Prop_BaoCenter[1] - Prop_BaoSize[1] / 2.0));
    MovePropImage(img->x(), img->y(), x1, y1, img, [img, then = std::move(then)](bool) {
      if (img) img->hide();
      if (then) then();
    });
    return;
  }
  const int w = Prop_PrizeSize[0], h = Prop_PrizeSize[1];
  img->setGeometry(static_cast<int>(RoundHalfEven(Prop_BaoCenter[0] - w / 2.0)),
                   static_cast<int>(RoundHalfEven(Prop_BaoCenter[1] - h / 2.0)), w, h);
  img->SetPicture(Prop_PrizePic);
  img->show();
  MovePropImage(img->x(), img->y(), Prop_SeatPos[seat][0], Prop_SeatPos[seat][1], img,
                [then = std::move(then)](bool) {
                  if (then) then();
                });
}

}  // namespace qv
