// The purchase dialog's payment links and the bet strip's rules tip.
#include <gtest/gtest.h>

#include "media/ini_file.h"
#include "payment_faces.h"
#include "shop/bet_fixture.h"

namespace qv::test {
namespace {

// Every test in this fixture starts with the purchase dialog already open, at a cigarette price of
// 200 and with 100000 gold.
class LinksTip : public ::testing::Test, public BetTable {
 protected:
  // The dialog's background is loaded lazily: its pixmap is null before the first open and 276x230
  // after the buy button is clicked. The ASSERT stops the test if the dialog stays hidden, because
  // every test then clicks links inside it.
  void SetUp() override {
    Price(200);
    Gold(100000);
    EXPECT_TRUE(b.buyBackground->pixmap().isNull()) << "a dialog never opened holds no picture";
    Click(b.Img_buy_bt);
    ASSERT_FALSE(f.Pic_buy->isHidden());
    EXPECT_EQ(b.buyBackground->Picture().size(), QSize(276, 230));
    EXPECT_FALSE(b.Img_buy_close_bt->Picture().isNull());
  }
  // Writes the [web] host key of web.ini in the application directory. The host test clicks a link
  // after each write, so each click uses the host written just before it.
  void Host(const QString& host) {
    classIniFile ini;
    ini.setINIFileName(appDir.filePath(QStringLiteral("web.ini")));
    ini.WriteIniKey(QStringLiteral("web"), QStringLiteral("host"), host);
  }
  // Tip lines are separated by CRLF. value(4) gives the fifth line, or an empty string when the
  // tip has fewer lines, so a short tip fails the comparison instead of reading out of range.
  static QString Line5(const QString& tip) { return tip.split(QStringLiteral("\r\n")).value(4); }
};

// A link's picture ids follow its state. Link 1 is 780 normal, 781 hover and 782 pressed, with tag
// "2". Link 2 is 783 normal and 785 pressed.
TEST_F(LinksTip, APressedLinkOpensItsPageOnceUntilThePointerMovesOverIt) {
  Click(b.img_chzhi[1]);
  // The second click lands while link 1 still shows its pressed picture, so no second page opens.
  Click(b.img_chzhi[1]);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0],
            QUrl(QStringLiteral("https://www.qorvane.example/netpay/netpaylog.php")));
  EXPECT_EQ(b.img_chzhi[1]->ResId(), 782);
  EXPECT_EQ(Tag(b.img_chzhi[1]), QStringLiteral("2"));
  // Moving over the link sets it back to hover, and the next click opens the page again.
  Move(b.img_chzhi[1]);
  EXPECT_EQ(b.img_chzhi[1]->ResId(), 781);
  Click(b.img_chzhi[1]);
  EXPECT_EQ(shell.opened.size(), 2u);
  Click(b.img_chzhi[2]);
  ASSERT_EQ(shell.opened.size(), 3u);
  EXPECT_EQ(shell.opened[2], QUrl(QStringLiteral("https://www.qorvane.example/alipay")));
  EXPECT_EQ(b.img_chzhi[2]->ResId(), 785);
  // The pointer on the background returns both links to their normal pictures and sets tag "0".
  Move(b.buyBackground);
  EXPECT_EQ(b.img_chzhi[1]->ResId(), 780);
  EXPECT_EQ(b.img_chzhi[2]->ResId(), 783);
  EXPECT_EQ(Tag(b.img_chzhi[2]), QStringLiteral("0"));
}

// Each link's picture says where it goes, in every look: the online-bank page
// is 网银, Alipay's page is 支付宝.
TEST_F(LinksTip, EachLinkShowsTheCaptionOfThePageItOpens) {
  struct Case {
    int link;
    const char* path;
    const char* caption;
  } cases[] = {{1, "/netpay/netpaylog.php", "网银"}, {2, "/alipay", "支付宝"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.link);
    PictureCtl* link = b.img_chzhi[k.link];
    // Returns the caption of the PaymentFace for the link's current picture. An unknown id gives a
    // placeholder, so a failure message shows which picture was wrong.
    auto caption = [link] {
      const pictures::PaymentFace* face = pictures::PaymentFaceOf(link->ResId());
      return face ? std::string(face->caption) : std::string("(no payment picture)");
    };
    Move(b.buyBackground);
    EXPECT_EQ(caption(), k.caption) << "normal, picture " << link->ResId();
    Move(link);
    EXPECT_EQ(caption(), k.caption) << "hover, picture " << link->ResId();
    // Clearing makes index 0 the page opened by this click.
    shell.opened.clear();
    Click(link);
    EXPECT_EQ(caption(), k.caption) << "pressed, picture " << link->ResId();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].path().toStdString(), k.path);
  }
}

