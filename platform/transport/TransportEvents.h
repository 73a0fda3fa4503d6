#pragma once
// What a transport's socket side saw, queued from any thread and raised as the Transport's events on
// the main thread. The pumps keep the event rules in one place for every transport:
// - an event belongs to one server run or one client attempt (its generation); events of an earlier
//   run or attempt are dropped, so a stop or a reconnect never sees stale traffic;
// - data and errors are raised only for a connection whose connect was raised and that this side has
//   not closed itself; a disconnect is raised once per connection;
// - a handler may call back into the transport (send, disconnect, stop, reconnect) at any time.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/transport/Transport.h"

namespace platform {

// The whole messages of one connection that its socket side has read and the main thread has not
// taken yet, in one buffer: the socket side appends as messages complete, and the main thread takes
// everything there in one hand-over per frame instead of one queued event per message. The owner
// hears how many bytes were taken, so it can release what it counted when they arrived.
class MessageInbox {
 public:
  virtual ~MessageInbox() = default;

  // Any thread. True when the inbox was waiting for nothing: the caller queues its Inbox event.
  bool Append(int channel, std::span<const uint8_t> message);
  // Any thread, before the first Append: unreliable messages waiting past `bytes` lose the oldest
  // of them, down to half of it, as datagrams are lost to a receiver that falls behind; reliable
  // ones are always kept, in order. 0 (the default) keeps everything.
  void LimitUnreliable(std::size_t bytes);
  // Main thread. Swaps what is queued into `out` (emptied first) and answers the messages' bytes;
  // the next Append asks for a new event.
  std::size_t Take(std::vector<uint8_t>& out);
  // Calls f(span, channel) for each message of a taken buffer, in order, while it answers true.
  template <class F>
  static void ForEach(std::span<const uint8_t> taken, F&& f) {
    std::size_t at = 0;
    while (at + kRecordHeader <= taken.size()) {
      uint32_t size = 0;
      std::memcpy(&size, taken.data() + at, sizeof size);
      const int channel = taken[at + sizeof size];
      at += kRecordHeader;
      if (!f(taken.subspan(at, size), channel)) return;
      at += size;
    }
  }
  // Main thread, once the taken messages were raised or dropped.
  virtual void Taken(std::size_t bytes) { (void)bytes; }
  // The appending thread, its lock released: `messages` unreliable ones of `bytes` were dropped past
  // the limit before they were taken, and are not answered by Take.
  virtual void Dropped(std::size_t bytes, std::size_t messages) { (void)bytes, (void)messages; }

 private:
  static constexpr std::size_t kRecordHeader = sizeof(uint32_t) + 1;
  // Under the lock: drops the oldest unreliable records until those left hold at most `keep` bytes.
  std::size_t DropOldestUnreliable(std::size_t keep, std::size_t& bytes);
  std::mutex mutex_;
  std::vector<uint8_t> records_;
  std::size_t bytes_ = 0;
  std::size_t unreliableBytes_ = 0;  // of bytes_
  std::size_t unreliableLimit_ = 0;
  bool listed_ = false;
};

enum class TransportEventKind : uint8_t { Connected, Data, Inbox, Error, Disconnected };

struct TransportEvent {
  TransportEventKind kind = TransportEventKind::Data;
  uint32_t generation = 0;
  ConnectionId id = 0;  // 0 on the client side
  int channel = 0;
  std::vector<uint8_t> data;
  std::shared_ptr<MessageInbox> inbox;  // Inbox: where the messages wait
  std::string reason;
  std::string address;  // server connects: the peer's address, taken while the connection stood
};

// A locked list of events. Any thread.
class TransportEventQueue {
 public:
  void Push(TransportEvent event);
  void TakeAll(std::vector<TransportEvent>& out);
  // Drops everything queued; the inboxes named are emptied and told.
  void Clear();
  std::size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<TransportEvent> events_;
};

// The main thread's side of taking inboxes: a buffer reused for every take.
class InboxReader {
 public:
  // Takes the event's inbox and calls raise(span, channel) per message while live() holds; then
  // tells the inbox what was taken.
  template <class Live, class RaiseMessage>
  void Read(MessageInbox& inbox, Live&& live, RaiseMessage&& raise) {
    std::vector<uint8_t> taken;
    taken.swap(buffer_);
    const std::size_t bytes = inbox.Take(taken);
    MessageInbox::ForEach(taken, [&](std::span<const uint8_t> message, int channel) {
      if (!live()) return false;
      raise(message, channel);
      return true;
    });
    Recycle(taken);
    inbox.Taken(bytes);
  }

