// The settlement and session-record windows as the rest of the client uses
// them: creation, seat names and avatars, clearing, centring.
#include <QLabel>
#include <QListWidget>

#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/record_store.h"
#include "claims/score_form.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "platform/owned_window.h"
#include "platform/run_time_error.h"

namespace qv {

Claims::Claims(const Deps& d) : c(d) {}
Claims::~Claims() = default;

// Made on first use, owned by the main form and centred over the table picture; later calls return
// the same window until UnloadScore drops it.
ScoreForm& Claims::Score() {
  if (!score_) {
    score_ = std::make_unique<ScoreForm>();
    OwnByTable(*score_, *c.mainForm);
    CentreOverTable(*score_);
  }
  return *score_;
}

HeroForm& Claims::Hero() {
  if (!hero_) {
    hero_ = std::make_unique<HeroForm>();
    OwnByTable(*hero_, *c.mainForm);
    // A click on a hand in the record window is handed to c.rt.AtBoundary, which then loads that
    // hand into the settlement window and shows it.
    hero_->onShowHand = [this](int n) { c.rt.AtBoundary([this, n] { OnHeroShowHand(n); }); };
    CentreOverTable(*hero_);
  }
  return *hero_;
}

void Claims::UnloadScore() { c.windows.Unload(score_); }
void Claims::UnloadHero() { c.windows.Unload(hero_); }

// Centres w over the table picture Pic1. For example, with Pic1 at x 10 and 600 wide, and w 636
// wide, w goes to f.x() + 10 + (600 - 636) / 2, which is f.x() - 8.
void Claims::CentreOverTable(QWidget& w) {
  const MainForm& f = *c.mainForm;
  const QWidget& pic = *f.Pic1;
  w.move(f.x() + pic.x() + (pic.width() - w.width()) / 2,
         f.y() + pic.y() + (pic.height() - w.height()) / 2);
}

void Claims::ShowScoreOverMainForm() {
  // The prize shows put the settlement off; once the next hand has begun, a
  // spectator's or a quick player's, it would cover that hand's tiles.
  if (c.game.isGaming) return;
  const MainForm& f = *c.mainForm;
  ScoreForm& w = Score();
  // Centres on the whole main form, not on the table picture as CentreOverTable does.
  w.move(f.x() + (f.width() - w.width()) / 2, f.y() + (f.height() - w.height()) / 2);
  w.show();
}

void Claims::OnHeroShowHand(int n) {
  // LoadGameRecord returns at once for hand 0, so the window then shows whatever it held before.
  LoadGameRecord(static_cast<int16_t>(n));
  ScoreForm& w = Score();
  CentreOverTable(w);
  w.show();
  w.raise();
}

void Claims::ClearRecordWindows() {
  // Both windows are created here if they do not exist yet, so clearing never meets a null form.
  HeroForm& hero = Hero();
  ScoreForm& score = Score();
  for (long i = 0; i <= 3; ++i) {
    hero.Tou[i]->SetPicture(QPixmap());
    hero.ID[i]->clear();
    hero.Grade[i]->clear();
    hero.sumScore[i]->clear();
    score.Tou[i]->SetPicture(QPixmap());
    score.ID[i]->clear();
    ClearScoreList(i);
    ClearScoreList(i + 4);
  }
  hero.Num->clear();
  hero.hide();
  score.hide();
}

void Claims::ShowSeatInRecordWindows(int seat, const QString& name, int avatarRes) {
  HeroForm& hero = Hero();
  ScoreForm& score = Score();
  hero.ID[seat]->setText(name);
  score.ID[seat]->setText(name);
  c.media.SetPictureFromRes(avatarRes, QStringLiteral("GIF"), *hero.Tou[seat]);
  c.media.SetPictureFromRes(avatarRes, QStringLiteral("GIF"), *score.Tou[seat]);
}

void Claims::ShowPlayerRecord(int seat, const QString& name, int avatarRes, int avatarNumber) {
  HeroForm& hero = Hero();
  // Stores the avatar number as the settlement avatar's "tag" property.
  Score().Tou[seat]->setProperty("tag", QString::number(avatarNumber));
  hero.ID[seat]->setText(name);
  c.media.SetPictureFromRes(avatarRes, QStringLiteral("GIF"), *hero.Tou[seat]);
  SetRecordUser(seat, name, QString::number(avatarNumber));
}

void Claims::PrepareSettlementTiles() { Score().CreateTileSlots(); }

void Claims::HideSettlementTiles() {
  ScoreForm& score = Score();
  // Only slots 0 and 1 exist before CreateTileSlots, so the others may still be null.
  for (long i = 0; i <= 19; ++i)
    if (score.yifupai[i]) score.yifupai[i]->hide();
}

void Claims::ShowRecordUser(ScoreForm& score, int seat) {
  const RecordUser& u = ZhanjiUser[seat];
  // A seat that never had a player has no avatar to show.
  if (!u.PicIndex.isEmpty()) {
    bool ok = false;
    const int n = u.PicIndex.toInt(&ok);
    // A PicIndex that is not a number raises RaiseTypeMismatch before any picture is set.
    if (!ok) RaiseTypeMismatch(u.PicIndex.toStdString());
    c.media.SetPictureFromRes(c.media.TouPic[n], QStringLiteral("GIF"), *score.Tou[seat]);
  }
  score.ID[seat]->setText(u.name);
}

}  // namespace qv
