/*
 * Acts on players by user name or player object, choosing between the live object and the stored
 * record. The teleports share one path: a registered object makes the move itself, otherwise a
 * planner works out a target from the record, which is then adjusted for the final war and saved.
 * Session changes pass through one state setter, and a logout runs in the order state, record,
 * registration, connection. Arena and team changes save the record first and then have a live
 * object reload it. The hub's registry of player objects links these parts, as registration and
 * logout decide which path a later teleport takes.
 */
#include "server/services/ServerPlayerServices.h"

#include <cstdlib>

#include "characters/CharacterPorts.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/records/CharacterData.h"
#include "net/ports/ICharacterBehavior.h"
#include "platform/engine/Component.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/SideGuards.h"
#include "server/datahub/BattleManager.h"
#include "server/services/FinalWarManager.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using platform::Vector2;

namespace {

constexpr std::string_view kTeleportArguments =
    "Vector2,System.Boolean,TeleportData/TeleportMode,System.Single,System.Boolean)";

// Builds the text handed to the server guard. `extra` sits between the user name and the common
// tail, so it must be empty or end with a comma: "System.String," yields
// "(System.String,System.String,Vector2,...". This also gives the two TeleportToLand overloads
// different texts.
std::string Signature(std::string_view name, std::string_view extra) {
  std::string text = "System.Boolean MovementService::";
  text += name;
  text += "(System.String,";
  text += extra;
  text += kTeleportArguments;
  return text;
}

Vector2 Centre(const RuntimeLandData& land) {
  const platform::Vector2Int c = land.LandCenter();
  return {static_cast<float>(c.x), static_cast<float>(c.y)};
}

// Where an offline move ends before the final-war rule, and what becomes of the locked area.
struct Plan {
  // Not owned. A plan whose land is null is refused like no plan at all.
  RuntimeLandData* land = nullptr;
  // World coordinates, already clamped by the planner; the final-war step can still change them.
  Vector2 target;
  bool keepPlace = false;  // land and locked area stay as they are
  std::string lockAreaId;  // otherwise the new locked area (empty: none)
};

using Planner = std::function<std::optional<Plan>(const BM::CharacterData&, WorldManager&)>;

RuntimeLandData* LandNamed(WorldManager& world, std::string_view name) {
  RuntimeLandData* land = nullptr;
  return !name.empty() && world.TryGetLandData(name, land, true) ? land : nullptr;
}

// `moveOnline` runs only when an object is registered for the user, `plan` only when none is. Both
// are called before this function returns, so callers may capture their arguments by reference.
bool Teleport(std::string_view signature, std::string_view username,
              const std::function<bool(IPlayerBehavior&)>& moveOnline, const Planner& plan) {
  if (!platform::GuardServer(signature)) return false;
  BattleManager* hub = BattleManager::Instance();
  if (!hub) return false;
  if (platform::Component* registered = hub->GetPlayerBehavior(username)) {
    // A live object owns the position; moving its record under it would be lost at its next save.
    auto* player = dynamic_cast<IPlayerBehavior*>(registered);
    // There is no fallback to the record: if the object is not a player or declines the move, the
    // answer is false.
    return player && moveOnline(*player);
  }
  auto record = hub->GetCharacterData(username);
  WorldManager* world = WorldManager::Existing();
  if (!record || !world) return false;
  std::optional<Plan> planned = plan(*record, *world);
  if (!planned || !planned->land) return false;
  RuntimeLandData& land = *planned->land;

  // Taken before the record is overwritten, because the village rule below needs the starting
  // point as well as the target.
  const Vector2 stored(record->posX, record->posY);
  RuntimeAreaController* village = FinalWarManager::GetProtectedVillage(nullptr, record->clanId.str(), land.LandName());
  const std::optional<Vector2> resolved =
      FinalWarManager::ResolveVillagePosition(village, &land, stored, planned->target, false, false);
  // An empty result means the move is refused, not that the target stands unchanged.
  if (!resolved) return false;

  // First write to the record. The refusals all lie above, so a false answer leaves position, land
  // and locked area as they were.
  record->posX = resolved->x;
  record->posY = resolved->y;
  if (!planned->keepPlace) {
    record->landId = land.LandName();
    record->lockAreaId = planned->lockAreaId;
  }
  // The village rule may have moved the point out of the area the planner clamped it into. The
  // lock is then dropped, so that the record does not tie the player to an area it stands outside
  // of. This runs for a kept place too, and an area id the land does not know is left alone.
  if (!record->lockAreaId.empty())
    if (const RuntimeAreaController* area = land.GetAreaController(std::string_view(record->lockAreaId));
        area && !area->IsInside(*resolved, area->ClampInsideOffset()))
      record->lockAreaId = "";
  hub->SaveCharacterData(*record);
  return true;
}

// The target in an area: `pos` (+ its centre when relative) clamped into it.
Vector2 InArea(const RuntimeAreaController& area, Vector2 pos, bool useWorldCoords) {
  // Adding comes before clamping: with the area at (100, 50), a relative (3, -2) becomes (103, 48)
  // and is then clamped. World coordinates are clamped as given.
  return area.ClampInside(useWorldCoords ? pos : pos + area.Position());
}

Vector2 InLand(const RuntimeLandData& land, Vector2 pos, bool useWorldCoords) {
  return land.ClampLandPosition(useWorldCoords ? pos : pos + Centre(land));
}

// Shared planner for moves that name their land. The returned plan replaces the record's land and
// locked area, so an empty `areaId` also clears an earlier lock.
std::optional<Plan> ToLand(WorldManager& world, std::string_view landId, std::string_view areaId, Vector2 pos,
                           bool useWorldCoords) {
  RuntimeLandData* land = LandNamed(world, landId);
  if (!land) return std::nullopt;
  if (areaId.empty()) return Plan{land, InLand(*land, pos, useWorldCoords), false, {}};
  const RuntimeAreaController* area = land->GetAreaController(areaId);
  // An unknown area fails the move; it does not fall back to the whole land.
  if (!area) return std::nullopt;
  return Plan{land, InArea(*area, pos, useWorldCoords), false, std::string(areaId)};
}

platform::RemoteClient* ConnectionOf(const platform::Component* component) {
  const auto* network = dynamic_cast<const platform::NetworkBehaviour*>(component);
  return network ? network->connectionToClient() : nullptr;
}

// Empty for a component that is not a player. Registration refuses an empty name and logout skips
// the record and registry for it.
std::string UserNameOf(const platform::Component* component) {
  const auto* player = dynamic_cast<const IPlayerBehavior*>(component);
  return player ? player->GetUserName() : std::string();
}

}  // namespace

