// The match and ranking panels: placed and styled once, emptied on every
// new configuration.
#include <QLabel>
#include <QListWidget>
#include <cmath>

#include "desk/design_picture.h"
#include "desk/dialog_window.h"
#include "desk/main_form.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "media/controls/inode_pic.h"
#include "media/controls/move_word.h"
#include "platform/controls.h"

namespace qv {

namespace {

// The resource kind passed with every picture id this file loads.
const QString kGif = QStringLiteral("GIF");
// The font family given to the detail lines, the note, the prize text and the ranking note.
const QString kSong = QStringLiteral("宋体");
// Tag "0" is the idle state; the mouse-move handlers set "1" while hovered and skip when they
// already see it.
const QString kZero = QStringLiteral("0");

// Rounds halves away from zero, so 3 * 1.5 = 4.5 becomes 5.
int Near(double v) { return static_cast<int>(std::lround(v)); }

// Sets both the label text role and the item text role, so one call colours labels and the ranking
// list alike.
void SetColor(QWidget& w, int r, int g, int b) {
  QPalette pal = w.palette();
  pal.setColor(QPalette::WindowText, QColor(r, g, b));
  pal.setColor(QPalette::Text, QColor(r, g, b));
  w.setPalette(pal);
}

// The window's font at a size, bold or not.
void SetFont(QWidget& w, const QWidget& window, double points, bool bold = false) {
  // Starts from the window's font, so only the size and the weight differ from it.
  QFont font = window.font();
  font.setPointSizeF(points);
  font.setBold(bold);
  w.setFont(font);
}

void SetFontName(QWidget& w, const QString& family) {
  QFont font = w.font();
  font.setFamily(family);
  w.setFont(font);
}

void SetFontSize(QWidget& w, double points) {
  QFont font = w.font();
  font.setPointSizeF(points);
  w.setFont(font);
}

// The same dynamic property TagText, PutTag and the pagers read and write.
void SetTag(QWidget& w, const QString& tag) { w.setProperty("Tag", tag); }

// A label that follows its text: set the text, then fit.
void AutoSize(QLabel& l) {
  // The flag is what SetCaption checks to refit the label after each later text.
  l.setProperty("AutoSize", true);
  l.adjustSize();
}

// Clears the flag so later captions keep this box; vertical centring is always added to the given
// horizontal alignment.
void FixedLabel(QLabel& l, int x, int y, int w, int h, Qt::Alignment align) {
  l.setProperty("AutoSize", false);
  l.setGeometry(x, y, w, h);
  l.setAlignment(align | Qt::AlignVCenter);
}

// An element made at run time takes the looks of element 0 and starts hidden.
void LikeFirst(QLabel& to, const QLabel& from) {
  // Copies font, palette, alignment, the AutoSize flag and size but not the position, so callers
  // place the element afterwards.
  to.setFont(from.font());
  to.setPalette(from.palette());
  to.setAlignment(from.alignment());
  to.setProperty("AutoSize", from.property("AutoSize"));
  to.resize(from.size());
  to.hide();
}

void Transparent(QLabel& l) {
  l.setAutoFillBackground(false);
  l.setAttribute(Qt::WA_TranslucentBackground);
}

void PanelPicture(QWidget& panel, const QString& design) {
  // The picture is built when the panel is shown; the design name is captured by value because the
  // lambda outlives this call.
  panel.setAutoFillBackground(true);
  SetWindowPictureWhenShown(panel, [design] { return DesignPicture(design); });
}

}  // namespace

// Works in two parts: the first call lays out and styles every panel control once, guarded by
// laidOut, and every call then empties the panels, hides the run-time elements and resets page
// texts, Tags and pictures.
void Match::initMatchUI() {
  MainForm& f = *c.mainForm;
  MatchControls& u = Ui();
  // Only the table buttons and the banner use the scale; positions inside the panels are unscaled.
  const float sx = c.session.ScaleX;
  const float sy = c.session.ScaleY;
  auto picture = [this](int id, PictureCtl& w) { c.media.SetPictureFromRes(id, kGif, w); };

  if (!u.laidOut) {
    u.laidOut = true;
    PanelPicture(*f.Pic_matchDetail, QStringLiteral("match_panel_bg.png"));
    PanelPicture(*f.Pic_sortDetail, QStringLiteral("sort_panel_bg.png"));
    PanelPicture(*u.LMatchShow, QStringLiteral("match_card_bg.png"));
    f.Pic_matchDetail->resize(620, 400);
    f.Pic_sortDetail->resize(620, 400);

    // The labels as the window was designed: transparent, with their fonts
    // and colours.
    std::vector<QLabel*> labels = {u.LblServerTime,  u.LblShowName,     u.LblNote,
                                   u.LblPrizeTip,    u.LblShowLeftTime, u.LblSortTime,
                                   u.LblPrizeInfo[0]};
    // Row elements 0 to 4 of the name, start, remaining and count arrays.
    for (long i = 0; i <= 4; ++i)
      for (QLabel* l : {u.LblMathName[i], u.LblMathStart[i], u.LblMathLeft[i], u.LblMathNum[i]})
        labels.push_back(l);
    for (long k = 0; k <= 3; ++k) labels.insert(labels.end(), {u.LblShowTip[k], u.LblShowInfo[k]});
    for (long k = 0; k <= 1; ++k) labels.push_back(u.LblshowPage[k]);
    for (long k = 0; k <= 4; ++k) labels.push_back(u.LblSortInfo[k]);
    for (long k = 0; k <= 6; ++k) labels.push_back(u.LblInfoLMatch[k]);
    for (QLabel* l : labels) Transparent(*l);
    // All row labels start white; name 0 then turns yellow, and LikeFirst later copies its palette
    // to names 1 to 4, so they end yellow too.
    for (long i = 0; i <= 4; ++i)
      for (QLabel* l : {u.LblMathName[i], u.LblMathStart[i], u.LblMathLeft[i], u.LblMathNum[i]})
        SetColor(*l, 255, 255, 255);
    SetColor(*u.LblMathName[0], 255, 255, 0);
    SetFont(*u.LblMathName[0], f, 13.5, true);
    u.LblMathName[0]->setAlignment(Qt::AlignCenter);
    u.LblMathStart[0]->resize(u.LblMathStart[0]->width(), 13);
    FixedLabel(*u.LblMathNum[0], 0, 0, 96, 13, Qt::AlignLeft);
    SetColor(*u.LblShowName, 255, 255, 0);
    SetFont(*u.LblShowName, f, 13.5, true);
    u.LblShowName->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {u.LblShowTip[0], u.LblShowInfo[0], u.LblPrizeTip, u.LblPrizeInfo[0]}) {
      SetColor(*l, 255, 255, 255);
      l->setProperty("AutoSize", true);
    }
    SetColor(*u.LblNote, 192, 192, 0);
    SetFont(*u.LblNote, f, 12);
    u.LblNote->setWordWrap(true);
    u.LblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* l : {u.LblServerTime, u.LblSortTime}) {
      SetColor(*l, 255, 0, 0);
      SetFont(*l, f, 13.5);
      l->setProperty("AutoSize", true);
    }
    SetColor(*u.LblShowLeftTime, 255, 255, 255);
    SetFont(*u.LblShowLeftTime, f, 18);
    u.LblShowLeftTime->setAlignment(Qt::AlignCenter);
    for (long k = 0; k <= 1; ++k) {
      SetColor(*u.LblshowPage[k], 255, 255, 255);
      SetFont(*u.LblshowPage[k], f, 12);
    }
    // A fixed 51 by 20 box; it is positioned later, between the list's arrows.
    FixedLabel(*u.LblshowPage[0], 0, 0, 51, 20, Qt::AlignHCenter);
    for (long k = 0; k <= 4; ++k) {
      SetColor(*u.LblSortInfo[k], 255, 255, 255);
      SetFont(*u.LblSortInfo[k], f, 12);
    }
    SetColor(*u.LblInfoLMatch[0], 255, 255, 255);
    SetFont(*u.LblInfoLMatch[0], f, 13.5);

