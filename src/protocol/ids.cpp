/*
 * Expands the message table into switch cases, so each listed id returns its constant's name as
 * text.
 */
#include "protocol/ids.h"

#include <cstdio>

namespace qv {

const char* MessageName(int id) {
  switch (id) {
#define QV_NAME_CASE(n, name) \
  case n:                     \
    return #name;
    QV_MESSAGE_IDS(QV_NAME_CASE)
#undef QV_NAME_CASE
    default:
      return "unnamed id";
  }
}

}  // namespace qv
