#pragma once
// What the backend asks of the client session (`ClientManager`): the server region in use and the
// local player's names, which every game API request and analytics report carries; the player's ad
// skips; the push registration token; the end of a rewarded ad. Absent on the dedicated server and
// before the session exists: requests then carry empty texts and the rest is skipped.
#include <cstdint>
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
  // The local character's ad skips (its inventory's `adSkipNumber`); none before the character and
  // its inventory have arrived.
  virtual std::optional<int32_t> myAdSkipNumber() const = 0;
  // The device's push registration token (`pushTokenId`), which the session sends to the game
  // server after login.
  virtual void SetPushTokenId(const std::string& token) = 0;
  // A rewarded ad has closed.
  virtual void CloseAd() = 0;
};

}  // namespace KDR::Mmo
