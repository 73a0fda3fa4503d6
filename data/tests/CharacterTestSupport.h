/*
 * Supplies a ready-made world for tests of the character record. CharacterFixture extends the
 * record tests' base and creates the fakes, which register themselves as services through their
 * bindings, so the code under test reaches them by interface while a test steers them through the
 * fixture's members. Records and wallets go into one in-memory hub, and cards, boxes and quests
 * into the registry, joined only by their ids. FakePlayer stands apart from the fixture and is
 * created by the tests that need a live player.
 */
#pragma once
// Fixtures for the character record's tests: the record tests' engine context, registry, card table
// and in-memory data hub, a quest manager and a world answering from tables, a console capture and
// an audit capture; and a fake live player.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log/BattleManagerLog.h"
#include "core/log/ILogger.h"
#include "data/ports/IQuestManager.h"
#include "data/ports/IWorld.h"
#include "data/records/CharacterData.h"
#include "data/records/QuestData.h"
#include "data/records/QuestReciveCondition.h"
#include "data/records/ServerConfig.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"
#include "data/testing/InMemoryDataHub.h"
#include "data/testing/NullQuestManager.h"
#include "data/testing/NullWorld.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace character_test {

using namespace KDR::DataModels::BaseModels;

// It is a component as well as a logger, so it is created by adding it to a game object and not
// directly. Entries are stored as copies in the order they arrive; system entries are dropped, so
// a test cannot assert on them here.
class AuditCapture : public platform::Component, public KDR::Log::ILogger {
 public:
  std::vector<AuditLogEntry> entries;
  void LogAudit(const AuditLogEntry& e) override { entries.push_back(e); }
  void LogSystem(const SystemLogEntry&) override {}
};

// Answers each quest check from a table by quest id (QuestConfigNull for an unlisted quest).
class FakeQuestManager : public KDR::DataModels::BaseModels::NullQuestManager {
 public:
  std::map<int32_t, QuestCheckResult> results;
  std::vector<std::string> prepared;  // ids of the characters prepared, in order
  // Not owned. It stays null until a test points it at an object, which must then outlive every
  // use of this manager.
  const ::KDR::QuestModule::QuestProperties* properties = nullptr;

  // Keeps the id and not a pointer to the record, so the list can still be read after the
  // character is gone.
  void Prepare(const CharacterData& characterData) override { prepared.push_back(characterData.id.str()); }
  // Uses find and not the index operator, so asking about an unlisted quest does not add an entry
  // to the table.
  QuestCheckResult CheckQuest(const QuestData& questData) override {
    auto it = results.find(questData.questId);
    return it == results.end() ? QuestCheckResult{} : it->second;
  }
  const ::KDR::QuestModule::QuestProperties* Properties() const override { return properties; }
  // Receive conditions are never met with this fake, whatever the properties hold.
  bool Check(const ::KDR::QuestModule::QuestReciveConditionBase&,
             const ::KDR::QuestModule::QuestProperties&) const override {
    return false;
  }

 private:
  // Declared last, so it is built once the tables exist and destroyed before them.
  platform::ServiceBinding<IQuestManager> binding_{this};
};

// Lands as rectangles, first match wins; CenterLand outside them.
class FakeWorld : public KDR::DataModels::BaseModels::NullWorld {
 public:
  struct Land {
    platform::Vector2Int min;  // inclusive
    platform::Vector2Int max;  // inclusive
    LandType landType = LandType::CenterLand;
  };
  std::vector<Land> lands;
  // Both corners belong to the land: with (0,0) to (100,100), the point (100,100) is inside and
  // (101,100) falls through to CenterLand. Where rectangles overlap, the one added first decides,
  // so a smaller land has to be pushed before the larger one around it.
  LandType GetLandType(platform::Vector2Int position) const override {
    for (const Land& land : lands)
      if (position.x >= land.min.x && position.x <= land.max.x && position.y >= land.min.y && position.y <= land.max.y)
        return land.landType;
    return LandType::CenterLand;
  }
  // Reports that there are no bounds and leaves the caller's rectangle unwritten.
  bool TryGetWorldBounds(platform::Rect&) const override { return false; }

 private:
  platform::ServiceBinding<IWorld> binding_{this};
};

class CharacterFixture : public records_test::RecordServicesTest {
 protected:
  // The component has to exist before it can be bound, so the binding is an optional that is
  // filled here and not in the member list. The fixture holds only a plain pointer to the
  // component and does not delete it.
  CharacterFixture() {
    audit = platform::GameObject::Create("audit")->AddComponent<AuditCapture>();
    auditBinding.emplace(audit);
  }

