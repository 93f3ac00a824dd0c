// The SOCKS5 connection (RFC 1928, with RFC 1929 user and password).
#include <arpa/inet.h>

#include <QListWidget>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/gbk.h"
#include "platform/lobby_messages.h"
#include "platform/socket.h"
#include "session/guard.h"
#include "session/session.h"

namespace qv {

namespace {
constexpr uint8_t kVersion = 5;
constexpr uint8_t kAuthVersion = 1;

// The refusal of the reply awaited at a step.
QString RefusalText(uint8_t waitingStep) {
  switch (waitingStep) {
    case 2:
      return QStringLiteral("请求代理失败！");
    case 4:
      return QStringLiteral("代理服务器用户验证失败！");
    default:
      return QStringLiteral("通过代理连接主站失败！");
  }
}

// One byte per character, the character's single-byte code; 0 without one.
void AppendSingleBytes(QByteArray& out, const QString& text) {
  for (QChar ch : text) {
    const uint16_t code = gbk::CharCode(ch.unicode());
    out.append(static_cast<char>(code > 0xFF ? 0 : code));
  }
}
}  // namespace

void Session::ResetProxyBuffer() {
  ProxyWritePos = 0;
  ProxyReadPos = 0;
}

void Session::ConnectViaProxy() {
  Socket& sock = *c.svc.socket;
  Guard([&] { ResetNetBuff(); });
  ProxyDone = false;
  Guard([&] {
    sock.SetRemote(ProxyAddr.host, ProxyAddr.port);
    sock.Connect();
  });
  // The proxy may never answer: give up after a while, or at once when the
  // connection fails, and report it like the proxy's own refusals.
  const int64_t start = c.svc.clock->NowMs();
  while (sock.State() != sckConnected) {
    if (sock.State() == sckError || c.svc.clock->NowMs() - start > ProxyConnectTimeoutMs) {
      ProxyFailed(QStringLiteral("连接代理服务器失败！"));
      return;
    }
    c.svc.clock->WaitMs(10);
  }
  loginSent = true;
  SocksStep = 0;
  ResetProxyBuffer();
  SocksStep = 1;
  Guard([&] { SocksSend(); });
  WatchConn = true;
  WatchTick = 0;
}

void Session::SocksSend() {
  QByteArray req;
  switch (SocksStep) {
    case 1:
      req = QByteArray::fromHex("05020002");
      break;
    case 3:
      req.append(static_cast<char>(kAuthVersion));
      req.append(static_cast<char>(ProxyAuth.userLen));
      AppendSingleBytes(req, ProxyAuth.user);
      req.append(static_cast<char>(ProxyAuth.passLen));
      AppendSingleBytes(req, ProxyAuth.pass);
      break;
    case 5: {
      req = QByteArray::fromHex("050100");
      in_addr ip{};
      if (!ServerAddr.host.contains(QChar(0)) &&
          inet_pton(AF_INET, ServerAddr.host.toLatin1().constData(), &ip) == 1 &&
          ServerAddr.host.count(QChar('.')) == 3) {
        req.append(static_cast<char>(1));
        req.append(reinterpret_cast<const char*>(&ip.s_addr), 4);  // network order already
      } else {
        // A host name goes to the proxy as a domain name for it to resolve.
        const QByteArray name = ServerAddr.host.toUtf8().left(255);
        req.append(static_cast<char>(3));
        req.append(static_cast<char>(name.size()));
        req.append(name);
      }
      req.append(static_cast<char>((ServerAddr.port >> 8) & 0xFF));
      req.append(static_cast<char>(ServerAddr.port & 0xFF));
      break;
    }
    default:
      return;
  }
  ++SocksStep;
  ResetProxyBuffer();
  c.svc.socket->SendData(req);
  // A proxy that takes the request and stays silent is refused after a while.
  TimerSocks->SetEnabled(false);
  TimerSocks->SetInterval(SocksReplyTimeoutMs);
  TimerSocks->SetEnabled(true);
}

void Session::TimerSocks_Timer() {
  TimerSocks->SetEnabled(false);
  if (ProxyDone) return;
  if (SocksStep == 2 || SocksStep == 4 || SocksStep == 6) SocksRefused(RefusalText(SocksStep));
}

int32_t Session::ProxyBytesWaiting() const {
  return (ProxyWritePos - ProxyReadPos + kProxyBufSize) % kProxyBufSize;
}

uint8_t Session::ProxyByte(int k) const { return ProxyBuf[(ProxyReadPos + k) % kProxyBufSize]; }

void Session::SocksReply() {
  // Judge a reply only on bytes that have arrived: a reply split across
  // arrivals waits for its missing bytes.
  const int32_t n = ProxyBytesWaiting();
  if (SocksStep != 2 && SocksStep != 4 && SocksStep != 6) return;
  if (n < 2) return;
  const uint8_t b0 = ProxyByte(0), b1 = ProxyByte(1);
  switch (SocksStep) {
    case 2:
      if (b0 == kVersion && b1 == 2) {
        SocksStep = 3;
        SocksSend();
      } else if (b0 == kVersion && b1 == 0) {
        SocksStep = 5;
        SocksSend();
      } else {
        SocksRefused(RefusalText(2));
      }
      return;
    case 4:
      if (b0 == kAuthVersion && b1 == 0) {
        SocksStep = 5;
        SocksSend();
      } else {
        SocksRefused(RefusalText(4));
      }
      return;
    case 6: {
      if (b0 != kVersion || b1 != 0) {
        SocksRefused(RefusalText(6));
        return;
      }
      // The whole reply must be in before the connection carries frames, or
      // its tail would land in the frame ring.
      if (!ConnectReplyWhole()) return;
      SocksConnected();
      return;
    }
  }
}

int32_t Session::ConnectReplyLength() const {
  switch (ProxyByte(3)) {
    case 4:
      return 22;
    case 3:
      return 7 + ProxyByte(4);
    default:
      return 10;
  }
}

bool Session::ConnectReplyWhole() const {
  const int32_t n = ProxyBytesWaiting();
  return SocksStep == 6 && n >= 5 && n >= ConnectReplyLength();
}

void Session::SocksConnected() {
  TimerSocks->SetEnabled(false);
  ProxyDone = true;
  PostToLobby(kLobbyConnected);
  c.mainForm->Sysmsg[0]->clear();
  c.mainForm->Sysmsg[0]->addItem(QStringLiteral("连接代理服务器成功！"));
  SendFrameNow(LoginBuff);
  TimerBong->SetEnabled(true);
}

void Session::SocksRefused(const QString& text) {
  TimerSocks->SetEnabled(false);
  ProxyFailed(text);
}

void Session::ProxyFailed(const QString& text) {
  // While a lost connection is tried again on its own, a failed try is no
  // news to the player, and a modal box would hold every later try behind
  // it; the reconnect window reports when the last try has failed.
  if (!ReconnectLoaded()) c.svc.dialogs->MsgBox(text, QStringLiteral("Qorvane"));
  c.svc.socket->Close();
}

}  // namespace qv
