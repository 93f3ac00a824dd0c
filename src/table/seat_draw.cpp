// The seat draw, the compass and the dice.
#include <algorithm>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/random.h"
#include "platform/scale.h"
#include "session/guard.h"
#include "table/table.h"

namespace qv {

namespace {
constexpr int kSeatDrawStepMs = 500;
constexpr int kDiceFacesMs = 600;
}  // namespace

void Table::ShowChangeSeat(int seatIndex, std::function<void()> then) {
  MainForm& f = *c.mainForm;
  Session& s = c.session;
  if (c.media.VoiceOn) c.media.PlaySound(c.media.SoundFile[3], false);
  const int x0 = f.Pic1->width() / 2 - 2 * CardW[0];
  const int y0 = static_cast<int>(std::lround(f.Pic1->height() / 2.0 - CardH[0]));
  for (long i = 0; i <= 3; ++i) {
    PictureCtl* tile = f.MJ_Image[i];
    tile->setGeometry(x0 + static_cast<int>(i) * CardW[0], y0, CardW[0], CardH[0]);
    SetTilePicture(static_cast<int16_t>(i), 7);
    tile->show();
  }
  // Half a second face down, half a second with the own wind turned up;
  // frames wait meanwhile, the window goes on.
  s.HoldReceive(kSeatDrawStepMs, [this, seatIndex, then = std::move(then)]() mutable {
    c.svc.random->Randomize(c.svc.clock->SecondsSinceMidnight());
    const long k = static_cast<long>(c.svc.random->Rnd() * 4);
    SetTilePicture(static_cast<int16_t>(k), static_cast<int16_t>(147 - seatIndex));
    c.session.HoldReceive(kSeatDrawStepMs, [this, then = std::move(then)] {
      for (long i = 0; i <= 3; ++i) c.mainForm->MJ_Image[i]->hide();
      if (then) then();
    });
  });
}

void Table::ShowZhiNan() {
  MainForm& f = *c.mainForm;
  GameState& g = c.game;
  Session& s = c.session;
  int k = 0;
  Guard([&] {
    if (g.custom[0].seat == 0) g.custom[0].seat = 1;
  });
  Guard([&] { k = GetBitIndex(g.custom[0].seat); });
  Guard([&] {
    c.media.SetPictureFromRes(c.media.ZhiNanPic[k], QStringLiteral("GIF"), *f.ZhiNan);
    f.ZhiNan->show();
  });
  Guard([&] {
    if (s.ScaleX < 1.0f) {
      const Scale sc{s.ScaleX, s.ScaleY};
      sc.Geometry(f.ZhiNan, 8, 102, 77, 77);
    }
  });
}

void Table::ShowSaiZi(int, CheckedArray<int16_t, 0, 3>& values, DiceThen then) {
  MainForm& f = *c.mainForm;
  Session& s = c.session;
  const Scale sc{s.ScaleX, s.ScaleY};
  if (c.media.VoiceOn) c.media.PlaySound(c.media.SoundFile[5], false);
  for (long j = 0; j <= 3; ++j)
    if (values[j] == 0) values[j] = 1;
  sc.Move(f.Sai_Image[0], 400, 344);
  sc.Move(f.Sai_Image[1], 560, 344);
  f.Sai_Image[0]->show();
  f.Sai_Image[1]->show();
  c.svc.random->Randomize(c.svc.clock->SecondsSinceMidnight());
  TumbleDice();
  ShowDiceFaces(values[0], values[1]);
  // Each pair of faces stays for 0.6 s; frames wait meanwhile, the window
  // goes on.
  s.HoldReceive(kDiceFacesMs, [this, v = values, then = std::move(then)]() mutable {
    TumbleDice();
    ShowDiceFaces(v[2], v[3]);
    c.session.HoldReceive(kDiceFacesMs, [this, v, then = std::move(then)] {
      c.mainForm->Sai_Image[0]->hide();
      c.mainForm->Sai_Image[1]->hide();
      if (then) then(v);
    });
  });
}

void Table::ShowDiceFaces(int16_t first, int16_t second) {
  MainForm& f = *c.mainForm;
  auto show = [&](long die, long store) {
    PictureCtl* from = f.SZ_Image[store];
    f.Sai_Image[die]->SetPicture(from->Picture(), from->ResId());
  };
  // The store holds faces for 1 to 6 only; another value shows the nearest face.
  auto face = [](int16_t value) { return static_cast<long>(std::clamp<int16_t>(value, 1, 6)) - 1; };
  show(0, face(first));
  show(1, face(second));
}

void Table::TumbleDice() {
  MainForm& f = *c.mainForm;
  auto show = [&](long die, long store) {
    PictureCtl* from = f.SZ_Image[store];
    f.Sai_Image[die]->SetPicture(from->Picture(), from->ResId());
  };
  // The tumbling frames are a few milliseconds each: a nested wait, which
  // runs inside the main loop's tick, so no frame is dispatched meanwhile.
  const int n = static_cast<int>(c.svc.random->Rnd() * 5) + 20;
  for (int frame = 0; frame <= n; ++frame) {
    show(0, static_cast<long>(c.svc.random->Rnd() * 10) + 6);
    show(1, static_cast<long>(c.svc.random->Rnd() * 10) + 6);
    c.session.WaitSec(0.002);
  }
}

}  // namespace qv
