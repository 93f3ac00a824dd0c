// The speech-bubble windows: shaping, placing, fading, and the bubbles of all
// seats as the table and the main window's state act on them.
#include "chat/speak_box.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "chat/chat.h"
#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/plain_text.h"
#include "platform/scale.h"

namespace qv {

namespace {
constexpr int kTwips = 15;
// One fade step. The fade's steps and hold were chosen on a desktop whose
// timers tick about every 15.6 ms whatever interval is asked for; run at a
// real millisecond the bubble would be gone in a third of a second, so each
// step takes the period that fade was tuned to (about five seconds in all).
constexpr int kFadeStepMs = 16;
const QString kCaption = QStringLiteral("speakbox");

QString SeatTag(int seat) { return QStringLiteral("speak") + QString::number(seat); }

// Twips times a layout scale, in pixels.
int Px(double twips, float scale) {
  return static_cast<int>(RoundHalfEven(twips * scale / kTwips));
}

struct Shape {
  QSize size;
  QRect body;
  QPolygonF tail;
};

Shape ShapeOf(int seat) {
  switch (seat) {
    case 0:  // tail at the bottom left, down and to the left
      return {{174, 92}, {6, 4, 160, 66}, QPolygonF({{26, 68}, {48, 68}, {8, 90}})};
    case 1:  // tail on the left side
      return {{198, 92}, {28, 6, 160, 76}, QPolygonF({{30, 30}, {30, 52}, {2, 40}})};
    case 2:  // tail at the top left, pointing up
      return {{208, 104}, {6, 26, 190, 68}, QPolygonF({{30, 28}, {56, 28}, {34, 2}})};
    case 3:  // tail on the right side
      return {{208, 104}, {6, 10, 172, 80}, QPolygonF({{176, 36}, {176, 60}, {205, 48}})};
    default:
      return {};
  }
}
}  // namespace

QImage SpeakBoxPicture(int seat) {
  const Shape s = ShapeOf(seat);
  if (s.size.isEmpty()) return {};
  QImage img(s.size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  QPainterPath outline;
  outline.addRoundedRect(s.body, 14, 14);
  QPainterPath tail;
  tail.addPolygon(s.tail);
  tail.closeSubpath();
  outline = outline.united(tail);
  p.fillPath(outline.translated(3, 3), QColor(128, 128, 128));
  p.fillPath(outline, Qt::white);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.drawPath(outline);
  return img;
}

QRegion SpeakBoxRegion(const QImage& picture, const QColor& background) {
  QImage drawn(picture.size(), QImage::Format_RGB32);
  drawn.fill(background);
  {
    QPainter p(&drawn);
    p.drawImage(0, 0, picture);
  }
  QRegion region;
  if (drawn.isNull()) return region;
  const QRgb bg = drawn.pixel(0, 0);
  const int lastX = drawn.width() - 1, lastY = drawn.height() - 1;
  for (int y = 0; y <= lastY; ++y) {
    int start = -1;
    for (int x = 0; x <= lastX; ++x) {
      const bool differs = drawn.pixel(x, y) != bg;
      if (start < 0 && differs) start = x;
      if (start >= 0 && (!differs || x == lastX)) {
        region += QRect(start, y, x - start, 1);
        start = -1;
      }
    }
  }
  return region;
}

frmSpeakBox::frmSpeakBox(Clock& clock, std::function<SpeakFrame()> f)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      frame(std::move(f)) {
  setWindowTitle(kCaption);
  setAttribute(Qt::WA_ShowWithoutActivating);
  labPhrase = new PlainLabel(this);
  labPhrase->resize(2100 / kTwips, 750 / kTwips);
  labPhrase->setWordWrap(true);
  labPhrase->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(10.5);
  labPhrase->setFont(font);
  tmrFadeIn = std::make_unique<Timer>(clock, [this] { tmrFadeIn_Timer(); });
  tmrFadeIn->SetInterval(kFadeStepMs);
}

frmSpeakBox::~frmSpeakBox() = default;

bool frmSpeakBox::Shape(int16_t seat) {
  QImage picture = SpeakBoxPicture(seat);
  if (picture.isNull()) return false;
  seat_ = seat;
  setProperty("tag", SeatTag(seat));
  picture_ = std::move(picture);
  hide();
  setFixedSize(picture_.size());
  setMask(SpeakBoxRegion(picture_, palette().color(QPalette::Button)));
  return true;
}

void frmSpeakBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  p.drawImage(0, 0, picture_);
}

void frmSpeakBox::showMe(int16_t seat, const QString& text, int16_t peak, int16_t fadeIn,
                         int16_t fadeOut, int16_t hold) {
  const SpeakFrame m = frame ? frame() : SpeakFrame{};
  static constexpr int kPlace[4][2] = {{1500, 8550}, {1050, 3000}, {6150, 1050}, {11400, 3000}};
  if (seat >= 0 && seat <= 3)
    move(m.mainPos.x() + Px(kPlace[seat][0], m.sx), m.mainPos.y() + Px(kPlace[seat][1], m.sy));
  peak_ = peak;
  stepIn_ = fadeIn;
  stepOut_ = fadeOut;
  hold_ = hold;
  labPhrase->setText(text);
  tmrFadeIn->SetEnabled(true);
  counter_ = 0;
}

void frmSpeakBox::tmrFadeIn_Timer() {
  counter_ = static_cast<int16_t>(counter_ + stepIn_);
  if (counter_ < peak_) SetWindowAlpha(counter_);
  if (counter_ > peak_ + hold_) {
    peak_ = static_cast<int16_t>(peak_ - stepOut_);
    SetWindowAlpha(peak_);
    if (peak_ <= 1) {
      tmrFadeIn->SetEnabled(false);
      labPhrase->setText(QString());
      // Hidden, not parked off the screen: a window manager keeps part of
      // any window on the screen, and a parked bubble would stay over the
      // table's edge. The window stays for the seat's next phrase.
      hide();
    }
  }
}

void frmSpeakBox::SetWindowAlpha(int16_t alpha) {
  if (alpha < 0 || alpha > 255) return;
  alpha_ = alpha;
  setWindowOpacity(alpha / 255.0);
}

void frmSpeakBox::SetTopMost(bool on) {
  if (TopMost() == on) return;
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) show();
}

