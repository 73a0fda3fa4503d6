#pragma once
// TLS 1.3 over a byte stream the caller moves: bytes from the socket go in, plain bytes and bytes for
// the socket come out. The stream transport keeps its own socket, framing and limits, and this layer
// sits between the socket and the frame reader. Not thread-safe: one thread drives a session.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/transport/TransportSecurity.h"

namespace platform {

// The reason of the oldest OpenSSL error queued on this thread, or `fallback`; the queue is cleared.
std::string TakeOpenSslError(const char* fallback);

// The settings a side's sessions share: a server's key and certificate, or a client's trust.
class TlsContext {
 public:
  // From PEM files; null with `error` set when they cannot be used.
  static std::shared_ptr<TlsContext> Server(const ServerKeys& keys, std::string& error);
  // The server must match `trust`: a pinned key, a chain to the CA file, or both when both are set.
  // A CA chain must also name the host the client dials.
  static std::shared_ptr<TlsContext> Client(const ServerTrust& trust, std::string& error);
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;

  struct Impl;  // defined beside OpenSSL, which calls back into it

 private:
  TlsContext();
  friend class TlsSession;
  std::unique_ptr<Impl> impl_;
};

class TlsSession {
 public:
  // `host`: on a client, the name or address dialled, checked against a CA-signed certificate.
  TlsSession(std::shared_ptr<const TlsContext> context, bool server, const std::string& host = {});
  ~TlsSession();
  TlsSession(const TlsSession&) = delete;
  TlsSession& operator=(const TlsSession&) = delete;

  enum class Status {
    Ok,
    Closed,  // the peer ended the session cleanly
    Failed,  // the handshake or a record failed; error() tells why and the stream cannot go on
  };

  // Client: the first handshake bytes.
  void Start(std::vector<uint8_t>& wire);
  // Bytes from the socket. Plain bytes are appended to `plain`; bytes for the socket (handshake
  // replies, alerts) to `wire`, also when it fails.
  Status Feed(std::span<const uint8_t> bytes, std::vector<uint8_t>& plain, std::vector<uint8_t>& wire);
  // Plain bytes to send, once established. False when the session cannot send.
  bool Write(std::span<const uint8_t> plain, std::vector<uint8_t>& wire);
  // The close notice, once established.
  void Shutdown(std::vector<uint8_t>& wire);

  bool established() const;
  // Received bytes wait for the rest of their record.
  bool HasPartialRecord() const;
  // The check of the server's identity failed (client): the server is not the one trusted.
  bool refusedPeer() const;
  const std::string& error() const;

  struct Impl;  // defined beside OpenSSL, which calls back into it

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
