/*
 * Prepares the place markers of the map and routes their taps to the host. Fixed places are
 * buttons of the layout that only receive selection data, while villages and area clash buildings
 * take markers from one pool per kind. CachingUIElementType finds the buttons and builds the pools
 * from them, so it has to run before anything is filled; SetupMapElement calls it when needed, but
 * SetupAreaClashMap does nothing until its pool exists. The callback is kept in a shared holder
 * for markers not yet set up and is bound directly to those that are.
 */
#include "hud/map/MapVillagePanel.h"

#include "hud/map/MapDialog.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "data/model/BaseData.h"
#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIExtension.h"
#include "world/view/MapManager.h"

namespace {

// Leaves the name label and the marker itself visible, as both are separate from the picture and
// the coordinate text.
void HideImageAndText(TabButtonUI& marker) {
  if (platform::Image* image = marker.uiImage.get()) image->gameObject().SetActive(false);
  if (platform::Text* text = marker.text.get()) text->gameObject().SetActive(false);
}

// Replaces the marker's taps with one that hands its selection to the host.
void BindTap(TabButtonUI& marker, ObjectSelection& selection, const MapVillagePanel::OnItemSelected& onItemSelected) {
  platform::Button* button = marker.uiButton.get();
  if (!button) return;
  // Also drops the shared listener from TapPassesOn, so one tap reaches the host once, however
  // often the marker is set up again.
  button->onClick.RemoveAllListeners();
  platform::Ref<ObjectSelection> ref(&selection);
  // The callback is copied into the listener, since the reference it came by does not outlive the
  // setup call. The Ref is read again at each tap.
  button->onClick.AddListener([ref, onItemSelected] {
    if (ObjectSelection* s = ref.get(); s && onItemSelected) onItemSelected(*s);
  });
}

// Makes the pool of one marker kind. New markers become siblings of the template. The factory
// keeps the name as a bare pointer, so the caller must pass text that outlives the pool, such as
// the literals used here.
std::unique_ptr<UIElementCache<TabButtonUI>> MakePool(TabButtonUI* markerTemplate, int count, const char* name,
                                                      const std::shared_ptr<MapVillagePanel::OnItemSelected>& host) {
  if (markerTemplate) ObjectSelection::TapPassesOn(*markerTemplate, host);
  return std::make_unique<UIElementCache<TabButtonUI>>(markerTemplate, count, [markerTemplate, name, host] {
    platform::GameObject* parent = markerTemplate ? markerTemplate->gameObject().parent() : nullptr;
    TabButtonUI* marker = ObjectSelection::MakeMarker(parent, name, markerTemplate);
    ObjectSelection::TapPassesOn(*marker, host);
    return marker;
  });
}

int CountOf(const std::vector<platform::Vector3>& positions) { return static_cast<int>(positions.size()); }

}  // namespace

void MapVillagePanel::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) {
    mainVillage = host->FindButtonUI(UIElementType::Village);
    fireCraft = host->FindButtonUI(UIElementType::FireCraft);
    orcVillage = host->FindButtonUI(UIElementType::OrcVillage);
    whiteVillage = host->FindButtonUI(UIElementType::WhiteVillage);
    areaClash = host->FindButtonUI(UIElementType::AreaClash);
    mapVillage = host->FindFadeGroup(UIElementType::Map);
    pvp = host->FindButtonUI(UIElementType::PVP);
    clanWar = host->FindButtonUI(UIElementType::ClanWar);
    freeForAll = host->FindButtonUI(UIElementType::FreeForAll);
  }
  // The main village is not in this list, so ClearSelected leaves its picture and text alone.
  defaultList = {pvp, clanWar, freeForAll};
  // Each pool is made once. A second call would otherwise drop the markers already in use and add
  // another listener to the template.
  if (!uiFireCraft_) uiFireCraft_ = MakePool(fireCraft.get(), kVillageMarkers, "FireCraft", onItemSelected_);
  if (!uiOrcVillage_) uiOrcVillage_ = MakePool(orcVillage.get(), kVillageMarkers, "OrcVillage", onItemSelected_);
  if (!uiWhiteVillage_)
    uiWhiteVillage_ = MakePool(whiteVillage.get(), kVillageMarkers, "WhiteVillage", onItemSelected_);
  // Unlike the three village pools, this one is made only when the layout has an area clash
  // button. Its users therefore test it for null.
  if (!uiAreaClash_ && areaClash.get())
    uiAreaClash_ = MakePool(areaClash.get(), kAreaClashMarkers, "AreaClash", onItemSelected_);
}

