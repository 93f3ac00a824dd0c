/*
 * Keeps one fetch per property name, so a new read or a cancel for that name destroys the earlier
 * fetch. On completion the callback removes its own entry. It then reports failure as
 * progress(true) or passes the bytes to complete.
 */
#include "media/gif/async_reader.h"

#include "platform/event_boundary.h"
#include "platform/network_module.h"

namespace qv {

bool NetworkAsyncReader::AsyncRead(const QString& target, const QString& propertyName,
                                   Handlers handlers) {
  CancelAsyncRead(propertyName);
  std::unique_ptr<UrlFetch> fetch = NewUrlFetch();
  if (!fetch) return false;
  // The raw pointer lets the callback erase only its own entry, never a newer fetch under the same
  // name.
  UrlFetch* started = fetch.get();
  const bool ok = fetch->Start(
      target, [this, started, propertyName, handlers](bool failed, const QByteArray& bytes) {
        const auto it = fetches_.find(propertyName);
        if (it != fetches_.end() && it->second.get() == started) fetches_.erase(it);
        RunAtBoundary(
            [&] {
              if (failed) {
                if (handlers.progress) handlers.progress(true);
              } else if (handlers.complete) {
                handlers.complete(bytes);
              }
            },
            nullptr);
      });
  // A fetch that cannot start is destroyed here, never stored.
  if (ok) fetches_[propertyName] = std::move(fetch);
  return ok;
}

void NetworkAsyncReader::CancelAsyncRead(const QString& propertyName) {
  fetches_.erase(propertyName);  // a fetch destroyed is aborted
}

}  // namespace qv
