// The world map, the windows of the lands' gates, the maze's captcha and the wait of a move to
// another server, as the client's scene builds them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "arenas/ui/LoadingTournamentView.h"
#include "hud/map/LandImformationPanel.h"
#include "hud/map/MapIngredientPanel.h"
#include "hud/map/MapVillagePanel.h"
#include "hud/map/ObjectSelection.h"
#include "hud/map/ShipLandView.h"
#include "hud/map/TeleportBackToCenterLandView.h"
#include "hud/map/WorldMapView.h"
#include "hud/widgets/TimeCountDown.h"
#include "hud/windows/CaptchaView.h"
#include "items/ui/ItemUI.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Resources.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/DragDrop.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/widgets/ServerUI.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/Captions.h"
#include "uiscene/ClientUISceneWindows.h"
#include "uiscene/WindowLayout.h"
#include "uiscene/WindowParts.h"

// The item cell of the bag's grids, a tap its click.
namespace client_ui_scene_items {
ItemUI* Cell(platform::GameObject& parent, const std::string& name);
}  // namespace client_ui_scene_items

namespace client_ui_scene_windows {

namespace {

using platform::GameObject;
using platform::UIBuilder;
using T = UIElementType;
using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

// Sizes in cells of the map picture, which the window scales by its zoom: at the built-in centre
// land's scale a marker stands about 45 units wide on the screen.
constexpr float kMarkerCells = 16;
// The player's marker keeps its coordinates legible over the picture's scale.
constexpr float kPositionTextScale = 0.4f;

platform::SpriteRef MapSprite(const char* name) { return platform::Resources::LoadSprite(name); }

void SetCellRect(GameObject& go, platform::Vector2 at, platform::Vector2 size) {
  platform::RectTransform* rect = platform::RectTransform::Of(go);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
}

// A marker of the map at cell `at`: its pin (what a tap lands on), its picture over the pin and
// its coordinate text, both hidden until a layer shows them.
TabButtonUI* MapMarker(GameObject& layer, const std::string& name, const char* pin, platform::Vector2 at = {}) {
  TabButtonUI* marker = ObjectSelection::MakeMarker(&layer, name);
  GameObject& go = marker->gameObject();
  auto* plate = go.AddComponent<platform::Image>();
  plate->SetSprite(MapSprite(pin));
  plate->SetPreserveAspect(true);
  marker->uiButton->SetTargetGraphic(plate);
  SetCellRect(go, at, {kMarkerCells, kMarkerCells});
  SetCellRect(marker->uiImage->gameObject(), {}, {kMarkerCells, kMarkerCells});
  marker->uiImage->SetPreserveAspect(true);
  marker->uiImage->SetRaycastTarget(false);
  marker->uiImage->gameObject().SetActive(false);
  marker->text->SetRaycastTarget(false);
  marker->text->gameObject().SetActive(false);
  // A fixed place's cell, which the auto-move reads back; a layer writes its markers' own.
  marker->text->SetText(ObjectSelection::CoordinateText(at));
  return marker;
}

// Where a place's name stands by its pin first, when nothing lies there; None for the area clash's
// buildings, which stand too close together to carry names (a tap names one in the description).
enum class NameSide { None, Below, Above, Left, Right, BelowLeft, BelowRight, AboveLeft, AboveRight };
// The name's text size in its own units: the picture's scale shrinks it, as it does the player's
// cell; crowded names step down to the legible size.
constexpr float kNameTextSize = window_layout::kLegibleTextSize + 4;
// Between a label and the pin it names, in cells.
constexpr float kLabelGap = 2;

// The side a name takes first; the templates' copies name their villages below.
class PreferredSide : public platform::Component {
 public:
  NameSide side = NameSide::Below;
};

// The name of a place by its pin, which the places layer writes at each opening; it takes no tap.
void PlaceName(TabButtonUI& marker, NameSide side) {
  if (side == NameSide::None) return;
  platform::Text* name = UIBuilder::CreateText(ObjectSelection::kNameLabel, &marker.gameObject(), "");
  name->gameObject().AddComponent<PreferredSide>()->side = side;
  SetCellRect(name->gameObject(), {}, {});
  name->transform().SetLocalScale({kPositionTextScale, kPositionTextScale, 1});
  name->SetFontSize(kNameTextSize);
  name->SetHorizontalOverflow(platform::HorizontalWrapMode::Overflow);
  name->SetAlignment(platform::TextAnchor::MiddleCenter);
  name->SetColor({1, 1, 1, 1});
  name->SetRaycastTarget(false);
}

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

float OverlapArea(const platform::Rect& a, const std::vector<platform::Rect>& others) {
  float area = 0;
  for (const platform::Rect& b : others)
    if (Overlap(a, b))
      area += (std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin())) *
              (std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()));
  return area;
}

