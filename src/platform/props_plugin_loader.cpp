#include "platform/props_plugin_loader.h"

#include <QDir>
#include <QJsonObject>
#include <QPluginLoader>
#include <cstdio>

#include "platform/props_plugin.h"
#include "platform/regular_file.h"

namespace qv {

namespace {
constexpr char kProgId[] = "Plovex.Sarnet";
}

QtPropsPluginLoader::QtPropsPluginLoader(const QString& appDir)
    : path_(QDir(appDir).absoluteFilePath(QStringLiteral("plugin/tools/Sarnet.so"))) {}

QtPropsPluginLoader::~QtPropsPluginLoader() = default;

// A FIFO or device under the library's name would stop the loader's read.
bool QtPropsPluginLoader::Present() { return IsRegularFile(path_); }

PropsPlugin* QtPropsPluginLoader::Create() {
  if (!Present()) return nullptr;
  if (!loader_) loader_ = std::make_unique<QPluginLoader>(path_);
  // The metadata is read without running any of the library's code: a file
  // that is not our plug-in is never loaded.
  const QJsonObject meta = loader_->metaData();
  const bool ours =
      meta.value(QStringLiteral("IID")).toString() == QStringLiteral(QORVANE_PROPS_PLUGIN_IID) &&
      meta.value(QStringLiteral("MetaData"))
              .toObject()
              .value(QStringLiteral("ProgID"))
              .toString() == QLatin1String(kProgId);
  PropsPlugin* plugin = nullptr;
  if (ours) plugin = qobject_cast<PropsPlugin*>(loader_->instance());
  if (!plugin && !reported_) {
    reported_ = true;
    std::fprintf(stderr, "props plug-in not loaded: %s\n",
                 qPrintable(ours ? loader_->errorString() : QStringLiteral("not a props plug-in")));
  }
  return plugin;
}

void QtPropsPluginLoader::Release() {
  if (loader_) {
    loader_->unload();
    loader_.reset();
  }
}

}  // namespace qv
