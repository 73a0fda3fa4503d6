/*
 * Lets a loot or chest test fix the outside answers in advance and read back what the tested code
 * did. The test queues draws in the order the code will ask for them, sets fields on the player
 * and the hub, runs the code, then looks at the recorded removals, notices and opened chests. The
 * hub binds itself as the IDataHub service for as long as it lives, so it has to exist before the
 * tested code looks that service up.
 */
#pragma once
// Fakes for tile loot and the map's chests: a scripted generator that checks every draw's range in
// order, a player whose state is fields, and a data hub whose answers are fields.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/GameEvent.h"
#include "data/records/Quest.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "net/ports/IPlayerBehavior.h"
#include "net/testing/NullPlayerBehavior.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "world/manager/LootRandom.h"

namespace loot_test {

using KDR::DataModels::BaseModels::IDataHub;

namespace BM = KDR::DataModels::BaseModels;

// Each draw must match the next scripted range; the value given is returned. A draw beyond the
// script, or a range other than the scripted one, fails the test and returns the range's minimum.
class ScriptedRandom : public ILootRandom {
 public:
  // Integer draws are held as floats too, which is exact up to 2^24, so a single queue keeps both
  // kinds in the order they are expected.
  struct Draw {
    float min;
    float max;
    float value;
  };

  // Like the draw itself, max is exclusive: Int(0, 3, 2) scripts the highest value possible, and a
  // value of 3 would fail when drawn. Returning the object lets calls be chained into one script.
  ScriptedRandom& Int(int32_t min, int32_t max, int32_t value) {
    script_.push_back({static_cast<float>(min), static_cast<float>(max), static_cast<float>(value)});
    return *this;
  }
  ScriptedRandom& Float(float min, float max, float value) {
    script_.push_back({min, max, value});
    return *this;
  }
  // Worth checking at the end of a test: draws the code never made cause no failure by themselves,
  // they just stay in the queue.
  bool Done() const { return script_.empty(); }

  int32_t Range(int32_t min, int32_t max) override {
    // For whole numbers max - 1 is the largest possible result, so d(2, 3) is fine and d(3, 3) is
    // empty.
    EXPECT_GE(max - 1, min) << "an empty range";
    if (script_.empty()) {
      ADD_FAILURE() << "an unscripted draw d(" << min << ", " << max << ")";
      return min;
    }
    const Draw d = script_.front();
    script_.pop_front();
    // These checks are non-fatal, as gtest's fatal ones need a function returning void. After a
    // mismatch the entry is used up and its scripted value is still returned; min comes back only
    // when the script has run out.
    EXPECT_EQ(static_cast<float>(min), d.min) << "draw d(" << min << ", " << max << ")";
    EXPECT_EQ(static_cast<float>(max), d.max) << "draw d(" << min << ", " << max << ")";
    EXPECT_TRUE(d.value >= static_cast<float>(min) && d.value < static_cast<float>(max))
        << "scripted value out of range";
    return static_cast<int32_t>(d.value);
  }
  float Range(float min, float max) override {
    if (script_.empty()) {
      ADD_FAILURE() << "an unscripted draw u(" << min << ", " << max << ")";
      return min;
    }
    const Draw d = script_.front();
    script_.pop_front();
    // Both ends must match exactly, so script the very floats the code computes. The value is
    // returned as scripted, which lets a test use max itself.
    EXPECT_EQ(min, d.min);
    EXPECT_EQ(max, d.max);
    return d.value;
  }
  platform::RandomGenerator& ItemGenerator() override { return items_; }

 private:
  std::deque<Draw> script_;
  // A real generator with a fixed seed. What is drawn from it bypasses the script, so it neither
  // uses up entries nor fails the test.
  platform::RandomGenerator items_{7};
};

class PlayerStub : public NullPlayerBehavior {
 public:
  std::string userName = "alice";
  std::string characterName = "Alice";
  std::string clanId;
  float goldRate = 1, diamondRate = 1, ingredientRate = 1;
  // Returned by GetDiamondRate(), while diamondRate above answers DiamondRate(): two separate
  // calls that are easily mixed up.
  int32_t diamondFind = 0;
  bool isNew = false;
  float protectionTime = 0;
  // By default both bags are empty with ten slots each; to test a full bag, raise the count to the
  // slot number.
  int32_t inventory = 0, inventorySlots = 10, ingredients = 0, ingredientSlots = 10, equipped = 0;
  platform::Vector2 position;
  bool autoFarm = false, anyAuto = false, watchingAd = false, alive = true;
  std::vector<std::string> removed;
  int32_t openedChests = 0;