// Only an https host is used. A trailing slash does not double the one before "alipay", and a port
// is kept. Http, file, a bare name and an empty value all fall back to the default host.
TEST_F(LinksTip, TheWebHostComesFromWebIniWhenItIsAnHttpsAddress) {
  struct Case {
    const char* host;
    const char* opened;
  } cases[] = {
      {"https://pay.example.org/", "https://pay.example.org/alipay"},
      {"https://pay.example.org:8443", "https://pay.example.org:8443/alipay"},
      {"http://pay.example.org", "https://www.qorvane.example/alipay"},
      {"file:///etc/passwd", "https://www.qorvane.example/alipay"},
      {"pay.example.org", "https://www.qorvane.example/alipay"},
      {"", "https://www.qorvane.example/alipay"},
  };
  for (const Case& k : cases) {
    Host(QString::fromUtf8(k.host));
    shell.opened.clear();
    // Moving to the background and then onto the link clears the previous pass's pressed state, so
    // this click opens a page.
    Move(b.buyBackground);
    Move(b.img_chzhi[2]);
    Click(b.img_chzhi[2]);
    ASSERT_EQ(shell.opened.size(), 1u) << k.host;
    EXPECT_EQ(shell.opened[0], QUrl(QString::fromUtf8(k.opened))) << k.host;
  }
}

// Price 300 is named as it is set. Price 0 is named as 200, not as the 300 set on the pass before
// it.
TEST_F(LinksTip, TheRulesTipTogglesAndNamesTheCigarettePrice) {
  struct Case {
    int32_t price;
    const char* line5;
  } cases[] = {{300, "5.每支香烟价值300金币。"}, {0, "5.每支香烟价值200金币。"}};
  for (const Case& k : cases) {
    Price(k.price);
    shop.ShowBetPanel();
    EXPECT_TRUE(f.Pic_chipinfo->isHidden());
    EXPECT_EQ(Line5(b.lb_chipinfo->text()), QString::fromUtf8(k.line5));
  }
  EXPECT_TRUE(b.lb_chipinfo->text().startsWith(
      QStringLiteral("1.系统默认下注为1支香烟，玩家可以更改默认下注数，下局生效；\r\n2.")));
  // The tip background is still unloaded here; it is loaded only when the tip first shows.
  EXPECT_TRUE(b.tipBackground->pixmap().isNull());
  Click(b.Img_yan);
  EXPECT_FALSE(f.Pic_chipinfo->isHidden());
  EXPECT_EQ(b.tipBackground->Picture().size(), QSize(437, 367)) << "loaded as the tip first shows";
  // The background covers the whole tip panel, from its own origin.
  EXPECT_EQ(b.tipBackground->geometry(), QRect(QPoint(), f.Pic_chipinfo->size()));
  Click(b.Img_yan);
  EXPECT_TRUE(f.Pic_chipinfo->isHidden()) << "a second click closes it";
  Click(b.Img_yan);
  // Moving over the pool digits closes the tip without a second click on the button.
  Move(b.jc_numbj);
  EXPECT_TRUE(f.Pic_chipinfo->isHidden()) << "the pointer over the pool digits closes it";
}

TEST_F(LinksTip, TheRulesButtonNamesThePriceThePurchaseDialogCharges) {
  struct Case {
    int32_t price;
    const char* total;
    const char* line5;
  } cases[] = {{18, "合计：18", "5.每支香烟价值18金币。"},
               {300, "合计：300", "5.每支香烟价值300金币。"},
               {200, "合计：200", "5.每支香烟价值200金币。"}};
  for (const Case& k : cases) {
    Price(k.price);
    // The dialog is open when the pass starts. These two clicks end with it open again, which the
    // ASSERT checks, so the total shown is read for this pass's price.
    Click(b.Img_buy_bt);
    Click(b.Img_buy_bt);
    ASSERT_FALSE(f.Pic_buy->isHidden()) << k.price;
    EXPECT_EQ(b.Lb_buy_all->text(), QString::fromUtf8(k.total));
    Click(b.Img_yan);
    ASSERT_FALSE(f.Pic_chipinfo->isHidden()) << k.price;
    EXPECT_EQ(Line5(b.lb_chipinfo->text()), QString::fromUtf8(k.line5));
    // Closing the tip lets the next pass's click open it again.
    Click(b.Img_yan);
  }
}

}  // namespace
}  // namespace qv::test