// Keeps every place's name and the player's cell clear of the map's pins and of each other: the
// pins come from the server's data (an area clash's buildings, the villages) and the player walks,
// so no fixed side stays clear. Each label takes the first side or corner of its pin where nothing
// lies, at its own size and then at the legible size, else the place where least lies; the names
// stand clear of the player's pin too, so that the cell finds room beside it. Reckoned in the map
// picture's cells.
class MapLabels : public platform::Component {
 public:
  platform::Ref<GameObject> map;
  platform::Ref<TabButtonUI> player;

 protected:
  void LateUpdate() override {
    GameObject* picture = map.get();
    platform::RectTransform* space = picture ? picture->GetComponent<platform::RectTransform>() : nullptr;
    if (!space) return;
    TabButtonUI* me = player.get();
    taken_.clear();
    std::vector<TabButtonUI*> named;
    const bool mine = me && me->gameObject().activeInHierarchy();
    if (mine) taken_.push_back(InMap(*space, *me));
    for (TabButtonUI* marker : picture->GetComponentsInChildren<TabButtonUI>(false)) {
      if (marker == me || !marker->gameObject().activeInHierarchy()) continue;
      taken_.push_back(InMap(*space, *marker));
      named.push_back(marker);
    }
    for (TabButtonUI* marker : named) {
      const platform::Transform* label = marker->transform().Find(ObjectSelection::kNameLabel);
      auto* name = label ? label->gameObject().GetComponent<platform::Text>() : nullptr;
      if (!name || name->text().empty() || !name->gameObject().activeInHierarchy()) continue;
      const auto* prefer = name->gameObject().GetComponent<PreferredSide>();
      Settle(*name, InMap(*space, *marker), prefer ? prefer->side : NameSide::Below);
    }
    if (mine && me->text.get()) Settle(*me->text.get(), InMap(*space, *me), NameSide::Above);
  }

