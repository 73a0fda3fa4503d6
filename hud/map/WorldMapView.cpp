/*
 * Draws the centre land as a picture that the player can zoom and pan, with three tabs of marks
 * whose panels are shown one at a time. Loading resets the selection, rebuilds the marks from the
 * land data, reads the VIP bonuses again and fades the map in. A tap on a mark goes through
 * OnClickObjectSelection, which keeps the mark's button in selected, and OnClickMove later reads
 * the target cell from that button's text. The zoom slider's value times initScale gives the
 * picture's scale, from which the pan limits are taken.
 */
#include "hud/map/WorldMapView.h"

#include "hud/map/MapDialog.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "data/records/SeasonRecords.h"
#include "events/ports/ISession.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/DragDrop.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/widgets/TabsUI.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace SceneUtils = KDR::Scene::SceneUtils;
using BM::VipBonusType;

namespace {

using hudfeature::Hub;
using hudfeature::Session;

constexpr float kFadeSeconds = 0.2f;
// Zoom values under this put the picture back at its start: 1.05 recentres it, while 1.1 does not.
constexpr float kRecentreBelow = 1.1f;

void SetSize(platform::Image* image, platform::Vector2Int size) {
  if (!image) return;
  if (platform::RectTransform* rect = image->rectTransform())
    rect->SetSizeDelta({static_cast<float>(size.x), static_cast<float>(size.y)});
}

platform::Button* ButtonOf(TabButtonUI* tab) { return tab ? tab->uiButton.get() : nullptr; }

void SetTabInteractable(TabsUI* tabs, int index, bool on) {
  if (!tabs || index < 0 || index >= static_cast<int>(tabs->buttons.size())) return;
  if (platform::Button* b = ButtonOf(tabs->buttons[static_cast<std::size_t>(index)].get())) b->SetInteractable(on);
}

}  // namespace

void WorldMapView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) {
    fadeGroup = host->FindFadeGroup(UIElementType::Parent);
    mapHolder = host->FindSceneObject(UIElementType::Map);
    zoom = host->FindSlider(UIElementType::Zoom);
    myPos = host->FindButtonUI(UIElementType::Position);
    whiteZone = host->FindImage(UIElementType::WhiteZone);
    undeadZone = host->FindImage(UIElementType::UndeadZone);
    greenZone = host->FindImage(UIElementType::GreenZone);
    buttonGoto = host->FindButtonUI(UIElementType::GoTo);
    buttonUnlockIngredientMap = host->FindButtonUI(UIElementType::IngredientMap);
    buttonUnlockEventItemMap = host->FindButtonUI(UIElementType::EventMap);
    description = host->FindText(UIElementType::Description);
  }
  if (MapVillagePanel* p = mapVillagePanel.get()) p->CachingUIElementType();
  if (MapIngredientPanel* p = mapIngredientPanel.get()) p->CachingUIElementType();
  if (MapIngredientPanel* p = mapEventItemPanel.get()) p->CachingUIElementType();
  if (LandImformationPanel* p = landImformationPanel.get()) p->Init();
  if (platform::GameObject* picture = mapHolder.get()) mapStartPosition_ = picture->transform().localPosition();
  if (platform::DragDrop* pan = dragDrop.get()) pan->RememberStartPosition();
  UIExtension::DisableCanvas(fadeGroup.get());
}

platform::Routine WorldMapView::OnInitialize() {
  if (TabsUI* tabs = tabsUi.get()) {
    tabs->Initialize();
    tabs->OnTabChange.AddListener([this](int index) { OnTabChange(index); });
  }
  if (MapVillagePanel* p = mapVillagePanel.get()) p->Initialize(this);
  if (MapIngredientPanel* p = mapIngredientPanel.get()) p->Initialize(MapItem::Ingredient, this);
  if (MapIngredientPanel* p = mapEventItemPanel.get()) p->Initialize(MapItem::EventItem, this);
  co_return;
}

