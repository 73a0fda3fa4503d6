#include "appearance/ui/CosmeticShopView.h"

#include <algorithm>

#include "appearance/LookCommands.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/model/CurrencyData.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterRecords.h"
#include "data/records/ErrorCode.h"
#include "items/containers/CharacterInventory.h"
#include "items/ui/ItemActions.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

namespace {

INoticeManager* ShopNotices() { return platform::Service<INoticeManager>::Get(); }

bool ShopCanPay(const BM::CurrencyData& cost) {
  if (cost.value <= 0) return true;
  if (SkinSetUI::ClientBalance(cost.GetCurrencyType()) >= cost.value) return true;
  if (INoticeManager* n = ShopNotices()) n->NotifyErrorCode(BM::ErrorCode::InsufficientMoney, {});
  return false;
}

bool IsDefaultBody(const BM::Equipment& skin) {
  return skin.equipmentType == EquipmentType::Body && skin.itemId == LookCommands::kDefaultBodyItemId;
}

}  // namespace

platform::Routine CosmeticShopView::OnInitialize() {
  if (platform::Button* roll = rollButton.get()) roll->onClick.AddListener([this] { OnClickRoll(); });
  for (size_t i = 0; i < rollResults.size(); ++i)
    if (SkinRollResultUI* cell = rollResults[i].get()) {
      if (platform::Button* exchange = cell->exchangeButton.get())
        exchange->onClick.AddListener([this, cell] { OnClickExchange(cell->skinItemId); });
      if (platform::Button* watch = cell->watchButton.get())
        watch->onClick.AddListener([cell] { cell->HandlePreviewClick(); });
    }
  co_return;
}

void CosmeticShopView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  ClearRollState();
  if (PlayerBehavior* player = ItemWidgetServices::LocalPlayer()) {
    LookCommands::RequestGetCosmeticSkinRollInfo(*player, ItemActions::ApiToken());
    LookCommands::RequestGetSkinSets(*player, ItemActions::ApiToken());
  }
}

bool CosmeticShopView::ChooseSkin(const EquipmentPtr& skin) {
  if (!skin || skin->id.empty() || !LookCommands::IsBodySkinType(skin->equipmentType) || IsDefaultBody(*skin))
    return false;
  chosenSkin = skin;
  ClearRollState();
  if (rollInfoReceived) OnCosmeticSkinRollInfoSynced();
  return true;
}

int32_t CosmeticShopView::CurrentRollCount() const {
  const ClientManager* session = ClientManager::Instance();
  const auto info = session ? session->cosmeticSkinRollInfo : nullptr;
  if (!info || !chosenSkin) return 0;
  switch (chosenSkin->equipmentType) {
    case EquipmentType::Hair: return info->cosmeticHairRollCount;
    case EquipmentType::FaceHair: return info->cosmeticFaceHairRollCount;
    case EquipmentType::Eye: return info->cosmeticEyeRollCount;
    case EquipmentType::Body: return info->cosmeticBodyRollCount;
    default: return 0;
  }
}

int32_t CosmeticShopView::RollsLeftToday() const {
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  const auto* bag =
      player ? dynamic_cast<const CharacterInventory*>(player->GetItemContainer(ItemContainerKind::Inventory))
             : nullptr;
  return bag ? bag->GetNumberRollSKinCosmeticToday() : 0;
}

void CosmeticShopView::ClearRollState() {
  candidates.clear();
  shownRollCount = -1;
  shownDay = 0;
  for (const auto& cell : rollResults)
    if (SkinRollResultUI* c = cell.get()) c->gameObject().SetActive(false);
}

void CosmeticShopView::OnCosmeticSkinRollInfoSynced() {
  rollInfoReceived = true;
  if (platform::Button* roll = rollButton.get()) roll->SetInteractable(chosenSkin != nullptr);
  if (!chosenSkin) return;
  ClientRollSkinCosmetic(CurrentRollCount(), chosenSkin->rareType, chosenSkin->equipmentType, chosenSkin->itemId, 0);
  DisplayRollCost(RollsLeftToday());
}

