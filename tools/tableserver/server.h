#pragma once
// The TCP side: accepts connections on 127.0.0.1, cuts the byte stream into
// 272-byte frames and hands them to a Table (or to the script player). A
// login opens a new table (or, with spectators on, watches a running one); a
// reconnect frame finds the table it left.
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qt_scheduler.h"
#include "table.h"
#include "wire.h"

class QTcpServer;
class QTcpSocket;

namespace qts {

class ScriptPlayer;

struct ServerOptions {
  TableOptions table;       // every new table starts from these (seed + table number - 1)
  std::string scriptPath;   // non-empty: replay this script on every connection
  std::string recordPath;   // script mode: the client's frames, one hex line each
  bool trace = false;       // print every frame both ways
  bool spectators = false;  // a login while a player's table runs watches that table
  std::function<void(const std::string&)> print;  // one line of output
};

class TableServer : public QObject {
 public:
  explicit TableServer(ServerOptions options);
  ~TableServer() override;
  bool Listen(quint16 port);
  quint16 Port() const;

 private:
  struct Connection;
  void OnNewConnection();
  void OnBytes(Connection* c);
  void OnFrame(Connection* c, const Frame& f);
  void OnClosed(Connection* c);
  // traceOut: how the trace names the frames sent on this connection.
  Table::Output OutputFor(QTcpSocket* sock, const char* traceOut = "out");
  // The first table a spectator's login would join, or null.
  Table* WatchableTable() const;
  void DropEndedTables();

  ServerOptions options_;
  QtScheduler scheduler_;
  QTcpServer* listener_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::vector<std::unique_ptr<Table>> tables_;
  int nextSerial_ = 1;
};

}  // namespace qts