 private:
  static platform::Rect InMap(const platform::RectTransform& space, const TabButtonUI& marker) {
    const auto corners = platform::RectTransform::Of(const_cast<GameObject&>(marker.gameObject()))->GetWorldCorners();
    const platform::Vector3 a = space.InverseTransformPoint(corners[0]);
    const platform::Vector3 b = space.InverseTransformPoint(corners[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

  // The label's place beside `pin` (both in cells), its first choice first.
  void Settle(platform::Text& label, const platform::Rect& pin, NameSide first) {
    const NameSide order[] = {first,
                              NameSide::Below,
                              NameSide::Above,
                              NameSide::Right,
                              NameSide::Left,
                              NameSide::BelowRight,
                              NameSide::BelowLeft,
                              NameSide::AboveRight,
                              NameSide::AboveLeft};
    const float scale = label.transform().localScale().x;
    platform::Rect best{};
    platform::Vector2 bestAt{};
    float bestSize = 0, bestArea = -1;
    label.SetHorizontalOverflow(platform::HorizontalWrapMode::Overflow);
    label.SetAlignment(platform::TextAnchor::MiddleCenter);
    // Measured once: a text's ink grows with its size, and the label's size changes only when it
    // must, not twice a frame.
    const platform::TextLayout measured = label.CurrentLayout();
    const float measuredSize = std::max(label.fontSize(), 1.0f);
    for (const float size : {kNameTextSize, window_layout::kLegibleTextSize}) {
      const float grow = size / measuredSize * scale;
      const platform::Vector2 across{measured.width * grow, measured.height * grow};
      for (const NameSide side : order) {
        const platform::Vector2 at = Offset(side, pin, across);
        const platform::Rect box{pin.center().x + at.x - across.x / 2, pin.center().y + at.y - across.y / 2, across.x,
                                 across.y};
        const float area = OverlapArea(box, taken_);
        if (bestArea < 0 || area < bestArea) best = box, bestAt = at, bestSize = size, bestArea = area;
        if (area == 0) break;
      }
      if (bestArea == 0) break;
    }
    label.SetFontSize(bestSize);
    const platform::TextLayout ink = label.CurrentLayout();
    platform::RectTransform* rect = platform::RectTransform::Of(label.gameObject());
    rect->SetSizeDelta({ink.width + 2, ink.height});
    rect->SetAnchoredPosition(bestAt);
    taken_.push_back(best);
  }

  // From the pin's centre to the middle of a label `across` big on that side or at that corner.
  static platform::Vector2 Offset(NameSide side, const platform::Rect& pin, platform::Vector2 across) {
    const float x = pin.width / 2 + kLabelGap + across.x / 2;
    const float y = pin.height / 2 + kLabelGap + across.y / 2;
    switch (side) {
      case NameSide::Above: return {0, y};
      case NameSide::Left: return {-x, 0};
      case NameSide::Right: return {x, 0};
      case NameSide::BelowLeft: return {-x, -y};
      case NameSide::BelowRight: return {x, -y};
      case NameSide::AboveLeft: return {-x, y};
      case NameSide::AboveRight: return {x, y};
      case NameSide::None:
      case NameSide::Below: break;
    }
    return {0, -y};
  }

  std::vector<platform::Rect> taken_;
};

// A ring of the centre land: the window sizes it, in cells, at each opening.
platform::Image* Ring(WindowParts& parts, T type, const char* name, GameObject& holder, platform::Color colour) {
  platform::Image* ring = parts.Image(type, name, &holder);
  SetCellRect(ring->gameObject(), {}, {});
  ring->SetColor(colour);
  ring->SetDrawnEmpty(true);
  ring->SetRaycastTarget(false);
  return ring;
}

// An item layer of the map: its markers, all alike, under the layer.
MapIngredientPanel* ItemLayer(GameObject& map, const char* name, const char* pin) {
  GameObject& go = UIBuilder::CreateRect(name, &map)->gameObject();
  SetCellRect(go, {}, {});
  auto* layer = go.AddComponent<MapIngredientPanel>();
  layer->uiElementHost = go.AddComponent<UIElementHost>();
  WindowParts parts(*layer->uiElementHost.get(), go);
  parts.FadeGroup(T::Map, &go);
  layer->uiElementHost->AddSceneObject(&go, T::Map);
  layer->uiElementHost->AddSceneObject(&go, T::IngredientMap);
  layer->parent = &go;
  layer->itemIngredient = MapMarker(go, "Item", pin);
  return layer;
}

// The lock over a map tab the player has not unlocked: a veil over the tab with its padlock in its
// top right corner; a tap leads to the bonus that unlocks it.
void TabLock(WindowParts& parts, T type, GameObject& tab, WorldMapView& view, void (WorldMapView::*preview)()) {
  GameObject& go = UIBuilder::CreateRect("Unlock", &tab)->gameObject();
  platform::RectTransform* rect = platform::RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  auto* veil = go.AddComponent<platform::Image>();
  veil->SetColor({0, 0, 0, 0.45f});
  veil->SetDrawnEmpty(true);
  auto* button = go.AddComponent<platform::Button>();
  button->SetTargetGraphic(veil);
  BindToWindow(button->onClick, view, preview);
  platform::Image* padlock = UIBuilder::CreateImage("Padlock", &go);
  padlock->SetSprite(MapSprite("Sprites/UI/Icons[LockOn]"));
  padlock->SetPreserveAspect(true);
  padlock->SetRaycastTarget(false);
  platform::RectTransform* lock = padlock->rectTransform();
  lock->SetAnchors({1, 1}, {1, 1});
  lock->SetPivot({1, 1});
  lock->SetSizeDelta({36, 36});
  lock->SetAnchoredPosition({-4, -4});
  auto* unlock = go.AddComponent<TabButtonUI>();
  unlock->AutoSet();
  parts.host.AddButtonUI(unlock, type);
}

// The rules of the zone under the tapped marker: the zone and whether players may fight there, the
// gold lost on death and, where they may, the items.
constexpr Spot kEquipmentLineSpots[] = {{.path = "Title", .role = Role::Label, .height = -1}};
constexpr Table kEquipmentLine{.spots = kEquipmentLineSpots, .padding = 0};
constexpr Spot kLandInfoSpots[] = {
    {.path = "Description", .role = Role::Text, .height = 84},
    {.path = "Gold", .role = Role::Label},
    {.path = "Equipment", .role = Role::Group, .height = 56, .inner = &kEquipmentLine},
};
constexpr Table kLandInfo{.spots = kLandInfoSpots, .padding = 20};

constexpr Spot kWorldMapTabsSpots[] = {
    {.path = "TabPlaces", .role = Role::Button, .caption = caption::kPlaces},
    {.path = "TabIngredients", .role = Role::Button, .caption = caption::kIngredientMap},
    {.path = "TabEvents", .role = Role::Button, .caption = caption::kEventItemMap},
};
constexpr Table kWorldMapTabs{.spots = kWorldMapTabsSpots, .padding = 0};

// The map over most of the window, its tabs above it; beside it in landscape, under it in portrait:
// the zoom, the tapped marker's name and cell, the walk there and the zone's rules.
constexpr Spot kWorldMapSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kWorldMap, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kWorldMapTabs},
    {.path = "Viewport", .role = Role::Group, .height = -1},
    {.path = "ZoomLabel", .role = Role::Label, .caption = caption::kZoom, .width = 200, .flow = Flow::Column},
    {.path = "Zoom", .role = Role::Slider, .flow = Flow::Beside},
    {.path = "Description", .role = Role::Text, .height = 84},
    {.path = "GoTo", .role = Role::Button, .caption = caption::kGoThere},
    {.path = "LandInfo", .role = Role::Panel, .height = 250, .inner = &kLandInfo},
};
constexpr Table kWorldMap{.spots = kWorldMapSpots, .panel = {1040, 1840}, .landscape = {1880, 1050}};

}  // namespace

