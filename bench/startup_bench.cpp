// Start-up to the first shown window: the client (started with a lobby-style
// command line against a listening socket that never answers) beside a bare
// Qt window with 300 widgets, run in turns. Both print "shown" once their
// window is on screen (QORVANE_WHEN_SHOWN=quit for the client); the time is
// from the start of the process to that line. Needs an X display.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Seconds from fork to the "shown" line; negative when it never came.
double TimeToShown(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    for (const auto& kv : env) putenv(const_cast<char*>(kv.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  double seconds = -1;
  std::string seen;
  pollfd p{out[0], POLLIN, 0};
  while (seen.find("shown\n") == std::string::npos && poll(&p, 1, 30000) > 0) {
    char buf[256];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<size_t>(n));
    if (seen.find("shown\n") != std::string::npos)
      seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  }
  close(out[0]);
  if (seconds < 0) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return seconds;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const QString bin = QCoreApplication::applicationDirPath();
  QTcpServer server;  // accepts the client's connection and never answers
  if (!server.listen(QHostAddress::LocalHost)) return 1;
  QTemporaryDir tmp;  // the client's single-instance lock, away from other runs
  const std::string line =
      "user$cred$127.0.0.1$" + std::to_string(server.serverPort()) + "$Room$0$$0$$$0$$$0$0$";
  const std::vector<std::string> clientArgv = {QDir(bin).filePath("qorvane").toStdString(), line};
  const std::vector<std::string> clientEnv = {"QORVANE_WHEN_SHOWN=quit", "QORVANE_DIALOGS=print",
                                              "TMPDIR=" + tmp.path().toStdString()};
  const std::vector<std::string> bareArgv = {QDir(bin).filePath("bare_window").toStdString()};

  std::vector<double> bare, client;
  TimeToShown(bareArgv, {});  // warm the file cache for both
  TimeToShown(clientArgv, clientEnv);
  for (int i = 0; i < runs; ++i) {
    const double b = TimeToShown(bareArgv, {});
    const double c = TimeToShown(clientArgv, clientEnv);
    if (b < 0 || c < 0) {
      std::fprintf(stderr, "startup_bench: %s never showed its window\n",
                   b < 0 ? "the bare window" : "the client");
      return 1;
    }
    bare.push_back(b);
    client.push_back(c);
  }
  const double bBest = *std::min_element(bare.begin(), bare.end());
  const double cBest = *std::min_element(client.begin(), client.end());
  std::printf("start-up to the first shown window, %d runs each\n", runs);
  std::printf("  bare Qt window, 300 widgets: best %7.1f ms  median %7.1f ms\n", bBest * 1e3,
              Median(bare) * 1e3);
  std::printf("  qorvane client:              best %7.1f ms  median %7.1f ms\n", cBest * 1e3,
              Median(client) * 1e3);
  std::printf("  ratio client / bare:         best %7.2f     median %7.2f\n", cBest / bBest,
              Median(client) / Median(bare));
  return 0;
}
