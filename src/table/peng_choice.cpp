// The peng claim: which two concealed tiles make the peng, told by how many
// Tesk tiles take part; two possibilities become two rows of pictures.
#include <QLabel>
#include <string>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

void Table::StartChoiceCountdown(int16_t seconds) {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  g.CountDownNum = seconds;
  g.TurnCountOn = true;
  g.TurnLastTime = c.svc.clock->SecondsSinceMidnight();  // a fresh second
  f.Number->setText(QString::number(seconds));
  SetNumberColour(Qt::green);
  f.Number->show();
  f.Time_Img->show();
  f.Time_Img->raise();
  f.Number->raise();
}

void Table::FindPeng(int16_t tile) {
  GameState& g = c.game;
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  try {
    const SeatInfo& me = g.custom[0];
    int handCopies = 0;
    for (long k = me.handStart; k <= me.handStart + me.handNum - 1; ++k)
      if (me.mj[k].pai == tile) ++handCopies;
    const int teskCopies = CountTeskCopies(tile);
    auto request = [&](int16_t teskUsed) {
      g.TeskInOpNum = teskUsed;
      Send_PengPai(CByte(lastOutCard));
    };
    if (handCopies == 2) {
      f.Operation[1]->hide();
      request(static_cast<int16_t>(teskCopies));
      return;
    }
    if (handCopies == 3 && (teskCopies == 0 || teskCopies == 3)) {
      request(teskCopies == 3 ? 2 : 0);
      return;
    }
    if (handCopies == 3 && (teskCopies == 1 || teskCopies == 2)) {
      PengChoice[0] = static_cast<int16_t>(teskCopies - 1);
      PengChoice[1] = static_cast<int16_t>(teskCopies);
      // Every Tesk tile is a copy: keep one standing, no choice to offer.
      if (g.firstFourNum[0] == teskCopies) {
        request(PengChoice[0]);
        return;
      }
      ShowPengOptions(tile);
      return;
    }
    // Any other count (one copy, four) asks for nothing and shows nothing:
    // the server's next message moves the hand on.
  } catch (const RunTimeError& e) {
    s.RestoreLobby();
    c.rt.End(std::string("peng choice error: ") + e.what(), EndStatus::Error);
  }
}

void Table::ShowPengOptions(int16_t tile) {
  MainForm& f = *c.mainForm;
  for (long k : {0L, 1L, 3L, 4L}) f.Operation[k]->hide();
  const int picture = c.media.MJPic[tilegeo::Face(4, tile)];
  for (long i = 0; i <= 3; ++i)
    c.media.SetPictureFromRes(picture, QStringLiteral("GIF"), *f.pic_peng[i]);
  // Two rows of two above the win button; the lower row is option 0.
  const int w = CardW[0], h = CardH[0];
  const int left = f.Operation[3]->x(), top = f.Operation[0]->y();
  const QPoint at[4] = {{left, top}, {left + w, top}, {left, top - h}, {left + w, top - h}};
  for (long i = 0; i <= 3; ++i) {
    PictureCtl* p = f.pic_peng[i];
    p->setGeometry(at[i].x(), at[i].y(), w, h);
    p->show();
    p->raise();
    p->setEnabled(true);
  }
  StartChoiceCountdown(8);
}

}  // namespace qv
