// The VIP panel over the table and the signed member page it opens.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrlQuery>

#include "media/ini_file.h"
#include "media/md5.h"
#include "platform/gbk.h"
#include "shop/bet_fixture.h"

namespace qv::test {
namespace {

class VipMember : public ::testing::Test, public BetTable {
 protected:
  // Clearing the variable on both sides makes MemberKey depend only on web.ini and the built-in
  // key unless a test sets it.
  void SetUp() override { qunsetenv("QORVANE_MEMBER_KEY"); }
  void TearDown() override { qunsetenv("QORVANE_MEMBER_KEY"); }
  // Writes memberkey under section web of web.ini in the app directory, the setting MemberKey
  // falls back to below the environment.
  void IniKey(const QString& key) {
    classIniFile ini;
    ini.setINIFileName(appDir.filePath(QStringLiteral("web.ini")));
    ini.WriteIniKey(QStringLiteral("web"), QStringLiteral("memberkey"), key);
  }
  // Seat 0's name and the session credential are the two values the member address carries and
  // signs.
  void Account(const QString& name, const QString& credential) {
    g().custom[0].name = name;
    c().session.Prop_UserPwd = credential;
  }
  // The raw query items; values percent-decoded from their GBK bytes.
  static std::vector<std::pair<QString, QString>> Items(const QUrl& url) {
    std::vector<std::pair<QString, QString>> out;
    // Splitting by hand keeps item order and exposes any extra item an unescaped '&' in a value
    // would create.
    for (const QByteArray& part : url.query(QUrl::FullyEncoded).toLatin1().split('&')) {
      const int eq = part.indexOf('=');
      out.emplace_back(QString::fromLatin1(part.left(eq)),
                       gbk::Decode(QByteArray::fromPercentEncoding(part.mid(eq + 1))));
    }
    return out;
  }
  // Sets the seat's level, then calls the badge handler directly instead of clicking.
  void OpenPanel(int seat, int level) {
    g().Detail[seat].vip = static_cast<int16_t>(level);
    shop.img_vip_Click(seat);
  }
  bool PanelShown() const {
    return !f.img_vipshow->isHidden() && !f.img_buyvip->isHidden() && !f.img_vipclose->isHidden();
  }
};

TEST_F(VipMember, ABadgeOpensThePanelAtItsSeatsLevel) {
  f.img_vip[0]->show();
  g().Detail[0].vip = 3;
  Click(f.img_vip[0]);
  Sent();
  ASSERT_TRUE(PanelShown());
  // Level 3 shows picture 593 and level 6 shows 596; levels 0, 7 and 255 below leave the panel
  // closed.
  EXPECT_EQ(f.img_vipshow->ResId(), 593);
  EXPECT_EQ(f.img_buyvip->ResId(), 423);
  EXPECT_EQ(f.img_vipclose->ResId(), 514);
  OpenPanel(2, 6);
  EXPECT_EQ(f.img_vipshow->ResId(), 596);
  Click(f.img_vipclose);
  Sent();
  EXPECT_FALSE(f.img_vipshow->isVisible() || f.img_buyvip->isVisible() ||
               f.img_vipclose->isVisible());
  for (int level : {0, 7, 255}) {
    OpenPanel(1, level);
    EXPECT_FALSE(PanelShown()) << level;
  }
}

TEST_F(VipMember, PanelHoverPictures) {
  OpenPanel(0, 1);
  // Hovering the buy and close buttons switches them to 424 and 515; hovering the panel itself
  // restores 423 and 514.
  shop.img_buyvip_MouseMove();
  shop.img_vipclose_MouseMove();
  EXPECT_EQ(f.img_buyvip->ResId(), 424);
  EXPECT_EQ(f.img_vipclose->ResId(), 515);
  shop.img_vipshow_MouseMove();
  EXPECT_EQ(f.img_buyvip->ResId(), 423);
  EXPECT_EQ(f.img_vipclose->ResId(), 514);
}

TEST_F(VipMember, TheMemberButtonOpensTheSignedAddressAndKeepsThePanel) {
  Account(QStringLiteral("alice"), QStringLiteral("pw"));
  OpenPanel(1, 4);  // another seat's badge still signs the own account
  Click(f.img_buyvip);
  Sent();
  ASSERT_EQ(shell.opened.size(), 1u);
  const QUrl url = shell.opened[0];
  EXPECT_EQ(url.toString(QUrl::RemoveQuery),
            QStringLiteral("https://www.qorvane.example/chongzhi/member.php"));
  // Items come in the order l (name), z (credential), m (MD5 hex of name, credential and key
  // joined).
  const auto items = Items(url);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], std::make_pair(QStringLiteral("l"), QStringLiteral("alice")));
  EXPECT_EQ(items[1], std::make_pair(QStringLiteral("z"), QStringLiteral("pw")));
  EXPECT_EQ(items[2].first, QStringLiteral("m"));
  EXPECT_EQ(items[2].second,
            Md5StringHex(QStringLiteral("alicepw") + QString::fromLatin1(Shop::kDefaultMemberKey)));
  EXPECT_EQ(f.img_buyvip->ResId(), 424);
  EXPECT_TRUE(PanelShown());
  // The same account signs the same on every click.
  shop.img_buyvip_Click();
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(shell.opened[1], url);
}

