// Remote loads, mouse events and design time of the animated GIF control.
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "ani_gif_harness.h"
#include "media/gif/async_reader.h"

namespace qv::test {
namespace {

// Stands in for the async reader: it records the target, property name and handlers, and returns
// startOk. It also logs each cancel, and the tests fire the progress and complete handlers
// themselves.
class FakeReader : public AsyncReader {
 public:
  bool startOk = true;
  QString target, property;
  Handlers handlers;
  QStringList cancelled;
  bool AsyncRead(const QString& t, const QString& p, Handlers h) override {
    target = t;
    property = p;
    handlers = std::move(h);
    return startOk;
  }
  void CancelAsyncRead(const QString& p) override { cancelled << p; }
};

// failures counts onRemoteLoadFailure calls, and completes records each size passed to
// onRemoteLoadComplete. cancel is written back through the bool& to refuse that load.
class AniGifRemote : public AniGifTest {
 protected:
  FakeReader reader;
  int failures = 0;
  std::vector<std::array<float, 2>> completes;
  bool cancel = false;
  void SetUp() override {
    AniGifTest::SetUp();
    ctl->SetAsyncReader(&reader);
    ctl->onRemoteLoadFailure = [this] { ++failures; };
    ctl->onRemoteLoadComplete = [this](float w, float h, bool& c) {
      completes.push_back({w, h});
      c = cancel;
    };
  }
};

TEST_F(AniGifRemote, EmptyPathDoesNothingAndARefusedStartFails) {
  // An empty path starts no read at all, so no target is recorded.
  ctl->LoadAnimatedGIF_Remote("");
  EXPECT_TRUE(reader.target.isEmpty());
  reader.startOk = false;
  ctl->LoadAnimatedGIF_Remote("http://127.0.0.1/x.gif");
  EXPECT_EQ(reader.property, "remoteGIF");
  // A read the reader refuses to start fires the failure event at once, under the property name
  // "remoteGIF".
  EXPECT_EQ(failures, 1);
}

TEST_F(AniGifRemote, TransferErrorCancelsAndFails) {
  ctl->LoadAnimatedGIF_Remote("http://127.0.0.1/x.gif");
  // progress(false) changes nothing; progress(true) cancels "remoteGIF" and fires one failure.
  reader.handlers.progress(false);
  EXPECT_EQ(failures, 0);
  reader.handlers.progress(true);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(reader.cancelled, QStringList{"remoteGIF"});
}

TEST_F(AniGifRemote, ArrivedBytesAreCheckedThenLoaded) {
  const QByteArray gif = ThreeColours(7, 3).Bytes();
  const struct {
    const char* name;
    QByteArray bytes;
    int failures;
    bool loaded;
  } cases[] = {
      {"fourteen bytes", gif.left(14), 1, false},
      {"not a GIF", QByteArray("PNG89a") + gif.mid(6), 1, false},
      {"capitals", gif, 0, true},
      {"lower case", QByteArray("gif87a") + gif.mid(6), 0, true},
      {"valid header, broken body", gif.left(16), 0, false},  // no event for the pipeline
  };
  for (const auto& c : cases) {
    failures = 0;
    completes.clear();
    // Clears the last case's animation so that FrameCount shows only what this case loaded.
    ctl->SetAnimatedGIF(nullptr);
    ctl->LoadAnimatedGIF_Remote("http://127.0.0.1/x.gif");
    reader.handlers.complete(c.bytes);
    EXPECT_EQ(failures, c.failures) << c.name;
    // Too short (14 bytes) or a wrong signature fails without a complete event. A good header with
    // a cut body fires the complete event but loads nothing, and raises no failure.
    EXPECT_EQ(completes.size(), c.failures ? 0u : 1u) << c.name;
    EXPECT_EQ(ctl->FrameCount() != 0, c.loaded) << c.name;
  }
}

TEST_F(AniGifRemote, CompleteReportsTheScreenSizeAndMayCancel) {
  GifFixture f = ThreeColours(4, 4);
  f.screenWidth = 30;
  f.screenHeight = 20;
  ctl->SetContainerUnitsPerPixel(15);
  cancel = true;
  ctl->LoadAnimatedGIF_Remote("file:///x.gif");
  reader.handlers.complete(f.Bytes());
  ASSERT_EQ(completes.size(), 1u);
  // The reported size is the logical screen times the container units per pixel: 30x15=450 and
  // 20x15=300. cancel=true then keeps the frames from loading.
  EXPECT_EQ(completes[0], (std::array<float, 2>{450, 300}));
  EXPECT_EQ(ctl->FrameCount(), 0);
  cancel = false;
  reader.handlers.complete(f.Bytes());
  EXPECT_EQ(ctl->FrameCount(), 3);
}

TEST_F(AniGifRemote, RealReaderReadsALocalFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("r.gif");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ThreeColours().Bytes());
  }
  NetworkAsyncReader real;
  ctl->SetAsyncReader(&real);
  ctl->LoadAnimatedGIF_Remote(QUrl::fromLocalFile(path).toString());
  // Waits up to 5 s while the event loop runs; the reader is cleared afterwards, before the local
  // one is destroyed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !completes.empty(); }, 5000));
  EXPECT_EQ(ctl->FrameCount(), 3);
  ctl->SetAsyncReader(nullptr);
}

