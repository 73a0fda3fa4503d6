#include "platform/transport/TcpTransport.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/transport/FrameReader.h"
#include "platform/transport/TlsSession.h"
#include "platform/transport/TransportEvents.h"

namespace platform {

namespace {

using asio::ip::tcp;

// Per connection, so it stays small: a server holds a thousand of them.
constexpr std::size_t kReadChunk = 16 * 1024;
// Send buffers above this are given back once empty, so one large message does not pin its size
// on every connection that carried one.
constexpr std::size_t kKeptSendCapacity = 64 * 1024;
// How long a closing connection may take to hand its last messages to a peer that does not read.
constexpr auto kLinger = std::chrono::seconds(5);
// The main thread drives the sockets from its per-frame calls. When it has not for this long (a
// stalled frame, or a caller blocked on something else), the stall guard drives them instead, so
// handshakes, time-outs and reads go on; a frame loop never leaves it that long.
constexpr auto kStallGuardInterval = std::chrono::milliseconds(50);
// Completions run per drive at most; what is left waits for the next one, so a flood cannot hold
// the main thread. The receive limits bound what a flood can queue meanwhile.
constexpr int kMaxCompletionsPerDrive = 1 << 15;
// The stall guard drives in smaller slices and lets go of the lock between them, so a main thread
// that comes back waits little for it.
constexpr int kGuardSlice = 256;

std::string AddressText(const tcp::endpoint& endpoint) {
  auto address = endpoint.address();
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  return address.to_string();
}

std::string FormatSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", seconds);
  return text;
}

bool IsPlainClose(const asio::error_code& ec) {
  return ec == asio::error::eof || ec == asio::error::connection_reset || ec == asio::error::broken_pipe;
}

// Empties `buffer`, giving its memory back when a large message left it large.
void Release(std::vector<uint8_t>& buffer) {
  if (buffer.capacity() > kKeptSendCapacity)
    std::vector<uint8_t>().swap(buffer);
  else
    buffer.clear();
}

}  // namespace

// One stream, client or server side. Everything but the atomics is touched only under the
// transport's lock.
struct TcpConnection {
  TcpConnection(asio::io_context& io, std::size_t maxBody) : socket(io), timer(io), frameTimer(io), reader(maxBody) {}

  tcp::socket socket;
  asio::steady_timer timer;  // connect time-out, then the linger of a graceful close
  // Server: the frame in progress must be whole before it fires. The serial tells a wait that was
  // replaced from the current one, whose handler may already be queued.
  asio::steady_timer frameTimer;
  uint64_t frameTimerSerial = 0;
  bool frameTimerArmed = false;
  FrameReader reader;
  std::size_t partialCounted = 0;  // server: what the reader holds, as counted in the receive budget
  std::array<uint8_t, kReadChunk> readBuffer{};
  std::vector<uint8_t> pending;   // whole frames, plain, sent since the last flush
  std::vector<uint8_t> outgoing;  // what the write in flight hands to the socket
  bool writing = false;
  bool flushListed = false;     // in the transport's list of streams to flush
  std::size_t queuedBytes = 0;  // plain bytes sent and not yet written (pending and in flight)
  bool closed = false;
  bool closing = false;      // closed by this side; goes once everything sent before is written
  bool established = false;  // the TCP stream is up
  bool secured = false;      // the TLS handshake is done, or the stream is plain
  bool server = false;
  bool doomed = false;  // the send queue overflowed and the stream is closed
  ConnectionId id = 0;
  uint32_t generation = 0;
  std::string address;
  std::string target;  // client: what it dialled

  std::unique_ptr<TlsSession> tls;  // null on a plain stream
  std::vector<uint8_t> wireOut;     // TLS bytes of the session's own (handshake, alerts) not yet written
  std::vector<uint8_t> plainIn;     // what the last read decrypted to
  bool closeNoticeSent = false;

  // Bytes read but not yet raised on the main thread; reading pauses above the limit. Taken off
  // after the events are raised, which happens outside the lock.
  std::atomic<std::size_t> inboundBytes{0};
  std::atomic<bool> readPaused{false};
};

struct TcpTransport::Impl {
  explicit Impl(TransportOptions o) : options(std::move(o)) {}

  TransportOptions options;
  asio::io_context io;
  // Keeps poll() from marking the context stopped whenever no operation is outstanding.
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  ClientEventPump client;
  ServerEventPump server;

