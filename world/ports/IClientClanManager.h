#pragma once
// The client's clan manager (`ClientClanManager`) as the world asks it: where the local player's
// own clan base is. No provider while the clans are not running on this side.
#include <optional>

#include "platform/engine/Vector.h"

class IClientClanManager {
 public:
  virtual ~IClientClanManager() = default;

  // The cell of the local player's clan base; none when the player has none.
  virtual std::optional<platform::Vector2Int> BaseCenter() const = 0;
};