void MapVillagePanel::Initialize(BaseView* view) { parentView = view; }

void MapVillagePanel::EnableMap() {
  if (platform::CanvasGroup* group = mapVillage.get()) group->gameObject().SetActive(true);
}

void MapVillagePanel::DisableMap() {
  if (platform::CanvasGroup* group = mapVillage.get()) group->gameObject().SetActive(false);
}

// Lays one marker on each position, in order, and hides the rest of the pool. The position goes
// into both the transform and the selection, so a tap reports the place where the marker stands.
void MapVillagePanel::SetMarkers(const std::vector<platform::Vector3>& positions, UIElementCache<TabButtonUI>& pool,
                                 const std::string& name, const OnItemSelected& onItemSelected) {
  // Starting from a hidden pool means that markers of an earlier, longer list do not stay visible
  // if the loop ends early.
  pool.HideAll(0);
  for (int i = 0; i < CountOf(positions); ++i) {
    TabButtonUI* marker = pool.GetElement(i);
    if (!marker) break;
    const platform::Vector3 at = positions[static_cast<std::size_t>(i)];
    marker->transform().SetLocalPosition(at);
    KDR::Scene::SceneUtils::SetText(marker->text, ObjectSelection::CoordinateText({at.x, at.y}));
    HideImageAndText(*marker);
    auto* selection = marker->GetComponent<ObjectSelection>();
    if (!selection) {
      platform::Debug::LogWarning("Object Selection is null!");
      continue;
    }
    // Places have no item id, so -1 is stored and the host tells them apart by name and position.
    selection->SetData(ObjectSelectionType::ObjectScene, -1, {at.x, at.y}, name);
    ObjectSelection::ShowName(*marker, name);
    selection->tabButtonUI = marker;
    BindTap(*marker, *selection, onItemSelected);
  }
  // With 3 positions the markers at indices 0 to 2 are kept and the later ones hidden.
  pool.HideAll(CountOf(positions));
}

// Turns a button of the layout into a selectable place. The button is not moved: the position is
// only what its selection reports. A missing button is skipped, so a layout may leave some places
// out.
void MapVillagePanel::SetFixedPlace(TabButtonUI* button, platform::Vector2 position, int32_t nameDialog,
                                    const OnItemSelected& onItemSelected) {
  if (!button) return;
  auto* selection = button->GetComponent<ObjectSelection>();
  // A layout button may come without the selection component that pooled markers are made with.
  if (!selection) selection = button->gameObject().AddComponent<ObjectSelection>();
  selection->SetData(ObjectSelectionType::ObjectScene, -1, position, MapDialog(nameDialog));
  ObjectSelection::ShowName(*button, selection->name);
  selection->tabButtonUI = button;
  BindTap(*button, *selection, onItemSelected);
}