  // Whoever drives the sockets holds it: the main thread in its per-frame calls and its sends, or
  // the stall guard.
  mutable std::mutex mutex;
  std::condition_variable guardWake;
  std::thread guard;
  bool guardStopping = false;
  uint64_t drives = 0;  // counts the main thread's drives, for the guard to see whether it stalled

  std::unique_ptr<tcp::acceptor> acceptor;
  std::shared_ptr<TcpConnection> clientConnection;
  std::shared_ptr<tcp::resolver> resolver;

  // Server connections still in their TLS handshake, oldest first.
  std::map<ConnectionId, std::shared_ptr<TcpConnection>> handshaking;

  std::unordered_map<ConnectionId, std::shared_ptr<TcpConnection>> connections;
  std::shared_ptr<TcpConnection> connectedClient;  // once the stream is up
  // Streams with sends since the last flush.
  std::vector<std::shared_ptr<TcpConnection>> toFlush;
  ConnectionId nextId = 1;
  // The server's receive budget: frames in progress and whole messages not yet raised. Atomic, as
  // raised messages are taken off outside the lock.
  std::atomic<std::size_t> partialHeld{0};
  std::atomic<std::size_t> inboundHeld{0};
  std::atomic<std::size_t> heldPeak{0};
  // Streams whose reading is paused; the main thread looks for them only while there are some.
  std::atomic<int> pausedReads{0};
  // Bytes of raised messages per connection, gathered outside the lock (main thread).
  std::vector<std::pair<ConnectionId, std::size_t>> taken;

  // Main thread.
  bool serverActive = false;
  uint16_t serverPort = 0;

  bool Secure() const { return !options.security.plaintext; }

  std::size_t MaxBody() const { return 1 + std::max(options.maxReliableMessageSize, options.maxUnreliableMessageSize); }

  // ---- driving the sockets ----

  // Runs the socket work that is ready (reads, writes that finished, accepts, timers), at most
  // `limit` completions; answers how many ran. Under the lock.
  int Drive(int limit = kMaxCompletionsPerDrive) {
    int ran = 0;
    while (ran < limit && io.poll_one()) ++ran;
    return ran;
  }

  // The main thread's drive, once per frame.
  void DriveFromMainThread() {
    std::lock_guard lock(mutex);
    ++drives;
    Drive();
  }

  void EnsureGuard() {
    if (guard.joinable()) return;
    guardStopping = false;
    guard = std::thread([this] {
      std::unique_lock lock(mutex);
      while (!guardStopping) {
        const uint64_t seen = drives;
        guardWake.wait_for(lock, kStallGuardInterval, [&] { return guardStopping; });
        // Slices for as long as work is ready and the main thread stays away.
        while (!guardStopping && drives == seen) {
          bool more = false;
          try {
            more = Drive(kGuardSlice) == kGuardSlice;
            Flush();
          } catch (...) {
            Debug::LogException(std::current_exception());
          }
          if (!more) break;
          lock.unlock();
          std::this_thread::yield();
          lock.lock();
        }
      }
    });
  }

  void StopGuard() {
    if (!guard.joinable()) return;
    {
      std::lock_guard lock(mutex);
      guardStopping = true;
    }
    guardWake.notify_all();
    guard.join();
  }

  // Hands every stream's sends to its socket. Under the lock.
  void Flush() {
    if (toFlush.empty()) return;
    std::vector<std::shared_ptr<TcpConnection>> list;
    list.swap(toFlush);
    for (auto& c : list) {
      c->flushListed = false;
      if (!c->writing) StartWrite(c);
    }
    list.clear();
    if (toFlush.empty()) toFlush.swap(list);  // keeps the list's memory
  }

  // ---- the receive budget ----

  std::size_t Held() const { return partialHeld.load() + inboundHeld.load(); }

  void NotePeak() {
    const std::size_t now = Held();
    std::size_t peak = heldPeak.load();
    while (now > peak && !heldPeak.compare_exchange_weak(peak, now)) {}
  }

  // Whole messages waiting for the main thread pause reading; frames in progress never do, since
  // only reading completes them.
  bool MustPause(const TcpConnection& c) const {
    if (c.inboundBytes.load() + c.reader.Held() > options.receiveQueueLimit) return true;
    return c.server && inboundHeld.load() > 0 && Held() > options.receiveBudget;
  }
  bool MayRead(const TcpConnection& c) const {
    if (c.inboundBytes.load() > options.receiveQueueLimit / 2) return false;
    return !c.server || inboundHeld.load() == 0 || Held() <= options.receiveBudget;
  }

