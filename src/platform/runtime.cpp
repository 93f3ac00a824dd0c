#include "platform/runtime.h"

#include <QString>

#include "platform/dialogs.h"
#include "platform/event_boundary.h"
#include "platform/run_time_error.h"

namespace qv {

void Runtime::End(const std::string& reason, EndStatus status) {
  svc.ender->End(reason, status);
  throw ProgramEnded{reason};
}

void Runtime::AtBoundary(const std::function<void()>& work) {
  ++boundaryDepth_;
  RunAtBoundary(work, [this](const std::string& what) {
    svc.dialogs->MsgBox(QString::fromStdString("运行时错误: " + what), QStringLiteral("Qorvane"));
    End("untrapped error: " + what, EndStatus::Error);
  });
  --boundaryDepth_;
  if (boundaryDepth_ == 0) RunHeldInput();
}

void Runtime::Input(std::function<void()> work) {
  if (waiting_ > 0) {
    heldInput_.push_back(std::move(work));
    return;
  }
  AtBoundary(work);
}

void Runtime::RunHeldInput() {
  // Each held input runs at its own boundary, in arrival order; one that
  // waits in turn holds what comes after it.
  while (waiting_ == 0 && !heldInput_.empty()) {
    std::function<void()> next = std::move(heldInput_.front());
    heldInput_.pop_front();
    AtBoundary(next);
  }
}

}  // namespace qv
