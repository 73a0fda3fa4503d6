#pragma once
// The data hub's fixed rules that the character records apply.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/LogTypes.h"
#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/model/ItemPack.h"
#include "data/ports/IDataHub.h"
#include "data/ports/RecordsForward.h"
#include "data/records/CharacterKinds.h"
#include "data/records/ErrorCode.h"
#include "data/records/Item.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// ---- the hub's fixed rules

// The bonus types of the automation features.
const std::vector<VipBonusType>& ListVipStatAuto();
// The bonus grants automation tiles.
bool IsVipTypeAutomationTile(VipBonusType vipBonusType);
// The premium currency may only come from an activation code (and the reserved source 1).
bool IsQMRewardSourceAllowed(BoxSourceType boxSourceType);
// One amount per Currency pack (id = the pack's item id, value = its number), in pack order.
platform::List<std::shared_ptr<CurrencyData>> GetCurrencyFromItemPacks(
    const platform::List<std::shared_ptr<ItemPack>>& itemPacks);
// New items made from the card and title packs (one per unit of a card pack), with `rng` for
// their rolled stats (null: the engine's).
platform::List<std::shared_ptr<Equipment>> MakeEquipmentsFromItemPacks(
    const platform::List<std::shared_ptr<ItemPack>>& itemPacks, bool allStat, platform::RandomGenerator* rng);
// One bonus per VipBonusStat pack (type = item id, level -1, value = number).
platform::List<std::shared_ptr<PlayerVipStat>> GetVipBonusTypeFromItemPacks(
    const platform::List<std::shared_ptr<ItemPack>>& itemPacks);

struct CurrencyInspection {
  bool found = false;
  std::string path;  // "Box:<id>" and the steps down to the first find
};
// Whether opening the box can grant that currency, through the boxes and bundles its packs name.
CurrencyInspection InspectBoxForCurrency(const Box* box, CurrencyID currencyId);

// The clan audit entry of a character's action on its clan.
void LogClan(const ClanData& clanData, LogAction logAction, std::string_view description, std::string_view actionObject,
             std::string_view value, std::string_view characterName);

}  // namespace KDR::DataModels::BaseModels
