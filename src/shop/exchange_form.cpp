/*
 * Shows the prize catalogue as a grid of eight cells with a pager and two buttons. The constructor
 * makes the controls and calls InitExchangeLayout, which clones the index-0 templates into cells 1
 * to 8, places the pager and buttons, fills exchangeItems from kCatalogue and shows page curPage.
 * ShowExchangePage clears all eight cells and refills them, and the pager clicks keep curPage
 * within 1..pageCount. Button presses swap the GIF resources between pressed and normal pictures
 * and call the Links callbacks. Dragging works in two steps: Form_MouseDown records the press
 * point, and Form_MouseMove moves the window while isMoving is set.
 */
#include "shop/exchange_form.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "desk/design_picture.h"
#include "media/media.h"
#include "platform/controls.h"
#include "platform/plain_text.h"

namespace qv {

namespace {
// The window's client area and its parts, in pixels.
constexpr int kWidth = 522, kHeight = 489;
// Cells are 100 pixels square, and a prize picture sits 8 pixels inside its cell on every side, so
// it is 84 by 84.
constexpr int kCell = 100, kPicture = 84, kPictureInset = 8;
constexpr int kBarWidth = 150, kBarHeight = 45;
constexpr int kButtonWidth = 100, kButtonHeight = 30;

// One prize: its name, its first detail line and an optional second detail line, which is null
// when absent.
struct Entry {
  const char* name;
  const char* detail;
  const char* more;
};
// The prizes, in order; the picture of entry i is GIF 888 + i.
constexpr Entry kCatalogue[] = {
    {"手机话费-10元", "翡翠20000个", nullptr},
    {"手机话费-10元", "翡翠200个", "1张手机充值卡10元"},
    {"苏泊尔电压力锅", "翡翠578000个", nullptr},
    {"美的微波炉", "翡翠918000个", nullptr},
    {"iPad4-16G", "翡翠7376000个", nullptr},
    {"42寸创维电视", "翡翠6000000个", nullptr},
    {"华为手机", "翡翠2000000个", nullptr},
    {"骏网一卡通10元", "翡翠20000个", nullptr},
    {"手机话费-20元", "翡翠40000个", nullptr},
    {"手机话费-30元", "翡翠60000个", nullptr},
    {"手机话费-50元", "翡翠100000个", nullptr},
    {"骏网一卡通15元", "翡翠30000个", nullptr},
    {"小胡鸭30元", "翡翠60000个", nullptr},
    {"小胡鸭138元礼盒", "翡翠276000个", nullptr},
    {"小胡鸭238元礼盒", "翡翠476000个", nullptr},
    {"哈尔斯不锈钢保温杯", "翡翠276000个", nullptr},
    {"九阳1.5L电水壶", "翡翠178000个", nullptr},
    {"TCL电话机", "翡翠94000个", nullptr},
    {"朗科朗盛系列闪存盘", "翡翠118000个", nullptr},
    {"朗科高速优盘", "翡翠138000个", nullptr},
};

// A child picture control that scales its picture to fill the rectangle r.
PictureCtl* Stretched(QWidget* parent, const QRect& r) {
  auto* p = new PictureCtl(parent);
  p->SetStretch(true);
  p->setGeometry(r);
  return p;
}

// A label centred at the top of its box, drawn in the given font and colour over a transparent
// background.
QLabel* Caption(QWidget* parent, const QFont& font, const QColor& colour) {
  auto* l = new PlainLabel(parent);
  l->setFont(font);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  l->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(colour.name()));
  return l;
}

// Shows the control and puts it above its siblings, so later calls stack their controls higher.
void InFront(QWidget* w) {
  w->show();
  w->raise();
}
}  // namespace

