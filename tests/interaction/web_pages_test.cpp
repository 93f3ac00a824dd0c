// The two web pages: the pane's rules with the handlers the started client
// connected, on pages a test loads; the page program qorvane-web on the real
// browser engine against a loopback server; and the engine's page itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <memory>

#include "desk/main_form.h"
#include "local_web_server.h"
#include "platform/controls.h"
#include "platform/web_engine_view.h"
#include "platform/web_pane.h"
#include "platform/web_process.h"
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
  TableFixture fx;
  MainForm& f = *fx.c().mainForm;
  GameState& g = fx.g();
  FakePageHosts& pages = fx.pages;
};

TEST_F(WebPagesTest, LoadedAdvertisementShowsOverTheBrandPicture) {
  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE(load);
    f.WebBrowser1->hide();
    f.WebBrowser1->move(0, 0);
    f.WebBrowser1->lower();
    ASSERT_TRUE(f.WebBrowser1->Navigate(QStringLiteral("http://ads.example/a")));
    EXPECT_EQ(pages.Opened(f.WebBrowser1).size(), static_cast<size_t>(load));
    pages.Loaded(f.WebBrowser1);
    EXPECT_FALSE(f.WebBrowser1->isHidden());
    EXPECT_EQ(f.WebBrowser1->pos(), f.Bird->pos() + QPoint(2, 2));
    EXPECT_EQ(f.WebBrowser1->parentWidget()->children().last(), f.WebBrowser1) << "not raised";
    EXPECT_FALSE(g.WebNavError);
  }
}

TEST_F(WebPagesTest, FailedAdvertisementStaysHiddenForTheRun) {
  g.WebNavError = false;  // as at start-up
  f.WebBrowser1->show();  // as the login reply does
  ASSERT_TRUE(f.WebBrowser1->Navigate(QStringLiteral("http://ads.example/missing")));
  pages.Failed(f.WebBrowser1);
  EXPECT_TRUE(f.WebBrowser1->isHidden());
  EXPECT_TRUE(g.WebNavError);

  ASSERT_TRUE(f.WebBrowser1->Navigate(QStringLiteral("http://ads.example/a")));
  pages.Loaded(f.WebBrowser1);
  EXPECT_TRUE(f.WebBrowser1->isHidden());
  EXPECT_TRUE(g.WebNavError);
}

TEST_F(WebPagesTest, FailedSeatChangePageHidesOnlyItself) {
  f.WebBrowser1->show();
  f.WebBrowser2->show();
  ASSERT_TRUE(f.WebBrowser2->Navigate(QStringLiteral("http://ads.example/a.gamead")));
  pages.Failed(f.WebBrowser2);
  EXPECT_TRUE(f.WebBrowser2->isHidden());
  EXPECT_FALSE(f.WebBrowser1->isHidden());
  EXPECT_FALSE(g.WebNavError);

  // A good page in it later is shown by whoever shows it, not by its load.
  ASSERT_TRUE(f.WebBrowser2->Navigate(QStringLiteral("http://ads.example/b.gamead")));
  pages.Loaded(f.WebBrowser2);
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
  FakePageHosts pages;
  WebPane pane;
  pane.SetHosts(&pages);
  WebGuardPage guard;
  std::vector<QString> opened;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.url);
    const QString url = QString::fromLatin1(k.url);
    EXPECT_EQ(pane.Navigate(url), k.opens);
    if (k.opens) opened.push_back(url);
    EXPECT_EQ(guard.acceptNavigationRequest(QUrl(url), QWebEnginePage::NavigationTypeTyped, true),
              k.opens);
    EXPECT_EQ(
        guard.acceptNavigationRequest(QUrl(url), QWebEnginePage::NavigationTypeRedirect, false),
        k.opens);
  }
  EXPECT_EQ(pages.Opened(&pane), opened);
  EXPECT_EQ(pane.LocationURL(), "HTTP://ads.example/");
}

TEST(WebPaneTest, NoPagesNoHostNothingOpened) {
  WebPane pane;
  EXPECT_FALSE(pane.Navigate(QStringLiteral("http://ads.example/a")));
  EXPECT_TRUE(pane.LocationURL().isEmpty());
}

