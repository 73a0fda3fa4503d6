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
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/transport/Transport.h"

namespace platform {

enum class TransportEventKind : uint8_t { Connected, Data, Error, Disconnected };

struct TransportEvent {
  TransportEventKind kind = TransportEventKind::Data;
  uint32_t generation = 0;
  ConnectionId id = 0;  // 0 on the client side
  int channel = 0;
  std::vector<uint8_t> data;
  std::string reason;
  std::string address;  // server connects: the peer's address, taken while the connection stood
};

// Called for every data event taken off the queue, raised or dropped; transports use it to release
// what they counted when the data arrived.
using DataTakenHook = std::function<void(const TransportEvent&)>;

// A locked list of events. Any thread.
class TransportEventQueue {
 public:
  void Push(TransportEvent event);
  void TakeAll(std::vector<TransportEvent>& out);
  void Clear(const DataTakenHook& onDataTaken = {});
  std::size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<TransportEvent> events_;
};

class ClientEventPump {
 public:
  // Any thread: what the socket side of attempt `generation` saw.
  void Connected(uint32_t generation);
  void Data(uint32_t generation, int channel, std::vector<uint8_t> data);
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
  void Dispatch(Transport& transport, const DataTakenHook& onDataTaken = {});

 private:
  enum class State { Idle, Connecting, Connected, Closing };
  TransportEventQueue queue_;
  std::atomic<uint32_t> generation_{0};
  State state_ = State::Idle;
  std::vector<TransportEvent> batch_;
};

class ServerEventPump {
 public:
  // Any thread: what the socket side of server run `generation` saw. `address` is the peer's, kept
  // until the disconnect is raised, so it is known even when the socket side is gone already.
  void Connected(uint32_t generation, ConnectionId id, std::string address = {});
  void Data(uint32_t generation, ConnectionId id, int channel, std::vector<uint8_t> data);
  void Error(uint32_t generation, ConnectionId id, std::string reason);
  void Disconnected(uint32_t generation, ConnectionId id);
  uint32_t generation() const { return generation_.load(); }

  // Main thread. Begin and End drop what is queued, handing each data event to `onDataTaken`.
  uint32_t Begin(const DataTakenHook& onDataTaken = {});
  // This side closed `id`: its data is dropped from now on and its disconnect is queued. False when
  // `id` is not a live connection.
  bool Close(ConnectionId id);
  void End(const DataTakenHook& onDataTaken = {});
  bool IsLive(ConnectionId id) const { return live_.count(id) && !closing_.count(id); }
  std::size_t LiveCount() const { return live_.size() - closing_.size(); }
  // The address given with the connect of `id`, from its raised connect until its raised disconnect;
  // empty otherwise.
  std::string AddressOf(ConnectionId id) const;
  void Dispatch(Transport& transport, const DataTakenHook& onDataTaken = {});

 private:
  TransportEventQueue queue_;
  std::atomic<uint32_t> generation_{0};
  bool running_ = false;
  std::unordered_map<ConnectionId, std::string> live_;
  std::unordered_set<ConnectionId> closing_;
  std::vector<TransportEvent> batch_;
};

}  // namespace platform