void BuildParts(WorldMapView& view) {
  WindowParts parts(view);
  parts.FadeGroup(T::Parent);
  UIBuilder::CreateText("Title", &view.gameObject(), "");
  platform::Button* close = WindowParts::MakeButton("Close", view.gameObject());
  BindToWindow(close->onClick, view, &WorldMapView::Close);

  // The tabs switch the map's layers; they hold no pages of their own.
  GameObject& tabsObject = *GameObject::Create("Tabs", &view.gameObject());
  tabsObject.SetActive(false);
  auto* tabs = tabsObject.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  tabs->isMultitab = false;
  tabs->parentButton = UIBuilder::CreateRect("Buttons", &tabsObject);
  tabs->parentContent = UIBuilder::CreateRect("Pages", &tabsObject);
  for (const char* name : {"TabPlaces", "TabIngredients", "TabEvents"}) {
    platform::Button* button = WindowParts::MakeButton(name, tabs->parentButton->gameObject());
    auto* tab = button->gameObject().AddComponent<TabButtonUI>();
    tab->AutoSet();
    tabs->buttons.emplace_back(tab);
  }
  TabLock(parts, T::IngredientMap, tabs->buttons[WorldMapView::kTabIngredient]->gameObject(), view,
          &WorldMapView::OnClickPreviewIngredientMap);
  TabLock(parts, T::EventMap, tabs->buttons[WorldMapView::kTabEventItem]->gameObject(), view,
          &WorldMapView::OnClickPreviewEventItemMap);
  BindToWindow(tabs->buttons[WorldMapView::kTabEventItem]->uiButton->onClick, view, &WorldMapView::OnClickEventItemTab);
  tabsObject.SetActive(true);
  view.tabsUi = tabs;

  // The viewport and the map picture in it, one unit a cell, which the zoom scales and a drag pans.
  GameObject& viewport = UIBuilder::CreateRect("Viewport", &view.gameObject())->gameObject();
  viewport.AddComponent<platform::RectMask2D>();
  auto* sea = viewport.AddComponent<platform::Image>();
  sea->SetColor({0.12f, 0.3f, 0.5f, 1});
  sea->SetDrawnEmpty(true);
  view.parentRect = platform::RectTransform::Of(viewport);
  GameObject& map = parts.Object(T::Map, "Map", &viewport);
  SetCellRect(map, {}, {860, 860});
  auto* ground = map.AddComponent<platform::Image>();
  ground->SetColor({0.16f, 0.36f, 0.55f, 1});
  ground->SetDrawnEmpty(true);
  view.dragDrop = map.AddComponent<platform::DragDrop>();
  // A ring is given its size as the radius of its zone: the holder doubles it across the map.
  GameObject& rings = UIBuilder::CreateRect("Zones", &map)->gameObject();
  SetCellRect(rings, {}, {});
  rings.transform().SetLocalScale({2, 2, 1});
  Ring(parts, T::WhiteZone, "WhiteZone", rings, {0.78f, 0.8f, 0.76f, 1});
  Ring(parts, T::UndeadZone, "UndeadZone", rings, {0.36f, 0.3f, 0.42f, 1});
  Ring(parts, T::GreenZone, "GreenZone", rings, {0.36f, 0.58f, 0.3f, 1});

  // The places: the main village, the arenas, the villages and fire forges, an area clash's
  // buildings.
  GameObject& placesObject = UIBuilder::CreateRect("Places", &map)->gameObject();
  SetCellRect(placesObject, {}, {});
  auto* places = placesObject.AddComponent<MapVillagePanel>();
  places->uiElementHost = placesObject.AddComponent<UIElementHost>();
  {
    WindowParts layer(*places->uiElementHost.get(), placesObject);
    layer.FadeGroup(T::Map, &placesObject);
    // The two arenas side by side carry their names apart: the main village's above it, clear of
    // the arena under it. The templates' copies name their villages below.
    const struct {
      T type;
      const char* name;
      const char* pin;
      platform::Vector2 at;
      NameSide side;
    } fixed[] = {{T::Village, "Village", "Sprites/UI/HudButtons[Building]", {0, 0}, NameSide::Above},
                 {T::PVP, "PVP", "Sprites/UI/HudButtons[CameraZoomArena]", {0, -40}, NameSide::Right},
                 {T::ClanWar, "ClanWar", "Sprites/UI/HudButtons[Clan]", {0, -69}, NameSide::Below},
                 {T::FreeForAll, "FreeForAll", "Sprites/UI/HudButtons[CameraZoomArena]", {-25, -40}, NameSide::Left},
                 {T::FireCraft, "FireCraft", "Sprites/UI/HudButtons[Craft]", {}, NameSide::Below},
                 {T::OrcVillage, "OrcVillage", "Sprites/UI/HudButtons[Building]", {}, NameSide::Below},
                 {T::WhiteVillage, "WhiteVillage", "Sprites/UI/HudButtons[Building]", {}, NameSide::Below},
                 {T::AreaClash, "AreaClash", "Sprites/UI/HudButtons[Build]", {}, NameSide::None}};
    for (const auto& place : fixed) {
      TabButtonUI* marker = MapMarker(placesObject, place.name, place.pin, place.at);
      PlaceName(*marker, place.side);
      layer.host.AddButtonUI(marker, place.type);
    }
  }
  view.mapVillagePanel = places;
  view.mapIngredientPanel = ItemLayer(map, "Ingredients", "Sprites/UI/Icons[IngredientT4]");
  view.mapEventItemPanel = ItemLayer(map, "EventItems", "Sprites/UI/Icons[Default]");

  // The player's own place: a mark with its cell, over every layer, that takes no tap.
  GameObject& me = UIBuilder::CreateRect("MyPosition", &map)->gameObject();
  SetCellRect(me, {}, {kMarkerCells, kMarkerCells});
  platform::Image* pin = UIBuilder::CreateImage("Pin", &me, {}, MapSprite("Sprites/UI/Icons[HandTap]"));
  pin->SetPreserveAspect(true);
  pin->SetRaycastTarget(false);
  SetCellRect(pin->gameObject(), {}, {kMarkerCells, kMarkerCells});
  auto* mark = me.AddComponent<TabButtonUI>();
  mark->text = UIBuilder::CreateText("Cell", &me, "");
  GameObject& cell = mark->text->gameObject();
  SetCellRect(cell, {0, kMarkerCells}, {});
  cell.transform().SetLocalScale({kPositionTextScale, kPositionTextScale, 1});
  mark->text->SetFontSize(kNameTextSize);
  mark->text->SetAlignment(platform::TextAnchor::MiddleCenter);
  mark->text->SetColor({1, 0.92f, 0.4f, 1});
  mark->text->SetRaycastTarget(false);
  parts.host.AddButtonUI(mark, T::Position);
  auto* labels = map.AddComponent<MapLabels>();
  labels->map = &map;
  labels->player = mark;

  // From the whole map up to where dragging reaches its full speed.
  UIBuilder::CreateText("ZoomLabel", &view.gameObject(), "");
  parts.Slider(T::Zoom, "Zoom", nullptr, 0, 1.0f, 1.5f, 1.0f);
  parts.Text(T::Description, "Description");
  parts.ButtonUI(T::GoTo, "GoTo");

  GameObject& info = UIBuilder::CreateRect("LandInfo", &view.gameObject())->gameObject();
  auto* land = info.AddComponent<LandImformationPanel>();
  land->uiElementHost = info.AddComponent<UIElementHost>();
  {
    WindowParts rules(*land->uiElementHost.get(), info);
    rules.Text(T::Description, "Description");
    rules.Text(T::Gold, "Gold", nullptr, 1);
    GameObject& equipment = UIBuilder::CreateRect("Equipment", &info)->gameObject();
    rules.Text(T::Equipment, "Title", &equipment, 1);
    land->parentEquipmentTxt = &equipment;
  }
  view.landImformationPanel = land;
  window_layout::Place(view.gameObject(), kWorldMap);
}

