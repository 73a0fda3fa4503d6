#include "platform/transport/TcpTransport.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/engine/ParallelFor.h"
#include "platform/transport/FrameReader.h"
#include "platform/transport/IoSpin.h"
#include "platform/transport/TlsSession.h"
#include "platform/transport/TransportEvents.h"

namespace platform {

namespace {

using asio::ip::tcp;

// Read sizes per connection: a server holds a thousand connections whose peers send small commands,
// a client one connection that receives the world.
constexpr std::size_t kServerReadChunk = 4 * 1024;
constexpr std::size_t kClientReadChunk = 16 * 1024;
// Buffers above this are given back once empty, so one large message does not pin its size on
// every connection that carried one.
constexpr std::size_t kKeptBufferCapacity = 64 * 1024;
// The same for the buffers of a send once it is sealed or written, which the next send does not
// need. Between frames a connection then holds no copy of what it sent, however much that was; with
// a crowd in sight that would be most of what a connection holds.
constexpr std::size_t kKeptSendCapacity = 4 * 1024;
// Plain bytes sealed per call, one record's worth: what the TLS session buffers for a send (and keeps
// the memory of, per connection) stays below it.
constexpr std::size_t kSealStep = 16 * 1024;
// How long a closing connection may take to hand its last messages to a peer that does not read.
constexpr auto kLinger = std::chrono::seconds(5);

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
void Release(std::vector<uint8_t>& buffer, std::size_t kept = kKeptBufferCapacity) {
  if (buffer.capacity() > kept)
    std::vector<uint8_t>().swap(buffer);
  else
    buffer.clear();
}

int ServerThreads(const TransportOptions& options) {
  if (options.ioThreads > 0) return std::min(options.ioThreads, 64);
  const int cores = static_cast<int>(ParallelLoop::HardwareThreads());
  return std::clamp(cores / 4, 1, 4);
}

}  // namespace

struct TcpLink;

// One I/O thread and the sockets it runs. Each connection belongs to one worker, and everything of
// it but the hand-over with the main thread is touched on that worker's thread only. A worker on
// the caller's thread has no thread: the main thread runs what is ready from the client updates,
// and is then that worker's thread.
struct TcpWorker {
  // Work that keeps coming back within ten looks of the shortest keeps the thread awake.
  static constexpr int kLongestSpins = 10;

  TcpWorker(std::size_t index, std::chrono::microseconds spin, bool onCaller = false)
      : index(index), spin(spin, spin * kLongestSpins), onCaller(onCaller) {}
  const std::size_t index;  // in the transport's list
  IoSpin spin;              // the worker's thread only
  const bool onCaller;
  asio::io_context io{1};
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  std::thread thread;
  // What one read decrypted to; reads of the worker's connections run one after the other.
  std::vector<uint8_t> plain;
  // Connections whose sends the main thread handed over this frame, taken by one posted drain.
  std::mutex flushMutex;
  std::vector<std::shared_ptr<TcpLink>> flushQueue;
  bool flushPosted = false;
  // On the caller's thread: a handler was posted since the caller last ran what is ready.
  std::atomic<bool> posted{false};

