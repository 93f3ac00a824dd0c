/*
 * Checks inode_pic, a picture button that draws one of its pictures for its state: 0 normal, 1
 * mouse over, 2 selected, or the disabled picture while disabled. Mouse events change the state
 * when the needed picture is present and are passed on as signals, with Click sent on selection.
 * White pixels of the shown picture are left undrawn and do not take the mouse. A caption drawn
 * over the picture needs a font name, a text and a size, and is laid out to fit small buttons. The
 * tests also cover init, the pointer icon, the two ways to assign the normal picture, values read
 * from a stored map, and errors raised in signal handlers.
 */
#include "media/controls/inode_pic.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

#include "control_render.h"
#include "media/controls/caption_layout.h"
#include "platform/run_time_error.h"

namespace qv::test {
namespace {

// Four distinct colours, so that a single sampled pixel tells which picture is drawn.
const QColor kNormal(0, 0, 200), kOver(0, 200, 0), kSelected(200, 0, 0), kDisabled(90, 90, 90);

// Pictures of 40 x 20 with a white 4 x 4 top left corner.
QPixmap Pic(QColor c) { return Solid(QSize(40, 20), c, Qt::white); }

// Press and double-click hold the button, while release and move hold none, and a move reports no
// button of its own. Shift is always held, which is why MouseMove later reports 1 as its second
// value.
void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                    ? Qt::NoButton
                                    : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)),
                type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::ShiftModifier);
  QApplication::sendEvent(&w, &e);
}

class InodePicTest : public ::testing::Test {
 protected:
  QWidget host;
  // Created with host as parent, so host deletes it.
  inode_pic* ctl = new inode_pic(&host);
  std::vector<std::string> events;

  void SetUp() override {
    host.resize(200, 100);
    ctl->setGeometry(10, 10, 40, 20);
    host.show();
    // init comes before the pictures, because it clears them.
    ctl->init();
    ctl->SetMouseOriPic(Pic(kNormal));
    ctl->SetMouseInPic(Pic(kOver));
    ctl->SetiSelectPic(Pic(kSelected));
    ctl->SetiNotPic(Pic(kDisabled));
    ctl->refresh();
    // Each handler records its signal with its arguments. The Click handler also records the state
    // and what is drawn at that moment, so a test can tell whether the redraw came before the
    // Click.
    QObject::connect(ctl, &inode_pic::MouseMove, [this](qint16 b, qint16 s, float x, float y) {
      events.push_back("MouseMove " + std::to_string(b) + " " + std::to_string(s) + " " +
                       std::to_string(int(x)) + "," + std::to_string(int(y)));
    });
    QObject::connect(ctl, &inode_pic::MouseDown, [this](qint16 b, qint16, float, float) {
      events.push_back("MouseDown " + std::to_string(b));
    });
    QObject::connect(ctl, &inode_pic::MouseUp, [this] { events.push_back("MouseUp"); });
    QObject::connect(ctl, &inode_pic::DblClick, [this] { events.push_back("DblClick"); });
    QObject::connect(ctl, &inode_pic::Click, [this] {
      events.push_back("Click state " + std::to_string(ctl->iState()) + " shows " + Shown());
    });
  }
  std::string Shown() {
    // (20, 15) lies outside the white 4 × 4 corner. An alpha of 0 there means no picture is drawn.
    const QColor c = QColor::fromRgba(RenderControl(*ctl).pixel(20, 15));
    if (c.alpha() == 0) return "nothing";
    if (c == kNormal) return "normal";
    if (c == kOver) return "over";
    if (c == kSelected) return "selected";
    if (c == kDisabled) return "disabled";
    return "other";
  }
};

