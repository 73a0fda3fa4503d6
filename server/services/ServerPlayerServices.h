#pragma once
// Services beside the data hub for acting on a player who may be online or not:
//   MovementService       teleports by user name: a connected player moves through its own player
//                         object; an offline player's stored record is moved (clamped into the land
//                         or area, kept out of the final war's protected village) and saved;
//   PlayerSessionService  the server's facade over a connection's session: online tests,
//                         registration, forced disconnects and logout;
//   PlayerService         reading or changing a user whether online or not.
// Server only; main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/model/CurrencyData.h"
#include "data/ports/RecordsForward.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/EngineForward.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

namespace KDR::DataModels::BaseModels {
enum class BoxSourceType : int32_t;
}

class MovementService {
 public:
  using TeleportMode = IPlayerBehavior::TeleportMode;

  // Each answers whether the player moved. `useWorldCoords` false: `pos` is relative to the centre
  // of the target area, or of the land when there is none. The mode, lock time and auto flag reach
  // a connected player only.
  // In the current land and locked area.
  static bool TeleportInCurrent(std::string_view username, platform::Vector2 pos, bool useWorldCoords,
                                TeleportMode mode = TeleportMode::Normal, float lockTimeAfterTele = 0,
                                bool keepAutoMode = false);
  // Into a land; the locked area is cleared.
  static bool TeleportToLand(std::string_view username, std::string_view landId, platform::Vector2 pos,
                             bool useWorldCoords, TeleportMode mode = TeleportMode::Normal, float lockTimeAfterTele = 0,
                             bool keepAutoMode = false);
  // Into a land and, when `areaId` is not empty, that area of it, which becomes the locked area.
  static bool TeleportToLand(std::string_view username, std::string_view landId, std::string_view areaId,
                             platform::Vector2 pos, bool useWorldCoords, TeleportMode mode = TeleportMode::Normal,
                             float lockTimeAfterTele = 0, bool keepAutoMode = false);
  // Into an area of the current land, which becomes the locked area.
  static bool TeleportToArea(std::string_view username, std::string_view areaId, platform::Vector2 pos,
                             bool useWorldCoords, TeleportMode mode = TeleportMode::Normal, float lockTimeAfterTele = 0,
                             bool keepAutoMode = false);
  // Out of the locked area, to `pos` or (none) the stored position.
  static bool TeleportExitCurrentArea(std::string_view username, std::optional<platform::Vector2> pos,
                                      bool useWorldCoords, TeleportMode mode = TeleportMode::Normal,
                                      float lockTimeAfterTele = 0, bool keepAutoMode = false);
};

class PlayerSessionService {
 public:
  // The player object exists, is active, has a client connection and its session is not closing.
  static bool IsOnline(const platform::Component* playerBehavior);
  // A connection's player object was added (null: the connection has none).
  static void MarkAuthenticating(platform::Component* playerBehavior);
  static bool IsAccountOnline(std::string_view username);
  // Ends the session of the player on that dropped connection.
  static void HandleTransportDisconnected(const platform::RemoteClient* connection);
  static void ForceDisconnect(platform::Component* playerBehavior, DisconnectReason reason);
  // Registers the player online under its user name (or the one given); false, naming the object
  // that holds the account, when another online object holds it already.
  static bool TryRegisterOnlinePlayer(platform::Component* playerBehavior,
                                      platform::Component*& existingPlayerBehavior);
  static bool TryRegisterOnlinePlayer(platform::Component* playerBehavior, std::string_view username,
                                      platform::Component*& existingPlayerBehavior);
  // A second login of an account that is online: the new session is refused and closed.
  static void RejectNewDuplicateSession(platform::Component* playerBehavior);
  // The session ends: the record marked offline and saved when asked, the player unregistered, the
  // connection closed when asked.
  static void FinalizeLogout(platform::Component* playerBehavior, DisconnectReason reason, bool saveData,
                             bool disconnectConnection);

 private:
  static void SetState(platform::Component* playerBehavior, PlayerSessionState newState, DisconnectReason reason,
                       std::string_view source);
};

class PlayerService {
 public:
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;

  // The connected player object, else the stored record; false when the user has neither.
  static bool BrowseUser(std::string_view username, const std::function<void(platform::Component&)>& onPlayer,
                         const std::function<void(CharacterData&)>& onData);
  template <class T>
  static T BrowseUser(std::string_view username, const std::function<T(platform::Component&)>& onPlayer,
                      const std::function<T(CharacterData&)>& onData, T defaultIfMissing) {
    T result = std::move(defaultIfMissing);
    BrowseUser(
        username, [&](platform::Component& player) { result = onPlayer(player); },
        [&](CharacterData& record) { result = onData(record); });
    return result;
  }
  // The stored record changes and is saved; a connected player reloads it.
  static bool SetArenaId(std::string_view username, int32_t arenaId);
  static bool SetTeamId(std::string_view username, std::string_view teamId);
  // The balance the server holds covers the amount (its sign does not matter).
  static bool IsEnoughCost(std::string_view username, const CurrencyData& currencyData);
  // Takes the amount (its sign does not matter) when the balance covers it; false, changing
  // nothing, when it does not.
  static bool PayCost(std::string_view username, const CurrencyData& currencyData);
  // Opens a box for the user, online or not (the live player reloads its record), and answers what
  // it gave: the items and the currencies. Nothing is given to an unknown user, for a box that
  // holds itself, or for a box that can pay the premium currency from a source other than a
  // purchase or an activation code. `boxSourceId` names the giver in the log line.
  using OpenedBox = std::pair<platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>,
                              platform::List<std::shared_ptr<CurrencyData>>>;
  static OpenedBox OpenBox(std::string_view username, const KDR::DataModels::BaseModels::Box& box,
                           KDR::DataModels::BaseModels::BoxSourceType boxSourceType, int32_t boxSourceId,
                           bool allStats);
};