  // A paused stream whose reasons have gone reads again.
  void Wake(const std::shared_ptr<TcpConnection>& c) {
    if (c->readPaused.load() && MayRead(*c) && c->readPaused.exchange(false)) {
      --pausedReads;
      StartRead(c);
    }
  }

  // The reader's holding after a read, counted again (finished frames have left it).
  void Settle(TcpConnection& c) {
    const std::size_t held = c.reader.Held();
    if (held < c.partialCounted)
      partialHeld -= c.partialCounted - held;
    else
      partialHeld += held - c.partialCounted;
    c.partialCounted = held;
  }

  // ---- socket work (under the lock) ----

  void Tell(TcpConnection& c, const std::string& reason) {
    if (c.server) {
      if (!reason.empty()) server.Error(c.generation, c.id, reason);
      server.Disconnected(c.generation, c.id);
    } else {
      if (!reason.empty()) client.Error(c.generation, reason);
      client.Disconnected(c.generation);
    }
  }

  // Ends the stream now. `notify`: the main thread has not closed it itself and must hear of it.
  void Close(const std::shared_ptr<TcpConnection>& c, const std::string& reason, bool notify) {
    if (c->closed) return;
    c->closed = true;
    asio::error_code ignored;
    c->socket.shutdown(tcp::socket::shutdown_both, ignored);
    c->socket.close(ignored);
    c->timer.cancel();
    c->frameTimer.cancel();
    Release(c->pending);
    c->queuedBytes = 0;
    if (c->server) {
      partialHeld -= c->partialCounted;
      c->partialCounted = 0;
      if (auto found = handshaking.find(c->id); found != handshaking.end() && found->second == c)
        handshaking.erase(found);
      auto found = connections.find(c->id);
      if (found != connections.end() && found->second == c) connections.erase(found);
    } else if (connectedClient == c) {
      connectedClient.reset();
    }
    if (c->readPaused.exchange(false)) --pausedReads;
    if (clientConnection == c) clientConnection.reset();
    if (notify) Tell(*c, reason);
  }

  std::string Describe(const TcpConnection& c) const {
    return c.server ? "connection " + std::to_string(c.id) : std::string("the client connection");
  }

  // Closed by a peer's fault: logged with the reason, and the connection alone goes.
  void CloseBadPeer(const std::shared_ptr<TcpConnection>& c, const std::string& reason) {
    if (c->closed) return;
    Debug::LogWarning("[TcpTransport] closing " + Describe(*c) + " (" + c->address + "): " + reason);
    Close(c, reason, true);
  }

  // Closed by this side: what was sent before still goes out, within the linger time, then on TLS
  // the close notice.
  void CloseGracefully(const std::shared_ptr<TcpConnection>& c) {
    if (c->closed) return;
    if (!c->secured) {  // nothing was sent on it yet
      Close(c, {}, false);
      return;
    }
    c->closing = true;
    if (!c->writing) StartWrite(c);
    if (c->closed) return;
    if (!c->writing) {
      Close(c, {}, false);
      return;
    }
    c->timer.expires_after(kLinger);
    c->timer.async_wait([this, c](const asio::error_code& ec) {
      if (!ec) Close(c, {}, false);
    });
  }

  void Prepare(TcpConnection& c) {
    asio::error_code ignored;
    c.socket.set_option(tcp::no_delay(true), ignored);
    c.socket.set_option(asio::socket_base::keep_alive(true), ignored);
#if defined(TCP_KEEPIDLE) && defined(TCP_KEEPINTVL) && defined(TCP_KEEPCNT)
    // A silent peer is found within about the time-out instead of the system's two hours.
    const int idle = std::max(1, static_cast<int>(options.timeoutSeconds / 2));
    const int interval = std::max(1, static_cast<int>(options.timeoutSeconds / 6));
    const int count = 3;
    const int fd = c.socket.native_handle();
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
#endif
  }

