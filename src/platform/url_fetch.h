#pragma once
// One fetch of a whole resource by address (http, https, a file URL or a
// local path), answered later from the event loop.
#include <QByteArray>
#include <QString>
#include <functional>

namespace qv {

class UrlFetch {
 public:
  // Called once at the end, unless aborted: whether it failed, and the bytes.
  // The fetch may be destroyed from within it.
  using Done = std::function<void(bool failed, const QByteArray& bytes)>;
  virtual ~UrlFetch() = default;
  // False when the request cannot start.
  virtual bool Start(const QString& target, Done done) = 0;
  virtual void Abort() = 0;
};

}  // namespace qv
