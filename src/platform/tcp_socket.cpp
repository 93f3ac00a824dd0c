/*
 * Runs the game connection on a non-blocking POSIX TCP socket. Connect checks host and port, then
 * uses a numeric address directly or resolves the name on a detached thread. Resolved and TryNext
 * try each address in turn. A write notifier reports when a pending connect ends; OnWritable then
 * installs a read notifier and flushes queued output. Received bytes pile up in in_ up to a cap,
 * and reading pauses until GetData takes some.
 */
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QMetaObject>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

namespace qv {

struct TcpSocket::Address {
  sockaddr_storage addr{};
  socklen_t length = 0;
};

// The resolver thread answers only while the socket still waits for it.
struct TcpSocket::Lookup {
  std::mutex lock;
  // Cleared under lock by Close and the destructor; the resolver thread posts its answer only
  // while this is set.
  TcpSocket* waiting = nullptr;
};

namespace {

// What is buffered beyond what the client has taken; past it the socket is
// not read and TCP slows the sender.
constexpr qsizetype kReadBufferBytes = 64 * 1024;

// A numeric address needs no name server.
bool Numeric(const QByteArray& host, int port, TcpSocket::Address& out) {
  // out.addr starts zeroed, so fields neither form sets stay zero; IPv4 text is tried before IPv6.
  auto* v4 = reinterpret_cast<sockaddr_in*>(&out.addr);
  if (inet_pton(AF_INET, host.constData(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(port));
    out.length = sizeof(sockaddr_in);
    return true;
  }
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&out.addr);
  if (inet_pton(AF_INET6, host.constData(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port));
    out.length = sizeof(sockaddr_in6);
    return true;
  }
  return false;
}

// Gives an empty list when the lookup fails. AI_ADDRCONFIG keeps only families the machine has
// configured.
std::vector<TcpSocket::Address> Resolve(const QByteArray& host, int port) {
  std::vector<TcpSocket::Address> found;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  addrinfo* list = nullptr;
  if (getaddrinfo(host.constData(), QByteArray::number(port).constData(), &hints, &list) != 0)
    return found;
  for (const addrinfo* a = list; a; a = a->ai_next) {
    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    TcpSocket::Address one;
    std::memcpy(&one.addr, a->ai_addr, a->ai_addrlen);
    one.length = a->ai_addrlen;
    found.push_back(one);
  }
  freeaddrinfo(list);
  return found;
}

}  // namespace

TcpSocket::TcpSocket() = default;

// Clearing waiting under the lock means a lookup that finishes later posts nothing to this object.
TcpSocket::~TcpSocket() {
  if (lookup_) {
    std::lock_guard<std::mutex> hold(lookup_->lock);
    lookup_->waiting = nullptr;
  }
  Drop();
}

void TcpSocket::SetRemote(const QString& host, int port) {
  host_ = host;
  port_ = port;
}

// Close first drops any earlier attempt and resets failed_. Bad input sets failed_, so State
// reports sckError; for example, port 0 or 70000 fails here.
void TcpSocket::Connect() {
  Close();
  const QByteArray host = host_.trimmed().toUtf8();
  if (port_ < 1 || port_ > 65535 || host.isEmpty() || host.contains('\0')) {
    failed_ = true;
    return;
  }
  if (Address one; Numeric(host, port_, one)) {
    state_ = sckConnecting;
    Resolved({one});
    return;
  }
  state_ = sckResolvingHost;
  lookup_ = std::make_shared<Lookup>();
  lookup_->waiting = this;
  // The thread shares lookup, so the Lookup outlives the socket. The check at 698 ignores an
  // answer meant for an earlier Connect whose lookup has since been replaced.
  std::thread([lookup = lookup_, host, port = port_] {
    std::vector<Address> found = Resolve(host, port);
    std::lock_guard<std::mutex> hold(lookup->lock);
    if (TcpSocket* s = lookup->waiting)
      QMetaObject::invokeMethod(
          &s->context_,
          [s, lookup, found = std::move(found)]() mutable {
            if (s->lookup_ == lookup) s->Resolved(std::move(found));
          },
          Qt::QueuedConnection);
  }).detach();
}

// An empty list makes TryNext end at once with sckClosed and failed_.
void TcpSocket::Resolved(std::vector<Address> addresses) {
  lookup_.reset();
  addresses_ = std::move(addresses);
  next_ = 0;
  state_ = sckConnecting;
  TryNext();
}

// Each address gets a fresh descriptor. EINPROGRESS means the connect finishes later in
// OnWritable. When every address fails, State reports sckError.
void TcpSocket::TryNext() {
  Drop();
  while (next_ < addresses_.size()) {
    const Address& a = addresses_[next_++];
    fd_ = ::socket(a.addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) continue;
    const int r = ::connect(fd_, reinterpret_cast<const sockaddr*>(&a.addr), a.length);
    if (r == 0 || errno == EINPROGRESS) {
      state_ = sckConnecting;
      writable_ = new QSocketNotifier(fd_, QSocketNotifier::Write, &context_);
      QObject::connect(writable_, &QSocketNotifier::activated, &context_, [this] { OnWritable(); });
      return;
    }
    Drop();
  }
  state_ = sckClosed;
  failed_ = true;
}

void TcpSocket::OnWritable() {
  if (state_ == sckConnecting) {
    int error = 0;
    socklen_t size = sizeof error;
    // A nonzero SO_ERROR means this address refused, so the next address is tried.
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
      TryNext();
      return;
    }
    state_ = sckConnected;
    writable_->setEnabled(false);
    readable_ = new QSocketNotifier(fd_, QSocketNotifier::Read, &context_);
    QObject::connect(readable_, &QSocketNotifier::activated, &context_, [this] { OnReadable(); });
    Flush();
    return;
  }
  Flush();
}