  void StartRead(const std::shared_ptr<TcpConnection>& c) {
    if (c->closed || c->closing) return;
    c->socket.async_read_some(asio::buffer(c->readBuffer), [this, c](const asio::error_code& ec, std::size_t n) {
      if (c->closed) return;
      if (ec) {
        if (ec == asio::error::operation_aborted) return;
        Close(c, IsPlainClose(ec) ? std::string() : "receive failed: " + ec.message(), true);
        return;
      }
      if (c->closing) return;
      std::span<const uint8_t> received(c->readBuffer.data(), n);
      auto status = TlsSession::Status::Ok;
      if (c->tls) {
        status = Decrypt(c, received);
        if (status == TlsSession::Status::Failed) return;
        received = c->plainIn;
      }
      std::string bad;
      bool completed = false;
      const auto sink = [&](std::vector<uint8_t>&& body) {
        completed = true;
        return Accept(*c, std::move(body), bad);
      };
      const bool ok = c->server
                          ? c->reader.Feed(received, sink, [&](std::size_t more) { return Reserve(*c, more, bad); })
                          : c->reader.Feed(received, sink);
      if (c->server) Settle(*c);
      if (!ok) {
        CloseBadPeer(c, bad.empty() ? c->reader.error() : bad);
        return;
      }
      if (status == TlsSession::Status::Closed) {
        Close(c, {}, true);
        return;
      }
      if (c->server) TrackFrame(c, completed);
      if (MustPause(*c)) {
        c->readPaused = true;
        ++pausedReads;
        // Not the peer's fault: its frame may wait as long as reading does.
        StopFrameTimer(*c);
        // The main thread may have taken everything between the check and the flag.
        if (!MayRead(*c) || !c->readPaused.exchange(false)) return;
        --pausedReads;
      }
      StartRead(c);
    });
  }

  // `more` bytes for the frame in progress of server connection `c`. Within its allowance a frame
  // always grows; past it, only while the server's budget lasts.
  bool Reserve(TcpConnection& c, std::size_t more, std::string& bad) {
    if (c.reader.Held() + more > options.frameAllowance && Held() + more > options.receiveBudget) {
      bad = "the server's receive budget of " + std::to_string(options.receiveBudget) +
            " bytes is spent, and a frame of this connection needs more";
      return false;
    }
    c.partialCounted += more;
    partialHeld += more;
    NotePeak();
    return true;
  }

  asio::steady_timer::duration Seconds(double seconds) const {
    return std::chrono::duration_cast<asio::steady_timer::duration>(std::chrono::duration<double>(seconds));
  }

  void StopFrameTimer(TcpConnection& c) {
    if (!c.frameTimerArmed) return;
    c.frameTimerArmed = false;
    ++c.frameTimerSerial;
    c.frameTimer.cancel();
  }

  // After each read of a secured server connection: a frame (or TLS record) that has begun must be
  // whole within the frame time-out, counted from its first byte.
  void TrackFrame(const std::shared_ptr<TcpConnection>& c, bool completedOne) {
    if (!c->secured) return;  // the handshake has its own time-out
    const bool inProgress = c->reader.InFrame() || (c->tls && c->tls->HasPartialRecord());
    if (!inProgress) {
      StopFrameTimer(*c);
      return;
    }
    if (c->frameTimerArmed && !completedOne) return;
    c->frameTimerArmed = true;
    const uint64_t serial = ++c->frameTimerSerial;
    c->frameTimer.expires_after(Seconds(options.frameTimeoutSeconds));
    c->frameTimer.async_wait([this, c, serial](const asio::error_code& ec) {
      if (ec || c->closed || serial != c->frameTimerSerial) return;
      CloseBadPeer(c, "a frame was not whole within " + FormatSeconds(options.frameTimeoutSeconds));
    });
  }

  // One whole frame from the peer: checked, then queued for the main thread.
  bool Accept(TcpConnection& c, std::vector<uint8_t>&& body, std::string& bad) {
    if (body.empty()) {
      bad = "empty frame";
      return false;
    }
    const int channel = body[0];
    bad = CheckMessage(options, body.size() - 1, channel);
    if (!bad.empty()) return false;
    body.erase(body.begin());
    c.inboundBytes += body.size();
    if (c.server) {
      inboundHeld += body.size();
      NotePeak();
    }
    if (c.server)
      server.Data(c.generation, c.id, channel, std::move(body));
    else
      client.Data(c.generation, channel, std::move(body));
    return true;
  }

  // TLS bytes from the socket: plain bytes into c->plainIn, the session's answers out. On Failed the
  // connection is closed already.
  TlsSession::Status Decrypt(const std::shared_ptr<TcpConnection>& c, std::span<const uint8_t> bytes) {
    c->plainIn.clear();
    const auto status = c->tls->Feed(bytes, c->plainIn, c->wireOut);
    if (status == TlsSession::Status::Failed) {
      FailTls(c);
      return status;
    }
    if (!c->secured && c->tls->established()) Secured(c);
    if (!c->wireOut.empty() && !c->writing) StartWrite(c);
    return status;
  }