TEST_F(InodePicTest, ShowsThePictureOfItsState) {
  struct Case {
    bool enabled;
    uint8_t state;
    bool withDisabledPic;
    const char* shown;
  } cases[] = {
      {true, 0, true, "normal"},    {true, 1, true, "over"},      {true, 2, true, "selected"},
      {true, 5, true, "nothing"},   {false, 0, true, "disabled"}, {false, 2, true, "disabled"},
      {false, 2, false, "nothing"}, {true, 2, false, "selected"},
  };
  for (const auto& c : cases) {
    ctl->SetiNotPic(c.withDisabledPic ? Pic(kDisabled) : QPixmap());
    ctl->SetEnabled(c.enabled);
    ctl->SetiState(c.state);
    EXPECT_EQ(Shown(), c.shown) << c.enabled << " " << int(c.state) << " " << c.withDisabledPic;
  }
}

TEST_F(InodePicTest, StateChangesNeedTheirPictures) {
  enum Act { In, Out, Select };
  struct Case {
    uint8_t from;
    Act act;
    bool overPic, normalPic, selectPic, enabled;
    uint8_t to;
    bool click;
  } cases[] = {
      {0, In, true, true, true, true, 1, false},    {0, In, false, true, true, true, 0, false},
      {1, Out, true, true, true, true, 0, false},   {1, Out, true, false, true, true, 1, false},
      {0, Select, true, true, true, true, 2, true}, {1, Select, true, true, true, true, 2, true},
      {7, Select, true, true, true, true, 2, true}, {0, Select, true, true, false, true, 0, true},
      {2, In, true, true, true, true, 2, false},    {2, Out, true, true, true, true, 2, false},
      {2, Select, true, true, true, true, 2, true}, {0, In, true, true, true, false, 0, false},
      {1, Out, true, true, true, false, 1, false},  {0, Select, true, true, true, false, 0, false},
  };
  for (const auto& c : cases) {
    ctl->SetEnabled(true);
    ctl->SetMouseInPic(c.overPic ? Pic(kOver) : QPixmap());
    ctl->SetMouseOriPic(c.normalPic ? Pic(kNormal) : QPixmap());
    ctl->SetiSelectPic(c.selectPic ? Pic(kSelected) : QPixmap());
    ctl->SetiState(c.from);
    ctl->SetEnabled(c.enabled);
    events.clear();
    if (c.act == In) ctl->MouseIn();
    if (c.act == Out) ctl->MouseOut();
    if (c.act == Select) ctl->SelectItem();
    EXPECT_EQ(ctl->iState(), c.to) << int(c.from) << " act " << c.act << " enabled " << c.enabled;
    // Click counts as sent when exactly one event was recorded, which only Click can add here.
    EXPECT_EQ(events.size() == 1, c.click) << int(c.from) << " act " << c.act;
  }
}

TEST_F(InodePicTest, MouseEventsInTheirOrder) {
  Send(*ctl, QEvent::MouseMove, {20, 10});
  EXPECT_EQ(ctl->iState(), 1);
  Send(*ctl, QEvent::MouseButtonPress, {20, 10});
  Send(*ctl, QEvent::MouseButtonRelease, {20, 10});
  Send(*ctl, QEvent::MouseButtonDblClick, {20, 10});
  // Press alone selects: Click comes between MouseDown and MouseUp, with state 2 already painted.
  // A left button reads as 1 in MouseDown.
  EXPECT_EQ(events,
            (std::vector<std::string>{"MouseMove 0 1 20,10", "MouseDown 1",
                                      "Click state 2 shows selected", "MouseUp", "DblClick"}));
}

TEST_F(InodePicTest, MoveWithoutMouseOverPictureKeepsTheState) {
  ctl->SetMouseInPic(QPixmap());
  // (5, 5) is outside the white corner. The move is still reported, but without an over picture
  // the state stays 0.
  Send(*ctl, QEvent::MouseMove, {5, 5});
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(ctl->iState(), 0);
}

TEST_F(InodePicTest, DisabledControlTakesNoMouseInput) {
  ctl->SetEnabled(false);
  // A disabled control emits no signal, and its state stays 0.
  for (auto t : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    Send(*ctl, t, {20, 10});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ctl->iState(), 0);
}

