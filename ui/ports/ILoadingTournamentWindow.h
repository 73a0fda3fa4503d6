#pragma once
// The transfer loading window (`LoadingTournamentView`, the HUD's): shown once a server transfer
// completed, it stays for the tuning's transfer loading time, then says so and closes. The UI
// manager finds and opens it by this interface.
class ILoadingTournamentWindow {
 public:
  virtual ~ILoadingTournamentWindow() = default;
};
