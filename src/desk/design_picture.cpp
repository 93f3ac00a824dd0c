#include "desk/design_picture.h"

#include <QEvent>
#include <QPixmapCache>
#include <QWidget>
#include <utility>

#include "desk/dialog_window.h"
#include "media/image_format.h"
#include "platform/controls.h"

namespace qv {

QPixmap DesignPicture(const QString& name) {
  const QString path = QStringLiteral(":/res/design/") + name;
  QPixmap pm;
  if (QPixmapCache::find(path, &pm)) return pm;
  QImage image = ReadImage(ResourceData(path));
  if (image.isNull()) return pm;
  pm = QPixmap::fromImage(std::move(image));
  QPixmapCache::insert(path, pm);
  return pm;
}

namespace {
// Runs `apply` once, before `w` is first painted.
class WhenFirstShown : public QObject {
 public:
  WhenFirstShown(QWidget& w, std::function<void()> apply) : QObject(&w), apply_(std::move(apply)) {
    w.installEventFilter(this);
  }

 protected:
  // The show event, windows' too, comes before the first paint. Not the
  // polish: every widget built is polished in the next turn of the event loop,
  // shown or not.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (apply_ && e->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      std::exchange(apply_, nullptr)();
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> apply_;
};

void OnFirstShow(QWidget& w, std::function<void()> apply) {
  if (w.isVisible())
    apply();
  else
    new WhenFirstShown(w, std::move(apply));
}
}  // namespace

void SetDesignPictureWhenShown(PictureCtl& target, const QString& name) {
  target.SetPictureWhenShown(
      PictureSize(ResourceData(QStringLiteral(":/res/design/") + name)),
      [name] { return DesignPicture(name); }, 0);
}

void SetWindowPictureWhenShown(QWidget& w, std::function<QPixmap()> picture) {
  OnFirstShow(w, [&w, picture = std::move(picture)] { SetWindowPicture(w, picture()); });
}

}  // namespace qv
