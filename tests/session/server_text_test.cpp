// Texts from the server, the props plug-in and files are shown as the
// characters they hold: markup in a nickname, a session end's reason, a
// plug-in notice, a chat phrase or a match name is never obeyed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryFile>
#include <functional>
#include <vector>

#include "chat/chat_fixture.h"
#include "match/list_fixture.h"
#include "protocol/prop_frames.h"
#include "shop/props_table.h"

namespace qv::test {
namespace {

// A match list laid out on a table that allows the props plug-in.
struct TextTable : ListFixture {
  ScriptedPropsPlugin& plugin = props.plugin;
  TextTable() { s().Prop_swicth = 1; }
  void SeatFour(const QString& bobNickname = QStringLiteral("小明")) {
    const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
    for (int i = 0; i < 4; ++i) Dispatch(NameFrame(1 << i, names[i]));
    Dispatch(PropsTable::Info(kBobBit, "bob", bobNickname, "m2", 1200));
    Dispatch(PropsTable::Info(kCarolBit, "carol", QStringLiteral("小红"), "w3", 800));
    Dispatch(PropsTable::Info(15, "alice", QStringLiteral("自己"), "m1", 500));
    Dispatch(PropsTable::Info(kDaveBit, "dave", QStringLiteral("大卫"), "m10", 300));
  }
};

// An unusual colour, so that a picture loaded into a label shows in its pixels.
const QRgb kPictureColour = qRgb(1, 254, 3);

bool HasColour(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

// The labels of the application whose text holds `text`.
std::vector<QLabel*> LabelsShowing(const QString& text) {
  std::vector<QLabel*> out;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* l = qobject_cast<QLabel*>(w); l && l->text().contains(text)) out.push_back(l);
  return out;
}

// Labels the client made that guess their text's format (Qt's own, as the
// tooltip's, are named "qt…").
QStringList GuessingLabels() {
  QStringList out;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* l = qobject_cast<QLabel*>(w);
        l && !l->objectName().startsWith(QStringLiteral("qt")) && l->textFormat() != Qt::PlainText)
      out << QStringLiteral("%1 \"%2\"")
                 .arg(QString::fromLatin1(l->metaObject()->className()), l->text());
  return out;
}

TEST(ServerTextTest, MarkupFromEveryKindOfTextIsShownLiterally) {
  // A small picture of its own colour: where markup was obeyed it would load.
  QTemporaryFile picture(QStringLiteral("/tmp/XXXXXX.png"));
  ASSERT_TRUE(picture.open());
  QImage square(24, 24, QImage::Format_RGB32);
  square.fill(kPictureColour);
  ASSERT_TRUE(square.save(&picture, "PNG"));
  picture.close();
  const QString image = QStringLiteral("<img src=%1>").arg(picture.fileName());
  ASSERT_LE(image.size(), 32);  // it fits a nickname

  using Feed = std::function<void(TextTable&, const QString&)>;
  const struct Kind {
    const char* name;
    Feed feed;
  } kinds[] = {
      {"nickname (20)", [](TextTable& t, const QString& text) { t.SeatFour(text); }},
      {"session end's reason (22)",
       [](TextTable& t, const QString& text) {
         t.SeatFour();
         QByteArray fr = ServerFrame(CMD_OTHER_EXIT);
         PutBytes(fr, 16, gbk::Encode(text));
         t.Dispatch(fr);
       }},
      {"props plug-in notice (44)",
       [](TextTable& t, const QString& text) {
         t.SeatFour();
         ASSERT_EQ(t.c().shop.Prop_GameDllState, 2);
         // The plug-in puts a label notice on the table, as the in-repo one does.
         t.plugin.onCall = [&t](const QString& call) {
           if (call != QStringLiteral("Rec_MSG(44)")) return;
           const propframe::Notice n = propframe::Notice::Decode(t.plugin.frames.back());
           t.plugin.QueueLabel(gbk::Decode(QByteArray::fromStdString(n.textGbk)),
                               {400, 60, 100, 50}, {0, 0, 12, 0xFFFF, 0});
         };
         const propframe::Bytes bytes =
             propframe::Notice{propframe::kNoticeLabel, gbk::Encode(text).toStdString()}.Encode();
         t.Dispatch(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<qsizetype>(bytes.size())));
         for (int i = 0; i < 100 && t.c().mainForm->LbProp->isHidden(); ++i) t.clock.Advance(1);
       }},
      {"chat phrase (19, chat.ini)",
       [](TextTable& t, const QString& text) {
         QFile ini(t.appDir.filePath(QStringLiteral("chat.ini")));
         ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
         ini.write(gbk::Encode(QStringLiteral("[Phrase2]\r\nnum=1\r\n1=") + text));
         ini.close();
         t.SeatFour();
         t.Dispatch(ChatTable::ChatFrame(kBobBit, 2, text, "bob", 1));
       }},
      {"match name (82, 74)",
       [](TextTable& t, const QString& text) {
         t.SeatFour();
         t.Configure(7, text);
         t.Dispatch(MatchFixture::Frame82({{7, 36000, 600, 1}}));
         t.clock.Advance(5000);
         t.Dispatch(MatchFixture::Frame74({{7, 36000, 0}}));
       }},
  };
  const QString markups[] = {image, QStringLiteral("<font size=7>X</font>"),
                             QStringLiteral("<hr>")};

  for (const Kind& kind : kinds) {
    for (const QString& markup : markups) {
      SCOPED_TRACE(std::string(kind.name) + ": " + markup.toStdString());
      TextTable t;
      kind.feed(t, markup);
      const std::vector<QLabel*> labels = LabelsShowing(markup);
      ASSERT_FALSE(labels.empty()) << "the text reached no label";
      for (QLabel* label : labels) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        // Drawn, and the picture it names never loaded.
        const QImage drawn = label->grab().toImage();
        EXPECT_FALSE(drawn.isNull());
        EXPECT_FALSE(HasColour(drawn, kPictureColour));
      }
      EXPECT_EQ(GuessingLabels(), QStringList());
      // The table still draws.
      EXPECT_FALSE(t.form().grab().isNull());
    }
  }
}

}  // namespace
}  // namespace qv::test