TEST_F(InodePicTest, SelectingASelectedControlClicksWithoutRedrawing) {
  ctl->SelectItem();
  // Had Click caused a redraw, Shown would now read "over".
  ctl->SetiSelectPic(Pic(kOver));  // stored only: a redraw would show it
  events.clear();
  ctl->SelectItem();
  EXPECT_EQ(events, (std::vector<std::string>{"Click state 2 shows selected"}));
}

TEST_F(InodePicTest, DisablingASelectedControlAndBack) {
  // Disabling keeps state 2, so re-enabling brings the selected picture back.
  ctl->SetiState(2);
  ctl->SetEnabled(false);
  EXPECT_EQ(Shown(), "disabled");
  ctl->SetEnabled(true);
  EXPECT_EQ(Shown(), "selected");
}

TEST_F(InodePicTest, WhitePixelsAreNeitherDrawnNorHit) {
  const QImage shot = RenderControl(*ctl);
  EXPECT_EQ(qAlpha(shot.pixel(1, 1)), 0);
  // Host point (11, 11) is control pixel (1, 1), inside the white corner, so it hits nothing. Host
  // (30, 20) is control (20, 10) and hits the control.
  EXPECT_EQ(host.childAt(11, 11), nullptr);
  EXPECT_EQ(host.childAt(30, 20), ctl);
  // A state without a picture keeps the last outline.
  ctl->SetiState(5);
  EXPECT_EQ(host.childAt(11, 11), nullptr);
  EXPECT_EQ(host.childAt(30, 20), ctl);
  // The selected picture's own outline: white on its right half.
  QPixmap half = Pic(kSelected);
  {
    QImage img = half.toImage();
    for (int y = 0; y < 20; ++y)
      for (int x = 20; x < 40; ++x) img.setPixelColor(x, y, Qt::white);
    half = QPixmap::fromImage(img);
  }
  ctl->SetiSelectPic(half);
  ctl->SetiState(2);
  // With the right half white, control x 10 (host 20) still hits, while control x 30 (host 40) is
  // neither hit nor drawn.
  EXPECT_EQ(host.childAt(11, 11), nullptr);
  EXPECT_EQ(host.childAt(20, 20), ctl);
  EXPECT_EQ(host.childAt(40, 20), nullptr);
  EXPECT_EQ(qAlpha(RenderControl(*ctl).pixel(30, 10)), 0);
}

// Pixels mostly of the yellow caption colour (text edges are smoothed).
QRect CaptionBounds(QWidget& w) {
  // The thresholds accept the yellow caption and the smoothed colours at its edges, but not the
  // normal blue picture.
  return BoundsOf(RenderControl(w), [](QRgb p) {
    return qAlpha(p) > 0 && qRed(p) > 128 && qGreen(p) > 128 && qBlue(p) < 128;
  });
}

TEST_F(InodePicTest, CaptionNeedsFontNameTextAndSize) {
  struct Case {
    QString font, caption;
    int16_t size;
    bool drawn;
  } cases[] = {{"宋体", "Go", 10, true},
               {"", "Go", 10, false},
               {"宋体", "", 10, false},
               {"宋体", "Go", 0, false}};
  // The colour is stored with red in the low byte, so 0x00FFFF is red 255, green 255, blue 0.
  ctl->SetiColor(0x00FFFF);  // yellow
  for (const auto& c : cases) {
    ctl->SetiFontName(c.font);
    ctl->SetiFontSize(c.size);
    ctl->SetiCaption(c.caption);
    // Only the first case has a font name, a text and a size above zero, so only it may draw.
    EXPECT_EQ(CaptionBounds(*ctl).isEmpty(), !c.drawn) << c.font.toStdString() << c.size;
  }
}

