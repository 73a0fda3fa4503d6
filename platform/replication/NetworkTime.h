#pragma once
// Network time of the running engine context. The server's clock is its own; a client estimates the
// server's clock from ping and pong (its offset), and both sides measure the round-trip time.
namespace platform {

class NetworkTime {
 public:
  // Seconds between two pings of a connection.
  static constexpr double kPingInterval = 2.0;
  // Samples in the moving averages of round-trip time and offset.
  static constexpr int kPingWindowSize = 6;

  // The context's real time in seconds (a manual clock in tests).
  static double localTime();
  // The server's time: its own clock on the server, the estimate on a client.
  static double time();
  // Client: server time minus local time.
  static double offset();
  // Client: round-trip time to the server in seconds.
  static double rtt();
};

}  // namespace platform