TEST_F(AniGifRemote, MouseEventsInContainerUnits) {
  host.show();
  ctl->SetContainerUnitsPerPixel(15);
  std::vector<std::string> seen;
  auto rec = [&](const char* what) {
    return [&seen, what](int16_t b, int16_t s, float x, float y) {
      seen.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                     std::to_string(static_cast<int>(x)) + "," +
                     std::to_string(static_cast<int>(y)));
    };
  };
  ctl->onMouseDown = rec("down");
  ctl->onMouseUp = rec("up");
  ctl->onClick = [&] { seen.push_back("click"); };
  QTest::mouseClick(ctl, Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 4));
  QTest::mouseClick(ctl, Qt::RightButton, Qt::NoModifier, QPoint(10, 1));
  // Positions are pixels times 15 ((3,4) becomes 45,60); button 1 is left and 2 is right, and
  // Shift sets 1. Only the left button raises onClick.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 1 1 45,60", "up 1 1 45,60", "click",
                                            "down 2 0 150,15", "up 2 0 150,15"}));
  ctl->SetEnabled(false);
  QTest::mouseClick(ctl, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
  // A disabled control raises no mouse events at all.
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(AniGifRemote, DesignTimeBuildsFrameOneOnlyAndKeepsTheBytes) {
  ctl->SetDesignTime(true);
  const QByteArray bytes = ThreeColours(8, 6).Bytes();
  const GifPicturePtr pic = std::make_shared<GifPicture>(GifPicture{bytes, {}});
  ctl->SetAnimatedGIF(pic);
  EXPECT_EQ(ctl->FrameCount(), 3);
  // All three frames are counted, but the strip is one frame wide, so only frame 1 is built. There
  // is no canvas, the bytes are kept and nothing plays.
  EXPECT_EQ(ctl->Frames().stripWidth, 8);
  EXPECT_FALSE(ctl->Frames().hasCanvas);
  EXPECT_EQ(ctl->GifBytes(), bytes);
  EXPECT_EQ(ctl->size(), QSize(8, 6));  // the GIF's own size
  EXPECT_FLOAT_EQ(ctl->ScaleX(), 1.0f);
  clock.Advance(1000);
  EXPECT_EQ(ctl->CurrentFrame(), 1);
  EXPECT_EQ(ctl->Action(), 0);
  ctl->SetAction(3);  // run time only
  EXPECT_EQ(ctl->CurrentFrame(), 1);
}

}  // namespace
}  // namespace qv::test
