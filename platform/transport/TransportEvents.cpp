/*
 * Carries network events from the code that produces them to the handlers of a Transport.
 * Producers push events stamped with a generation into a locked queue, or append messages to a
 * connection's inbox, which is queued as one event however many messages it gathers. Dispatch
 * swaps the queue out, drops events of an earlier generation or in the wrong state, and raises the
 * others in order. Begin opens a generation and returns the number its events must carry; Close
 * queues the disconnect for the next Dispatch, while End forgets the connections and raises
 * nothing.
 */
#include "platform/transport/TransportEvents.h"

#include <cstring>
#include <exception>
#include <utility>

#include "platform/engine/Debug.h"

namespace platform {

namespace {

// A throwing handler is logged and the remaining events are still raised, as the dispatcher does.
template <class F, class... Args>
void Raise(const F& handler, Args&&... args) {
  // Calling an unset std::function would throw, and each unused handler would then log an
  // exception.
  if (!handler) return;
  try {
    handler(std::forward<Args>(args)...);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

TransportEvent MakeEvent(TransportEventKind kind, uint32_t generation, ConnectionId id) {
  TransportEvent e;
  e.kind = kind;
  e.generation = generation;
  e.id = id;
  return e;
}

// Above this a reused read buffer is given back once empty, so one burst does not pin its size.
constexpr std::size_t kKeptReadCapacity = 64 * 1024;

}  // namespace

// Zero means no limit. Unreliable bytes are counted only while a limit is set, so it belongs
// before the first Append.
void MessageInbox::LimitUnreliable(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  unreliableLimit_ = bytes;
}

// Stores the message as length, channel byte, payload, packed back to back. True means the inbox
// was not yet listed, and the caller must then queue an event for it, or nobody comes to read it.
bool MessageInbox::Append(int channel, std::span<const uint8_t> message) {
  const auto size = static_cast<uint32_t>(message.size());
  std::size_t droppedBytes = 0, droppedMessages = 0;
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    if (channel == Channels::Unreliable && unreliableLimit_ > 0) {
      // Dropping down to half the limit leaves room for many messages before the next pass. With a
      // limit of 1000, 900 bytes held in three messages of 300 and 200 arriving, the oldest two go
      // (900, 600, 300, now at most 500), and the total becomes 500.
      if (unreliableBytes_ + message.size() > unreliableLimit_)
        droppedMessages = DropOldestUnreliable(unreliableLimit_ / 2, droppedBytes);
      unreliableBytes_ += message.size();
    }
    const std::size_t at = records_.size();
    records_.resize(at + kRecordHeader + message.size());
    std::memcpy(records_.data() + at, &size, sizeof size);
    records_[at + sizeof size] = static_cast<uint8_t>(channel);
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!message.empty()) std::memcpy(records_.data() + at + kRecordHeader, message.data(), message.size());
    bytes_ += message.size();
    first = !std::exchange(listed_, true);
  }
  // Reported after the lock is released, so that the callback does not run under it.
  if (droppedMessages > 0) Dropped(droppedBytes, droppedMessages);
  return first;
}

// The caller holds the mutex. Reliable records stay, in their order; unreliable ones go from the
// front until at most `keep` bytes of them are left. Returns the messages dropped and adds their
// payload sizes to `bytes`.
std::size_t MessageInbox::DropOldestUnreliable(std::size_t keep, std::size_t& bytes) {
  // One pass that closes the gaps: the limit is passed once per half of it, so the copying stays
  // in proportion to what arrives.
  std::size_t messages = 0, read = 0, write = 0;
  while (read + kRecordHeader <= records_.size()) {
    uint32_t size = 0;
    // Records are packed without padding, so a length may sit at an unaligned offset and has to be
    // copied out.
    std::memcpy(&size, records_.data() + read, sizeof size);
    const std::size_t record = kRecordHeader + size;
    if (records_[read + sizeof size] == Channels::Unreliable && unreliableBytes_ > keep) {
      unreliableBytes_ -= size;
      bytes_ -= size;
      bytes += size;
      ++messages;
    } else {
      // The gap can be smaller than the record being moved, so source and target may overlap.
      if (write != read) std::memmove(records_.data() + write, records_.data() + read, record);
      write += record;
    }
    read += record;
  }
  records_.resize(write);
  return messages;
}

// Swaps buffers, so the inbox goes on with the capacity `out` brought. Clearing `listed_` under
// the same lock makes the next Append ask for a new event. The result counts payload bytes,
// without record headers.
std::size_t MessageInbox::Take(std::vector<uint8_t>& out) {
  out.clear();
  std::lock_guard lock(mutex_);
  out.swap(records_);
  listed_ = false;
  unreliableBytes_ = 0;
  return std::exchange(bytes_, 0);
}

void InboxReader::Recycle(std::vector<uint8_t>& taken) {
  if (taken.capacity() > kKeptReadCapacity) return;  // freed with `taken`
  taken.clear();
  // Keeps the larger of the two buffers for the next read.
  if (buffer_.capacity() < taken.capacity()) buffer_.swap(taken);
}

void TransportEventQueue::Push(TransportEvent event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

// `out` must come in empty, since whatever it holds ends up in the queue.
void TransportEventQueue::TakeAll(std::vector<TransportEvent>& out) {
  std::lock_guard lock(mutex_);
  out.swap(events_);
}

void TransportEventQueue::Clear() {
  std::vector<TransportEvent> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(events_);
  }
  std::vector<uint8_t> discarded;
  // Discarded inboxes are still emptied and reported as taken, or their bytes would stay counted
  // as held. This runs outside the queue's lock.
  for (const auto& e : dropped)
    if (e.kind == TransportEventKind::Inbox && e.inbox) e.inbox->Taken(e.inbox->Take(discarded));
}

std::size_t TransportEventQueue::Size() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

// ---- client ----

void ClientEventPump::Connected(uint32_t generation) {
  queue_.Push(MakeEvent(TransportEventKind::Connected, generation, 0));
}

void ClientEventPump::Data(uint32_t generation, int channel, std::vector<uint8_t> data) {
  auto e = MakeEvent(TransportEventKind::Data, generation, 0);
  e.channel = channel;
  e.data = std::move(data);
  queue_.Push(std::move(e));
}

void ClientEventPump::Data(uint32_t generation, const std::shared_ptr<MessageInbox>& inbox, int channel,
                           std::span<const uint8_t> data) {
  // Three messages between two dispatches give one event: the first Append returns true, the other
  // two false.
  if (!inbox->Append(channel, data)) return;
  auto e = MakeEvent(TransportEventKind::Inbox, generation, 0);
  e.inbox = inbox;
  queue_.Push(std::move(e));
}

void ClientEventPump::Error(uint32_t generation, std::string reason) {
  auto e = MakeEvent(TransportEventKind::Error, generation, 0);
  e.reason = std::move(reason);
  queue_.Push(std::move(e));
}

void ClientEventPump::Disconnected(uint32_t generation) {
  queue_.Push(MakeEvent(TransportEventKind::Disconnected, generation, 0));
}

uint32_t ClientEventPump::Begin() {
  queue_.Clear();
  state_ = State::Connecting;
  return ++generation_;
}

void ClientEventPump::Close() {
  if (!active()) return;
  state_ = State::Closing;
  Disconnected(generation_);
}

void ClientEventPump::End() {
  ++generation_;
  state_ = State::Idle;
  queue_.Clear();
}

void ClientEventPump::Dispatch(Transport& transport) {
  std::vector<TransportEvent> batch;
  // Works on a local batch, so a handler that calls Dispatch again does not disturb this loop. The
  // emptied vector goes back at the end to keep its capacity.
  batch.swap(batch_);
  queue_.TakeAll(batch);
  for (auto& e : batch) {
    if (e.kind == TransportEventKind::Inbox) {
      // Taken whatever its state, so its owner releases what it counted.
      reader_.Read(
          *e.inbox, [&] { return e.generation == generation_ && state_ == State::Connected; },
          [&](std::span<const uint8_t> message, int channel) {
            Raise(transport.OnClientDataReceived, message, channel);
          });
      continue;
    }
    // Handlers may disconnect or reconnect; the generation then moves on and the rest is stale.
    if (e.generation != generation_) continue;
    switch (e.kind) {
      case TransportEventKind::Connected:
        // After Close the state is Closing, so a Connected still in the queue is ignored.
        if (state_ != State::Connecting) break;
        state_ = State::Connected;
        Raise(transport.OnClientConnected);
        break;
      case TransportEventKind::Data:
        if (state_ == State::Connected)
          Raise(transport.OnClientDataReceived, std::span<const uint8_t>(e.data), e.channel);
        break;
      case TransportEventKind::Inbox: break;
      case TransportEventKind::Error:
        if (active()) Raise(transport.OnClientError, e.reason);
        break;
      case TransportEventKind::Disconnected:
        if (state_ == State::Idle) break;
        // Set before the handler runs, because the handler may reconnect and its new state must
        // not be overwritten. A second Disconnected finds Idle and raises nothing; a connection
        // attempt that never succeeded does raise it.
        state_ = State::Idle;
        Raise(transport.OnClientDisconnected);
        break;
    }
  }
  batch.clear();
  if (batch_.empty()) batch_.swap(batch);
}

// ---- server ----

void ServerEventPump::Connected(uint32_t generation, ConnectionId id, std::string address) {
  auto e = MakeEvent(TransportEventKind::Connected, generation, id);
  e.address = std::move(address);
  queue_.Push(std::move(e));
}

void ServerEventPump::Data(uint32_t generation, ConnectionId id, int channel, std::vector<uint8_t> data) {
  auto e = MakeEvent(TransportEventKind::Data, generation, id);
  e.channel = channel;
  e.data = std::move(data);
  queue_.Push(std::move(e));
}

void ServerEventPump::Data(uint32_t generation, ConnectionId id, const std::shared_ptr<MessageInbox>& inbox,
                           int channel, std::span<const uint8_t> data) {
  if (!inbox->Append(channel, data)) return;
  auto e = MakeEvent(TransportEventKind::Inbox, generation, id);
  e.inbox = inbox;
  queue_.Push(std::move(e));
}

void ServerEventPump::Error(uint32_t generation, ConnectionId id, std::string reason) {
  auto e = MakeEvent(TransportEventKind::Error, generation, id);
  e.reason = std::move(reason);
  queue_.Push(std::move(e));
}

void ServerEventPump::Disconnected(uint32_t generation, ConnectionId id) {
  queue_.Push(MakeEvent(TransportEventKind::Disconnected, generation, id));
}

uint32_t ServerEventPump::Begin() {
  queue_.Clear();
  {
    std::lock_guard lock(liveMutex_);
    live_.clear();
    closing_.clear();
  }
  running_ = true;
  return ++generation_;
}

// The id stays in `live_` until its Disconnected event is dispatched, so its address can still be
// looked up meanwhile.
bool ServerEventPump::Close(ConnectionId id) {
  if (!IsLive(id)) return false;
  {
    std::lock_guard lock(liveMutex_);
    closing_.insert(id);
  }
  Disconnected(generation_, id);
  return true;
}

void ServerEventPump::End() {
  // Events pushed later with the old number no longer match and are skipped by Dispatch.
  ++generation_;
  running_ = false;
  {
    std::lock_guard lock(liveMutex_);
    live_.clear();
    closing_.clear();
  }
  queue_.Clear();
}

std::string ServerEventPump::AddressOf(ConnectionId id) const {
  std::shared_lock lock(liveMutex_);
  auto found = live_.find(id);
  return found == live_.end() ? std::string() : found->second;
}

void ServerEventPump::Dispatch(Transport& transport) {
  std::vector<TransportEvent> batch;
  batch.swap(batch_);
  queue_.TakeAll(batch);
  for (auto& e : batch) {
    if (e.kind == TransportEventKind::Inbox) {
      // Taken whatever its state, so its owner releases what it counted.
      reader_.Read(
          *e.inbox, [&] { return running_ && e.generation == generation_ && IsLive(e.id); },
          [&](std::span<const uint8_t> message, int channel) {
            Raise(transport.OnServerDataReceived, e.id, message, channel);
          });
      continue;
    }
    if (!running_ || e.generation != generation_) continue;
    switch (e.kind) {
      case TransportEventKind::Connected:
        // The lock ends with this if statement, before the handler runs, so the handler can call
        // AddressOf. A duplicate id is ignored.
        if (std::lock_guard lock(liveMutex_); !live_.emplace(e.id, std::move(e.address)).second) break;
        Raise(transport.OnServerConnected, e.id);
        break;
      case TransportEventKind::Data:
        if (IsLive(e.id)) Raise(transport.OnServerDataReceived, e.id, std::span<const uint8_t>(e.data), e.channel);
        break;
      case TransportEventKind::Inbox: break;
      case TransportEventKind::Error:
        if (IsLive(e.id)) Raise(transport.OnServerError, e.id, e.reason);
        break;
      case TransportEventKind::Disconnected: {
        std::lock_guard lock(liveMutex_);
        // Tests `live_` itself, so a connection being closed still gets its event. If both Close
        // and the network side queue one, the second finds nothing to erase and is not raised.
        if (!live_.erase(e.id)) break;
        closing_.erase(e.id);
      }
        Raise(transport.OnServerDisconnected, e.id);
        break;
    }
  }
  batch.clear();
  if (batch_.empty()) batch_.swap(batch);
}

}  // namespace platform
