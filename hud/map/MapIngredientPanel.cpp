/*
 * Builds the item markers of the map from a pool and shows or hides them together with the layer's
 * own backdrop. A fill asks the data hub about the centre of each zone and gives one pooled marker
 * to each zone that yields something; the marker's ObjectSelection carries the item to the host's
 * callback when it is tapped. Initialize must choose the item kind before the fill, since any
 * other kind yields no markers. A fill ends with the layer hidden, so the host has to enable it
 * afterwards. IsOpen gates the per-frame update of the player's marker.
 */
#include "hud/map/MapIngredientPanel.h"

#include "hud/map/MapDialog.h"
#include "hud/widgets/AssetSprite.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "events/ports/IUIManager.h"
#include "hud/map/MapScale.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "world/generation/RuntimeLandData.h"

namespace {

constexpr int32_t kIngredientName = 127;
constexpr int32_t kEventItemName = 435;

void SetSize(platform::Image* image, platform::Vector2Int size) {
  if (!image) return;
  if (platform::RectTransform* rect = image->rectTransform())
    rect->SetSizeDelta({static_cast<float>(size.x), static_cast<float>(size.y)});
}

void SetGroupShown(platform::CanvasGroup* group, bool shown) {
  if (group) group->gameObject().SetActive(shown);
}

}  // namespace

// Can be called again to look the widgets up afresh. The pool is made just once, which also keeps
// the template from getting a second tap listener.
void MapIngredientPanel::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) {
    mapIngredientItem = host->FindFadeGroup(UIElementType::Map);
    map = host->FindSceneObject(UIElementType::Map);
    mapZoneHolder = host->FindSceneObject(UIElementType::MapZone);
    ingredients = host->FindSceneObject(UIElementType::IngredientMap);
    seaZone = host->FindImage(UIElementType::SeaZone);
    whiteZone = host->FindImage(UIElementType::WhiteZone);
    undeadZone = host->FindImage(UIElementType::UndeadZone);
    greenZone = host->FindImage(UIElementType::GreenZone);
  }
  if (MyPosition* marker = myPosition.get()) marker->CachingUIElementType();
  if (!uiIngredientItem_) {
    if (TabButtonUI* markerTemplate = itemIngredient.get())
      ObjectSelection::TapPassesOn(*markerTemplate, onItemSelected_);
    // The factory captures this, which is sound because the panel owns the pool. Markers made
    // later share the same callback holder as the template, so a new callback written into the
    // holder reaches them without binding again.
    uiIngredientItem_ = std::make_unique<UIElementCache<TabButtonUI>>(itemIngredient.get(), kInitialMarkers, [this] {
      TabButtonUI* marker = ObjectSelection::MakeMarker(ingredients.get(), "Item", itemIngredient.get());
      ObjectSelection::TapPassesOn(*marker, onItemSelected_);
      return marker;
    });
  }
}

void MapIngredientPanel::Initialize(MapItem item, BaseView* view) {
  mapItem = item;
  parentView = view;
}

// Lists the centres from the negative side to the positive one. Zone size 20 and count 2 give i =
// -2 to 1 and so -30, -10, 10, 30. An odd size loses its half in the integer division, and a count
// of 0 gives an empty list.
std::vector<int32_t> MapIngredientPanel::ZoneCentres(int32_t zoneSize, int32_t totalZoneSize) {
  std::vector<int32_t> centres;
  for (int32_t i = -totalZoneSize; i < totalZoneSize; ++i) centres.push_back(i * zoneSize + zoneSize / 2);
  return centres;
}

