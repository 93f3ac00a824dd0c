// At the table: the client (release build) plays three hands against the local
// table server by its automatic play, no web page shown. Reports the client's
// resident memory once the first hand is over (when the second hand starts)
// and the longest time its event loop did not serve during the three hands
// (the client's own watch, QORVANE_LOOP_WATCH=print). Needs an X display.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int out = -1;
  int in = -1;       // kept open: the lobby stand-in reads commands until it closes
  std::string seen;  // stdout so far
  size_t scanned = 0;
  // Next whole line not yet scanned, or false.
  bool NextLine(std::string& line) {
    const size_t end = seen.find('\n', scanned);
    if (end == std::string::npos) return false;
    line = seen.substr(scanned, end - scanned);
    scanned = end + 1;
    return true;
  }
};

Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  int out[2], in[2];
  Child c;
  if (pipe(out) != 0 || pipe(in) != 0) return c;
  c.pid = fork();
  if (c.pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(in[0], STDIN_FILENO);
    close(out[0]);
    close(out[1]);
    close(in[0]);
    close(in[1]);
    for (const auto& kv : env) putenv(const_cast<char*>(kv.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  close(in[0]);
  c.out = out[0];
  c.in = in[1];
  return c;
}

void End(Child& c) {
  if (c.pid <= 0) return;
  kill(c.pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50 && waitpid(c.pid, &status, WNOHANG) == 0; ++i) usleep(100000);
  if (waitpid(c.pid, &status, WNOHANG) == 0) {
    kill(c.pid, SIGKILL);
    waitpid(c.pid, &status, 0);
  }
  close(c.out);
  close(c.in);
  c.pid = -1;
}

// Reads what both children wrote within timeoutMs; false once a pipe closed.
bool Pump(std::vector<Child*> kids, int timeoutMs) {
  std::vector<pollfd> fds;
  for (Child* k : kids) fds.push_back({k->out, POLLIN, 0});
  if (poll(fds.data(), fds.size(), timeoutMs) < 0) return false;
  for (size_t i = 0; i < kids.size(); ++i) {
    if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
    char buf[4096];
    const ssize_t n = read(fds[i].fd, buf, sizeof buf);
    if (n <= 0) return false;
    kids[i]->seen.append(buf, static_cast<size_t>(n));
  }
  return true;
}

double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString bin = QCoreApplication::applicationDirPath();
  QTemporaryDir tmp;  // the client's single-instance lock, away from other runs
  Child server =
      Spawn({QDir(bin).filePath("qorvane-tableserver").toStdString(), "--port", "0", "--seed", "7",
             "--hands", "3", "--think-ms", "100", "--turn-seconds", "3", "--grace-seconds", "60",
             "--start-delay-ms", "500", "--next-hand-delay-ms", "0", "--ready-wait-seconds", "60"},
            {});
  const auto deadline = Clock::now() + std::chrono::minutes(10);
  std::string line;
  int port = 0;
  while (!port && Clock::now() < deadline && Pump({&server}, 1000))
    while (!port && server.NextLine(line))
      if (line.rfind("listening ", 0) == 0) port = std::atoi(line.c_str() + 10);
  if (!port) {
    std::fprintf(stderr, "table_bench: the table server did not listen\n");
    End(server);
    return 1;
  }
  const std::string commandLine =
      "demo$secret$127.0.0.1$" + std::to_string(port) + "$Demo room$0$$0$$$0$$$0$0$";
  // The client runs under the lobby stand-in, which starts it and passes on
  // what it prints ("client: ..." lines).
  Child client =
      Spawn({QDir(bin).filePath("qorvane-lobby").toStdString(), "--caption", "Vundo山庄",
             "--client", QDir(bin).filePath("qorvane").toStdString(), "--args", commandLine},
            {"QORVANE_DIALOGS=print", "QORVANE_LOOP_WATCH=print", "QORVANE_TRACE_END=1",
             "TMPDIR=" + tmp.path().toStdString()});

  pid_t clientPid = -1;
  const std::regex started(R"(client-started (\d+))");
  double residentMb = -1;
  long longestStallMs = -1;
  bool over = false;
  const std::regex stall(R"(loop: longest stall (\d+) ms)");
  const std::regex anyStall(R"(loop: stall (\d+) ms)");
  std::string stalls;  // every stall of 50 ms or more, in order
  while (!over && Clock::now() < deadline && Pump({&server, &client}, 1000)) {
    while (server.NextLine(line)) {
      if (line.find("table: hand 2 ") != std::string::npos && clientPid > 0)
        residentMb = ResidentMb(clientPid);
      if (line.find("table: session end") != std::string::npos) over = true;
    }
    std::smatch m;
    while (client.NextLine(line)) {
      if (std::regex_search(line, m, stall)) longestStallMs = std::atol(m[1].str().c_str());
      if (std::regex_search(line, m, anyStall)) stalls.append(1, ' ').append(m[1].str());
      if (std::regex_search(line, m, started)) clientPid = std::atoi(m[1].str().c_str());
    }
  }
  if (clientPid > 0) kill(clientPid, SIGTERM);
  End(client);
  End(server);
  if (!over || residentMb < 0 || longestStallMs < 0) {
    std::fprintf(stderr, "table_bench: the three hands did not run to their end\n");
    const auto tail = [](const std::string& s) {
      return s.substr(s.size() > 3000 ? s.size() - 3000 : 0);
    };
    std::fprintf(stderr, "--- server\n%s\n--- client\n%s\n", tail(server.seen).c_str(),
                 tail(client.seen).c_str());
    return 1;
  }
  std::printf("at the table, three hands against the table server, no page shown\n");
  std::printf("  resident memory after the first hand: %7.1f MB   (goal <= 60)\n", residentMb);
  std::printf("  longest time the loop did not serve:  %7ld ms   (goal <= 100)\n", longestStallMs);
  std::printf("  stalls of 50 ms or more (ms):        %s\n",
              stalls.empty() ? " none" : stalls.c_str());
  return 0;
}
