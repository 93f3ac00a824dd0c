// The signed member page of the own account.
//
// The signing key is a setting shared with the platform's member page:
// environment QORVANE_MEMBER_KEY, else key "memberkey" of section [web] in
// web.ini, else the built-in default. The name and the credential go into
// the query percent-encoded (their GBK bytes), so a blank, "&" or "=" in them
// cannot change the address's meaning; the signature covers the raw values,
// so the server's check is unchanged.
#include <QUrl>

#include "media/ini_file.h"
#include "media/md5.h"
#include "platform/gbk.h"
#include "shop/shop.h"

namespace qv {

namespace {

bool UsableKey(const QString& key) {
  if (key.isEmpty() || key.size() > 64) return false;
  for (QChar ch : key)
    if (ch.unicode() <= 0x20 || ch.unicode() >= 0x7F) return false;
  return true;
}

// QByteArray's own encoder: QUrl's takes a QString and would re-read the bytes as UTF-8.
QByteArray Encoded(const QString& text) { return gbk::Encode(text).toPercentEncoding(); }

}  // namespace

QString Shop::MemberKey() const {
  const QString env = qEnvironmentVariable("QORVANE_MEMBER_KEY");
  if (UsableKey(env)) return env;
  classIniFile ini;
  ini.setINIFileName(c.svc.appDir + QStringLiteral("/web.ini"));
  const QString set = ini.GetIniKey(QStringLiteral("web"), QStringLiteral("memberkey"));
  if (UsableKey(set)) return set;
  return QString::fromLatin1(kDefaultMemberKey);
}

QUrl Shop::MemberPageUrl() const {
  const QString& name = c.game.custom[0].name;
  const QString& credential = c.session.Prop_UserPwd;
  const QString sig = Md5StringHex(name + credential + MemberKey());
  QByteArray address = PlatformPage(QStringLiteral("/chongzhi/member.php")).toEncoded();
  address.append("?l=").append(Encoded(name));
  address.append("&z=").append(Encoded(credential));
  address.append("&m=").append(sig.toLatin1());
  return QUrl::fromEncoded(address, QUrl::StrictMode);
}

}  // namespace qv
