#pragma once
// Turns a reward's description in the static data (boxes, bundles, item packs) into concrete
// things: it rolls a box's random packs, flattens nested boxes and bundles into plain item packs
// and makes the new equipment of card and title packs. The data hub builds one for each
// resolution over its registry, its generator and the server's season (BattleManager::
// GetItemPacksFromBox).
//
// The static data is downloaded, so nothing in it is trusted to be well formed: a box or bundle
// that contains itself is refused before anything is rolled, nesting deeper than kMaxDepth and
// results beyond kMaxPacks packs (or kMaxEquipments new items) stop the resolution, and then the
// whole reward is refused (empty, with an error line) rather than paid in part. Bounds given the
// wrong way round are swapped; packs of no weight are never drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/model/BaseItem.h"
#include "data/model/ItemPack.h"
#include "data/model/ModelEnums.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/records/Item.h"
#include "data/records/Stat.h"
#include "platform/records/Nullable.h"
#include "server/datahub/RewardRandom.h"

struct RewardCatalog {
  using Box = KDR::DataModels::BaseModels::Box;
  using Bundle = KDR::DataModels::BaseModels::Bundle;
  using Card = KDR::DataModels::BaseModels::Card;
  // Null when the id names nothing.
  std::function<std::shared_ptr<const Box>(int32_t)> box;
  std::function<std::shared_ptr<const Bundle>(int32_t)> bundle;
  std::function<std::shared_ptr<const Card>(int32_t)> card;

  // The running context's static data registry.
  static RewardCatalog FromRegistry();
};

// The server's season and season event: which random packs are valid now and which titles are
// the current season's.
struct RewardSeason {
  int32_t seasonId = 0;
  KDR::DataModels::BaseModels::SeasonEventType seasonEventType = KDR::DataModels::BaseModels::SeasonEventType::None;
};

class RewardResolver {
 public:
  using Box = KDR::DataModels::BaseModels::Box;
  using Bundle = KDR::DataModels::BaseModels::Bundle;
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using ItemPack = KDR::DataModels::BaseModels::ItemPack;
  using RandomPack = KDR::DataModels::BaseModels::RandomPack;
  using SeasonEventType = KDR::DataModels::BaseModels::SeasonEventType;
  using StatType = KDR::DataModels::BaseModels::StatType;
  using StatValue = KDR::DataModels::BaseModels::StatValue;
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;
  using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;
  using ItemPacks = platform::List<std::shared_ptr<ItemPack>>;
  using RandomPacks = platform::List<std::shared_ptr<RandomPack>>;
  using Equipments = platform::List<std::shared_ptr<Equipment>>;
  using StatValues = platform::List<std::shared_ptr<StatValue>>;

  // Boxes and bundles opened inside one another, counting the outermost as 1.
  static constexpr int kMaxDepth = 8;
  static constexpr std::size_t kMaxPacks = 10'000;
  static constexpr std::size_t kMaxEquipments = 10'000;
  // What a collection pet's first stat is worth when it comes out of a reward.
  static constexpr float kCollectionPetStatFactor = 0.75f;

  RewardResolver(RewardCatalog catalog, IRewardRandom& random, RewardSeason season);

  // One roll of the box, flattened. Empty for a box that contains itself or that breaks a limit.
  ItemPacks GetItemPacksFromBox(const Box& box);
  // The random packs one roll chooses.
  RandomPacks GetRandomPacks(const Box& box);
  static RandomPacks GetValidRandomPacks(const Box& box, int32_t seasonId, SeasonEventType seasonEventType);
  // One item pack per random pack, its number drawn from [min, max).
  ItemPacks GetItemPackFromRandomPacks(const RandomPacks& randomPacks);
  // Boxes and bundles among the packs opened (each opening a new roll); empty when a limit breaks.
  ItemPacks GetRawItemPackFromItemPacks(const ItemPacks& itemPacks);
  ItemPacks GetItemPackFromBundle(const Bundle& bundle);
  // Everything the box can give, whatever the season, the event and the chances.
  RandomPacks GetAllPossibleRandomPacks(const Box& box);
  Equipments GetEquipmentsFromItemPacks(const ItemPacks& itemPacks, bool allStat);
  std::shared_ptr<Equipment> CreateEquipmentFromTitle(int32_t itemId, int32_t seasonId, bool createStat);
  StatValues CreateStatValuesForAvatar(float score);

  // The path of the first box or bundle that contains itself; none for a sound box.
  std::optional<std::string> FindCycle(const Box& box) const;
  // Why the last resolution gave nothing; empty when it did not fail.
  const std::string& failure() const { return failure_; }

  // ---- the fixed rules of rewards
  static std::vector<int32_t> GetMobIdsFromItemPack(const ItemPacks& itemPacks, const RewardCatalog& catalog);
  static bool IsArtifactIgnoreStat(StatType statType);
  // 1 to 5 for an ingredient card by its first stat; -1 otherwise.
  static int32_t GetIngredientTier(int32_t ingredientItemId, const RewardCatalog& catalog);
  // The currency a VIP bonus stands for; 0 for none.
  static CurrencyID GetCurrencyIdFromVipBonusType(VipBonusType vipBonusType);
  static bool IsVipTypeAutomationTile(VipBonusType vipBonusType);

 private:
  void Begin();
  // False (and the resolution fails) once too many boxes and bundles were opened.
  bool Open();
  // False when a limit broke (failure_ says which).
  bool OpenBox(const Box& box, int depth, ItemPacks& out);
  bool Expand(const ItemPacks& packs, int depth, ItemPacks& out);
  bool ExpandPack(const std::shared_ptr<ItemPack>& pack, int depth, ItemPacks& out);
  bool Fail(std::string reason);
  void AllPossible(const Box& box, std::vector<int32_t>& descent, RandomPacks& out);

  RewardCatalog catalog_;
  IRewardRandom& random_;
  RewardSeason season_;
  std::string failure_;
  std::size_t openings_ = 0;
};
