// A table restore: a client that arrives mid-hand gets one message per seat
// and lays each seat out with wall images taken in order from the wall head
// (red and wild stacks, exposed melds, concealed backs); the fourth message
// also rebuilds the wall, the turned tile and the discards.
#include <algorithm>
#include <string>
#include <vector>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "platform/run_time_error.h"
#include "session/session.h"
#include "spectator/spectator.h"
#include "spectator/standing_place.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {
// Stacked and exposed tiles per relative seat (design pixels).
constexpr tilegeo::Size kExposed[4] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
constexpr int16_t kRed = 0x15;
constexpr int kKongRise = 18;  // a kong's fourth tile lies this much above its middle tile
}  // namespace

bool Spectator::TailImageNext() const {
  const GameState& g = c.game;
  return g.WallCount - tailTaken_ >= g.WallStep && tailTaken_ < g.WallTailStep;
}

int16_t Spectator::NextWallImage() const {
  const GameState& g = c.game;
  if (TailImageNext()) return g.WallTail;
  return static_cast<int16_t>((g.WallHead + g.WallCount - tailTaken_) % 136);
}

int16_t Spectator::TakeWallImage() {
  GameState& g = c.game;
  const int16_t image = NextWallImage();
  if (TailImageNext()) {
    // As a replacement draw takes it: the tail moves on by one.
    c.table.TakeFromTail();
    ++tailTaken_;
  }
  used_.set(image);
  g.WallCount = CInt(g.WallCount + 1);
  return image;
}

void Spectator::OnTableRestore(const msg::TableRestore& m) {
  GameState& g = c.game;
  Table& t = c.table;
  // A hand holds at most 14 concealed tiles: a body with more is not a
  // table we can show, and is refused before it changes anything.
  const std::size_t concealed = m.Concealed().size();
  if (concealed > std::size_t{msg::kRestoreConcealedMax})
    throw RunTimeError(ErrNo::SubscriptOutOfRange,
                       "a restore holds " + std::to_string(concealed) + " concealed tiles");
  const long r = RelativeSeat(GetBitIndex(g.custom[0].seat), GetBitIndex(m.head.seat & 0xF));
  if (r == 0) g.Detail[0].showFaces = 0;
  g.RestoreOutNum[r] = static_cast<int16_t>(m.discards());
  t.SeatNum = CInt(t.SeatNum + 1);
  if (t.SeatNum == 1) {
    g.WallCount = 0;
    tailTaken_ = 0;
    used_.reset();
    g.WallStep = static_cast<int16_t>(m.headCount());
    g.WallTailStep = static_cast<int16_t>(m.tailCount());
  }
  g.WallStep = static_cast<int16_t>(std::max<int>(g.WallStep, m.headCount()));
  g.WallTailStep = static_cast<int16_t>(std::min<int>(g.WallTailStep, m.tailCount()));
  RestoreSeat(r, m);
  if (t.SeatNum != 4) return;
  RebuildWall();
}

void Spectator::RestoreSeat(long r, const msg::TableRestore& m) {
  Table& t = c.table;
  const double sx = c.session.ScaleX, sy = c.session.ScaleY;
  CheckedArray<int16_t, 0, 23> exposed;
  long e = 0;
  for (uint8_t code : m.Exposed()) exposed[e++] = code;
  for (long k = 0; k <= 3; ++k) {
    t.CardW[k] = Nearest(kExposed[k].w * sx);
    t.CardH[k] = Nearest(kExposed[k].h * sy);
  }
  RestoreStacks(r, exposed, e);
  RestoreExposed(r, exposed, e);
  RestoreConcealed(r, m);
  if (r == 1 || r == 3) LayerSideSeat(r);
}