// ---- MovementService

bool MovementService::TeleportInCurrent(std::string_view username, Vector2 pos, bool useWorldCoords, TeleportMode mode,
                                        float lockTimeAfterTele, bool keepAutoMode) {
  return Teleport(
      Signature("TeleportInCurrent", ""), username,
      [&](IPlayerBehavior& p) {
        return p.TeleportInCurrent(pos, useWorldCoords, mode, lockTimeAfterTele, keepAutoMode);
      },
      [&](const BM::CharacterData& record, WorldManager& world) -> std::optional<Plan> {
        RuntimeLandData* land = LandNamed(world, record.landId.str());
        if (!land) return std::nullopt;
        // Without a lock the whole land is the limit. The plans here set keepPlace, so land and
        // lock stay, apart from the inside test that Teleport makes at the end.
        if (record.lockAreaId.empty()) return Plan{land, InLand(*land, pos, useWorldCoords), true, {}};
        const RuntimeAreaController* area = land->GetAreaController(std::string_view(record.lockAreaId));
        // A world position can still be clamped to the land when the locked area cannot be found.
        // A relative one has no centre to start from in that case, so the next line refuses it.
        if (useWorldCoords) return Plan{land, area ? area->ClampInside(pos) : land->ClampLandPosition(pos), true, {}};
        if (!area) return std::nullopt;
        return Plan{land, InArea(*area, pos, false), true, {}};
      });
}

bool MovementService::TeleportToLand(std::string_view username, std::string_view landId, Vector2 pos,
                                     bool useWorldCoords, TeleportMode mode, float lockTimeAfterTele,
                                     bool keepAutoMode) {
  return Teleport(
      Signature("TeleportToLand", "System.String,"), username,
      [&](IPlayerBehavior& p) {
        // The player object takes land and area in one call; the empty area id says that no area
        // was named.
        return p.TeleportToLand(landId, {}, pos, useWorldCoords, mode, lockTimeAfterTele, keepAutoMode);
      },
      [&](const BM::CharacterData&, WorldManager& world) { return ToLand(world, landId, {}, pos, useWorldCoords); });
}

