#pragma once
// An embedded web page. Only http and https addresses are opened: an address
// that comes from the server must not reach local files or other schemes.
#include <QLabel>
#include <QString>

namespace qv {

class WebPane : public QLabel {
  Q_OBJECT
 public:
  explicit WebPane(QWidget* parent = nullptr);
  // Opens the address; false (and nothing opened) for any other scheme.
  bool Navigate(const QString& url);
  QString LocationURL() const { return url_; }

 private:
  QString url_;
};

// True for an absolute http or https address.
bool IsWebAddress(const QString& url);

}  // namespace qv
