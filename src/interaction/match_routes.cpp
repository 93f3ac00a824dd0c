// The match panel, its list rows, detail and pager, and the buttons that
// open it.
#include <QLabel>

#include "desk/main_form.h"
#include "interaction/input_router.h"
#include "interaction/interaction.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"

namespace qv {

void Interaction::ConnectMatchPanels() {
  MainForm& f = *c.mainForm;
  Match& m = c.match;
  MatchControls& u = m.Ui();
  InputRouter& r = *router_;

  auto& toggle = r.On(f.ImgOpenMatchBtn);
  toggle.move = [&m](const MouseArgs&) { m.ImgOpenMatchBtn_MouseMove(); };
  toggle.up = [&m](const MouseArgs&) { m.ImgOpenMatchBtn_MouseUp(); };
  r.On(f.ImgShowMatch).down = [&m](const MouseArgs&) { m.ImgShowMatch_MouseDown(); };

  // A click anywhere on a list row acts as one on its start time.
  for (int i = 0; i <= 4; ++i) {
    auto& row = r.On(u.ImgMatch[i]);
    row.move = [&m, i](const MouseArgs&) { m.ImgMatch_MouseMove(i); };
    row.click = [&m, i] { m.LblMathStart_Click(i); };
    for (QLabel* l : {u.LblMathName[i], u.LblMathStart[i], u.LblMathLeft[i], u.LblMathNum[i]})
      r.On(l).click = [&m, i] { m.LblMathStart_Click(i); };
  }

  auto& sign = r.On(u.ImgSign);
  sign.click = [&m] { m.ImgSign_Click(); };
  sign.move = [&m](const MouseArgs&) { m.ImgSign_MouseMove(); };

  // A click on the panel gives it the keyboard, so that its own Esc closes
  // it and the table's never sees the key.
  f.Pic_matchDetail->setFocusPolicy(Qt::ClickFocus);
  auto& panel = r.On(f.Pic_matchDetail);
  panel.down = [&m](const MouseArgs& a) { m.Pic_matchDetail_MouseDown(a.button, a.x, a.y); };
  panel.move = [&m](const MouseArgs& a) { m.Pic_matchDetail_MouseMove(a.button, a.x, a.y); };
  panel.up = [&m](const MouseArgs& a) { m.Pic_matchDetail_MouseUp(a.button, a.x, a.y); };

  for (int i = 0; i <= 1; ++i) {
    auto& close = r.On(u.ImgCloseList[i]);
    close.click = [&m, i] { m.ImgCloseList_Click(i); };
    close.move = [&m, i](const MouseArgs&) { m.ImgCloseList_MouseMove(i); };
  }
  // The list's pager; the ranking panel routes its own.
  auto& up = r.On(u.ImgUppage[0]);
  up.click = [&m] { m.ImgUppage_Click(0); };
  up.move = [&m](const MouseArgs&) { m.ImgUppage_MouseMove(0); };
  auto& down = r.On(u.ImgDownpage[0]);
  down.click = [&m] { m.ImgDownpage_Click(0); };
  down.move = [&m](const MouseArgs&) { m.ImgDownpage_MouseMove(0); };
}

}  // namespace qv
