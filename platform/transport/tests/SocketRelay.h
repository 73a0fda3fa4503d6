/*
 * Both relays run on asio handlers that re-arm themselves: each one takes in some bytes, records
 * them, passes them on and starts the next receive. The base owns the io_context and the one
 * thread that runs it, so handlers never overlap, and only the captured text, which a test reads
 * from its own thread, needs the mutex. A derived constructor sets the meddler and queues its
 * first operations before it starts the thread, and its destructor stops the thread before its own
 * sockets go.
 */
#pragma once
// Someone on the path: relays that pass a client's traffic on to a server on 127.0.0.1, keep a copy
// of every byte they see, and may change what the client sends.
#include <asio.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace transport_test {

// Changes a chunk (TCP) or a datagram (UDP) on its way from the client to the server.
using Meddler = std::function<void(std::vector<uint8_t>&)>;

class RelayBase {
 public:
  virtual ~RelayBase() = default;
  // Every byte seen in both directions, as text for searching.
  std::string Captured() const {
    std::lock_guard lock(mutex_);
    return captured_;
  }

 protected:
  void Record(const std::vector<uint8_t>& bytes) {
    std::lock_guard lock(mutex_);
    captured_.append(bytes.begin(), bytes.end());
  }
  // Needs an operation already queued: io_.run() returns as soon as it has no work, and the thread
  // would end at once.
  void Run() {
    thread_ = std::thread([this] { io_.run(); });
  }
  // Called from the derived destructors because handlers use derived members; by the time the base
  // destructor runs, those are gone. The join also matters because destroying a joinable
  // std::thread terminates the program.
  void Stop() {
    io_.stop();
    if (thread_.joinable()) thread_.join();
  }

  asio::io_context io_;
  Meddler meddle_;

 private:
  mutable std::mutex mutex_;
  std::string captured_;
  std::thread thread_;
};

class TcpRelay : public RelayBase {
 public:
  explicit TcpRelay(uint16_t target, Meddler meddle = {})
      : target_(asio::ip::make_address("127.0.0.1"), target),
        acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    meddle_ = std::move(meddle);
    Accept();
    Run();
  }
  ~TcpRelay() { Stop(); }
  uint16_t port() const { return acceptor_.local_endpoint().port(); }

 private:
  // One client's pair of sockets. Pending handlers share its ownership, so it lives until the last
  // of them is gone.
  struct Link {
    explicit Link(asio::io_context& io) : client(io), server(io) {}
    asio::ip::tcp::socket client, server;
    std::array<uint8_t, 16 * 1024> up{}, down{};
    // Closing both sockets also fails the other direction's pending operation, whose handler then
    // lets go of the link.
    void Close() {
      asio::error_code ignored;
      client.close(ignored);
      server.close(ignored);
    }
  };

  void Accept() {
    auto link = std::make_shared<Link>(io_);
    acceptor_.async_accept(link->client, [this, link](const asio::error_code& ec) {
      if (ec) return;
      link->server.async_connect(target_, [this, link](const asio::error_code& ec) {
        if (ec) return link->Close();
        Pump(link, true);
        Pump(link, false);
      });
      Accept();
    });
  }

  // Each direction has one chunk in flight: the next read starts only after the write completes,
  // which keeps the bytes in order and holds back a sender whose receiver is slow.
  void Pump(const std::shared_ptr<Link>& link, bool upstream) {
    auto& from = upstream ? link->client : link->server;
    auto& buffer = upstream ? link->up : link->down;
    from.async_read_some(
        asio::buffer(buffer), [this, link, upstream, &buffer](const asio::error_code& ec, std::size_t n) {
          if (ec) return link->Close();
          // A copy of its own, since the meddler may resize it and async_write needs the memory
          // until it completes.
          auto chunk =
              std::make_shared<std::vector<uint8_t>>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
          if (upstream && meddle_) meddle_(*chunk);
          // Recorded after the meddler ran, so the capture holds what the server is sent.
          Record(*chunk);
          auto& to = upstream ? link->server : link->client;
          asio::async_write(to, asio::buffer(*chunk),
                            [this, link, upstream, chunk](const asio::error_code& ec, std::size_t) {
                              if (ec) return link->Close();
                              Pump(link, upstream);
                            });
        });
  }

  asio::ip::tcp::endpoint target_;
  asio::ip::tcp::acceptor acceptor_;
};

// Relays one client's datagrams.
class UdpRelay : public RelayBase {
 public:
  explicit UdpRelay(uint16_t target, Meddler meddle = {})
      : target_(asio::ip::make_address("127.0.0.1"), target),
        front_(io_, asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
        back_(io_, asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    meddle_ = std::move(meddle);
    FromClient();
    FromServer();
    Run();
  }
  ~UdpRelay() { Stop(); }
  uint16_t port() const { return front_.local_endpoint().port(); }

 private:
  void FromClient() {
    // Each receive overwrites client_, so replies go to whoever sent last.
    front_.async_receive_from(asio::buffer(up_), client_, [this](const asio::error_code& ec, std::size_t n) {
      if (ec) return;
      std::vector<uint8_t> datagram(up_.begin(), up_.begin() + static_cast<std::ptrdiff_t>(n));
      if (meddle_) meddle_(datagram);
      Record(datagram);
      asio::error_code ignored;
      back_.send_to(asio::buffer(datagram), target_, 0, ignored);
      known_ = true;
      FromClient();
    });
  }
  void FromServer() {
    back_.async_receive_from(asio::buffer(down_), from_, [this](const asio::error_code& ec, std::size_t n) {
      if (ec) return;
      std::vector<uint8_t> datagram(down_.begin(), down_.begin() + static_cast<std::ptrdiff_t>(n));
      Record(datagram);
      asio::error_code ignored;
      // Before the first client datagram client_ holds no address, so a reply is recorded but not
      // forwarded.
      if (known_) front_.send_to(asio::buffer(datagram), client_, 0, ignored);
      FromServer();
    });
  }

  asio::ip::udp::endpoint target_, client_, from_;
  asio::ip::udp::socket front_, back_;
  // Larger than any UDP payload over IPv4 (65507 bytes), so no datagram is cut short.
  std::array<uint8_t, 65536> up_{}, down_{};
  bool known_ = false;
};

}  // namespace transport_test
