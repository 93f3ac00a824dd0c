#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/client.h"
#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ender.h"
#include "platform/props_plugin_loader.h"
#include "platform/qt_http_get.h"
#include "platform/qt_socket.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/shell_open.h"
#include "platform/when_shown.h"
#include "platform/x11_lobby_link.h"

int main(int argc, char** argv) {
  // The web pages' engine shares its GL contexts; set before the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  qv::RealClock clock;
  qv::QtSocket socket;
  qv::X11LobbyLink lobby;
  qv::QtDialogs dialogs;
  qv::RealEnder ender;
  qv::RealScreen screen;
  qv::LockFileInstance instance;
  qv::RealRandom random;
  qv::Services svc{&clock,    &socket, &lobby,
                   &dialogs,  &ender,  &screen,
                   &instance, &random, QCoreApplication::applicationDirPath()};
  qv::QtPropsPluginLoader props(svc.appDir);
  qv::DesktopShellOpen shell;
  svc.props = &props;
  svc.shell = &shell;
  qv::QtHttpGet http;
  svc.http = &http;
  qv::Client client(svc);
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
  return app.exec();
}
