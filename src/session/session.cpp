#include "session/session.h"

namespace qv {

Session::Session(Client& client) : c(client) {}

}  // namespace qv
