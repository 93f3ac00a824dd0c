#include "platform/web_pane.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>

namespace qv {

namespace {

using CreateWebView = QWidget* (*)(QWidget*, QObject*);

// The engine's library beside the program; null when it cannot be loaded.
CreateWebView EngineEntry() {
  static const CreateWebView entry = [] {
    QLibrary lib(QCoreApplication::applicationDirPath() + QStringLiteral("/qorvane_webengine"));
    auto f = reinterpret_cast<CreateWebView>(lib.resolve("qv_CreateWebView"));
    if (!f) std::fprintf(stderr, "web pages: %s\n", qPrintable(lib.errorString()));
    return f;
  }();
  return entry;
}

}  // namespace

WebPane::WebPane(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// The engine's view goes after this object; what it reports then is for nobody.
WebPane::~WebPane() { delete view_; }

bool WebPane::Navigate(const QString& url) {
  if (!IsWebAddress(url)) return false;
  if (!view_) {
    const CreateWebView create = EngineEntry();
    if (!create) return false;
    view_ = create(this, this);
    layout()->addWidget(view_);
  }
  url_ = url;
  view_->setProperty("url", QUrl(url, QUrl::StrictMode));
  return true;
}

}  // namespace qv
