#pragma once
// The game web API's news client (`GameNewsClient`) and its news session, as the login view drives
// them.
#include <cstdint>

enum class NewsLoadState : int32_t { Idle = 0, Loading = 1, Ready = 2, Failed = 3 };

class IGameNewsClient {
 public:
  virtual ~IGameNewsClient() = default;
  // The game web API client is ready to send.
  virtual bool IsApiInitialized() const = 0;
  // Asks for the news (again when `refresh`); declined while the web API client is not ready.
  virtual void Request(bool refresh) = 0;
  virtual NewsLoadState State() const = 0;
  // True for the first claim of the whole run only: the news may open by itself once.
  virtual bool TryClaimAutoOpen() = 0;
  // Lets the session finish work that waits for time (real time in seconds).
  virtual void Tick(double realtimeSeconds) = 0;
};
