// A finished speech bubble is hidden, not moved aside: a window manager keeps
// part of any window on the screen, and a bubble parked off its left edge
// would stay over the table until the seat's next phrase.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include "chat/chat_fixture.h"
#include "chat/speak_box.h"
#include "platform/clock.h"

namespace qv::test {
namespace {

constexpr int kBobBit = 1;     // relative seat 2, the top
constexpr int64_t kStep = 16;  // one fade step; 329 of them in all

TEST(BubbleHide, AFinishedBubbleIsHiddenAndTheSeatsNextPhraseShowsItAgain) {
  ChatTable t;
  {
    QFile ini(t.fx.appDir.filePath(QStringLiteral("chat.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(gbk::Encode(QStringLiteral("[Phrase1]\r\nnum=2\r\n1=快点吧\r\n2=交个朋友\r\n")));
  }
  t.f.move(40, 30);
  // A phrase of the first list, said by bob, through the socket.
  auto say = [&t](int number, const QString& phrase) {
    QByteArray frame = ServerFrame(CMD_CHAT, kBobBit, 0, {1, 0, 0, number});
    PutBytes(frame, 16, gbk::Encode(QStringLiteral("小明说道: ...")));
    PutBytes(frame, 217, "bob");
    t.fx.socket.Arrive(frame);
    for (int i = 0;
         i < 20 && !(t.chat.SpeakBox(2) && t.chat.SpeakBox(2)->labPhrase->text() == phrase); ++i)
      t.fx.clock.Advance(10);
  };
  const QPoint place = t.f.pos() + QPoint(6150 / 15, 1050 / 15);

  say(1, QStringLiteral("快点吧"));
  frmSpeakBox* w = t.chat.SpeakBox(2);
  ASSERT_NE(w, nullptr) << "the main loop showed no bubble";
  ASSERT_TRUE(w->isVisible());
  ASSERT_EQ(w->pos(), place);
  ASSERT_EQ(w->labPhrase->text(), QStringLiteral("快点吧"));
  t.fx.clock.Advance(330 * kStep);
  EXPECT_FALSE(w->tmrFadeIn->Enabled()) << "the fade is over";
  EXPECT_TRUE(w->isHidden()) << "hidden, not only moved off the screen";

  // The window stays for the seat: the next phrase shows it beside the seat.
  say(2, QStringLiteral("交个朋友"));
  ASSERT_EQ(t.chat.SpeakBoxes().size(), 1u);
  ASSERT_EQ(t.chat.SpeakBox(2), w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->pos(), place);
  EXPECT_EQ(w->labPhrase->text(), QStringLiteral("交个朋友"));
  t.fx.clock.Advance(kStep);
  EXPECT_EQ(w->Alpha(), 8) << "the fade starts again";
  EXPECT_FALSE(t.fx.ender.ended) << t.fx.ender.reason;
}

}  // namespace
}  // namespace qv::test
