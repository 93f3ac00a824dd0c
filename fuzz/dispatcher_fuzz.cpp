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
//
// A finding of a reused client may need the inputs it took before. Given
// -artifact_prefix, each job keeps them (see client_inputs.h) in
// <prefix>client-inputs-<pid>, named in its log; scripts/fuzz_long.sh puts
// the file beside the finding as <finding>.inputs. Such a file given as the
// input replays them in order into a new client of the same starting point,
// reporting each message and any end on stderr.
// Built and run by scripts/fuzz_protocol.sh and scripts/fuzz_long.sh.
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "client_inputs.h"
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

// The input padded to a frame, after it has been through every decoder.
QByteArray Decoded(const uint8_t* data, size_t size) {
  QByteArray frame(qv::kFrameSize, '\0');
  qv::Frame f;
  for (qsizetype k = 0; k < qv::kFrameSize && static_cast<size_t>(k) < size; ++k) {
    frame[k] = static_cast<char>(data[k]);
    f[k] = data[k];
  }
  qv::fuzz::RoundTripAll(f);
  return frame;
}

// One input into a client that stays, which carries on past an end; returns
// why the client ended on it (empty when it did not).
std::string Take(TableFixture& fx, const uint8_t* data, size_t size) {
  Feed(fx, Decoded(data, size));
  std::string ended;
  if (fx.ender.ended) {
    ended = fx.ender.reason;
    CarryOnAfterEnd(fx);
  }
  fx.socket.sent.clear();
  return ended;
}

// Where the reused client's inputs are kept: set by -artifact_prefix.
std::string& InputsPrefix() {
  static std::string prefix;
  return prefix;
}

qv::fuzz::ClientInputs& Inputs() {
  // Never destroyed, like the client; the file goes at a normal exit.
  static qv::fuzz::ClientInputs& log = []() -> qv::fuzz::ClientInputs& {
    auto* l = new qv::fuzz::ClientInputs(kInputsPerClient, qv::kFrameSize);
    if (!InputsPrefix().empty()) {
      const std::string path =
          InputsPrefix() + "client-inputs-" + std::to_string(static_cast<long>(getpid()));
      if (l->Open(path)) {
        std::fprintf(stderr, "INFO: dispatcher_fuzz: reused client inputs kept in %s\n",
                     path.c_str());
        std::atexit([] { Inputs().Remove(); });
      }
    }
    return *l;
  }();
  return log;
}

// A file of a reused client's inputs: each in turn into a new client of the
// same starting point.
void Replay(const qv::fuzz::ReadInputs& in) {
  const int start = in.start % 3;
  std::fprintf(stderr, "replay: %zu inputs into a client started at point %d\n", in.inputs.size(),
               start);
  auto fx = NewClient(kStarts[start]);
  for (size_t i = 0; i < in.inputs.size(); ++i) {
    const std::vector<uint8_t>& input = in.inputs[i];
    std::fprintf(stderr, "replay: input %zu: message %d\n", i + 1, input.size() > 3 ? input[3] : 0);
    const std::string ended = Take(*fx, input.data(), input.size());
    if (!ended.empty())
      std::fprintf(stderr, "replay: input %zu ended the client: %s\n", i + 1, ended.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform warns on every window raised; only the fuzzer's own
  // output matters here.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::fputs(qPrintable(text + '\n'), stderr);
  });
  for (int i = 1; i < *argc; ++i) {
    constexpr char kPrefix[] = "-artifact_prefix=";
    if (std::strncmp((*argv)[i], kPrefix, sizeof kPrefix - 1) == 0)
      InputsPrefix() = (*argv)[i] + sizeof kPrefix - 1;
  }
  // Only the program name: the fuzzer's own flags are not Qt's to take.
  static int qtArgc = 1;
  static char* qtArgv[] = {(*argv)[0], nullptr};
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // for the web pages' engine
  // Never destroyed: its end at exit would run after the statics it needs.
  new QApplication(qtArgc, qtArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fuzzed input is one frame at most; a longer one may be a file of inputs.
  if (size > static_cast<size_t>(qv::kFrameSize)) {
    if (auto in = qv::fuzz::ParseClientInputs(data, size, qv::kFrameSize)) {
      Replay(*in);
      return 0;
    }
  }
  static const bool fresh = qgetenv("QORVANE_FUZZ_FRESH") == "1";
  if (fresh) {
    const QByteArray frame = Decoded(data, size);
    for (Start start : kStarts) Feed(*NewClient(start), frame);
    return 0;
  }
  // Never destroyed: Qt's own statics may be gone by the time the process exits.
  static Reused& r = *new Reused;
  if (!r.fx || r.inputs >= kInputsPerClient) {
    r.fx.reset();
    Inputs().Begin(r.built % 3);
    r.fx = NewClient(kStarts[r.built++ % 3]);
    r.inputs = 0;
  }
  ++r.inputs;
  Inputs().Add(data, size);
  Take(*r.fx, data, size);
  return 0;
}
