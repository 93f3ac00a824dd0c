#pragma once
#include <QString>

namespace qv {

// True for an absolute http or https address.
bool IsWebAddress(const QString& url);

}  // namespace qv