    // Elements 0 stand as designed; the rest appear when filled.
    for (QWidget* w : std::initializer_list<QWidget*>{
             u.LblMathName[0],  u.LblMathStart[0], u.LblMathLeft[0], u.LblMathNum[0],
             u.LblShowInfo[0],  u.LblShowTip[0],   u.LblNote,        u.LblShowName,
             u.LblShowLeftTime, u.LblServerTime,   u.LblSortTime,    u.LblPrizeTip,
             u.LblPrizeInfo[0], u.ImgUppage[0],    u.ImgDownpage[0], u.LblshowPage[0],
             u.ImgCloseList[0], u.ImgCloseList[1], u.ImgUppage[1],   u.ImgDownpage[1],
             u.LblshowPage[1],  u.ImgMatchListName})
      w->show();
    for (long k = 0; k <= 4; ++k) u.LblSortInfo[k]->show();

    // 1-7: the panels and the buttons on the table picture.
    f.Pic_matchDetail->hide();
    f.Pic_sortDetail->hide();
    for (long k = 0; k <= 1; ++k) u.ImgCloseList[k]->move(592, 8);
    inode_pic& show = *f.ImgShowMatch;
    show.init();
    show.SetiState(0);
    show.SetMouseOriPic(c.media.GetPictureFromRes(510, kGif));
    show.SetMouseInPic(c.media.GetPictureFromRes(511, kGif));
    show.SetiCaption(QStringLiteral("Tesk"));
    show.SetiFontSize(12);
    show.SetiColor(0x32CCFF);
    SetTag(show, kZero);
    show.refresh();
    inode_pic& sort = *f.ImgShowSort;
    sort.init();
    sort.SetiState(0);
    sort.SetMouseOriPic(c.media.GetPictureFromRes(512, kGif));
    sort.SetMouseInPic(c.media.GetPictureFromRes(513, kGif));
    sort.SetiCaption(QStringLiteral(" "));
    SetTag(sort, kZero);
    sort.refresh();
    // At a scale of 1.5 the match button lands at (5, 345).
    show.move(Near(3 * sx), Near(230 * sy));
    // The open button sits 94 pixels right of the match button, the offset ImgOpenMatchBtn_MouseUp
    // restores when it shows the match button again.
    f.ImgOpenMatchBtn->move(show.x() + 94, show.y());
    // The ranking button goes under the match button with a scaled gap of 5.
    sort.move(show.x(), show.y() + show.height() + Near(5 * sy));
    // Both start hidden; raising the match button last leaves it above the ranking button.
    show.hide();
    sort.hide();
    sort.raise();
    show.raise();
    inode_pic& title = *u.ImgMatchListName;
    title.move(5, 5);
    title.init();
    title.SetiState(0);
    title.SetMouseOriPic(c.media.GetPictureFromRes(520, kGif));
    title.SetiCaption(QStringLiteral("Tesk"));
    title.SetiFontSize(12);
    title.SetiColor(0x32CCFF);
    SetTag(title, kZero);
    title.refresh();

