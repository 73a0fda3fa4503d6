#pragma once
// Records what a transport raises and pumps transports until a condition holds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/transport/Transport.h"
#include "platform/transport/TransportOptions.h"

namespace transport_test {

using platform::ConnectionId;
using platform::Transport;

struct Message {
  ConnectionId id = 0;
  int channel = 0;
  std::vector<uint8_t> data;
};

struct Recorder {
  int clientConnected = 0;
  int clientDisconnected = 0;
  std::vector<std::string> clientErrors;
  std::vector<Message> clientData;
  std::vector<ConnectionId> serverConnected;
  std::vector<ConnectionId> serverDisconnected;
  std::vector<std::pair<ConnectionId, std::string>> serverErrors;
  std::vector<Message> serverData;

  void AttachClient(Transport& t) {
    t.OnClientConnected = [this] { ++clientConnected; };
    t.OnClientDisconnected = [this] { ++clientDisconnected; };
    t.OnClientError = [this](const std::string& reason) { clientErrors.push_back(reason); };
    t.OnClientDataReceived = [this](std::span<const uint8_t> data, int channel) {
      clientData.push_back({0, channel, {data.begin(), data.end()}});
    };
  }
  void AttachServer(Transport& t) {
    t.OnServerConnected = [this](ConnectionId id) { serverConnected.push_back(id); };
    t.OnServerDisconnected = [this](ConnectionId id) { serverDisconnected.push_back(id); };
    t.OnServerError = [this](ConnectionId id, const std::string& reason) { serverErrors.push_back({id, reason}); };
    t.OnServerDataReceived = [this](ConnectionId id, std::span<const uint8_t> data, int channel) {
      serverData.push_back({id, channel, {data.begin(), data.end()}});
    };
  }
};

// One frame of every transport, as the network manager runs it.
inline void Frame(std::initializer_list<Transport*> transports) {
  for (auto* t : transports) {
    t->ServerEarlyUpdate();
    t->ClientEarlyUpdate();
  }
  for (auto* t : transports) {
    t->ServerLateUpdate();
    t->ClientLateUpdate();
  }
}

// Frames until `done` holds or `seconds` of real time pass. Answers whether it held.
inline bool PumpUntil(std::initializer_list<Transport*> transports, const std::function<bool()>& done,
                      double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    Frame(transports);
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// Starts `server` on a free port, connects `client` and frames until both saw the connect, all
// recorded in `rec`. Answers whether they did.
inline bool StartAndConnect(Transport& server, Transport& client, Recorder& rec) {
  rec.AttachServer(server);
  rec.AttachClient(client);
  if (!server.ServerStart(0)) return false;
  client.ClientConnect("127.0.0.1", server.ServerPort());
  return PumpUntil({&server, &client}, [&] { return rec.clientConnected == 1 && rec.serverConnected.size() == 1; });
}

// Frames for a while, for checks that something does not happen.
inline void PumpFor(std::initializer_list<Transport*> transports, double seconds) {
  PumpUntil(
      transports, [] { return false; }, seconds);
}

inline std::vector<uint8_t> Pattern(std::size_t size, uint32_t seed) {
  std::vector<uint8_t> out(size);
  uint32_t x = seed * 2654435761u + 1;
  for (auto& b : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return out;
}

// Sets variables of the current engine context for a test and removes them after it.
class Variables {
 public:
  ~Variables() {
    for (auto& name : names_) platform::Engine::Current().environment().ClearVariable(name);
  }
  void Set(const std::string& name, std::string value) {
    names_.push_back(name);
    platform::Engine::Current().environment().SetVariable(name, std::move(value));
  }

 private:
  std::vector<std::string> names_;
};

// A folder path of the test run's temporary data that does not exist yet.
std::string FreshFolder(const std::string& name);

inline std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// A server with one well-behaved client connected, for tests in which another peer misbehaves: the
// bystander must not notice.
template <class T>
class WithBystander : public ::testing::Test {
 protected:
  void Start(const platform::TransportOptions& options) {
    server_ = std::make_unique<T>(options);
    bystander_ = std::make_unique<T>(options);
    rec_.AttachServer(*server_);
    side_.AttachClient(*bystander_);
    ASSERT_TRUE(server_->ServerStart(0));
    bystander_->ClientConnect("127.0.0.1", server_->ServerPort());
    ASSERT_TRUE(Pump([&] { return side_.clientConnected == 1 && rec_.serverConnected.size() == 1; }));
  }
  // `alsoEachFrame` services the misbehaving peer.
  bool Pump(const std::function<bool()>& done, const std::function<void()>& alsoEachFrame = {}, double seconds = 10) {
    return PumpUntil(
        {server_.get(), bystander_.get()},
        [&] {
          if (alsoEachFrame) alsoEachFrame();
          return done();
        },
        seconds);
  }
  void BystanderStillWorks() {
    const std::size_t before = rec_.serverData.size();
    bystander_->ClientSend(std::vector<uint8_t>{7}, platform::Channels::Reliable);
    ASSERT_TRUE(Pump([&] { return rec_.serverData.size() == before + 1; }));
    EXPECT_EQ(rec_.serverData.back().id, rec_.serverConnected[0]);
    EXPECT_TRUE(bystander_->ClientConnected());
    EXPECT_EQ(side_.clientDisconnected, 0);
  }

  std::unique_ptr<T> server_, bystander_;
  Recorder rec_, side_;
  platform::LogCapture log_;
};

}  // namespace transport_test