  // The handshake or a record failed: the alert goes out if the stream is idle, then the stream closes.
  void FailTls(const std::shared_ptr<TcpConnection>& c) {
    const std::string& why = c->tls->error();
    const std::string reason = c->tls->refusedPeer() ? "refused the server " + c->target + ": " + why
                               : c->secured          ? "TLS failed: " + why
                                                     : "TLS handshake failed: " + why;
    if (!c->wireOut.empty() && !c->writing) {
      asio::error_code ignored;
      c->socket.non_blocking(true, ignored);
      c->socket.write_some(asio::buffer(c->wireOut), ignored);
    }
    c->wireOut.clear();
    if (c->tls->refusedPeer()) {
      Debug::LogWarning("[TcpTransport] " + reason);
      Close(c, reason, true);
    } else {
      CloseBadPeer(c, reason);
    }
  }

  // The stream may carry messages: the connect is raised.
  void Secured(const std::shared_ptr<TcpConnection>& c) {
    c->secured = true;
    c->timer.cancel();
    if (!c->server) {
      client.Connected(c->generation);
      return;
    }
    handshaking.erase(c->id);
    if (static_cast<int>(SecuredCount()) > options.maxConnections) {
      Debug::LogWarning("[TcpTransport] refusing connection " + std::to_string(c->id) + " (" + c->address +
                        ") after its handshake: the server is full");
      Close(c, {}, false);
      return;
    }
    // The address goes with the event: the record may be gone before the main thread asks.
    server.Connected(c->generation, c->id, c->address);
  }

  // Server connections past their handshake, the closing ones among them.
  std::size_t SecuredCount() const { return connections.size() - handshaking.size(); }

  // Everything sent so far goes out in one write: on TLS sealed after the session's own bytes, and
  // before the close notice of a closing stream.
  void StartWrite(const std::shared_ptr<TcpConnection>& c) {
    if (c->writing || c->closed) return;
    std::size_t counted = 0;  // plain bytes of the send queue, as Send counted them
    c->outgoing.clear();
    if (c->tls) {
      c->outgoing.swap(c->wireOut);
      counted = c->pending.size();
      const bool sealed = c->pending.empty() || c->tls->Write(c->pending, c->outgoing);
      Release(c->pending);
      if (!sealed) {
        c->queuedBytes -= counted;
        Debug::LogError("[TcpTransport] closing " + Describe(*c) + ": TLS failed: " + c->tls->error());
        Close(c, "TLS failed: " + c->tls->error(), true);
        return;
      }
      if (c->closing && !c->closeNoticeSent && c->tls->established()) {
        c->tls->Shutdown(c->outgoing);
        c->closeNoticeSent = true;
      }
    } else {
      counted = c->pending.size();
      c->outgoing.swap(c->pending);
    }
    if (c->outgoing.empty()) {
      c->queuedBytes -= counted;
      return;
    }
    c->writing = true;
    asio::async_write(c->socket, asio::buffer(c->outgoing),
                      [this, c, counted](const asio::error_code& ec, std::size_t) {
                        c->writing = false;
                        c->queuedBytes -= std::min(counted, c->queuedBytes);
                        Release(c->outgoing);
                        if (c->closed) return;
                        if (ec) {
                          if (ec == asio::error::operation_aborted) return;
                          Close(c, IsPlainClose(ec) ? std::string() : "send failed: " + ec.message(), true);
                          return;
                        }
                        // What was sent while this write was under way goes now, not a frame later.
                        StartWrite(c);
                        if (!c->writing && c->closing) Close(c, {}, false);
                      });
  }

  asio::steady_timer::duration ConnectTimeout() const { return Seconds(options.connectTimeoutSeconds); }