// Red tiles, and tiles equal to the wild tile, leave the exposed list for
// the two small stacks at the start of the seat's meld row.
void Spectator::RestoreStacks(long r, CheckedArray<int16_t, 0, 23>& exposed, long& e) {
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  SeatInfo& who = g.custom[r];
  long i = 0;
  while (i < e) {
    const int16_t code = exposed[i];
    const bool red = code == kRed;
    if (!red && code != g.TurnTileState) {
      ++i;
      continue;
    }
    const long n = red ? who.redTileNum : who.wildTileNum;
    // Four columns per stack: the set holds four of every tile.
    if (n > 3) RaiseSubscript(n, 0, 3);
    const int16_t image = TakeWallImage();
    PictureCtl* img = f.MJ_Image[image];
    // Where the kong display sets such a tile aside in play.
    const int w = t.CardW[r], h = t.CardH[r];
    const QPointF at = AsidePlace(r, who, !red, w, h);
    img->setGeometry(Nearest(at.x()), Nearest(at.y()), w, h);
    t.SetTilePicture(image, tilegeo::Face(static_cast<int>(r), code));
    if (red) {
      t.SeenTiles[r][n] = image;
      who.redTileNum = CInt(who.redTileNum + 1);
    } else {
      t.SeenTiles[r][4 + n] = image;
      who.wildTileNum = CInt(who.wildTileNum + 1);
    }
    // The left seat's stacks sit behind its row; a second red tile comes forward.
    if (r != 1 || (red && who.redTileNum >= 2))
      img->raise();
    else
      img->lower();
    img->show();
    for (long j = i; j < e - 1; ++j) exposed[j] = exposed[j + 1];
    --e;
  }
}

// The exposed melds, sorted so equal tiles lie together, in the slots and
// places a meld laid in play takes: a group fills slots sum - 2 to sum, so a
// later meld or added kong finds them where it looks. A kong's fourth tile
// lies on the kong's middle tile and takes no slot of its own.
void Spectator::RestoreExposed(long r, CheckedArray<int16_t, 0, 23>& exposed, long e) {
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  SeatInfo& who = g.custom[r];
  SortCards(exposed, static_cast<uint8_t>(e));
  auto fourth = [&](long i) { return i >= 3 && exposed[i] == exposed[i - 3]; };
  CheckedArray<int16_t, 0, 23> slotOf;
  const long first = who.sum - 2;
  long taken = 0;
  for (long i = 0; i < e; ++i) slotOf[i] = fourth(i) ? -1 : static_cast<int16_t>(first + taken++);
  who.handStart = CInt(who.handStart + taken);
  for (long i = 0; i + 2 < e; ++i) {
    if (exposed[i] != exposed[i + 1] || exposed[i] != exposed[i + 2]) continue;
    for (long j = i; j <= i + 2; ++j)
      if (slotOf[j] >= 0) who.mj[slotOf[j]].state = 3;
  }
  const int w = t.CardW[r], h = t.CardH[r];
  const double up = kKongRise * c.session.ScaleY;
  CheckedArray<int16_t, 0, 23> imageOf;
  for (long i = 0; i < e; ++i) {
    const int16_t image = TakeWallImage();
    imageOf[i] = image;
    PictureCtl* img = f.MJ_Image[image];
    if (fourth(i)) {
      // The kong's middle tile is the entry two before this one.
      const PictureCtl* middle = f.MJ_Image[imageOf[i - 2]];
      img->setGeometry(middle->x(), Nearest(middle->y() - up), w, h);
      img->raise();
    } else {
      MjSlot& slot = who.mj[slotOf[i]];
      slot.ind = image;
      slot.pai = exposed[i];
      PlaceGroupTile(r, slotOf[i]);
      if (r == 0) img->raise();
      who.sum = CInt(who.sum + 1);
    }
    t.SetTilePicture(image, tilegeo::Face(static_cast<int>(r), exposed[i]));
    img->show();
  }
}

// Concealed tiles stand as backs; their slots keep the codes.
void Spectator::RestoreConcealed(long r, const msg::TableRestore& m) {
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  SeatInfo& who = g.custom[r];
  const double sx = c.session.ScaleX, sy = c.session.ScaleY;
  for (uint8_t code : m.Concealed()) {
    for (long k = 0; k <= 3; ++k) {
      t.CardW[k] = Nearest(tilegeo::kHand[k].w * sx);
      t.CardH[k] = Nearest(tilegeo::kHand[k].h * sy);
    }
    who.handNum = CInt(who.handNum + 1);
    const long k = who.handNum + who.handStart - 1;
    const int16_t image = TakeWallImage();
    MjSlot& slot = who.mj[k];
    slot.ind = image;
    slot.pai = code;
    PictureCtl* img = f.MJ_Image[image];
    const double w = t.CardW[r];
    // As the deal lays a back in this slot.
    const QPointF at = StandingPlace(who, r, k, w, 5 * sx);
    img->setGeometry(Nearest(at.x()), Nearest(at.y()), t.CardW[r], t.CardH[r]);
    t.SetTilePicture(image, tilegeo::kStandingBack[r]);
    if (r == 1) img->raise();
    if (r == 3) img->lower();
    img->show();
  }
}

