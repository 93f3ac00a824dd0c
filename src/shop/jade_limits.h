#pragma once
// The largest jadetask.xml the client reads.
#include <QtGlobal>

namespace qv {

// A file at the limit costs the reader a few times its size (its sections'
// entries and the tables made of them).
constexpr qint64 kJadeXmlBytes = 1 << 20;

}  // namespace qv
