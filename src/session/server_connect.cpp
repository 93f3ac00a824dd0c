// The connection to the game server, directly or through the SOCKS5 proxy.
#include "platform/socket.h"
#include "session/session.h"

namespace qv {

void Session::ConnectToServer(const std::function<void()>& readyDirect) {
  if (ProxyType == 0) {
    if (readyDirect) readyDirect();
    c.svc.socket->Connect();
    // The login step sends the login frame once the socket is connected.
    LoginPending = true;
    LoginTick = 0;
  } else if (ProxyType == 5) {
    // The proxy's negotiation sends the login frame when it succeeds.
    LoginPending = false;
    ConnectViaProxy();
  }
}

}  // namespace qv
