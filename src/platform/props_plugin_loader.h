#pragma once
// Finds and loads the props plug-in. Only the file in the program's own
// plugin/tools folder is ever loaded: never one found through the working
// folder or a library search path, and nothing is run to register it.
#include <QString>
#include <memory>

class QPluginLoader;

namespace qv {

class PropsPlugin;

class PropsPluginLoader {
 public:
  virtual ~PropsPluginLoader() = default;
  // The plug-in's file is there.
  virtual bool Present() = 0;
  // Loads the plug-in and returns its instance, or null when it cannot be
  // loaded or is not ours. The loader owns the instance.
  virtual PropsPlugin* Create() = 0;
  // Unloads the instance Create returned.
  virtual void Release() = 0;
};

class QtPropsPluginLoader : public PropsPluginLoader {
 public:
  explicit QtPropsPluginLoader(const QString& appDir);
  ~QtPropsPluginLoader() override;
  bool Present() override;
  PropsPlugin* Create() override;
  void Release() override;
  // <appDir>/plugin/tools/Sarnet.so
  const QString& Path() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QPluginLoader> loader_;
  bool reported_ = false;
};

}  // namespace qv
