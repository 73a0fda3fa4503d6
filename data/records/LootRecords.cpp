/*
 * Takes snapshots of a character's name and look for history entries, and enters the reward and
 * order types in the wire table. Both ways of making a snapshot go through CopyEquipments, which
 * clones each visual, so a snapshot shares no EquipmentVisual object with its source. Registration
 * uses none of the snapshot code.
 */
#include "data/records/LootRecords.h"

#include "data/records/CharacterData.h"
#include "data/records/Item.h"
#include "data/records/Message.h"
#include "data/records/OrderData.h"
#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

std::shared_ptr<CharacterHistoryContext> CharacterHistoryContext::CaptureStored(const CharacterData* character) {
  if (!character) return nullptr;
  auto context = std::make_shared<CharacterHistoryContext>();
  context->characterName = character->characterName;
  // The brief works out the look; it is a temporary that lives until this statement ends, long
  // enough for its visuals to be cloned.
  context->equipments = CopyEquipments(CharacterBrief(*character, nullptr).equipments);
  return context;
}

std::shared_ptr<CharacterHistoryContext> CharacterHistoryContext::Copy() const {
  auto context = std::make_shared<CharacterHistoryContext>();
  context->characterName = characterName;
  context->equipments = CopyEquipments(equipments);
  return context;
}

CharacterHistoryContext::Visuals CharacterHistoryContext::CopyEquipments(const Visuals& source) {
  Visuals copy;
  copy.reserve(source.size());
  // Skipping null entries can shorten the list: {a, null, b} gives two visuals, so positions need
  // not match the source.
  for (const auto& visual : source)
    if (visual) copy.push_back(std::make_shared<EquipmentVisual>(*visual));
  return copy;
}

void RegisterRewardAndOrderWireTypes() {
  // The names follow no single pattern: some carry the namespace and others are bare, so a name
  // cannot be derived from its C++ type.
  RegisterWireType<std::shared_ptr<PlayerDailyReward>>("KDR.DataModels.BaseModels.PlayerDailyReward");
  RegisterWireType<std::shared_ptr<PlayerVipStat>>("KDR.DataModels.BaseModels.PlayerVipStat");
  RegisterWireType<std::shared_ptr<CharacterHistoryContext>>("CharacterHistoryContext");
  RegisterWireType<std::shared_ptr<OrderData>>("KDR.DataModels.BaseModels.OrderData");
  RegisterWireType<std::shared_ptr<MarketOrderPage>>("MarketOrderPage");

  RegisterWireType<ItemType>("KDR.DataModels.BaseModels.ItemType");
  RegisterWireType<RewardState>("KDR.DataModels.BaseModels.RewardState");
  RegisterWireType<VipBonusType>("KDR.DataModels.BaseModels.VipBonusType");
  RegisterWireType<OrderState>("KDR.DataModels.BaseModels.OrderState");
  RegisterWireType<MarketQueryStatus>("MarketQueryStatus");

  RegisterWireType<platform::List<std::shared_ptr<PlayerDailyReward>>>(
      "List<KDR.DataModels.BaseModels.PlayerDailyReward>");
  RegisterWireType<platform::List<std::shared_ptr<PlayerVipStat>>>("List<KDR.DataModels.BaseModels.PlayerVipStat>");
  RegisterWireType<platform::List<std::shared_ptr<OrderData>>>("List<KDR.DataModels.BaseModels.OrderData>");
  // This function enters the lists of Equipment and CurrencyData but not those element types
  // themselves.
  RegisterWireType<EquipmentList>("List<KDR.DataModels.BaseModels.Equipment>");
  RegisterWireType<platform::List<std::shared_ptr<CurrencyData>>>("List<KDR.DataModels.BaseModels.CurrencyData>");
}

}  // namespace KDR::DataModels::BaseModels
