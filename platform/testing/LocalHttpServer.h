#pragma once
// Test support for code that downloads: a real HTTP server on 127.0.0.1 at a free port and a frame
// pump. Tests only: it carries the HTTP server library.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/testing/ScratchFolder.h"

namespace platform::testing {

template <class Server>
class BasicLocalServer {
 public:
  template <class... Args>
  explicit BasicLocalServer(Args&&... args) : server_(std::forward<Args>(args)...) {}
  ~BasicLocalServer() { Stop(); }
  BasicLocalServer(const BasicLocalServer&) = delete;
  BasicLocalServer& operator=(const BasicLocalServer&) = delete;

  // Register handlers on it before Start.
  Server& server() { return server_; }

  // Listens at once (connections queue before the accept loop runs).
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Stopping a server whose loop has not started yet would leave the loop running for ever.
    while (port_ > 0 && !server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>/" (or https).
  std::string BaseUrl(const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/";
  }

 private:
  Server server_;
  std::thread thread_;
  int port_ = -1;
};

using LocalHttpServer = BasicLocalServer<httplib::Server>;

// Ticks `engine` (0.016 s frames, a short real pause between them) until `done` answers true or
// `seconds` of real time have passed; answers `done()`.
inline bool TickUntil(Engine& engine, const std::function<bool()>& done, double seconds = 10) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return done();
    engine.Tick(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace platform::testing
