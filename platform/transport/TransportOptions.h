#pragma once
// Limits and settings shared by every transport. The defaults suit a game server on a LAN or the
// internet; tests shrink them to reach the limits quickly.
#include <cstddef>
#include <string>

#include "platform/transport/TransportSecurity.h"

namespace platform {

struct TransportOptions {
  // Address the server listens on. Empty: the "GAME_SERVER_BIND_ADDRESS" variable of the running
  // engine context, else loopback, so a development server is not reachable from other machines.
  std::string bindAddress;
  // Largest message on the reliable channel.
  std::size_t maxReliableMessageSize = 4 * 1024 * 1024;
  // Largest message on the unreliable channel: one datagram on a common internet path.
  std::size_t maxUnreliableMessageSize = 1200;
  // Bytes a connection may have waiting to go out before it is closed as a peer that does not read.
  std::size_t sendQueueLimit = 16 * 1024 * 1024;
  // Bytes received on a connection but not yet handed to the game: above it TCP stops reading that
  // connection until the game catches up; enet stops taking a peer's datagrams (and never reassembles
  // a message above the largest one).
  std::size_t receiveQueueLimit = 16 * 1024 * 1024;
  // TCP client: bytes of unreliable messages (a crowd's positions) it keeps while the game has not
  // taken them. A client that falls behind then drops the oldest of them, as it would lose datagrams,
  // and catches up on the newest, instead of holding every position of a slow second; what comes on
  // the reliable channel is never dropped (its reading pauses at `receiveQueueLimit` instead).
  // 0 keeps everything.
  std::size_t unreliableBacklogLimit = 256 * 1024;
  // TCP server: bytes all connections together may hold of frames still arriving and of messages
  // not yet handed to the game. A connection may hold `frameAllowance` of its frame in progress
  // whatever the others hold, so small messages always pass; a frame that needs more while the
  // budget is spent closes its connection, and reading pauses while handed-over messages fill it.
  // What the server holds for received data thus stays within the budget plus an allowance (and a
  // read buffer) per connection.
  std::size_t receiveBudget = 128 * 1024 * 1024;
  std::size_t frameAllowance = 64 * 1024;
  // TCP server: a frame (or TLS record) begun this long ago and still not complete closes its
  // connection, so a peer cannot hold its buffer by sending a byte now and then.
  double frameTimeoutSeconds = 30;
  double connectTimeoutSeconds = 10;
  // A connected peer that has not answered for this long is dropped: enet's time-out, TCP's keep-alive
  // probes.
  double timeoutSeconds = 10;
  // Connections past their handshake. TCP counts the handshakes in progress apart, within
  // `maxPendingHandshakes`: a new one past it drops the oldest of the peers that have sent nothing
  // yet, so peers that connect and say nothing cannot keep everyone else out; while every waiting
  // peer's handshake is under way, the new one is turned away instead.
  int maxConnections = 1024;
  int maxPendingHandshakes = 128;
  // UDP server: the places enet keeps for peers, connected or handshaking. Each costs time in every
  // update whether used or not, so it is sized for the run rather than for the largest server; the
  // server takes no more than `maxConnections` either. 0: the "GAME_UDP_PEER_SLOTS" variable of the
  // running engine context, else kDefaultUdpPeerSlots.
  int udpPeerSlots = 0;
  static constexpr int kDefaultUdpPeerSlots = 32;
  // TCP server: the transport's own threads, which read, write, frame and seal for every
  // connection, so the main thread only hands whole messages over. 0: a quarter of the machine's
  // cores, from 1 to 4. A client connection has one thread.
  int ioThreads = 0;
  // How long a transport thread with nothing to do keeps looking before it sleeps: a thread woken
  // from sleep costs tens of microseconds, more than a message and its answer on loopback. A thread
  // woken soon after it slept looks longer the next time, up to ten times this, so work that keeps
  // coming back within that never waits for a wake-up. 0 sleeps at once (many clients in one
  // process).
  int ioSpinMicroseconds = 50;
  // TCP client: its one connection's socket work (reads, TLS records, framing, writes) runs on the
  // thread that calls the client updates (reads at the early update, writes at the late update).
  // A client takes its messages at its early update anyway, and a hand-over to a thread of its own
  // costs a wake-up each way, more than the work of one connection. False gives the connection a
  // thread, which keeps it moving while the caller does not pump it. A server's connections always
  // go to its I/O threads.
  bool clientIoOnCallerThread = true;
  // Encryption and the server's proof of identity (TCP and UDP; the loopback transport stays plain).
  TransportSecurity security;
};

// The bind address the options name, after the environment fallback.
std::string ResolveBindAddress(const TransportOptions& options);

// The UDP server's peer places under `options`, after the variable and the connection limit; a
// variable that does not read as a number from 1 to 4095 is logged and the default stays.
int ResolveUdpPeerSlots(const TransportOptions& options);

// The largest message a send on `channel` takes under `options`; 0 for a channel that does not exist.
std::size_t MaxMessageSize(const TransportOptions& options, int channel);

// Why a message of `size` bytes on `channel` breaks the limits, or empty when it does not. Senders
// check their own messages with it and receivers what a peer sent.
std::string CheckMessage(const TransportOptions& options, std::size_t size, int channel);

// A local send that breaks the limits is a caller's fault: logged as "[who] call dropped: why" and
// refused. Answers whether the send may go.
bool SendAllowed(const char* who, const char* call, const TransportOptions& options, std::size_t size, int channel);

}  // namespace platform
