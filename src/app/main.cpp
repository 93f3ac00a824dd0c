#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/client.h"
#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ender.h"
#include "platform/loop_watch.h"
#include "platform/network_module.h"
#include "platform/props_plugin_loader.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/shell_open.h"
#include "platform/tcp_socket.h"
#include "platform/termination_signals.h"
#include "platform/warm_up.h"
#include "platform/web_pane.h"
#include "platform/web_process.h"
#include "platform/when_shown.h"
#include "platform/x11_lobby_link.h"

int main(int argc, char** argv) {
  // Connecting to the window system mostly waits: the fonts load meanwhile.
  qv::FontConfigWarmUp fonts;
  // A web pane's page sits in a native window of the pane's own; its many
  // plain siblings stay painted by their parent.
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QApplication app(argc, argv);
  fonts.Join();
  qv::RealClock clock;
  qv::TcpSocket socket;
  qv::X11LobbyLink lobby;
  qv::QtDialogs dialogs;
  qv::RealEnder ender;
  qv::RealScreen screen;
  qv::LockFileInstance instance(QStringLiteral("qorvane.lock"),
                                QCoreApplication::applicationDirPath());
  qv::RealRandom random;
  qv::Services svc{&clock,    &socket, &lobby,
                   &dialogs,  &ender,  &screen,
                   &instance, &random, QCoreApplication::applicationDirPath()};
  qv::QtPropsPluginLoader props(svc.appDir);
  qv::DesktopShellOpen shell;
  svc.props = &props;
  svc.shell = &shell;
  qv::LazyHttpGet http;
  svc.http = &http;
  // The browser engine runs in the page program, started with the first page.
  qv::WebProcess pages(svc.appDir + QStringLiteral("/qorvane-web"));
  qv::Client client(svc);
  client.mainForm->WebBrowser1->SetHosts(&pages);
  client.mainForm->WebBrowser2->SetHosts(&pages);
  // kill, Ctrl-C and the session's end close the client as its window's
  // closing does, from the start-up's first message box on.
  const std::unique_ptr<qv::TerminationSignals> ends = client.CatchTerminationSignals();
  // The lobby passes one "$"-separated string; a shell may have split it.
  QStringList args = app.arguments();
  args.removeFirst();
  client.Start(args.join(QChar(' ')));
  // Start-up timing: say so and leave once the main window is first on screen.
  if (const char* when = std::getenv("QORVANE_WHEN_SHOWN");
      when && std::string_view(when) == "quit")
    new qv::WhenShown(*client.mainForm, [] {
      std::puts("shown");
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  // Responsiveness: once the window is up, tell every new longest time the
  // event loop did not serve, and every stall of 50 ms or more.
  std::unique_ptr<qv::LoopWatch> watch;
  if (const char* w = std::getenv("QORVANE_LOOP_WATCH"); w && std::string_view(w) == "print")
    new qv::WhenShown(*client.mainForm, [&watch] {
      watch = std::make_unique<qv::LoopWatch>(1, [told = qint64(0)](qint64 ms) mutable {
        if (ms >= 50) std::printf("loop: stall %lld ms\n", static_cast<long long>(ms));
        if (ms > told) {
          told = ms;
          std::printf("loop: longest stall %lld ms\n", static_cast<long long>(ms));
        }
        std::fflush(stdout);
      });
    });
  return app.exec();
}