TEST_F(VipMember, ABlankNameOpensNothingAndChangesNoPicture) {
  OpenPanel(0, 2);
  // Both an empty and an all-blank name are refused before any address is opened or the hover
  // picture is set.
  for (const QString& name : {QString(), QStringLiteral("   ")}) {
    Account(name, QStringLiteral("pw"));
    shop.img_buyvip_Click();
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_EQ(f.img_buyvip->ResId(), 423);
  }
}

TEST_F(VipMember, NameAndCredentialAreEncodedAndDecodeBackExactly) {
  const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
  // These values hold '&', '=', '+', '%', '#', '?', spaces and non-ASCII text, so each must be
  // escaped; a raw second credential would add items and fail the three-item count.
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("a b&c"), QStringLiteral("x+y=z")},
      {QStringLiteral("%#?"), QStringLiteral("&z=evil&m=0")},
      {QStringLiteral("中文"), QStringLiteral(" p w ")},
  };
  for (const auto& [name, cred] : cases) {
    Account(name, cred);
    const QUrl url = shop.MemberPageUrl();
    ASSERT_TRUE(url.isValid()) << name.toStdString();
    EXPECT_TRUE(url.fragment().isEmpty());
    const auto items = Items(url);
    ASSERT_EQ(items.size(), 3u) << name.toStdString();
    EXPECT_EQ(items[0].second, name);
    EXPECT_EQ(items[1].second, cred);
    EXPECT_TRUE(hex32.match(items[2].second).hasMatch());
    // Signed over the raw values, so the server's check is unchanged.
    EXPECT_EQ(items[2].second,
              Md5StringHex(name + cred + QString::fromLatin1(Shop::kDefaultMemberKey)));
  }
}

// The key comes from the environment first, then web.ini, then the eight-character built-in. A
// value with a blank, a non-ASCII character or 65 characters falls through to the next source.
TEST_F(VipMember, TheSigningKeyIsASettingTheEnvironmentOverrides) {
  Account(QStringLiteral("alice"), QStringLiteral("pw"));
  const QString builtIn = QString::fromLatin1(Shop::kDefaultMemberKey);
  EXPECT_EQ(builtIn.size(), 8);
  EXPECT_EQ(shop.MemberKey(), builtIn);
  IniKey(QStringLiteral("TestKey9"));
  EXPECT_EQ(shop.MemberKey(), QStringLiteral("TestKey9"));
  EXPECT_EQ(Items(shop.MemberPageUrl())[2].second, Md5StringHex(QStringLiteral("alicepwTestKey9")));
  qputenv("QORVANE_MEMBER_KEY", "EnvKey77");
  EXPECT_EQ(shop.MemberKey(), QStringLiteral("EnvKey77"));
  // Values that cannot be a key are passed over.
  qputenv("QORVANE_MEMBER_KEY", "has blank");
  EXPECT_EQ(shop.MemberKey(), QStringLiteral("TestKey9"));
  // The environment still holds "has blank", so a non-ASCII ini key leaves only the built-in.
  IniKey(QStringLiteral("中文key"));
  EXPECT_EQ(shop.MemberKey(), builtIn);
  IniKey(QString(65, QLatin1Char('k')));
  EXPECT_EQ(shop.MemberKey(), builtIn);
}

}  // namespace
}  // namespace qv::test
