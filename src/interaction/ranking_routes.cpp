// The ranking panel: its button on the table, its refresh button, its pager
// and its own drag and hover reset.
#include <memory>

#include "desk/main_form.h"
#include "interaction/input_router.h"
#include "interaction/interaction.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"

namespace qv {

void Interaction::ConnectRankingPanel() {
  MainForm& f = *c.mainForm;
  Match& m = c.match;
  MatchControls& u = m.Ui();
  InputRouter& r = *router_;

  r.On(f.ImgShowSort).down = [&m](const MouseArgs&) { m.ImgShowSort_MouseDown(); };

  auto& refresh = r.On(u.ImgRefresh);
  refresh.click = [&m] { m.ImgRefresh_Click(); };
  refresh.move = [&m](const MouseArgs&) { m.ImgRefresh_MouseMove(); };

  // The panel's Esc is routed with the other panels'. A move carries the
  // buttons held, which the panel keeps from its own press to its release.
  // A click on the panel gives it the keyboard, as on the match panel.
  f.Pic_sortDetail->setFocusPolicy(Qt::ClickFocus);
  auto& panel = r.On(f.Pic_sortDetail);
  auto held = std::make_shared<int>(0);
  panel.down = [&m, held](const MouseArgs& a) {
    *held |= a.button;
    m.Pic_sortDetail_MouseDown(a.button, a.x, a.y);
  };
  panel.move = [&m, held](const MouseArgs& a) { m.Pic_sortDetail_MouseMove(*held, a.x, a.y); };
  panel.up = [&m, held](const MouseArgs& a) {
    *held &= ~a.button;
    m.Pic_sortDetail_MouseUp(a.button, a.x, a.y);
  };

  auto& up = r.On(u.ImgUppage[1]);
  up.click = [&m] { m.ImgUppage_Click(1); };
  up.move = [&m](const MouseArgs&) { m.ImgUppage_MouseMove(1); };
  auto& down = r.On(u.ImgDownpage[1]);
  down.click = [&m] { m.ImgDownpage_Click(1); };
  down.move = [&m](const MouseArgs&) { m.ImgDownpage_MouseMove(1); };
}

}  // namespace qv