// The order matters in several places. The selection is cleared before ReloadVipPermission, which
// enables the move button by it; the item panels are hidden before SetupCenterLand fills them; and
// GetLandConfig runs before ShowLandInfoAtPlayerPosition, which hands the stored zone settings to
// the land panel. Without centre land data the picture keeps its former size and scale, and the
// rest still loads.
void WorldMapView::OnLoadDataUI(BaseViewParamRef param) {
  ClearSelectedUI();
  const float zoomValue = zoom.get() ? zoom->value() : 1.0f;
  dragSpeed_ = MapScale::GetZoomValue(zoomValue);
  SetDragArea();
  ResetDragPosition();
  WorldManager* world = WorldManager::Instance();
  RuntimeLandData* centerLand = world ? world->GetLandData(WorldManager::CENTER_LAND_NAME) : nullptr;
  if (MapIngredientPanel* p = mapIngredientPanel.get()) p->HideAllObjectOnLoadData();
  if (MapIngredientPanel* p = mapEventItemPanel.get()) p->HideAllObjectOnLoadData();
  if (centerLand) SetupCenterLand(*centerLand);
  if (MapVillagePanel* p = mapVillagePanel.get())
    p->SetupMapElement([this](ObjectSelection& s) { OnClickObjectSelection(s); });
  RefreshAreaClashMap();
  UpdateMyPosition();
  // Loading can happen more than once, so the flag keeps a single listener on the slider; a second
  // would handle every zoom change twice.
  if (platform::Slider* slider = zoom.get(); slider && !zoomBound_) {
    slider->onValueChanged.AddListener([this](float v) { OnZoomChanged(v); });
    zoomBound_ = true;
  }
  ReloadVipPermission();
  ShowArenaIcon();
  if (TabsUI* tabs = tabsUi.get()) tabs->SetTab(kTabPlaces);
  OnTabChange(kTabPlaces);
  GetLandConfig();
  ShowLandInfoAtPlayerPosition();
  CloseDefaultView();
  BaseView::OnLoadDataUI(std::move(param));
  StartCoroutine(FadeIn());
}

// The zone count is the radius without sea divided by the zone size, so a radius of 440 with zones
// of 40 gives 11. The event item panel is filled only when the game config drops event items.
void WorldMapView::SetupCenterLand(const RuntimeLandData& centerLand) {
  const platform::Vector2Int withoutSea = centerLand.LandRadiusWithoutSea();
  const int32_t zoneSize = centerLand.ZoneSize();
  // A land without zones has none to mark.
  const int32_t zones = zoneSize > 0 ? KDR::Numeric::Div(withoutSea.x, zoneSize) : 0;
  const auto onSelected = [this](ObjectSelection& s) { OnClickObjectSelection(s); };
  if (MapIngredientPanel* p = mapIngredientPanel.get()) {
    p->SetupIngredientItemMap(centerLand, zones, onSelected);
    p->DisableZoneMapBackground();
  }
  if (DropsEventItems())
    if (MapIngredientPanel* p = mapEventItemPanel.get()) {
      p->SetupIngredientItemMap(centerLand, zones, onSelected);
      p->DisableZoneMapBackground();
    }
  SetSize(whiteZone.get(), withoutSea - platform::Vector2Int{10, 10});
  SetSize(undeadZone.get(), centerLand.Config().UndeadTotalRadius());
  SetSize(greenZone.get(), centerLand.Config().GrassTotalRadius());
  if (const auto scale = MapScale::InitScale(withoutSea.x)) {
    initScale = *scale;
    // The picture is the land without its sea, less 10 cells at each side: 860 units at zoom 1.
    if (platform::GameObject* picture = mapHolder.get())
      if (auto* rect = picture->GetComponent<platform::RectTransform>()) {
        const float side = static_cast<float>(2 * withoutSea.x - 20);
        rect->SetSizeDelta({side, side});
      }
  } else {
    // The earlier initScale is kept and still applied below, so an unusable radius does not leave
    // the picture without a scale.
    platform::Debug::LogWarning("[WorldMapView] The centre land's radius " + std::to_string(withoutSea.x) +
                                " leaves no map to scale; the scale stays " + KDR::Numeric::ToText(initScale));
  }
  const float zoomValue = zoom.get() ? zoom->value() : 1.0f;
  if (platform::GameObject* picture = mapHolder.get()) {
    platform::Vector3 scale = picture->transform().localScale();
    scale.x = scale.y = zoomValue * initScale;
    picture->transform().SetLocalScale(scale);
  }
}

// The scale and the speed are set before SetDragArea, which reads the first from the picture's
// transform and copies the second to the DragDrop. With initScale 2, a slider value of 1.5 gives a
// scale of 3.
void WorldMapView::OnZoomChanged(float value) {
  if (platform::GameObject* picture = mapHolder.get())
    picture->transform().SetLocalScale({initScale * value, initScale * value, value});
  dragSpeed_ = MapScale::GetZoomValue(value);
  if (value < kRecentreBelow) ResetDragPosition();
  SetDragArea();
}

