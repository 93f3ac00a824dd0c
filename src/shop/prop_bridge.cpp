// The props plug-in's start, state and end, and the thin calls into it.
// Inputs are handed over as copies, so the plug-in can never write into the
// client's own names, keys or modes; only its outputs are real variables.
#include <QLabel>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/props_plugin_loader.h"
#include "platform/random.h"
#include "shop/shop.h"

namespace qv {

namespace {

void UnloadImage(PictureCtl& image) {
  image.hide();
  image.setEnabled(false);
  image.SetPicture(QPixmap());
}

}  // namespace

bool Shop::InitGameDll() {
  MainForm& f = *c.mainForm;
  f.Bank->show();
  f.Bank->raise();
  c.svc.random->Randomize(c.svc.clock->SecondsSinceMidnight());
  Prop_ScoreName.fill(QString());

  if (!PropObj && Prop_GameDllState == 0 && c.game.TableEnabled && c.svc.props)
    PropObj = c.svc.props->Create();
  if (!PropObj || !c.game.TableEnabled) {
    Prop_GameDllState = -1;
    return false;
  }

  // Shut out while the plug-in starts: a start that throws stays refused.
  Prop_GameDllState = -1;
  try {
    QString user = c.session.Prop_UserName;
    QString credential = c.session.Prop_UserPwd;
    int16_t scale = c.session.ScaleY == 1.0f ? 1 : 2;
    int16_t param = c.session.Prop_Param15;
    if (!PropObj->Initdll(user, credential, QStringLiteral("DLL"), c.mainForm,
                          QStringLiteral("pelmox"), scale, param)) {
      // Refused this time: the object goes, and the next allowed user
      // info asks again.
      Prop_CheckBuff = false;
      Prop_GameDllState = 0;
      ReleasePropObj();
      return false;
    }
    const bool chests = PropObj->GetBaoInfo(Prop_BaoPos, Prop_BaoCenter, Prop_SeatPos,
                                            Prop_LabelPos, Prop_AniTiming, Prop_BaoPic,
                                            Prop_BaoSize, Prop_PrizePic, Prop_PrizeSize);
    Prop_GameDllState = chests ? 2 : 1;
    // A hand that ended before the plug-in came owes it no score: a mark
    // left from then would show that hand's end again.
    Prop_ScoreReady = false;
  } catch (...) {
    return false;
  }

  f.ImgProp[0]->hide();
  f.ImgProp[0]->setEnabled(false);
  for (long i = 1; i <= f.ImgProp.kHigh; ++i) UnloadImage(*f.ImgProp[i]);
  Prop_CheckBuff = true;
  return true;
}

void Shop::ReleasePropObj() {
  if (!PropObj) return;
  PropObj = nullptr;
  if (c.svc.props) c.svc.props->Release();
}

void Shop::ResetPropRound() {
  LowerChestRound();
  if (Prop_RoundInit) return;
  Prop_RoundInit = true;
  MainForm& f = *c.mainForm;
  for (PictureCtl* image : f.ImgProp)
    if (image->isVisible() || image->isEnabled()) {
      image->hide();
      image->setEnabled(false);
    }
  if (f.LbProp->isVisible()) {
    f.LbProp->clear();
    f.LbProp->hide();
  }
  if (Prop_GameDllState > 0 && PropObj) PropObj->InitShowNext(true);
  Prop_ScoreStr.fill(QString());
  Prop_ScoreNum.fill(0);
  Prop_ScoreLine.clear();
}

void Shop::ExitProp(int mode) {
  if (Prop_GameDllState < 1) return;
  // A chest round of this table still owes the hand's panel: it comes all the
  // same, right after this handler, without the props.
  const bool owed = panelOwed_ && SameRound(showRound_);
  panelOwed_ = false;
  ++propRound_;
  if (PropObj) {
    int16_t m = static_cast<int16_t>(mode);
    PropObj->InitExit(m);
  }
  Prop_GameDllState = 0;
  Prop_CheckBuff = false;
  c.session.TimerProp->SetEnabled(false);
  Prop_ChestWait = false;
  Prop_AniOn = false;
  Prop_ScoreAskedMs = -1;
  LowerChestRound();
  MainForm& f = *c.mainForm;
  for (long i = 1; i <= f.ImgProp.kHigh; ++i) UnloadImage(*f.ImgProp[i]);
  f.ImgProp[0]->hide();
  f.ImgProp[0]->setEnabled(false);
  f.LbProp->clear();
  f.LbProp->hide();
  // The seats' pictures were the plug-in's and leave with it; a badge stays
  // only beside an avatar the table itself shows.
  for (long i = 0; i <= 3; ++i)
    if (f.Tou[i]->isHidden()) f.img_vip[i]->hide();
  if (owed) c.session.HoldReceive(0, [this] { ShowHandPanel(); });
}

void Shop::ShutOutProps() {
  // Only the polling asks for the score and then shows the hand's end; it
  // stops with the plug-in, so a hand still waiting for the score would
  // never end.
  const bool scoreOwed = Prop_GameDllState > 0 && Prop_ScoreReady && Prop_EndState == 1;
  if (Prop_GameDllState > 0) ExitProp(0);
  Prop_GameDllState = -1;
  if (scoreOwed) EndHandWithoutProps();
}

bool Shop::SetUserinfo(const UserDetail& d, const QString& account, uint8_t seatBit, int seat) {
  if (!PropObj) return true;
  QString nickname = d.username;
  QString seatName = account;
  uint8_t sex = d.sex;
  QString tag = d.tag;
  QString avatar = d.pic;
  return PropObj->SetUserinfo(nickname, seatName, seatBit, static_cast<int16_t>(seat),
                              d.memberLevel != 0, sex, tag, avatar);
}

void Shop::rec_state(int kind, bool on, int view) {
  if (PropObj) PropObj->rec_state(static_cast<int16_t>(kind), on, static_cast<int16_t>(view));
}

void Shop::Rec_MSG(Frame& frame) {
  if (!PropObj) return;
  PropFrame copy;
  for (long i = 0; i < frame.size(); ++i) copy[static_cast<std::size_t>(i)] = frame[i];
  PropObj->Rec_MSG(copy);
}

void Shop::InitShowEnd() {
  if (PropObj && Prop_GameDllState > 0) PropObj->InitShowEnd();
}

void Shop::ClearUser(int seat) {
  if (PropObj) PropObj->ClearUser(static_cast<int16_t>(seat));
}

void Shop::Ainit(const QString& file) {
  if (PropObj) PropObj->Ainit(file);
}

void Shop::SetKeyDown(int key) {
  if (!PropObj) return;
  int16_t k = static_cast<int16_t>(key);
  PropObj->SetKeyDown(k);
}

void Shop::setbankstate(int state) {
  if (PropObj) PropObj->setbankstate(static_cast<int16_t>(state));
}

void Shop::FixBuffPos() {
  if (PropObj) PropObj->FixBuffPos();
}

void Shop::ShowQvVideo(int view, bool show, int mode) { ShowQvVideoShown(view, show, mode); }

bool Shop::ShowQvVideoShown(int view, bool show, int mode) {
  if (!PropObj) return false;
  return PropObj->ShowQvVideo(static_cast<int16_t>(view), show, static_cast<int16_t>(mode));
}

void Shop::UpdataMyProp(bool on) {
  if (PropObj) PropObj->UpdataMyProp(on);
}

void Shop::RaisePropPictures() {
  for (PictureCtl* image : c.mainForm->ImgProp) image->raise();
}

}  // namespace qv
