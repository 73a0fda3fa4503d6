/*
 * Fills the build menu from the card data and checks a tapped building before placement starts.
 * OnInitialize makes the entry cache, OnLoadDataUI loads one entry per listed card and hides the
 * rest, and OnClosed hides them all. The clan record is read afresh from the clan service wherever
 * it is needed, so prices, counters and tap checks follow the latest one received. A tap travels
 * from the entry's button through its OnClick to OnClickBuilding, which repeats the price check
 * against the current record.
 */
#include "clans/placement/BuildingListView.h"

#include "clans/placement/BuildingPlacementController.h"
#include "data/model/GameConst.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "platform/engine/Service.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

std::shared_ptr<const BM::ClanData> HeldClan() {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  return clans ? clans->clanData() : nullptr;
}

// Only the first cost of a card is used as its price. A card without costs gives null, which
// callers treat as a price of 0.
const BM::CurrencyData* FirstCost(const BM::Card& card) { return card.cost.empty() ? nullptr : card.cost[0].get(); }

void SetText(platform::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

// A new entry under `parent`: its own texts, button and fade group.
BuildingUI* MakeBuildingEntry(platform::GameObject* parent) {
  platform::GameObject* go = platform::GameObject::Create("BuildingUI", parent);
  auto* entry = go->AddComponent<BuildingUI>();
  entry->nameText = platform::GameObject::Create("Name", go)->AddComponent<platform::Text>();
  entry->descriptionText = platform::GameObject::Create("Description", go)->AddComponent<platform::Text>();
  entry->icon = platform::GameObject::Create("Icon", go)->AddComponent<platform::Image>();
  entry->costText = platform::GameObject::Create("Cost", go)->AddComponent<platform::Text>();
  entry->iconCost = platform::GameObject::Create("CostIcon", go)->AddComponent<platform::Image>();
  platform::GameObject* button = platform::GameObject::Create("Build", go);
  auto* click = button->AddComponent<platform::Button>();
  // The plate a tap lands on.
  click->SetTargetGraphic(button->AddComponent<platform::Image>());
  entry->buildButton = button->AddComponent<BlockInteractable>();
  entry->buildButton->selectable = click;
  // The listener holds a Ref and tests it, so a tap that comes after the entry is gone does
  // nothing.
  platform::Ref<BuildingUI> ref(entry);
  click->onClick.AddListener([ref] {
    if (BuildingUI* e = ref.get()) e->OnClickBuildingUI();
  });
  entry->fadeGroup = go->AddComponent<platform::CanvasGroup>();
  return entry;
}

}  // namespace

// ---- one entry

void BuildingUI::Load(const Card& card, std::function<void(int32_t)> onClick) {
  // Entries are reused for other cards. Keeping the first callback is enough, because it receives
  // the card id at the time of the tap and not the one it was attached with.
  if (!OnClick) OnClick = std::move(onClick);
  DisplayCost(FirstCost(card), costText.get(), iconCost.get(), buildButton.get());
  SetBuildButtonByRole();
  const int language = UIManager::GetLanguageID();
  SetText(nameText.get(), card.GetName(language).str());
  SetText(descriptionText.get(), card.GetDescription(language).str());
  cardId = card.id;
  if (platform::Image* image = icon.get()) UIExtension::SetSpriteBuilding(1, card.id, image);
  if (platform::CanvasGroup* group = fadeGroup.get()) {
    group->SetAlpha(1);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
  }
}

void BuildingUI::DisplayCost(const CurrencyData* cost, platform::Text* text, platform::Image* image,
                             BlockInteractable* button) {
  // Without a cost the text reads "0" and the icon keeps its sprite. With no clan held the
  // diamonds count as 0, so any price above 0 disables the button. For a price of 250, 249
  // diamonds disable it and 250 enable it.
  const int32_t value = cost ? cost->value : 0;
  SetText(text, std::to_string(value));
  if (image && cost) image->SetSprite(UIRes::FindUIElement<int32_t, platform::SpriteRef>(cost->currencyId));
  if (!button) return;
  const auto clan = HeldClan();
  const int32_t diamonds = clan ? clan->diamond : 0;
  if (diamonds < value)
    button->Disable(true);
  else
    button->Enable(true);
}

