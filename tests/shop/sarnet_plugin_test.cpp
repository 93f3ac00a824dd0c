// The real props plug-in, loaded from <test program folder>/plugin/tools the
// way the client loads it, and the loader's refusals around it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/props_plugin.h"
#include "platform/props_plugin_loader.h"
#include "protocol/prop_frames.h"

namespace qv {
namespace {

namespace pf = propframe;

// Collects the seven outputs of one GetSendBuff call. kind starts at -1 because the plug-in leaves
// it unchanged when the queue is empty, so an empty fetch can be told apart.
struct Fetched {
  QPixmap picture;
  QString text;
  std::vector<uint8_t> frame;
  int16_t kind = -1;
  std::vector<int32_t> args;
  std::array<int32_t, 5> style{};
};

// Each test gets a plug-in freshly created from the test program's own folder. SetUp stops the
// test if the file is missing or Create fails, so no test body needs a null check on plugin.
class SarnetPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loader.Present()) << qPrintable(loader.Path());
    plugin = loader.Create();
    ASSERT_NE(plugin, nullptr);
  }
  void TearDown() override {
    // InitExit runs only if Create succeeded, and it runs before Release, while the plug-in's code
    // is still loaded.
    if (plugin) {
      int16_t mode = 0;
      plugin->InitExit(mode);
    }
    loader.Release();
  }

  // Starts with the one combination that StartsOnlyWithItsKeyAndAWindow accepts: mode "DLL", key
  // "pelmox" and a window. mainWindow is used when no window is given.
  bool Start(int16_t scale = 1, QWidget* window = nullptr) {
    QString user = "demo", credential = "secret";
    int16_t param = 0;
    return plugin->Initdll(user, credential, "DLL", window ? window : &mainWindow, "pelmox", scale,
                           param);
  }
  // The seats as the client introduces them: view 0 is the own seat.
  void Seat(int16_t view, int16_t bit, QString nickname) {
    QString seatName = "acct", tag, avatar = "m1";
    uint8_t sex = 1;
    // A failed ASSERT here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(plugin->SetUserinfo(nickname, seatName, bit, view, true, sex, tag, avatar));
  }
  void Receive(pf::Bytes f) { plugin->Rec_MSG(f); }
  // Each call takes one output from the plug-in's queue.
  Fetched Fetch() {
    Fetched o;
    plugin->GetSendBuff(o.picture, o.text, o.frame, o.kind, o.args, o.style);
    return o;
  }
  // The chests' layout as the plug-in gives it; ok is its answer.
  struct Chests {
    bool ok = false;
    // Each chest has one x, y pair, used below as the top-left of a box of baoSize. seats has one
    // point per view.
    std::array<std::array<int32_t, 2>, 15> pos{};
    std::array<int32_t, 2> centre{}, label{}, baoSize{}, prizeSize{};
    std::array<std::array<int32_t, 2>, 4> seats{};
    std::array<int16_t, 2> timing{};
    QPixmap bao, prize;
  };
  Chests ChestLayout() {
    Chests o;
    o.ok = plugin->GetBaoInfo(o.pos, o.centre, o.seats, o.label, o.timing, o.bao, o.baoSize,
                              o.prize, o.prizeSize);
    return o;
  }
  // Finds every object at any depth whose name starts with "sarnet-". An empty result shows that
  // InitExit removed what the plug-in created.
  QList<QObject*> PluginChildren() {
    return mainWindow.findChildren<QObject*>(QRegularExpression("^sarnet-"));
  }

  // Looks under the test program's folder, the way the client does.
  QtPropsPluginLoader loader{QCoreApplication::applicationDirPath()};
  PropsPlugin* plugin = nullptr;
  QWidget mainWindow;
};

