// The real props plug-in at a seated table: the client hides its avatars
// while the plug-in runs, and the seats' pictures the plug-in draws in their
// place take real clicks (the whisper target) and hovers (the player card).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "desk/main_form.h"
#include "interaction/player_card.h"
#include "platform/controls.h"
#include "platform/props_plugin_loader.h"
#include "protocol/received_session.h"
#include "shop/props_table.h"

namespace qv::test {
namespace {

struct SarnetTable : PropsTable {
  QtPropsPluginLoader loader{QCoreApplication::applicationDirPath()};
  SarnetTable() { c().svc.props = &loader; }
  // The client, and with it the window that holds the plug-in's pictures,
  // goes before the plug-in is unloaded.
  ~SarnetTable() { client.reset(); }
};

class SarnetSeatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.loader.Present()) << qPrintable(fx.loader.Path());
    fx.SeatFour();
    ASSERT_EQ(fx.shop.Prop_GameDllState, 2) << "the real plug-in runs";
    fx.Ticks(2);
  }
  // What stands where the avatar of the view stood.
  QWidget* AtAvatar(int view) {
    const QRect place = f.Tou[view]->geometry();
    return f.Pic1->childAt(place.center());
  }

  SarnetTable fx;
  MainForm& f = *fx.c().mainForm;
};

TEST_F(SarnetSeatsTest, EachSeatsPictureStandsWhereItsAvatarWas) {
  for (int view = 0; view <= 3; ++view) {
    SCOPED_TRACE(view);
    EXPECT_TRUE(f.Tou[view]->isHidden()) << "the client's avatar gives way";
    QWidget* picture = AtAvatar(view);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->objectName(), QStringLiteral("sarnet-seat-%1").arg(view));
    EXPECT_EQ(picture->geometry(), f.Tou[view]->geometry());
    EXPECT_TRUE(picture->isVisible());
  }
}

TEST_F(SarnetSeatsTest, AClickOnASeatsPictureMakesThatPlayerTheWhisperTarget) {
  struct Case {
    int view;
    int seatBit;
    QString name;
  };
  const Case cases[] = {
      {2, kBobBit, QStringLiteral("小明")},
      {1, kCarolBit, QStringLiteral("小红")},
      {3, kDaveBit, QStringLiteral("大卫")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.view);
    QWidget* picture = AtAvatar(k.view);
    ASSERT_NE(picture, nullptr);
    QTest::mouseClick(picture, Qt::LeftButton);
    fx.Ticks(1);  // the main loop fetches the plug-in's output
    EXPECT_EQ(fx.g().ChatToSeat, k.seatBit);
    EXPECT_EQ(fx.g().ChatPrefix, QStringLiteral("你对") + k.name + QStringLiteral("说: "));
    EXPECT_TRUE(f.Chat->text().startsWith(fx.g().ChatPrefix));
  }
  // The own picture addresses nobody.
  const int16_t before = fx.g().ChatToSeat;
  QTest::mouseClick(AtAvatar(0), Qt::LeftButton);
  fx.Ticks(1);
  EXPECT_EQ(fx.g().ChatToSeat, before);
}

TEST_F(SarnetSeatsTest, HoveringOverASeatsPictureShowsThePlayerCard) {
  PlayerCard& card = fx.c().interaction.card;
  ASSERT_FALSE(card.CardLoaded() && card.Information().isVisible());
  QWidget* picture = AtAvatar(3);
  ASSERT_NE(picture, nullptr);
  QTest::mouseMove(picture, picture->rect().center());
  QTest::mouseMove(picture, picture->rect().center() + QPoint(3, 2));
  fx.Ticks(1);
  ASSERT_TRUE(card.CardLoaded());
  InformationForm& info = card.Information();
  EXPECT_TRUE(info.isVisible());
  EXPECT_EQ(info.Inf[0]->text(), QStringLiteral("大卫"));
}

TEST_F(SarnetSeatsTest, ALeavingPlayersPictureGoesAndTheOthersStay) {
  msg::UserLeave leave;
  leave.head.id = 21;
  leave.account = QStringLiteral("dave");
  fx.Dispatch(BuildFrame(leave));
  EXPECT_EQ(f.Pic1->findChild<QWidget*>(QStringLiteral("sarnet-seat-3")), nullptr);
  for (int view = 0; view <= 2; ++view) {
    ASSERT_NE(AtAvatar(view), nullptr) << view;
    EXPECT_EQ(AtAvatar(view)->objectName(), QStringLiteral("sarnet-seat-%1").arg(view));
  }
}

}  // namespace
}  // namespace qv::test
