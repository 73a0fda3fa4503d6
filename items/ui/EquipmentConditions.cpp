/*
 * Decides for one item at a time whether a screen accepts it, from the item's type, state, lock
 * and maker and from flags on its card. A null item is refused by every condition, and so is a
 * missing card wherever a card flag is needed. Only the ingredient condition looks beyond the item
 * and its card: it asks a panel which item is being crafted.
 */
#include "items/ui/EquipmentConditions.h"

#include <set>

#include "items/ui/IngredientUI.h"
#include "items/ui/ItemWidgetServices.h"

using KDR::DataModels::BaseModels::EquipmentState;
using KDR::DataModels::BaseModels::EquipmentType;
using KDR::DataModels::BaseModels::StatType;

bool CraftCondition::IsValid(const Equipment* e) const {
  if (!e) return false;
  if (IsForgeCraft) {
    return e->equipmentType == EquipmentType::Blueprint && !e->IsCollection() && !e->isLock && e->madeBy.empty();
  }
  if (e->equipmentType == EquipmentType::Egg || e->equipmentType == EquipmentType::Blueprint) return false;
  auto card = e->GetCard();
  if (!card || !card->useForCraft) return false;
  return e->madeBy.empty() || e->madeBy.str() == "(Limited Edition)";
}

bool IngredientArtifactCondition::IsValid(const Equipment* e) const {
  if (!e || e->equipmentType != EquipmentType::Ingredient) return false;
  // With no item chosen to craft, any ingredient passes.
  if (!equipmentCraftView || equipmentCraftView->GetEquipmentCount() < 1) return true;
  const auto& ids = equipmentCraftView->GetEquipmentIds();
  if (ids.empty()) return true;
  std::shared_ptr<Equipment> target =
      findTarget ? findTarget(ids.front()) : ItemWidgetServices::LiveEquipment(ids.front());
  if (!target) return false;
  if (IsForgeCraft) {
    auto card = target->GetCard();
    return forgeRule && forgeRule(*target, card.get(), *e);
  }
  // Outside the forge only an artifact limits its ingredients by stat.
  if (target->equipmentType != EquipmentType::Artifact) return true;
  auto targetStats = target->GetStats(0);
  if (targetStats.empty()) return false;
  std::set<StatType> targetTypes;
  for (const auto& s : targetStats)
    if (s) targetTypes.insert(s->statType);
  // One common stat is enough: for a target with stats A and B, an ingredient with B and C passes.
  // CraftChance passes whatever stats the target has, as long as it has some.
  for (const auto& s : e->GetStats(0)) {
    if (!s) continue;
    if (s->statType == StatType::CraftChance || targetTypes.count(s->statType)) return true;
  }
  return false;
}

bool ClanStorageCondition::IsValid(const Equipment* e) const {
  if (!e) return false;
  auto card = e->GetCard();
  return card && card->canPutToClanStore;
}

bool EventItemCondition::IsValid(const Equipment* e) const { return e && e->equipmentType == EquipmentType::EventItem; }

bool WalletNFTCondition::IsValid(const Equipment* e) const { return e && e->state != EquipmentState::Trading; }

bool SendWalletCondition::IsValid(const Equipment* e) const {
  if (!e) return false;
  auto card = e->GetCard();
  return card && card->canPutToWallet;
}

bool ArtifactCondition::IsValid(const Equipment* e) const {
  return e && (e->IsBaseEquipment() || e->IsSkin()) && e->equipmentType != EquipmentType::Artifact;
}
