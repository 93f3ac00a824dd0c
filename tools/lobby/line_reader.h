#pragma once
// Reads lines from a file descriptor (stdin) without blocking the event loop.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

namespace lobby {

class LineReader : public QObject {
 public:
  LineReader(int fd, std::function<void(const QString&)> onLine, QObject* parent = nullptr);

 private:
  void ReadSome();

  int fd_;
  std::function<void(const QString&)> onLine_;
  QSocketNotifier* notifier_;
  QByteArray pending_;
};

}  // namespace lobby
