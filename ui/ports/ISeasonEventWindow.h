#pragma once
// The season event window (`EventView`).
namespace KDR::DataModels::BaseModels {
struct SeasonEventResponse;
}

class ISeasonEventWindow {
 public:
  virtual ~ISeasonEventWindow() = default;
  virtual void HandleServerResponse(const KDR::DataModels::BaseModels::SeasonEventResponse& response) = 0;
  // Shows the window.
  virtual void Open() {}
};
