#pragma once
// What the web API clients ask of the client session (`ClientManager`): the server region in use
// and the local player's names, which every game API request carries. Absent on the dedicated
// server and before the session exists: the requests then carry empty texts.
#include <optional>
#include <string>

#include "data/download/ServerRegion.h"

namespace KDR::Mmo {

class ISession {
 public:
  struct CharacterNames {
    std::string userName;
    std::string characterName;
  };

  virtual ~ISession() = default;
  // The region the client is connected to or connecting to; none when no region is chosen.
  virtual std::optional<ServerRegion> activeRegion() const = 0;
  // The local player's character; none before it has arrived.
  virtual std::optional<CharacterNames> myCharacter() const = 0;
};

}  // namespace KDR::Mmo
