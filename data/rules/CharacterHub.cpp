/*
 * Answers questions about reward boxes and turns item packs into the objects a character receives.
 * The currency search goes depth first through boxes and bundles, which can contain one another;
 * its helpers share two sets of visited ids and one path string, and stop at the first hit. The
 * conversion functions each pick out the pack classes they handle, skip the others and null packs,
 * and return new objects without touching a character. Apart from one constant list, nothing is
 * kept between calls.
 */
#include "data/rules/CharacterHub.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/ServerConfig.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Random.h"

namespace KDR::DataModels::BaseModels {

namespace {

template <class T>
std::shared_ptr<T> Registry(int32_t id) {
  return DataHolder::Instance().GetData<T>(id);
}

// Declared ahead because the search is mutually recursive: packs lead to bundles and boxes, whose
// packs are searched by the same template.
bool InspectBox(const Box& box, CurrencyID currencyId, std::set<int32_t>& boxesSeen, std::set<int32_t>& bundlesSeen,
                std::string& path);
bool InspectBundle(int32_t bundleId, CurrencyID currencyId, std::set<int32_t>& boxesSeen,
                   std::set<int32_t>& bundlesSeen, std::string& path);
bool InspectNamedBox(int32_t boxId, CurrencyID currencyId, std::set<int32_t>& boxesSeen, std::set<int32_t>& bundlesSeen,
                     std::string& path);

// A box's random packs and a bundle's packs alike: the currency itself, or a box or bundle that
// can give it. A box or bundle already looked through is not entered again.
template <class Pack>
bool InspectPacks(CurrencyID currencyId, const platform::List<std::shared_ptr<Pack>>& packs,
                  std::set<int32_t>& boxesSeen, std::set<int32_t>& bundlesSeen, std::string& path) {
  // Packs are tried in order and the first hit ends the search, so the path shows one route to the
  // currency, not necessarily the shortest.
  for (const auto& pack : packs) {
    if (!pack) continue;
    if (pack->itemClass == ItemClass::Currency && pack->itemId == static_cast<int32_t>(currencyId)) {
      path += ">Currency:" + std::to_string(pack->itemId);
      return true;
    }
    if (pack->itemClass == ItemClass::Bundle && InspectBundle(pack->itemId, currencyId, boxesSeen, bundlesSeen, path))
      return true;
    if (pack->itemClass == ItemClass::Box && InspectNamedBox(pack->itemId, currencyId, boxesSeen, bundlesSeen, path))
      return true;
  }
  return false;
}

bool InspectBundle(int32_t bundleId, CurrencyID currencyId, std::set<int32_t>& boxesSeen,
                   std::set<int32_t>& bundlesSeen, std::string& path) {
  // The id is marked before its packs are searched, so a bundle that contains itself, directly or
  // through a box, ends here instead of recursing forever. Skipping a bundle seen earlier loses
  // nothing, since a hit inside it would already have ended the search.
  if (!bundlesSeen.insert(bundleId).second) return false;
  auto bundle = Registry<Bundle>(bundleId);
  if (!bundle) return false;
  // The length is noted so that a dead end can be cut off again. On a hit the text stays: box 7
  // holding bundle 3 with currency 2 gives "Box:7>Bundle:3>Currency:2".
  const std::size_t mark = path.size();
  path += ">Bundle:" + std::to_string(bundleId);
  if (InspectPacks(currencyId, bundle->itemPacks, boxesSeen, bundlesSeen, path)) return true;
  path.resize(mark);
  return false;
}

bool InspectNamedBox(int32_t boxId, CurrencyID currencyId, std::set<int32_t>& boxesSeen, std::set<int32_t>& bundlesSeen,
                     std::string& path) {
  auto inner = Registry<Box>(boxId);
  if (!inner) return false;
  const std::size_t mark = path.size();
  // Adds only the separator, as InspectBox writes the box's own name. Both are removed again below
  // if nothing is found.
  path += ">";
  if (InspectBox(*inner, currencyId, boxesSeen, bundlesSeen, path)) return true;
  path.resize(mark);
  return false;
}

bool InspectBox(const Box& box, CurrencyID currencyId, std::set<int32_t>& boxesSeen, std::set<int32_t>& bundlesSeen,
                std::string& path) {
  path += "Box:" + std::to_string(box.id);
  // The name is already in the path when a repeated box is turned away, so a nested caller has to
  // restore the path itself, as InspectNamedBox does.
  if (!boxesSeen.insert(box.id).second) return false;
  return InspectPacks(currencyId, box.randomPacks, boxesSeen, bundlesSeen, path);
}

}  // namespace

// ---- fixed rules

const std::vector<VipBonusType>& ListVipStatAuto() {
  // Built on the first call and then shared, so the returned reference stays valid for later use.
  static const std::vector<VipBonusType> list = {VipBonusType::AutoAttackMob,      VipBonusType::AutoUseHp,
                                                 VipBonusType::AutoMove,           VipBonusType::AutoUseSkipAd,
                                                 VipBonusType::AutoSellIngredient, VipBonusType::IngredientMap,
                                                 VipBonusType::EventItemMap};
  return list;
}

bool IsVipTypeAutomationTile(VipBonusType vipBonusType) {
  // Matches one single value and two ranges with both ends included. The ranges rest on the
  // numeric order of the enum, so a value inserted between their ends becomes an automation tile
  // too.
  const auto v = static_cast<int32_t>(vipBonusType);
  return vipBonusType == VipBonusType::AutomationTile ||
         (v >= static_cast<int32_t>(VipBonusType::AutomationTile2) &&
          v <= static_cast<int32_t>(VipBonusType::AutomationTileMidSeasonReward)) ||
         (v >= static_cast<int32_t>(VipBonusType::AutomationTile31) &&
          v <= static_cast<int32_t>(VipBonusType::AutomationTile34));
}

bool IsQMRewardSourceAllowed(BoxSourceType boxSourceType) {
  return boxSourceType == BoxSourceType::ActivationCode || static_cast<int32_t>(boxSourceType) == 1;
}

platform::List<std::shared_ptr<CurrencyData>> GetCurrencyFromItemPacks(
    const platform::List<std::shared_ptr<ItemPack>>& itemPacks) {
  // Packs of the same currency are not merged: amounts of 5 and 3 give two entries, and adding
  // them up is left to the receiver.
  platform::List<std::shared_ptr<CurrencyData>> out;
  for (const auto& pack : itemPacks)
    if (pack && pack->itemClass == ItemClass::Currency)
      out.push_back(std::make_shared<CurrencyData>(pack->number, pack->itemId));
  return out;
}

platform::List<std::shared_ptr<PlayerVipStat>> GetVipBonusTypeFromItemPacks(
    const platform::List<std::shared_ptr<ItemPack>>& itemPacks) {
  platform::List<std::shared_ptr<PlayerVipStat>> out;
  for (const auto& pack : itemPacks)
    if (pack && pack->itemClass == ItemClass::VipBonusStat)
      out.push_back(std::make_shared<PlayerVipStat>(static_cast<VipBonusType>(pack->itemId), -1,
                                                    static_cast<float>(pack->number)));
  return out;
}

CurrencyInspection InspectBoxForCurrency(const Box* box, CurrencyID currencyId) {
  CurrencyInspection result;
  // A null box is reported through the path text rather than as an error, so callers can log the
  // result either way.
  if (!box) {
    result.path = "Box:null";
    return result;
  }
  // Both sets are new for each call, so one search cannot hide boxes from the next.
  std::set<int32_t> boxesSeen;
  std::set<int32_t> bundlesSeen;
  result.found = InspectBox(*box, currencyId, boxesSeen, bundlesSeen, result.path);
  if (!result.found) result.path = "Box:" + std::to_string(box->id);
  return result;
}

void LogClan(const ClanData& clanData, LogAction logAction, std::string_view description, std::string_view actionObject,
             std::string_view value, std::string_view characterName) {
  // LogAudit expects characterName before the action, while this function takes it last. Most of
  // the arguments are string views, so a swapped pair would still compile.
  BattleManagerLog::LogAudit(LogScope::Clan, clanData.clanName, characterName, logAction, description, actionObject,
                             value);
}

platform::List<std::shared_ptr<Equipment>> MakeEquipmentsFromItemPacks(
    const platform::List<std::shared_ptr<ItemPack>>& itemPacks, bool allStat, platform::RandomGenerator* rng) {
  platform::List<std::shared_ptr<Equipment>> out;
  for (const auto& pack : itemPacks) {
    if (!pack) continue;
    if (pack->itemClass == ItemClass::Card) {
      // Each unit becomes its own Equipment: a pack with number 3 calls the constructor three
      // times with the same generator, and a number of zero or less yields nothing.
      for (int32_t i = 0; i < pack->number; ++i) {
        auto item = std::make_shared<Equipment>(pack->itemId, pack->rareType, allStat, rng);
        item->level = pack->level;
        out.push_back(std::move(item));
      }
    } else if (pack->itemClass == ItemClass::CharacterTitle) {
      // A title pack yields exactly one title whatever its number. The type is set by hand because
      // the default constructor is given no item id to work from, and the season reset recognizes
      // titles by SkinTitle.
      auto title = std::make_shared<Equipment>();
      title->itemId = pack->itemId;
      title->rareType = pack->rareType;
      title->equipmentType = EquipmentType::SkinTitle;
      out.push_back(std::move(title));
    }
  }
  return out;
}

}  // namespace KDR::DataModels::BaseModels