namespace {

constexpr int32_t kShipDialog = 1086;      // Ship
constexpr int32_t kTeleportDialog = 1119;  // Teleport

// The ship land's port: in the centre land a word on the port and the trip to it; in the ship land
// the servers to move to, and over them the chosen one's price, rule and what moves along.
constexpr Spot kShipAboutSpots[] = {{.path = "About", .role = Role::Text, .caption = caption::kShipPort}};
constexpr Table kShipAbout{.spots = kShipAboutSpots, .padding = 0};
constexpr Spot kShipServersSpots[] = {
    {.path = "Heading", .role = Role::Heading, .caption = caption::kChooseServer},
    {.path = "Servers", .role = Role::List, .height = -1, .cell = {0, 104}},
    {.path = "LoadingFadeGroup", .role = Role::Caption, .caption = caption::kLoading, .flow = Flow::Over},
};
constexpr Table kShipServers{.spots = kShipServersSpots, .padding = 0};
constexpr Spot kShipDetailSpots[] = {
    {.path = "ServerName", .role = Role::Title},
    {.path = "Rule", .role = Role::Text, .height = 120},
    {.path = "Currency", .role = Role::Icon, .height = 64, .width = 64},
    {.path = "Cost", .role = Role::Label, .flow = Flow::Beside},
    {.path = "Discount", .role = Role::Value, .caption = caption::kTicketDiscount, .flow = Flow::Beside},
    {.path = "Moving", .role = Role::Heading, .caption = caption::kWhatMovesAlong},
    {.path = "Items", .role = Role::Grid, .height = -1, .cell = {114, 114}},
    {.path = "Move", .role = Role::Button},
    {.path = "Close", .role = Role::Button, .caption = caption::kBack, .flow = Flow::Beside},
};
constexpr Table kShipDetail{.spots = kShipDetailSpots, .padding = 28};
constexpr Spot kShipLandSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = kShipDialog, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Info", .role = Role::Group, .height = -1, .inner = &kShipAbout},
    {.path = "ChooseServer", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kShipServers},
    {.path = "Trip", .role = Role::Button},
    {.path = "Detail", .role = Role::Sheet, .inner = &kShipDetail},
};
constexpr Table kShipLand{.spots = kShipLandSpots, .panel = {960, 1100}, .landscape = {1400, 1000}};

}  // namespace