  bool running() const { return thread.joinable(); }
  void Start() {
    if (onCaller) {
      if (io.stopped()) io.restart();
      return;
    }
    if (running()) return;
    io.restart();
    thread = std::thread([this] {
      for (;;) {
        try {
          Run();
          return;
        } catch (...) {
          Debug::LogException(std::current_exception());
        }
      }
    });
  }
  // Runs what is ready; once nothing has been for the look `spin` gives, waits for the next thing.
  // Waking a waiting thread costs more than a round trip on loopback, so a busy connection is not
  // put to sleep between one message and its answer.
  void Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!io.stopped()) {
      if (io.poll() > 0) {
        last = Clock::now();
        continue;
      }
      if (Clock::now() - last < spin.current()) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        continue;
      }
      io.run_one();
      const auto woke = Clock::now();
      spin.Slept(std::chrono::duration_cast<IoSpin::Duration>(woke - last));
      last = woke;
    }
  }
  void Stop() {
    if (!running()) return;
    io.stop();
    thread.join();
  }
  // On the caller's thread: what is ready now, without waiting.
  void Poll() {
    try {
      io.poll();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
};

// What a connection's owner is told of its received messages.
class TcpLinkOwner {
 public:
  // The main thread took `bytes` of the link's received messages.
  virtual void LinkTaken(TcpLink& link, std::size_t bytes) = 0;
  // The link's worker dropped `messages` late unreliable ones of `bytes` before they were taken.
  virtual void LinkDropped(TcpLink& link, std::size_t bytes, std::size_t messages) = 0;

 protected:
  ~TcpLinkOwner() = default;
};

// One stream, client or server side.
struct TcpLink final : MessageInbox {
  TcpLink(TcpLinkOwner& owner, TcpWorker& worker, std::size_t maxBody, bool server)
      : owner(owner),
        worker(worker),
        server(server),
        socket(worker.io),
        timer(worker.io),
        frameTimer(worker.io),
        reader(maxBody),
        readBuffer(server ? kServerReadChunk : kClientReadChunk) {}

  TcpLinkOwner& owner;
  TcpWorker& worker;
  const bool server;
  // Set before the link is shared, then only read.
  ConnectionId id = 0;
  uint32_t generation = 0;
  std::string address;  // server: the peer's; client: what it dialled, then where it got through
  std::string target;   // client: what it dialled

  // ---- the worker's thread only
  tcp::socket socket;
  asio::steady_timer timer;  // connect time-out, then the linger of a graceful close
  // Server: the frame in progress must be whole before it fires. The serial tells a wait that was
  // replaced from the current one, whose handler may already be queued.
  asio::steady_timer frameTimer;
  uint64_t frameTimerSerial = 0;
  bool frameTimerArmed = false;
  std::unique_ptr<tcp::resolver> resolver;  // client, while it resolves
  FrameReader reader;
  std::size_t partialCounted = 0;  // server: what the reader holds, as counted in the receive budget
  std::vector<uint8_t> readBuffer;
  std::vector<uint8_t> sealing;     // plain frames taken from the hand-over
  std::vector<uint8_t> outgoing;    // what the write in flight hands to the socket
  std::unique_ptr<TlsSession> tls;  // null on a plain stream
  std::vector<uint8_t> wireOut;     // TLS bytes of the session's own (handshake, alerts) not yet written
  bool writing = false;
  bool reading = false;
  // On the caller's thread, once secured: each early update reads the socket itself, where the
  // reactor would cost a wait, then the read, then a read that finds nothing and another wait.
  bool readsPolled = false;
  bool closing = false;      // closed by this side; goes once everything sent before is written
  bool established = false;  // the TCP stream is up
  bool secured = false;      // the TLS handshake is done, or the stream is plain
  bool closeNoticeSent = false;

  // ---- the main thread's sends, taken whole by the worker
  std::mutex handoffMutex;
  std::vector<uint8_t> handoff;  // whole frames, plain
  std::size_t handoffHint = 0;   // the size of the last hand-over taken, which the next one reserves

  // ---- any thread
  std::atomic<bool> flushListed{false};  // in the transport's list of streams to flush
  std::atomic<bool> closed{false};
  std::atomic<bool> doomed{false};  // the send queue overflowed; the stream is being closed
  std::atomic<bool> flushPosted{false};
  std::atomic<std::size_t> queuedBytes{0};  // plain bytes sent and not yet written
  // Bytes of received messages the main thread has not taken; reading pauses above the limit.
  std::atomic<std::size_t> inboundBytes{0};
  // Server: bytes the peer sent during its TLS handshake. A handshake under way has sent some; a
  // place held by a peer that says nothing has sent none.
  std::atomic<std::size_t> handshakeBytes{0};
  std::atomic<bool> readPaused{false};

  void Taken(std::size_t bytes) override { owner.LinkTaken(*this, bytes); }
  void Dropped(std::size_t bytes, std::size_t messages) override { owner.LinkDropped(*this, bytes, messages); }
};

struct TcpTransport::Impl final : TcpLinkOwner {
  explicit Impl(TransportOptions o) : options(std::move(o)) {}
  ~Impl() {
    // What holds links goes before the workers their sockets belong to.
    client.End();
    server.End();
    {
      std::lock_guard lock(mutex);
      acceptor.reset();
      connections.clear();
      handshaking.clear();
    }
    clientLink.reset();
    clientClosing.reset();
    ForgetFlushes();
    flushes.clear();
    // In order: a pending accept of the first worker may hold a socket of a later one.
    for (auto& w : workers) {
      w->Stop();
      w.reset();
    }
    callerWorker.reset();
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  TransportOptions options;
  // First, so they go last: every socket and timer belongs to one of their contexts.
  std::vector<std::unique_ptr<TcpWorker>> workers;
  std::unique_ptr<TcpWorker> callerWorker;  // the client's, when it runs on the caller's thread
  ClientEventPump client;
  ServerEventPump server;

  // The link tables, which the workers change as links come and go. Shared for look-ups: a crowd's
  // frame looks up every connection it sends to, from several threads at once.
  mutable std::shared_mutex mutex;
  std::unique_ptr<tcp::acceptor> acceptor;  // on the first worker
  // Server connections still in their TLS handshake, oldest first.
  std::map<ConnectionId, std::shared_ptr<TcpLink>> handshaking;
  std::unordered_map<ConnectionId, std::shared_ptr<TcpLink>> connections;
  ConnectionId nextId = 1;
  // The workers new server connections go to, in turn; fixed while the server runs.
  std::vector<TcpWorker*> serverWorkers;
  std::size_t nextWorker = 0;

  // The server's receive budget: frames in progress and whole messages not yet taken.
  std::atomic<std::size_t> partialHeld{0};
  std::atomic<std::size_t> inboundHeld{0};
  std::atomic<std::size_t> heldPeak{0};
  // Streams whose reading is paused; the main thread looks for them only while there are some.
  std::atomic<int> pausedReads{0};
  // Unreliable messages dropped from the client's inbox as too late.
  std::atomic<std::size_t> droppedMessages{0}, droppedBytes{0};

  // Main thread.
  std::shared_ptr<TcpLink> clientLink;
  std::shared_ptr<TcpLink> clientClosing;  // the last one this side closed, handing over its last sends
  // Sends list their streams here, from the main thread or from the threads a server shares a
  // frame's sends out to (ServerSendsFromThreads). In shards by stream, each with its own lock:
  // those threads list thousands of streams a frame, and one lock had them queue for it.
  struct alignas(64) FlushShard {
    std::mutex mutex;
    std::vector<std::shared_ptr<TcpLink>> links;
    // Set under the lock with the first link listed: a flush locks only the shards that hold some.
    std::atomic<bool> listed{false};
    void Add(std::shared_ptr<TcpLink> c) {
      std::lock_guard lock(mutex);
      links.push_back(std::move(c));
      if (!listed.load(std::memory_order_relaxed)) listed.store(true, std::memory_order_release);
    }
  };
  static constexpr std::size_t kFlushShards = 16;
  std::array<FlushShard, kFlushShards> toFlush;
  // Flush's own lists, reused; a flush at a time, as the client's and the server's may share them.
  std::mutex flushingMutex;
  std::vector<std::shared_ptr<TcpLink>> flushing;
  std::vector<std::vector<std::shared_ptr<TcpLink>>> flushes;  // per worker
  bool serverActive = false;
  uint16_t serverPort = 0;

  bool Secure() const { return !options.security.plaintext; }

  std::size_t MaxBody() const { return 1 + std::max(options.maxReliableMessageSize, options.maxUnreliableMessageSize); }

  // ---- the workers (main thread)

  void EnsureWorkers(std::size_t count) {
    const std::chrono::microseconds spin(std::max(0, options.ioSpinMicroseconds));
    if (workers.size() < count) {
      std::lock_guard flushingLock(flushingMutex);  // a server's flush may run on another thread
      while (workers.size() < count) workers.push_back(std::make_unique<TcpWorker>(workers.size(), spin));
    }
    for (auto& w : workers) w->Start();
  }

  // The worker a new client connection goes to.
  TcpWorker& ClientWorker() {
    if (!options.clientIoOnCallerThread) {
      EnsureWorkers(1);
      return *workers[0];
    }
    if (!callerWorker) callerWorker = std::make_unique<TcpWorker>(0, std::chrono::microseconds(0), true);
    callerWorker->Start();
    return *callerWorker;
  }

  // Main thread: runs the client's socket work that is ready, when it is on this thread. The reactor
  // is asked only while something but the reads of a secured stream waits on it.
  void PollCaller() {
    if (!callerWorker) return;
    if (callerWorker->posted.exchange(false) || WaitsOnReactor(clientLink.get()) || WaitsOnReactor(clientClosing.get()))
      callerWorker->Poll();
    if (clientLink && clientLink->readsPolled) ReadNow(clientLink);
  }
  static bool WaitsOnReactor(const TcpLink* c) {
    return c && c->worker.onCaller && !c->closed.load() && (!c->readsPolled || c->writing || c->closing);
  }

  // Stops every worker, so the caller owns every link until ResumeWorkers.
  void PauseWorkers() {
    for (auto& w : workers) w->Stop();
  }
  void ResumeWorkers() {
    for (auto& w : workers) w->Start();
  }

  template <class F>
  static void Post(TcpLink& link, F&& f) {
    if (link.worker.onCaller) link.worker.posted = true;
    asio::post(link.worker.io, std::forward<F>(f));
  }

  // ---- the hand-over of sends (the main thread, or a server's threads with a connection each)

  // Queues one frame per message on `c`, in order; the worker takes them with the next flush. The
  // messages past the send queue's limit are dropped, and the stream with them.
  void Send(const std::shared_ptr<TcpLink>& c, std::span<const std::span<const uint8_t>> messages, int channel) {
    if (c->doomed.load() || c->closed.load()) return;
    std::size_t taken = 0, bytes = 0;
    for (; taken < messages.size(); ++taken) {
      const std::size_t size = kFrameHeaderSize + 1 + messages[taken].size();
      if (c->queuedBytes.load() + bytes + size > options.sendQueueLimit) {
        if (!c->doomed.exchange(true))
          Post(*c, [this, c] {
            CloseBadPeer(
                c, "send queue passed " + std::to_string(options.sendQueueLimit) + " bytes: the peer does not read");
          });
        break;
      }
      bytes += size;
    }
    if (taken == 0) return;
    c->queuedBytes += bytes;
    {
      std::lock_guard lock(c->handoffMutex);
      // A hand-over starts empty (the buffers of the last one were given back once written), and
      // is as large as the last one more often than not.
      if (c->handoff.empty()) c->handoff.reserve(std::max(bytes, c->handoffHint));
      for (std::size_t i = 0; i < taken; ++i) AppendFrame(c->handoff, static_cast<uint8_t>(channel), messages[i]);
    }
    if (!c->flushListed.exchange(true)) toFlush[static_cast<std::size_t>(c->id) % kFlushShards].Add(c);
  }
  void Send(const std::shared_ptr<TcpLink>& c, std::span<const uint8_t> data, int channel) {
    Send(c, std::span<const std::span<const uint8_t>>(&data, 1), channel);
  }

  void ForgetFlushes() {
    for (FlushShard& shard : toFlush) {
      std::lock_guard lock(shard.mutex);
      shard.links.clear();
      shard.listed = false;
    }
    std::lock_guard flushingLock(flushingMutex);
    flushing.clear();
  }

  // Once per frame: one drain posted to each worker for its streams with sends. Off the main thread
  // (`onMainThread` false) a stream whose worker is the main thread is left listed for its flush.
  void Flush(bool onMainThread = true) {
    std::lock_guard flushingLock(flushingMutex);
    flushing.clear();
    for (FlushShard& shard : toFlush) {
      if (!shard.listed.load(std::memory_order_acquire)) continue;
      std::lock_guard listed(shard.mutex);
      flushing.insert(flushing.end(), std::make_move_iterator(shard.links.begin()),
                      std::make_move_iterator(shard.links.end()));
      shard.links.clear();
      shard.listed.store(false, std::memory_order_relaxed);
    }
    if (flushing.empty()) return;
    flushes.resize(workers.size());
    for (auto& c : flushing) {
      if (c->worker.onCaller && !onMainThread) {
        toFlush[static_cast<std::size_t>(c->id) % kFlushShards].Add(c);
        continue;
      }
      c->flushListed = false;
      if (c->closed.load()) continue;
      if (c->worker.onCaller) {  // this thread is its worker's
        StartWrite(c);
        continue;
      }
      if (c->flushPosted.exchange(true)) continue;
      flushes[c->worker.index].push_back(c);
    }
    flushing.clear();
    for (std::size_t i = 0; i < workers.size(); ++i) {
      if (flushes[i].empty()) continue;
      TcpWorker& w = *workers[i];
      bool post = false;
      {
        std::lock_guard lock(w.flushMutex);
        if (w.flushQueue.empty())
          w.flushQueue.swap(flushes[i]);
        else
          w.flushQueue.insert(w.flushQueue.end(), flushes[i].begin(), flushes[i].end());
        post = !std::exchange(w.flushPosted, true);
      }
      flushes[i].clear();
      if (post) asio::post(w.io, [this, &w] { DrainFlushes(w); });
    }
  }

  // ---- the receive budget

  std::size_t Held() const { return partialHeld.load() + inboundHeld.load(); }

  void NotePeak() {
    const std::size_t now = Held();
    std::size_t peak = heldPeak.load();
    while (now > peak && !heldPeak.compare_exchange_weak(peak, now)) {}
  }

  // Whole messages waiting for the main thread pause reading; frames in progress never do, since
  // only reading completes them.
  bool MustPause(const TcpLink& c) const {
    if (c.inboundBytes.load() + c.reader.Held() > options.receiveQueueLimit) return true;
    return c.server && inboundHeld.load() > 0 && Held() > options.receiveBudget;
  }
  bool MayRead(const TcpLink& c) const {
    if (c.inboundBytes.load() > options.receiveQueueLimit / 2) return false;
    return !c.server || inboundHeld.load() == 0 || Held() <= options.receiveBudget;
  }

  // Main thread: the messages were raised (or dropped) and leave the budget.
  void LinkTaken(TcpLink& link, std::size_t bytes) override {
    link.inboundBytes -= bytes;
    if (link.server) inboundHeld -= bytes;
  }
  // The link's worker: late unreliable messages left the inbox untaken.
  void LinkDropped(TcpLink& link, std::size_t bytes, std::size_t messages) override {
    LinkTaken(link, bytes);
    droppedMessages.fetch_add(messages, std::memory_order_relaxed);
    droppedBytes.fetch_add(bytes, std::memory_order_relaxed);
  }

  // Main thread: paused streams whose reasons may have gone are asked to read again.
  void WakePaused() {
    if (pausedReads.load() == 0) return;
    std::vector<std::shared_ptr<TcpLink>> paused;
    {
      std::lock_guard lock(mutex);
      for (auto& [id, c] : connections)
        if (c->readPaused.load()) paused.push_back(c);
    }
    if (clientLink && clientLink->readPaused.load()) paused.push_back(clientLink);
    for (auto& c : paused) Post(*c, [this, c] { Wake(c); });
  }

  // ---- socket work (a link's worker thread)

  void Wake(const std::shared_ptr<TcpLink>& c) {
    if (c->readPaused.load() && MayRead(*c) && c->readPaused.exchange(false)) {
      --pausedReads;
      StartRead(c);
    }
  }

  // The reader's holding after a read, counted again (finished frames have left it).
  void Settle(TcpLink& c) {
    const std::size_t held = c.reader.Held();
    if (held < c.partialCounted)
      partialHeld -= c.partialCounted - held;
    else
      partialHeld += held - c.partialCounted;
    c.partialCounted = held;
  }

  void Tell(TcpLink& c, const std::string& reason) {
    if (c.server) {
      if (!reason.empty()) server.Error(c.generation, c.id, reason);
      server.Disconnected(c.generation, c.id);
    } else {
      if (!reason.empty()) client.Error(c.generation, reason);
      client.Disconnected(c.generation);
    }
  }

  // Ends the stream now. `notify`: the main thread has not closed it itself and must hear of it.
  // What it received stays in its inbox for the main thread, which takes it before the disconnect.
  void Close(const std::shared_ptr<TcpLink>& c, const std::string& reason, bool notify) {
    if (c->closed.exchange(true)) return;
    asio::error_code ignored;
    c->socket.shutdown(tcp::socket::shutdown_both, ignored);
    c->socket.close(ignored);
    c->timer.cancel();
    c->frameTimer.cancel();
    if (c->resolver) c->resolver->cancel();
    {
      std::lock_guard lock(c->handoffMutex);
      Release(c->handoff);
    }
    Release(c->sealing);
    c->queuedBytes = 0;
    if (c->server) {
      partialHeld -= c->partialCounted;
      c->partialCounted = 0;
      std::lock_guard lock(mutex);
      if (auto found = handshaking.find(c->id); found != handshaking.end() && found->second == c)
        handshaking.erase(found);
      if (auto found = connections.find(c->id); found != connections.end() && found->second == c)
        connections.erase(found);
    }
    if (c->readPaused.exchange(false)) --pausedReads;
    if (notify) Tell(*c, reason);
  }

  std::string Describe(const TcpLink& c) const {
    return c.server ? "connection " + std::to_string(c.id) : std::string("the client connection");
  }

  // Closed by a peer's fault: logged with the reason, and the connection alone goes.
  void CloseBadPeer(const std::shared_ptr<TcpLink>& c, const std::string& reason) {
    if (c->closed.load()) return;
    Debug::LogWarning("[TcpTransport] closing " + Describe(*c) + " (" + c->address + "): " + reason);
    Close(c, reason, true);
  }

  // Closed by this side: what was sent before still goes out, within the linger time, then on TLS
  // the close notice.
  void CloseGracefully(const std::shared_ptr<TcpLink>& c) {
    if (c->closed.load()) return;
    if (!c->secured) {  // nothing was sent on it yet
      Close(c, {}, false);
      return;
    }
    c->closing = true;
    if (!c->writing) StartWrite(c);
    if (c->closed.load()) return;
    if (!c->writing) {
      Close(c, {}, false);
      return;
    }
    c->timer.expires_after(kLinger);
    c->timer.async_wait([this, c](const asio::error_code& ec) {
      if (!ec) Close(c, {}, false);
    });
  }

  void Prepare(TcpLink& c) {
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

  void StartRead(const std::shared_ptr<TcpLink>& c) {
    if (c->closed.load() || c->closing || c->reading) return;
    if (c->worker.onCaller && c->secured) {
      c->readsPolled = true;
      return;
    }
    c->reading = true;
    c->socket.async_read_some(asio::buffer(c->readBuffer), [this, c](const asio::error_code& ec, std::size_t n) {
      c->reading = false;
      if (c->closed.load()) return;
      if (ec) {
        if (ec != asio::error::operation_aborted) ReadFailed(c, ec);
        return;
      }
      if (c->closing) return;
      if (Received(c, std::span<const uint8_t>(c->readBuffer.data(), n))) StartRead(c);
    });
  }

  // The caller's thread, for a stream whose reads it polls: what the socket holds now. A read that
  // does not fill the buffer took everything there was; what comes later waits for the next call.
  void ReadNow(const std::shared_ptr<TcpLink>& c) {
    asio::error_code ec;
    if (!c->socket.non_blocking()) c->socket.non_blocking(true, ec);
    while (!ec && !c->closed.load() && !c->closing && !c->readPaused.load()) {
      const std::size_t n = c->socket.read_some(asio::buffer(c->readBuffer), ec);
      if (ec == asio::error::would_block || ec == asio::error::try_again) return;
      if (ec) break;
      if (!Received(c, std::span<const uint8_t>(c->readBuffer.data(), n)) || n < c->readBuffer.size()) return;
    }
    if (ec && !c->closed.load()) ReadFailed(c, ec);
  }

  void ReadFailed(const std::shared_ptr<TcpLink>& c, const asio::error_code& ec) {
    // A server that closes before the secure session is open is not one this client can talk to
    // (a plaintext server, say): that is an error, not a plain disconnect.
    std::string reason;
    if (!IsPlainClose(ec)) {
      reason = "receive failed: " + ec.message();
    } else if (c->tls && !c->secured && !c->server) {
      reason = "the server ";
      reason += c->target;
      reason += " closed the connection during the TLS handshake";
    }
    Close(c, reason, true);
  }

  // Bytes from the socket: decrypted, framed and checked, whole messages into the inbox. False when
  // the stream closed or its reading paused.
  bool Received(const std::shared_ptr<TcpLink>& c, std::span<const uint8_t> received) {
    auto status = TlsSession::Status::Ok;
    if (c->tls) {
      if (c->server && !c->secured) c->handshakeBytes.fetch_add(received.size(), std::memory_order_relaxed);
      std::vector<uint8_t>& plain = c->worker.plain;
      plain.clear();
      status = c->tls->Feed(received, plain, c->wireOut);
      if (status == TlsSession::Status::Failed) {
        FailTls(c);
        return false;
      }
      if (!c->secured && c->tls->established()) Secured(c);
      if (c->closed.load()) return false;
      if (!c->wireOut.empty() && !c->writing) StartWrite(c);
      received = plain;
    }
    std::string bad;
    bool completed = false;
    const auto sink = [&](std::span<const uint8_t> body) {
      completed = true;
      return Accept(c, body, bad);
    };
    const bool ok = c->server ? c->reader.Feed(received, sink, [&](std::size_t more) { return Reserve(*c, more, bad); })
                              : c->reader.Feed(received, sink);
    if (c->server) Settle(*c);
    if (c->tls && c->worker.plain.capacity() > kKeptBufferCapacity) Release(c->worker.plain);
    if (!ok) {
      CloseBadPeer(c, bad.empty() ? c->reader.error() : bad);
      return false;
    }
    if (status == TlsSession::Status::Closed) {
      Close(c, {}, true);
      return false;
    }
    if (c->server) TrackFrame(c, completed);
    if (MustPause(*c)) {
      c->readPaused = true;
      ++pausedReads;
      // Not the peer's fault: its frame may wait as long as reading does.
      StopFrameTimer(*c);
      // The main thread may have taken everything between the check and the flag.
      if (!MayRead(*c) || !c->readPaused.exchange(false)) return false;
      --pausedReads;
    }
    return true;
  }

  // `more` bytes for the frame in progress of server connection `c`. Within its allowance a frame
  // always grows; past it, only while the server's budget lasts.
  bool Reserve(TcpLink& c, std::size_t more, std::string& bad) {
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

  void StopFrameTimer(TcpLink& c) {
    if (!c.frameTimerArmed) return;
    c.frameTimerArmed = false;
    ++c.frameTimerSerial;
    c.frameTimer.cancel();
  }

  // After each read of a secured server connection: a frame (or TLS record) that has begun must be
  // whole within the frame time-out, counted from its first byte.
  void TrackFrame(const std::shared_ptr<TcpLink>& c, bool completedOne) {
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
      if (ec || c->closed.load() || serial != c->frameTimerSerial) return;
      CloseBadPeer(c, "a frame was not whole within " + FormatSeconds(options.frameTimeoutSeconds));
    });
  }

  // One whole frame from the peer: checked, then queued for the main thread.
  bool Accept(const std::shared_ptr<TcpLink>& c, std::span<const uint8_t> body, std::string& bad) {
    if (body.empty()) {
      bad = "empty frame";
      return false;
    }
    const int channel = body[0];
    bad = CheckMessage(options, body.size() - 1, channel);
    if (!bad.empty()) return false;
    const std::span<const uint8_t> message = body.subspan(1);
    c->inboundBytes += message.size();
    if (c->server) {
      inboundHeld += message.size();
      NotePeak();
      server.Data(c->generation, c->id, c, channel, message);
    } else {
      client.Data(c->generation, c, channel, message);
    }
    return true;
  }

  // The handshake or a record failed: the alert goes out if the stream is idle, then the stream closes.
  void FailTls(const std::shared_ptr<TcpLink>& c) {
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
  void Secured(const std::shared_ptr<TcpLink>& c) {
    c->secured = true;
    c->timer.cancel();
    if (!c->server) {
      client.Connected(c->generation);
      return;
    }
    bool full = false;
    {
      std::lock_guard lock(mutex);
      handshaking.erase(c->id);
      full = static_cast<int>(SecuredCount()) > options.maxConnections;
    }
    if (full) {
      Debug::LogWarning("[TcpTransport] refusing connection " + std::to_string(c->id) + " (" + c->address +
                        ") after its handshake: the server is full");
      Close(c, {}, false);
      return;
    }
    // The address goes with the event: the link may be gone before the main thread asks.
    server.Connected(c->generation, c->id, c->address);
  }

  // Server connections past their handshake, the closing ones among them. Under `mutex`.
  std::size_t SecuredCount() const { return connections.size() - handshaking.size(); }

  // Takes the streams the main thread handed sends to.
  void DrainFlushes(TcpWorker& w) {
    std::vector<std::shared_ptr<TcpLink>> list;
    {
      std::lock_guard lock(w.flushMutex);
      list.swap(w.flushQueue);
      w.flushPosted = false;
    }
    for (auto& c : list) {
      c->flushPosted = false;
      StartWrite(c);
    }
    list.clear();
    std::lock_guard lock(w.flushMutex);
    if (w.flushQueue.empty()) w.flushQueue.swap(list);  // keeps the list's memory
  }

  // Everything handed over so far goes out in one write: on TLS sealed after the session's own
  // bytes, and before the close notice of a closing stream.
  void StartWrite(const std::shared_ptr<TcpLink>& c) {
    if (c->writing || c->closed.load()) return;
    {
      std::lock_guard lock(c->handoffMutex);
      c->sealing.swap(c->handoff);
      if (!c->sealing.empty()) c->handoffHint = c->sealing.size();
    }
    const std::size_t counted = c->sealing.size();  // plain bytes of the send queue, as Send counted them
    c->outgoing.clear();
    if (c->tls) {
      c->outgoing.swap(c->wireOut);
      // Each record adds a header and a tag.
      c->outgoing.reserve(c->outgoing.size() + c->sealing.size() + (c->sealing.size() / kSealStep + 1) * 64);
      bool sealed = true;
      for (std::size_t at = 0; sealed && at < c->sealing.size(); at += kSealStep) {
        const std::size_t n = std::min(kSealStep, c->sealing.size() - at);
        sealed = c->tls->Write(std::span<const uint8_t>(c->sealing.data() + at, n), c->outgoing);
      }
      Release(c->sealing, kKeptSendCapacity);
      if (!sealed) {
        c->queuedBytes -= std::min(counted, c->queuedBytes.load());
        Debug::LogError("[TcpTransport] closing " + Describe(*c) + ": TLS failed: " + c->tls->error());
        Close(c, "TLS failed: " + c->tls->error(), true);
        return;
      }
      if (c->closing && !c->closeNoticeSent && c->tls->established()) {
        c->tls->Shutdown(c->outgoing);
        c->closeNoticeSent = true;
      }
    } else {
      c->outgoing.swap(c->sealing);
    }
    if (c->outgoing.empty()) {
      c->queuedBytes -= std::min(counted, c->queuedBytes.load());
      return;
    }
    // What the socket takes at once is written here: the buffer goes back before the next stream of
    // the drain is sealed, where a completion handler would hold every stream's until the drain's end.
    asio::error_code ec;
    if (!c->socket.non_blocking()) c->socket.non_blocking(true, ec);
    const std::size_t now = ec ? 0 : c->socket.write_some(asio::buffer(c->outgoing), ec);
    if (ec && ec != asio::error::would_block && ec != asio::error::try_again) {
      Written(c, counted, ec);
      return;
    }
    if (now == c->outgoing.size()) {
      c->queuedBytes -= std::min(counted, c->queuedBytes.load());
      Release(c->outgoing, kKeptSendCapacity);
      if (c->closing) Close(c, {}, false);
      return;
    }
    c->writing = true;
    asio::async_write(c->socket, asio::buffer(c->outgoing.data() + now, c->outgoing.size() - now),
                      [this, c, counted](const asio::error_code& ec, std::size_t) {
                        c->writing = false;
                        Written(c, counted, ec);
                        if (ec || c->closed.load()) return;
                        // What was handed over while this write was under way goes now, not a frame later.
                        StartWrite(c);
                        if (!c->writing && c->closing) Close(c, {}, false);
                      });
  }

  // The end of a write of `counted` plain bytes of the send queue, written or failed.
  void Written(const std::shared_ptr<TcpLink>& c, std::size_t counted, const asio::error_code& ec) {
    c->queuedBytes -= std::min(counted, c->queuedBytes.load());
    Release(c->outgoing, kKeptSendCapacity);
    if (!ec || c->closed.load() || ec == asio::error::operation_aborted) return;
    Close(c, IsPlainClose(ec) ? std::string() : "send failed: " + ec.message(), true);
  }

  asio::steady_timer::duration ConnectTimeout() const { return Seconds(options.connectTimeoutSeconds); }

  void Connect(const std::shared_ptr<TcpLink>& c, const std::string& host, uint16_t port) {
    if (c->closed.load()) return;
    c->timer.expires_after(ConnectTimeout());
    c->timer.async_wait([this, c](const asio::error_code& ec) {
      if (ec || c->closed.load() || c->secured) return;
      Close(c,
            c->established ? "secure handshake with " + c->target + " timed out"
                           : "connect to " + c->target + " timed out",
            true);
    });
    // On the caller's thread an address needs no look-up, so the connect is under way when the
    // call returns, whether or not the caller pumps next.
    asio::error_code notNumeric;
    const auto numeric = asio::ip::make_address(host, notNumeric);
    if (c->worker.onCaller && !notNumeric) {
      Dial(c, std::array<tcp::endpoint, 1>{tcp::endpoint(numeric, port)});
      return;
    }
    c->resolver = std::make_unique<tcp::resolver>(c->worker.io);
    c->resolver->async_resolve(host, std::to_string(port),
                               [this, c](const asio::error_code& ec, tcp::resolver::results_type results) {
                                 if (c->closed.load()) return;
                                 if (ec) {
                                   Close(c, "cannot resolve " + c->target + ": " + ec.message(), true);
                                   return;
                                 }
                                 Dial(c, results);
                               });
  }

  template <class Endpoints>
  void Dial(const std::shared_ptr<TcpLink>& c, const Endpoints& endpoints) {
    asio::async_connect(c->socket, endpoints, [this, c](const asio::error_code& ec, const tcp::endpoint& at) {
      if (c->closed.load()) return;
      if (ec) {
        Close(c, "connect to " + c->target + " failed: " + ec.message(), true);
        return;
      }
      c->established = true;
      c->address = AddressText(at);
      Prepare(*c);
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
  }

  // On the first worker.
  void AcceptNext(uint32_t generation, std::shared_ptr<const TlsContext> tls) {
    if (!acceptor || !acceptor->is_open() || serverWorkers.empty()) return;
    TcpWorker& to = *serverWorkers[nextWorker++ % serverWorkers.size()];
    acceptor->async_accept(to.io, [this, generation, tls, &to](const asio::error_code& ec, tcp::socket socket) {
      if (ec == asio::error::operation_aborted || !acceptor || !acceptor->is_open() ||
          generation != server.generation())
        return;
      if (ec) {
        Debug::LogWarning("[TcpTransport] accept failed: " + ec.message());
      } else {
        asio::post(to.io, [this, generation, tls, &to, socket = std::move(socket)]() mutable {
          Admit(generation, to, std::move(socket), tls);
        });
      }
      AcceptNext(generation, tls);
    });
  }

  // On the worker the socket belongs to.
  void Admit(uint32_t generation, TcpWorker& on, tcp::socket socket, const std::shared_ptr<const TlsContext>& tls) {
    if (generation != server.generation()) return;
    asio::error_code ec;
    const auto remote = socket.remote_endpoint(ec);
    if (ec) return;  // gone already
    auto c = std::make_shared<TcpLink>(*this, on, MaxBody(), true);
    c->socket = std::move(socket);
    c->generation = generation;
    c->address = AddressText(remote);
    std::shared_ptr<TcpLink> idlest;
    std::size_t waiting = 0;
    {
      std::lock_guard lock(mutex);
      if (static_cast<int>(SecuredCount()) >= options.maxConnections) {
        Debug::LogWarning("[TcpTransport] refusing a connection from " + c->address + ": the server is full");
        c->socket.close(ec);
        return;
      }
      if (tls && static_cast<int>(handshaking.size()) >= std::max(1, options.maxPendingHandshakes)) {
        // The peer is raised once its handshake is done, and may not hold its place for long without;
        // nor may silent peers crowd out one that is handshaking now. The place goes to the newcomer
        // from the peer that has sent the least (the oldest of those), never from one whose
        // handshake is under way: when every waiting peer has sent something, the newcomer, which
        // has not, is the one turned away.
        waiting = handshaking.size();
        auto least = handshaking.begin();
        for (auto it = handshaking.begin(); it != handshaking.end(); ++it)
          if (it->second->handshakeBytes.load(std::memory_order_relaxed) <
              least->second->handshakeBytes.load(std::memory_order_relaxed))
            least = it;
        if (least->second->handshakeBytes.load(std::memory_order_relaxed) > 0) {
          Debug::LogWarning("[TcpTransport] refusing a connection from " + c->address + ": " + std::to_string(waiting) +
                            " TLS handshakes are under way");
          c->socket.close(ec);
          return;
        }
        idlest = least->second;
        handshaking.erase(least);
      }
      c->id = nextId++;
      connections[c->id] = c;
      if (tls) handshaking[c->id] = c;
    }
    if (idlest)
      Post(*idlest, [this, idlest, waiting] {
        CloseBadPeer(idlest, "dropped to make room: " + std::to_string(waiting) +
                                 " TLS handshakes were waiting and this was the oldest that had sent nothing");
      });
    Prepare(*c);
    if (tls) {
      c->tls = std::make_unique<TlsSession>(tls, true);
      c->timer.expires_after(ConnectTimeout());
      c->timer.async_wait([this, c](const asio::error_code& ec) {
        if (!ec && !c->closed.load() && !c->secured) CloseBadPeer(c, "TLS handshake timed out");
      });
    } else {
      Secured(c);
    }
    StartRead(c);
  }

  std::shared_ptr<TcpLink> Find(ConnectionId id) const {
    std::shared_lock lock(mutex);
    auto found = connections.find(id);
    return found == connections.end() ? nullptr : found->second;
  }

  // With the workers stopped.
  void CloseServerLinks() {
    asio::error_code ignored;
    if (acceptor) acceptor->close(ignored);
    acceptor.reset();
    std::vector<std::shared_ptr<TcpLink>> all;
    {
      std::lock_guard lock(mutex);
      for (auto& [id, c] : connections) all.push_back(c);
      for (auto& [id, c] : handshaking) all.push_back(c);
      serverWorkers.clear();
    }
    for (auto& c : all) Close(c, {}, false);
    std::lock_guard lock(mutex);
    connections.clear();
    handshaking.clear();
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
  auto c = std::make_shared<TcpLink>(im, im.ClientWorker(), im.MaxBody(), false);
  c->LimitUnreliable(im.options.unreliableBacklogLimit);
  c->generation = generation;
  c->address = address;
  c->target = address + ":" + std::to_string(port);
  if (tls) c->tls = std::make_unique<TlsSession>(std::move(tls), false, address);
  im.clientLink = c;
  if (c->worker.onCaller)
    im.Connect(c, address, port);
  else
    Impl::Post(*c, [&im, c, address, port] { im.Connect(c, address, port); });
}

bool TcpTransport::ClientConnected() const { return impl_->client.connected(); }

void TcpTransport::ClientSend(std::span<const uint8_t> data, int channel) {
  auto& im = *impl_;
  if (!im.client.connected()) {
    Debug::LogWarning("[TcpTransport] ClientSend dropped: the client is not connected");
    return;
  }
  if (!SendAllowed("TcpTransport", "ClientSend", im.options, data.size(), channel)) return;
  if (im.clientLink) im.Send(im.clientLink, data, channel);
}

void TcpTransport::ClientDisconnect() {
  auto& im = *impl_;
  if (!im.client.active()) return;
  im.client.Close();
  std::shared_ptr<TcpLink> c = std::move(im.clientLink);
  if (!c) return;
  im.clientClosing = c;
  if (c->worker.onCaller) {
    // What was handed over goes out now: a caller that has disconnected may not pump again.
    im.CloseGracefully(c);
    im.PollCaller();
    return;
  }
  Impl::Post(*c, [&im, c] { im.CloseGracefully(c); });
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
  const auto threads = static_cast<std::size_t>(ServerThreads(im.options));
  im.EnsureWorkers(threads);
  asio::io_context& first = im.workers[0]->io;
  asio::error_code ec;
  tcp::endpoint endpoint;
  const auto address = asio::ip::make_address(bind, ec);
  if (!ec) {
    endpoint = tcp::endpoint(address, port);
  } else {
    tcp::resolver resolver(first);
    auto results = resolver.resolve(bind, std::to_string(port), tcp::resolver::passive, ec);
    if (ec || results.empty()) {
      Debug::LogError("[TcpTransport] ServerStart failed: cannot resolve the bind address " + bind);
      return false;
    }
    endpoint = *results.begin();
  }
  auto acceptor = std::make_unique<tcp::acceptor>(first);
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
  const uint32_t generation = im.server.Begin();
  {
    std::lock_guard lock(im.mutex);
    im.acceptor = std::move(acceptor);
    im.serverWorkers.clear();
    for (std::size_t i = 0; i < threads; ++i) im.serverWorkers.push_back(im.workers[i].get());
  }
  asio::post(first, [&im, generation, tls] { im.AcceptNext(generation, tls); });
  return true;
}

bool TcpTransport::ServerActive() const { return impl_->serverActive; }

uint16_t TcpTransport::ServerPort() const { return impl_->serverActive ? impl_->serverPort : 0; }

void TcpTransport::ServerSend(ConnectionId id, std::span<const uint8_t> data, int channel) {
  auto& im = *impl_;
  if (!im.server.IsLive(id)) return;  // it may have just gone; the disconnect event tells
  if (!SendAllowed("TcpTransport", "ServerSend", im.options, data.size(), channel)) return;
  if (auto c = im.Find(id)) im.Send(c, data, channel);
}

void TcpTransport::ServerSendEach(ConnectionId id, std::span<const std::span<const uint8_t>> messages, int channel) {
  auto& im = *impl_;
  if (messages.empty() || !im.server.IsLive(id)) return;
  for (std::span<const uint8_t> m : messages)
    if (!CheckMessage(im.options, m.size(), channel).empty()) {
      Transport::ServerSendEach(id, messages, channel);  // each dropped or sent on its own, as ServerSend does
      return;
    }
  if (auto c = im.Find(id)) im.Send(c, messages, channel);
}

void TcpTransport::ServerDisconnect(ConnectionId id) {
  auto& im = *impl_;
  if (!im.server.Close(id)) return;
  if (auto c = im.Find(id)) Impl::Post(*c, [&im, c] { im.CloseGracefully(c); });
}

std::string TcpTransport::ServerGetClientAddress(ConnectionId id) const {
  if (std::string known = impl_->server.AddressOf(id); !known.empty()) return known;
  auto c = impl_->Find(id);
  return c ? c->address : std::string();
}

void TcpTransport::ServerStop() {
  auto& im = *impl_;
  if (!im.serverActive) return;
  im.server.End();
  im.serverActive = false;
  im.serverPort = 0;
  // The port is free again when this returns; the client side, if any, goes on after the pause.
  im.PauseWorkers();
  im.CloseServerLinks();
  im.ResumeWorkers();
}

std::size_t TcpTransport::GetMaxPacketSize(int channel) const { return MaxMessageSize(impl_->options, channel); }

void TcpTransport::ClientEarlyUpdate() {
  auto& im = *impl_;
  im.PollCaller();
  im.client.Dispatch(*this);
  if (im.clientLink && im.clientLink->readPaused.load()) im.WakePaused();
}

void TcpTransport::ServerEarlyUpdate() {
  auto& im = *impl_;
  im.server.Dispatch(*this);
  // Streams paused for the server's budget may read again whoever's messages were taken.
  im.WakePaused();
}

// On the caller's thread the write goes to the socket inside the flush; what the socket did not take
// goes from the next early updates' polls, and a secured stream's reads are taken there, one system
// call an update.
void TcpTransport::ClientLateUpdate() { impl_->Flush(); }

void TcpTransport::ServerLateUpdate() { impl_->Flush(); }

void TcpTransport::ServerFlushSends() { impl_->Flush(false); }

std::size_t TcpTransport::ReceivedBytesHeld() const { return impl_->Held(); }

std::size_t TcpTransport::ReceivedBytesPeak() const { return impl_->heldPeak.load(); }

std::size_t TcpTransport::ClientReceivedBytesHeld() const {
  const auto& link = impl_->clientLink;
  return link ? link->inboundBytes.load() : 0;
}

TcpTransport::Dropped TcpTransport::ClientUnreliableDropped() const {
  return {impl_->droppedMessages.load(), impl_->droppedBytes.load()};
}

std::size_t TcpTransport::ServerConnectionCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->connections.size();
}

void TcpTransport::Shutdown() {
  auto& im = *impl_;
  im.client.End();
  im.server.End();
  im.serverActive = false;
  im.serverPort = 0;
  im.PauseWorkers();
  im.CloseServerLinks();
  if (auto c = std::move(im.clientLink)) im.Close(c, {}, false);
  if (auto c = std::move(im.clientClosing)) im.Close(c, {}, false);
  im.ForgetFlushes();
  for (auto& w : im.workers) {
    std::lock_guard lock(w->flushMutex);
    w->flushQueue.clear();
    w->flushPosted = false;
  }
}

}  // namespace platform