  // A character of that id and of the server's season, held by the hub, with a wallet unless asked
  // otherwise.
  std::shared_ptr<CharacterData> AddCharacter(const std::string& id, bool withWallet = true) {
    auto character = std::make_shared<CharacterData>();
    character->id = id;
    character->seasonId = characterHub->serverConfig->seasonId;
    character->characterName = id + "-name";
    characterHub->AddCharacter(character);
    if (withWallet) {
      auto wallet = std::make_shared<WalletData>();
      wallet->userName = id;
      wallet->seasonId = characterHub->serverConfig->seasonId;
      characterHub->AddWallet(wallet);
    }
    return character;
  }
  std::shared_ptr<WalletData> WalletOf(const std::string& id) { return characterHub->GetWalletData(id); }

  // A box of the registry that opens into exactly these packs.
  std::shared_ptr<Box> AddBox(std::vector<ItemPack> contents) {
    auto box = registry.AddData<Box>();
    characterHub->boxContents[box->id] = std::move(contents);
    return box;
  }
  // For a currency pack the item id is the CurrencyID cast to a number, with number as the amount;
  // rarity matters for cards and can be left at its default otherwise.
  static ItemPack Pack(ItemClass itemClass, int32_t itemId, int32_t number, RareType rare = RareType::Common) {
    ItemPack p;
    p.itemClass = itemClass;
    p.itemId = itemId;
    p.number = number;
    p.rareType = rare;
    return p;
  }
  // Builds the item only. Unless a test also adds a card with the same id, the item counts as one
  // whose card is gone. The madeBy text serves several purposes in the tests: a maker's name, a
  // title's last season or a tournament mark. Stats start out empty.
  static std::shared_ptr<Equipment> MakeItem(int32_t itemId, EquipmentType type, const char* madeBy = "") {
    auto e = std::make_shared<Equipment>();
    e->itemId = itemId;
    e->equipmentType = type;
    e->madeBy = madeBy;
    return e;
  }
  // The mark is set on the card the registry already holds, so it takes effect at once; cost and
  // trading flags are left for the test to fill in.
  std::shared_ptr<Card> SeasonCard(int32_t id, EquipmentType type, bool isSeasonReset = true) {
    auto card = AddCard(id, type);
    card->isSeasonReset = isSeasonReset;
    return card;
  }

  // The hub keeps the characters, wallets and clans and takes the system mail.
  std::shared_ptr<InMemoryDataHub> characterHub = hub;
  std::shared_ptr<InMemoryDataHub> mail = hub;
  // Created before the constructor body and any test code run, so the services are bound by the
  // time a record first needs them.
  std::shared_ptr<FakeQuestManager> checker = std::make_shared<FakeQuestManager>();
  std::shared_ptr<FakeWorld> lands = std::make_shared<FakeWorld>();
  // Googletest builds a new fixture for each test, so counts of log lines start from nothing every
  // time.
  platform::LogCapture log;
  // Stays null until the constructor has created the component.
  AuditCapture* audit = nullptr;
  std::optional<platform::ServiceBinding<KDR::Log::ILogger>> auditBinding;
};

// A live player with plain fields.
class FakePlayer : public ILivePlayer {
 public:
  platform::Str userName = "alice";
  platform::Str characterName = "Alice";
  MemberRole memberRole = MemberRole::Coleader;
  CharacterRole characterRole = CharacterRole::Mod;
  CharacterType characterType = CharacterType::Player;
  bool seasonPass = true;
  // The fraction makes the conversion to a whole number visible: 12.7 becomes 12 when cut off but
  // 13 when rounded. The play times below, 3600.9 and 10.9, work the same way.
  float protectionTime = 12.7f;
  platform::Str clanId = "Wolves";
  int32_t arenaId = 4, arenaCount = 3, clanArenaCount = 2;
  float seasonTimePlay = 3600.9f, todayTimePlay = 10.9f, delayHealTime = 5.5f;
  platform::Str createdDate = "2024-01-02T03:04:05.000Z";
  int32_t totalCaptcha = 7, totalCorrectCaptcha = 5, totalWrongCaptcha = 2, currentWrongCaptcha = 1;
  int32_t seasonQMShop = 40, numberRollSeasonEvent = 6, numberRollSeasonEventFree = 1;
  // Kept apart from the list so that a player with no list at all can be told from one whose list
  // is empty.
  bool hasClaimed = false;
  platform::List<platform::Str> claimed;
  int32_t adSkipNumber = 9;
  platform::Str nextTimeUseSkill = "2024-05-06T07:08:09.000Z";
  int32_t gold = 100, diamond = 20, shard = 30, clanCoin = 4, arenaCoin = 5, playerArena = 6;
  EquipmentList worn, bag, ingredientBag, collection;
  platform::List<std::shared_ptr<Effect>> effects;
  platform::List<std::shared_ptr<Buff>> buffs;
  // Both values are exact in binary, so they can be compared for equality after being copied.
  platform::Vector2 position{12.5f, -3.25f};
  int32_t chest = 11, killMob = 12, killBoss = 13, killPlayer = 14, craft = 15, clanScore = 16, trophy = 17;
  platform::Str teamId = "team-1", leaveClanTime = "2024-02-03T04:05:06.000Z";
  int32_t health = 88;
  float power = 123.5f;

