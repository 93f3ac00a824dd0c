#pragma once
// The panes' pages in the page program qorvane-web beside the client (see
// web_host_main.cpp): started with the first page and kept for the run; each
// pane's page is placed inside the pane's own native window. A run that opens
// no page starts nothing.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>

#include "platform/page_host.h"

class QProcess;

namespace qv {

class WebProcess : public QObject, public PageHosts {
 public:
  // program: the page program's path.
  explicit WebProcess(QString program);
  ~WebProcess() override;
  WebProcess(const WebProcess&) = delete;
  WebProcess& operator=(const WebProcess&) = delete;

  std::unique_ptr<PageHost> Attach(WebPane& pane) override;
  // The page program runs (it was started and has not ended).
  bool Running() const;

 private:
  class Page;
  friend class Page;

  // Starts the program when it does not run; false when it cannot.
  bool Start();
  void Send(const QByteArray& line);
  void Read();
  void Ended();

  QString program_;
  QProcess* process_ = nullptr;
  QByteArray pending_;
  int nextId_ = 1;
  std::map<int, Page*> pages_;
};

}  // namespace qv
