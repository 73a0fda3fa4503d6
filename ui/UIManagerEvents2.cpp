// More of the UI manager's subscriptions and shared reply handlers: item removals, the navigation
// stop button, the game configuration, the land type, the season reply, the faction-war clock and
// the clan recruitment settings.
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/SeasonRecords.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "platform/engine/Debug.h"
#include "ui/UIManager.h"
#include "ui/services/IUIManagerServices2.h"

using namespace KDR::DataModels::BaseModels;

namespace {

using ItemOp = CharacterItemsEvents::EvenItemData::Operation;

// The item bus event and the HUD's navigation stop button, for as long as the UI manager lives.
class WorldEventBridge {
 public:
  explicit WorldEventBridge(UIManager& m) : m_(m) {
    if (auto* hud = dynamic_cast<IHudWorld2*>(m.FindViewByTypeName("HUDView"))) {
      hud_ = dynamic_cast<platform::Component*>(hud);
      stopId_ = hud->OnClickNavigationStop().Subscribe([](const std::string& clientToken) {
        if (ISessionWorld2* session = UIManagerServices2::Current().session) session->StopGoTo(clientToken);
      });
    }
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &WorldEventBridge::OnEvenItemData));
  }
  ~WorldEventBridge() {
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &WorldEventBridge::OnEvenItemData));
    if (auto* hud = dynamic_cast<IHudWorld2*>(hud_.get())) hud->OnClickNavigationStop().Unsubscribe(stopId_);
  }
  WorldEventBridge(const WorldEventBridge&) = delete;
  WorldEventBridge& operator=(const WorldEventBridge&) = delete;

 private:
  void OnEvenItemData(const CharacterItemsEvents::EvenItemData& e) {
    m_.OnEvenItemData(e.LocalEquipment, static_cast<int32_t>(e.Op));
  }
  UIManager& m_;
  platform::Ref<platform::Component> hud_;
  int stopId_ = 0;
};

template <class I>
I* ViewAs(const UIManager& m, std::string_view type) {
  return dynamic_cast<I*>(m.FindViewByTypeName(type));
}

}  // namespace

void UIManager::RegisterWorldEvents() {
  if (!worldEventBridge) worldEventBridge = std::make_shared<WorldEventBridge>(*this);
}

void UIManager::OnEvenItemData(const std::shared_ptr<Equipment>& equipment, int32_t op) {
  if (op != static_cast<int32_t>(ItemOp::Remove) || !equipment) return;
  if (auto* inventory = ViewAs<IInventoryRemoval2>(*this, "InventoryView"))
    inventory->UITweenRemoveEquipment(equipment);
  if (auto* craft = ViewAs<ICraftRemoval2>(*this, "CraftView")) craft->OnRemoveEquipment(equipment);
  if (BaseView* building = FindViewByTypeName("BuildingView"); building && building->IsOpen())
    if (auto* info = dynamic_cast<IBuildingInfoRemoval2*>(building)) info->OnPlayerEquipmentRemoved(equipment);
  if (auto* character = ViewAs<ICharacterInfoReload2>(*this, "MyCharacterInfoView")) character->ReloadAll(equipment);
}

void UIManager::OnGetGameDataConfig(std::shared_ptr<const GameDataConfig> config) {
  if (!config) return;
  if (auto* hud = ViewAs<IHudWorld2>(*this, "HUDView")) hud->OnGetGameDataConfig(config);
  EnsureLoadingViewRef();
  if (auto* loadingReader = dynamic_cast<IGameConfigReader2*>(loadingView.get()))
    loadingReader->OnGetGameDataConfig(config);
}

void UIManager::OnLocalPlayerLandTypeChange(LandType newLandType) {
  if (ISessionWorld2* session = UIManagerServices2::Current().session) session->SetMyLandType(newLandType);
  if (auto* hud = ViewAs<IHudWorld2>(*this, "HUDView")) hud->OnLocalPlayerLandTypeChange(newLandType);
}

void UIManager::HandleResponse(const SeasonEventResponse& response) {
  if (auto* events = ViewAs<ISeasonEventWindow2>(*this, "EventView")) events->HandleServerResponse(response);
}

void UIManager::UpdateFactionWarTimeMatch(int32_t battleArenaId, ITeamBattleUI& teamBattleUI) {
  IArenaProxies2* proxies = UIManagerServices2::Current().arenaProxies;
  if (const IArenaProxy* proxy = proxies ? proxies->TryGetProxy(battleArenaId) : nullptr)
    teamBattleUI.SetTimeText(GetTimeText(proxy->remainingPhaseTime()));
}

std::shared_ptr<ClanRecruitment> UIManager::BuildClanRecruitment(platform::Component* clanRecruitSettingPanel) {
  auto* panel = dynamic_cast<IClanRecruitSettingPanel2*>(clanRecruitSettingPanel);
  if (!panel) {
    platform::Debug::LogError("UIManager BuildClanRecruitment: no recruitment settings panel");
    return nullptr;
  }
  auto recruitment = std::make_shared<ClanRecruitment>();
  recruitment->isCruiting = panel->isCruiting();
  recruitment->recruitType = panel->recruitType();
  platform::Transform* content = panel->contentRecruitElements();
  const int count = content ? content->childCount() : 0;
  for (int i = 0; i < count; ++i) {
    platform::Transform* child = content->GetChild(i);
    if (!child || !child->gameObject().activeInHierarchy()) continue;
    auto* element = child->gameObject().GetComponent<IClanRecruitElement2>();
    std::shared_ptr<ClanRecruitCondition> condition = element ? element->clanRecruitConditionData() : nullptr;
    if (!condition || !KDR::EnumIsDefined(condition->recruitElementType)) continue;
    recruitment->recruitConditions.push_back(std::move(condition));
  }
  return recruitment;
}