bool MovementService::TeleportToLand(std::string_view username, std::string_view landId, std::string_view areaId,
                                     Vector2 pos, bool useWorldCoords, TeleportMode mode, float lockTimeAfterTele,
                                     bool keepAutoMode) {
  return Teleport(
      Signature("TeleportToLand", "System.String,System.String,"), username,
      [&](IPlayerBehavior& p) {
        return p.TeleportToLand(landId, areaId, pos, useWorldCoords, mode, lockTimeAfterTele, keepAutoMode);
      },
      [&](const BM::CharacterData&, WorldManager& world) {
        return ToLand(world, landId, areaId, pos, useWorldCoords);
      });
}

bool MovementService::TeleportToArea(std::string_view username, std::string_view areaId, Vector2 pos,
                                     bool useWorldCoords, TeleportMode mode, float lockTimeAfterTele,
                                     bool keepAutoMode) {
  return Teleport(
      Signature("TeleportToArea", "System.String,"), username,
      [&](IPlayerBehavior& p) {
        return p.TeleportToArea(areaId, pos, useWorldCoords, mode, lockTimeAfterTele, keepAutoMode);
      },
      [&](const BM::CharacterData& record, WorldManager& world) -> std::optional<Plan> {
        // Needed because ToLand reads an empty area id as the whole land, which would turn this
        // call into a land teleport that clears the lock.
        if (areaId.empty()) return std::nullopt;
        return ToLand(world, record.landId.str(), areaId, pos, useWorldCoords);
      });
}

bool MovementService::TeleportExitCurrentArea(std::string_view username, std::optional<Vector2> pos,
                                              bool useWorldCoords, TeleportMode mode, float lockTimeAfterTele,
                                              bool keepAutoMode) {
  return Teleport(
      "System.Boolean MovementService::TeleportExitCurrentArea(System.String,System.Nullable`1<Vector2>,"
      "System.Boolean,TeleportData/TeleportMode,System.Single,System.Boolean)",
      username,
      [&](IPlayerBehavior& p) {
        return p.TeleportExitCurrentArea(pos, useWorldCoords, mode, lockTimeAfterTele, keepAutoMode);
      },
      [&](const BM::CharacterData& record, WorldManager& world) -> std::optional<Plan> {
        RuntimeLandData* land = LandNamed(world, record.landId.str());
        if (!land) return std::nullopt;
        // Without `pos` the stored coordinates are used. They are world coordinates, so
        // `useWorldCoords` has no part in that case; clamping them again keeps the point within
        // the land.
        const Vector2 target =
            pos ? InLand(*land, *pos, useWorldCoords) : land->ClampLandPosition(Vector2(record.posX, record.posY));
        // The empty area id with keepPlace false is what releases the lock.
        return Plan{land, target, false, {}};
      });
}

// ---- PlayerSessionService

bool PlayerSessionService::IsOnline(const platform::Component* playerBehavior) {
  const auto* player = dynamic_cast<const IPlayerBehavior*>(playerBehavior);
  const ICharacterBehavior* character = CharacterPorts::BehaviorOf(playerBehavior);
  if (!player || !character || !character->isActive() || !ConnectionOf(playerBehavior)) return false;
  const PlayerSessionState state = player->playerSessionState();
  // Only the three closing states count as offline. An object still authenticating passes, so it
  // can already hold an account against a second login.
  return state != PlayerSessionState::Disconnecting && state != PlayerSessionState::ForceDisconnecting &&
         state != PlayerSessionState::LoggedOut;
}

void PlayerSessionService::SetState(platform::Component* playerBehavior, PlayerSessionState newState,
                                    DisconnectReason reason, std::string_view source) {
  auto* player = dynamic_cast<IPlayerBehavior*>(playerBehavior);
  // Setting the state a session already has does nothing, so the reason given with the first
  // change is not replaced by a later one.
  if (!player || player->playerSessionState() == newState) return;
  // Logged before the change, since the line reads the old state from the player.
  BattleManager::Log(GameLogType::Debug, "[PlayerSessionService] " + player->GetUserName() + " " +
                                             KDR::EnumName(player->playerSessionState()) + " -> " +
                                             KDR::EnumName(newState) + " (" + KDR::EnumName(reason) + ", " +
                                             std::string(source) + ")");
  player->SetSessionState(newState, reason);
}

