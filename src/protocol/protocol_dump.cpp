// Writes the frame's constants as JSON: the frame size, the message ids, the
// operation codes, the tile flags, the shared offsets and the lobby window's
// message numbers (under "LOBBY"). The end-to-end scripts read this file
// instead of keeping their own copies.
#include <cstdio>
#include <string>

#include "platform/lobby_messages.h"
#include "protocol/ids.h"
#include "protocol/layout.h"
#include "protocol/received_restore.h"

namespace {

void Pair(std::string& out, const char* name, int value, bool& first) {
  out += first ? "\n    " : ",\n    ";
  // Appended piece by piece: GCC 12 warns (-Wrestrict) on a literal placed
  // before a temporary string.
  out += '"';
  out += name;
  out += "\": ";
  out += std::to_string(value);
  first = false;
}

std::string Json() {
  using namespace qv;
  std::string out = "{\n  \"frame_size\": " + std::to_string(kFrameSize) + ",\n  \"ids\": {";
  bool first = true;
#define QV_JSON_PAIR(n, name) Pair(out, #name, n, first);
  QV_MESSAGE_IDS(QV_JSON_PAIR)
  out += "\n  },\n  \"ops\": {";
  first = true;
  QV_OP_CODES(QV_JSON_PAIR)
#undef QV_JSON_PAIR
  out += "\n  },\n  \"flags\": {";
  first = true;
  Pair(out, "TILE_OP_FLAG", TILE_OP_FLAG, first);
  Pair(out, "TILE_DISCARD_FLAG", TILE_DISCARD_FLAG, first);
  out += "\n  },\n  \"offsets\": {";
  first = true;
  Pair(out, "id", layout::kId, first);
  Pair(out, "seat", layout::kSeat, first);
  Pair(out, "token", layout::kToken, first);
  Pair(out, "values", layout::kValues, first);
  Pair(out, "body", layout::kBody, first);
  Pair(out, "seq", layout::kSeq, first);
  Pair(out, "recon_id", layout::kReconId, first);
  Pair(out, "login_flag", layout::kLoginFlag, first);
  Pair(out, "login_name", layout::kLoginName, first);
  Pair(out, "login_cred", layout::kLoginCred, first);
  Pair(out, "restore_entries", msg::kRestoreFirstEntry, first);
  out += "\n  },\n  \"LOBBY\": {";
  first = true;
  for (const LobbyMessage& m : kLobbyMessages) Pair(out, m.name, static_cast<int>(m.number), first);
  out += "\n  }\n}\n";
  return out;
}

}  // namespace

// With a path, writes the file there; without, to standard output.
int main(int argc, char** argv) {
  const std::string text = Json();
  FILE* out = argc > 1 ? std::fopen(argv[1], "w") : stdout;
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  std::fputs(text.c_str(), out);
  return (argc > 1 ? std::fclose(out) : std::fflush(out)) == 0 ? 0 : 1;
}
