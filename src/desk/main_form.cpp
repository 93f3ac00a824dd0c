/*
 * Builds the borderless main window: a table picture, Pic1, fills the 1024×768 design size, and
 * nearly every game control is created on it hidden, with only the title controls and a few
 * pictures parented to the window itself. The constructor makes the title controls, then the table
 * controls, then calls CreatePlayerSideControls and CreatePlayControls, which style and size
 * controls already made above and so must come last. When canIconify says no, setVisible,
 * changeEvent and eventFilter together hide the window instead of minimising it, and restore it
 * with showNormal once its native window is exposed again.
 */
#include "desk/main_form.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWindow>

#include "desk/design_picture.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"
#include "platform/plain_text.h"
#include "platform/web_pane.h"

namespace qv {

namespace {
// The window and Pic1 start at this size; the small-screen background gets 800×600 and stays
// hidden.
constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;
constexpr int kSmallTableWidth = 800, kSmallTableHeight = 600;

// The system-message lists are one line high: their one row fills the list,
// whatever line spacing the font asks for, so the line is never cut.
class WholeListRow : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Keeps the base width but takes the height of the list the delegate belongs to, so each
  // 28-pixel Sysmsg list gets a 28-pixel row; without a widget parent it falls back to the
  // option's own rectangle.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto* list = qobject_cast<const QWidget*>(parent());
    return {QStyledItemDelegate::sizeHint(option, index).width(),
            list ? list->height() : option.rect.height()};
  }
};

// Returns the same pointer so creating, hiding and storing a control fit in one expression; the
// control stays hidden until other code shows it.
template <typename T>
T* Hidden(T* w) {
  w->hide();
  return w;
}
}  // namespace