void PlayerSessionService::MarkAuthenticating(platform::Component* playerBehavior) {
  SetState(playerBehavior, PlayerSessionState::Authenticating, DisconnectReason::Unknown, "MarkAuthenticating");
}

bool PlayerSessionService::IsAccountOnline(std::string_view username) {
  BattleManager* hub = BattleManager::Instance();
  return hub && !username.empty() && IsOnline(hub->GetPlayerBehavior(username));
}

void PlayerSessionService::HandleTransportDisconnected(const platform::RemoteClient* connection) {
  BattleManager* hub = BattleManager::Instance();
  if (!hub || !connection) return;
  // The match is only remembered in the loop and ended after it: FinalizeLogout unregisters the
  // player, which would alter the map while it is being walked.
  platform::Component* dropped = nullptr;
  for (const auto& [name, component] : hub->playerBehaviors)
    if (component && ConnectionOf(component.get()) == connection) {
      dropped = component.get();
      break;
    }
  // The record is saved, but the connection is not closed again, as it has already dropped.
  if (dropped) FinalizeLogout(dropped, DisconnectReason::ClientDisconnected, true, false);
}

void PlayerSessionService::ForceDisconnect(platform::Component* playerBehavior, DisconnectReason reason) {
  if (!playerBehavior) return;
  // Set before the logout so the session passes through ForceDisconnecting to LoggedOut with the
  // same reason. IsOnline is false from this point on.
  SetState(playerBehavior, PlayerSessionState::ForceDisconnecting, reason, "ForceDisconnect");
  FinalizeLogout(playerBehavior, reason, true, true);
}

bool PlayerSessionService::TryRegisterOnlinePlayer(platform::Component* playerBehavior,
                                                   platform::Component*& existingPlayerBehavior) {
  return TryRegisterOnlinePlayer(playerBehavior, UserNameOf(playerBehavior), existingPlayerBehavior);
}

bool PlayerSessionService::TryRegisterOnlinePlayer(platform::Component* playerBehavior, std::string_view username,
                                                   platform::Component*& existingPlayerBehavior) {
  // Cleared first so the caller can tell the failures apart: false with an object means a
  // duplicate login, false with null means no hub, no player or an empty name.
  existingPlayerBehavior = nullptr;
  BattleManager* hub = BattleManager::Instance();
  if (!hub || !playerBehavior) return false;
  if (username.empty()) {
    SetState(playerBehavior, PlayerSessionState::Disconnecting, DisconnectReason::EmptyUsername, "Register");
    return false;
  }
  platform::Component* held = hub->GetPlayerBehavior(username);
  // Only another object that is still online blocks the login. The same object may register again,
  // and one that is closing or has lost its connection is replaced.
  if (held && held != playerBehavior && IsOnline(held)) {
    existingPlayerBehavior = held;
    return false;
  }
  hub->RegisterPlayerBehavior(std::string(username), playerBehavior);
  SetState(playerBehavior, PlayerSessionState::Online, DisconnectReason::Unknown, "Register");
  return true;
}

void PlayerSessionService::RejectNewDuplicateSession(platform::Component* playerBehavior) {
  if (!playerBehavior) return;
  // FinalizeLogout is not used here: both sessions share one user name, so it would mark the
  // record offline while the first session is still playing.
  SetState(playerBehavior, PlayerSessionState::ForceDisconnecting, DisconnectReason::DuplicateLogin,
           "RejectNewDuplicateSession");
  // The session that holds the account stays registered: only this connection goes.
  if (platform::RemoteClient* connection = ConnectionOf(playerBehavior)) connection->Disconnect();
}

void PlayerSessionService::FinalizeLogout(platform::Component* playerBehavior, DisconnectReason reason, bool saveData,
                                          bool disconnectConnection) {
  if (!playerBehavior) return;
  SetState(playerBehavior, PlayerSessionState::LoggedOut, reason, "FinalizeLogout");
  const std::string username = UserNameOf(playerBehavior);
  if (BattleManager* hub = BattleManager::Instance(); hub && !username.empty()) {
    // Without `saveData` the record is not touched at all, so its online flag also stays as it
    // was.
    if (saveData)
      if (auto record = hub->GetCharacterData(username)) {
        record->isOnline = false;
        hub->SaveCharacterData(*record);
      }
    // The name may meanwhile belong to a newer session. If A is closing and B has registered under
    // the same name, the lookup returns B, and ending A must leave B registered.
    if (hub->GetPlayerBehavior(username) == playerBehavior) hub->UnregisterPlayerBehavior(username);
  }
  // Closed last, when the player is no longer registered, so a drop reported for this connection
  // does not lead back to the same player.
  if (disconnectConnection)
    if (platform::RemoteClient* connection = ConnectionOf(playerBehavior)) connection->Disconnect();
}

