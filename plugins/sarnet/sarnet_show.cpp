#include "sarnet_show.h"

#include <QLabel>
#include <QTimer>

#include "sarnet_art.h"

namespace sarnet {

OpeningShow::~OpeningShow() { Stop(); }

void OpeningShow::Start(QWidget* parent, QPoint centre) {
  Stop();
  if (!parent) return;
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("sarnet-show"));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setGeometry(centre.x() - kShowW / 2, centre.y() - kShowH / 2, kShowW, kShowH);
  frame_ = 0;
  label->setPixmap(ShowFrame(0, kFrames));
  label->show();
  label->raise();
  // The timer belongs to the label: whoever deletes the label (Stop, or the
  // main window closing first) takes the timer with it.
  auto* timer = new QTimer(label);
  timer->setObjectName(QStringLiteral("sarnet-show-timer"));
  timer->setInterval(kStepMs);
  QObject::connect(timer, &QTimer::timeout, label, [this]() { Step(); });
  timer->start();
  label_ = label;
}

void OpeningShow::Step() {
  if (label_.isNull()) return;
  if (frame_ + 1 >= kFrames) {
    // The last picture stays until the client ends the show.
    if (auto* timer = label_->findChild<QTimer*>()) timer->stop();
    return;
  }
  ++frame_;
  label_->setPixmap(ShowFrame(frame_, kFrames));
}

void OpeningShow::Stop() {
  delete label_.data();  // null-safe; the timer goes with it
  label_.clear();
  frame_ = 0;
}

}  // namespace sarnet
