#pragma once
// Whether this process has a shared library loaded, by its run-time name.
#include <dlfcn.h>

namespace qv::test {

inline bool LibraryLoaded(const char* soname) {
  void* h = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

}  // namespace qv::test