// ---- PlayerService

bool PlayerService::BrowseUser(std::string_view username, const std::function<void(platform::Component&)>& onPlayer,
                               const std::function<void(CharacterData&)>& onData) {
  BattleManager* hub = BattleManager::Instance();
  if (!hub || username.empty()) return false;
  // An object that is registered but not online is passed over, and the stored record is used
  // instead.
  if (platform::Component* player = hub->GetPlayerBehavior(username);
      player && PlayerSessionService::IsOnline(player)) {
    // Callbacks may be empty. The answer says whether the user was found, not whether a callback
    // ran.
    if (onPlayer) onPlayer(*player);
    return true;
  }
  auto record = hub->GetCharacterData(username);
  if (!record) return false;
  // Nothing is saved after the callback; a caller that changes the record has to save it itself.
  if (onData) onData(*record);
  return true;
}

namespace {

// Common path for single-field changes. `change` is not called when there is no hub or no record,
// and the answer is then false.
bool ChangeRecord(std::string_view username, const std::function<void(BM::CharacterData&)>& change) {
  BattleManager* hub = BattleManager::Instance();
  auto record = hub ? hub->GetCharacterData(username) : nullptr;
  if (!record) return false;
  change(*record);
  hub->SaveCharacterData(*record);
  // Follows the save and hands over the same changed record, so that the live object does not go
  // on with the old value. Being registered is enough here; the session state is not checked.
  if (ICharacterBehavior* live = CharacterPorts::BehaviorOf(hub->GetPlayerBehavior(username)))
    live->LogicLoadCharacterData(record, false);
  return true;
}

}  // namespace

bool PlayerService::SetArenaId(std::string_view username, int32_t arenaId) {
  return ChangeRecord(username, [&](CharacterData& record) { record.arenaId = arenaId; });
}

bool PlayerService::SetTeamId(std::string_view username, std::string_view teamId) {
  return ChangeRecord(username, [&](CharacterData& record) { record.teamId = std::string(teamId); });
}

bool PlayerService::IsEnoughCost(std::string_view username, const CurrencyData& currencyData) {
  BattleManager* hub = BattleManager::Instance();
  return hub && hub->HaveEnoughCurrencyData(username, &currencyData, false);
}

bool PlayerService::PayCost(std::string_view username, const CurrencyData& currencyData) {
  BattleManager* hub = BattleManager::Instance();
  // The smallest int has no positive counterpart to take.
  if (!hub || currencyData.value == INT32_MIN || !IsEnoughCost(username, currencyData)) return false;
  // A zero cost succeeds without a booking, though only after the balance check above has passed.
  if (currencyData.value == 0) return true;
  // Brings both signs to a debit: 50 and -50 each become -50, which is then added to the balance.
  const CurrencyData taken(-std::abs(currencyData.value), currencyData.currencyId);
  hub->AddCurrencyData(username, taken, false, false);
  return true;
}

PlayerService::OpenedBox PlayerService::OpenBox(std::string_view username, const BM::Box& box,
                                                BM::BoxSourceType boxSourceType, int32_t boxSourceId, bool allStats) {
  BattleManager* hub = BattleManager::Instance();
  BattleManager::GivenBox given;
  // An empty pair is the only sign of a refusal, whether for a missing hub, an empty name or a box
  // the hub did not give.
  if (!hub || username.empty() || !hub->GiveBox(username, box, boxSourceType, allStats, given)) return {};
  // Has to come before the return, which moves the lists out; their sizes are read here. Three
  // items and two currencies end the line with "3 items, 2 currencies".
  BattleManager::Log(BM::GameLogType::Info,
                     KDR::Numeric::FormatText("[PlayerService] OpenBox {0} for {1} from {2} {3}: {4} items, {5} "
                                              "currencies",
                                              box.id, username, KDR::EnumName(boxSourceType), boxSourceId,
                                              given.equipments.size(), given.currencies.size()));
  return {std::move(given.equipments), std::move(given.currencies)};
}