// With no system frame the window has no title bar of its own; paintEvent draws one from the skin
// once DrawSkin has run.
MainForm::MainForm() : QWidget(nullptr, Qt::FramelessWindowHint) {
  setWindowTitle(QStringLiteral("Qorvane"));
  resize(kDesignWidth, kDesignHeight);
  setWindowIcon(QIcon(DesignPicture(QStringLiteral("icon.argb32"))));
  // Created before Pic1, these children of the window lie beneath it in stacking order; DrawSkin
  // raises only the close and minimise buttons.
  CreateTitleControls();
  Pic1 = new PictureCtl(this);
  // Auto-fill is what makes the Window colour set below actually paint around the picture.
  Pic1->setAutoFillBackground(true);
  QPalette pal = Pic1->palette();
  pal.setColor(QPalette::Window, QColor(0x1f, 0x5f, 0x3f));  // beyond the picture's edge
  Pic1->setPalette(pal);
  Pic1->SetPicture(DesignPicture(QStringLiteral("table_bg.rgb32")));
  Pic1->setGeometry(0, 0, kDesignWidth, kDesignHeight);
  // Its picture is loaded on small screens only, the one place it is used.
  Pic2 = Hidden(new PictureCtl(this));
  Pic2->resize(kSmallTableWidth, kSmallTableHeight);
  // Tiles 0 to 135, all on Pic1; CreatePlayControls gives them their size and stretch.
  for (long i = 0; i <= 135; ++i) MJ_Image[i] = Hidden(new PictureCtl(Pic1));
  Host = Hidden(new PictureCtl(Pic1));
  SetDesignPictureWhenShown(*Host, QStringLiteral("dealer.png"));
  Host->move(8, 190);
  // The wind stands in the slot at the right of the dealer marker.
  Zhuang = Hidden(new PlainLabel(Pic1));
  Zhuang->setGeometry(47, 190, 28, 30);
  Zhuang->setAlignment(Qt::AlignCenter);
  QFont windFont(QStringLiteral("WenQuanYi Micro Hei"));
  windFont.setPixelSize(18);
  windFont.setBold(true);
  Zhuang->setFont(windFont);
  QPalette windPal = Zhuang->palette();
  windPal.setColor(QPalette::WindowText, QColor(0xFF, 0xD8, 0x40));
  Zhuang->setPalette(windPal);
  for (long i = 0; i <= 1; ++i) {
    // The two lists stack 30 pixels apart, at y 640 and 670, each 28 high, leaving a 2-pixel gap.
    Sysmsg[i] = new QListWidget(Pic1);
    Sysmsg[i]->setGeometry(8, 640 + 30 * static_cast<int>(i), 330, 28);
    Sysmsg[i]->setFrameShape(QFrame::NoFrame);
    // Scroll bars are off because the single row always fills the list.
    Sysmsg[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Sysmsg[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list is the delegate's parent, which is where WholeListRow reads its height, and it
    // deletes the delegate with itself.
    Sysmsg[i]->setItemDelegate(new WholeListRow(Sysmsg[i]));
  }
  Chat = new QLineEdit(Pic1);
  Chat->setGeometry(8, 730, 330, 24);
  WebBrowser1 = Hidden(new WebPane(Pic1));
  WebBrowser2 = Hidden(new WebPane(Pic1));
  Location = new PlainLabel(Pic1);
  Location->setGeometry(8, 8, 300, 20);
  for (long i = 0; i <= 3; ++i) {
    Tou[i] = Hidden(new PictureCtl(Pic1));
    img_vip[i] = Hidden(new PictureCtl(Pic1));
    Speak[i] = Hidden(new PictureCtl(Pic1));
    ucAni_BBQS[i] = Hidden(new PictureCtl(Pic1));
  }
  Time_Img = Hidden(new PictureCtl(Pic1));
  Number = Hidden(new PlainLabel(Pic1));
  for (long k = 0; k <= 4; ++k) Operation[k] = Hidden(new PictureCtl(Pic1));
  for (long k = 0; k <= 8; ++k) AnNiu[k] = Hidden(new PictureCtl(Pic1));
  LblShuffle = Hidden(new PlainLabel(Pic1));
  ImgShuffle = Hidden(new PictureCtl(Pic1));
  Words = Hidden(new PictureCtl(Pic1));
  Pic_matchDetail = Hidden(new QWidget(Pic1));
  Pic_sortDetail = Hidden(new QWidget(Pic1));
  Pic_buy = Hidden(new QWidget(Pic1));
  Pic_chipinfo = Hidden(new QWidget(Pic1));
  Pic_prizesort = Hidden(new QWidget(Pic1));
  Pic_prize = Hidden(new QWidget(Pic1));
  // Pic_prize is created but not added to the layer.
  for (QWidget* w : {Pic_matchDetail, Pic_sortDetail, Pic_buy, Pic_chipinfo, Pic_prizesort})
    tablePanels.Add(w);
  bt_prizesort = Hidden(new PictureCtl(Pic1));
  bt_prizesort->setCursor(Qt::PointingHandCursor);
  for (long i = 0; i <= 14; ++i) {
    ImgProp[i] = Hidden(new PictureCtl(Pic1));
    // Disabled, the prop images take no mouse or keyboard input until enabled.
    ImgProp[i]->setEnabled(false);
  }
  LbProp = Hidden(new PlainLabel(Pic1));
  // The match entry buttons keep these sizes; their pictures are stretched
  // over them.
  ImgShowMatch = Hidden(new inode_pic(Pic1));
  ImgShowMatch->resize(33, 41);
  ImgShowSort = Hidden(new inode_pic(Pic1));
  ImgShowSort->resize(25, 33);
  for (long i = 0; i <= 3; ++i) {
    Nid[i] = Hidden(new PlainLabel(Pic1));
    Cash[i] = Hidden(new PlainLabel(Pic1));
    Level[i] = Hidden(new PlainLabel(Pic1));
    OK[i] = Hidden(new PictureCtl(Pic1));
  }
  Vundo = Hidden(new PictureCtl(Pic1));
  VundoImg = Hidden(new PictureCtl(this));
  QV_Image = Hidden(new PictureCtl(Pic1));
  lbwealth = Hidden(new PlainLabel(Pic1));
  Imgwealth = Hidden(new PictureCtl(Pic1));
  ImgOpenMatchBtn = Hidden(new PictureCtl(Pic1));
  lbl_matchtime = Hidden(new PlainLabel(Pic1));
  // Indices run 1 to 3 to match the array's bounds, and the index names the file: index 2 loads
  // start_ani_2.png.
  for (long i = 1; i <= 3; ++i) {
    Picture_ani[i] = Hidden(new PictureCtl(Pic1));
    SetDesignPictureWhenShown(*Picture_ani[i],
                              QStringLiteral("start_ani_%1.png").arg(static_cast<int>(i)));
  }
  // Both helpers use controls created above (LbProp, Nid, Cash, Level, Imgwealth, lbwealth,
  // Time_Img, Number, MJ_Image, Vundo, Tou, OK), so calling them earlier would dereference null
  // pointers.
  CreatePlayerSideControls();
  CreatePlayControls();
}

// Adds the VIP panel controls and LbProp to tablePanels, creates the jade, chip and warehouse
// pictures, and styles the seat labels the constructor made.
void MainForm::CreatePlayerSideControls() {
  img_vipshow = Hidden(new PictureCtl(Pic1));
  img_buyvip = Hidden(new PictureCtl(Pic1));
  img_vipclose = Hidden(new PictureCtl(Pic1));
  // The VIP panel and the props label (the chest round's prompt) stay over the tiles too.
  for (QWidget* w : {static_cast<QWidget*>(img_vipshow), static_cast<QWidget*>(img_buyvip),
                     static_cast<QWidget*>(img_vipclose), static_cast<QWidget*>(LbProp)})
    tablePanels.Add(w);
  ImgJadeExch = Hidden(new PictureCtl(Pic1));
  ImgJadeTask = Hidden(new PictureCtl(Pic1));
  Img_chip_bt = Hidden(new PictureCtl(Pic1));
  Bank = Hidden(new PictureCtl(Pic1));
  Bank->resize(54, 31);
  Bank->SetStretch(true);
  Bank->setToolTip(QStringLiteral("单击打开您的道具仓库"));
  Bank->setCursor(Qt::PointingHandCursor);
  for (long i = 0; i <= 3; ++i) {
    lbl_score[i] = Hidden(new PlainLabel(Pic1));
    // All four score labels begin on one spot, and all four rank labels on another, 96 pixels to
    // the left.
    lbl_score[i]->setGeometry(600, 520, 161, 17);
    lbl_sort[i] = Hidden(new PlainLabel(Pic1));
    lbl_sort[i]->setGeometry(504, 520, 161, 17);
  }
  for (long i = 0; i <= 2; ++i) lbl_matchinfo[i] = Hidden(new PlainLabel(Pic1));
  Img_bg = Hidden(new PictureCtl(Pic1));
  Img_bg->resize(150, 143);
  bombPlayer = Hidden(new PictureCtl(Pic1));
  // imgLocation and the two word buttons are left visible from the start.
  imgLocation = new PictureCtl(Pic1);
  imgLocation->SetPicture(DesignPicture(QStringLiteral("location_strip.argb32")));
  imgword1 = new PictureCtl(Pic1);
  imgword2 = new PictureCtl(Pic1);
  const QColor seatText(128, 255, 255);
  for (long i = 0; i <= 3; ++i) {
    for (QLabel* l : {Nid[i], Cash[i], Level[i]}) {
      QPalette pal = l->palette();
      pal.setColor(QPalette::WindowText, seatText);
      l->setPalette(pal);
      // Every seat name, gold and level label gets the same 160×20 size and text colour.
      l->resize(160, 20);
    }
  }
}

// Creates the compass, dice, claim and hint controls, then finishes the controls made in the
// constructor: sizes, stretch, texts and design pictures.
void MainForm::CreatePlayControls() {
  ZhiNan = Hidden(new PictureCtl(Pic1));
  ZhiNan->setGeometry(8, 102, 77, 77);
  ZhiNan->SetStretch(true);  // the small screen shrinks the whole dial
  // All sixteen dice pictures start stacked at one 30×30 spot.
  for (long k = 0; k <= 15; ++k) {
    SZ_Image[k] = Hidden(new PictureCtl(Pic1));
    SZ_Image[k]->setGeometry(16, 48, 30, 30);
    SZ_Image[k]->SetStretch(true);
  }
  for (long k = 0; k <= 1; ++k) {
    Sai_Image[k] = Hidden(new PictureCtl(Pic1));
    Sai_Image[k]->resize(50, 56);
    Sai_Image[k]->SetStretch(true);
  }
  for (long i = 0; i <= 3; ++i) {
    img_TeskOne[i] = Hidden(new PictureCtl(Pic1));
    img_TeskOne[i]->resize(65, 33);
    img_TeskTwo[i] = Hidden(new PictureCtl(Pic1));
    img_TeskTwo[i]->resize(65, 25);
    img_TeskThree[i] = Hidden(new PictureCtl(Pic1));
    img_TeskThree[i]->resize(65, 25);
    pic_TeskFact[i] = Hidden(new PictureCtl(Pic1));
    pic_TeskDummy[i] = Hidden(new PictureCtl(Pic1));
    pic_TeskDummy[i]->resize(65, 33);
    pic_peng[i] = Hidden(new PictureCtl(Pic1));
  }
  for (long i = 0; i <= 5; ++i) Chi[i] = Hidden(new PictureCtl(Pic1));
  for (long i = 0; i <= 4; ++i) Gang[i] = Hidden(new PictureCtl(Pic1));
  Lbchat = new PlainLabel(Pic1);
  Lbchat->setGeometry(594, 694, 25, 33);
  Bird = Hidden(new PictureCtl(Pic1));
  Bird->SetStretch(true);
  Proponeself = new PlainLabel(Pic1);
  imgBeishu = Hidden(new PictureCtl(Pic1));
  imgBeishu->resize(80, 29);
  // Imgwealth was made in the constructor; it shares the 80×29 size of imgBeishu.
  Imgwealth->resize(80, 29);
  lblDifen = Hidden(new PlainLabel(QStringLiteral("1"), Pic1));
  lbwealth->setText(QStringLiteral("131072"));
  for (QLabel* l : {lblDifen, lbwealth}) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::green);
    l->setPalette(pal);
  }
  for (long i = 0; i <= 1; ++i) {
    imgsezi[i] = Hidden(new PictureCtl(Pic1));
    imgsezi[i]->resize(24, 24);
    imgsezi[i]->SetStretch(true);
  }
  const char* hints[] = {"骰子点数加倍", "最少金币定倍数", "个人金币数封顶"};
  for (long i = 0; i <= 2; ++i) {
    lbfont[i] = Hidden(new PlainLabel(QString::fromUtf8(hints[i]), Pic1));
    // Each hint is also its tooltip, so the whole text can be read if the 179-pixel label cuts it.
    lbfont[i]->setToolTip(lbfont[i]->text());
    lbfont[i]->resize(179, 27);
    lbfont[i]->setAlignment(Qt::AlignCenter);
    QPalette pal = lbfont[i]->palette();
    pal.setColor(QPalette::WindowText, Qt::yellow);
    lbfont[i]->setPalette(pal);
  }
  Time_Img->SetStretch(true);
  SetDesignPictureWhenShown(*Time_Img, QStringLiteral("clock.png"));
  Number->setText(QStringLiteral("9"));
  Number->setAlignment(Qt::AlignCenter);
  QPalette pal = Number->palette();
  pal.setColor(QPalette::WindowText, Qt::green);
  Number->setPalette(pal);
  // All 136 tiles start stacked at one 41×57 spot, stretched to whatever size they are later
  // given.
  for (long i = 0; i <= 135; ++i) {
    MJ_Image[i]->setGeometry(136, 120, 41, 57);
    MJ_Image[i]->SetStretch(true);
  }
  Vundo->resize(74, 130);
  Vundo->SetStretch(true);
  QV_Image->SetStretch(true);
  for (long i = 0; i <= 3; ++i) {
    Tou[i]->SetStretch(true);
    img_vip[i]->resize(41, 35);
    OK[i]->SetStretch(true);
    SetDesignPictureWhenShown(*OK[i], QStringLiteral("ready.png"));
  }
  Bird->SetPicture(DesignPicture(QStringLiteral("brand.argb32")));
  SetDesignPictureWhenShown(*imgBeishu, QStringLiteral("dice_double.png"));
  SetDesignPictureWhenShown(*Imgwealth, QStringLiteral("wealth_double.png"));
}

