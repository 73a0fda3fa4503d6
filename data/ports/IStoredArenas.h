#pragma once
// The running arenas' state as the server's store holds it, for the arenas to take up again at
// start. The data hub binds it beside itself (an IDataHub method would touch most of the tree);
// a client's hub answers none.
#include <memory>
#include <string_view>

namespace KDR::DataModels::BaseModels {
struct ArenaData;
}

class IStoredArenas {
 public:
  virtual ~IStoredArenas() = default;
  // The stored state of the arena record of that id (a copy), null when none is stored.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::ArenaData> GetStoredArena(std::string_view id) const = 0;
};