TEST_F(InodePicTest, CaptionIsCentredOnTheControlsOwnSize) {
  ctl->setGeometry(10, 10, 120, 50);
  ctl->SetMouseOriPic(Solid(QSize(10, 10), kNormal));  // another size, stretched
  ctl->SetiColor(0x00FFFF);
  ctl->SetiCaption("8888");
  // State 5 draws no picture, so only the caption remains to be measured.
  ctl->SetiState(5);  // caption only
  const QRect r = CaptionBounds(*ctl);
  ASSERT_FALSE(r.isEmpty());
  // The centre of 120 × 50 is (60, 25), whatever size the picture has.
  EXPECT_NEAR(r.center().x(), 60, 2);
  EXPECT_NEAR(r.center().y(), 25, 3);
  ctl->SetiState(0);
  EXPECT_NEAR(CaptionBounds(*ctl).center().x(), 60, 2);
  EXPECT_EQ(Shown(), "normal");
}

// The texts the match strip (33 x 41) and the ranking button (25 x 33) show,
// at the size they are set to: every glyph lies whole inside the control, at
// a size that still reads, and the drawing is where the lines are said to be.
TEST(InodePicCaption, EveryCaptionShowsWholeInASmallButton) {
  struct Case {
    QSize size;
    const char* caption;
  } cases[] = {
      {{33, 41}, "Tesk"},
      {{33, 41}, "Tesk快乐十分钟"},
      {{33, 41}, "Tesk翡翠争霸赛"},
      {{33, 41}, "1280积分"},
      {{33, 41}, "第12名"},
      {{33, 41}, "无排名"},
      {{33, 41}, "剩10分结束"},
      {{33, 41}, "点击查看排名"},
      {{33, 41}, "128人已报名"},
      {{33, 41}, "剩2分开始"},
      {{33, 41}, "点击查看详细"},
      {{33, 41}, "1;1:50;..."},
      {{33, 41}, "奖励丰富"},
      {{33, 41}, "点击报名"},
      {{33, 41}, "Tesk冠军 大奖赛"},
      {{25, 33}, "排行榜"},
      {{25, 33}, "Tesk"},
      {{25, 33}, "点击查看排名"},
      {{120, 50}, "Tesk快乐十分钟"},
  };
  const QColor kBack(0, 0, 120);
  for (const Case& c : cases) {
    const QString caption = QString::fromUtf8(c.caption);
    SCOPED_TRACE(caption.toStdString() + " at " + std::to_string(c.size.width()) + " x " +
                 std::to_string(c.size.height()));
    // A fresh host and control per case, so no size or layout carries over.
    QWidget host;
    host.resize(200, 100);
    inode_pic ctl(&host);
    ctl.setGeometry(0, 0, c.size.width(), c.size.height());
    ctl.init();
    // Stretched over the whole control as a dark background the caption colour stands out against.
    ctl.SetMouseOriPic(Solid(QSize(94, 36), kBack));  // stretched over the whole control
    ctl.SetiCaption(caption);
    ctl.SetiFontSize(12);
    ctl.SetiColor(0x32CCFF);  // RGB(255, 204, 50)
    ctl.refresh();

    // The lines the control lays out for its own font and size.
    const QImage& target = ctl.Drawing().Image();
    // Lays out the lines again with the control's own font, size and paint target, to see where
    // the control draws them.
    const CaptionLayout shown = LayOutCaption(caption, ctl.font(), c.size, target);
    ASSERT_FALSE(shown.lines.empty());
    QString all;
    for (const CaptionLine& line : shown.lines) all += line.text;
    // Line breaks may drop spaces, so spaces are removed on both sides. No other character may be
    // lost.
    EXPECT_EQ(all.remove(u' '), QString(caption).remove(u' ')) << "a part is left out";
    const QFontMetricsF fm(shown.font, &target);
    // Points become pixels as pt × dpi / 72, so 9 pt at 96 dpi is 12 px. The size must not fall
    // below kCaptionFloorPx, with 0.01 allowed for rounding.
    EXPECT_GE(shown.font.pointSizeF() * fm.fontDpi() / 72, kCaptionFloorPx - 0.01);
    const QRectF inside(0, 0, c.size.width(), c.size.height());
    QRect glyphs;
    for (const CaptionLine& line : shown.lines) {
      for (qsizetype k = 0; k < line.text.size(); ++k) {
        if (line.text[k] == u' ') continue;
        // Each glyph's tight box is moved to the line's baseline plus the advance of the text
        // before it on that line.
        const QRectF glyph =
            fm.tightBoundingRect(line.text.mid(k, 1))
                .translated(line.baseline.x() + fm.horizontalAdvance(line.text.left(k)),
                            line.baseline.y());
        EXPECT_TRUE(inside.contains(glyph)) << "glyph " << line.text.mid(k, 1).toStdString()
                                            << " of line " << line.text.toStdString();
        glyphs |= glyph.toAlignedRect();
      }
    }
    // The drawing itself: caption pixels stand where the glyphs are, clear of
    // the control's edges, and every line has some.
    const QImage shot = RenderControl(ctl);
    // With QORVANE_CAPTION_GRAB set to a folder, each render is saved there under its size and
    // case index for inspection.
    if (const QByteArray dir = qgetenv("QORVANE_CAPTION_GRAB"); !dir.isEmpty())
      shot.save(
          QString::fromLocal8Bit(dir) +
          QStringLiteral("/%1x%2-%3.png").arg(c.size.width()).arg(c.size.height()).arg(&c - cases));
    // The thresholds match the caption colour (255, 204, 50) and its smoothed edges, and exclude
    // the background (0, 0, 120).
    const QRect ink = BoundsOf(shot, [](QRgb p) {
      return qAlpha(p) > 0 && qRed(p) > 160 && qGreen(p) > 110 && qBlue(p) < 110;
    });
    ASSERT_FALSE(ink.isEmpty());
    // Glyph boxes are grown by 1 px, because smoothing may spill just past them.
    EXPECT_TRUE(glyphs.adjusted(-1, -1, 1, 1).contains(ink));
    EXPECT_TRUE(QRect(1, 1, c.size.width() - 2, c.size.height() - 2).contains(ink))
        << "ink at " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // At least 6 px of ink height per line, so that each line shows something.
    EXPECT_GE(ink.height(), int(shown.lines.size()) * 6);
  }
}

