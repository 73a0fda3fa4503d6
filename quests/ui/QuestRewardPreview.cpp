/*
 * Passes reward previews to a widget that is known here only as a component. Each function casts
 * it to IRewardPopUp and does nothing when the cast fails, so rows may pass null. ShowTopReward
 * does more: it opens the box through the data hub, filters the items and fills the random slot.
 */
#include "quests/ui/QuestRewardPreview.h"

#include "data/model/GameConst.h"
#include "data/ports/IDataHub.h"
#include "data/records/Equipment.h"
#include "data/rules/CharacterHub.h"
#include "platform/engine/Service.h"
#include "ui/ports/IRewardPopUpWindow.h"

namespace QuestRewardPreview {

void Init(platform::Component* popUp) {
  if (auto* preview = dynamic_cast<IRewardPopUp*>(popUp)) preview->Init();
}

void Clear(platform::Component* popUp) {
  if (auto* preview = dynamic_cast<IRewardPopUp*>(popUp)) preview->Clear();
}

void ShowBoxes(platform::Component* popUp, const std::vector<int32_t>& boxIds, bool showIconOptionBoxOnly) {
  if (auto* preview = dynamic_cast<IRewardPopUp*>(popUp))
    preview->DisplayBoxReward(boxIds, false, showIconOptionBoxOnly);
}

std::vector<int32_t> ShowTopReward(platform::Component* popUp, const KDR::DataModels::BaseModels::Box& box,
                                   KDR::DataModels::BaseModels::RareType rareType) {
  namespace BM = KDR::DataModels::BaseModels;
  auto* preview = dynamic_cast<IRewardPopUp*>(popUp);
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  std::vector<int32_t> ingredients;
  if (!preview || !hub) return ingredients;
  const auto packs = hub->GetItemPacksFromBox(box);
  const auto currencyList = BM::GetCurrencyFromItemPacks(packs);
  IRewardPopUp::EquipmentList equipments;
  for (const auto& item : hub->GetEquipmentsFromItemPacks(packs, false)) {
    if (!item) continue;
    // Noted before the filters below, so the returned ids do not depend on what ends up displayed.
    if (item->equipmentType == BM::EquipmentType::Ingredient) ingredients.push_back(item->itemId);
    if (::GameConst::IsEventHorse(item->itemId) || ::GameConst::IsEventPet(item->itemId)) continue;
    if (item->equipmentType == BM::EquipmentType::SkinTitle && item->state == BM::EquipmentState::Title) continue;
    equipments.push_back(item);
  }
  const IRewardPopUp::CurrencyList currencies(currencyList.begin(), currencyList.end());
  // The old content goes first, so a widget used again does not keep the previous box's rewards.
  preview->Clear();
  preview->DisplayReward(&equipments, &currencies);
  // Two ingredients open the slot with the first one's id; none or three close it and pass -1.
  const bool slot = !ingredients.empty() && ingredients.size() <= 2;
  preview->ShowRandomIngredient(slot, rareType, slot ? ingredients.front() : -1);
  return ingredients;
}

}  // namespace QuestRewardPreview
