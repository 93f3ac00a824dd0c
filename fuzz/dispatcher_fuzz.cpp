// Fuzz target: each input is one frame from the server (up to 272 bytes,
// padded with zeros). It goes through every message decoder, then into a
// Client on the fake services of the unit tests: through the socket onto the
// receive ring, and read off it and dispatched by the main loop's own tick on
// the fake clock, which also runs out the holds the frame's display makes.
//
// The fake ender only records an end. An end the client takes on bad data
// (its trap, a refused login) is a normal outcome; only sanitizer reports and
// crashes are findings.
//
// Building a client costs far more than a frame, and most random frames end
// it, so a client is kept across ends: once the end is recorded, the harness
// puts back what a real end would have left behind for good (the stopped
// main-loop timer, the pending holds of the broken handler) and goes on. A
// client is rebuilt after kInputsPerClient inputs; clients take turns at
// three starting points (see Start). With QORVANE_FUZZ_FRESH=1 every input
// goes into a fresh client of each kind instead, so that a finding repeats
// from its input alone.
// Built and run by scripts/fuzz_protocol.sh.
#include <QApplication>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "decoders.h"
#include "platform/controls.h"
#include "support/table_fixture.h"

namespace {

using qv::test::TableFixture;

constexpr int kInputsPerClient = 2000;
constexpr int kTickMs = 50;
// Enough ticks for the longest hold a frame's display makes.
constexpr int kMaxTicksPerFrame = 200;

// Where a client starts: logged in; with four players seated; with a hand
// dealt, twelve tiles a seat and the own seat's draw.
enum class Start { LoggedIn, Seated, HandDealt };
constexpr Start kStarts[] = {Start::LoggedIn, Start::Seated, Start::HandDealt};

QByteArray DealOfTwelve() {
  QByteArray f = qv::test::ServerFrame(qv::CMD_DEAL, 4, 0, {0, 12});
  for (int i = 0; i < 12; ++i) {
    f[16 + 2 * i] = static_cast<char>(1 + i % 9);      // rank
    f[17 + 2 * i] = static_cast<char>(i < 9 ? 2 : 4);  // suit bit
  }
  return f;
}

std::unique_ptr<TableFixture> NewClient(Start start) {
  using qv::test::ServerFrame;
  auto fx = std::make_unique<TableFixture>();
  if (start == Start::LoggedIn) return fx;
  fx->SeatFourPlayers();
  if (start == Start::Seated) return fx;
  fx->Dispatch(ServerFrame(qv::CMD_DEALER, 4, 0, {1, 1, 0, 0}));
  fx->Dispatch(ServerFrame(qv::CMD_NEW_HAND, 4, 0, {1, 1, 1, 1}));
  fx->Dispatch(DealOfTwelve());
  fx->Dispatch(ServerFrame(qv::CMD_DRAW, 4, 0, {0, 0, 0, 0x25}));
  if (fx->ender.ended) std::abort();  // the harness's own frames must be good
  return fx;
}

// The frame arrives; the main loop ticks until it has been read and
// dispatched and no hold is left, or the client has ended.
void Feed(TableFixture& fx, const QByteArray& frame) {
  fx.socket.Arrive(frame);
  for (int tick = 0; tick < kMaxTicksPerFrame && !fx.ender.ended; ++tick) {
    fx.clock.Advance(kTickMs);
    if (fx.s().RecvWaiting() == 0 && fx.socket.BytesWaiting() == 0 && !fx.s().Holding()) break;
  }
  // What was posted on the way (windows unloaded, layouts, repaints) is
  // delivered as when the event loop resumes; left queued, it would pile up.
  QCoreApplication::sendPostedEvents();
}

// What an end leaves that a running program never sees: the main loop's
// timer stopped mid-tick, the broken handler's holds, unread frames.
void CarryOnAfterEnd(TableFixture& fx) {
  fx.ender.ended = false;
  fx.s().EndRound();
  fx.s().TimerBong->SetEnabled(true);
  fx.socket.pending.clear();
  fx.socket.sent.clear();
}

struct Reused {
  std::unique_ptr<TableFixture> fx;
  int inputs = 0;
  int built = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform warns on every window raised; only the fuzzer's own
  // output matters here.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::fputs(qPrintable(text + '\n'), stderr);
  });
  // Only the program name: the fuzzer's own flags are not Qt's to take.
  static int qtArgc = 1;
  static char* qtArgv[] = {(*argv)[0], nullptr};
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // for the web pages' engine
  // Never destroyed: its end at exit would run after the statics it needs.
  new QApplication(qtArgc, qtArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray frame(qv::kFrameSize, '\0');
  qv::Frame f;
  for (qsizetype k = 0; k < qv::kFrameSize && static_cast<size_t>(k) < size; ++k) {
    frame[k] = static_cast<char>(data[k]);
    f[k] = data[k];
  }
  qv::fuzz::RoundTripAll(f);

  static const bool fresh = qgetenv("QORVANE_FUZZ_FRESH") == "1";
  if (fresh) {
    for (Start start : kStarts) Feed(*NewClient(start), frame);
    return 0;
  }
  // Never destroyed: Qt's own statics may be gone by the time the process exits.
  static Reused& r = *new Reused;
  if (!r.fx || r.inputs >= kInputsPerClient) {
    r.fx.reset();
    r.fx = NewClient(kStarts[r.built++ % 3]);
    r.inputs = 0;
  }
  ++r.inputs;
  Feed(*r.fx, frame);
  if (r.fx->ender.ended) CarryOnAfterEnd(*r.fx);
  r.fx->socket.sent.clear();
  return 0;
}