  void Connect(uint32_t generation, const std::string& host, uint16_t port, std::shared_ptr<const TlsContext> tls) {
    auto c = std::make_shared<TcpConnection>(io, MaxBody());
    c->generation = generation;
    c->address = host;
    const std::string target = host + ":" + std::to_string(port);
    c->target = target;
    if (tls) c->tls = std::make_unique<TlsSession>(std::move(tls), false, host);
    clientConnection = c;
    c->timer.expires_after(ConnectTimeout());
    c->timer.async_wait([this, c, target](const asio::error_code& ec) {
      if (ec || c->closed || c->secured) return;
      if (resolver) resolver->cancel();
      Close(c,
            c->established ? "secure handshake with " + target + " timed out" : "connect to " + target + " timed out",
            true);
    });
    resolver = std::make_shared<tcp::resolver>(io);
    resolver->async_resolve(
        host, std::to_string(port), [this, c, target](const asio::error_code& ec, tcp::resolver::results_type results) {
          if (c->closed) return;
          if (ec) {
            Close(c, "cannot resolve " + target + ": " + ec.message(), true);
            return;
          }
          asio::async_connect(c->socket, results,
                              [this, c, target](const asio::error_code& ec, const tcp::endpoint& at) {
                                if (c->closed) return;
                                if (ec) {
                                  Close(c, "connect to " + target + " failed: " + ec.message(), true);
                                  return;
                                }
                                c->established = true;
                                c->address = AddressText(at);
                                Prepare(*c);
                                connectedClient = c;
                                if (c->tls) {
                                  c->tls->Start(c->wireOut);
                                  if (!c->tls->error().empty()) {
                                    FailTls(c);
                                    return;
                                  }
                                  StartWrite(c);
                                } else {
                                  Secured(c);
                                }
                                StartRead(c);
                              });
        });
  }

  void AcceptNext(uint32_t generation, std::shared_ptr<const TlsContext> tls) {
    if (!acceptor || !acceptor->is_open()) return;
    acceptor->async_accept([this, generation, tls](const asio::error_code& ec, tcp::socket socket) {
      if (ec == asio::error::operation_aborted || !acceptor || !acceptor->is_open() ||
          generation != server.generation())
        return;
      if (ec) {
        Debug::LogWarning("[TcpTransport] accept failed: " + ec.message());
      } else {
        Admit(generation, std::move(socket), tls);
      }
      AcceptNext(generation, tls);
    });
  }

  void Admit(uint32_t generation, tcp::socket socket, const std::shared_ptr<const TlsContext>& tls) {
    asio::error_code ec;
    const auto remote = socket.remote_endpoint(ec);
    if (ec) return;  // gone already
    if (static_cast<int>(SecuredCount()) >= options.maxConnections) {
      Debug::LogWarning("[TcpTransport] refusing a connection from " + AddressText(remote) + ": the server is full");
      socket.close(ec);
      return;
    }
    auto c = std::make_shared<TcpConnection>(io, MaxBody());
    c->socket = std::move(socket);
    c->server = true;
    c->id = nextId++;
    c->generation = generation;
    c->address = AddressText(remote);
    Prepare(*c);
    connections[c->id] = c;
    if (tls) {
      // The peer is raised once its handshake is done, and may not hold its place for long without;
      // nor may silent peers crowd out one that is handshaking now.
      if (static_cast<int>(handshaking.size()) >= std::max(1, options.maxPendingHandshakes)) {
        auto oldest = handshaking.begin()->second;
        CloseBadPeer(oldest, "dropped to make room: " + std::to_string(handshaking.size()) +
                                 " TLS handshakes were waiting and this was the oldest");
      }
      handshaking[c->id] = c;
      c->tls = std::make_unique<TlsSession>(tls, true);
      c->timer.expires_after(ConnectTimeout());
      c->timer.async_wait([this, c](const asio::error_code& ec) {
        if (!ec && !c->closed && !c->secured) CloseBadPeer(c, "TLS handshake timed out");
      });
    } else {
      Secured(c);
    }
    StartRead(c);
  }

  std::shared_ptr<TcpConnection> Find(ConnectionId id) const {
    auto found = connections.find(id);
    return found == connections.end() ? nullptr : found->second;
  }

  // Queues one frame on `c`; it goes out with the next flush. Under the lock.
  void Send(const std::shared_ptr<TcpConnection>& c, std::span<const uint8_t> data, int channel) {
    if (c->doomed || c->closed || c->closing) return;
    const std::size_t size = kFrameHeaderSize + 1 + data.size();
    if (c->queuedBytes + size > options.sendQueueLimit) {
      c->doomed = true;
      CloseBadPeer(c, "send queue passed " + std::to_string(options.sendQueueLimit) + " bytes: the peer does not read");
      return;
    }
    c->queuedBytes += size;
    AppendFrame(c->pending, static_cast<uint8_t>(channel), data);
    if (!c->flushListed) {
      c->flushListed = true;
      toFlush.push_back(c);
    }
  }

  // The server's received messages that were taken (or dropped) go off the budget.
  DataTakenHook ServerDataTaken() {
    return [this](const TransportEvent& e) { inboundHeld -= e.data.size(); };
  }

