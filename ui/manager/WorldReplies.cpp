/*
 * Passes world events and server replies on to the windows that show them; a window that is not
 * found is skipped. Register creates the EventBridge, which listens to the item event and the
 * HUD's stop button until Unregister or destruction removes it. Item events come back through the
 * bridge to OnEvenItemData, which acts on removals. BuildClanRecruitment goes the other way and
 * reads a settings panel into a record.
 */
#include "ui/manager/WorldReplies.h"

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
#include "ui/manager/LoadingOverlay.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/IClanRecruitSettingPanel.h"
#include "ui/ports/ICraftWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/ILoadingView.h"
#include "ui/ports/INewArenaManagerClient.h"
#include "ui/ports/ISeasonEventWindow.h"

using namespace KDR::DataModels::BaseModels;

namespace {
using ItemOp = CharacterItemsEvents::EvenItemData::Operation;
}  // namespace

// The item bus event and the HUD's navigation stop button, for as long as the UI manager lives.
class WorldReplies::EventBridge {
 public:
  // The HUD is looked up once, here. Without one the stop button stays unconnected, but the item
  // event is still registered.
  explicit EventBridge(UIManager& m) : m_(m) {
    if (auto* hud = m.FindViewWith<IHudWorld>()) {
      // Kept as a component Ref so that the destructor can ask for the HUD again instead of
      // relying on a stored interface pointer.
      hud_ = dynamic_cast<platform::Component*>(hud);
      stopId_ = hud->OnClickNavigationStop().Subscribe([](const std::string& clientToken) {
        if (ISession* session = platform::Service<ISession>::Get()) session->StopGoTo(clientToken);
      });
    }
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &EventBridge::OnEvenItemData));
  }
  ~EventBridge() {
    // Must name the same object and method as the registration, or the dispatcher would keep a
    // handler into a destroyed bridge.
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &EventBridge::OnEvenItemData));
    if (auto* hud = dynamic_cast<IHudWorld*>(hud_.get())) hud->OnClickNavigationStop().Unsubscribe(stopId_);
  }
  // The dispatcher knows this object by its address and stopId_ stands for one subscription; a
  // copy's destructor would cancel the subscription of the original.
  EventBridge(const EventBridge&) = delete;
  EventBridge& operator=(const EventBridge&) = delete;

 private:
  void OnEvenItemData(const CharacterItemsEvents::EvenItemData& e) {
    m_.OnEvenItemData(e.LocalEquipment, static_cast<int32_t>(e.Op));
  }
  UIManager& m_;
  platform::Ref<platform::Component> hud_;
  int stopId_ = 0;
};

WorldReplies::WorldReplies(UIManager& m) : m_(m) {}
// Defined here because unique_ptr needs the complete EventBridge type to delete it.
WorldReplies::~WorldReplies() = default;

void WorldReplies::Register() {
  // A second call keeps the existing bridge, so no handler is registered twice.
  if (!eventBridge) eventBridge = std::make_unique<EventBridge>(m_);
}

// Destroying the bridge removes its handlers; a later Register builds a new one and looks the HUD
// up again.
void WorldReplies::Unregister() { eventBridge.reset(); }

void WorldReplies::OnEvenItemData(const std::shared_ptr<Equipment>& equipment, int32_t op) {
  if (op != static_cast<int32_t>(ItemOp::Remove) || !equipment) return;
  if (auto* inventory = m_.FindViewWith<IInventoryRemoval>()) inventory->UITweenRemoveEquipment(equipment);
  if (auto* craft = m_.FindViewWith<ICraftWindow>()) craft->OnRemoveEquipment(equipment);
  // The building window hears of the removal only while it is open; the other windows are told
  // whenever they are found.
  if (BaseView* building = m_.FindBaseViewWith<IBuildingWindow>(); building && building->IsOpen())
    if (auto* info = dynamic_cast<IBuildingWindow*>(building)) info->OnPlayerEquipmentRemoved(equipment);
  if (auto* character = m_.FindViewWith<ICharacterInfoWindow>()) character->ReloadAll(equipment);
}

void WorldReplies::OnGetGameDataConfig(std::shared_ptr<const GameDataConfig> config) {
  if (!config) return;
  if (auto* hud = m_.FindViewWith<IHudWorld>()) hud->OnGetGameDataConfig(config);
  if (auto* events = m_.FindViewWith<ISeasonEventWindow>()) events->OnHaveGameDataConfig(config->seasonEventType);
  // Has to come before LoadingView() is read below, so that the reference is set up when the cast
  // looks at it.
  m_.EnsureLoadingViewRef();
  if (auto* loadingReader = dynamic_cast<IGameConfigReader*>(m_.Loading().LoadingView()))
    loadingReader->OnGetGameDataConfig(config);
}

void WorldReplies::OnLocalPlayerLandTypeChange(LandType newLandType) {
  if (ISession* session = platform::Service<ISession>::Get()) session->SetMyLandType(newLandType);
  if (auto* hud = m_.FindViewWith<IHudWorld>()) hud->OnLocalPlayerLandTypeChange(newLandType);
}

void WorldReplies::HandleResponse(const SeasonEventResponse& response) {
  if (auto* events = m_.FindViewWith<ISeasonEventWindow>()) events->HandleServerResponse(response);
}

void WorldReplies::UpdateFactionWarTimeMatch(int32_t battleArenaId, ITeamBattleUI& teamBattleUI) {
  INewArenaManagerClient* proxies = platform::Service<INewArenaManagerClient>::Get();
  // Without a proxy for this arena the clock keeps the text it has.
  if (const IArenaProxy* proxy = proxies ? proxies->TryGetProxy(battleArenaId) : nullptr)
    teamBattleUI.SetTimeText(m_.GetTimeText(proxy->remainingPhaseTime()));
}

std::shared_ptr<ClanRecruitment> WorldReplies::BuildClanRecruitment(platform::Component* clanRecruitSettingPanel) {
  // The cast gives null both for a null component and for one that is not a recruitment panel, so
  // one check covers both.
  auto* panel = dynamic_cast<IClanRecruitSettingPanel*>(clanRecruitSettingPanel);
  if (!panel) {
    platform::Debug::LogError("UIManager BuildClanRecruitment: no recruitment settings panel");
    return nullptr;
  }
  auto recruitment = std::make_shared<ClanRecruitment>();
  recruitment->isCruiting = panel->isCruiting();
  recruitment->recruitType = panel->recruitType();
  platform::Transform* content = panel->contentRecruitElements();
  // Without a content container the record still carries the two panel settings, with an empty
  // condition list.
  const int count = content ? content->childCount() : 0;
  for (int i = 0; i < count; ++i) {
    platform::Transform* child = content->GetChild(i);
    // Only rows visible in the hierarchy count; a hidden row adds no condition. The kept ones
    // follow child order.
    if (!child || !child->gameObject().activeInHierarchy()) continue;
    auto* element = child->gameObject().GetComponent<IClanRecruitElement>();
    std::shared_ptr<ClanRecruitCondition> condition = element ? element->clanRecruitConditionData() : nullptr;
    // A condition whose type is not a defined enum value is dropped, and the remaining rows are
    // still read.
    if (!condition || !KDR::EnumIsDefined(condition->recruitElementType)) continue;
    recruitment->recruitConditions.push_back(std::move(condition));
  }
  return recruitment;
}