void MapVillagePanel::SetupMapElement(OnItemSelected onItemSelected) {
  // One pool stands for all three village pools, because CachingUIElementType makes them together.
  // That is why they can be dereferenced below without a test.
  if (!uiOrcVillage_) CachingUIElementType();
  *onItemSelected_ = onItemSelected;
  SetFixedPlace(mainVillage.get(), {0, 0}, 1188, onItemSelected);
  SetFixedPlace(pvp.get(), {0, -40}, 711, onItemSelected);
  SetFixedPlace(clanWar.get(), {0, -69}, 426, onItemSelected);
  SetFixedPlace(freeForAll.get(), {-25, -40}, 1189, onItemSelected);
  MapManager* mapManager = MapManager::Instance();
  // The fixed places are already set up by now. Without a map view only the villages keep their
  // earlier state.
  if (!mapManager) return;
  SetMarkers(mapManager->OrcVillage, *uiOrcVillage_, MapDialog(327), onItemSelected);
  SetMarkers(mapManager->WhiteVillage, *uiWhiteVillage_, MapDialog(1190), onItemSelected);
  SetMarkers(mapManager->FireCraftLocation, *uiFireCraft_, MapDialog(1191), onItemSelected);
}

// Works in two passes: SetMarkers places the markers under a common name, then each one gets its
// building's sprite and card name. The order matters, as SetMarkers would overwrite the card name.
void MapVillagePanel::SetupAreaClashMap(const std::vector<AreaClashMapData>* mapData, OnItemSelected onItemSelected) {
  if (!uiAreaClash_) return;
  std::vector<platform::Vector3> positions;
  if (mapData)
    for (const AreaClashMapData& entry : *mapData) positions.push_back({entry.posX, entry.posY, 0});
  // A null list gives no positions, so this call hides the markers of an earlier area clash.
  SetMarkers(positions, *uiAreaClash_, kAreaClashName, onItemSelected);
  if (!mapData) return;
  auto* cards = platform::Service<KDR::DataModels::BaseModels::IDataHolder>::Get();
  IUIManager* ui = platform::Service<IUIManager>::Get();
  for (int i = 0; i < CountOf(positions); ++i) {
    // Positions were added one for each entry, so the same index finds the entry that belongs to
    // marker i.
    const AreaClashMapData& entry = (*mapData)[static_cast<std::size_t>(i)];
    TabButtonUI* marker = uiAreaClash_->GetElement(i);
    if (!marker) break;
    UIExtension::SetSpriteBuilding(1, entry.cardId, marker->uiImage.get());
    auto* selection = marker->GetComponent<ObjectSelection>();
    if (!selection) continue;
    const auto card = cards ? cards->GetCard(entry.cardId) : nullptr;
    // The name is in the player's language, or in language 0 without a UI manager. A missing card
    // or an empty name falls back to the common name.
    const std::string cardName = card ? card->GetName(ui ? ui->languageId() : 0).str() : std::string();
    selection->name = cardName.empty() ? std::string(kAreaClashName) : cardName;
    ObjectSelection::ShowName(*marker, selection->name);
  }
}

void MapVillagePanel::ClearAreaClashMap() {
  if (uiAreaClash_) uiAreaClash_->HideAll(0);
}

// Hides the picture and coordinate text of the village markers and of the default places, while
// the markers stay on the map. Area clash markers are hidden altogether.
void MapVillagePanel::ClearSelected() {
  if (MapManager* mapManager = MapManager::Instance()) {
    const std::pair<UIElementCache<TabButtonUI>*, int> pools[] = {
        {uiOrcVillage_.get(), CountOf(mapManager->OrcVillage)},
        {uiFireCraft_.get(), CountOf(mapManager->FireCraftLocation)},
        {uiWhiteVillage_.get(), CountOf(mapManager->WhiteVillage)}};
    for (const auto& [pool, count] : pools) {
      if (!pool) continue;
      // Both limits are needed: the map view's list can be longer than the pool, and the pool can
      // hold more markers than are in use.
      for (int i = 0; i < count && i < pool->Count(); ++i)
        if (TabButtonUI* marker = pool->Elements()[static_cast<std::size_t>(i)]) HideImageAndText(*marker);
      pool->HideAll(count);
    }
  }
  ClearAreaClashMap();
  for (const auto& button : defaultList)
    if (TabButtonUI* b = button.get()) HideImageAndText(*b);
}
