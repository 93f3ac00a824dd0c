// Avatars and the animated chat emoticons, drawn from colour emoji.
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "paint_kit.h"
#include "picture.h"

namespace qv::picgen {
namespace {

constexpr double kPi = 3.14159265358979;

// The avatar id picks from these ten-entry tables: ids from 401 index kFemale at id - 401 and
// lower ids index kMale at id - 191, so only 191..200 and 401..410 land inside them (id 405 gives
// kFemale[4], id 195 gives kMale[4]).
const char* const kMale[] = {"👨",    "👨‍🦰", "👨‍🦱", "👨‍🦳",   "👨‍🦲",
                             "🧔", "👴",           "👦",           "👱‍♂️", "👲"};
const char* const kFemale[] = {"👩", "👩‍🦰", "👩‍🦱", "👩‍🦳", "👱‍♀️",
                               "👧", "👵",           "🧕",        "👸",           "👩‍🦲"};

enum class Motion { Bounce, Pulse, Wobble, Shake, Spin };

struct Emoticon {
  const char* emoji;
  Motion motion;
  const char* extra;  // a small second emoji that floats up, or nullptr
};

const Emoticon kEmoticons[] = {
    {"😀", Motion::Bounce, nullptr}, {"😂", Motion::Shake, "💧"},      {"😍", Motion::Pulse, "❤️"},
    {"😭", Motion::Shake, "💧"},      {"😡", Motion::Pulse, "💢"},      {"😱", Motion::Pulse, nullptr},
    {"😎", Motion::Bounce, nullptr}, {"😴", Motion::Wobble, "💤"},     {"🤔", Motion::Wobble, "❓"},
    {"👍", Motion::Bounce, nullptr}, {"👏", Motion::Pulse, "✨"},      {"🙏", Motion::Bounce, nullptr},
    {"💪", Motion::Pulse, nullptr},  {"🌹", Motion::Wobble, nullptr}, {"💣", Motion::Shake, "💥"},
    {"🎉", Motion::Spin, "✨"},       {"😜", Motion::Wobble, nullptr}, {"😘", Motion::Pulse, "💋"},
};

constexpr int kFrames = 8;

}  // namespace

Picture RenderAvatar(int id, QSize size) {
  const bool female = id >= 401;
  const int n = female ? id - 401 : id - 191;
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  const QRectF box(0, 0, size.width(), size.height());
  const QColor tint = female ? QColor(0xE8, 0x7A, 0xA8) : QColor(0x4A, 0x86, 0xD0);
  // The light centre sits 10 px above the middle and the gradient reaches three quarters of the
  // width, so the lower corners take the darker tint.
  QRadialGradient g(box.center() - QPointF(0, 10), box.width() * 0.75);
  g.setColorAt(0, tint.lighter(150));
  g.setColorAt(1, tint.darker(130));
  p.setPen(QPen(QColor(0xF0, 0xD0, 0x70), 2));
  p.setBrush(g);
  p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
  // The emoji box leaves 8 px at each side, 6 px at the top and 8 px at the bottom.
  DrawEmoji(p, QRectF(8, 6, size.width() - 16, size.height() - 14),
            QString::fromUtf8(female ? kFemale[n] : kMale[n]));
  return Still(image);
}

Picture RenderEmoticon(int id, QSize size) {
  // Id 668 is the first of the eighteen entries, so ids 668..685 are the ones that fall inside the
  // table.
  const Emoticon& e = kEmoticons[id - 668];
  // The faces are rasterised once, at 128 and 48 px, and only scaled in each frame.
  const QImage face = EmojiImage(QString::fromUtf8(e.emoji), 128);
  const QImage extra = e.extra ? EmojiImage(QString::fromUtf8(e.extra), 48) : QImage();
  Picture pic;
  // Eight frames of 10 hundredths each make one loop of 0.8 s.
  pic.delayCs = 10;
  for (int f = 0; f < kFrames; ++f) {
    // The phase steps by an eighth of a turn and stops short of 2π, so the last frame leads back
    // into the first without a repeated pose.
    const double phase = 2 * kPi * f / kFrames;
    QImage frame = Canvas(size);
    QPainter p(&frame);
    Prepare(p);
    const qreal w = size.width(), h = size.height();
    qreal side = w * 0.78, dx = 0, dy = 0, angle = 0;
    switch (e.motion) {
      case Motion::Bounce:
        // |sin| peaks twice per loop, giving two hops: with h = 64, dy runs from 3.2 (resting
        // below centre) up to -4.48.
        dy = -std::abs(std::sin(phase)) * h * 0.12 + h * 0.05;
        break;
      case Motion::Pulse:
        // The side swings between 0.78 and 1.02 of 0.78 w.
        side *= 0.9 + 0.12 * std::sin(phase);
        break;
      case Motion::Wobble:
        angle = 14 * std::sin(phase);
        break;
      case Motion::Shake:
        // The doubled phase shakes left and right twice per loop.
        dx = w * 0.06 * std::sin(2 * phase);
        break;
      case Motion::Spin:
        // The face turns 45° per frame and one full turn per loop.
        angle = 360.0 * f / kFrames;
        side *= 0.9;
        break;
    }
    // Moving the origin to the centre first makes rotate() turn the face about its middle.
    p.translate(w / 2 + dx, h / 2 + dy);
    p.rotate(angle);
    p.drawImage(QRectF(-side / 2, -side / 2, side, side), face);
    // The transform is reset so the small emoji is placed in plain picture coordinates.
    p.resetTransform();
    if (!extra.isNull()) {
      // The small emoji rises along the upper right, growing and shrinking
      // (GIF has no partial transparency to fade it with).
      const double t = double(f) / kFrames;
      // t runs from 0 to 7/8, so s grows from 0.18 w to 0.32 w at t = 0.5 and shrinks again.
      const qreal s = w * (0.18 + 0.14 * std::sin(kPi * t));
      // The centre stays at 0.8 w while y climbs from 0.5 h to 0.15 h at the last frame.
      p.drawImage(QRectF(w * 0.8 - s / 2, h * (0.5 - 0.4 * t) - s / 2, s, s), extra);
    }
    // Painting is ended before the frame is copied into the picture.
    p.end();
    pic.frames.push_back(frame);
  }
  return pic;
}

}  // namespace qv::picgen
