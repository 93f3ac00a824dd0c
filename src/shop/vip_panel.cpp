// The VIP panel laid over the table: the clicked seat's level picture, a
// member button that opens the signed member page, and a close button.
#include "desk/main_form.h"
#include "media/media.h"
#include "platform/controls.h"
#include "shop/shop.h"

namespace qv {

namespace {
// Shows the picture, then raises it so it is drawn above the table's other controls.
void ShowInFront(PictureCtl* w) {
  w->show();
  w->raise();
}
}  // namespace

void Shop::img_vip_Click(int index) {
  // Only seats 0 to 3 and levels 1 to 6 are shown; for example, level 3 loads picture 593 (590 +
  // level).
  if (index < 0 || index > 3) return;
  const int level = c.game.Detail[index].vip;
  if (level < 1 || level > 6) return;
  MainForm& f = *c.mainForm;
  const QString gif = QStringLiteral("GIF");
  c.media.SetPictureFromRes(590 + level, gif, *f.img_vipshow);
  ShowInFront(f.img_vipshow);
  c.media.SetPictureFromRes(423, gif, *f.img_buyvip);
  ShowInFront(f.img_buyvip);
  c.media.SetPictureFromRes(514, gif, *f.img_vipclose);
  ShowInFront(f.img_vipclose);
}

// Hides the three pictures that img_vip_Click shows.
void Shop::img_vipclose_Click() {
  MainForm& f = *c.mainForm;
  f.img_vipshow->hide();
  f.img_buyvip->hide();
  f.img_vipclose->hide();
}

void Shop::img_buyvip_Click() {
  // A blank or whitespace-only name in seat 0 leaves the button unchanged and opens nothing.
  if (c.game.custom[0].name.trimmed().isEmpty()) return;
  const QUrl address = MemberPageUrl();
  c.media.SetPictureFromRes(424, QStringLiteral("GIF"), *c.mainForm->img_buyvip);
  OpenPage(address);
}

void Shop::img_buyvip_MouseMove() {
  PictureCtl* w = c.mainForm->img_buyvip;
  // Switches to the hover picture only while the button is visible.
  if (!w->isHidden()) c.media.SetPictureFromRes(424, QStringLiteral("GIF"), *w);
}

void Shop::img_vipclose_MouseMove() {
  PictureCtl* w = c.mainForm->img_vipclose;
  if (!w->isHidden()) c.media.SetPictureFromRes(515, QStringLiteral("GIF"), *w);
}

// Puts both buttons back to their normal pictures (423 and 514) and shows them.
void Shop::img_vipshow_MouseMove() {
  MainForm& f = *c.mainForm;
  c.media.SetPictureFromRes(423, QStringLiteral("GIF"), *f.img_buyvip);
  f.img_buyvip->show();
  c.media.SetPictureFromRes(514, QStringLiteral("GIF"), *f.img_vipclose);
  f.img_vipclose->show();
}

}  // namespace qv