bool frmSpeakBox::TopMost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void Chat::ShowSpeakBox(int16_t seat) {
  if (seat < 0 || seat > 3 || SpeakBox(seat)) return;
  std::unique_ptr<frmSpeakBox, ChatWindowDeleter> box(new frmSpeakBox(*c.svc.clock, [this] {
    const MainForm& f = *c.mainForm;
    return SpeakFrame{f.pos(), c.session.ScaleX, c.session.ScaleY};
  }));
  if (!box->Shape(seat)) return;
  frmSpeakBox& w = *box;
  w.labPhrase->setText(QStringLiteral("  "));
  const SpeakFrame m = w.frame();
  const float sx = m.sx, sy = m.sy;
  static constexpr int kLabel[4][2] = {{260, 180}, {570, 350}, {450, 620}, {270, 470}};
  w.labPhrase->move(Px(kLabel[seat][0], sx), Px(kLabel[seat][1], sy));
  switch (seat) {
    case 0:
      w.move(-w.width(), m.mainPos.y() + Px(8550, sy));
      break;
    case 1:
      w.move(-w.width(), m.mainPos.y() + Px(3000, sy));
      break;
    case 2:
      w.move(m.mainPos.x() + Px(6150, sx), -w.height() + Px(40, sy));
      break;
    default:
      w.move(m.mainPos.x() + Px(11400, sx), -w.height());
      break;
  }
  w.SetTopMost(true);
  w.show();
  speakBoxes_.push_back(std::move(box));
}

frmSpeakBox* Chat::SpeakBox(int16_t seat) const {
  const QString tag = SeatTag(seat);
  for (const auto& w : speakBoxes_)
    if (w->property("tag").toString() == tag) return w.get();
  return nullptr;
}

std::vector<frmSpeakBox*> Chat::SpeakBoxes() const {
  std::vector<frmSpeakBox*> out;
  for (const auto& w : speakBoxes_)
    if (w->windowTitle() == kCaption) out.push_back(w.get());
  return out;
}

// Minimised: the bubbles hide. Restored: each one also stops its fade and
// turns transparent, so none comes back half faded; the next phrase shows it.
void Chat::HideSpeakBoxes() {
  if (c.mainForm->isMinimized()) {
    for (frmSpeakBox* w : SpeakBoxes()) w->hide();
    return;
  }
  for (frmSpeakBox* w : SpeakBoxes()) {
    w->tmrFadeIn->SetEnabled(false);
    w->SetWindowAlpha(0);
    w->hide();
    w->SetTopMost(true);
  }
}

void Chat::UnloadSpeakBoxes() { speakBoxes_.clear(); }

}  // namespace qv