TEST_F(SarnetPluginTest, StartsOnlyWithItsKeyAndAWindow) {
  QString user = "demo", credential = "secret";
  int16_t scale = 1, param = 0;
  // Each of these three calls changes one argument of the accepted call (a wrong key, mode "EXE",
  // no window), and each is refused.
  EXPECT_FALSE(plugin->Initdll(user, credential, "DLL", &mainWindow, "wrong", scale, param));
  EXPECT_FALSE(plugin->Initdll(user, credential, "EXE", &mainWindow, "pelmox", scale, param));
  EXPECT_FALSE(plugin->Initdll(user, credential, "DLL", nullptr, "pelmox", scale, param));
  EXPECT_FALSE(ChestLayout().ok) << "no chests before a start";
  EXPECT_TRUE(plugin->Initdll(user, credential, "DLL", &mainWindow, "pelmox", scale, param));
}

TEST_F(SarnetPluginTest, ChestLayoutAtBothScales) {
  struct Case {
    int16_t scale;
    std::array<int32_t, 2> first, last, centre, seat1, label;
  };
  // The expected scale-2 numbers are the scale-1 numbers times 0.78, rounded to the nearest: 392 →
  // 306, 60 → 47, 880 → 686.
  const Case cases[] = {
      {1, {392, 420}, {632, 240}, {512, 330}, {880, 330}, {512, 60}},
      {2, {306, 328}, {493, 187}, {399, 257}, {686, 257}, {399, 47}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    // For the second scale, Start is called again on the same plugin with no InitExit in between.
    ASSERT_TRUE(Start(c.scale));
    const Chests got = ChestLayout();
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.pos[0], c.first);
    EXPECT_EQ(got.pos[14], c.last);
    EXPECT_EQ(got.centre, c.centre);
    EXPECT_EQ(got.seats[1], c.seat1);
    EXPECT_EQ(got.label, c.label);
    // Timing and picture sizes are the same at both scales.
    EXPECT_EQ(got.timing, (std::array<int16_t, 2>{100, 20}));
    EXPECT_EQ(got.baoSize, (std::array<int32_t, 2>{48, 40}));
    EXPECT_EQ(got.prizeSize, (std::array<int32_t, 2>{40, 40}));
    ASSERT_EQ(got.bao.size(), QSize(48, 40));
    ASSERT_EQ(got.prize.size(), QSize(40, 40));
    // Drawn pictures, not empty ones: the middle of each is opaque.
    EXPECT_EQ(got.bao.toImage().pixelColor(24, 30).alpha(), 255);
    EXPECT_EQ(got.prize.toImage().pixelColor(20, 10).alpha(), 255);
  }
}

TEST_F(SarnetPluginTest, ScoreFrameTurnsIntoTheClientsSeats) {
  ASSERT_TRUE(Start());
  // Own seat bit 4; the others as the client sees them.
  Seat(0, 4, "Me");
  Seat(1, 8, "East");
  Seat(2, 1, "North");
  Seat(3, 2, "West");
  plugin->InitShowNext(true);
  std::array<QString, 4> str;
  std::array<double, 4> num{};
  std::array<std::array<QString, 4>, 2> text;
  EXPECT_EQ(plugin->GetScoreInfo(str, num, text), 0) << "nothing before the server's frame";

  pf::Score s;
  // Gold is indexed by seat bit and num by view. View 0 has bit 4 (320), view 1 bit 8 (−20), view
  // 2 bit 1 (150) and view 3 bit 2 (0).
  s.gold = {150, 0, 320, -20};  // seat bits 1, 2, 4, 8
  s.chest = {true, false, true, false};
  Receive(s.Encode());
  // GetScoreInfo answers 1 once the score frame has arrived.
  ASSERT_EQ(plugin->GetScoreInfo(str, num, text), 1);
  EXPECT_EQ(num, (std::array<double, 4>{320, -20, 150, 0}));
  EXPECT_EQ(str[0], QString("道具收益：+320金币10485760"));
  EXPECT_EQ(str[1], QString("道具收益：-20金币10485760"));
  EXPECT_EQ(str[2], QString("道具收益：+150金币10485760"));
  // A zero gain gives no line.
  EXPECT_EQ(str[3], QString());
  EXPECT_EQ(text[0][0], QString("Me"));
  // Chests are set for bits 1 and 4, which are views 2 and 0. text[1][0] is the reward line for
  // view 0's 320.
  EXPECT_EQ(text[1][0], QString("宝箱奖励 320 金币"));
  EXPECT_EQ(text[0][2], QString("North"));
  EXPECT_TRUE(text[0][1].isEmpty() && text[1][1].isEmpty()) << "no chest for view 1";
  EXPECT_TRUE(text[0][3].isEmpty() && text[1][3].isEmpty());

  plugin->InitShowNext(true);
  EXPECT_EQ(plugin->GetScoreInfo(str, num, text), 0) << "a new hand waits for its own frame";
}

