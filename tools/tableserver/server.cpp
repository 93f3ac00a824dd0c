/*
 * Accepts local TCP connections, cuts each byte stream into fixed-size frames and gives each
 * connection one route. It goes to a script player in script mode, to a table of its own after a
 * login, to a watchable table as a spectator, or to an existing table through a reconnect. The
 * first login or accepted reconnect sets the route, and Connection keeps it for the rest of that
 * socket's life. A table stays in tables_ after its socket closes and is dropped once it has
 * ended, is detached and no connection points at it.
 */
#include "server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "script.h"

namespace qts {

struct TableServer::Connection {
  QTcpSocket* sock = nullptr;
  QByteArray pending;
  Table* table = nullptr;
  Table* watching = nullptr;  // a spectator's table
  // The id AddSpectator returned, needed to remove the spectator when the socket closes.
  int spectatorId = 0;
  std::unique_ptr<ScriptPlayer> script;
  bool refusedReconnect = false;
};

TableServer::TableServer(ServerOptions options)
    : options_(std::move(options)), listener_(new QTcpServer(this)) {
  connect(listener_, &QTcpServer::newConnection, this, [this]() { OnNewConnection(); });
}

TableServer::~TableServer() {
  for (auto& c : connections_) {
    // Cuts each socket's signals to the server so teardown cannot reach OnClosed, and drops each
    // script, whose destructor cancels its timer, before the tables go.
    c->sock->disconnect(this);
    c->script.reset();
  }
  tables_.clear();
}

// Listens on the loopback address only; with port 0 the system picks one, which Port reads back.
bool TableServer::Listen(quint16 port) { return listener_->listen(QHostAddress::LocalHost, port); }
quint16 TableServer::Port() const { return listener_->serverPort(); }

Table::Output TableServer::OutputFor(QTcpSocket* sock, const char* traceOut) {
  Table::Output out;
  out.send = [this, sock, traceOut](const Frame& f) {
    // Each frame is written whole; with tracing on it is printed first, tagged with traceOut so
    // spectator output reads apart from the player's.
    if (options_.trace) options_.print(std::string(traceOut) + " " + Describe(f) + " " + Hex(f));
    sock->write(reinterpret_cast<const char*>(f.data()), static_cast<qint64>(f.size()));
  };
  // Hanging up waits for the event loop: the caller may be the table itself.
  out.close = [sock]() { QTimer::singleShot(0, sock, [sock]() { sock->disconnectFromHost(); }); };
  return out;
}

void TableServer::OnNewConnection() {
  // Ended tables are swept at each new connection as well as after each close.
  DropEndedTables();
  // Takes every pending socket, since one newConnection signal may cover several.
  while (QTcpSocket* sock = listener_->nextPendingConnection()) {
    auto c = std::make_unique<Connection>();
    c->sock = sock;
    Connection* raw = c.get();
    connections_.push_back(std::move(c));
    connect(sock, &QTcpSocket::readyRead, this, [this, raw]() { OnBytes(raw); });
    connect(sock, &QTcpSocket::disconnected, this, [this, raw]() { OnClosed(raw); });
    options_.print("connection");
    if (!options_.scriptPath.empty()) {
      // Each connection gets its own player, so the script file is read again for it and its
      // frames are appended to the same record file.
      raw->script = std::make_unique<ScriptPlayer>(scheduler_, OutputFor(sock), options_.print);
      std::string error;
      if (!raw->script->Load(options_.scriptPath, options_.recordPath, error)) {
        options_.print("script: " + error);
        raw->script.reset();
        // Once the script is reset, frames that still arrive before the socket closes take the
        // login route.
        sock->disconnectFromHost();
        continue;
      }
      raw->script->Start();
    }
  }
}

void TableServer::OnBytes(Connection* c) {
  c->pending += c->sock->readAll();
  // Only whole frames are taken and the rest waits in pending: with 272-byte frames, 600 bytes
  // give two frames and leave 56.
  while (c->pending.size() >= static_cast<qsizetype>(sizeof(Frame))) {
    Frame f;
    std::copy_n(reinterpret_cast<const uint8_t*>(c->pending.constData()), f.size(), f.begin());
    c->pending.remove(0, static_cast<qsizetype>(f.size()));
    if (options_.trace) {
      // A spectator's frames are traced apart, so the player's stand alone.
      const bool watcher = c->watching || (!c->table && !c->script &&
                                           Decode(f).id == qv::CMD_LOGIN && WatchableTable());
      options_.print((watcher ? "watch-in " : "in ") + Describe(f) + " " + Hex(f));
    }
    OnFrame(c, f);
  }
}

void TableServer::OnFrame(Connection* c, const Frame& f) {
  if (c->script) return c->script->OnClientFrame(f);
  if (c->table) return c->table->OnClientFrame(f);
  if (c->watching) return c->watching->OnSpectatorFrame(c->spectatorId, f);
  const ClientFrame cf = Decode(f);
  if (cf.id == qv::CMD_LOGIN) {
    // With spectators on and a table to watch, a login joins that table as a spectator instead of
    // opening a table of its own.
    if (Table* t = WatchableTable()) {
      options_.print("spectator " + cf.name + " watches " + t->Account());
      c->watching = t;
      c->spectatorId = t->AddSpectator(OutputFor(c->sock, "watch-out"));
      return;
    }
  }
  if (cf.id == qv::CMD_LOGIN) {
    TableOptions o = options_.table;
    o.serial = nextSerial_++;
    // Each table gets its own seed: serial 1 uses the configured seed, serial 3 that seed plus 2.
    o.seed = options_.table.seed + static_cast<uint32_t>(o.serial - 1);
    o.log = [print = options_.print](const std::string& line) { print("table: " + line); };
    // The match run is the first table's. A later login is the player
    // entering again: that table deals at once, with the matches starting on
    // the server's clock beside it, rather than holding the player off the
    // table until a run of its own begins.
    if (o.match.run.enabled && o.serial > 1) {
      o.match.run.enabled = false;
      o.match.run.room = false;
      options_.print("a later login: no match run, dealt at once");
    }
    tables_.push_back(std::make_unique<Table>(o, scheduler_, OutputFor(c->sock)));
    c->table = tables_.back().get();
    return c->table->OnClientFrame(f);
  }
  if (cf.id == qv::CMD_RECONNECT) {
    for (auto& t : tables_) {
      // The first table whose Reattach accepts the reconnect keeps the connection.
      if (t->Reattach(cf, OutputFor(c->sock))) {
        c->table = t.get();
        return;
      }
    }
    options_.print("refused a reconnect for " + cf.name);
    Table::Output out = OutputFor(c->sock);
    out.send(build::ReconnectReply(false));
    out.close();
    return;
  }
  // Any other frame before a login is logged and dropped; the connection stays open.
  options_.print("refused id=" + std::to_string(cf.id) + " before a login");
}

void TableServer::OnClosed(Connection* c) {
  // A partial frame left in pending is lost with the socket.
  if (!c->pending.isEmpty()) {
    options_.print("dropped " + std::to_string(c->pending.size()) +
                   " bytes of an incomplete frame");
  }
  options_.print("disconnected");
  // Every handler the connection had is told of the close.
  if (c->table) c->table->OnDisconnect();
  if (c->watching) c->watching->RemoveSpectator(c->spectatorId);
  if (c->script) c->script->OnDisconnect();
  auto it = std::find_if(connections_.begin(), connections_.end(),
                         [c](const auto& p) { return p.get() == c; });
  if (it == connections_.end()) return;
  std::unique_ptr<Connection> gone = std::move(*it);
  connections_.erase(it);
  // Deleted from the event loop, since this runs inside the socket's own disconnected signal.
  gone->sock->deleteLater();
  // The script may still be inside a call that led here; it goes with the event loop.
  if (gone->script) QTimer::singleShot(0, this, [s = gone->script.release()]() { delete s; });
  // By the time this sweep runs, the closed connection is gone from connections_, so its table is
  // dropped if it has ended and is detached.
  QTimer::singleShot(0, this, [this]() { DropEndedTables(); });
}

Table* TableServer::WatchableTable() const {
  if (!options_.spectators) return nullptr;
  for (const auto& t : tables_) {
    // Tables are checked in order of creation, so the oldest watchable table is the one returned.
    if (t->Watchable()) return t.get();
  }
  return nullptr;
}

void TableServer::DropEndedTables() {
  std::erase_if(tables_, [this](const std::unique_ptr<Table>& t) {
    // A table stays while it has not ended, while a client is attached, or while any connection
    // still points at it as its player or a spectator.
    if (!t->Ended() || t->Attached()) return false;
    for (auto& c : connections_) {
      if (c->table == t.get() || c->watching == t.get()) return false;
    }
    return true;
  });
}

}  // namespace qts