  platform::Str UserName() const override { return userName; }
  platform::Str CharacterName() const override { return characterName; }
  MemberRole GetMemberRole() const override { return memberRole; }
  CharacterRole GetCharacterRole() const override { return characterRole; }
  CharacterType GetCharacterType() const override { return characterType; }
  bool IsHaveLoginSeasonPass() const override { return seasonPass; }
  float ProtectionTime() const override { return protectionTime; }
  platform::Str ClanId() const override { return clanId; }
  int32_t ArenaId() const override { return arenaId; }
  int32_t ArenaCount() const override { return arenaCount; }
  int32_t ClanArenaCount() const override { return clanArenaCount; }
  float SeasonTimePlay() const override { return seasonTimePlay; }
  float TodayTimePlay() const override { return todayTimePlay; }
  float DelayHealTime() const override { return delayHealTime; }
  platform::Str CreatedDate() const override { return createdDate; }
  int32_t TotalCaptcha() const override { return totalCaptcha; }
  int32_t TotalCorrectCaptcha() const override { return totalCorrectCaptcha; }
  int32_t TotalWrongCaptcha() const override { return totalWrongCaptcha; }
  int32_t CurrentWrongCaptcha() const override { return currentWrongCaptcha; }
  int32_t SeasonQMShop() const override { return seasonQMShop; }
  int32_t NumberRollSeasonEvent() const override { return numberRollSeasonEvent; }
  int32_t NumberRollSeasonEventFree() const override { return numberRollSeasonEventFree; }
  // Null until hasClaimed is set. Otherwise the pointer leads into this object, so it is valid
  // only as long as the player lives and shows later changes to the list.
  const platform::List<platform::Str>* ClaimedSocialRewards() const override { return hasClaimed ? &claimed : nullptr; }
  int32_t AdSkipNumber() const override { return adSkipNumber; }
  platform::Str NextTimeUseSkill() const override { return nextTimeUseSkill; }
  int32_t Gold() const override { return gold; }
  int32_t Diamond() const override { return diamond; }
  int32_t Shard() const override { return shard; }
  int32_t ClanCoin() const override { return clanCoin; }
  int32_t ArenaCoin() const override { return arenaCoin; }
  int32_t PlayerArena() const override { return playerArena; }
  // The list is returned by value but holds shared pointers, so changing an item through it
  // changes the player's own item. The same goes for the other item lists, effects and buffs.
  EquipmentList GetWornEquipments() const override { return worn; }
  EquipmentList GetBagEquipments() const override { return bag; }
  EquipmentList GetIngredientEquipments() const override { return ingredientBag; }
  EquipmentList GetCollectionEquipments() const override { return collection; }
  platform::List<std::shared_ptr<Effect>> GetEffects() const override { return effects; }
  platform::List<std::shared_ptr<Buff>> GetBuffs() const override { return buffs; }
  platform::Vector2 Position() const override { return position; }
  int32_t GetChestNumber() const override { return chest; }
  int32_t GetKillMobNumber() const override { return killMob; }
  int32_t GetKillBossNumber() const override { return killBoss; }
  int32_t GetKillPlayerNumber() const override { return killPlayer; }
  int32_t GetCraftNumber() const override { return craft; }
  platform::Str GetTeamId() const override { return teamId; }
  int32_t GetClanScore() const override { return clanScore; }
  int32_t GetTrophy() const override { return trophy; }
  platform::Str GetLeaveClanTime() const override { return leaveClanTime; }
  int32_t GetHealth() const override { return health; }
  float GetPower() const override { return power; }
};

}  // namespace character_test
