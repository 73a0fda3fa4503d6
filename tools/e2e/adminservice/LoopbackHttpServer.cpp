/*
 * Runs a blocking accept loop that takes one connection at a time, collects its bytes until
 * RequestReader calls them a whole request, and passes that to AdminService::Handle. Listen has to
 * succeed before Serve, since it opens the socket that Serve polls. ServeOne writes the answer or
 * a plain-text refusal, and Serve closes the connection afterwards. Because one thread does all of
 * this, the service needs no locking, but a slow peer holds up the next one until its deadline.
 */
#include "tools/e2e/adminservice/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace e2e_admin {

namespace {

const char* Reason(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    default: return "Error";
  }
}

// send may take only part of the bytes, so the loop goes on from the offset reached. MSG_NOSIGNAL
// turns a peer that has gone into a false result instead of a SIGPIPE that could end the process.
bool SendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

LoopbackHttpServer::~LoopbackHttpServer() {
  if (listener_ >= 0) close(listener_);
}

bool LoopbackHttpServer::Listen(uint16_t port, std::string& error) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) {
    error = std::string("no socket: ") + std::strerror(errno);
    return false;
  }
  const int on = 1;
  // Lets a restarted run bind the same port while old connections still linger in TIME_WAIT.
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    return false;
  }
  // With port 0 the system picks the number at bind, so it is read back for Port() to report.
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  return true;
}

std::string LoopbackHttpServer::Render(const Answer& answer) {
  return "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
         "\r\nContent-Type: " + answer.contentType + "\r\nContent-Length: " + std::to_string(answer.body.size()) +
         "\r\nConnection: close\r\n\r\n" + answer.body;
}

void LoopbackHttpServer::Serve(AdminService& service, const std::atomic<bool>& stop,
                               const std::function<void()>& afterEach) {
  while (!stop.load()) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 200 ms limit bounds how long a stop request goes unnoticed when no one connects; a
    // timeout and an interrupted poll both lead back to the stop check.
    if (poll(&waiting, 1, 200) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    ServeOne(connection, service);
    close(connection);
    if (afterEach) afterEach();
  }
}

void LoopbackHttpServer::ServeOne(int connection, AdminService& service) {
  using Clock = std::chrono::steady_clock;
  // One deadline covers the whole request, so a peer that trickles bytes cannot extend it with
  // each read.
  const auto deadline = Clock::now() + std::chrono::seconds(kRequestSeconds);
  const std::size_t limit = RequestReader::kMaxHeaderBytes + RequestReader::kMaxBodyBytes + 4;
  std::string bytes;
  bool continued = false;
  char chunk[16384];
  while (true) {
    // Each pass parses the whole buffer again from the start into a fresh Request, so nothing
    // half-read carries over.
    Request request;
    std::string error;
    bool expectsContinue = false;
    switch (RequestReader::Read(bytes, request, error, expectsContinue)) {
      case RequestReader::Outcome::Complete: SendAll(connection, Render(service.Handle(request))); return;
      case RequestReader::Outcome::Bad: SendAll(connection, Render({400, "text/plain", error + "\n"})); return;
      case RequestReader::Outcome::TooLarge: SendAll(connection, Render({413, "text/plain", error + "\n"})); return;
      case RequestReader::Outcome::Incomplete: break;
    }
    // The head is parsed again on later passes and may ask again, so the flag keeps the interim
    // answer to one.
    if (expectsContinue && !continued) {
      continued = true;
      if (!SendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n")) return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd readable{connection, POLLIN, 0};
    if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0) {
      SendAll(connection, Render({408, "text/plain", "the request did not arrive in time\n"}));
      return;
    }
    const ssize_t n = recv(connection, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the peer left before its request was whole
    // Checked before the append, so the buffer stays within 16384 + 262144 + 4 = 278532 bytes.
    if (bytes.size() + static_cast<std::size_t>(n) > limit) {
      SendAll(connection, Render({413, "text/plain", "the request is too large\n"}));
      return;
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace e2e_admin
