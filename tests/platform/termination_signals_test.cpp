// The signals that ask the program to end reach it as a call on the event
// loop, nested loops included; the sound leaves them to the program.
#include "platform/termination_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <functional>
#include <vector>

#include "platform/audio.h"

namespace qv::test {
namespace {

void (*Disposition(int signum))(int) {
  struct sigaction now {};
  sigaction(signum, nullptr, &now);
  return now.sa_handler;
}

TEST(TerminationSignals, EachSignalArrivesAsACallInsideANestedLoop) {
  // A modal box runs a loop of its own; a wait runs events without input.
  const struct {
    const char* loop;
    std::function<void(const std::vector<int>&)> run;
  } loops[] = {
      {"modal box",
       [](const std::vector<int>& got) {
         QEventLoop modal;
         QTimer poll;
         QObject::connect(&poll, &QTimer::timeout, [&] {
           if (!got.empty()) modal.quit();
         });
         poll.start(1);
         QTimer::singleShot(5000, &modal, &QEventLoop::quit);
         modal.exec(QEventLoop::DialogExec);
       }},
      {"wait",
       [](const std::vector<int>& got) {
         const QDeadlineTimer limit(5000);
         while (got.empty() && !limit.hasExpired())
           QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
       }},
  };
  for (const auto& l : loops) {
    for (int signum : TerminationSignals::kSignals) {
      SCOPED_TRACE(std::string(l.loop) + ", signal " + std::to_string(signum));
      std::vector<int> got;
      {
        TerminationSignals ends([&got](int s) { got.push_back(s); });
        ASSERT_TRUE(ends.Catches(signum));
        ASSERT_EQ(raise(signum), 0);
        EXPECT_TRUE(got.empty());  // nothing runs inside the handler
        l.run(got);
      }
      EXPECT_EQ(got, std::vector<int>{signum});
      EXPECT_EQ(Disposition(signum), SIG_DFL);  // given back
    }
  }
}

TEST(TerminationSignals, ASignalIgnoredAtTheStartStaysIgnored) {
  // As under nohup: the hang-up is meant to pass the program by.
  struct sigaction ignore = {};
  struct sigaction before = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
  std::vector<int> got;
  {
    TerminationSignals ends([&got](int s) { got.push_back(s); });
    EXPECT_FALSE(ends.Catches(SIGHUP));
    EXPECT_TRUE(ends.Catches(SIGTERM));
    ASSERT_EQ(raise(SIGHUP), 0);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
  }
  EXPECT_TRUE(got.empty());
  sigaction(SIGHUP, &before, nullptr);
}

TEST(TerminationSignals, OpeningTheSoundLeavesTheSignalsToTheProgram) {
  // The sound library's event system would take SIGINT and SIGTERM for
  // itself and turn them into events that nothing reads.
  for (int signum : {SIGINT, SIGTERM}) ASSERT_EQ(Disposition(signum), SIG_DFL);
  Audio audio;
  ASSERT_TRUE(audio.Open());
  for (int signum : {SIGINT, SIGTERM}) EXPECT_EQ(Disposition(signum), SIG_DFL) << signum;
}

}  // namespace
}  // namespace qv::test
