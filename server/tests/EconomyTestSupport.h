/*
 * Builds a hub whose economy can be driven call by call and whose side effects can be read back.
 * The EconomyTest constructor sets the store, makes the hub on the fixture's clock, hands it the
 * scripted generator and installs six cards; tests then place wallets and items straight into the
 * hub's tables and call it. Scripted numbers flow into the reward code, while audit entries and
 * player notices flow out into plain vectors and counters. The hub owns the generator, so the
 * fixture's raw pointer to it is valid only while the hub keeps it.
 */
#pragma once
// The economy's test world: a hub over the file store on a fixed clock, with a scripted reward
// generator, static data tables made from records in place, wallets with items, and a sink that
// keeps every audit entry.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "net/ports/IPlayerBehavior.h"
#include "net/testing/NullPlayerBehavior.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"
#include "server/datahub/RewardRandom.h"
#include "server/tests/ServerTestSupport.h"

namespace economy_test {

using namespace server_test;
using BM::ItemClass;

// Answers each draw from its script, in order; an empty script answers the lowest value.
class ScriptedRandom : public IRewardRandom {
 public:
  // Whole numbers and floats have separate queues, so a test can script one kind without counting
  // the draws of the other. Scripted values are returned as they are, with no check against the
  // range asked for.
  std::deque<int32_t> ints;
  std::deque<float> floats;
  // The ranges asked for, to check what was drawn from.
  std::vector<std::pair<int32_t, int32_t>> intRanges;

  // The range is noted before the script is looked at, so a draw answered by the default is
  // recorded too. Float draws leave no such record.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
    intRanges.emplace_back(minInclusive, maxExclusive);
    if (ints.empty()) return minInclusive;
    const int32_t value = ints.front();
    ints.pop_front();
    return value;
  }
  float Range(float minInclusive, float) override {
    if (floats.empty()) return minInclusive;
    const float value = floats.front();
    floats.pop_front();
    return value;
  }
  // Seeds run 1, 2, 3 and so on, different from each other but the same in every run.
  uint32_t NextSeed() override { return ++seeds_; }

 private:
  uint32_t seeds_ = 0;
};

// Stands in as the logger service and keeps a copy of each audit entry. The binding is declared
// after the entries, so it is made last and released first, and no entry can arrive while the
// vector does not exist.
class AuditRecorder : public platform::Component, public KDR::Log::ILogger {
 public:
  std::vector<AuditLogEntry> entries;
  void LogAudit(const AuditLogEntry& entry) override { entries.push_back(entry); }
  void LogSystem(const SystemLogEntry&) override {}
  // With the default empty fragment every description matches, so the count depends on the action
  // alone.
  std::size_t Count(BM::LogAction action, std::string_view fragment = {}) const {
    std::size_t n = 0;
    for (const auto& entry : entries)
      if (entry.ActionType == action && entry.Description.str().find(fragment) != std::string::npos) ++n;
    return n;
  }

 private:
  platform::ServiceBinding<KDR::Log::ILogger> binding_{this};
};

// A connected player's object: what the hub told it.
class FakePlayer : public platform::Component, public NullPlayerBehavior {
 public:
  std::vector<std::pair<BM::CurrencyData, int32_t>> currencyChanges;  // change, balance
  int walletChanges = 0;
  int reloads = 0;
  void LogicLoadCharacterData(const std::shared_ptr<CharacterData>&, bool) override { ++reloads; }
  void OnCurrencyChanged(const CurrencyData& change, int32_t balance) override {
    currencyChanges.emplace_back(change, balance);
  }
  void OnWalletChanged(const WalletData&) override { ++walletChanges; }
};

// A table of the registry in which each record sits at the position of its id; the gaps hold
// records of no use.
template <class T>
void InstallTable(const char* name, const std::vector<std::shared_ptr<T>>& records) {
  // The table is as long as the highest id plus one: records with ids 2 and 5 give six rows, of
  // which 0, 1, 3 and 4 are fillers carrying their own position as id. Ids must not be negative,
  // and of two records with the same id the later one wins.
  int32_t size = 0;
  for (const auto& record : records) size = std::max(size, record->id + 1);
  std::vector<std::shared_ptr<T>> table(static_cast<std::size_t>(size));
  for (const auto& record : records) table[static_cast<std::size_t>(record->id)] = record;
  // The records travel as JSON, so the registry parses copies of its own. Changing a record after
  // this call does not change the table; it has to be installed again.
  std::string json = "[";
  for (int32_t i = 0; i < size; ++i) {
    auto record = table[static_cast<std::size_t>(i)];
    if (!record) {
      record = std::make_shared<T>();
      record->id = i;
    }
    if (i) json += ",";
    json += record->ToJson();
  }
  json += "]";
  BM::DataHolder::Instance().Reload(name, platform::Str(json));
}