void BuildParts(ShipLandView& view) {
  WindowParts parts(view);
  parts.FadeGroup(T::Parent);
  UIBuilder::CreateText("Title", &view.gameObject(), "");
  platform::Button* close = WindowParts::MakeButton("Close", view.gameObject());
  BindToWindow(close->onClick, view, &ShipLandView::Close);
  // The centre land's page, and the ship land's server list with its loading note.
  GameObject& info = parts.Object(T::Info, "Info");
  UIBuilder::CreateText("About", &info, "");
  GameObject& servers = parts.Object(T::Server, "ChooseServer");
  UIBuilder::CreateText("Heading", &servers, "");
  GameObject& list = UIBuilder::CreateRect("Servers", &servers)->gameObject();
  view.serverUI = ServerUI::Create(&list);
  platform::Text* loading = UIBuilder::CreateText("LoadingFadeGroup", &servers, "");
  parts.FadeGroup(T::Loading, &loading->gameObject());
  // The trip between the centre land and the ship land; the window writes where it goes.
  parts.ButtonUI(T::Center, "Trip");
  // The details of a move to the chosen server, over the pages.
  GameObject& detail = parts.Object(T::Detail, "Detail");
  parts.FadeGroup(T::Panel, &detail);
  parts.Text(T::Name, "ServerName", &detail);
  parts.Text(T::Content, "Rule", &detail);
  parts.Image(T::Icon, "Currency", &detail);
  parts.Text(T::Cost, "Cost", &detail);
  GameObject& discount = parts.Object(T::Discount, "Discount", &detail);
  discount.AddComponent<platform::Text>();
  UIBuilder::CreateText("Moving", &detail, "");
  GameObject& items = UIBuilder::CreateRect("Items", &detail)->gameObject();
  view.itemUI = client_ui_scene_items::Cell(items, "Item");
  platform::Button* move = parts.Button(T::Server, "Move", &detail);
  parts.Text(T::Server, "Label", &move->gameObject());
  parts.Button(T::Close, "Close", &detail);
  window_layout::Place(view.gameObject(), kShipLand);
}

