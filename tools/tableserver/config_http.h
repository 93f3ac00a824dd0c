#pragma once
// A small HTTP/1.0 server on 127.0.0.1 that serves the match configuration
// file under one path. Every request is logged as
// "http: GET /<path> -> <status>", so tests count the client's downloads.
#include <QByteArray>
#include <QObject>
#include <functional>
#include <string>

class QTcpServer;
class QTcpSocket;

namespace qts {

class ConfigHttpServer : public QObject {
 public:
  struct Options {
    std::string path;  // "/name": the one path served
    QByteArray body;   // the file's bytes
    int status = 200;  // what that path answers (another status sends no file)
    std::function<void(const std::string&)> print;
  };
  explicit ConfigHttpServer(Options options);
  ~ConfigHttpServer() override;
  bool Listen(quint16 port = 0);
  quint16 Port() const;
  int Requests() const { return requests_; }

 private:
  void OnNewConnection();
  void OnBytes(QTcpSocket* sock);

  Options options_;
  QTcpServer* listener_;
  int requests_ = 0;
};

// The reason phrase of a status line ("OK", "Not Found", ...).
const char* HttpReason(int status);

}  // namespace qts
