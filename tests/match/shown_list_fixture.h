#pragma once
// A client that got its match configuration, current matches and sign-ups
// from the server as frames, with the match button on the table: the panel
// opens with a real press on that button.
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <vector>

#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"
#include "protocol/match_frames.h"

namespace qv::test {

struct ShownList : MatchFixture {
  static constexpr int32_t kAt = 29000;  // 08:03:20

  struct Entry {
    int32_t id;
    QString name;
    int32_t start;
  };

  MainForm& f = *c().mainForm;

  // Every match's first place wins 1000 gold and 5 jade pieces per factor.
  static QString Config(const std::vector<Entry>& matches) {
    QString xml = QStringLiteral("<cfg><matchinfo n=\"%1\">").arg(matches.size());
    for (std::size_t k = 0; k < matches.size(); ++k)
      xml += QStringLiteral(
                 "<m%1 id=\"%2\" na=\"%3\" rm=\"r\" mtype=\"1\" ex=\"g:100\" ut=\"8\" utl=\"4\" "
                 "des=\"n\" rl=\"rules\" pz=\"1;g:1000;1:5|2;g:10\"/>")
                 .arg(k + 1)
                 .arg(matches[k].id)
                 .arg(matches[k].name);
    return xml + QStringLiteral("</matchinfo></cfg>");
  }

  // The configuration kept beside the client and announced with its digest,
  // the current matches (prize rate 1) and an empty list of sign-ups, which
  // opens the match button.
  explicit ShownList(const std::vector<Entry>& matches) {
    match.G_MatchType = 1;  // start texts read "hh:mm:ss"
    const QByteArray xml = Config(matches).toUtf8();
    QFile file(appDir.path() + QStringLiteral("/m.xml"));
    if (file.open(QIODevice::WriteOnly)) file.write(xml);
    file.close();
    Dispatch(
        Frame80("http://h/m.xml", QCryptographicHash::hash(xml, QCryptographicHash::Md5).toHex()));
    std::vector<Run82> runs;
    for (const Entry& e : matches) runs.push_back({e.id, e.start, 600, 1});
    Dispatch(Frame82(runs));
    Dispatch(Frame74({}));
    f.show();
    QApplication::setActiveWindow(&f);
  }

  // n matches with ids 1..n named "M<id>", a minute apart.
  static std::vector<Entry> Numbered(int n) {
    std::vector<Entry> out;
    for (int id = 1; id <= n; ++id)
      out.push_back({id, QStringLiteral("M%1").arg(id), kAt + 60 * (id - 1)});
    return out;
  }

  MatchControls& u() { return match.Ui(); }

  template <typename Message>
  void Send(const Message& m) {
    Dispatch(BuildFrame(m));
  }

  // A press on the match button; an opening slide is let run to its end.
  void PressMatchButton() {
    QTest::mousePress(f.ImgShowMatch, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(f.ImgShowMatch, Qt::LeftButton, {}, QPoint(5, 5));
    clock.Advance(200);
  }
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }

  QString ShownName() { return u().LblShowName->text(); }
  QString ShownStart() { return u().LblShowInfo[0]->text(); }
  QString FirstPrize() { return u().LblPrizeInfo.front()->text(); }
  QString PageText() { return u().LblshowPage[0]->text(); }
  static QString Tag(const QWidget* w) { return w->property("Tag").toString(); }
};

}  // namespace qv::test