namespace {

// The way back from the undead land: its title, the return and a close.
constexpr Spot kUndeadReturnSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = kTeleportDialog},
    {.path = "Teleport", .role = Role::Button, .caption = caption::kBackToCentreLand},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose},
};
constexpr Table kUndeadReturn{.spots = kUndeadReturnSpots, .panel = {900, 0}};

// The way back from a battle land: the mode's picture, its icon and name, its rule, the return and
// a close.
constexpr Spot kBattleReturnSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = kTeleportDialog},
    {.path = "Screenshot", .role = Role::Picture, .height = 240},
    {.path = "Icon", .role = Role::Icon, .height = 72, .width = 72},
    {.path = "Mode", .role = Role::Heading, .flow = Flow::Beside},
    {.path = "Content", .role = Role::Text, .height = 120},
    {.path = "Teleport", .role = Role::Button, .caption = caption::kBackToCentreLand},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose},
};
constexpr Table kBattleReturn{.spots = kBattleReturnSpots, .panel = {900, 0}};

}  // namespace

void BuildParts(TeleportBackToCenterLandView& view) {
  // One window class serves both: the layout instance of the battle lands is in battle mode.
  view.isBattleMode = view.gameObject().name() == "TeleportBattleModeView";
  WindowParts parts(view);
  UIBuilder::CreateText("Title", &view.gameObject(), "");
  if (view.isBattleMode) {
    parts.Image(T::Screenshot, "Screenshot");
    parts.Image(T::Icon, "Icon");
    parts.Text(T::Mode, "Mode");
    parts.Text(T::Content, "Content");
  }
  parts.ButtonUI(T::Teleport, "Teleport");
  platform::Button* close = WindowParts::MakeButton("Close", view.gameObject());
  BindToWindow(close->onClick, view, &TeleportBackToCenterLandView::Close);
  window_layout::Place(view.gameObject(), view.isBattleMode ? kBattleReturn : kUndeadReturn);
}

