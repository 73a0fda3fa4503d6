#pragma once
// The data hub (`BattleManager`) as the client's map view asks it: whether the game-logic object
// runs on this side, the game tuning values, the ingredient of a zone and the character name of a
// village building. No provider while no hub runs in the engine context: the map then finds no
// tile to stand on, shows no event decoration and bakes no ingredient zones.
//
// On the server it also answers what tile loot needs: the stored character, the drop tables, the
// events, the season and the clamping of spawn points. Those default to "nothing known".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Vector.h"

class IPlayerBehavior;
class RuntimeLandData;

namespace KDR::DataModels::BaseModels {
struct GameDataConfig;
struct VillageBuilding;
struct CharacterData;
struct ClanData;
struct QuestData;
struct QuestLevelData;
enum class DropType : int32_t;
enum class GameEventId : int32_t;
}  // namespace KDR::DataModels::BaseModels

class IDataHub {
 public:
  virtual ~IDataHub() = default;

  // The game-logic object has started on this side (`gameLogicBehavior` is set).
  virtual bool HasGameLogic() const = 0;
  // The tuning values in force; null before they arrive.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> GetGameDataConfig() const = 0;
  // The ingredient card of the zone holding the point (`GetIngredientId`); -1 when the zone's list
  // is empty.
  virtual int32_t GetIngredientId(float x, float y, const RuntimeLandData& land) const = 0;
  // The networked character name of a village building (`GetBuildingId`).
  virtual std::string GetBuildingId(const KDR::DataModels::BaseModels::VillageBuilding& building) const = 0;

  // ---- server side, for tile loot
  using DropType = KDR::DataModels::BaseModels::DropType;
  using GameEventId = KDR::DataModels::BaseModels::GameEventId;

  // The stored record of a player; null when unknown.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::CharacterData> GetCharacterData(std::string_view userName) {
    (void)userName;
    return nullptr;
  }
  // A random card of the drop type from the drop tables; negative for none.
  virtual int32_t GetRandomDrop(DropType dropType) {
    (void)dropType;
    return -1;
  }
  // The event item of the zone holding the point; negative for none.
  virtual int32_t GetEventItemId(float x, float y, const RuntimeLandData& land) const {
    (void)x, (void)y, (void)land;
    return -1;
  }
  virtual bool GetEventRunning(GameEventId eventId) const {
    (void)eventId;
    return false;
  }
  virtual int32_t GetServerSeason() const { return 0; }
  // Days since the season started (0 on its first day).
  virtual int32_t GetSeasonDays() const { return 0; }
  // The position clamped into the player's land and out of impassable areas.
  virtual platform::Vector2 ClampPosition(const IPlayerBehavior& player, platform::Vector2 position) const {
    (void)player;
    return position;
  }
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::ClanData> GetClanData(std::string_view clanId) const {
    (void)clanId;
    return nullptr;
  }
  virtual void SendServerNotificationToAll(std::string_view text, float seconds) { (void)text, (void)seconds; }
  // A tournament or final-war server.
  virtual bool IsTournamentServer() const { return false; }
  // The current level of a quest in progress; null when the quest or level is unknown.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::QuestLevelData> GetQuestLevel(
      const KDR::DataModels::BaseModels::QuestData& quest) const {
    (void)quest;
    return nullptr;
  }
  // The live player object registered for the user name; null when the player is not online.
  virtual IPlayerBehavior* FindPlayerBehavior(std::string_view userName) const {
    (void)userName;
    return nullptr;
  }
  // The combat rules' questions. Maintenance forbids every fight.
  virtual bool IsMaintenance() const { return false; }
  // A clan's village protection at the hub's now, from its record.
  struct ClanVillageState {
    bool exists = false;      // the clan has a record
    bool hasVillage = false;  // its village id is not empty
    bool isProtected = false;
    bool isPreparation = false;
  };
  virtual ClanVillageState GetClanVillageState(std::string_view clanId) const {
    (void)clanId;
    return {};
  }
};