void BuildingUI::SetBuildButtonByRole() {
  BlockInteractable* button = buildButton.get();
  if (!button) return;
  const auto clan = HeldClan();
  ISession* session = platform::Service<ISession>::Get();
  const ILocalPlayer* player = session ? session->myCharacter() : nullptr;
  if (clan && player && clan->CanBuild(player->userName()))
    button->Enable(true);
  else
    button->Disable(true);
}

// Refreshes price and button for the card already loaded; name, description and icon stay. An
// entry whose id has no card is left unchanged.
void BuildingUI::Reload() {
  const BM::IDataHolder* cards = platform::Service<BM::IDataHolder>::Get();
  const auto card = cards ? cards->GetCard(cardId) : nullptr;
  if (!card) return;
  DisplayCost(FirstCost(*card), costText.get(), iconCost.get(), buildButton.get());
  SetBuildButtonByRole();
}

void BuildingUI::OnClickBuildingUI() {
  if (OnClick) OnClick(cardId);
}

// ---- the list

bool BuildingListView::IsTournamentOnlyBuilding(int32_t cardId) {
  return cardId == FROST_TOWER || cardId == VENOM_TOWER || cardId == CYCLONE_TOWER || cardId == BLESSING_TOWER;
}

// The main building and the restricted cards are ruled out on every server, the restricted buff
// buildings only off tournament servers. The tower switch is separate from the server kind: with
// it off, card 2219 is hidden even on a tournament server.
bool BuildingListView::IsListed(int32_t cardId, bool isTournamentServer, bool allowTournamentTowers) {
  if (cardId == kMainBuilding || GameConst::IsAlwaysRestrictedClanBuilding(cardId)) return false;
  if (!isTournamentServer && GameConst::IsNormalRestrictedBuffBuilding(cardId)) return false;
  return allowTournamentTowers || !IsTournamentOnlyBuilding(cardId);
}

std::string BuildingListView::GetTargetVillageId(const ClanData* clan) const {
  // A village set on the view takes precedence over the clan's own. The result is empty when
  // neither is known, and OnClickBuilding then starts no placement.
  if (!villageId.empty()) return villageId;
  return clan ? clan->villageId.str() : std::string();
}

platform::Routine BuildingListView::OnInitialize() {
  BuildingUI* entryTemplate = buildingTemplate.get();
  // Without a template the entries go in the window itself, where they are drawn and tapped.
  platform::GameObject* home = entryTemplate ? entryTemplate->gameObject().parent() : &gameObject();
  buildingUIs_ = std::make_unique<UIElementCache<BuildingUI>>(entryTemplate, kInitialEntries,
                                                              [home] { return MakeBuildingEntry(home); });
  // The entries made in advance carry no card yet, so they stay hidden until OnLoadDataUI fills
  // them.
  HideEntries(0);
  if (UIElementHost* host = uiElementHost.get()) {
    SetText(host->FindText(UIElementType::LevelNumber), "");
    SetText(host->FindText(UIElementType::Diamond), "");
  }
  co_yield BaseView::OnInitialize();
}

void BuildingListView::HideEntries(int from) {
  if (buildingUIs_) buildingUIs_->HideAll(from);
}