// Both flags start out true, so a card can be had and sold unless a test clears one before
// installing the table.
inline std::shared_ptr<BM::Card> MakeCard(int32_t id, BM::EquipmentType type) {
  auto card = std::make_shared<BM::Card>();
  card->id = id;
  card->equipmentType = type;
  card->isAvailable = true;
  card->canPutToMarket = true;
  return card;
}

inline std::shared_ptr<BM::RandomPack> Pack(ItemClass itemClass, int32_t itemId, float chance, int32_t minNumber,
                                            int32_t maxNumber) {
  auto pack = std::make_shared<BM::RandomPack>();
  pack->itemClass = itemClass;
  pack->itemId = itemId;
  pack->chance = chance;
  pack->minNumber = minNumber;
  pack->maxNumber = maxNumber;
  return pack;
}

inline std::shared_ptr<BM::ItemPack> Items(ItemClass itemClass, int32_t itemId, int32_t number) {
  auto pack = std::make_shared<BM::ItemPack>();
  pack->itemClass = itemClass;
  pack->itemId = itemId;
  pack->number = number;
  return pack;
}

inline std::shared_ptr<BM::Box> MakeBox(int32_t id, BM::RandomType type,
                                        std::vector<std::shared_ptr<BM::RandomPack>> packs) {
  auto box = std::make_shared<BM::Box>();
  box->id = id;
  box->randomType = type;
  box->randomPacks = std::move(packs);
  return box;
}

inline std::shared_ptr<BM::Bundle> MakeBundle(int32_t id, std::vector<std::shared_ptr<BM::ItemPack>> packs) {
  auto bundle = std::make_shared<BM::Bundle>();
  bundle->id = id;
  bundle->itemPacks = std::move(packs);
  return bundle;
}

class EconomyTest : public ::testing::Test {
 protected:
  // Card ids of the fixture's registry.
  static constexpr int32_t kSword = 1, kHerb = 2, kAvatar = 3, kPet = 4, kMob = 5, kScroll = 6;

  // The store is set before the hub is made. The card table lives in the DataHolder singleton and
  // not in the fixture, so it is installed anew here for every test.
  EconomyTest() {
    UseFileStore(context.DataFolder());
    hub = MakeHub(&clock);
    hub->walletPassCodeIterations = 1;
    auto scripted = std::make_unique<ScriptedRandom>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
    random = scripted.get();
    hub->UseRewardRandom(std::move(scripted));
    hub->SetGameDataConfig(std::make_shared<BM::GameDataConfig>());
    InstallTable<BM::Card>(
        "Card", {MakeCard(kSword, BM::EquipmentType::Weapons), MakeCard(kHerb, BM::EquipmentType::Ingredient),
                 MakeCard(kAvatar, BM::EquipmentType::Avatar), MakeCard(kPet, BM::EquipmentType::SkinRunPet),
                 MakeCard(kMob, BM::EquipmentType::Mob), MakeCard(kScroll, BM::EquipmentType::Scroll)});
  }

  // Puts the wallet straight into the hub's table, replacing one the user already had. A character
  // is added only when there is none, so one that a test prepared earlier is kept.
  std::shared_ptr<BM::WalletData> AddWallet(const std::string& user, int32_t token = 0) {
    auto wallet = std::make_shared<BM::WalletData>();
    wallet->userName = user;
    wallet->token = token;
    wallet->slotIngredient = 100;
    wallet->slotInventory = 100;
    hub->walletDatas[user] = wallet;
    if (!hub->GetCharacterData(user)) AddCharacter(*hub, user, 0);
    return wallet;
  }
  // A new item of that card in the wallet.
  std::shared_ptr<BM::Equipment> AddItem(BM::WalletData& wallet, int32_t cardId) {
    // List, type and state have to agree. The herb goes to the ingredients with the Ingredient
    // state; every other card id, the avatar and the pet included, is stored as a weapon in the
    // inventory.
    auto item = std::make_shared<BM::Equipment>();
    item->itemId = cardId;
    item->equipmentType = cardId == kHerb ? BM::EquipmentType::Ingredient : BM::EquipmentType::Weapons;
    auto& list = cardId == kHerb ? wallet.ingredients : wallet.nfts;
    item->state = cardId == kHerb ? BM::EquipmentState::Ingredient : BM::EquipmentState::Inventory;
    list.push_back(item);
    return item;
  }
  FakePlayer* Connect(const std::string& user) {
    auto* player = platform::GameObject::Create("Player")->AddComponent<FakePlayer>();
    hub->RegisterPlayerBehavior(user, player);
    return player;
  }
  AuditRecorder* RecordAudits() { return platform::GameObject::Create("Audits")->AddComponent<AuditRecorder>(); }

  // The hub was given the address of the clock, so assigning to the clock moves the hub's time.
  ScratchContext context{"economy"};
  platform::LogCapture log;
  DateTime clock = Noon();
  BattleManager* hub = nullptr;
  ScriptedRandom* random = nullptr;
};

}  // namespace economy_test