namespace {

// The maze's captcha over the top of the screen, clear of the maze: the call to escape (zoomed in
// as the capture starts), the time left with its bar, and then the guide.
constexpr Spot kCaptchaCallSpots[] = {{.path = "Title", .role = Role::Title, .caption = caption::kEscapeTheMaze}};
constexpr Table kCaptchaCall{.spots = kCaptchaCallSpots, .padding = 12};
constexpr Spot kCaptchaBarSpots[] = {
    {.path = "Shadow", .role = Role::Fill},
    {.path = "Progress", .role = Role::Fill},
};
constexpr Table kCaptchaBar{.spots = kCaptchaBarSpots, .padding = 0};
constexpr Spot kCaptchaTimeSpots[] = {
    {.path = "Label", .role = Role::Label, .caption = caption::kTimeLeft, .width = -2},
    {.path = "Time", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "Bar", .role = Role::Group, .height = 28, .inner = &kCaptchaBar},
};
constexpr Table kCaptchaTime{.spots = kCaptchaTimeSpots, .padding = 16};
constexpr Spot kCaptchaGuideSpots[] = {{.path = "Text", .role = Role::Text, .caption = caption::kMazeGuide}};
constexpr Table kCaptchaGuide{.spots = kCaptchaGuideSpots, .padding = 16};
// The screen's corners stay clear for the HUD's buttons.
constexpr Spot kCaptchaSpots[] = {
    {.role = Role::Gap, .height = 150, .width = -2},
    {.path = "Countdown",
     .role = Role::Panel,
     .height = 150,
     .width = -3,
     .flow = Flow::Beside,
     .inner = &kCaptchaTime},
    {.role = Role::Gap, .width = -2, .flow = Flow::Beside},
    {.role = Role::Gap, .height = 150, .width = -2},
    {.path = "Guide", .role = Role::Panel, .height = 150, .width = -3, .flow = Flow::Beside, .inner = &kCaptchaGuide},
    {.path = "Call", .role = Role::Panel, .height = 150, .flow = Flow::Over, .inner = &kCaptchaCall},
    {.role = Role::Gap, .width = -2, .flow = Flow::Beside},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kCaptcha{.spots = kCaptchaSpots};

platform::Image* CaptchaBar(GameObject& bar, const char* name, platform::Color colour) {
  platform::Image* image = UIBuilder::CreateImage(name, &bar);
  image->SetType(platform::Image::Type::Filled);
  image->SetFillMethod(platform::Image::FillMethod::Horizontal);
  image->SetColor(colour);
  image->SetDrawnEmpty(true);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

void BuildParts(CaptchaView& view) {
  WindowParts parts(view);
  parts.FadeGroup(T::Parent);
  GameObject& countdown = UIBuilder::CreateRect("Countdown", &view.gameObject())->gameObject();
  auto* time = countdown.AddComponent<TimeCountDown>();
  UIBuilder::CreateText("Label", &countdown, "");
  time->timeCountdown = UIBuilder::CreateText("Time", &countdown, "");
  GameObject& bar = UIBuilder::CreateRect("Bar", &countdown)->gameObject();
  time->progressShadow = CaptchaBar(bar, "Shadow", {0.2f, 0.2f, 0.25f, 1});
  time->progress = CaptchaBar(bar, "Progress", {0.95f, 0.75f, 0.2f, 1});
  time->parent = &bar;
  view.timeCountDownComponent = time;
  // The guide, shown once the call has faded in and out.
  GameObject& guide = parts.Object(T::Panel, "Guide");
  UIBuilder::CreateText("Text", &guide, "");
  GameObject& call = UIBuilder::CreateRect("Call", &view.gameObject())->gameObject();
  parts.FadeGroup(T::Guide, &call);
  platform::Text* title = UIBuilder::CreateText("Title", &call, "");
  parts.host.AddSceneObject(&title->gameObject(), T::Title);
  window_layout::Place(view.gameObject(), kCaptcha);
}

namespace {

// The wait while the character moves to another server: the screen dimmed, and what goes on.
constexpr Spot kServerMoveSpots[] = {
    {.path = "Dim", .role = Role::Backdrop},
    {.path = "Title", .role = Role::Title, .caption = caption::kMovingServer},
    {.path = "Note", .role = Role::Caption, .caption = caption::kPleaseWait},
};
constexpr Table kServerMove{.spots = kServerMoveSpots, .panel = {900, 0}};

}  // namespace

void BuildParts(LoadingTournamentView& view) {
  platform::Image* dim = UIBuilder::CreateImage("Dim", &view.gameObject());
  dim->SetDrawnEmpty(true);
  UIBuilder::CreateText("Title", &view.gameObject(), "");
  UIBuilder::CreateText("Note", &view.gameObject(), "");
  window_layout::Place(view.gameObject(), kServerMove);
}

}  // namespace client_ui_scene_windows