  void CloseAll() {
    asio::error_code ignored;
    if (acceptor) acceptor->close(ignored);
    acceptor.reset();
    if (resolver) resolver->cancel();
    std::vector<std::shared_ptr<TcpConnection>> all;
    for (auto& [id, c] : connections) all.push_back(c);
    if (connectedClient) all.push_back(connectedClient);
    if (clientConnection) all.push_back(clientConnection);
    for (auto& c : all) Close(c, {}, false);
    toFlush.clear();
  }
};

TcpTransport::TcpTransport(TransportOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

TcpTransport::~TcpTransport() { Shutdown(); }

void TcpTransport::ClientConnect(const std::string& address, uint16_t port) {
  auto& im = *impl_;
  if (im.client.active()) {
    Debug::LogWarning("[TcpTransport] ClientConnect ignored: the client is already connecting or connected");
    return;
  }
  const uint32_t generation = im.client.Begin();
  std::shared_ptr<const TlsContext> tls;
  if (im.Secure()) {
    ServerTrust trust;
    std::string bad = ResolveTlsTrust("TcpTransport", im.options.security, address, trust);
    if (bad.empty()) tls = TlsContext::Client(trust, bad);
    if (!tls) {
      Debug::LogError("[TcpTransport] cannot connect to " + address + ":" + std::to_string(port) + " securely: " + bad);
      im.client.Error(generation, bad);
      im.client.Disconnected(generation);
      return;
    }
  }
  {
    std::lock_guard lock(im.mutex);
    im.Connect(generation, address, port, std::move(tls));
  }
  im.EnsureGuard();
}

bool TcpTransport::ClientConnected() const { return impl_->client.connected(); }

void TcpTransport::ClientSend(std::span<const uint8_t> data, int channel) {
  auto& im = *impl_;
  if (!im.client.connected()) {
    Debug::LogWarning("[TcpTransport] ClientSend dropped: the client is not connected");
    return;
  }
  if (!SendAllowed("TcpTransport", "ClientSend", im.options, data.size(), channel)) return;
  std::lock_guard lock(im.mutex);
  if (im.connectedClient) im.Send(im.connectedClient, data, channel);
}

void TcpTransport::ClientDisconnect() {
  auto& im = *impl_;
  if (!im.client.active()) return;
  im.client.Close();
  const uint32_t generation = im.client.generation();
  std::lock_guard lock(im.mutex);
  auto c = im.clientConnection;
  if (!c || c->generation != generation) return;
  if (im.resolver) im.resolver->cancel();
  im.CloseGracefully(c);
}

bool TcpTransport::ServerStart(uint16_t port) {
  auto& im = *impl_;
  if (im.serverActive) {
    Debug::LogWarning("[TcpTransport] ServerStart ignored: the server is already running");
    return false;
  }
  std::shared_ptr<const TlsContext> tls;
  if (im.Secure()) {
    ServerKeys keys;
    std::string bad = ResolveTlsServerKeys("TcpTransport", im.options.security, keys);
    if (bad.empty()) tls = TlsContext::Server(keys, bad);
    if (!tls) {
      Debug::LogError("[TcpTransport] ServerStart failed: " + bad);
      return false;
    }
  }
  const std::string bind = ResolveBindAddress(im.options);
  std::unique_lock lock(im.mutex);
  asio::error_code ec;
  tcp::endpoint endpoint;
  const auto address = asio::ip::make_address(bind, ec);
  if (!ec) {
    endpoint = tcp::endpoint(address, port);
  } else {
    tcp::resolver resolver(im.io);
    auto results = resolver.resolve(bind, std::to_string(port), tcp::resolver::passive, ec);
    if (ec || results.empty()) {
      Debug::LogError("[TcpTransport] ServerStart failed: cannot resolve the bind address " + bind);
      return false;
    }
    endpoint = *results.begin();
  }
  auto acceptor = std::make_unique<tcp::acceptor>(im.io);
  acceptor->open(endpoint.protocol(), ec);
  if (!ec) acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor->bind(endpoint, ec);
  if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    Debug::LogError("[TcpTransport] ServerStart failed on " + bind + ":" + std::to_string(port) + ": " + ec.message());
    return false;
  }
  im.serverPort = acceptor->local_endpoint(ec).port();
  im.serverActive = true;
  im.heldPeak = im.Held();
  const uint32_t generation = im.server.Begin(im.ServerDataTaken());
  im.acceptor = std::move(acceptor);
  im.AcceptNext(generation, tls);
  lock.unlock();
  im.EnsureGuard();
  return true;
}

