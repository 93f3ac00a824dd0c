// The two web pages on the real browser engine, against a loopback server,
// with the handlers the started client connected.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include "desk/main_form.h"
#include "local_web_server.h"
#include "platform/controls.h"
#include "platform/web_engine_view.h"
#include "platform/web_pane.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

// The engine answers on its own threads and processes: the tests wait for
// its signals, never for a fixed time.
constexpr int kEngineMs = 30000;

bool WaitFor(const QSignalSpy& spy, int count) {
  return QTest::qWaitFor([&] { return spy.size() >= count; }, kEngineMs);
}

class WebPagesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.isListening()); }

  TableFixture fx;
  MainForm& f = *fx.c().mainForm;
  GameState& g = fx.g();
  LocalWebServer server;
};

TEST_F(WebPagesTest, LoadedAdvertisementShowsOverTheBrandPicture) {
  for (const char* path : {"/green", "/frames"}) {
    SCOPED_TRACE(path);
    f.WebBrowser1->hide();
    f.WebBrowser1->move(0, 0);
    f.WebBrowser1->lower();
    QSignalSpy done(f.WebBrowser1, &WebPane::documentComplete);
    ASSERT_TRUE(f.WebBrowser1->Navigate(server.Url(QString::fromLatin1(path))));
    ASSERT_TRUE(WaitFor(done, 1));
    EXPECT_FALSE(f.WebBrowser1->isHidden());
    EXPECT_EQ(f.WebBrowser1->pos(), f.Bird->pos() + QPoint(2, 2));
    EXPECT_EQ(f.WebBrowser1->parentWidget()->children().last(), f.WebBrowser1) << "not raised";
    EXPECT_FALSE(g.WebNavError);
  }
}

TEST_F(WebPagesTest, FailedAdvertisementStaysHiddenForTheRun) {
  const QString failures[] = {server.Url(QStringLiteral("/missing")),
                              QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort())};
  for (const QString& bad : failures) {
    SCOPED_TRACE(bad.toStdString());
    g.WebNavError = false;  // as at start-up
    f.WebBrowser1->show();  // as the login reply does
    QSignalSpy failed(f.WebBrowser1, &WebPane::navigateError);
    ASSERT_TRUE(f.WebBrowser1->Navigate(bad));
    ASSERT_TRUE(WaitFor(failed, 1));
    EXPECT_TRUE(f.WebBrowser1->isHidden());
    EXPECT_TRUE(g.WebNavError);

    QSignalSpy done(f.WebBrowser1, &WebPane::documentComplete);
    ASSERT_TRUE(f.WebBrowser1->Navigate(server.Url(QStringLiteral("/green"))));
    ASSERT_TRUE(WaitFor(done, 1));
    EXPECT_TRUE(f.WebBrowser1->isHidden());
    EXPECT_TRUE(g.WebNavError);
    EXPECT_EQ(failed.size(), 1);
  }
}

TEST_F(WebPagesTest, FailedSeatChangePageHidesOnlyItself) {
  f.WebBrowser1->show();
  f.WebBrowser2->show();
  QSignalSpy failed(f.WebBrowser2, &WebPane::navigateError);
  ASSERT_TRUE(f.WebBrowser2->Navigate(server.Url(QStringLiteral("/missing.gamead"))));
  ASSERT_TRUE(WaitFor(failed, 1));
  EXPECT_TRUE(f.WebBrowser2->isHidden());
  EXPECT_FALSE(f.WebBrowser1->isHidden());
  EXPECT_FALSE(g.WebNavError);

  // A good page in it later is shown by whoever shows it, not by its load.
  QSignalSpy done(f.WebBrowser2, &WebPane::documentComplete);
  ASSERT_TRUE(f.WebBrowser2->Navigate(server.Url(QStringLiteral("/green"))));
  ASSERT_TRUE(WaitFor(done, 1));
  EXPECT_TRUE(f.WebBrowser2->isHidden());
}

TEST(WebPaneTest, OpensOnlyWebAddresses) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"http://127.0.0.1/a", true},      {"https://ads.example/x.gamead", true},
      {"HTTP://ads.example/", true},     {"file:///etc/passwd", false},
      {"ftp://ads.example/a", false},    {"data:text/html,<b>x</b>", false},
      {"javascript:alert(1)", false},    {"about:blank", false},
      {"qrc:/pictures/bird.png", false}, {"http:///no-host", false},
      {"ads.example/a", false},          {"", false},
  };
  WebPane pane;
  WebGuardPage guard;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.url);
    const QString url = QString::fromLatin1(k.url);
    EXPECT_EQ(pane.Navigate(url), k.opens);
    EXPECT_EQ(guard.acceptNavigationRequest(QUrl(url), QWebEnginePage::NavigationTypeTyped, true),
              k.opens);
    EXPECT_EQ(
        guard.acceptNavigationRequest(QUrl(url), QWebEnginePage::NavigationTypeRedirect, false),
        k.opens);
  }
  EXPECT_EQ(pane.LocationURL(), "HTTP://ads.example/");
}

// Whoever asks the engine itself for a local file, the page refuses it.
TEST(WebPaneTest, EngineRefusesLocalFiles) {
  LocalWebServer server;
  WebPane pane;
  pane.resize(82, 80);
  pane.show();
  QSignalSpy done(&pane, &WebPane::documentComplete);
  ASSERT_TRUE(pane.Navigate(server.Url(QStringLiteral("/green"))));
  ASSERT_TRUE(WaitFor(done, 1));
  auto* view = qobject_cast<QWebEngineView*>(pane.View());
  ASSERT_NE(view, nullptr);

  QSignalSpy finished(view, &QWebEngineView::loadFinished);
  QSignalSpy failed(&pane, &WebPane::navigateError);
  view->load(QUrl(QStringLiteral("file:///etc/hostname")));
  ASSERT_TRUE(WaitFor(finished, 1));
  EXPECT_FALSE(finished.at(0).at(0).toBool());
  EXPECT_EQ(view->url().scheme(), QLatin1String("http"));
  EXPECT_EQ(done.size(), 1);
  // Refused, not failed: the page shown before stays.
  EXPECT_EQ(failed.size(), 0);
}

TEST(WebPaneTest, NoContextMenuOnTheLoadedPage) {
  LocalWebServer server;
  WebPane pane;
  pane.resize(200, 200);
  pane.show();
  QSignalSpy done(&pane, &WebPane::documentComplete);
  ASSERT_TRUE(pane.Navigate(server.Url(QStringLiteral("/menu"))));
  ASSERT_TRUE(WaitFor(done, 1));
  auto* view = qobject_cast<QWebEngineView*>(pane.View());
  ASSERT_NE(view, nullptr);
  QWidget* input = view->focusProxy();
  ASSERT_NE(input, nullptr);
  // The engine may drop input until its first frame is up: click until the
  // page has seen a right click.
  const bool seen = QTest::qWaitFor(
      [&] {
        QTest::mouseClick(input, Qt::RightButton, {}, QPoint(50, 50));
        return QTest::qWaitFor([&] { return view->title() == "right"; }, 500);
      },
      kEngineMs);
  ASSERT_TRUE(seen);
  // The engine asks for its menu right after the page's handler; give the
  // event loop its turns before looking.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<QMenu*>(w) && w->isVisible()) << "a context menu opened";
}

}  // namespace
}  // namespace qv::test