// Relies on the current scale and dragSpeed_ being set already. The size read here is the
// picture's unscaled one, so the scale goes to GetDragArea as a separate value.
void WorldMapView::SetDragArea() {
  platform::GameObject* picture = mapHolder.get();
  if (!picture) return;
  platform::Vector2 viewport;
  // The viewport's own size: a layout may stretch it over its parent, which leaves its size delta 0.
  if (platform::RectTransform* rect = parentRect.get()) {
    const platform::Rect shown = rect->rect();
    viewport = {shown.width, shown.height};
  }
  platform::Vector2 size;
  if (auto* rect = picture->GetComponent<platform::RectTransform>()) size = rect->sizeDelta();
  dragArea_ = MapScale::GetDragArea(viewport, size, picture->transform().localScale().x);
  if (platform::DragDrop* pan = dragDrop.get()) {
    pan->speed = dragSpeed_;
    pan->SetClampArea(dragArea_.min, dragArea_.max);
  }
}

// The DragDrop holds its own start from RememberStartPosition, so mapStartPosition_ serves only
// when there is none.
void WorldMapView::ResetDragPosition() {
  if (platform::DragDrop* pan = dragDrop.get()) return pan->ResetPosition();
  if (platform::GameObject* picture = mapHolder.get()) picture->transform().SetLocalPosition(mapStartPosition_);
}

void WorldMapView::OnUpdate() { UpdateMyPosition(); }

void WorldMapView::OnClosed() {
  LoadDefaultView();
  BaseView::OnClosed();
}

void WorldMapView::ClearSelectedUI() {
  SceneUtils::SetText(description, "");
  if (MapVillagePanel* p = mapVillagePanel.get()) p->ClearSelected();
  selected = nullptr;
}

// World coordinates are used as local positions without conversion, so the marker relies on its
// parent being laid out in cells. Making it the last sibling keeps it drawn over its neighbours,
// also after new marks are added.
void WorldMapView::UpdateMyPosition() {
  ISession* session = Session();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  TabButtonUI* marker = myPos.get();
  if (!me || !marker) return;
  const platform::Vector2 at = me->position();
  marker->transform().SetLocalPosition({at.x, at.y, 0});
  marker->transform().SetAsLastSibling();
  SceneUtils::SetText(marker->text, ObjectSelection::CoordinateText(at));
}

// Villages share the grass settings. A zone type not listed leaves the panel showing what it had.
void WorldMapView::ShowLandInfo(RuntimeZoneType zoneType) {
  LandImformationPanel* panel = landImformationPanel.get();
  if (!panel) return;
  switch (zoneType) {
    case RuntimeZoneType::Grass:
    case RuntimeZoneType::Village: panel->SetupLandByRuntime(RuntimeZoneType::Grass, grassZoneConfig); break;
    case RuntimeZoneType::Undead: panel->SetupLandByRuntime(RuntimeZoneType::Undead, undeadZoneConfig); break;
    case RuntimeZoneType::White: panel->SetupLandByRuntime(RuntimeZoneType::White, whiteZoneConfig); break;
    default: break;
  }
}

void WorldMapView::ShowLandInfoAtPlayerPosition() {
  ISession* session = Session();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  WorldManager* world = WorldManager::Instance();
  if (!me || !world) return;
  const platform::Vector2 at = me->position();
  // Positions can be fractional while zones are looked up by cell, so 12.7 becomes 13.
  const platform::Vector2Int cell{KDR::Numeric::RoundToInt(at.x), KDR::Numeric::RoundToInt(at.y)};
  if (const auto zone = world->GetLandZone(cell)) ShowLandInfo(*zone);
}

void WorldMapView::GetLandConfig() {
  WorldManager* world = WorldManager::Instance();
  const auto config = world ? world->CurrentWorldConfig() : nullptr;
  if (!config) return;
  for (const auto& land : config->landConfigs) {
    if (land.landName != WorldManager::CENTER_LAND_NAME) continue;
    grassZoneConfig = land.grassArea;
    undeadZoneConfig = land.undeadArea;
    whiteZoneConfig = land.whiteArea;
  }
}

// The mark's text matters beyond display: OnClickMove parses the target from it, while the
// position here serves only to find the zone. The move button is enabled only with the bonus,
// since without it ReloadVipPermission has already enabled it for the preview.
void WorldMapView::OnClickObjectSelection(ObjectSelection& selection) {
  selected = selection.tabButtonUI;
  const platform::Vector2Int cell{KDR::Numeric::RoundToInt(selection.position.x),
                                  KDR::Numeric::RoundToInt(selection.position.y)};
  if (WorldManager* world = WorldManager::Instance())
    if (const auto zone = world->GetLandZone(cell)) ShowLandInfo(*zone);
  if (VipValue(static_cast<int32_t>(VipBonusType::AutoMove)) != 0)
    if (platform::Button* b = ButtonOf(buttonGoto.get())) b->SetInteractable(true);
  const TabButtonUI* marker = selection.tabButtonUI.get();
  const std::string coordinates = marker && marker->text.get() ? marker->text->text() : std::string();
  SceneUtils::SetText(description, selection.name + "\n" + coordinates);
}

