#pragma once
// The one-thread HTTP/1.1 listener of the admin stand-in: 127.0.0.1 only, one request per
// connection, each read within a size limit and a deadline, answered and closed.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "tools/e2e/adminservice/E2EAdminService.h"

namespace e2e_admin {

class LoopbackHttpServer {
 public:
  // Seconds one connection may take to send its whole request.
  static constexpr int kRequestSeconds = 10;

  ~LoopbackHttpServer();

  // Binds 127.0.0.1:`port` (0: a free one); false with the reason in `error`.
  bool Listen(uint16_t port, std::string& error);
  uint16_t Port() const { return port_; }
  // Serves until `stop` turns true (looked at a few times a second); `afterEach` runs after every
  // answered request.
  void Serve(AdminService& service, const std::atomic<bool>& stop, const std::function<void()>& afterEach);

  // The bytes of an answer on the wire.
  static std::string Render(const Answer& answer);

 private:
  void ServeOne(int connection, AdminService& service);

  int listener_ = -1;
  uint16_t port_ = 0;
};

}  // namespace e2e_admin