void BuildingListView::OnLoadDataUI(BaseViewParamRef param) {
  if (IsClanDataInvalid()) {
    Close();
    return;
  }
  // Asks for a fresh record but does not wait for it. The list below is built from the one held
  // now, and the reply updates the counters later through UpdateClanData.
  if (ILocalPlayer* player = myCharacter()) {
    const ISession* session = platform::Service<ISession>::Get();
    player->RequestGetClanData(player->clanId(), session ? session->GetApiToken() : 0);
  }
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  // Without a configuration the tournament towers stay off the list.
  const bool towers = config && config->isUseTournamentBuilding;
  const bool tournament = hub && hub->IsTournament();
  shown_ = 0;
  if (const BM::IDataHolder* cards = platform::Service<BM::IDataHolder>::Get(); cards && buildingUIs_)
    for (const auto& card : cards->GetCards()) {
      if (!card || card->equipmentType != BM::EquipmentType::Building || !IsListed(card->id, tournament, towers))
        continue;
      BuildingUI* entry = buildingUIs_->GetElement(shown_);
      if (!entry) break;
      // Counted only after an entry was obtained, so shown_ is both the number of filled entries
      // and the index of the next one.
      ++shown_;
      platform::Ref<BuildingListView> self(this);
      entry->Load(*card, [self](int32_t id) {
        if (BuildingListView* view = self.get()) view->OnClickBuilding(id);
      });
    }
  // Entries from an earlier opening may be left over: with six shown before and four now, those at
  // index 4 and 5 are hidden here.
  HideEntries(shown_);
  const auto clan = HeldClan();
  // The service hands out a const record while the window port takes a mutable one. The cast only
  // bridges the two types, as UpdateClanData just reads it.
  UpdateClanData(std::const_pointer_cast<ClanData>(clan));
  BaseView::OnLoadDataUI(param);
}

std::vector<int32_t> BuildingListView::ShownCardIds() const {
  std::vector<int32_t> ids;
  if (!buildingUIs_) return ids;
  // Hidden entries keep their last card id, so the active state decides what counts as shown.
  for (BuildingUI* entry : buildingUIs_->Elements())
    if (entry && entry->gameObject().activeSelf()) ids.push_back(entry->cardId);
  return ids;
}

void BuildingListView::UpdateClanData(const std::shared_ptr<ClanData>& clanData) {
  // Replies can arrive while the window is closed; they are dropped here, and the next opening
  // reads the held record again.
  if (!IsOpen() || !clanData) return;
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  SetText(host->FindText(UIElementType::Diamond), std::to_string(clanData->diamond));
  std::string count = std::to_string(clanData->GetBuildingNumber());
  count += "/";
  count += std::to_string(clanData->GetMaxBuilding());
  SetText(host->FindText(UIElementType::LevelNumber), count);
}

// The checks run in order of price, building limit and protection, and the first that fails shows
// its notice and leaves the menu open. The limit is reached when the numbers are equal: 5 of 5 is
// refused, 4 of 5 passes.
void BuildingListView::OnClickBuilding(int32_t buildingCardId) {
  const BM::IDataHolder* cards = platform::Service<BM::IDataHolder>::Get();
  const auto card = cards ? cards->GetCard(buildingCardId) : nullptr;
  const auto clan = HeldClan();
  if (!card || !clan) return;
  const BM::CurrencyData* cost = FirstCost(*card);
  if (clan->diamond < (cost ? cost->value : 0)) return Notify(kNotEnoughDiamondDialog, false);
  if (clan->GetBuildingNumber() >= clan->GetMaxBuilding()) return Notify(kBuildingLimitDialog, false);
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const bool tournament = hub && hub->IsTournament();
  // Protection blocks building only off tournament servers. It is judged by the hub's clock, with
  // the local UTC time used when there is no hub.
  if (!tournament && clan->IsProtected(hub ? hub->CurrentTime() : platform::DateTime::UtcNow()))
    return Notify(kProtectedDialog, false);
  const std::string target = GetTargetVillageId(clan.get());
  if (!target.empty())
    if (BuildingPlacementController* controller = BuildingPlacementController::Instance())
      controller->StartPlacement(buildingCardId, target);
  Close();
}

void BuildingListView::OnClosed() {
  HideEntries(0);
  BaseView::OnClosed();
}