void WorldMapView::OnClickMove() {
  TabButtonUI* marker = selected.get();
  if (!marker || VipValue(static_cast<int32_t>(VipBonusType::AutoMove)) == 0) return;
  const std::string text = marker->text.get() ? marker->text->text() : std::string();
  // A target that cannot be read is refused before the player is asked to confirm it.
  std::string why;
  const auto target = ObjectSelection::ParseCoordinateText(text, &why);
  if (!target) {
    platform::Debug::LogWarning("[WorldMapView] No auto-move: " + why);
    return;
  }
  // The cell is captured by value, so selecting another mark cannot change a trip being confirmed.
  // The session is fetched again because it may be gone by the time the player answers.
  Notify(MapDialog(757), [this, cell = *target] {
    ISession* session = Session();
    if (!session) return;
    session->AutoMove(cell.x, cell.y, session->GetClientToken());
    Close();
  });
}

float WorldMapView::VipValue(int32_t bonusType) const {
  ISession* session = Session();
  return session ? session->GetVipStatValue(static_cast<VipBonusType>(bonusType)) : 0.0f;
}

bool WorldMapView::DropsEventItems() const {
  BM::IDataHub* hub = Hub();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  return config && config->DropEventItem;
}

// Runs on each load, so old listeners are removed first; otherwise one tap would act several
// times, or still lead to the preview after the bonus was gained. With the bonus the move button
// waits for a selected mark; without it the button is on at once, because its tap only leads to
// the preview.
void WorldMapView::ReloadVipPermission() {
  if (platform::Button* go = ButtonOf(buttonGoto.get())) {
    go->onClick.RemoveAllListeners();
    if (VipValue(static_cast<int32_t>(VipBonusType::AutoMove)) != 0) {
      go->onClick.AddListener([this] { OnClickMove(); });
      go->SetInteractable(selected.get() != nullptr);
    } else {
      go->onClick.AddListener([this] { OnClickPreviewAutoMove(); });
      go->SetInteractable(true);
    }
  }
  SetupMapTab(static_cast<int32_t>(VipBonusType::IngredientMap), kTabIngredient, buttonUnlockIngredientMap.get(),
              false);
  SetupMapTab(static_cast<int32_t>(VipBonusType::EventItemMap), kTabEventItem, buttonUnlockEventItemMap.get(), true);
}

// Past the event item check, the unlock button and the tab are opposites: a nonzero bonus hides
// the button and opens the tab, while 0 shows the button, closes the tab and ties the button to
// the preview.
void WorldMapView::SetupMapTab(int32_t bonusType, int tab, TabButtonUI* unlockButton, bool eventItemMap) {
  TabsUI* tabs = tabsUi.get();
  if (eventItemMap && !DropsEventItems()) {
    if (unlockButton) unlockButton->gameObject().SetActive(false);
    // The tab stays open to taps although it has no map to show, so that a tap can reach
    // OnTabChange and its notice.
    SetTabInteractable(tabs, tab, true);
    return;
  }
  platform::Button* unlock = ButtonOf(unlockButton);
  if (unlock) unlock->onClick.RemoveAllListeners();
  const bool has = VipValue(bonusType) != 0;
  if (unlockButton) unlockButton->gameObject().SetActive(!has);
  SetTabInteractable(tabs, tab, has);
  if (!has && unlock) {
    if (eventItemMap)
      unlock->onClick.AddListener([this] { OnClickPreviewEventItemMap(); });
    else
      unlock->onClick.AddListener([this] { OnClickPreviewIngredientMap(); });
  }
}

void WorldMapView::OnClickPreviewIngredientMap() {
  OnClickPreview(755, static_cast<int32_t>(VipBonusType::IngredientMap));
}
void WorldMapView::OnClickPreviewEventItemMap() {
  OnClickPreview(801, static_cast<int32_t>(VipBonusType::EventItemMap));
}
void WorldMapView::OnClickPreviewAutoMove() { OnClickPreview(756, static_cast<int32_t>(VipBonusType::AutoMove)); }

void WorldMapView::OnClickPreview(int32_t noticeDialog, int32_t bonusType) {
  Close();
  Notify(MapDialog(noticeDialog));
  if (UIManager* m = uiManager.get()) m->NavigationToBuyAuto(this, bonusType);
}

void WorldMapView::NotifyNotDropEventItem() { Notify(MapDialog(800)); }

