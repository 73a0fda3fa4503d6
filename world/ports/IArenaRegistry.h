#pragma once
// The event manager's registry of the client's replicated arenas (`EventManager`'s local arena
// copies), as the map view's clan banner reads it. No provider while the arenas are not running
// on this side: the banner is then cleared.
#include <cstdint>
#include <memory>
#include <optional>

#include "data/records/WorldRecords.h"
#include "platform/records/Nullable.h"

class IArenaRegistry {
 public:
  virtual ~IArenaRegistry() = default;

  // The teams of the client's copy of that arena (`GetArenaTeamDatasLocal`), in team order; none
  // when the client holds no copy of it.
  virtual std::optional<platform::List<std::shared_ptr<KDR::DataModels::BaseModels::ArenaTeamData>>>
  GetArenaTeamDatasLocal(int32_t arenaId) const = 0;
};
