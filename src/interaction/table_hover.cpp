// The bare table under the pointer: every hover picture back to normal, a
// raised hand tile the pointer has left lowered; a click closes the pop-ups.
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "interaction/interaction.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

namespace {
constexpr int kRaise = 10;

// A hoverable image keeps the text "0" in its tag while it shows its normal picture.
bool Hovered(const QWidget* w) { return w->property("Tag").toString() != QLatin1String("0"); }
}  // namespace

void Interaction::Pic1_MouseMove(int x, int y) {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  Table& t = c.table;
  auto reset = [&](PictureCtl* w, int picture) {
    if (!Hovered(w)) return;
    w->setProperty("Tag", QStringLiteral("0"));
    c.media.SetPictureFromRes(picture, QStringLiteral("GIF"), *w);
  };
  reset(f.ImgOpenMatchBtn, f.ImgShowMatch->isHidden() ? 562 : 564);
  reset(f.ImgJadeExch, 560);
  f.ImgShowMatch->MouseOut();
  f.ImgShowSort->MouseOut();
  MatchControls& mu = c.match.Ui();
  for (long i = 0; i <= 1; ++i) reset(mu.ImgCloseList[i], 514);
  // The pagers and the refresh button go back only while they can be used.
  auto usable = [](const QWidget* panel, const QWidget* w) {
    return !panel->isHidden() && w->isEnabled() && !w->isHidden();
  };
  if (usable(f.Pic_matchDetail, mu.ImgUppage[0])) reset(mu.ImgUppage[0], 535);
  if (usable(f.Pic_matchDetail, mu.ImgDownpage[0])) reset(mu.ImgDownpage[0], 538);
  if (usable(f.Pic_sortDetail, mu.ImgUppage[1])) reset(mu.ImgUppage[1], 529);
  if (usable(f.Pic_sortDetail, mu.ImgDownpage[1])) reset(mu.ImgDownpage[1], 532);
  if (usable(f.Pic_sortDetail, mu.ImgRefresh)) reset(mu.ImgRefresh, 552);
  reset(f.ImgJadeTask, 501);
  reset(f.bt_prizesort, 581);
  for (long i = 0; i <= 8; ++i) {
    if (!t.AnNiuHover[i]) continue;
    t.AnNiuHover[i] = false;
    c.media.SetPictureFromRes(c.media.AnNiuPic[AnNiuPicture(static_cast<int>(i), false)],
                              QStringLiteral("GIF"), *f.AnNiu[i]);
  }
  if (t.AnNiuDisabled[2] && !g.isWatching) {
    SeatInfo& me = g.custom[0];
    // The walk stays within the seat's slots whatever the count says.
    if (me.handStart + me.handNum - 1 > 17) me.handNum = static_cast<int16_t>(18 - me.handStart);
    for (long i = me.handStart; i <= me.handStart + me.handNum - 1; ++i) {
      const int16_t ind = me.mj[i].ind;
      if (ind < 0 || ind > 135) continue;
      PictureCtl* img = f.MJ_Image[ind];
      if (img->y() != me.handY - kRaise) continue;
      // The raised tile keeps the strip it uncovered below it.
      const bool outside = x <= img->x() || x >= img->x() + img->width() || y <= img->y() ||
                           y >= img->y() + img->height() + kRaise;
      if (!outside) continue;
      img->move(img->x(), me.handY);
      break;
    }
  }
  HidePlayerCard();
  c.chat.Pic1_MouseMove();
  if (BankHover) {
    BankHover = false;
    c.media.SetPictureFromRes(450, QStringLiteral("GIF"), *f.Bank);
  }
  c.shop.Prop_VideoFlag = false;
  if (c.shop.Prop_VideoSeat >= 1 && c.shop.Prop_VideoSeat <= 4) {
    c.shop.ShowQvVideo(c.shop.Prop_VideoSeat - 1, false, 0);
    c.shop.Prop_VideoSeat = 0;
  }
}

void Interaction::Pic1_Click() {
  MainForm& f = *c.mainForm;
  c.chat.HideTalkWindow();
  c.chat.HideQuickPhrases();
  c.claims.Score().hide();
  c.claims.Hero().hide();
  HideSoundWindow();
  c.windows.frmExit().hide();
  HideRuleWindow();
  c.chat.HideEmoticons();
  if (!f.Pic_prizesort->isHidden()) f.Pic_prizesort->hide();
  if (!f.Pic_chipinfo->isHidden()) f.Pic_chipinfo->hide();
}

void Interaction::Pic2_Click() {
  MainForm& f = *c.mainForm;
  Pic1_Click();
  f.img_vipshow->hide();
  f.img_buyvip->hide();
  f.img_vipclose->hide();
}

}  // namespace qv
