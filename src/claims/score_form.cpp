#include "claims/score_form.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "claims/form_window.h"
#include "claims/name_label.h"
#include "platform/controls.h"

namespace qv {

namespace {
constexpr int kWidth = 636;
constexpr int kHeight = 451;

// 0..3 the seats' score items, 4..7 their final-score lines.
const QRect kStateRects[8] = {
    {6, 74, 148, 243}, {162, 74, 149, 243}, {320, 74, 152, 243}, {481, 74, 149, 243},
    {8, 328, 147, 26}, {160, 328, 151, 26}, {320, 328, 151, 26}, {480, 328, 147, 26},
};
constexpr int kColumnLeft[4] = {8, 168, 328, 488};  // avatars; names sit 48 to their right
const QRect kMinimiseRect(584, 8, 19, 23);
const QRect kCloseRect(608, 8, 23, 21);
constexpr int kTileTop = 376;
constexpr int kTemplateLeft = 24;  // the hidden template; a display moves the row onto it
constexpr int kFirstTileLeft = 72;
constexpr int kTileWidth = 40;
constexpr int kTileHeight = 61;

QPixmap Design() {
  QPixmap pm = BlankDesign(kWidth, kHeight);
  QPainter p(&pm);
  for (int i = 0; i < 4; ++i) {
    const QRect& list = kStateRects[i];
    // Near black under the names: one of them turns red after a win.
    DrawTotalCell(p, QRect(list.left() - 2, 20, list.width() + 4, 50));
    DrawPanel(p, list.adjusted(-3, -3, 3, 3));
    DrawPanel(p, kStateRects[i + 4].adjusted(-3, -3, 3, 3));
  }
  DrawPanel(p, QRect(6, 370, kWidth - 12, 75));
  DrawOrnament(p, kWidth / 2, 3);
  DrawMinimiseSign(p, kMinimiseRect);
  DrawCloseSign(p, kCloseRect);
  return pm;
}

// A colour value 0x00BBGGRR; negative values name system colours, which
// these lists show as plain black.
QColor FromColorValue(int32_t value) {
  if (value < 0) return Qt::black;
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// A won hand has 18 lines (19 on a wealth table) in a 243-pixel column:
// rows of a fixed 12 pixels for a 12-pixel face, whatever line spacing the
// installed font asks for.
constexpr int kListFontPixels = 12;
constexpr int kRowHeight = 12;
class FixedRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
  }
};

PictureCtl* NewTile(QWidget* parent, int left) {
  auto* tile = new PictureCtl(parent);
  tile->setGeometry(left, kTileTop, kTileWidth, kTileHeight);
  tile->SetStretch(true);
  tile->hide();
  return tile;
}
}  // namespace

ScoreForm::ScoreForm() {
  MakeFormWindow(*this, kWidth, kHeight);
  SetDesign(*this, &Design);
  auto* drag = new WindowDrag(this);

  QFont listFont = FormFont(9, true);
  listFont.setPixelSize(kListFontPixels);
  for (long i = 0; i <= 7; ++i) {
    auto* list = new QListWidget(this);
    list->setGeometry(kStateRects[i]);
    list->setFont(listFont);
    list->setFrameShape(QFrame::NoFrame);  // the design draws the panel around it
    list->setItemDelegate(new FixedRows(list));
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, FormListBack());
    list->setPalette(pal);
    drag->AddHandle(list);
    drag->AddHandle(list->viewport());
    State[i] = list;
    SetListColor(i, i < 4 ? 0 : 0xFF);
  }

  yifupai[0] = NewTile(this, kTemplateLeft);
  yifupai[1] = NewTile(this, kFirstTileLeft);
  ImageBj = new PictureCtl(this);
  ImageBj->setGeometry(312, 376, 44, 65);
  ImageBj->hide();

  for (long i = 0; i <= 3; ++i) {
    Tou[i] = new PictureCtl(this);
    Tou[i]->setGeometry(kColumnLeft[i], 25, 45, 41);
    Tou[i]->SetStretch(true);
    drag->AddHandle(Tou[i]);
    ID[i] = new NameLabel(this, 14);
    ID[i]->move(kColumnLeft[i] + 48, 38);
    StyleFormLabel(ID[i], FormNameText(), 10.5);
    drag->AddHandle(ID[i]);
  }

  const QRect signs[2] = {kMinimiseRect, kCloseRect};
  for (long i = 0; i <= 1; ++i) {
    Image1[i] = new PictureCtl(this);
    Image1[i]->setGeometry(signs[i]);
    Image1[i]->setCursor(Qt::PointingHandCursor);
    HideOnClick(Image1[i], this);
  }
}

void ScoreForm::CreateTileSlots() {
  for (long k = 2; k <= 19; ++k)
    if (!yifupai[k])
      yifupai[k] = NewTile(this, kFirstTileLeft + static_cast<int>(k - 1) * kTileWidth);
}

void ScoreForm::SetListColor(int list, int32_t colorValue) {
  QListWidget* target = State[list];
  listColor_[list] = colorValue;
  // Items carry no colour of their own, so the palette covers later ones too.
  QPalette pal = target->palette();
  pal.setColor(QPalette::Text, FromColorValue(colorValue));
  target->setPalette(pal);
}

int32_t ScoreForm::ListColor(int list) const { return listColor_[list]; }

void ScoreForm::MarkWinnerName(long seat) {
  for (long i = 0; i <= 3; ++i) {
    QPalette pal = ID[i]->palette();
    pal.setColor(QPalette::WindowText, i == seat ? QColor(255, 0, 0) : QColor(0, 255, 0));
    ID[i]->setPalette(pal);
  }
}

}  // namespace qv