// The chest round's label, as the client places it (centred on the label's
// x, 50 high for the prompt and 30 a line for a result of up to four lines),
// meets no chest, not the opening show and not the match and ranking panels:
// any of them would cover its text or be covered.
TEST_F(SarnetPluginTest, TheChestLabelStaysClearOfTheChestsTheOpeningShowAndThePanels) {
  ASSERT_TRUE(Start());
  const Chests got = ChestLayout();
  ASSERT_TRUE(got.ok);
  mainWindow.resize(1024, 768);
  plugin->ShowGif(1, true);
  auto* show = mainWindow.findChild<QLabel*>("sarnet-show");
  ASSERT_NE(show, nullptr);
  // The match and ranking panels open centred on the table.
  const QRect panel((1024 - 620) / 2, (768 - 400) / 2, 620, 400);
  // At scale 1 the label stands at (512, 60), so a 120-high text spans y 60 to 179, just above the
  // panel's top at 184. The heights 50, 90 and 120 are the prompt and then three and four result
  // lines.
  for (int height : {50, 90, 120}) {
    SCOPED_TRACE(height);
    const QRect text(got.label[0] - 200, got.label[1], 400, height);
    EXPECT_FALSE(text.intersects(panel)) << "the label covers the ranking";
    // Each chest is checked as a box of the chest picture's size at its position.
    for (int i = 0; i < 15; ++i)
      EXPECT_FALSE(
          text.intersects(QRect(got.pos[i][0], got.pos[i][1], got.baoSize[0], got.baoSize[1])))
          << i;
    EXPECT_FALSE(text.intersects(show->geometry()));
  }
  plugin->ShowGif(1, false);
}

TEST_F(SarnetPluginTest, OpeningShowSendsOneChestOpenFrame) {
  ASSERT_TRUE(Start());
  Seat(0, 2, "Me");
  pf::Score s;
  s.gold = {0, 200, 0, 0};
  s.chest = {false, true, false, false};
  Receive(s.Encode());
  mainWindow.resize(1024, 768);
  plugin->ShowGif(1, true);
  auto* show = mainWindow.findChild<QLabel*>("sarnet-show");
  ASSERT_NE(show, nullptr);
  EXPECT_FALSE(show->isHidden());
  // QRect's centre takes right = left + width − 1, so a label of even width centred at 512 reports
  // 511.
  EXPECT_EQ(show->geometry().center().x(), 512 - 1);  // centred on the table's middle
  // The opening show queues exactly one output, a frame.
  ASSERT_EQ(plugin->CheckSendBuff(), 1);
  const Fetched out = Fetch();
  EXPECT_EQ(out.kind, 2);
  ASSERT_EQ(out.frame.size(), 272u);
  pf::Bytes f{};
  // The bytes are copied into a pf::Bytes so that the propframe readers can be used on them.
  std::copy(out.frame.begin(), out.frame.end(), f.begin());
  EXPECT_EQ(pf::Id(f), CMD_PROP);
  EXPECT_EQ(f[6], 2) << "the own seat bit";
  EXPECT_EQ(pf::Value0(f), pf::kPropChestOpen);
  // The one fetch emptied the queue.
  EXPECT_EQ(plugin->CheckSendBuff(), 0);

  plugin->ShowGif(1, false);
  // Ending the show deletes its label rather than just hiding it.
  EXPECT_EQ(mainWindow.findChild<QLabel*>("sarnet-show"), nullptr);
}