// The page program beside the test, as the client starts it.
QString PageProgram() { return QCoreApplication::applicationDirPath() + "/qorvane-web"; }

// The real page program: started with the first page only, then kept; both
// panes' loads come back to their own pane.
TEST(WebProcessTest, PagesInThePageProgram) {
  LocalWebServer server;
  ASSERT_TRUE(server.isListening());
  WebProcess web(PageProgram());
  QWidget window;
  window.resize(300, 200);
  WebPane ad(&window), seat(&window);
  ad.SetHosts(&web);
  seat.SetHosts(&web);
  ad.setGeometry(2, 2, 82, 80);
  seat.setGeometry(100, 2, 82, 160);
  window.show();
  EXPECT_FALSE(web.Running()) << "started before any page";

  QSignalSpy adDone(&ad, &WebPane::documentComplete), adFailed(&ad, &WebPane::navigateError);
  QSignalSpy seatDone(&seat, &WebPane::documentComplete);
  QSignalSpy seatFailed(&seat, &WebPane::navigateError);
  ASSERT_TRUE(ad.Navigate(server.Url(QStringLiteral("/green"))));
  EXPECT_TRUE(web.Running());
  ASSERT_TRUE(WaitFor(adDone, 1));
  ASSERT_TRUE(seat.Navigate(server.Url(QStringLiteral("/missing.gamead"))));
  ASSERT_TRUE(WaitFor(seatFailed, 1));
  ASSERT_TRUE(ad.Navigate(QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort())));
  ASSERT_TRUE(WaitFor(adFailed, 1));
  seat.resize(90, 170);  // the page follows; the pane keeps working
  ASSERT_TRUE(seat.Navigate(server.Url(QStringLiteral("/frames"))));
  ASSERT_TRUE(WaitFor(seatDone, 1));
  EXPECT_EQ(adDone.size(), 1);
  EXPECT_EQ(adFailed.size(), 1);
  EXPECT_EQ(seatFailed.size(), 1);
}

TEST(WebProcessTest, MissingPageProgramShowsNothing) {
  WebProcess web(QCoreApplication::applicationDirPath() + "/no-such-page-program");
  WebPane pane;
  pane.SetHosts(&web);
  EXPECT_FALSE(pane.Navigate(QStringLiteral("http://ads.example/a")));
  EXPECT_FALSE(web.Running());
}

// A view of the page program, as it makes one for each pane.
struct GuardedView {
  int loaded = 0, failed = 0;
  std::unique_ptr<QWebEngineView> view{NewGuardedView([this] { ++loaded; }, [this] { ++failed; })};
  bool WaitLoaded(int n) {
    return QTest::qWaitFor([&] { return loaded >= n; }, kEngineMs);
  }
};

// Whoever asks the engine itself for a local file, the page refuses it.
TEST(WebEngineViewTest, RefusesLocalFiles) {
  LocalWebServer server;
  GuardedView g;
  g.view->resize(82, 80);
  g.view->show();
  g.view->setUrl(QUrl(server.Url(QStringLiteral("/green"))));
  ASSERT_TRUE(g.WaitLoaded(1));

  QSignalSpy finished(g.view.get(), &QWebEngineView::loadFinished);
  g.view->load(QUrl(QStringLiteral("file:///etc/hostname")));
  ASSERT_TRUE(WaitFor(finished, 1));
  EXPECT_FALSE(finished.at(0).at(0).toBool());
  EXPECT_EQ(g.view->url().scheme(), QLatin1String("http"));
  EXPECT_EQ(g.loaded, 1);
  // Refused, not failed: the page shown before stays.
  EXPECT_EQ(g.failed, 0);
}

TEST(WebEngineViewTest, NoContextMenuOnTheLoadedPage) {
  LocalWebServer server;
  GuardedView g;
  QWebEngineView* view = g.view.get();
  view->resize(200, 200);
  view->show();
  view->setUrl(QUrl(server.Url(QStringLiteral("/menu"))));
  ASSERT_TRUE(g.WaitLoaded(1));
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