  std::string GetUserName() const override { return userName; }
  std::string GetCharacterName() const override { return characterName; }
  std::string GetClanId() const override { return clanId; }
  float GoldRate() const override { return goldRate; }
  float DiamondRate() const override { return diamondRate; }
  float IngredientRate() const override { return ingredientRate; }
  int32_t GetDiamondRate() override { return diamondFind; }
  bool IsNew() const override { return isNew; }
  float ProtectionTime() const override { return protectionTime; }
  int32_t InventoryCount() const override { return inventory; }
  int32_t FinalInventorySlotCount() const override { return inventorySlots; }
  int32_t IngredientCount() const override { return ingredients; }
  int32_t FinalIngredientSlotCount() const override { return ingredientSlots; }
  int32_t EquippedCount() const override { return equipped; }
  platform::Vector2 Position() const override { return position; }
  bool IsAutoFarm() const override { return autoFarm; }
  bool IsAnyAutoMode() const override { return anyAuto; }
  bool IsWatchingAd() const override { return watchingAd; }
  bool IsAlive() const override { return alive; }
  // Notes the id and reports success for any id. The inventory count stays as it was, so a test
  // that needs it lower must set it.
  bool RemoveInventoryItem(std::string_view id) override {
    removed.emplace_back(id);
    return true;
  }
  void LogicOpenChest(ChestBehavior&, KeyBehavior&) override { ++openedChests; }
};

class LootHub : public KDR::DataModels::BaseModels::NullDataHub {
 public:
  std::map<std::string, std::shared_ptr<BM::CharacterData>> characters;
  // Keyed by the enum's number. A type without an entry yields -1, the same value that ingredient
  // and eventItem start with.
  std::map<int32_t, int32_t> drops;  // by drop type
  int32_t ingredient = -1;
  int32_t eventItem = -1;
  std::vector<BM::GameEventId> running;
  int32_t season = 10;
  int32_t seasonDays = 5;
  bool tournament = false;
  std::shared_ptr<BM::GameDataConfig> config = std::make_shared<BM::GameDataConfig>();
  std::shared_ptr<BM::ClanData> clan;
  std::shared_ptr<BM::QuestLevelData> questLevel;
  std::optional<platform::Vector2> clampTo;
  std::vector<std::pair<std::string, float>> notices;
  // The pointers are not owned, so each player must outlive its entry. The transparent comparison
  // lets find take a string_view without building a string.
  std::map<std::string, IPlayerBehavior*, std::less<>> players;

  bool HasGameLogic() const override { return true; }
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }
  int32_t GetIngredientId(float, float, const RuntimeLandData&) const override { return ingredient; }
  std::string GetBuildingId(const BM::VillageBuilding&) const override { return {}; }
  // An unknown user gives null and no record is created; use Record() to set one up first.
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view user) override {
    auto it = characters.find(std::string(user));
    return it == characters.end() ? nullptr : it->second;
  }
  int32_t GetRandomDrop(BM::DropType type) override {
    auto it = drops.find(static_cast<int32_t>(type));
    return it == drops.end() ? -1 : it->second;
  }
  int32_t GetEventItemId(float, float, const RuntimeLandData&) const override { return eventItem; }
  bool GetEventRunning(BM::GameEventId id) const override {
    return std::find(running.begin(), running.end(), id) != running.end();
  }
  std::optional<int32_t> GetServerSeason() const override { return season; }
  int32_t GetSeasonDays() const override { return seasonDays; }
  // Answers clampTo for any position once it is set, and otherwise returns the position unchanged.
  platform::Vector2 ClampPosition(const IPlayerBehavior&, platform::Vector2 p) const override {
    return clampTo.value_or(p);
  }
  // There is one clan, handed out for any id that is not empty, so the id itself is not compared.
  std::shared_ptr<BM::ClanData> GetClanData(std::string_view id) override {
    return clan && !id.empty() ? clan : nullptr;
  }
  void SendServerNotificationToAll(std::string_view text, float seconds) override {
    notices.emplace_back(std::string(text), seconds);
  }
  bool IsTournament() const override { return tournament; }
  std::shared_ptr<const BM::QuestLevelData> GetQuestLevel(const BM::QuestData&) const override { return questLevel; }
  IPlayerBehavior* FindPlayerBehavior(std::string_view user) const override {
    auto it = players.find(user);
    return it == players.end() ? nullptr : it->second;
  }

  // Creates the record on first use and returns the shared object that GetCharacterData hands out,
  // so later edits are seen by the tested code. The default user matches PlayerStub's default
  // userName.
  std::shared_ptr<BM::CharacterData> Record(const std::string& user = "alice") {
    auto& r = characters[user];
    if (!r) r = std::make_shared<BM::CharacterData>();
    return r;
  }

 private:
  // Declared last, so it is built after the fields above and released before them: while the hub
  // is bound, its answers exist.
  platform::ServiceBinding<IDataHub> binding_{this};
};

}  // namespace loot_test