ExchangeForm::ExchangeForm(QWidget* owner, Media& media, Links links)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      media_(media),
      links_(std::move(links)) {
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x14, 0x3c, 0x2c));
  setPalette(pal);
  background = Stretched(this, rect());
  background->SetPicture(DesignPicture(QStringLiteral("exchange_bg.png")));
  // Presses on the background reach the window, which drags.
  background->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Index 0 of each array is a template. Cells 1..8 copy its picture, its size and its caption
  // fonts, and then it stays hidden.
  imglist[0] = Stretched(this, QRect(0, 0, kCell, kCell));
  imglist[0]->SetPicture(DesignPicture(QStringLiteral("exchange_cell.png")));
  exchangelist[0] = Stretched(this, QRect(0, 0, kCell, kCell));
  title1[0] = Caption(this, QFont(), Qt::white);
  title2[0] = Caption(this, QFont(), Qt::green);
  exchangelist[0]->hide();
  title1[0]->hide();
  title2[0]->hide();
  scroll = Stretched(this, QRect());
  scroll->SetPicture(DesignPicture(QStringLiteral("exchange_pager.png")));
  pageDown = Stretched(this, QRect());
  pageDown->SetPicture(DesignPicture(QStringLiteral("exchange_left.png")));
  pageUp = Stretched(this, QRect());
  pageUp->SetPicture(DesignPicture(QStringLiteral("exchange_right.png")));
  QFont pageFont(QStringLiteral("宋体"));
  pageFont.setPointSize(15);
  pageFont.setBold(true);
  page = Caption(this, pageFont, Qt::white);
  // Stays 0/0 until InitExchangeItems has set curPage and pageCount and ShowExchangePage writes
  // the label again.
  page->setText(QStringLiteral("0/0"));
  QFont helpFont(QStringLiteral("宋体"));
  helpFont.setPointSize(9);
  helpFont.setBold(true);
  help = Caption(this, helpFont, QColor(255, 128, 0));
  help->setText(QStringLiteral("还有更多奖品,请浏览官网兑换页面!"));
  exchange = Stretched(this, QRect());
  img_buyvip = Stretched(this, QRect());
  for (PictureCtl* b : {pageDown, pageUp, exchange, img_buyvip})
    b->setCursor(Qt::PointingHandCursor);
  // An invisible hotspot over the close mark in the top right; Label_close_Click hides the window.
  Label_close = new PlainLabel(this);
  Label_close->setGeometry(456, 8, 41, 25);
  Label_close->setCursor(Qt::PointingHandCursor);
  Label_close->setStyleSheet(QStringLiteral("background: transparent;"));
  InitExchangeLayout();
}

// Does nothing when there is no owner. Otherwise the window's centre is placed on the owner's
// centre.
void ExchangeForm::CentreOverOwner() {
  const QWidget* main = parentWidget();
  if (!main) return;
  move(main->x() + (main->width() - width()) / 2, main->y() + (main->height() - height()) / 2);
}

void ExchangeForm::PlaceCaption(QLabel* caption, int k, int top) {
  // A caption wider than its cell and the gap would run into the next one's:
  // its letters are drawn narrower, at the same height.
  QFont font = caption->font();
  font.setStretch(QFont::Unstretched);
  caption->setFont(font);
  caption->adjustSize();
  // With a 100-pixel cell and a gap of 10, the room is 108. A 150-pixel caption first gets stretch
  // min(98, 100*108/150) = 72. If it then measures 110, the next stretch is min(70, 72*108/110) =
  // 70. Each pass lowers the stretch by at least 2, and it never goes below 50.
  const int room = imglist[k]->width() + layoutGapX - 2;
  // Glyph advances round to whole pixels, so a stretch may fall a little short.
  for (int stretch = 100; caption->width() > room && stretch > 50;) {
    stretch = std::max(50, std::min(stretch - 2, stretch * room / caption->width()));
    font.setStretch(stretch);
    caption->setFont(font);
    caption->adjustSize();
  }
  const QRect cell = imglist[k]->geometry();
  // QRect's centre of a 100-wide cell at L is L+49, so the +1 puts the caption's middle at L+50.
  caption->move(cell.center().x() + 1 - caption->width() / 2, top);
}