void WorldMapView::OnClickEventItemTab() {
  if (!DropsEventItems()) NotifyNotDropEventItem();
}

// Enables one panel and disables the other two; an index that is neither of the item tabs falls
// back to the places.
void WorldMapView::OnTabChange(int index) {
  MapVillagePanel* places = mapVillagePanel.get();
  MapIngredientPanel* ingredients = mapIngredientPanel.get();
  MapIngredientPanel* eventItems = mapEventItemPanel.get();
  const auto show = [&](bool placesOn, bool ingredientsOn, bool eventItemsOn) {
    if (places) placesOn ? places->EnableMap() : places->DisableMap();
    if (ingredients) ingredientsOn ? ingredients->EnableMap() : ingredients->DisableMap();
    if (eventItems) eventItemsOn ? eventItems->EnableMap() : eventItems->DisableMap();
  };
  if (index == kTabIngredient) {
    show(false, true, false);
  } else if (index == kTabEventItem) {
    if (!DropsEventItems()) {
      // Returns before show, so the panel that was visible stays as it is.
      NotifyNotDropEventItem();
      return;
    }
    show(false, false, true);
  } else {
    show(true, false, false);
  }
}

void WorldMapView::ShowArenaIcon() {
  BM::IDataHub* hub = Hub();
  const bool tournament = hub && hub->IsTournament();
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  for (const UIElementType type : {UIElementType::PVP, UIElementType::ClanWar, UIElementType::FreeForAll})
    if (TabButtonUI* b = host->FindButtonUI(type)) b->gameObject().SetActive(!tournament);
}

// Takes the first area clash event whose state is neither None nor Completed and whose day is
// active. Data already held is drawn at once; otherwise the marks are cleared and the data is
// requested, for a later call to draw. With no such event the held data, the marks and the
// remembered key all go, so the next event is requested afresh.
void WorldMapView::RefreshAreaClashMap() {
  MapVillagePanel* places = mapVillagePanel.get();
  IEventManager* events = platform::Service<IEventManager>::Get();
  if (!places || !events) return;
  BM::IDataHub* hub = Hub();
  const platform::DateTime now = hub ? hub->ServerNow() : platform::DateTime::Now();
  std::shared_ptr<GameEventData> current;
  for (const auto& event : events->GetLocalGameEventDatas()) {
    if (!event || event->eventId != BM::GameEventId::AreaClash) continue;
    if (event->state == BM::GameEventState::None || event->state == BM::GameEventState::Completed) continue;
    if (!events->IsInActiveDay(*event, now)) continue;
    current = event;
    break;
  }
  if (!current) {
    areaClashMapRequestedEventKey.clear();
    events->ClearAreaClashMapData();
    places->ClearAreaClashMap();
    return;
  }
  // The season is part of the key: season 3 with event id 12 gives 3:12, and the same id in
  // another season asks for its own data.
  const std::string key = std::to_string(current->seasonId) + ":" + current->id.str();
  if (const auto data = events->GetAreaClashMapData(key)) {
    places->SetupAreaClashMap(&*data, [this](ObjectSelection& s) { OnClickObjectSelection(s); });
    return;
  }
  places->ClearAreaClashMap();
  // While the key is unchanged, further openings wait for the data instead of asking again.
  if (key == areaClashMapRequestedEventKey) return;
  ISession* session = Session();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  if (!me || !me->isDataInitialized()) return;
  // Recorded only once the character is ready, since a key stored before the checks above would
  // block the retry.
  areaClashMapRequestedEventKey = key;
  me->RequestGetAreaClashMapData(key);
}

// Unscaled time keeps the fade at 0.2 seconds even if the game's time scale is changed or 0. Alpha
// is the elapsed share, so 0.05 seconds gives 0.25. The group is fetched anew each frame because
// it may be gone after a wait.
platform::Routine WorldMapView::FadeIn() {
  platform::CanvasGroup* group = fadeGroup.get();
  if (!group) co_return;
  group->gameObject().SetActive(true);
  group->SetAlpha(0);
  const float start = platform::Time::unscaledTime();
  while (platform::Time::unscaledTime() - start < kFadeSeconds) {
    // Closed before the fade ends: the map stays hidden, not shown again over the HUD.
    if (!IsOpen()) co_return;
    if (platform::CanvasGroup* g = fadeGroup.get())
      g->SetAlpha((platform::Time::unscaledTime() - start) / kFadeSeconds);
    co_yield platform::NextFrame{};
  }
  // The loop can end right after a wait, with no check since, so the view is tested once more
  // before the canvas is enabled.
  if (IsOpen()) UIExtension::EnableCanvas(fadeGroup.get());
}
