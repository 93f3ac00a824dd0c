// The purchase dialog's payment links and the bet strip's rules tip.
//
// The links open pages of the platform's web server. Its address is a setting:
// key "host" of section [web] in web.ini in the program's folder, for example
//   [web]
//   host=https://www.example.com
// Only an https address with a host is taken; anything else, or no file,
// gives the built-in Shop::kDefaultWebHost.
#include <QFont>
#include <QLabel>
#include <QUrl>

#include "desk/design_picture.h"
#include "desk/main_form.h"
#include "media/ini_file.h"
#include "media/media.h"
#include "platform/controls.h"
#include "platform/plain_text.h"
#include "platform/scale.h"
#include "shop/shop.h"

namespace qv {

namespace {

int TagOf(const QWidget* w) { return w->property("Tag").toString().toInt(); }

const char* const kRuleLines[] = {
    "1.系统默认下注为1支香烟，玩家可以更改默认下注数，下局生效；",
    "2.最小房间最高下注为每局99支香烟，较大房间最高下注为每局499支香烟；",
    "3.下注后在该局牌局胜利后可抽奖，抽奖次数为该局下注数；",
    "4.抽奖可以获得金币、翡翠，最高可获得百万翡翠大奖！",
};

QString RulesText(const QString& lastLine) {
  QStringList lines;
  for (const char* line : kRuleLines) lines << QString::fromUtf8(line);
  lines << lastLine;
  return lines.join(QStringLiteral("\r\n"));
}

// Line 5 names the price the purchase dialog charges, so the tip and the
// dialog's total never disagree.
QString PriceLine(int32_t price) {
  if (price == 0) price = 200;
  return QStringLiteral("5.每支香烟价值") + QString::number(price) + QStringLiteral("金币。");
}

}  // namespace

QUrl Shop::PlatformPage(const QString& path) const {
  classIniFile ini;
  ini.setINIFileName(c.svc.appDir + QStringLiteral("/web.ini"));
  QString host = ini.GetIniKey(QStringLiteral("web"), QStringLiteral("host")).trimmed();
  const QUrl given(host, QUrl::StrictMode);
  if (!given.isValid() || given.scheme() != QLatin1String("https") || given.host().isEmpty())
    host = QString::fromLatin1(kDefaultWebHost);
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return QUrl(host + path);
}

void Shop::MakeRulesTip() {
  QWidget* tip = c.mainForm->Pic_chipinfo;
  bet_.tipBackground = new PictureCtl(tip);
  bet_.tipBackground->setGeometry(0, 0, 437, 367);  // the picture's own size
  bet_.tipBackground->SetStretch(true);
  SetDesignPictureWhenShown(*bet_.tipBackground, QStringLiteral("chip_tip_bg.png"));
  bet_.lb_chipinfo = new PlainLabel(tip);
  bet_.lb_chipinfo->setWordWrap(true);
  bet_.lb_chipinfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font;
  font.setPointSizeF(13.5);
  bet_.lb_chipinfo->setFont(font);
}

// Hidden, laid out at the table's scale, line 5 naming the cigarette price.
void Shop::ResetRulesTip() {
  const Scale sc{c.session.ScaleX, c.session.ScaleY};
  QWidget* tip = c.mainForm->Pic_chipinfo;
  sc.Geometry(tip, 300, 170, 437, 367);
  tip->hide();
  bet_.tipBackground->setGeometry(0, 0, tip->width(), tip->height());
  bet_.lb_chipinfo->setGeometry(sc.X(240 / 15.0), sc.Y(1200 / 15.0), sc.X(6255 / 15.0),
                                sc.Y(3975 / 15.0));
  bet_.lb_chipinfo->setText(RulesText(PriceLine(GetGoodsPrice(3))));
}

void Shop::img_chzhi_Click(int index) {
  if (index < 1 || index > 2) return;
  PictureCtl* link = BetPanel().img_chzhi[index];
  if (TagOf(link) == 2) return;
  SetButton(link, 2, 779 + 3 * index);
  const QUrl page = PlatformPage(index == 1 ? QStringLiteral("/netpay/netpaylog.php")
                                            : QStringLiteral("/alipay"));
  OpenPage(page);
}

void Shop::img_chzhi_MouseMove(int index) {
  if (index < 1 || index > 2) return;
  PictureCtl* link = BetPanel().img_chzhi[index];
  if (TagOf(link) != 1) SetButton(link, 1, 778 + 3 * index);
}

void Shop::Img_yan_Click() {
  BetPanel();
  QWidget* tip = c.mainForm->Pic_chipinfo;
  if (!tip->isHidden()) {
    tip->hide();
    return;
  }
  bet_.lb_chipinfo->setText(RulesText(PriceLine(GetGoodsPrice(3))));
  tip->show();
  tip->raise();
}

void Shop::jc_numbj_MouseMove() {
  QWidget* tip = c.mainForm->Pic_chipinfo;
  if (!tip->isHidden()) tip->hide();
}

}  // namespace qv
