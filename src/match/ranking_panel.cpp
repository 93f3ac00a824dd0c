// The ranking panel: a page of ten ranks drawn onto the panel, the button
// that opens it, its refresh button, its drag and its hover looks.
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "desk/main_form.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/ranking_common.h"
#include "media/controls/inode_pic.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/val_number.h"

namespace qv {

namespace {

const QString kGif = QStringLiteral("GIF");
const QString kTag = QStringLiteral("Tag");
const QString kPainterName = QStringLiteral("SortPainter");

QFont SortFont(int points) {
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(points);
  return font;
}

// Colours are held blue-green-red, red in the low byte.
QColor FromBgr(uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// Paints the drawn ranking page over the panel's background, under its
// controls. It paints the one page list the match controls keep, so that
// clearing that list clears what the panel shows.
class SortPainter : public QObject {
 public:
  SortPainter(QWidget& panel, const std::vector<SortPaintItem>& items)
      : QObject(&panel), panel_(panel), items_(items) {
    setObjectName(kPainterName);
    panel.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != &panel_ || e->type() != QEvent::Paint || items_.empty()) return false;
    QPainter p(&panel_);
    for (const SortPaintItem& item : items_) {
      p.setFont(SortFont(item.points));
      p.setPen(FromBgr(item.color));
      p.drawText(item.x, item.y + QFontMetrics(p.font(), &panel_).ascent(), item.text);
    }
    return false;
  }

 private:
  QWidget& panel_;
  const std::vector<SortPaintItem>& items_;
};

// The panel paints the page list from the first page drawn on it on.
void PaintOn(QWidget& panel, const std::vector<SortPaintItem>& items) {
  bool installed = false;
  for (QObject* child : panel.children())
    if (child->objectName() == kPainterName) installed = true;
  if (!installed) new SortPainter(panel, items);
  panel.update();
}

int Near(double v) { return static_cast<int>(std::lround(v)); }

void SetTag(QWidget& w, const QString& tag) { w.setProperty("Tag", tag); }

}  // namespace

namespace ranking {

QString NumberText(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
    return QString::number(static_cast<qint64>(v));
  return QString::number(v, 'g', 15);
}

QString GapText(const CurMatchRec& r) {
  if (r.SortRows.size() < 2 || r.Place == 1) return QStringLiteral("0");
  return NumberText(r.SortRows[1].score - r.score);
}

void ShowOwnStanding(MatchControls& u, const CurMatchRec& r, double score) {
  SetCaption(*u.LblSortInfo[0], r.Place == 0 ? QStringLiteral("无排名")
                                             : QString::number(r.Place) + QLatin1Char('/') +
                                                   QString::number(r.SignNum));
  SetCaption(*u.LblSortInfo[1], NumberText(score));
  SetCaption(*u.LblSortInfo[2], GapText(r));
  for (long k = 0; k <= 2; ++k) u.LblSortInfo[k]->show();
}

int16_t RankedMatchIndex(Match& m) {
  const double id = TagValue(*m.Ui().ListSort);
  if (!(id > 0)) return 0;
  const int n = std::min<int>(m.CurMatchNum, static_cast<int>(m.CurMatch.size()) - 1);
  for (int i = 1; i <= n; ++i)
    if (m.CurMatch[static_cast<std::size_t>(i)].CId == id) return static_cast<int16_t>(i);
  return 0;
}

void ShowPager(MatchControls& u, bool manyPages, const QString& cur, const QString& total,
               const QString& label) {
  for (PictureCtl* w : {u.ImgUppage[1], u.ImgDownpage[1]}) {
    w->setVisible(manyPages);
    w->setEnabled(manyPages);
  }
  u.LblshowPage[1]->setVisible(manyPages);
  if (!manyPages) return;
  u.ImgUppage[1]->raise();
  u.ImgDownpage[1]->raise();
  SetTag(*u.LblSortInfo[0], cur);
  SetTag(*u.LblshowPage[1], total);
  SetCaption(*u.LblshowPage[1], label);
}

}  // namespace ranking

bool Match::DrawSortList(QWidget& panel, const std::vector<MatchSortRow>& rows, QString& cur,
                         QString& total, QString& label, int16_t& first) {
  std::vector<SortPaintItem>& paint = Ui().sortPaint;
  const long n = static_cast<long>(rows.size()) - 1;  // the highest rank
  paint.clear();
  if (n <= 0) {
    PaintOn(panel, paint);
    return false;
  }
  const long pages = n / 10 + (n % 10 != 0 ? 1 : 0);
  total = QString::number(pages);
  // Anything but the start of a page before the last rank shows the last page.
  if (first < 1 || first >= n || (first - 1) % 10 != 0)
    first = static_cast<int16_t>((pages - 1) * 10 + 1);
  cur = QString::number((first - 1) / 10 + 1);
  label = cur + QLatin1Char('/') + total;

  const double pitch = SortRowHeight;
  const int col0 = Near(SortLeft);
  const int col1 = Near(SortLeft + SortColWidth[0]);
  const int col2 = Near(SortLeft + SortColWidth[0] + SortColWidth[1]);
  const double headH = QFontMetrics(SortFont(12), &panel).height();
  const int headY = Near(SortTop + (pitch - headH) / 2);
  for (const auto& [text, x] :
       {std::pair{QStringLiteral("名次"), col0}, std::pair{QStringLiteral("昵称"), col1},
        std::pair{QStringLiteral("积分"), col2}})
    paint.push_back({text, x, headY, SortHeadColor, 12});
  const double rowH = QFontMetrics(SortFont(11), &panel).height();
  for (long k = 0; k <= 9; ++k) {
    const long rank = first + k;
    if (rank < 1 || rank > n) break;
    const int y = Near((k + 1) * pitch + SortTop + (pitch - rowH) / 2 + 3);
    const uint32_t color = rank <= 3 ? SortColor[rank - 1] : SortColor[3];
    const MatchSortRow& row = rows[static_cast<std::size_t>(rank)];
    paint.push_back({QString::number(rank), col0, y, color, 11});
    paint.push_back({row.name, col1, y, color, 11});
    paint.push_back({QString::number(row.score), col2, y, color, 11});
    if (rank >= n) break;
  }
  PaintOn(panel, paint);
  return pages > 1;
}

void Match::ImgShowSort_MouseDown() {
  if (SortPanelBusy != 0) return;
  MainForm& f = *c.mainForm;
  QWidget& panel = *f.Pic_sortDetail;
  MatchControls& u = Ui();
  const int64_t now = std::max<int64_t>(1, c.svc.clock->NowMs());
  SortPanelBusy = now;
  if (!panel.isHidden()) {
    panel.hide();
    SortPanelBusy = 0;
    return;
  }
  const int16_t i = ranking::RankedMatchIndex(*this);
  if (i == 0) {
    SortPanelBusy = 0;
    return;
  }
  CurMatchRec& r = CurMatch[static_cast<std::size_t>(i)];
  // Pages that came while the panel was closed moved the own place; the
  // standing beside the list reads the same run as the list drawn below.
  // After the end the final place stands as it came: the ended run counts no
  // entrants any more, and its place would read as one of none.
  if (r.CMstate == 1) {
    ranking::ShowOwnStanding(u, r, r.score);
  } else {
    SetCaption(*u.LblSortInfo[2], ranking::GapText(r));
  }
  const bool known = r.MatchIndex >= 1 && r.MatchIndex <= AllMatchNum &&
                     static_cast<std::size_t>(r.MatchIndex) < AllMatch.size();
  SetCaption(*u.LblSortInfo[4],
             QStringLiteral("比赛规则：") +
                 (known ? AllMatch[static_cast<std::size_t>(r.MatchIndex)].rl : QString()));
  PictureCtl& refresh = *u.ImgRefresh;
  SetTag(refresh, QStringLiteral("2"));
  c.media.SetPictureFromRes(554, kGif, refresh);
  refresh.setEnabled(false);
  if (r.CMstate == 1) {
    // A request younger than the refresh pause is not repeated.
    if (RefreshStamp == 0) {
      RefreshStamp = now;
      SetTag(*u.LblSortInfo[0], QString());
      RequestSortList(r);
    }
    refresh.show();
    SetCaption(*u.LblSortTime, r.StratTime);
  } else {
    RefreshStamp = 0;
    refresh.hide();
    SetCaption(*u.LblSortTime, r.SortTime);
  }
  u.LblSortTime->show();
  u.LblSortTime->raise();
  u.LblSortInfo[3]->clear();
  u.LblSortInfo[3]->hide();
  if (!f.Pic_matchDetail->isHidden()) f.Pic_matchDetail->hide();
  // The first page is drawn once the panel has grown, from the rows as they
  // stand then: a ranking answered during the growth is the one shown. The
  // match is found again by its id, since a new list of current matches may
  // have come meanwhile; a match no longer listed has no rows to draw.
  const int32_t id = r.CId;
  AnimatePanel(panel, f.ImgShowSort->x(), f.ImgShowSort->y(), (f.Pic1->width() - 620) / 2,
               (f.Pic1->height() - 400) / 2, 620, 400, [this, &panel, id] {
                 const auto k = static_cast<std::size_t>(FindCurMatchIndex(id));
                 const std::vector<MatchSortRow> none;
                 const auto& rows = k >= 1 && k < CurMatch.size() ? CurMatch[k].SortRows : none;
                 QString cur, total, label;
                 int16_t first = 1;
                 const bool many = DrawSortList(panel, rows, cur, total, label, first);
                 ranking::ShowPager(Ui(), many, cur, total, label);
                 SortPanelBusy = 0;
               });
}

void Match::ImgRefresh_Click() {
  const int16_t i = ranking::RankedMatchIndex(*this);
  if (i == 0) return;
  CurMatchRec& r = CurMatch[static_cast<std::size_t>(i)];
  if (r.CMstate != 1) return;
  MatchControls& u = Ui();
  RefreshStamp = std::max<int64_t>(1, c.svc.clock->NowMs());
  SetTag(*u.LblSortInfo[0], QString());
  RequestSortList(r);
  u.ImgRefresh->setEnabled(false);
  SetTag(*u.ImgRefresh, QStringLiteral("2"));
  c.media.SetPictureFromRes(554, kGif, *u.ImgRefresh);
}

void Match::ImgRefresh_MouseMove() {
  PictureCtl& refresh = *Ui().ImgRefresh;
  if (TagText(&refresh) == QLatin1String("1")) return;
  SetTag(refresh, QStringLiteral("1"));
  c.media.SetPictureFromRes(553, kGif, refresh);
}

void Match::Pic_sortDetail_MouseDown(int button, int x, int y) {
  if (button != 1) return;
  SetTag(*c.mainForm->Pic_sortDetail, QStringLiteral("1"));
  PanelDragX = static_cast<float>(x);
  PanelDragY = static_cast<float>(y);
}

void Match::Pic_sortDetail_MouseMove(int button, int x, int y) {
  QWidget& panel = *c.mainForm->Pic_sortDetail;
  MatchControls& u = Ui();
  if (TagText(&panel) == QLatin1String("1") && (button & 1) != 0) {
    // A tremble of the hand is not a drag.
    if (std::fabs(x - PanelDragX) < 5 && std::fabs(y - PanelDragY) < 5) return;
    panel.move(panel.x() + Near(x - PanelDragX), panel.y() + Near(y - PanelDragY));
    panel.update();
  }
  auto restore = [this](PictureCtl& w, int picture, bool onlyUsable) {
    if (TagText(&w) == QLatin1String("0")) return;
    if (onlyUsable && (!w.isEnabled() || w.isHidden())) return;
    SetTag(w, QStringLiteral("0"));
    c.media.SetPictureFromRes(picture, kGif, w);
  };
  restore(*u.ImgCloseList[1], 514, false);
  restore(*u.ImgUppage[1], 529, true);
  restore(*u.ImgDownpage[1], 532, true);
  restore(*u.ImgRefresh, 552, true);
}

void Match::Pic_sortDetail_MouseUp(int button, int x, int y) {
  if (button != 1) return;
  QWidget& panel = *c.mainForm->Pic_sortDetail;
  SetTag(panel, QString());
  panel.move(panel.x() + Near(x - PanelDragX), panel.y() + Near(y - PanelDragY));
}

}  // namespace qv
