/*
 * Checks the moveWord marquee, which is driven by a fake clock. Add queues trimmed, non-blank
 * texts and returns a serial, or 0 when it refuses. The timer starts at the speed set at that
 * moment, and each tick moves the current text six pixels left from the right edge. After the step
 * count given by StepsFor, EndShow sends the text's serial, and the next text starts one tick
 * later. The tests also cover priority texts, the ring queue's limit, the font-size clamp, a
 * background picture whose red pixels are not hit, the shadow, and errors thrown by EndShow
 * handlers.
 */
#include "media/controls/move_word.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "control_render.h"
#include "media/controls/text_metrics.h"
#include "platform/run_time_error.h"
#include "support/fake_clock.h"

namespace qv::test {
namespace {

class MoveWordTest : public ::testing::Test {
 protected:
  FakeClock clock;
  QWidget host;
  // Owned by host and driven by the fake clock, so its timer fires only when the test advances the
  // clock.
  moveWord* ctl = new moveWord(clock, &host);
  std::vector<double> ended;

  void SetUp() override {
    host.resize(400, 100);
    ctl->setGeometry(0, 0, 300, 30);
    host.show();
    // Connected in SetUp, before any test connects to EndShow, so Qt calls this slot first and
    // ended records each serial even when a later handler throws.
    QObject::connect(ctl, &moveWord::EndShow, [this](double s) { ended.push_back(s); });
  }
  // One tick is 100 ms, the default timer interval.
  void Ticks(int n) { clock.Advance(100 * n); }
  // Ticks until n texts have ended (at most 5000 ticks).
  void RunUntilEnded(size_t n) {
    for (int k = 0; k < 5000 && ended.size() < n; ++k) Ticks(1);
  }
  QRect Ink() { return BoundsOf(RenderControl(*ctl), Opaque); }
  int32_t ExpectedSteps(const QString& text) {
    // The expected step count uses the width of the text plus two spaces, the control's width, and
    // 6 pixels a step.
    return moveWord::StepsFor(TextWidth(ctl->font(), QImage(), text + "  "), ctl->width(), 6);
  }
};

TEST(MoveWordSteps, WidthPlusControlInStepsOfSix) {
  struct Case {
    double width;
    int scale, step;
    int32_t steps;
  } cases[] = {{108, 300, 6, 69}, {107.5, 300, 6, 69}, {106.5, 300, 6, 68}, {101.6, 300, 6, 68},
               {0, 0, 6, 1},      {5, 0, 6, 1},        {6, 0, 6, 2}};
  // The cases fit whole-pixel width plus scale, divided by the step and rounded down, plus one.
  // For example, 108 + 300 = 408 and 408 / 6 = 68, giving 69; 107.5 also gives 69 and 101.6 gives
  // 68. With scale 0, 5 gives 1 and 6 gives 2.
  for (const auto& c : cases)
    EXPECT_EQ(moveWord::StepsFor(c.width, c.scale, c.step), c.steps) << c.width << " " << c.scale;
}

TEST_F(MoveWordTest, BlankTextsQueueNothing) {
  // Texts that are empty after trimming spaces get 0 and start nothing.
  EXPECT_EQ(ctl->Add("   "), 0);
  EXPECT_EQ(ctl->Add(""), 0);
  EXPECT_FALSE(ctl->Running());
  EXPECT_EQ(ctl->Add("  x y  "), 1);
  EXPECT_EQ(ctl->Add(" z"), 2);
  EXPECT_EQ(ctl->Add("\t"), 3);  // only spaces are trimmed
  EXPECT_TRUE(ctl->Running());
  EXPECT_EQ(ctl->TimerInterval(), 100);
  // The first tick takes the first text; its default colour 0xFFFF80 is BGR and is drawn as light
  // cyan.
  Ticks(1);
  EXPECT_EQ(ctl->Current().text, "x y");
  EXPECT_EQ(ctl->Current().textColor, 0xFFFF80u);
}

TEST_F(MoveWordTest, ScrollsSixPixelsPerTickFromTheRightEdge) {
  ctl->Add("HELLO");
  Ticks(1);
  // The start tick sets the step count to 1 but places the text at the right edge, where none of
  // it shows.
  EXPECT_EQ(ctl->StepCount(), 1);
  EXPECT_TRUE(Ink().isEmpty());  // step 0 lies at the right edge, not yet visible
  std::vector<int> lefts;
  for (int k = 0; k < 8; ++k) {
    Ticks(1);
    lefts.push_back(Ink().left());
  }
  // The first visible step lies within one 6-pixel step of the right edge at 300, and each later
  // tick moves the left edge exactly 6 pixels.
  EXPECT_GE(lefts[0], 300 - 6 - 1);
  for (size_t k = 1; k < lefts.size(); ++k) EXPECT_EQ(lefts[k - 1] - lefts[k], 6) << k;
  const auto cyan = [](QRgb p) { return p == qRgb(0x80, 0xFF, 0xFF); };
  EXPECT_FALSE(BoundsOf(RenderControl(*ctl), cyan).isEmpty());  // the default light cyan
}

TEST_F(MoveWordTest, EndShowFollowsTheLastStep) {
  const int32_t steps = ExpectedSteps("HELLO");
  ctl->Add("HELLO");
  // One tick starts the text, then one tick runs each step, so the count ends at steps + 1 with
  // the text wholly past the left edge and EndShow still unsent.
  Ticks(1 + steps);  // the start, then steps 1 .. total
  EXPECT_EQ(ctl->StepTotal(), steps);
  EXPECT_EQ(ctl->StepCount(), steps + 1);
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(Ink().isEmpty());  // wholly left of the control
  // Only the next tick sends EndShow with serial 1 and resets the count to 0.
  Ticks(1);
  EXPECT_EQ(ended, std::vector<double>{1});
  EXPECT_EQ(ctl->StepCount(), 0);
}

TEST_F(MoveWordTest, NextTextStartsAtTheRightEdgeOneTickAfterEndShow) {
  // A 60-pixel width keeps A's run short.
  ctl->setGeometry(0, 0, 60, 30);
  ctl->Add("A");
  ctl->Add("B", 0x00FF00);
  while (ended.empty()) Ticks(1);
  EXPECT_EQ(ctl->StepCount(), 0);
  // One tick after EndShow, B (serial 2) becomes current but is still off screen; the tick after
  // puts it within one step of the right edge, drawn in its own colour.
  Ticks(1);
  EXPECT_EQ(ctl->Current().serial, 2);
  EXPECT_EQ(ctl->Current().textColor, 0x00FF00u);
  EXPECT_TRUE(Ink().isEmpty());
  Ticks(1);
  EXPECT_GE(Ink().left(), 60 - 6 - 1);
  const auto green = [](QRgb p) { return p == qRgb(0, 255, 0); };
  EXPECT_FALSE(BoundsOf(RenderControl(*ctl), green).isEmpty());
}

TEST_F(MoveWordTest, PriorityTextsFollowTheTextOnScreen) {
  // At width 20 each one-letter text ends quickly.
  ctl->setGeometry(0, 0, 20, 30);
  struct Case {
    const char* name;
    std::vector<std::string> script;  // "X" adds X, "X!" adds X first, "tick", "end"
    std::string order;
  } cases[] = {
      {"while scrolling", {"A", "B", "tick", "P!"}, "APB"},
      {"before the first tick", {"A", "B", "P!"}, "ABP"},
      {"between two texts", {"A", "B", "C", "end", "P!"}, "ABPC"},
      {"two while scrolling", {"A", "B", "tick", "P!", "Q!"}, "AQPB"},
  };
  // The expected orders put a priority text right after the one on screen, and a later priority
  // text goes ahead of an earlier one (AQPB). A priority text added before the first tick comes
  // last, and one added between two texts follows B, the next one.
  for (const auto& c : cases) {
    // Each case uses its own control on the shared clock; the fixture's control has nothing
    // queued.
    moveWord w(clock, &host);
    w.resize(20, 30);
    std::map<double, char> names;
    std::string order;
    // EndShow's serial is mapped back to the letter added under it, building the order in which
    // texts ended.
    QObject::connect(&w, &moveWord::EndShow, [&](double s) { order += names[s]; });
    for (const auto& step : c.script) {
      if (step == "tick") {
        Ticks(1);
      } else if (step == "end") {
        while (order.empty()) Ticks(1);
      } else {
        const double s = w.Add(QString::fromStdString(step.substr(0, 1)), 0xFFFF80, 0xFFFF80,
                               step.size() > 1 ? 1 : 0);
        names[s] = step[0];
      }
    }
    // 200 ticks let every queued text run out.
    Ticks(200);
    EXPECT_EQ(order, c.order) << c.name;
  }
}

TEST_F(MoveWordTest, QueueRingWrapsAndAFullQueueRefuses) {
  // A 1-pixel width makes each text end after few steps.
  ctl->resize(1, 30);
  double last = 0;
  for (int i = 0; i < 150; ++i) last = ctl->Add("A");
  // Running 150 texts through first moves the queue's start past its first slots, so the next 199
  // wrap around the ring.
  RunUntilEnded(150);
  ASSERT_EQ(ended.size(), 150u);
  ended.clear();
  // Serials keep counting from the last one and do not reset when the queue empties.
  for (int i = 0; i < 199; ++i) EXPECT_EQ(ctl->Add("A"), last + 1 + i);
  EXPECT_EQ(ctl->Waiting(), 199);
  // With 199 waiting, both a plain and a priority text are refused with 0.
  EXPECT_EQ(ctl->Add("overflow"), 0);
  EXPECT_EQ(ctl->Add("overflow", 0, 0, 1), 0);
  Ticks(1);  // one on screen, 198 waiting: still no room
  EXPECT_EQ(ctl->Waiting(), 198);
  EXPECT_EQ(ctl->Add("overflow", 0, 0, 1), 0);
  RunUntilEnded(199);
  ASSERT_EQ(ended.size(), 199u);
  // All 199 end in the order they were added, and the next serial is last + 200.
  for (int i = 0; i < 199; ++i) EXPECT_EQ(ended[i], last + 1 + i);
  EXPECT_EQ(ctl->Waiting(), 0);
  EXPECT_EQ(ctl->Add("more"), last + 200);
}

TEST_F(MoveWordTest, FontSizeIsClamped) {
  struct Case {
    int16_t set, got;
  } cases[] = {{7, 8}, {8, 8}, {9, 9}, {12, 12}, {24, 24}, {25, 24}, {30, 24}, {-3, 8}};
  // Sizes are kept between 8 and 24, and anything below 8, including negative sizes, gives 8.
  for (const auto& c : cases) {
    ctl->SetFontSize(c.set);
    EXPECT_EQ(ctl->font().pointSize(), c.got) << c.set;
  }
  // The font stays bold whatever size is set.
  EXPECT_TRUE(ctl->font().bold());
}

TEST_F(MoveWordTest, SpeedIsTakenWhenTheTimerStarts) {
  ctl->Setspeed(50);
  ctl->Add("A");
  ctl->Setspeed(300);
  ctl->Add("B");
  // The timer took 50 when the first Add started it; Setspeed(300) afterwards does not change it,
  // so 50 ms give one step.
  EXPECT_EQ(ctl->TimerInterval(), 50);
  clock.Advance(50);
  EXPECT_EQ(ctl->StepCount(), 1);
}

TEST_F(MoveWordTest, BackgroundPictureAndItsRedPixels) {
  // Going by the checks below, points (5, 5) and (50, 20) fall on red and green.
  const QPixmap back = Solid(QSize(120, 24), Qt::green, Qt::red, 10);
  ctl->SetBackPic(back);
  EXPECT_EQ(ctl->size(), QSize(120, 24));
  EXPECT_TRUE(Ink().isEmpty());  // drawn at the next step only
  // The red pixels leave the hit area as soon as the picture is set, before anything is drawn.
  EXPECT_EQ(host.childAt(5, 5), nullptr);
  EXPECT_EQ(host.childAt(50, 20), ctl);
  ctl->Add("A");
  Ticks(1);
  const QImage shot = RenderControl(*ctl);
  // After a step the picture shows green, and its red pixels render transparent.
  EXPECT_EQ(shot.pixel(50, 20), qRgb(0, 255, 0));
  EXPECT_EQ(qAlpha(shot.pixel(5, 5)), 0);
  EXPECT_EQ(host.childAt(5, 5), nullptr);
}

TEST_F(MoveWordTest, WithoutBackgroundOnlyTheTextIsVisibleAndHit) {
  EXPECT_EQ(host.childAt(150, 15), nullptr);  // nothing drawn yet
  ctl->Add("HELLO WORLD");
  Ticks(20);
  const QImage shot = RenderControl(*ctl);
  QPoint ink(-1, -1), empty(-1, -1);
  // Finds the first fully opaque pixel, which is text, and a fully transparent one right of x 150;
  // host and control share an origin, so the points need no mapping.
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      if (qAlpha(shot.pixel(x, y)) == 255 && ink.x() < 0) ink = {x, y};
      if (qAlpha(shot.pixel(x, y)) == 0 && x > 150 && empty.x() < 0) empty = {x, y};
    }
  ASSERT_GE(ink.x(), 0);
  EXPECT_EQ(host.childAt(ink), ctl);
  EXPECT_EQ(host.childAt(empty), nullptr);
}

TEST_F(MoveWordTest, ShadowSitsOnePixelRightAndDown) {
  moveWord plain(clock, &host), shadowed(clock, &host), coloured(clock, &host);
  // The two controls given SetFontBold(true) draw a second copy one pixel right and down; the
  // plain one does not.
  shadowed.SetFontBold(true);
  coloured.SetFontBold(true);
  for (moveWord* w : {&plain, &shadowed, &coloured}) {
    w->resize(300, 30);
    // The third argument sets the copy's colour as BGR, so 0xFF0000 shows blue; a green copy under
    // green text shows only in the bounds.
    w->Add("HHHH", 0x00FF00, w == &coloured ? 0xFF0000 : 0x00FF00);
  }
  Ticks(25);
  const QRect text = BoundsOf(RenderControl(plain), Opaque);
  ASSERT_FALSE(text.isEmpty());
  ASSERT_LT(text.right(), 290);  // wholly inside, nothing cut
  // The shadow widens the ink by one pixel at its right and bottom.
  EXPECT_EQ(BoundsOf(RenderControl(shadowed), Opaque), text.adjusted(0, 0, 1, 1));
  const QImage shot = RenderControl(coloured);
  EXPECT_EQ(BoundsOf(shot, Opaque), text.adjusted(0, 0, 1, 1));
  const auto blue = [](QRgb p) { return qAlpha(p) > 0 && qBlue(p) > 200 && qGreen(p) < 50; };
  EXPECT_FALSE(BoundsOf(shot, blue).isEmpty());
  EXPECT_TRUE(BoundsOf(RenderControl(plain), blue).isEmpty());
}

TEST_F(MoveWordTest, LongTextsStayOnOneLine) {
  // A 90-pixel height leaves room for several lines, yet the ink must stay within one line's
  // height plus a pixel.
  ctl->resize(100, 90);
  ctl->Add("WORDS AND MORE WORDS AND MORE");
  Ticks(30);
  const QRect ink = Ink();
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_EQ(ink.left(), 0);  // cut at the left edge
  EXPECT_LE(ink.height(), std::ceil(MetricsFor(ctl->font(), QImage()).height()) + 1);
}

TEST_F(MoveWordTest, EndShowHandlerErrorsStopAtTheControl) {
  ctl->resize(10, 30);
  std::vector<std::string> reports;
  ctl->SetUntrappedHandler([&](const std::string& what) { reports.push_back(what); });
  QObject::connect(ctl, &moveWord::EndShow, [](double s) {
    // Serial 1 throws a RunTimeError and later serials throw a ProgramEnded. Neither leaves Ticks
    // and the queue goes on, but only the RunTimeError message reaches the untrapped handler.
    if (s == 1) throw RunTimeError(ErrNo::Overflow, "overflow: 70000");
    throw ProgramEnded{"end"};
  });
  ctl->Add("A");
  ctl->Add("B");
  ctl->Add("C");
  EXPECT_NO_THROW(Ticks(100));
  EXPECT_EQ(ended, (std::vector<double>{1, 2, 3}));  // the queue went on
  EXPECT_EQ(reports, std::vector<std::string>{"overflow: 70000"});
}

}  // namespace
}  // namespace qv::test
