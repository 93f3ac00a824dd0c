#pragma once
// A fetch on Qt Network: redirects followed as Qt's access manager does, the
// network preferred over any cache.
#include <QPointer>

#include "platform/url_fetch.h"

class QNetworkReply;

namespace qv {

class QtUrlFetch : public UrlFetch {
 public:
  QtUrlFetch();
  ~QtUrlFetch() override;
  bool Start(const QString& target, Done done) override;
  void Abort() override;

 private:
  QPointer<QNetworkReply> reply_;
  Done done_;
};

}  // namespace qv
