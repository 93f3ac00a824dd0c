#include "sarnet_seats.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/scale.h"
#include "sarnet_art.h"

namespace sarnet {

namespace {

// The avatars' places on the 1024 x 768 table: the own seat at the bottom
// left, the others in one row along the top edge.
constexpr int kOwnPlace[4] = {10, 668, 85, 90};
constexpr int kOtherLeft[4] = {0, 7, 350, 693};
constexpr int kOtherTop = 15, kOtherW = 70, kOtherH = 62;

class SeatPicture : public QWidget {
 public:
  SeatPicture(QWidget* parent, int view, SeatPictures::Notify notify)
      : QWidget(parent), view_(view), notify_(std::move(notify)) {
    setObjectName(QStringLiteral("sarnet-seat-%1").arg(view));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
  }
  void SetPicture(const QPixmap& pm) {
    picture_ = pm;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), picture_);
  }
  void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // A click as a button takes it: pressed and let go over the picture.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->pos());
    pressed_ = false;
    if (click && view_ >= 1 && notify_) notify_(SeatPictures::kClick, view_);
  }
  void mouseMoveEvent(QMouseEvent*) override {
    if (notify_) notify_(SeatPictures::kHover, view_);
  }

 private:
  int view_;
  SeatPictures::Notify notify_;
  QPixmap picture_;
  bool pressed_ = false;
};

}  // namespace

SeatPictures::~SeatPictures() { Stop(); }

void SeatPictures::Start(QWidget* mainWindow, int16_t scale, Notify notify) {
  Stop();
  mainWindow_ = mainWindow;
  scale_ = scale == 2 ? 2 : 1;
  notify_ = std::move(notify);
}

QWidget* SeatPictures::Table() const {
  if (mainWindow_.isNull()) return nullptr;
  // The table is the largest shown part of the main window (the plug-in's
  // own parts aside); a window without parts carries the pictures itself.
  QWidget* table = mainWindow_.data();
  long best = 0;
  for (QWidget* child : mainWindow_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isHidden() || child->isWindow() ||
        child->objectName().startsWith(QLatin1String("sarnet-")))
      continue;
    const long area = long{child->width()} * child->height();
    if (area > best) {
      best = area;
      table = child;
    }
  }
  return table;
}

QRect SeatPictures::Place(int view) const {
  const float s = scale_ == 2 ? 800.0f / 1024.0f : 1.0f;
  const qv::Scale sc{s, s};
  if (view == 0)
    return {sc.X(kOwnPlace[0]), sc.Y(kOwnPlace[1]), sc.X(kOwnPlace[2]), sc.Y(kOwnPlace[3])};
  return {sc.X(kOtherLeft[view]), sc.Y(kOtherTop), sc.X(kOtherW), sc.Y(kOtherH)};
}

void SeatPictures::Set(int view, const QString& avatar) {
  if (view < 0 || view > 3) return;
  const auto v = static_cast<size_t>(view);
  QWidget* table = Table();
  if (!table) return;
  // A picture whose table changed (or that the window took with it) is made anew.
  if (pictures_[v] && pictures_[v]->parentWidget() != table) delete pictures_[v].data();
  auto* picture = static_cast<SeatPicture*>(pictures_[v].data());
  if (!picture) {
    picture = new SeatPicture(table, view, notify_);
    pictures_[v] = picture;
  }
  const QRect place = Place(view);
  picture->setGeometry(place);
  picture->SetPicture(SeatPortrait(avatar, place.size()));
  picture->show();
  picture->raise();
}

void SeatPictures::Present(int view, bool present) {
  if (view < 0 || view > 3) return;
  const auto v = static_cast<size_t>(view);
  if (!pictures_[v]) return;
  pictures_[v]->setVisible(present);
  if (present) pictures_[v]->raise();
}

void SeatPictures::Clear(int view) {
  if (view < 0 || view > 3) return;
  const auto v = static_cast<size_t>(view);
  delete pictures_[v].data();  // null-safe
  pictures_[v].clear();
}

void SeatPictures::Stop() {
  for (int v = 0; v <= 3; ++v) Clear(v);
  mainWindow_.clear();
  notify_ = nullptr;
}

QWidget* SeatPictures::Picture(int view) const {
  return view >= 0 && view <= 3 ? pictures_[static_cast<size_t>(view)].data() : nullptr;
}

}  // namespace sarnet
