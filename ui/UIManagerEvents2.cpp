// More of the UI manager's subscriptions and shared reply handlers: item removals, the navigation
// stop button, the game configuration, the land type, the season reply, the faction-war clock and
// the clan recruitment settings.
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/SeasonRecords.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/IClanRecruitSettingPanel.h"
#include "ui/ports/ICraftWindow.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/ILoadingView.h"
#include "ui/ports/INewArenaManagerClient.h"
#include "ui/ports/ISeasonEventWindow.h"

using namespace KDR::DataModels::BaseModels;

namespace {

using ItemOp = CharacterItemsEvents::EvenItemData::Operation;

// The item bus event and the HUD's navigation stop button, for as long as the UI manager lives.
class WorldEventBridge {
 public:
  // The HUD is looked up just once, here. With no HUD view, hud_ stays empty and stopId_ stays 0,
  // yet the item event is still registered, so item removals reach the manager either way.
  explicit WorldEventBridge(UIManager& m) : m_(m) {
    if (auto* hud = m.FindViewWith<IHudWorld>()) {
      hud_ = dynamic_cast<platform::Component*>(hud);
      // The handler captures nothing and looks the session up at each click, so it holds no
      // pointer to a session that may since have been replaced.
      stopId_ = hud->OnClickNavigationStop().Subscribe([](const std::string& clientToken) {
        if (ISession* session = platform::Service<ISession>::Get()) session->StopGoTo(clientToken);
      });
    }
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &WorldEventBridge::OnEvenItemData));
  }
  // Undoes the constructor. The dispatcher holds a handler bound to this object, so leaving it
  // registered would call into freed memory. The HUD may have been destroyed first; then the
  // reference yields null and there is nothing left to unsubscribe from.
  ~WorldEventBridge() {
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &WorldEventBridge::OnEvenItemData));
    if (auto* hud = dynamic_cast<IHudWorld*>(hud_.get())) hud->OnClickNavigationStop().Unsubscribe(stopId_);
  }
  // A copy would share stopId_ and run the same teardown, cutting the subscription while the other
  // object still relies on it.
  WorldEventBridge(const WorldEventBridge&) = delete;
  WorldEventBridge& operator=(const WorldEventBridge&) = delete;

 private:
  // The operation travels as a plain integer; UIManager::OnEvenItemData compares it with
  // ItemOp::Remove cast the same way.
  void OnEvenItemData(const CharacterItemsEvents::EvenItemData& e) {
    m_.OnEvenItemData(e.LocalEquipment, static_cast<int32_t>(e.Op));
  }
  UIManager& m_;
  platform::Ref<platform::Component> hud_;
  int stopId_ = 0;
};

}  // namespace

void UIManager::RegisterWorldEvents() {
  // Later calls find the bridge in place and do nothing. A second bridge would deliver each
  // removal twice.
  if (!worldEventBridge) worldEventBridge = std::make_shared<WorldEventBridge>(*this);
}

void UIManager::OnEvenItemData(const std::shared_ptr<Equipment>& equipment, int32_t op) {
  // Only removals that carry an item go on; other operations on the bus are ignored here.
  if (op != static_cast<int32_t>(ItemOp::Remove) || !equipment) return;
  if (auto* inventory = FindViewWith<IInventoryRemoval>()) inventory->UITweenRemoveEquipment(equipment);
  if (auto* craft = FindViewWith<ICraftWindow>()) craft->OnRemoveEquipment(equipment);
  // The building window is told only while it is open, whereas the inventory, craft and character
  // windows are told whenever they are found.
  if (BaseView* building = FindBaseViewWith<IBuildingWindow>(); building && building->IsOpen())
    if (auto* info = dynamic_cast<IBuildingWindow*>(building)) info->OnPlayerEquipmentRemoved(equipment);
  if (auto* character = FindViewWith<ICharacterInfoWindow>()) character->ReloadAll(equipment);
}

void UIManager::OnGetGameDataConfig(std::shared_ptr<const GameDataConfig> config) {
  if (!config) return;
  if (auto* hud = FindViewWith<IHudWorld>()) hud->OnGetGameDataConfig(config);
  // The overlay reference is resolved lazily, so it may still be empty when the configuration
  // arrives. Without this call the cast below would find nothing and the loading view would miss
  // the configuration.
  EnsureLoadingViewRef();
  if (auto* loadingReader = dynamic_cast<IGameConfigReader*>(loadingView.get()))
    loadingReader->OnGetGameDataConfig(config);
}

void UIManager::OnLocalPlayerLandTypeChange(LandType newLandType) {
  // Session and HUD are updated independently: a missing one does not keep the other from learning
  // the new land type.
  if (ISession* session = platform::Service<ISession>::Get()) session->SetMyLandType(newLandType);
  if (auto* hud = FindViewWith<IHudWorld>()) hud->OnLocalPlayerLandTypeChange(newLandType);
}

void UIManager::HandleResponse(const SeasonEventResponse& response) {
  if (auto* events = FindViewWith<ISeasonEventWindow>()) events->HandleServerResponse(response);
}

void UIManager::UpdateFactionWarTimeMatch(int32_t battleArenaId, ITeamBattleUI& teamBattleUI) {
  INewArenaManagerClient* proxies = platform::Service<INewArenaManagerClient>::Get();
  // With no client service, or no proxy for this arena id, the text already on the battle UI is
  // left as it is.
  if (const IArenaProxy* proxy = proxies ? proxies->TryGetProxy(battleArenaId) : nullptr)
    teamBattleUI.SetTimeText(GetTimeText(proxy->remainingPhaseTime()));
}

// Reads the panel's current state into a new record. Callers must tell two results apart: null
// means the component was not a settings panel, while a record with no conditions means that no
// row qualified.
std::shared_ptr<ClanRecruitment> UIManager::BuildClanRecruitment(platform::Component* clanRecruitSettingPanel) {
  auto* panel = dynamic_cast<IClanRecruitSettingPanel*>(clanRecruitSettingPanel);
  if (!panel) {
    platform::Debug::LogError("UIManager BuildClanRecruitment: no recruitment settings panel");
    return nullptr;
  }
  auto recruitment = std::make_shared<ClanRecruitment>();
  recruitment->isCruiting = panel->isCruiting();
  recruitment->recruitType = panel->recruitType();
  platform::Transform* content = panel->contentRecruitElements();
  // A panel without a content node counts as having zero rows, so the two plain settings are still
  // returned.
  const int count = content ? content->childCount() : 0;
  for (int i = 0; i < count; ++i) {
    platform::Transform* child = content->GetChild(i);
    // The test is on the whole hierarchy, so a row that is itself switched on but sits under a
    // hidden parent is skipped too.
    if (!child || !child->gameObject().activeInHierarchy()) continue;
    auto* element = child->gameObject().GetComponent<IClanRecruitElement>();
    std::shared_ptr<ClanRecruitCondition> condition = element ? element->clanRecruitConditionData() : nullptr;
    // Drops rows without data and rows whose type is not a defined enum value. Of four rows where
    // the second is hidden and the third has an undefined type, the first and fourth are kept, in
    // that order.
    if (!condition || !KDR::EnumIsDefined(condition->recruitElementType)) continue;
    recruitment->recruitConditions.push_back(std::move(condition));
  }
  return recruitment;
}
