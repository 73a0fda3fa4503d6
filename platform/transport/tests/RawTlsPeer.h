#pragma once
// A TLS client under the test's control: it finishes the handshake as any client does (trusting the
// development pair of loopback servers), then sends whatever the test asks, whole frames or not, and
// tells when the server has closed the stream. Blocking, on the test's thread.
#include <poll.h>

#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/transport/TlsSession.h"
#include "platform/transport/TransportSecurity.h"

namespace transport_test {

class RawTlsPeer {
 public:
  RawTlsPeer(asio::io_context& io, uint16_t port) : socket_(io) {
    platform::ServerTrust trust;
    error_ = platform::ResolveTlsTrust("RawTlsPeer", platform::TransportSecurity{}, "127.0.0.1", trust);
    if (error_.empty()) context_ = platform::TlsContext::Client(trust, error_);
    if (!context_) return;
    tls_ = std::make_unique<platform::TlsSession>(context_, false, "127.0.0.1");
    asio::error_code ec;
    socket_.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
    if (ec) error_ = "connect: " + ec.message();
  }

  const std::string& error() const { return error_; }

  // The handshake's first exchange: the hello sent and the server's first answer taken in, with
  // this side's next flight held back, so the handshake stays under way on the server. False, with
  // error() set, when no answer came within `seconds`.
  bool BeginHandshake(double seconds = 20) {
    if (!tls_ || !error_.empty()) return false;
    std::vector<uint8_t> wire, plain;
    tls_->Start(wire);
    if (!SendWire(wire)) return false;
    std::vector<uint8_t> in;
    if (!ReadSome(in, Deadline(seconds))) {
      if (error_.empty()) error_ = "the server closed the stream during the handshake";
      return false;
    }
    if (tls_->Feed(in, plain, held_) == platform::TlsSession::Status::Failed) {
      error_ = "TLS: " + tls_->error();
      return false;
    }
    begun_ = true;
    return true;
  }

  // False, with error() set, when the handshake is not done within `seconds`.
  bool Handshake(double seconds = 20) {
    if (!tls_ || !error_.empty()) return false;
    std::vector<uint8_t> wire, plain;
    if (begun_) {
      if (!held_.empty() && !SendWire(held_)) return false;
      held_.clear();
    } else {
      tls_->Start(wire);
      if (!SendWire(wire)) return false;
    }
    const auto deadline = Deadline(seconds);
    while (!tls_->established()) {
      std::vector<uint8_t> in;
      if (!ReadSome(in, deadline)) {
        if (error_.empty()) error_ = "the server closed the stream during the handshake";
        return false;
      }
      wire.clear();
      if (tls_->Feed(in, plain, wire) == platform::TlsSession::Status::Failed) {
        error_ = "TLS: " + tls_->error();
        return false;
      }
      if (!wire.empty() && !SendWire(wire)) return false;
    }
    return true;
  }

  // `plain` sealed into wire bytes, not sent.
  std::vector<uint8_t> Seal(std::span<const uint8_t> plain) {
    std::vector<uint8_t> wire;
    if (tls_ && !tls_->Write(plain, wire)) error_ = "TLS: " + tls_->error();
    return wire;
  }
  bool Send(std::span<const uint8_t> plain) { return SendWire(Seal(plain)); }
  // False once the server has closed the stream.
  bool SendWire(std::span<const uint8_t> wire) {
    asio::error_code ec;
    asio::write(socket_, asio::buffer(wire.data(), wire.size()), ec);
    return !ec;
  }

  // True once the server has closed the stream, within `seconds`; what it sends meanwhile is dropped.
  bool WaitClosed(double seconds) {
    const auto deadline = Deadline(seconds);
    for (;;) {
      std::vector<uint8_t> in;
      if (!ReadSome(in, deadline)) return closed_;
    }
  }

  void Close() {
    asio::error_code ignored;
    socket_.close(ignored);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static Clock::time_point Deadline(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }

  // Bytes from the server before the deadline; false when it closed the stream (closed_ set) or
  // nothing came in time.
  bool ReadSome(std::vector<uint8_t>& out, Clock::time_point deadline) {
    if (closed_) return false;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd fd{socket_.native_handle(), POLLIN, 0};
      const int ready = ::poll(&fd, 1, static_cast<int>(std::max<long long>(0, left)));
      if (ready == 0) return false;
      if (ready < 0) continue;
      uint8_t buffer[16 * 1024];
      asio::error_code ec;
      const std::size_t n = socket_.read_some(asio::buffer(buffer), ec);
      if (ec) {
        closed_ = true;
        return false;
      }
      out.assign(buffer, buffer + n);
      return true;
    }
  }

  asio::ip::tcp::socket socket_;
  std::shared_ptr<platform::TlsContext> context_;
  std::unique_ptr<platform::TlsSession> tls_;
  std::string error_;
  bool closed_ = false;
  bool begun_ = false;
  std::vector<uint8_t> held_;  // this side's flight after BeginHandshake, not sent yet
};

}  // namespace transport_test