 private:
  void Recycle(std::vector<uint8_t>& taken);
  std::vector<uint8_t> buffer_;
};

class ClientEventPump {
 public:
  // Any thread: what the socket side of attempt `generation` saw.
  void Connected(uint32_t generation);
  void Data(uint32_t generation, int channel, std::vector<uint8_t> data);
  // The same into `inbox`, whose event is queued when it is the first since the last take.
  void Data(uint32_t generation, const std::shared_ptr<MessageInbox>& inbox, int channel,
            std::span<const uint8_t> data);
  void Error(uint32_t generation, std::string reason);
  void Disconnected(uint32_t generation);
  uint32_t generation() const { return generation_.load(); }

  // Main thread.
  // A new attempt: the pump waits for its connect. Answers its generation.
  uint32_t Begin();
  // This side disconnected: nothing more is raised for the attempt but its disconnect, which is
  // queued here and raised on the next Dispatch.
  void Close();
  // Forgets the attempt and everything queued; nothing more is raised for it.
  void End();
  bool connected() const { return state_ == State::Connected; }
  // Connecting or connected, and not closed by this side.
  bool active() const { return state_ == State::Connecting || state_ == State::Connected; }
  void Dispatch(Transport& transport);

 private:
  enum class State { Idle, Connecting, Connected, Closing };
  TransportEventQueue queue_;
  std::atomic<uint32_t> generation_{0};
  State state_ = State::Idle;
  std::vector<TransportEvent> batch_;
  InboxReader reader_;
};

class ServerEventPump {
 public:
  // Any thread: what the socket side of server run `generation` saw. `address` is the peer's, kept
  // until the disconnect is raised, so it is known even when the socket side is gone already.
  void Connected(uint32_t generation, ConnectionId id, std::string address = {});
  void Data(uint32_t generation, ConnectionId id, int channel, std::vector<uint8_t> data);
  // The same into the connection's `inbox`, whose event is queued when it is the first since the
  // last take.
  void Data(uint32_t generation, ConnectionId id, const std::shared_ptr<MessageInbox>& inbox, int channel,
            std::span<const uint8_t> data);
  void Error(uint32_t generation, ConnectionId id, std::string reason);
  void Disconnected(uint32_t generation, ConnectionId id);
  uint32_t generation() const { return generation_.load(); }

  // Main thread. Begin and End drop what is queued.
  uint32_t Begin();
  // This side closed `id`: its data is dropped from now on and its disconnect is queued. False when
  // `id` is not a live connection.
  bool Close(ConnectionId id);
  void End();
  // Any thread: a server's sends may be handed over on other threads while the main thread goes on.
  bool IsLive(ConnectionId id) const {
    std::shared_lock lock(liveMutex_);
    return live_.count(id) && !closing_.count(id);
  }
  std::size_t LiveCount() const {
    std::shared_lock lock(liveMutex_);
    return live_.size() - closing_.size();
  }
  // The address given with the connect of `id`, from its raised connect until its raised disconnect;
  // empty otherwise.
  std::string AddressOf(ConnectionId id) const;
  void Dispatch(Transport& transport);

 private:
  TransportEventQueue queue_;
  std::atomic<uint32_t> generation_{0};
  bool running_ = false;
  // Changed by the main thread under the lock: a server's sends check their connection from other threads.
  mutable std::shared_mutex liveMutex_;
  std::unordered_map<ConnectionId, std::string> live_;
  std::unordered_set<ConnectionId> closing_;
  std::vector<TransportEvent> batch_;
  InboxReader reader_;
};

}  // namespace platform