// The side seats' rows overlap: the left seat's later tiles in front, the
// right seat's behind, each with its stacks kept visible.
void Spectator::LayerSideSeat(long r) {
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  SeatInfo& who = c.game.custom[r];
  for (long k = who.handStart; k <= who.handStart + who.handNum - 1; ++k) {
    MjSlot& slot = who.mj[k];
    if (slot.ind < 0) slot.ind = r == 1 ? 0 : 1;
    if (r == 1)
      f.MJ_Image[slot.ind]->raise();
    else
      f.MJ_Image[slot.ind]->lower();
  }
  if (r == 1) {
    if (who.mj[1].ind >= 0) f.MJ_Image[who.mj[1].ind]->lower();
    for (long j = 1; j <= who.wildTileNum - 1; ++j) f.MJ_Image[t.SeenTiles[1][4 + j]]->raise();
    if (who.mj[0].ind >= 0) {
      for (long j = 0; j <= who.redTileNum - 1; ++j) f.MJ_Image[t.SeenTiles[1][j]]->lower();
      if (who.redTileNum > who.wildTileNum)
        for (long j = who.wildTileNum; j <= who.redTileNum - 1; ++j)
          f.MJ_Image[t.SeenTiles[1][j]]->raise();
    }
    return;
  }
  for (long j = 0; j <= who.wildTileNum - 1; ++j) f.MJ_Image[t.SeenTiles[3][4 + j]]->raise();
  for (long j = 0; j <= who.redTileNum - 1; ++j) f.MJ_Image[t.SeenTiles[3][j]]->raise();
}

// After the fourth seat: the wild tile shown, the turned tile and every
// seat's discards laid, the wall's tail moved past the tiles the players took
// from it, the rest of the wall face down, and the head moved past every
// image the table holds. The restore took the tiles the players drew from the
// head from there and those they drew from the tail from the tail, so the
// wall left is the one a spectator who saw the deal has, and the next draws
// at either end take images no seat holds.
void Spectator::RebuildWall() {
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  t.SeatNum = 0;
  // Without a dealer message, or with one that names no wild tile, there is
  // no wild tile to show.
  if (g.TurnTileState > 0) {
    const int picture = tilegeo::Face(4, static_cast<int16_t>(g.TurnTileState & 0xFF));
    f.QV_Image->show();
    c.media.SetPictureFromRes(c.media.MJPic[picture], QStringLiteral("GIF"), *f.QV_Image);
  }
  // A dealer message may turn no tile (code 0): then no image is laid for it.
  // It stands on the tail, so it is placed once the tail has moved.
  int16_t turned = -1;
  if (TileRank(g.TurnTileCode) != 0) turned = TakeWallImage();
  ShowRestoredDiscards();
  const long fromHead = g.WallCount - tailTaken_;
  // The tail draws the table holds no image for are gone from the wall; the
  // tail moves on as the draw display moves it, upper tile first and stack by
  // stack backwards.
  for (; tailTaken_ < g.WallTailStep; ++tailTaken_) {
    if (!used_[g.WallTail]) f.MJ_Image[g.WallTail]->hide();
    used_.set(g.WallTail);
    t.TakeFromTail();
  }
  // The wall runs from the head to the lower tile of the tail stack, whose
  // upper tile is gone while the tail stands on the lower one.
  const long head = g.WallHead;
  const long end = g.WallTail % 2 != 0 ? g.WallTail : g.WallTail + 1;
  const long first = std::max<long>(g.WallStep, fromHead);
  const long last = ((end - head) % 136 + 136) % 136;
  for (long d = first; d <= last; ++d) {
    const long i = (head + d) % 136;
    if (!used_[i]) t.SetTilePicture(static_cast<int16_t>(i), tilegeo::kFaceDown[i / 34]);
  }
  if (turned >= 0) ShowWallTailTile(turned);
  g.WallHead = static_cast<int16_t>((head + first) % 136);
  g.watchSeatDone = true;
}

}  // namespace qv