    // 8-10: the server time and the five list rows, 65 pixels apart.
    u.LblServerTime->move(128, 16);
    u.LblServerTime->clear();
    u.LblSortTime->move(344, 16);
    u.LblSortTime->clear();
    // Row 0's picture is at (15, 55); each row below is 65 pixels lower, so row 4 sits at y 315.
    u.ImgMatch[0]->move(15, 55);
    u.ImgMatch[0]->hide();
    QLabel& name = *u.LblMathName[0];
    FixedLabel(name, 25, 60, 175, 25, Qt::AlignHCenter);
    QLabel& start = *u.LblMathStart[0];
    start.setProperty("AutoSize", true);
    // Centred on the name's height: a 13-pixel start beside the 25-pixel name box at y 60 lands at
    // y 66.
    start.move(name.x() + name.width() + 2, name.y() + (name.height() - start.height()) / 2);
    QLabel& left = *u.LblMathLeft[0];
    // The remaining line sits right under the name, 2 pixels lower when the scale is below 1, with
    // the name's width.
    FixedLabel(left, name.x(), name.y() + name.height() + (sy < 1 ? 2 : 0), name.width(),
               left.height(), Qt::AlignHCenter);
    u.LblMathNum[0]->move(start.x(), left.y());
    // Rows 1 to 4 copy element 0's looks, raise their labels above their own picture, and stack 65
    // pixels under the row above.
    for (long j = 1; j <= 4; ++j) {
      LikeFirst(*u.LblMathName[j], name);
      LikeFirst(*u.LblMathStart[j], start);
      LikeFirst(*u.LblMathLeft[j], left);
      LikeFirst(*u.LblMathNum[j], *u.LblMathNum[0]);
      u.ImgMatch[j]->hide();
      for (QWidget* w :
           std::initializer_list<QWidget*>{u.ImgMatch[j], u.LblMathName[j], u.LblMathStart[j],
                                           u.LblMathLeft[j], u.LblMathNum[j]})
        w->raise();
      u.ImgMatch[j]->move(u.ImgMatch[0]->x(), u.ImgMatch[j - 1]->y() + 65);
      u.LblMathName[j]->setGeometry(name.x(), u.LblMathName[j - 1]->y() + 65, name.width(),
                                    name.height());
      u.LblMathStart[j]->move(start.x(), u.LblMathStart[j - 1]->y() + 65);
      // Keeps its own copied height rather than the name's.
      u.LblMathLeft[j]->setGeometry(left.x(), u.LblMathLeft[j - 1]->y() + 65, left.width(),
                                    u.LblMathLeft[j]->height());
      u.LblMathNum[j]->move(u.LblMathNum[0]->x(), u.LblMathNum[j - 1]->y() + 65);
    }