void CosmeticShopView::DisplayRollCost(int32_t numberRoll) {
  if (platform::Button* roll = rollButton.get()) roll->SetInteractable(numberRoll >= 1);
  const std::vector<BM::CurrencyData> costs = LookCommands::ServerGetRollCostSkinCosmetic(numberRoll);
  if (platform::Text* text = rollCostText.get())
    text->SetText(costs.size() > 1 && costs[1].value > 0 ? std::to_string(costs[1].value)
                                                         : UIManager::GetDialog(kFreeRollDialog));
}

void CosmeticShopView::ClientRollSkinCosmetic(int32_t numberRoll, BM::RareType rareType, EquipmentType equipmentType,
                                              int32_t excludedItemId, int32_t serverDay) {
  const ClientManager* session = ClientManager::Instance();
  const auto info = session ? session->cosmeticSkinRollInfo : nullptr;
  int32_t day = serverDay;
  if (day <= 0) day = info && info->serverDay > 0 ? info->serverDay : LookCommands::GetCosmeticSkinServerDay();
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  candidates = player && numberRoll > 0
                   ? LookCommands::RollCandidates(numberRoll, equipmentType, day, player->GetUserName(), excludedItemId)
                   : std::vector<int32_t>();
  shownRollCount = numberRoll;
  shownDay = day;
  for (size_t i = 0; i < rollResults.size(); ++i) {
    SkinRollResultUI* cell = rollResults[i].get();
    if (!cell) continue;
    const bool shown = i < candidates.size();
    cell->gameObject().SetActive(shown);
    if (shown) cell->LoadData(candidates[i], rareType, equipmentType);
  }
}

void CosmeticShopView::OnClientRollCosmeticSkin(int32_t equipmentTypeNumberRoll, int32_t serverDay) {
  rollInfoReceived = true;
  if (!chosenSkin) return ClearRollState();
  ClientRollSkinCosmetic(equipmentTypeNumberRoll, chosenSkin->rareType, chosenSkin->equipmentType, chosenSkin->itemId,
                         serverDay);
  DisplayRollCost(RollsLeftToday());
}

void CosmeticShopView::OnClickRoll() {
  if (!chosenSkin || IsDefaultBody(*chosenSkin) || RollsLeftToday() < 1) return;
  const std::vector<BM::CurrencyData> costs = LookCommands::ServerGetRollCostSkinCosmetic(RollsLeftToday());
  if (costs.size() < 2) return;
  if (!ShopCanPay(costs[1])) return;
  const int32_t currency = costs[1].value > 0 ? costs[1].currencyId : costs[0].currencyId;
  const std::string skinId = chosenSkin->id.str();
  ItemActions::WithPassCode([skinId, currency](const std::string& code) {
    if (PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
      LookCommands::RequestRollSkinCosmetic(*player, skinId, currency, code, ItemActions::ApiToken());
  });
}

void CosmeticShopView::OnClickExchange(int32_t targetItemId) {
  if (!chosenSkin || IsDefaultBody(*chosenSkin)) return;
  // Only a candidate of the counters and the day the cells were drawn for.
  const ClientManager* session = ClientManager::Instance();
  const auto info = session ? session->cosmeticSkinRollInfo : nullptr;
  const int32_t day = info && info->serverDay > 0 ? info->serverDay : LookCommands::GetCosmeticSkinServerDay();
  if (shownRollCount != CurrentRollCount() || shownDay != day ||
      std::find(candidates.begin(), candidates.end(), targetItemId) == candidates.end())
    return;
  if (!ShopCanPay(LookCommands::ServerGetChangeSkinCosmeticCost())) return;
  const std::string skinId = chosenSkin->id.str();
  const int32_t sourceItemId = chosenSkin->itemId, count = shownRollCount;
  ItemActions::WithPassCode([=](const std::string& code) {
    if (PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
      LookCommands::RequestChangeSkinCosmetic(*player, sourceItemId, targetItemId, skinId, count, day, code,
                                              ItemActions::ApiToken());
  });
}

void CosmeticShopView::OnChangeSkinCosmeticSuccess(const EquipmentPtr& equipment, BM::SkinCosmeticSource, int32_t) {
  if (equipment) chosenSkin = equipment;
  ClearRollState();
}

void CosmeticShopView::OnActionCosmeticSkinFailure() {
  ClearRollState();
  if (platform::Button* roll = rollButton.get()) roll->gameObject().SetActive(false);
}
