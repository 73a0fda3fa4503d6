#pragma once
// The colosseum and clan war windows (`ColosseumView`, objects "ColosseumView" and "ClanWarView").
namespace KDR::DataModels::BaseModels {
struct ArenaResponse;
}

class IArenaWindow {
 public:
  virtual ~IArenaWindow() = default;
  virtual void HandleServerResponse(const KDR::DataModels::BaseModels::ArenaResponse& response) = 0;
};