    // 11-19: the detail of one match.
    FixedLabel(*u.LblShowName, 377, 22, 196, 24, Qt::AlignHCenter);
    // Four caption texts, one per detail line; index 3 is the fee line the note measures from.
    static const char* const kTips[] = {"开赛时间：", "人数限制：", "比赛时长：", "报名费用："};
    for (long k = 0; k <= 3; ++k) {
      QLabel& tip = *u.LblShowTip[k];
      QLabel& info = *u.LblShowInfo[k];
      // Element 0 keeps its designed looks; elements 1 to 3 copy them before their text and place
      // are set.
      if (k > 0) {
        LikeFirst(tip, *u.LblShowTip[0]);
        LikeFirst(info, *u.LblShowInfo[0]);
      }
      tip.setText(QString::fromUtf8(kTips[k]));
      AutoSize(tip);
      // The first line is at y 53 and each next one 18 lower: 53, 71, 89, 107.
      tip.move(u.LblShowName->x(), k == 0 ? 53 : u.LblShowTip[k - 1]->y() + 18);
      info.move(tip.x() + tip.width(), tip.y());
    }
    for (long l = 0; l <= 3; ++l)
      for (QLabel* w : {u.LblShowTip[l], u.LblShowInfo[l]}) {
        SetColor(*w, 248, 206, 178);
        SetFontSize(*w, 10);
        SetFontName(*w, kSong);
      }
    QLabel& note = *u.LblNote;
    SetFontName(note, kSong);
    SetFontSize(note, 10);
    // On a small screen the note covers the fee line, which the detail shows
    // only together with it.
    const QLabel& fee = *u.LblShowTip[3];
    // Three pixels under the fee line's top when the scale is below 1, otherwise 20 under its
    // bottom.
    const int noteTop = sy < 1 ? fee.y() + 3 : fee.y() + fee.height() + 20;
    FixedLabel(note, u.LblShowName->x() + 3, noteTop, u.LblShowName->width(), 78, Qt::AlignLeft);
    // FixedLabel adds vertical centring, so top alignment is put back.
    note.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    u.LblPrizeTip->setText(QStringLiteral("比赛奖励："));
    AutoSize(*u.LblPrizeTip);
    // The prize caption sits 5 pixels under the note and the prize text 9, or 11 when the scale is
    // below 1.
    u.LblPrizeTip->move(u.LblShowName->x(), note.y() + note.height() + 5);
    QLabel& prize = *u.LblPrizeInfo[0];
    SetFontSize(prize, 10);
    SetFontName(prize, kSong);
    SetColor(prize, 248, 206, 178);
    prize.clear();
    prize.move(u.LblShowName->x(), note.y() + note.height() + 9 + (sy < 1 ? 2 : 0));
    AutoSize(prize);
    SetFontSize(*u.LblShowLeftTime, 18);
    u.LblShowLeftTime->setGeometry(352, 326, 265, 29);
    u.ImgSign->move(496, 360);
    u.ImgShowSign->move(464, 16);
    u.ImgUppage[0]->move(177, 372);
    u.LblshowPage[0]->move(228, 376);
    u.ImgDownpage[0]->move(280, 372);

