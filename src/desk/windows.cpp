/*
 * Creates each window on its first request and runs its load callback once, right after creation.
 * Unload defers deletion, while DeleteAll deletes at once, and the destructor calls DeleteAll so
 * no window outlives this object.
 */
#include "desk/windows.h"

#include "desk/exit_form.h"
#include "desk/other_exit_form.h"

namespace qv {

Windows::Windows() = default;
Windows::~Windows() { DeleteAll(); }

ExitForm& Windows::frmExit() {
  if (!exit_) {
    exit_ = std::make_unique<ExitForm>();
    if (onExitLoaded) onExitLoaded(*exit_);
  }
  return *exit_;
}

OtherExitForm& Windows::frmOtherExit() {
  if (!otherExit_) {
    otherExit_ = std::make_unique<OtherExitForm>();
    if (onOtherExitLoaded) onOtherExitLoaded(*otherExit_);
  }
  return *otherExit_;
}

void Windows::UnloadExit() { Unload(exit_); }
void Windows::UnloadOtherExit() { Unload(otherExit_); }

void Windows::DeleteAll() {
  exit_.reset();
  otherExit_.reset();
  DeleteUnloaded();
}

void Windows::DeleteUnloaded() {
  for (QPointer<QObject>& w : unloaded_) delete w.data();
  unloaded_.clear();
}

}  // namespace qv