// Integer division truncates: 1000 twips becomes 66 pixels, and TwipsWidth then reads that back as
// 990.
void MainForm::SetTwipsGeometry(int left, int top, int width, int height) {
  setGeometry(left / 15, top / 15, width / 15, height / 15);
}

// True only when canIconify is set and returns false; with no callback set, minimising works as
// usual.
bool MainForm::MinimizeHides() const { return canIconify && !canIconify(); }

void MainForm::setVisible(bool visible) {
  // Showing a minimised window (showMinimized does) must not put it back on
  // a screen where nothing iconifies it.
  if (visible && isMinimized() && MinimizeHides()) visible = false;
  QWidget::setVisible(visible);
}

// The base handler runs first; only window state changes go on.
void MainForm::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::WindowStateChange) return;
  // Without a window manager a minimise request is silently dropped and the
  // window would stay on screen, taken for minimised, so that every later
  // minimise changed nothing. Hidden, it is out of sight until restored.
  if (isMinimized() && isVisible() && MinimizeHides()) {
    QWidget::setVisible(false);
    // The filter on the native window is what lets eventFilter see the Expose that brings the
    // window back.
    if (QWindow* native = windowHandle()) native->installEventFilter(this);
  }
  // Minimising and restoring run the resize handler.
  Q_EMIT resized();
}

// Watches the native window for an expose while the window is hidden and minimised with
// MinimizeHides true.
bool MainForm::eventFilter(QObject* watched, QEvent* e) {
  // Hidden for want of a window manager, the window is brought back by
  // whoever maps it (a task bar; the lobby): restored as a window manager
  // would restore it, so that it is seen, drawn and takes input again.
  if (e->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() &&
      !isVisible() && isMinimized() && MinimizeHides())
    QTimer::singleShot(0, this, [this] {
      if (!isVisible() && isMinimized()) showNormal();
    });
  // The event always goes on to the base filter, whether or not a restore was queued.
  return QWidget::eventFilter(watched, e);
}

// closing is emitted before the close is accepted; this handler never refuses a close.
void MainForm::closeEvent(QCloseEvent* e) {
  Q_EMIT closing();
  e->accept();
}

}  // namespace qv