TEST_F(SarnetPluginTest, SeatsPicturesStandInTheAvatarsPlacesOnTheTable) {
  // The table is the largest shown part of the window, wherever it stands.
  QWidget table(&mainWindow);
  // The small widget at the origin is there to be passed over: the pictures must go into table,
  // the larger one, and its coordinates are used.
  table.setGeometry(8, 20, 1024, 768);
  QWidget small(&mainWindow);
  small.setGeometry(0, 0, 200, 100);
  struct Case {
    int16_t scale;
    QRect own, left, top, right;
  };
  const Case cases[] = {
      {1, {10, 668, 85, 90}, {7, 15, 70, 62}, {350, 15, 70, 62}, {693, 15, 70, 62}},
      {2, {8, 522, 66, 70}, {5, 12, 55, 48}, {273, 12, 55, 48}, {541, 12, 55, 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    ASSERT_TRUE(Start(c.scale));
    Seat(0, 4, "Me");
    Seat(1, 8, "East");
    Seat(2, 1, "North");
    Seat(3, 2, "West");
    const QRect places[4] = {c.own, c.left, c.top, c.right};
    for (int view = 0; view <= 3; ++view) {
      auto* picture = table.findChild<QWidget*>(QStringLiteral("sarnet-seat-%1").arg(view));
      ASSERT_NE(picture, nullptr) << view;
      // These geometries are relative to table.
      EXPECT_EQ(picture->geometry(), places[view]) << view;
      EXPECT_FALSE(picture->isHidden());
      // A drawn picture: its middle is opaque.
      EXPECT_EQ(picture->grab().toImage().pixelColor(picture->rect().center()).alpha(), 255);
    }
    int16_t mode = 0;
    // InitExit between the two scales removes the pictures before the next Start places them
    // again.
    plugin->InitExit(mode);
    EXPECT_TRUE(PluginChildren().isEmpty());
  }
}

TEST_F(SarnetPluginTest, SeatsComeAndGoWithTheClientsCalls) {
  ASSERT_TRUE(Start());
  Seat(2, 1, "North");
  auto picture = [this] { return mainWindow.findChild<QWidget*>("sarnet-seat-2"); };
  ASSERT_NE(picture(), nullptr);
  // rec_state hides the picture of an absent seat and shows it again when the seat is present,
  // without deleting it.
  plugin->rec_state(2, false, 2);
  EXPECT_TRUE(picture()->isHidden()) << "an absent seat";
  plugin->rec_state(2, true, 2);
  EXPECT_FALSE(picture()->isHidden());
  // ClearUser deletes the picture, and a later present state alone does not bring it back.
  plugin->ClearUser(2);
  EXPECT_EQ(picture(), nullptr) << "the seat's player is gone";
  plugin->rec_state(2, true, 2);
  EXPECT_EQ(picture(), nullptr) << "present without a record draws nothing";
}

TEST_F(SarnetPluginTest, ClicksAndHoversOnSeatsPicturesBecomeOutputs) {
  mainWindow.resize(1024, 768);
  mainWindow.show();  // the pointer moves over shown pictures only
  QCoreApplication::processEvents();
  ASSERT_TRUE(Start());
  for (int16_t view = 0; view <= 3; ++view) Seat(view, static_cast<int16_t>(1 << view), "P");
  auto at = [this](int view) {
    return mainWindow.findChild<QWidget*>(QStringLiteral("sarnet-seat-%1").arg(view));
  };
  // A left click on another seat gives kind 3 with that seat's view, "2". The own seat's click and
  // a right click add nothing.
  QTest::mouseClick(at(2), Qt::LeftButton);
  QTest::mouseClick(at(0), Qt::LeftButton);  // the own seat is nobody to address
  QTest::mouseClick(at(1), Qt::RightButton);
  // One hover while the client has not fetched it, however often the pointer moves.
  for (int i = 0; i < 5; ++i) QTest::mouseMove(at(3), QPoint(10 + i, 10));
  // Moving onto the own seat is a new hover, and unlike a click it does give an output: kind 5
  // with "0".
  QTest::mouseMove(at(0), QPoint(10, 10));
  std::vector<std::pair<int16_t, QString>> outputs;
  // Reads the queue until it is empty, keeping the order in which the outputs were made.
  for (int n = plugin->CheckSendBuff(); n > 0; --n) {
    const Fetched out = Fetch();
    outputs.emplace_back(out.kind, out.text);
  }
  const std::vector<std::pair<int16_t, QString>> expected = {{3, "2"}, {5, "3"}, {5, "0"}};
  EXPECT_EQ(outputs, expected);
}

TEST_F(SarnetPluginTest, NoticesBecomeChatLinesOrTimedLabels) {
  ASSERT_TRUE(Start());
  const std::string gbk = "\xB9\xA7\xCF\xB2 ok";  // 恭喜 ok
  Receive(pf::Notice{pf::kNoticeChat, gbk}.Encode());
  Receive(pf::Notice{pf::kNoticeLabel, gbk}.Encode());
  Receive(pf::Notice{pf::kNoticeChat, ""}.Encode());  // nothing to say: no output
  // Only two outputs arrive, because the empty chat notice adds none.
  ASSERT_EQ(plugin->CheckSendBuff(), 2);
  const Fetched chat = Fetch();
  EXPECT_EQ(chat.kind, 0);
  // The GBK bytes come out as a QString.
  EXPECT_EQ(chat.text, QString("恭喜 ok"));
  EXPECT_TRUE(chat.frame.empty());
  const Fetched label = Fetch();
  EXPECT_EQ(label.kind, 1);
  EXPECT_EQ(label.text, QString("恭喜 ok"));
  ASSERT_EQ(label.args.size(), 4u);
  EXPECT_EQ(label.args[0], 7 * 14 + 28);
  // args[0] is 7 × 14 + 28 = 126 and args[2] is 512 − 63 = 449, so the label is centred on x 512.
  EXPECT_EQ(label.args[2] + label.args[0] / 2, 512);
  EXPECT_EQ(label.style, (std::array<int32_t, 5>{100, 30, 12, 0xFFFF, 2}));
  const Fetched none = Fetch();
  EXPECT_EQ(none.kind, -1) << "an empty queue leaves the kind alone";
}

TEST_F(SarnetPluginTest, F3SendsTheGiftAndOtherKeysNothing) {
  ASSERT_TRUE(Start());
  Seat(0, 8, "Me");
  // 112, 113 and 115 are F1, F2 and F4 in the virtual-key numbering. Only 114, F3, produces a
  // frame.
  for (int16_t key : {int16_t(112), int16_t(113), int16_t(115)}) plugin->SetKeyDown(key);
  EXPECT_EQ(plugin->CheckSendBuff(), 0);
  int16_t f3 = 114;
  plugin->SetKeyDown(f3);
  ASSERT_EQ(plugin->CheckSendBuff(), 1);
  const Fetched out = Fetch();
  ASSERT_EQ(out.frame.size(), 272u);
  EXPECT_EQ(out.frame[3], CMD_PROP);
  // Byte 6 carries the own seat bit set by Seat(0, 8, ...).
  EXPECT_EQ(out.frame[6], 8);
  // Bytes 8 and 9 are read together as one big-endian 16-bit value.
  EXPECT_EQ(out.frame[8] << 8 | out.frame[9], pf::kPropCigaretteGift);
}

TEST_F(SarnetPluginTest, QueueKeepsTheNewestSixtyFour) {
  ASSERT_TRUE(Start());
  for (int i = 0; i < 100; ++i) Receive(pf::Notice{pf::kNoticeChat, std::to_string(i)}.Encode());
  ASSERT_EQ(plugin->CheckSendBuff(), 64);
  // Of the 100 notices the first 36 (0 to 35) are dropped, so the oldest one kept is "36".
  EXPECT_EQ(Fetch().text, QString("36"));
}

TEST_F(SarnetPluginTest, InitExitRemovesEverythingAndGoesQuiet) {
  ASSERT_TRUE(Start());
  Seat(0, 1, "Me");
  pf::Score s;
  s.gold = {100, 0, 0, 0};
  s.chest = {true, false, false, false};
  Receive(s.Encode());
  plugin->ShowGif(1, true);
  Receive(pf::Notice{pf::kNoticeChat, "hi"}.Encode());
  // The seat picture and the show label are children of the window before the exit.
  ASSERT_FALSE(PluginChildren().isEmpty());
  int16_t mode = 0;
  plugin->InitExit(mode);
  EXPECT_TRUE(PluginChildren().isEmpty());
  EXPECT_EQ(plugin->CheckSendBuff(), 0);
  // A message that arrives after InitExit is ignored until the next Start.
  Receive(pf::Notice{pf::kNoticeChat, "late"}.Encode());
  EXPECT_EQ(plugin->CheckSendBuff(), 0) << "no outputs after the exit";
  std::array<QString, 4> str;
  std::array<double, 4> num{};
  std::array<std::array<QString, 4>, 2> text;
  EXPECT_EQ(plugin->GetScoreInfo(str, num, text), 0);
  // Started again on the same object, it works as new.
  ASSERT_TRUE(Start());
  Receive(pf::Notice{pf::kNoticeChat, "again"}.Encode());
  // The queue starts empty again and holds only the new notice.
  EXPECT_EQ(plugin->CheckSendBuff(), 1);
}

TEST_F(SarnetPluginTest, MainWindowClosingFirstLeavesNothingDangling) {
  // The window is made on the heap so that it can be deleted while the plug-in still refers to it.
  auto* window = new QWidget;
  ASSERT_TRUE(Start(1, window));
  Seat(0, 1, "Me");
  plugin->ShowGif(1, true);
  ASSERT_NE(window->findChild<QLabel*>("sarnet-show"), nullptr);
  delete window;  // takes the show's label and timer with it
  // Both of these calls come after the window is gone, and the test passes only if neither touches
  // the deleted widgets.
  plugin->ShowGif(1, false);
  int16_t mode = 1;
  plugin->InitExit(mode);
}

TEST(SarnetLoaderTest, OnlyTheProgramFoldersFileIsLoaded) {
  // The working folder holds the real plug-in; a program folder without it
  // must not find it there.
  const QString saved = QDir::currentPath();
  // The current folder becomes the test program's folder, which holds the real plug-in under the
  // relative path checked next.
  ASSERT_TRUE(QDir::setCurrent(QCoreApplication::applicationDirPath()));
  ASSERT_TRUE(QFile::exists("plugin/tools/Sarnet.so"));
  QTemporaryDir empty;
  // Only the given folder is searched, so the same relative file in the current folder is not
  // found.
  QtPropsPluginLoader none(empty.path());
  EXPECT_FALSE(none.Present());
  EXPECT_EQ(none.Create(), nullptr);
  none.Release();
  // Restores the current folder for the tests that follow.
  QDir::setCurrent(saved);
}

TEST(SarnetLoaderTest, AFileThatIsNoPluginIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("plugin/tools"));
  QFile bogus(dir.filePath("plugin/tools/Sarnet.so"));
  ASSERT_TRUE(bogus.open(QIODevice::WriteOnly));
  // 4096 bytes of 0x7f make a file that exists but is no loadable library.
  bogus.write(QByteArray(4096, '\x7f'));
  bogus.close();
  QtPropsPluginLoader loader(dir.path());
  // Present only sees that the file is there; Create is what refuses it.
  EXPECT_TRUE(loader.Present());
  EXPECT_EQ(loader.Create(), nullptr);
  EXPECT_EQ(loader.Create(), nullptr) << "asking again stays safe";
  loader.Release();
}

}  // namespace
}  // namespace qv
