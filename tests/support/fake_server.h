#pragma once
// A fake game server on 127.0.0.1: accepts connections, records every
// 272-byte frame the client sends, and sends frames the test builds.
#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <vector>

namespace qv::test {

class FakeServer : public QObject {
  Q_OBJECT
 public:
  explicit FakeServer(quint16 port = 0);
  quint16 Port() const { return server_.serverPort(); }
  bool HasClient() const { return client_ && client_->state() == QAbstractSocket::ConnectedState; }
  int Accepted() const { return accepted_; }

  // Every whole frame received, in order.
  const std::vector<QByteArray>& Frames() const { return frames_; }
  std::vector<int> FrameIds() const;
  void Send(const QByteArray& bytes);
  void DropClient();

  // Called for each whole frame as it arrives (after it is recorded).
  std::function<void(const QByteArray&)> onFrame;
  // Answer a login frame (id 18) with a login reply whose byte 15 = 1.
  bool acceptLogin = false;

 private:
  void OnNewConnection();
  void OnReadyRead();

  QTcpServer server_;
  QTcpSocket* client_ = nullptr;
  QByteArray partial_;
  std::vector<QByteArray> frames_;
  int accepted_ = 0;
};

// Runs the event loop until pred() holds or timeoutMs passes; true if it holds.
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 5000);

}  // namespace qv::test
