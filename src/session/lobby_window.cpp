// The lobby window link: posting to the lobby and answering its messages.
#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/lobby_messages.h"
#include "platform/socket.h"
#include "session/session.h"

namespace qv {

void Session::PostToLobby(uint32_t msg) {
  const WindowId w = c.svc.lobby->FindWindow(LobbyCaption);
  if (w) c.svc.lobby->PostMessage(w, WindowMessage{msg, 0, 0});
}

}  // namespace qv
