/*
 * Fits a caption into a box for the inode_pic control. The text is cut into tokens that mark where
 * a line may break. The tokens are wrapped greedily to the box width, and the lines are centred by
 * their ink. LayOutCaption retries this at sizes 0.5 px smaller until the block fits or the floor
 * is reached. It then repeats the search with over-long runs broken into single characters, and
 * returns the last attempt with fits false when nothing fits.
 */
#include "media/controls/caption_layout.h"

#include <QFontMetricsF>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "media/controls/text_metrics.h"

namespace qv {
namespace {

// Kept off the box's edges: smoothed glyph edges reach a little past their outline.
constexpr double kMargin = 1;
// For example, a set size of 12 px is tried as 12, 11.5, 11 and on down to 9 px.
constexpr double kStepPx = 0.5;

struct Token {
  QString text;
  // Marks that blanks came before the token. Wrap puts back one blank there, however many there
  // were.
  bool blankBefore = false;
  bool wide = false;  // CJK and the like: a line may break on either side
};

// Marks that must not begin a line: they stay with what they follow.
bool Closing(char32_t cp) {
  // ASCII and full-width closing marks both join what precedes them, so a line never begins with
  // one.
  static const char32_t kMarks[] = {U'.',  U',',  U';',  U':',  U'!',  U'?',  U')',  U']',
                                    U'}',  U'%',  U'，', U'。', U'、', U'；', U'：', U'！',
                                    U'？', U'）', U'」', U'》', U'…',  U'】', U'』'};
  return std::find(std::begin(kMarks), std::end(kMarks), cp) != std::end(kMarks);
}

std::vector<Token> Tokens(const QString& s) {
  std::vector<Token> tokens;
  bool blank = false;
  for (qsizetype i = 0; i < s.size();) {
    const QChar c = s[i];
    if (c.isSpace()) {
      blank = true;
      ++i;
      continue;
    }
    // A surrogate pair is taken as one piece, so characters outside the BMP are never split.
    const qsizetype len = c.isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
    const char32_t cp = len == 2 ? QChar::surrogateToUcs4(c, s[i + 1]) : c.unicode();
    const QString piece = s.mid(i, len);
    // Code points from 0x2E80 up count as wide, which covers the CJK ranges.
    const bool wide = cp >= 0x2E80;
    // For example, "Hello, 世界!" gives "Hello,", then "世" marked with a blank before it, then "界!".
    // Latin letters run together, wide characters stand alone, and "!" joins "界".
    const bool joins = !tokens.empty() && !blank && (Closing(cp) || (!wide && !tokens.back().wide));
    if (joins)
      tokens.back().text += piece;
    else
      tokens.push_back({piece, blank, wide});
    blank = false;
    i += len;
  }
  return tokens;
}

// A run too long for a line of its own is broken between any two characters.
std::vector<Token> Broken(const std::vector<Token>& tokens, const QFontMetricsF& fm, double width) {
  std::vector<Token> out;
  for (const Token& t : tokens) {
    // Only a token wider than the line is split. Its pieces are marked wide, and only the first
    // keeps the blank before it.
    if (fm.tightBoundingRect(t.text).width() <= width) {
      out.push_back(t);
      continue;
    }
    for (qsizetype i = 0; i < t.text.size();) {
      const qsizetype len = t.text[i].isHighSurrogate() && i + 1 < t.text.size() ? 2 : 1;
      out.push_back({t.text.mid(i, len), i == 0 && t.blankBefore, true});
      i += len;
    }
  }
  return out;
}

std::vector<QString> Wrap(const std::vector<Token>& tokens, const QFontMetricsF& fm, double width) {
  std::vector<QString> lines;
  for (const Token& t : tokens) {
    // The first token opens a line even when it is too wide. Place then reports the overflow
    // through fits.
    if (lines.empty()) {
      lines.push_back(t.text);
      continue;
    }
    const QString joined =
        lines.back() + (t.blankBefore ? QStringLiteral(" ") : QString()) + t.text;
    if (fm.tightBoundingRect(joined).width() <= width)
      lines.back() = joined;
    else
      lines.push_back(t.text);
  }
  return lines;
}

CaptionLayout Place(const std::vector<QString>& texts, const QFont& font, QSize box,
                    const QImage& target, bool* fits) {
  const QFontMetricsF fm = MetricsFor(font, target);
  const double width = box.width() - 2 * kMargin, height = box.height() - 2 * kMargin;
  // One band for every line, so that the lines stand evenly whatever they hold.
  double top = 0, bottom = 0, widest = 0;
  std::vector<QRectF> inks;
  for (const QString& t : texts) {
    const QRectF ink = fm.tightBoundingRect(t);
    inks.push_back(ink);
    top = std::min(top, ink.top());
    bottom = std::max(bottom, ink.bottom());
    widest = std::max(widest, ink.width());
  }
  const double band = bottom - top;
  // The gap between lines is 8% of the font height, rounded, and at least 1 px.
  const double lead = std::max(1.0, std::round(fm.height() * 0.08));
  const double block = texts.size() * band + (texts.size() - 1) * lead;
  *fits = widest <= width && block <= height;
  CaptionLayout layout;
  layout.font = font;
  // top is at or above the baseline (0 or less), so subtracting it moves the first baseline down
  // from the centred block's top edge.
  double y = (box.height() - block) / 2 - top;
  for (size_t i = 0; i < texts.size(); ++i) {
    // Each line is centred by its own ink rather than its advance width. The left bearing is taken
    // out, and positions are rounded to whole pixels.
    const double x = (box.width() - inks[i].width()) / 2 - inks[i].left();
    layout.lines.push_back({texts[i], QPointF(std::round(x), std::round(y))});
    y += band + lead;
  }
  return layout;
}

}  // namespace

CaptionLayout LayOutCaption(const QString& caption, const QFont& font, QSize box,
                            const QImage& target) {
  const std::vector<Token> tokens = Tokens(caption);
  // An empty caption or an empty box counts as fitting and has no lines.
  if (tokens.empty() || box.isEmpty()) return {font, {}, true};
  const double dpi = MetricsFor(font, target).fontDpi();
  // The set size is turned into pixels at the target's DPI. A font sized in pixels is used as it
  // is.
  const double setPx = font.pointSizeF() > 0 ? font.pointSizeF() * dpi / 72 : font.pixelSize();
  // A set size already under the floor becomes the floor itself, so a small caption is never
  // enlarged.
  const double floorPx = std::min(setPx, kCaptionFloorPx);
  const double width = box.width() - 2 * kMargin;
  CaptionLayout layout;
  // Whole runs first; only when they cannot fit even at the smallest size are
  // long runs broken.
  for (bool breakRuns : {false, true}) {
    for (double px = setPx;; px -= kStepPx) {
      px = std::max(px, floorPx);
      QFont f = font;
      f.setPointSizeF(px * 72 / dpi);
      const QFontMetricsF fm = MetricsFor(f, target);
      bool fits = false;
      layout = Place(Wrap(breakRuns ? Broken(tokens, fm, width) : tokens, fm, width), f, box,
                     target, &fits);
      layout.fits = fits;
      if (fits) return layout;
      // The floor size is tried once. The loop then gives up, leaving the outer loop to retry with
      // broken runs.
      if (px <= floorPx) break;
    }
  }
  return layout;
}

}  // namespace qv