void ExchangeForm::InitExchangeLayout() {
  CentreOverOwner();
  imglist[0]->hide();
  title1[0]->clear();
  title2[0]->clear();
  exchangelist[0]->resize(imglist[0]->width() - 2 * kPictureInset,
                          imglist[0]->height() - 2 * kPictureInset);
  layoutTop = 70;
  layoutLeft = 45;
  layoutGapY = 55;
  layoutGapX = 10;
  // The second caption goes below the first by the line height of the template's font, not of the
  // 10-point name font.
  const int nameHeight = QFontMetrics(title1[0]->font()).height();
  // Eight cells in 4 columns and 2 rows. Columns start at 45, 155, 265 and 375, and rows at 70 and
  // 225. k = i + 1 because index 0 is the template.
  for (int i = 0; i <= 7; ++i) {
    const int col = i % 4, row = i / 4, k = i + 1;
    const int left = (imglist[0]->width() + layoutGapX) * col + layoutLeft;
    const int top = (imglist[0]->height() + layoutGapY) * row + layoutTop;
    imglist[k] = Stretched(this, QRect(left, top, imglist[0]->width(), imglist[0]->height()));
    imglist[k]->SetPicture(imglist[0]->Picture());
    imglist[k]->show();
    imglist[k]->lower();
    exchangelist[k] = Stretched(
        this, QRect(QPoint(left + kPictureInset, top + kPictureInset), exchangelist[0]->size()));
    InFront(exchangelist[k]);
    QFont nameFont = title1[0]->font();
    nameFont.setPointSize(10);
    title1[k] = Caption(this, nameFont, Qt::white);
    // The name goes just under the cell, and the detail two pixels below the name's line height.
    PlaceCaption(title1[k], k, top + kCell);
    InFront(title1[k]);
    QFont detailFont = title2[0]->font();
    detailFont.setPointSize(9);
    title2[k] = Caption(this, detailFont, Qt::green);
    PlaceCaption(title2[k], k, top + kCell + nameHeight + 2);
    InFront(title2[k]);
  }
  background->lower();
  // The pager, centred low in the window.
  layoutTop = 80;
  scroll->setGeometry((width() - kBarWidth) / 2, height() - kBarHeight - layoutTop, kBarWidth,
                      kBarHeight);
  scroll->show();
  scroll->lower();
  // Lowering the bar put it under the background, so the background is lowered again to stay
  // beneath it.
  background->lower();
  pageDown->setGeometry(scroll->x(), scroll->y(), kBarHeight, kBarHeight);
  InFront(pageDown);
  pageUp->setGeometry(scroll->x() + scroll->width() - kBarHeight, scroll->y(), kBarHeight,
                      kBarHeight);
  InFront(pageUp);
  page->setText(QString::number(curPage) + QLatin1Char('/') + QString::number(pageCount));
  page->adjustSize();
  page->move(pageDown->x() + pageDown->width() + 15, pageDown->y() + 10);
  InFront(page);
  // The bottom buttons and the hint beside the exchange button.
  layoutTop = 40;
  layoutLeft = 30;
  exchange->setGeometry(width() - kButtonWidth - layoutLeft, height() - kButtonHeight - layoutTop,
                        kButtonWidth, kButtonHeight);
  InFront(exchange);
  help->adjustSize();
  help->move(exchange->x() - help->width(), exchange->y() + exchange->height() - help->height());
  InFront(help);
  img_buyvip->setGeometry(layoutLeft, height() - kButtonHeight - layoutTop, kButtonWidth,
                          kButtonHeight);
  InFront(img_buyvip);
  InFront(Label_close);
  media_.SetPictureFromRes(421, QStringLiteral("GIF"), *img_buyvip);
  media_.SetPictureFromRes(830, QStringLiteral("GIF"), *exchange);
  // The order matters. The items must exist before the first page is shown, and ShowExchangePage
  // relies on the caption positions set above, since it re-places each caption at its current y.
  InitExchangeItems();
  ShowExchangePage(curPage);
}