// Reads at most up to the cap: with 60 KiB already held, room is 4 KiB. onDataArrival gets the
// total bytes waiting, not just this read's bytes.
void TcpSocket::OnReadable() {
  const qsizetype room = kReadBufferBytes - in_.size();
  if (room <= 0) {
    readable_->setEnabled(false);
    return;
  }
  const qsizetype had = in_.size();
  in_.resize(had + room);
  const ssize_t n = ::recv(fd_, in_.data() + had, static_cast<size_t>(room), 0);
  in_.resize(had + (n > 0 ? n : 0));
  // End of stream or a hard error counts as the peer closing. EAGAIN and EINTR just wait for the
  // next notification.
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    PeerClosed();
    return;
  }
  if (n < 0) return;
  if (in_.size() >= kReadBufferBytes) readable_->setEnabled(false);
  if (onDataArrival) onDataArrival(static_cast<int>(in_.size()));
}

void TcpSocket::PeerClosed() {
  Drop();
  state_ = sckClosed;
  if (onClose) onClose();
}

int TcpSocket::State() const {
  if (state_ == sckClosed) return failed_ ? sckError : sckClosed;
  return state_;
}

void TcpSocket::Close() {
  if (lookup_) {
    std::lock_guard<std::mutex> hold(lookup_->lock);
    lookup_->waiting = nullptr;
    lookup_.reset();
  }
  Drop();
  addresses_.clear();
  in_.clear();
  out_.clear();
  state_ = sckClosed;
  failed_ = false;
}

void TcpSocket::SendData(const QByteArray& bytes) {
  if (state_ != sckConnected) return;
  out_ += bytes;
  Flush();
}

// MSG_NOSIGNAL keeps a broken connection from raising SIGPIPE. The write notifier is enabled only
// while output remains.
void TcpSocket::Flush() {
  while (!out_.isEmpty() && fd_ >= 0) {
    const ssize_t n = ::send(fd_, out_.constData(), static_cast<size_t>(out_.size()), MSG_NOSIGNAL);
    if (n > 0) {
      out_.remove(0, n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A full send buffer waits for room; a broken connection is seen by
      // the next read, as the peer's close.
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) out_.clear();
      break;
    }
  }
  if (writable_) writable_->setEnabled(!out_.isEmpty());
}

QByteArray TcpSocket::GetData(qint64 maxBytes) {
  if (maxBytes <= 0) return {};
  const QByteArray taken = in_.left(maxBytes);
  in_.remove(0, taken.size());
  // Taking bytes frees room, so a read notifier paused at the cap starts again.
  if (readable_ && state_ == sckConnected && in_.size() < kReadBufferBytes)
    readable_->setEnabled(true);
  return taken;
}

void TcpSocket::Drop() {
  // Notifiers go by deleteLater, because Drop may run from inside a notifier's own signal. Unsent
  // output is discarded.
  for (QSocketNotifier** n : {&readable_, &writable_}) {
    if (!*n) continue;
    (*n)->setEnabled(false);
    (*n)->deleteLater();
    *n = nullptr;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  out_.clear();
}

}  // namespace qv
