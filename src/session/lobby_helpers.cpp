// The lobby window's restore and minimise, the nested wait, and text helpers.
#include <QListWidget>
#include <cmath>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/lobby_link.h"
#include "session/session.h"

namespace qv {

namespace {
// How the lobby window is to be shown.
enum class LobbyShow { Restore, Minimize };

void ShowLobby(const Context& c, const QString& caption, LobbyShow how) {
  if (caption.trimmed().isEmpty()) return;
  const WindowId w = c.svc.lobby->FindWindow(caption);
  // The lobby has gone: this is where the client notices and ends.
  if (!w) c.rt.End("no lobby window");
  if (how == LobbyShow::Restore)
    c.svc.lobby->Restore(w);
  else
    c.svc.lobby->Minimize(w);
}
}  // namespace

void Session::RestoreLobby() { ShowLobby(c, LobbyCaption, LobbyShow::Restore); }

void Session::MinimizeLobby() { ShowLobby(c, LobbyCaption, LobbyShow::Minimize); }

void Session::WaitSec(double seconds) {
  // Other events run meanwhile, but input waits until this handler is done.
  const Runtime::WaitScope waiting(c.rt);
  // Measured on the monotonic clock, so a wait across midnight ends on time.
  const int64_t start = c.svc.clock->NowMs();
  const double limit = seconds * 1000.0;
  for (;;) {
    const int64_t elapsed = c.svc.clock->NowMs() - start;
    if (static_cast<double>(elapsed) > limit) return;
    const auto left = static_cast<int>(std::floor(limit - static_cast<double>(elapsed))) + 1;
    c.svc.clock->WaitMs(left);
  }
}

bool IsSingleByteChar(const QString& text) {
  if (text.isEmpty()) throw RunTimeError(ErrNo::InvalidCall, "IsSingleByteChar of empty text");
  return gbk::CharBytes(text.at(0).unicode()) == 1;
}

void AddWrapText(QListWidget* list, const QString& text, int width) {
  qsizetype n = text.size();
  const qsizetype nul = text.indexOf(QChar(0));
  if (nul >= 0) n = nul;
  qsizetype lineStart = 0;
  int w = 0;
  for (qsizetype i = 0; i < n; ++i) {
    w += IsSingleByteChar(text.mid(i, 1)) ? 1 : 2;
    if (w >= width || i == n - 1) {
      list->addItem(QStringLiteral(" ") + text.mid(lineStart, i - lineStart + 1));
      lineStart = i + 1;
      w = 0;
    }
  }
}

QString NumText(double v) { return QString::number(v, 'g', 15); }

QString FillSpace(const QString& text, int n) {
  if (text.size() >= n) return text;
  return QString(n - text.size(), QChar(' ')) + text;
}

void CopyPicture(PictureCtl& source, PictureCtl& target) {
  target.SetPicture(source.Picture(), source.ResId());
  target.update();
  target.raise();
}

}  // namespace qv