void ExchangeForm::InitExchangeItems() {
  isMoving = false;
  exchangeItems.clear();
  for (const Entry& e : kCatalogue) {
    ExchangeItem item;
    item.lines << QString::fromUtf8(e.name) << QString::fromUtf8(e.detail);
    if (e.more) item.lines << QString::fromUtf8(e.more);
    // Prize i gets GIF resource 888 + i, so the catalogue order fixes each picture.
    item.picId = static_cast<int16_t>(888 + exchangeItems.size());
    exchangeItems.push_back(item);
  }
  curPage = 1;
  maxItemIndex = static_cast<int32_t>(exchangeItems.size()) - 1;
  // With 20 prizes, maxItemIndex is 19 and pageCount is 19/8 + 1 = 3.
  pageCount = static_cast<int16_t>(maxItemIndex / kPageSize + 1);
}

// Every cell is emptied first, so cells past the last prize stay blank.
void ExchangeForm::ShowExchangePage(int16_t pageNo) {
  const int first = (pageNo - 1) * kPageSize;
  for (int k = 1; k <= kPageSize; ++k) {
    title1[k]->clear();
    title2[k]->clear();
    exchangelist[k]->SetPicture(QPixmap());
  }
  // A page number below 1 shows nothing, and a page past the end gives a negative count, so
  // nothing is shown. Page 3 of 20 prizes starts at 16 and shows min(8, 19-16+1) = 4 prizes.
  const int count = first < 0 ? 0 : std::min(kPageSize, maxItemIndex - first + 1);
  for (int e = first; e < first + count; ++e) {
    const int k = e - first + 1;
    const ExchangeItem& item = exchangeItems[static_cast<std::size_t>(e)];
    media_.SetPictureFromRes(item.picId, QStringLiteral("GIF"), *exchangelist[k]);
    QStringList details;
    for (int t = 0; t < item.lines.size() && t <= 2; ++t) {
      if (t == 0)
        title1[k]->setText(item.lines[0]);
      else
        details << item.lines[t];
    }
    title2[k]->setText(details.join(QLatin1Char('\n')));
    // Each caption is narrowed again for its new text, keeping its row.
    PlaceCaption(title1[k], k, title1[k]->y());
    PlaceCaption(title2[k], k, title2[k]->y());
  }
  page->setText(QString::number(curPage) + QLatin1Char('/') + QString::number(pageCount));
  page->adjustSize();
}

void ExchangeForm::pageDown_Click() {
  if (curPage <= 1) return;
  --curPage;
  ShowExchangePage(curPage);
}

void ExchangeForm::pageUp_Click() {
  if (curPage >= pageCount) return;
  ++curPage;
  ShowExchangePage(curPage);
}

void ExchangeForm::exchange_MouseDown() {
  // The page opens only when both callbacks are set. The pressed picture 831 is shown either way,
  // and the release puts 830 back.
  if (links_.open && links_.exchangePage) links_.open(links_.exchangePage());
  media_.SetPictureFromRes(831, QStringLiteral("GIF"), *exchange);
}

void ExchangeForm::exchange_MouseUp() {
  media_.SetPictureFromRes(830, QStringLiteral("GIF"), *exchange);
}

void ExchangeForm::img_buyvip_MouseDown() {
  const QUrl address = links_.memberPage ? links_.memberPage() : QUrl();
  // With no member address, for example a blank account name, the press neither changes the
  // picture nor opens anything.
  if (address.isEmpty()) return;
  media_.SetPictureFromRes(422, QStringLiteral("GIF"), *img_buyvip);
  if (links_.open) links_.open(address);
}

void ExchangeForm::img_buyvip_MouseUp() {
  media_.SetPictureFromRes(421, QStringLiteral("GIF"), *img_buyvip);
}

void ExchangeForm::Form_MouseDown(const QPoint& local) {
  move_ = local;
  isMoving = true;
}

// The window is placed at the pointer's global position minus the press offset, so the point that
// was pressed stays under the pointer.
void ExchangeForm::Form_MouseMove(const QPoint& global) {
  if (isMoving) move(global - move_);
}

}  // namespace qv