TEST_F(InodePicTest, InitResetsAllButTheDisabledPictureAndState) {
  ctl->SetiState(2);
  ctl->SetiCaption("x");
  ctl->SetiColor(0x123456);
  ctl->SetMouseIcon(Solid(QSize(8, 8), Qt::black));
  ctl->SetEnabled(false);
  ctl->init();
  // init enables the control and keeps state 2. It resets the caption to empty, the font to its
  // default name at size 10 and the colour to 0, and clears every picture except the disabled one.
  EXPECT_TRUE(ctl->Enabled());
  EXPECT_EQ(ctl->iState(), 2);
  EXPECT_EQ(ctl->iCaption(), "");
  EXPECT_EQ(ctl->iFont(), "宋体");
  EXPECT_EQ(ctl->iFontSize(), 10);
  EXPECT_EQ(ctl->iColor(), 0u);
  EXPECT_TRUE(ctl->MouseOriPic().isNull() && ctl->MouseInPic().isNull() &&
              ctl->iSelectPic().isNull() && ctl->MouseIcon().isNull());
  EXPECT_FALSE(ctl->iNotPic().isNull());
  EXPECT_EQ(Shown(), "nothing");  // cleared, and enabling did not redraw
}

TEST_F(InodePicTest, MouseIconBecomesThePointer) {
  ctl->SetMouseIcon(Solid(QSize(8, 8), Qt::black));
  // The icon is stored first, and the pointer changes only at the next refresh.
  EXPECT_NE(ctl->cursor().shape(), Qt::BitmapCursor);  // stored only
  ctl->refresh();
  EXPECT_EQ(ctl->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(InodePicTest, NormalPictureAssignmentForms) {
  ctl->SetiState(1);
  // Assign::Value keeps the control's 40 × 20 size and paints the picture at once, stretched, even
  // in state 1.
  ctl->SetMouseOriPic(Solid(QSize(10, 6), kDisabled), inode_pic::Assign::Value);
  EXPECT_EQ(ctl->size(), QSize(40, 20));
  EXPECT_EQ(Shown(), "disabled");  // painted at once, stretched, whatever the state
  // Assign::Reference resizes the control to the picture, so (29, 11) is its last pixel.
  ctl->SetMouseOriPic(Solid(QSize(30, 12), kNormal), inode_pic::Assign::Reference);
  EXPECT_EQ(ctl->size(), QSize(30, 12));
  EXPECT_EQ(QColor::fromRgba(RenderControl(*ctl).pixel(29, 11)), kNormal);
}

TEST(InodePicStored, DefaultsAndValuesThatArePassedOver) {
  QWidget host;
  inode_pic plain(&host);
  // The defaults are caption "1", colour 0xFFFFFF and size 10, but without a font name nothing is
  // drawn.
  EXPECT_EQ(plain.iCaption(), "1");
  EXPECT_EQ(plain.iColor(), 0xFFFFFFu);
  EXPECT_EQ(plain.iFontSize(), 10);
  plain.resize(30, 20);
  EXPECT_EQ(BoundsOf(RenderControl(plain), Opaque), QRect());  // no font name: no caption

  // Values of the wrong kind are passed over: a text for Selectpic leaves no picture, "big" gives
  // a font size of 0, and a picture under Word gives an empty caption. outPic sets the normal
  // picture and the control's size.
  const QVariantMap stored{{"outPic", Solid(QSize(24, 14), kNormal)},
                           {"Selectpic", QString("not a picture")},
                           {"wColor", 255},
                           {"wFontSize", QString("big")},
                           {"Word", QVariant::fromValue(Solid(QSize(2, 2), kOver))}};
  inode_pic ctl(&host, stored);
  EXPECT_EQ(ctl.size(), QSize(24, 14));
  EXPECT_EQ(QColor::fromRgba(RenderControl(ctl).pixel(5, 5)), kNormal);
  EXPECT_TRUE(ctl.iSelectPic().isNull());
  EXPECT_EQ(ctl.iColor(), 255u);
  EXPECT_EQ(ctl.iFontSize(), 0);
  EXPECT_EQ(ctl.iCaption(), "");
}

TEST_F(InodePicTest, HandlerErrorsStopAtTheControl) {
  struct Case {
    // Each case connects a MouseDown handler that throws, or does nothing.
    std::function<void()> raise;
    bool reported;
  } cases[] = {
      {[] { throw RunTimeError(ErrNo::SubscriptOutOfRange, "subscript 9"); }, true},
      {[] { throw ProgramEnded{"end"}; }, false},
      {[] {}, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> reports;
    ctl->SetUntrappedHandler([&](const std::string& what) { reports.push_back(what); });
    auto conn = QObject::connect(ctl, &inode_pic::MouseDown, c.raise);
    // A press selects the control, so each case starts again from state 0.
    ctl->SetiState(0);
    // Nothing may leave sendEvent. A RunTimeError goes to the untrapped handler once with its
    // message. ProgramEnded passes unreported, as does a handler that throws nothing.
    EXPECT_NO_THROW(Send(*ctl, QEvent::MouseButtonPress, {20, 10}));
    QObject::disconnect(conn);
    EXPECT_EQ(reports.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(reports[0], "subscript 9");
    }
  }
}

}  // namespace
}  // namespace qv::test