// Refills the layer from scratch, reusing pooled markers in order. Without a data hub, or for
// another item kind, the loop is skipped and the final HideAll clears what an earlier fill showed.
void MapIngredientPanel::SetupIngredientItemMap(const RuntimeLandData& centerLand, int32_t totalZoneSize,
                                                OnItemSelected onItemSelected) {
  totalIngredientItem = 0;
  // The pool is dereferenced below even when nothing is to be shown, so it must exist from here
  // on.
  if (!uiIngredientItem_) CachingUIElementType();
  *onItemSelected_ = onItemSelected;
  auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  const auto* cards = platform::Service<KDR::DataModels::BaseModels::IDataHolder>::Get();
  const bool shows = mapItem == MapItem::Ingredient || mapItem == MapItem::EventItem;
  const int32_t zoneSize = centerLand.ZoneSize();
  // The same list serves both axes, so a count of 2 checks 4 x 4 = 16 zones.
  const std::vector<int32_t> centres = ZoneCentres(zoneSize, totalZoneSize);
  if (hub && shows) {
    const bool ingredient = mapItem == MapItem::Ingredient;
    const std::string name = MapDialog(ingredient ? kIngredientName : kEventItemName);
    for (const int32_t cx : centres)
      for (const int32_t cy : centres) {
        const float x = static_cast<float>(cx), y = static_cast<float>(cy);
        const int32_t itemId =
            ingredient ? hub->GetIngredientId(x, y, centerLand) : hub->GetEventItemId(x, y, centerLand);
        // An id of -1 means the zone yields nothing. It takes no marker, so the filled markers
        // stay contiguous from index 0.
        if (itemId == -1) continue;
        TabButtonUI* marker = uiIngredientItem_->GetElement(totalIngredientItem);
        if (!marker) break;
        marker->transform().SetLocalPosition({x, y, 0});
        KDR::Scene::SceneUtils::SetText(marker->text, ObjectSelection::CoordinateText({x, y}));
        // The coordinates are written but start out hidden.
        if (platform::Text* t = marker->text.get()) t->gameObject().SetActive(false);
        // The item's own picture, when the assets hold one under its card's first-language name.
        if (platform::Image* image = marker->uiImage.get(); image && cards)
          if (const auto card = cards->GetCard(itemId))
            if (platform::SpriteRef sprite = hudfeature::AssetSprite(card->GetName(0).str())) image->SetSprite(sprite);
        if (auto* selection = marker->GetComponent<ObjectSelection>()) {
          selection->SetData(ingredient ? ObjectSelectionType::Ingredient : ObjectSelectionType::EventItem, itemId,
                             {x, y}, name);
          selection->tabButtonUI = marker;
          if (platform::Button* button = marker->uiButton.get()) {
            // A pooled marker still has the listener of its last fill, or the shared one from its
            // making. Without this a single tap would call the host more than once.
            button->onClick.RemoveAllListeners();
            platform::Ref<ObjectSelection> ref(selection);
            // The callback is captured by value because the parameter is gone once the fill
            // returns. The marker's selection is looked up through the Ref at tap time, so the tap
            // passes on the data it holds then.
            button->onClick.AddListener([ref, onItemSelected] {
              if (ObjectSelection* s = ref.get(); s && onItemSelected) onItemSelected(*s);
            });
          }
        }
        // Counts only the filled markers, so it is both the next pool index and the number that
        // HideAll keeps below.
        ++totalIngredientItem;
      }
  }
  uiIngredientItem_->HideAll(totalIngredientItem);
  DisableMap();
}

void MapIngredientPanel::HideAllObjectOnLoadData() {
  if (uiIngredientItem_) uiIngredientItem_->HideAll(0);
}

void MapIngredientPanel::EnableMap() { SetGroupShown(mapIngredientItem.get(), true); }
void MapIngredientPanel::DisableMap() { SetGroupShown(mapIngredientItem.get(), false); }

// Opens the layer with its own zone rings, sized from the land's radii, and starts the updates of
// the player's marker. It draws no item markers itself: those come from the last
// SetupIngredientItemMap.
void MapIngredientPanel::EnableZoneMapBackground(const RuntimeLandData& centerLand) {
  IsOpen = true;
  const platform::Vector2Int withoutSea = centerLand.LandRadiusWithoutSea();
  SetSize(seaZone.get(), centerLand.LandRadius() + platform::Vector2Int{10, 10});
  SetSize(whiteZone.get(), withoutSea - platform::Vector2Int{10, 10});
  SetSize(undeadZone.get(), centerLand.Config().UndeadTotalRadius());
  SetSize(greenZone.get(), centerLand.Config().GrassTotalRadius());
  // A land too small to leave a picture keeps the scale it had.
  if (const auto scale = MapScale::InitScale(withoutSea.x))
    if (platform::GameObject* picture = map.get()) picture->transform().SetLocalScale({*scale, *scale, 1});
  if (platform::GameObject* holder = mapZoneHolder.get()) holder->SetActive(true);
  if (MyPosition* marker = myPosition.get()) {
    marker->gameObject().SetActive(true);
    // Places the marker at once instead of leaving it at its old spot until the next OnUpdate.
    marker->UpdatePosition();
  }
  // Needed because a fill leaves the item group disabled.
  EnableMap();
  if (platform::GameObject* whole = parent.get()) whole->SetActive(true);
}

// Hides the rings and the player's marker only. The item group, the parent object and IsOpen keep
// their state.
void MapIngredientPanel::DisableZoneMapBackground() {
  if (platform::GameObject* holder = mapZoneHolder.get()) holder->SetActive(false);
  if (MyPosition* marker = myPosition.get()) marker->gameObject().SetActive(false);
}

void MapIngredientPanel::OnUpdate() {
  if (!IsOpen) return;
  if (MyPosition* marker = myPosition.get()) marker->UpdatePosition();
}

// Switches off the parent object without emptying the pool, so the markers keep their data for the
// next opening.
void MapIngredientPanel::Close() {
  IsOpen = false;
  if (platform::GameObject* whole = parent.get()) whole->SetActive(false);
}

// Several zones can yield the same item, so the id alone does not identify a marker and the
// position is compared as well.
ObjectSelection* MapIngredientPanel::GetItemSelected(int32_t id, float x, float y) const {
  platform::GameObject* holder = ingredients.get();
  if (!holder) return nullptr;
  for (const auto& child : holder->children()) {
    auto* selection = child->GetComponent<ObjectSelection>();
    if (!selection || selection->id != id) continue;
    const float dx = selection->position.x - x, dy = selection->position.y - y;
    // The squared distance is compared, so the tolerance is about 0.00001 units on the map: it
    // absorbs float rounding but never reaches a neighbouring zone's centre.
    if (dx * dx + dy * dy < 1e-10f) return selection;
  }
  return nullptr;
}