bool TcpTransport::ServerActive() const { return impl_->serverActive; }

uint16_t TcpTransport::ServerPort() const { return impl_->serverActive ? impl_->serverPort : 0; }

void TcpTransport::ServerSend(ConnectionId id, std::span<const uint8_t> data, int channel) {
  auto& im = *impl_;
  if (!im.server.IsLive(id)) return;  // it may have just gone; the disconnect event tells
  if (!SendAllowed("TcpTransport", "ServerSend", im.options, data.size(), channel)) return;
  std::lock_guard lock(im.mutex);
  if (auto c = im.Find(id)) im.Send(c, data, channel);
}

void TcpTransport::ServerDisconnect(ConnectionId id) {
  auto& im = *impl_;
  if (!im.server.Close(id)) return;
  std::lock_guard lock(im.mutex);
  if (auto c = im.Find(id)) im.CloseGracefully(c);
}

std::string TcpTransport::ServerGetClientAddress(ConnectionId id) const {
  if (std::string known = impl_->server.AddressOf(id); !known.empty()) return known;
  std::lock_guard lock(impl_->mutex);
  auto c = impl_->Find(id);
  return c ? c->address : std::string();
}

void TcpTransport::ServerStop() {
  auto& im = *impl_;
  if (!im.serverActive) return;
  im.server.End(im.ServerDataTaken());
  im.serverActive = false;
  im.serverPort = 0;
  // The port is free again when this returns.
  std::lock_guard lock(im.mutex);
  if (im.acceptor) {
    asio::error_code ignored;
    im.acceptor->close(ignored);
    im.acceptor.reset();
  }
  std::vector<std::shared_ptr<TcpConnection>> all;
  for (auto& [id, c] : im.connections) all.push_back(c);
  for (auto& c : all) im.Close(c, {}, false);
}

std::size_t TcpTransport::GetMaxPacketSize(int channel) const { return MaxMessageSize(impl_->options, channel); }

void TcpTransport::ClientEarlyUpdate() {
  auto& im = *impl_;
  std::shared_ptr<TcpConnection> c;
  {
    std::lock_guard lock(im.mutex);
    ++im.drives;
    im.Drive();
    c = im.connectedClient;
  }
  std::size_t taken = 0;
  im.client.Dispatch(*this, [&](const TransportEvent& e) {
    if (c && e.generation == c->generation) taken += e.data.size();
  });
  // A connection that is gone no longer reads, so its count does not matter.
  if (!c || taken == 0) return;
  c->inboundBytes -= taken;
  if (!c->readPaused.load()) return;
  std::lock_guard lock(im.mutex);
  im.Wake(c);
}

void TcpTransport::ServerEarlyUpdate() {
  auto& im = *impl_;
  im.DriveFromMainThread();
  im.taken.clear();
  const DataTakenHook offBudget = im.ServerDataTaken();
  im.server.Dispatch(*this, [&](const TransportEvent& e) {
    if (im.taken.empty() || im.taken.back().first != e.id) im.taken.emplace_back(e.id, 0);
    im.taken.back().second += e.data.size();
    offBudget(e);
  });
  if (im.taken.empty() && im.pausedReads.load() == 0) return;
  std::lock_guard lock(im.mutex);
  for (auto& [id, bytes] : im.taken)
    if (auto c = im.Find(id)) c->inboundBytes -= bytes;
  // Streams paused for the server's budget may read again whoever's messages were taken.
  if (im.pausedReads.load() == 0) return;
  std::vector<std::shared_ptr<TcpConnection>> paused;
  for (auto& [id, c] : im.connections)
    if (c->readPaused.load()) paused.push_back(c);
  for (auto& c : paused) im.Wake(c);
}

void TcpTransport::ClientLateUpdate() {
  std::lock_guard lock(impl_->mutex);
  impl_->Flush();
}

void TcpTransport::ServerLateUpdate() {
  std::lock_guard lock(impl_->mutex);
  impl_->Flush();
}

std::size_t TcpTransport::ReceivedBytesHeld() const { return impl_->Held(); }

std::size_t TcpTransport::ReceivedBytesPeak() const { return impl_->heldPeak.load(); }

void TcpTransport::Shutdown() {
  auto& im = *impl_;
  im.client.End();
  im.server.End(im.ServerDataTaken());
  im.serverActive = false;
  im.serverPort = 0;
  im.StopGuard();
  std::lock_guard lock(im.mutex);
  im.CloseAll();
}

}  // namespace platform