    // 20-24: the ranking panel.
    u.ImgUppage[1]->move(310, 256);
    FixedLabel(*u.LblshowPage[1], 280, 282, 50, 45, Qt::AlignRight);
    // Centred in its 45 pixels the count would reach the lower arrow at 310.
    u.LblshowPage[1]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    u.ImgDownpage[1]->move(310, 310);
    QListWidget& list = *u.ListSort;
    SetColor(list, 255, 255, 255);
    SetFontSize(list, 10);
    list.setGeometry(23, 68, 300, 320);
    QPalette pal = list.palette();
    pal.setColor(QPalette::Base, QColor(26, 12, 0));
    list.setPalette(pal);
    list.setFrameShape(QFrame::NoFrame);
    QLabel& s0 = *u.LblSortInfo[0];
    // Ranking labels 0 and 1 refit to their text; 2 to 4 get fixed boxes, with 4 wrapping from its
    // top.
    s0.move(486, 80);
    AutoSize(s0);
    SetColor(s0, 255, 0, 0);
    u.LblSortInfo[1]->move(s0.x(), 130);
    AutoSize(*u.LblSortInfo[1]);
    SetColor(*u.LblSortInfo[1], 255, 0, 0);
    FixedLabel(*u.LblSortInfo[2], s0.x(), 185, 58, 20, Qt::AlignHCenter);
    SetColor(*u.LblSortInfo[2], 255, 0, 0);
    FixedLabel(*u.LblSortInfo[4], 356, 244, 241, 96, Qt::AlignLeft);
    u.LblSortInfo[4]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    u.LblSortInfo[4]->setWordWrap(true);
    SetFontName(*u.LblSortInfo[4], kSong);
    SetFontSize(*u.LblSortInfo[4], 10);
    SetColor(*u.LblSortInfo[4], 255, 197, 96);
    FixedLabel(*u.LblSortInfo[3], 355, 365, 240, 45, Qt::AlignHCenter);
    // Drops anything drawn on the ranking panel, as each slide step of that panel also does.
    u.sortPaint.clear();
    u.ImgRefresh->move(560, 368);

