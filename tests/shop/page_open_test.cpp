// The web links when the desktop cannot open an address: the player is told
// which address to open, without the credential of the member page.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "chat/chat.h"
#include "chat/talk_form.h"
#include "media/ini_file.h"
#include "platform/shell_open.h"
#include "shop/bet_fixture.h"
#include "shop/exchange_form.h"

namespace qv::test {
namespace {

class PageOpen : public ::testing::Test, public BetTable {
 public:
  void SetUp() override {
    Price(200);
    Gold(100000);
    g().custom[0].name = QStringLiteral("alice");
    c().session.Prop_UserPwd = QStringLiteral("secretpw");
  }
  QStringList SysLines() const {
    QStringList out;
    for (int i : {0, 1})
      if (f.Sysmsg[i]->count() > 0) out << f.Sysmsg[i]->item(0)->text();
    return out;
  }
  QString History() {
    QStringList out;
    const QListWidget& list = *c().chat.Talk().Text1;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out.join(QLatin1Char('\n'));
  }
  void ClickPayLink(int index) {
    if (f.Pic_buy->isHidden()) Click(b.Img_buy_bt);
    Move(b.img_chzhi[index]);
    Click(b.img_chzhi[index]);
    Sent();
  }
  void PressExchangeButton(bool member) {
    f.ImgJadeExch->show();
    if (!shop.Exchange().isVisible()) Click(f.ImgJadeExch);
    QWidget* button = member ? shop.Exchange().img_buyvip : shop.Exchange().exchange;
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    Sent();
  }
  void ClickVipMember() {
    f.img_vip[1]->show();
    g().Detail[1].vip = 2;
    Click(f.img_vip[1]);
    Click(f.img_buyvip);
    Sent();
  }
};

struct LinkCase {
  const char* name;
  std::function<void(PageOpen&)> click;
  const char* named;
};

TEST_F(PageOpen, ALinkThatCannotOpenNamesItsAddressInTheSystemLines) {
  const LinkCase cases[] = {
      {"网银", [](PageOpen& t) { t.ClickPayLink(1); }, "www.qorvane.example/netpay/netpaylog.php"},
      {"支付宝", [](PageOpen& t) { t.ClickPayLink(2); }, "www.qorvane.example/alipay"},
      {"兑换", [](PageOpen& t) { t.PressExchangeButton(false); }, "www.qorvane.example/duihuan"},
      {"开通会员", [](PageOpen& t) { t.PressExchangeButton(true); },
       "www.qorvane.example/chongzhi/member.php"},
      {"立即开通VIP会员", [](PageOpen& t) { t.ClickVipMember(); },
       "www.qorvane.example/chongzhi/member.php"},
  };
  shell.refuses = true;
  for (const LinkCase& k : cases) {
    SCOPED_TRACE(k.name);
    for (int i : {0, 1}) f.Sysmsg[i]->clear();
    const std::size_t before = shell.opened.size();
    k.click(*this);
    ASSERT_EQ(shell.opened.size(), before + 1);
    EXPECT_EQ(SysLines(), (QStringList{QStringLiteral("无法打开网页，请在浏览器中打开："),
                                       QString::fromUtf8(k.named)}));
  }
  EXPECT_FALSE(History().contains(QStringLiteral("secretpw")));
  EXPECT_FALSE(History().contains(QStringLiteral("m=")));
}

TEST_F(PageOpen, AnAddressTheBrowserTookSaysNothing) {
  ClickPayLink(2);
  ClickVipMember();
  EXPECT_EQ(shell.opened.size(), 2u);
  for (const QString& line : SysLines())
    EXPECT_NE(line, QStringLiteral("无法打开网页，请在浏览器中打开：")) << line.toStdString();
  EXPECT_FALSE(History().contains(QStringLiteral("无法打开网页")));
}

TEST_F(PageOpen, TheConfiguredHostAndPortAreNamed) {
  classIniFile ini;
  ini.setINIFileName(appDir.filePath(QStringLiteral("web.ini")));
  ini.WriteIniKey(QStringLiteral("web"), QStringLiteral("host"),
                  QStringLiteral("https://pay.example.org:8443"));
  shell.refuses = true;
  ClickPayLink(2);
  EXPECT_EQ(SysLines().value(1), QStringLiteral("pay.example.org:8443/alipay"));
}

// The desktop's own opener on the PATH: an xdg-open that writes down the
// address it was given, complains about it on its error output (as the real
// one does when it finds no browser) and exits with the given status.
class OpenerOnPath {
 public:
  explicit OpenerOnPath(int status)
      : oldPath_(qgetenv("PATH")),
        oldBrowser_(qgetenv("BROWSER")),
        oldDefault_(qgetenv("DEFAULT_BROWSER")) {
    QFile tool(dir_.filePath(QStringLiteral("xdg-open")));
    EXPECT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp'\n"
                              "mv '%1.tmp' '%1'\n"
                              "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                              "exit %2\n")
                   .arg(Given(), QString::number(status))
                   .toLocal8Bit());
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // /bin for the shell's own tools.
    qputenv("PATH", dir_.path().toLocal8Bit() + ":/usr/bin:/bin");
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
  }
  ~OpenerOnPath() {
    qputenv("PATH", oldPath_);
    qputenv("BROWSER", oldBrowser_);
    qputenv("DEFAULT_BROWSER", oldDefault_);
  }
  QString Given() const { return dir_.filePath(QStringLiteral("given")); }
  // What the opener was given, once it has run; empty if it never did.
  QString WaitForGiven() const {
    QFile given(Given());
    const QDeadlineTimer hung(60000);  // only ends a hung run
    while (!given.exists() && !hung.hasExpired()) QTest::qWait(20);
    if (!given.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(given.readAll());
  }

 private:
  QTemporaryDir dir_;
  QByteArray oldPath_, oldBrowser_, oldDefault_;
};

// The real opener, watched on the event loop: a member link whose opener
// gives up names the address in the system lines (without the credential the
// opener was given, and without the opener's complaint on the terminal); one
// that opens says nothing.
TEST_F(PageOpen, TheOpenersExitStatusDecidesWhetherThePlayerIsTold) {
  const QString cannot = QStringLiteral("无法打开网页，请在浏览器中打开：");
  for (int status : {3, 0}) {
    SCOPED_TRACE(status);
    OpenerOnPath opener(status);
    DesktopShellOpen desktop;
    c().svc.shell = &desktop;
    for (int i : {0, 1}) f.Sysmsg[i]->clear();
    const QString historyBefore = History();
    testing::internal::CaptureStderr();
    ClickVipMember();
    const QString given = opener.WaitForGiven();
    EXPECT_TRUE(given.startsWith(QStringLiteral("https://www.qorvane.example/chongzhi/member.php")))
        << given.toStdString();
    EXPECT_TRUE(given.contains(QStringLiteral("secretpw"))) << "the browser gets the whole address";
    const QDeadlineTimer hung(60000);
    while (desktop.OpenersRunning() > 0 && !hung.hasExpired()) QTest::qWait(20);
    QTest::qWait(0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(desktop.OpenersRunning(), 0);
    if (status != 0) {
      EXPECT_EQ(SysLines(),
                (QStringList{cannot, QStringLiteral("www.qorvane.example/chongzhi/member.php")}));
    } else {
      EXPECT_EQ(History(), historyBefore) << "nothing said";
      EXPECT_FALSE(SysLines().contains(cannot));
    }
    EXPECT_EQ(err.find("secretpw"), std::string::npos) << err;
    EXPECT_FALSE(History().contains(QStringLiteral("secretpw")));
    c().svc.shell = &shell;
  }
}

}  // namespace
}  // namespace qv::test
