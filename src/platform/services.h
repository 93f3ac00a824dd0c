#pragma once
// The platform services a Client runs on. main() gives it the real ones, tests
// give it doubles.
#include <QString>

namespace qv {

class Clock;
class Socket;
class LobbyLink;
class Dialogs;
class Ender;
class Screen;
class SingleInstance;
class Random;
class PropsPluginLoader;
class ShellOpen;
class HttpGet;

struct Services {
  Clock* clock = nullptr;
  Socket* socket = nullptr;  // the game connection, Winsock1
  LobbyLink* lobby = nullptr;
  Dialogs* dialogs = nullptr;
  Ender* ender = nullptr;
  Screen* screen = nullptr;
  SingleInstance* instance = nullptr;
  Random* random = nullptr;
  QString appDir;  // the program's folder: ini, record and downloaded files go here
  PropsPluginLoader* props = nullptr;  // null: no props plug-in in this run
  ShellOpen* shell = nullptr;          // opens web addresses in the browser
  HttpGet* http = nullptr;             // downloads the match configuration
};

}  // namespace qv