    // 25-28: the match card.
    u.LMatchShow->resize(324, 166);
    for (long n = 1; n <= 6; ++n) LikeFirst(*u.LblInfoLMatch[n], *u.LblInfoLMatch[0]);
    const QLabel* sources[] = {u.LblMathName[0], u.LblMathStart[0], u.LblMathLeft[0]};
    for (long n = 0; n <= 2; ++n) {
      QLabel& line = *u.LblInfoLMatch[n];
      const QLabel& src = *sources[n];
      line.setAlignment(src.alignment());
      line.setProperty("AutoSize", src.property("AutoSize"));
      // Relative to row 0's picture: the name at (25, 60) with the picture at (15, 55) becomes
      // (10, 5) on the card.
      line.setGeometry(src.x() - u.ImgMatch[0]->x(), src.y() - u.ImgMatch[0]->y(), src.width(),
                       src.height());
      // Only the point size is copied, so the card's own family stays.
      SetFontSize(line, src.font().pointSizeF());
      line.setPalette(src.palette());
    }
    for (long n = 3; n <= 6; ++n) {
      QLabel& line = *u.LblInfoLMatch[n];
      line.move(96, 60 + 27 * static_cast<int>(n - 3));
      SetColor(line, 217, 144, 78);
      line.setProperty("AutoSize", true);
      SetFontSize(line, 14);
      SetFontName(line, kSong);
    }
  }

  // R1-R20: empty panels on every call.
  inode_pic& show = *f.ImgShowMatch;
  // Placed again on every call with the current scale, so the buttons follow a changed scale.
  show.move(Near(3 * sx), Near(230 * sy));
  f.ImgOpenMatchBtn->move(show.x() + 94, show.y());
  // Stays hidden and disabled until OpenMatchList shows it.
  f.ImgOpenMatchBtn->hide();
  f.ImgOpenMatchBtn->setEnabled(false);
  u.LMatchShow->hide();
  for (long k = 0; k <= 6; ++k) {
    u.LblInfoLMatch[k]->clear();
    u.LblInfoLMatch[k]->hide();
  }
  // Pager 1's arrows are hidden and disabled; pager 0's are only disabled here.
  for (PictureCtl* w : {u.ImgUppage[1], u.ImgDownpage[1]}) {
    w->setEnabled(false);
    w->hide();
  }
  u.LblshowPage[1]->clear();
  u.LblshowPage[1]->hide();
  u.ImgSign->hide();
  u.ImgShowSign->hide();
  u.ImgUppage[0]->setEnabled(false);
  u.ImgDownpage[0]->setEnabled(false);
  // Tag 0 and the idle picture reset each arrow's hover state, which the pagers' mouse-move
  // handlers set to Tag 1 with the hover picture.
  SetTag(*u.ImgUppage[0], kZero);
  picture(537, *u.ImgUppage[0]);
  SetTag(*u.ImgDownpage[0], kZero);
  picture(540, *u.ImgDownpage[0]);
  u.LblshowPage[0]->setText(QStringLiteral("1/1"));
  SetTag(*u.ImgUppage[1], kZero);
  picture(529, *u.ImgUppage[1]);
  SetTag(*u.ImgDownpage[1], kZero);
  picture(532, *u.ImgDownpage[1]);
  u.LblshowPage[1]->setText(QStringLiteral("1/1"));
  for (long k = 0; k <= 1; ++k) {
    SetTag(*u.ImgCloseList[k], kZero);
    picture(514, *u.ImgCloseList[k]);
  }
  // An empty Tag reads 0 through TagValue, so the ranking counts as on page 0 until one is drawn.
  SetTag(*u.LblSortInfo[0], QString());
  u.ImgMatchListName->show();
  for (long r = 0; r <= 4; ++r) {
    SetTag(*u.LblMathName[r], QString());
    for (QLabel* l : {u.LblMathName[r], u.LblMathStart[r], u.LblMathLeft[r], u.LblMathNum[r]})
      l->clear();
    picture(522, *u.ImgMatch[r]);
    SetTag(*u.ImgMatch[r], kZero);
  }
  u.LblShowName->clear();
  for (long k = 0; k <= 3; ++k) {
    u.LblShowTip[k]->hide();
    u.LblShowInfo[k]->clear();
  }
  // Every prize label, including those added at run time, is emptied and hidden, element 0 as
  // well.
  for (QLabel* l : u.LblPrizeInfo) {
    l->clear();
    l->hide();
  }
  u.LblPrizeTip->hide();
  u.LblNote->clear();
  u.LblShowLeftTime->clear();
  // The list panel's page Tag empties, so ImgShowMatch_MouseDown reads page 0 and passes it to
  // InitCurMatchShow.
  SetTag(*f.Pic_matchDetail, QString());
  u.ListSort->hide();
  u.ListSort->clear();
  // This Tag holds the id of a run, written by OnMyMatches74 when a signed-up run is running.
  SetTag(*u.ListSort, QString());
  for (long k = 0; k <= 4; ++k) u.LblSortInfo[k]->clear();
  SetTag(*u.ImgRefresh, QStringLiteral("2"));
  picture(554, *u.ImgRefresh);
  u.ImgRefresh->setEnabled(false);
  u.ImgRefresh->hide();
  // The banner is scaled: at a scale of 1 it covers 728 by 25 from (156, 97).
  u.moveWord1->setGeometry(Near(156 * sx), Near(97 * sy), Near(728 * sx), Near(25 * sy));
  u.moveWord1->SetFontSize(sx < 1 ? 10 : 12);
}

}  // namespace qv
