// The HUD's menu, readouts, chat line, skill row, event widgets, walk banners and layout panels,
// and the layout editor's slots over them.
#include <string>
#include <utility>
#include <vector>

#include "core/utils/EnumNames.h"
#include "hud/framework/HUDButtonElement.h"
#include "hud/framework/HUDElementAdapter.h"
#include "hud/framework/HUDGroupElement.h"
#include "hud/framework/HUDLayoutConfig.h"
#include "hud/framework/HUDPanel.h"
#include "hud/main/HUDView.h"
#include "hud/settings/SettingHudElementSlot.h"
#include "hud/settings/SettingHudLayoutPanel.h"
#include "hud/settings/SettingHudPanelSlot.h"
#include "hud/widgets/HUDMenu.h"
#include "hud/widgets/NavigationPanel.h"
#include "items/ui/ItemUI.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Resources.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/ports/ISeasonEventWindow.h"
#include "uiscene/HudParts.h"
#include "uiscene/WindowLook.h"
#include "uiscene/WindowParts.h"

namespace hud_parts {

namespace {

using platform::GameObject;
using platform::UIBuilder;
using window_look::Place;
using Id = HUDElementId;
using T = UIElementType;

GameObject& Rect(const std::string& name, GameObject& parent) {
  return UIBuilder::CreateRect(name, &parent)->gameObject();
}

TabButtonUI* TabButton(GameObject& parent, const std::string& name) {
  platform::Button* button = UIBuilder::CreateButton(name, &parent, {}, name);
  auto* tab = button->gameObject().AddComponent<TabButtonUI>();
  tab->AutoSet();
  return tab;
}

// `action` on the HUD on each click of `button`, while the HUD lives.
template <class Action>
void OnClick(platform::Button* button, HUDView& hud, Action action) {
  if (button) BindToWindow(button->onClick, hud, std::move(action));
}

// A column or row of the HUD: its children one after another, each its preferred size.
template <class Group>
Group* Stack(GameObject& go, float spacing, platform::TextAnchor alignment) {
  auto* group = go.AddComponent<Group>();
  group->SetSpacing(spacing);
  group->SetChildAlignment(alignment);
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  return group;
}

void Size(GameObject& go, platform::Vector2 size) {
  if (platform::RectTransform* rect = platform::RectTransform::Of(go)) rect->SetSizeDelta(size);
}

void Caption(platform::Text* text, float size) {
  if (text) window_look::Label(*text, size, platform::TextAnchor::MiddleCenter);
}

// ---- the menu

void BindMenuEntries(HUDView& hud, UIElementHost& host) {
  // The mail, friends, social, gift-code, daily-quest and market entries are the menu's own.
  using Shortcut = void (HUDShortcuts::*)();
  const std::pair<T, Shortcut> shortcuts[] = {{T::Shop, &HUDShortcuts::OnClickShop},
                                              {T::Wallet, &HUDShortcuts::OnClickWallet},
                                              {T::Clan, &HUDShortcuts::OnClickClan},
                                              {T::Collection, &HUDShortcuts::OnClickCollection},
                                              {T::Leaderboard, &HUDShortcuts::OnClickClanLeaderboard},
                                              {T::Setting, &HUDShortcuts::OnClickSetting},
                                              {T::Help, &HUDShortcuts::OnClickHelp},
                                              {T::Chat, &HUDShortcuts::OnClickChat},
                                              {T::SeasonTime, &HUDShortcuts::OnClickSeasonInfo}};
  for (const auto& [type, shortcut] : shortcuts)
    OnClick(host.FindButton(type), hud, [shortcut = shortcut](HUDView& view) {
      view.CloseMenuPanel();
      (view.shortcuts.*shortcut)();
    });
  // The season's event window (the merge gacha), as its NPC opens it.
  OnClick(host.FindButton(T::Event), hud, [](HUDView& view) {
    view.CloseMenuPanel();
    if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<ISeasonEventWindow>();
  });
  // The menu's own entries close it as they open their windows.
  for (T type : {T::Mail, T::Friend, T::Social, T::InputCode, T::DailyQuest, T::Market})
    OnClick(host.FindButton(type), hud, [](HUDView& view) { view.CloseMenuPanel(); });
  OnClick(host.FindButton(T::Quit), hud, [](HUDView& view) {
    view.CloseMenuPanel();
    view.revive.OnClickQuit();
  });
}

}  // namespace

void AddMenu(HUDView& hud, GameObject& column) {
  TabButtonUI* menuButton = TabButton(column, "Menu");
  if (UIElementHost* host = hud.uiElementHost.get()) host->AddButtonUI(menuButton, T::HUDMenu);
  OnClick(menuButton->uiButton.get(), hud, [](HUDView& view) { view.OnClickMenu(); });
  hud.menuButtonNotifyDot = GameObject::Create("NotifyDot", &menuButton->gameObject());
  hud.menuButtonNotifyDot->SetActive(false);

  // The menu over the middle of the screen: one button an entry, three a row.
  GameObject& go = UIBuilder::CreateRect("HUDMenu", &hud.gameObject())->gameObject();
  Place(*platform::RectTransform::Of(go), {0.5f, 0.5f}, {0, 80}, {960, 1040});
  window_look::Back(go);
  // The backing's ground fills the menu under its entries, not a cell of their grid.
  if (platform::Transform* ground = go.transform().Find("Ground"))
    ground->gameObject().AddComponent<platform::LayoutElement>()->SetIgnoreLayout(true);
  auto* menu = go.AddComponent<HUDMenu>();
  auto* host = go.AddComponent<UIElementHost>();
  menu->ui = host;
  auto* grid = go.AddComponent<platform::GridLayoutGroup>();
  grid->SetCellSize({290, 116});
  grid->SetSpacing({16, 16});
  grid->SetPadding({24, 24, 24, 24});
  grid->SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  const std::pair<T, const char*> entries[] = {{T::Mail, "Mail"},
                                               {T::Friend, "Friend"},
                                               {T::Social, "Social"},
                                               {T::InputCode, "GiftCode"},
                                               {T::DailyQuest, "DailyQuest"},
                                               {T::Market, "Market"},
                                               {T::Shop, "Shop"},
                                               {T::Wallet, "Wallet"},
                                               {T::Clan, "Clan"},
                                               {T::Event, "Event"},
                                               {T::Collection, "Collection"},
                                               {T::Leaderboard, "Leaderboard"},
                                               {T::SeasonTime, "Season"},
                                               {T::Chat, "Chat"},
                                               {T::Help, "Help"},
                                               {T::Setting, "Setting"},
                                               {T::Quit, "Quit"}};
  for (const auto& [type, name] : entries) {
    platform::Button* button = UIBuilder::CreateButton(name, &go, {}, name);
    host->AddSceneObject(&button->gameObject(), type);
    host->AddButton(button, type);
    if (auto* plate = button->GetComponent<platform::Image>()) window_look::Plate(*plate);
  }
  // The dots of the entries that news waits behind.
  for (T type : {T::Mail, T::Friend, T::DailyQuest}) {
    GameObject* dot = GameObject::Create("NotifyDot", host->FindSceneObject(type));
    dot->SetActive(false);
    menu->notifyDots.push_back({type, platform::Ref<GameObject>(dot)});
  }
  hud.menuPanel = menu;
  BindMenuEntries(hud, *host);
  go.SetActive(false);
}

// ---- the readouts

void AddReadouts(HUDView& hud) {
  UIElementHost* host = hud.uiElementHost.get();
  if (!host) return;
  GameObject& root = hud.gameObject();
  WindowParts parts(*host, root);

  // The avatar at the top left: the own character's window.
  // It has no portrait of the character to show, so it is a plain plated button with its caption
  // rather than a blank square.
  TabButtonUI* avatar = parts.ButtonUI(T::Avatar, "Avatar");
  Place(*avatar->rectArea.get(), {0, 1}, {16, -16}, {120, 120});
  if (auto* plate = avatar->GetComponent<platform::Image>()) window_look::Plate(*plate);
  if (platform::Text* caption = avatar->text.get()) {
    caption->SetText("Me");
    Caption(caption, 30);
  }
  OnClick(avatar->uiButton.get(), hud, [](HUDView& view) { view.shortcuts.OnClickAvatar(); });

  // The counters along the top, gold first.
  GameObject& currencies = Rect("CurrencyGroup", root);
  Place(*platform::RectTransform::Of(currencies), {0, 1}, {150, -20}, {600, 60});
  Stack<platform::HorizontalLayoutGroup>(currencies, 8, platform::TextAnchor::MiddleLeft);
  const std::pair<HudCurrencyElement HUDReadouts::*, const char*> counters[] = {
      {&HUDReadouts::goldElement, "Gold"},
      {&HUDReadouts::diamondElement, "Diamond"},
      {&HUDReadouts::shardElement, "Shard"},
      {&HUDReadouts::arenaCoinElement, "ArenaCoin"}};
  for (const auto& [field, name] : counters) {
    GameObject& counter = Rect(name, currencies);
    Size(counter, {144, 60});
    HudCurrencyElement& element = hud.readouts.*field;
    element.Parent = &counter;
    platform::Image* icon = UIBuilder::CreateImage(
        "Icon", &counter, {}, platform::Resources::LoadSprite(std::string("Sprites/UI/Currency[") + name + "]"));
    // A counter whose picture is missing shows its number alone, not a blank square.
    icon->SetDrawnEmpty(false);
    icon->SetPreserveAspect(true);
    element.Icon = &icon->gameObject();
    Place(*platform::RectTransform::Of(*element.Icon), {0, 0.5f}, {0, 0}, {44, 44});
    element.CurrentValueText = UIBuilder::CreateText("Value", &counter, "");
    element.ValueLocalText = UIBuilder::CreateText("LocalValue", &counter, "");
    for (platform::Text* text : {element.CurrentValueText.get(), element.ValueLocalText.get()}) {
      Place(*text->rectTransform(), {0, 0.5f}, {50, 0}, {94, 56});
      window_look::Label(*text, 26, platform::TextAnchor::MiddleLeft);
    }
    element.ValueLocalText->gameObject().SetActive(false);
  }

  // The ping and the region's clock at the top right; the clock opens the season progress.
  platform::Text* ping = parts.Text(T::Ping, "Ping");
  Place(*ping->rectTransform(), {1, 1}, {-16, -16}, {300, 50});
  window_look::Label(*ping, 24, platform::TextAnchor::MiddleRight);
  TabButtonUI* clock = parts.ButtonUI(T::RegionTime, "RegionTime");
  Place(*clock->rectArea.get(), {1, 1}, {-16, -70}, {300, 60});
  // A dark backing that its white time reads on, as the chat line's.
  if (auto* plate = clock->GetComponent<platform::Image>()) plate->SetColor({0, 0, 0, 0.45f});
  Caption(clock->text.get(), 24);
  host->AddText(clock->text.get(), T::RegionTime);
  OnClick(clock->uiButton.get(), hud, [](HUDView& view) { view.shortcuts.OnClickRegionTime(); });

  // The protection's time left, and the quit countdown and the notice line in the middle.
  GameObject& protection = Rect("Protection", root);
  Place(*platform::RectTransform::Of(protection), {0.5f, 1}, {0, -90}, {360, 50});
  hud.skills.protectionUi = &protection;
  Caption(UIBuilder::CreateText("Time", &protection, ""), 24);
  protection.SetActive(false);
  platform::Text* quit = parts.Text(T::Quit, "QuitCountdown");
  Place(*quit->rectTransform(), {0.5f, 0.5f}, {0, 420}, {700, 70});
  Caption(quit, 34);
  quit->gameObject().SetActive(false);
  GameObject& notify = parts.Object(T::Notify, "Notify");
  Place(*platform::RectTransform::Of(notify), {0.5f, 1}, {0, -150}, {500, 50});

  // The chat line at the bottom left: the chat window.
  GameObject& chat = Rect("NormalChat", root);
  Place(*platform::RectTransform::Of(chat), {0, 0}, {16, 330}, {520, 90});
  platform::Button* chatButton = UIBuilder::CreateButton("Chat", &chat, platform::RectPlacement::Stretch(), "Chat");
  host->AddButton(chatButton, T::Chat);
  if (auto* plate = chatButton->GetComponent<platform::Image>()) plate->SetColor({0, 0, 0, 0.45f});
  OnClick(chatButton, hud, [](HUDView& view) { view.shortcuts.OnClickChat(); });
}

// ---- the skill row

void AddSkillRow(HUDView& hud) {
  GameObject& row = Rect("SkillGroup", hud.skillAnchor->gameObject());
  window_look::Fill(*platform::RectTransform::Of(row));
  Stack<platform::HorizontalLayoutGroup>(row, 12, platform::TextAnchor::MiddleRight);
  HUDSkillButtons& skills = hud.skills;
  const auto setButton = [&](const char* name) {
    TabButtonUI* button = TabButton(row, name);
    Size(button->gameObject(), {128, 128});
    // The switch delay's fill over the plate, and its seconds.
    platform::Image* fill = UIBuilder::CreateImage("Fill", &button->gameObject());
    window_look::Fill(*fill->rectTransform());
    fill->SetColor({0, 0, 0, 0.55f});
    fill->SetRaycastTarget(false);
    fill->gameObject().SetActive(false);
    button->uiImage = fill;
    return button;
  };
  skills.endProtectionButton = setButton("EndProtection");
  skills.endProtectionButton->gameObject().SetActive(false);
  // The potion shortcut: a potion of the bag, used with a tap.
  GameObject& potion = Rect("Potion", row);
  Size(potion, {128, 128});
  auto* slot = potion.AddComponent<ItemUI>();
  // A dark plate under the potion's picture, which shows nothing until the potion's icon comes.
  slot->bg = UIBuilder::CreateImage("Background", &potion);
  slot->bg->SetColor({0, 0, 0, 0.45f});
  slot->icon = UIBuilder::CreateImage("Icon", &potion);
  slot->icon->SetDrawnEmpty(false);
  slot->level = UIBuilder::CreateText("Amount", &potion, "");
  skills.potionShortcut = platform::Ref<platform::Component>(slot);
  potion.SetActive(false);
  // The artifact's skill: its icon on its rarity's ground, the cooldown's fill and seconds.
  GameObject& artifact = Rect("Artifact", row);
  Size(artifact, {128, 128});
  skills.artifactParent = &artifact;
  skills.artifactBg = UIBuilder::CreateImage("Background", &artifact, platform::RectPlacement::Stretch());
  skills.artifactIcon = UIBuilder::CreateImage("Icon", &artifact, platform::RectPlacement::Stretch());
  skills.artifactButton = skills.artifactIcon->gameObject().AddComponent<platform::Button>();
  skills.cooldownImage = UIBuilder::CreateImage("Cooldown", &artifact, platform::RectPlacement::Stretch());
  skills.cooldownImage->SetColor({0, 0, 0, 0.55f});
  skills.cooldownImage->SetRaycastTarget(false);
  skills.cooldownTime = UIBuilder::CreateText("CooldownTime", &artifact, "", platform::RectPlacement::Stretch());
  Caption(skills.cooldownTime.get(), 30);
  artifact.SetActive(false);
  skills.buttonEquipmentSet1 = setButton("EquipmentSet1");
  skills.buttonEquipmentSet2 = setButton("EquipmentSet2");
  skills.buttonEquipmentSet3 = setButton("EquipmentSet3");
}

// ---- the event widgets

namespace {

// One widget: its host (the object itself as its `Parent`), its place and time lines and the tap
// that opens what it is about, under `buttonType`.
UIElementHost* EventWidget(GameObject& column, const std::string& name, T buttonType, bool withIcon = false) {
  GameObject& go = Rect(name, column);
  Size(go, {300, 72});
  auto* host = go.AddComponent<UIElementHost>();
  host->AddSceneObject(&go, T::Parent);
  platform::Button* tap = UIBuilder::CreateButton("Button", &go, platform::RectPlacement::Stretch());
  if (auto* plate = tap->GetComponent<platform::Image>()) plate->SetColor({0, 0, 0, 0.45f});
  host->AddButton(tap, buttonType);
  if (withIcon) {
    platform::Image* icon = UIBuilder::CreateImage("Icon", &go);
    Place(*icon->rectTransform(), {0, 0.5f}, {4, 0}, {60, 60});
    host->AddImage(icon, T::Icon);
  }
  platform::Text* position = UIBuilder::CreateText("Position", &go, "");
  Place(*position->rectTransform(), {1, 1}, {-8, -2}, {228, 34});
  window_look::Label(*position, 22, platform::TextAnchor::MiddleRight);
  host->AddText(position, T::Position);
  platform::Text* time = UIBuilder::CreateText("Time", &go, "");
  Place(*time->rectTransform(), {1, 0}, {-8, 2}, {228, 34});
  window_look::Label(*time, 22, platform::TextAnchor::MiddleRight);
  host->AddText(time, T::Time);
  go.SetActive(false);
  return host;
}

HudEventElement ElementOf(UIElementHost* host) {
  HudEventElement element;
  element.parent = host->FindSceneObject(T::Parent);
  element.textTop = host->FindText(T::Position);
  element.textBottom = host->FindText(T::Time);
  return element;
}

}  // namespace

void AddEventWidgets(HUDView& hud) {
  GameObject& column = Rect("EventGroup", hud.gameObject());
  Place(*platform::RectTransform::Of(column), {0, 1}, {16, -930}, {300, 720});
  Stack<platform::VerticalLayoutGroup>(column, 6, platform::TextAnchor::UpperLeft);
  // The widgets with a host of their own, which the schedule reads by role.
  const struct {
    platform::Ref<UIElementHost> HUDView::*host;
    HudEventElement HUDView::*element;
    const char* name;
    T button;
  } hosts[] = {
      {&HUDView::pvpUi, nullptr, "ArenaPvp", T::PVP},
      {&HUDView::clanWarUi, nullptr, "ArenaClanWar", T::ClanWar},
      {&HUDView::factionWarUi, &HUDView::factionWarEventElement, "ArenaFactionWar", T::BattleTeam},
      {&HUDView::survivalLandUi, &HUDView::survivalEventElement, "ArenaSurvival", T::Survival},
      {&HUDView::redTRexUi, &HUDView::redTRexEventElement, "TRex", T::Trex},
      {&HUDView::undeadTRexUi, &HUDView::undeadTRexEventElement, "UndeadTRex", T::Trex},
      {&HUDView::orcRevengeUi, &HUDView::orcRevengeEventElement, "OrcRevenge", T::OrcVillage},
      {&HUDView::poisonSlimeKingUi, &HUDView::poisonSlimeKingEventElement, "PoisonSlimeKing", T::PoisonSlimeKing},
      {&HUDView::goldx2EventUi, &HUDView::goldx2EventElement, "GoldX2", T::Gold},
      {&HUDView::diamondx3EventUi, &HUDView::diamondx3EventElement, "DiamondX3", T::Diamond},
      {&HUDView::sharpx2EventUi, &HUDView::sharpx2EventElement, "ShardX2", T::Shard},
      {&HUDView::ingrex2EventUi, &HUDView::ingrex2EventElement, "IngredientX2", T::Ingredient},
      {&HUDView::huntingEventUi, &HUDView::huntingEventElement, "Hunting", T::Hunting},
      {&HUDView::clanMerchandiseEventUi, &HUDView::clanMerchandiseEventElement, "ClanMerchandise", T::Event},
      {&HUDView::seasonBossEventUi, &HUDView::seasonBossEventElement, "SeasonBoss", T::SeasonBoss},
      {&HUDView::pkLandEventUi, &HUDView::pkLandEventElement, "PkLand", T::UndeadZone},
      {&HUDView::wereWolfUi, &HUDView::wereWolfEventElement, "WereWolf", T::WereWolf},
      {&HUDView::merchandiseUi, nullptr, "Merchandise", T::Event},
  };
  for (const auto& entry : hosts) {
    UIElementHost* host = EventWidget(column, entry.name, entry.button, entry.host == &HUDView::seasonBossEventUi);
    hud.*entry.host = host;
    if (entry.element) hud.*entry.element = ElementOf(host);
  }
  // The widgets whose tap is their own host's Gold button (the viking rush's is copied from the
  // clan raid's as the HUD starts).
  const std::pair<HudEventElement HUDView::*, const char*> widgets[] = {
      {&HUDView::villageProtectionEventElement, "VillageProtection"},
      {&HUDView::areaClashEventElement, "AreaClash"},
      {&HUDView::clanRaidEventElement, "ClanRaid"}};
  for (const auto& [element, name] : widgets) hud.*element = ElementOf(EventWidget(column, name, T::Gold));
  // The golden key and chest of the centre land.
  hud.keyUi = EventWidget(column, "KeyGolden", T::Help);
  hud.chestUi = EventWidget(column, "ChestGolden", T::Help);
}

// ---- the walk banners

void AddWalkBanners(HUDView& hud) {
  NavigationPanel* banner = hud.navigationPanel.get();
  const auto frame = [&](GameObject& go, float y) {
    Place(*platform::RectTransform::Of(go), {0.5f, 1}, {0, y}, {640, 110});
    window_look::Back(go);
  };
  if (banner) {
    GameObject& go = banner->gameObject();
    if (!platform::RectTransform::Of(go)) go.AddComponent<platform::RectTransform>();
    GameObject& parent = Rect("Parent", go);
    frame(parent, -220);
    banner->parent = &parent;
    banner->title = UIBuilder::CreateText("Title", &parent, "");
    Place(*banner->title->rectTransform(), {0, 1}, {20, -8}, {440, 50});
    window_look::Label(*banner->title, 28, platform::TextAnchor::MiddleLeft);
    banner->distanceDisplay = UIBuilder::CreateText("Distance", &parent, "");
    Place(*banner->distanceDisplay->rectTransform(), {0, 0}, {20, 8}, {440, 44});
    window_look::Label(*banner->distanceDisplay, 26, platform::TextAnchor::MiddleLeft);
    platform::Button* stop = UIBuilder::CreateButton("Stop", &parent, {}, "Stop");
    Place(*stop->GetComponent<platform::RectTransform>(), {1, 0.5f}, {-16, 0}, {150, 80});
    window_look::Plate(*stop->GetComponent<platform::Image>());
    BindToWindow(stop->onClick, *banner, &NavigationPanel::OnClick);
    parent.SetActive(false);
  }
  // The walk to a quest's place, shown while the session's own walk runs.
  GameObject& quest = Rect("QuestNavigation", hud.gameObject());
  frame(quest, -340);
  Caption(UIBuilder::CreateText("Title", &quest, "", platform::RectPlacement::Stretch()), 28);
  platform::Button* stop = UIBuilder::CreateButton("Stop", &quest, {}, "Stop");
  Place(*stop->GetComponent<platform::RectTransform>(), {1, 0.5f}, {-16, 0}, {150, 80});
  window_look::Plate(*stop->GetComponent<platform::Image>());
  OnClick(stop, hud, [](HUDView& view) { view.shortcuts.OnClickStopNavigation(); });
  hud.revive.cyclicQuestNavigation = &quest;
  quest.SetActive(false);
}

// ---- the layout panels

namespace {

template <class E>
E* Element(GameObject* on, Id id, HUDElementType type) {
  if (!on) return nullptr;
  auto* element = on->AddComponent<E>();
  element->elementId = id;
  element->elementType = type;
  return element;
}

HUDButtonElement* ButtonElement(TabButtonUI* button, Id id) {
  if (!button) return nullptr;
  auto* element = Element<HUDButtonElement>(&button->gameObject(), id, HUDElementType::Button);
  element->button = button->uiButton;
  return element;
}

HUDPanel* Panel(HUDView& hud, HUDPanelPosition position, std::vector<HUDElement*> elements) {
  GameObject* go =
      GameObject::Create(std::string("HUDPanel") + std::string(KDR::EnumName(position)), &hud.gameObject());
  auto* panel = go->AddComponent<HUDPanel>();
  panel->panelPosition = position;
  for (HUDElement* element : elements)
    if (element) panel->elements.emplace_back(element);
  hud.hudPanels.emplace_back(panel);
  return panel;
}

GameObject* Found(const platform::Ref<UIElementHost>& host, T type) {
  UIElementHost* h = host.get();
  return h ? h->FindSceneObject(type) : nullptr;
}

}  // namespace

void AddLayoutPanels(HUDView& hud) {
  UIElementHost* host = hud.uiElementHost.get();
  if (!host) return;
  const auto objectOf = [&](T type) -> GameObject* {
    if (TabButtonUI* button = host->FindButtonUI(type)) return &button->gameObject();
    if (platform::Text* text = host->FindText(type)) return &text->gameObject();
    return host->FindSceneObject(type);
  };
  GameObject* stats = hud.statUiHolder ? &hud.statUiHolder->gameObject() : nullptr;
  platform::Transform* chat = hud.gameObject().transform().Find("NormalChat");
  Panel(hud, HUDPanelPosition::TopLeft,
        {ButtonElement(host->FindButtonUI(T::Avatar), Id::Avatar),
         Element<HUDElementAdapter>(stats, Id::StatGroup, HUDElementType::CustomGroup),
         Element<HUDElementAdapter>(hud.skills.protectionUi.get(), Id::Protection_Timer, HUDElementType::CustomGroup)});
  Panel(hud, HUDPanelPosition::MiddleLeft,
        {Element<HUDElementAdapter>(chat ? &chat->gameObject() : nullptr, Id::NormalChat,
                                    HUDElementType::DefaultDisplay)});
  GameObject* currencies = hud.readouts.goldElement.Parent ? hud.readouts.goldElement.Parent->parent() : nullptr;
  GameObject* events = hud.pvpUi ? hud.pvpUi->gameObject().parent() : nullptr;
  Panel(hud, HUDPanelPosition::TopRight,
        {Element<HUDElementAdapter>(objectOf(T::Ping), Id::Info_Ping, HUDElementType::InfoDisplay),
         ButtonElement(host->FindButtonUI(T::RegionTime), Id::Info_RegionTime),
         Element<HUDElementAdapter>(objectOf(T::Map), Id::Info_MapPosition, HUDElementType::InfoDisplay),
         Element<HUDElementAdapter>(currencies, Id::CurrencyGroup, HUDElementType::CustomGroup),
         Element<HUDElementAdapter>(events, Id::EventGroup, HUDElementType::CustomGroup),
         Element<HUDElementAdapter>(hud.clanMerchandiseEventElement.parent.get(), Id::Event_ClanMerchandise,
                                    HUDElementType::EventDisplay),
         Element<HUDElementAdapter>(hud.clanRaidEventElement.parent.get(), Id::Event_ClanRaid,
                                    HUDElementType::EventDisplay),
         Element<HUDElementAdapter>(Found(hud.chestUi, T::Parent), Id::ChestGroup, HUDElementType::CustomGroup)});

  // The function group's buttons and the skill group's, each group holding its own.
  const std::pair<TabButtonUI*, Id> functions[] = {{hud.clanButtonUI.get(), Id::Clan_ChatIcon},
                                                   {hud.historyRewardButtonUI.get(), Id::HistoryLog},
                                                   {hud.bagButtonUI.get(), Id::IngredientBag},
                                                   {hud.questButtonUI.get(), Id::Quest},
                                                   {hud.announcementButtonUI.get(), Id::Announcement},
                                                   {hud.automationButtonUI.get(), Id::Automation},
                                                   {hud.cameraZoomNormalButtonUI.get(), Id::ExpandCamera},
                                                   {hud.watchButtonUI.get(), Id::WatchMode},
                                                   {hud.cameraZoomArenaButtonUI.get(), Id::FocusArena},
                                                   {hud.hidenBodyButtonUI.get(), Id::HiddenBody},
                                                   {hud.hidenNameButtonUI.get(), Id::HiddenName},
                                                   {hud.buildButtonUI.get(), Id::Build}};
  GameObject* functionRow = hud.bagButtonUI ? hud.bagButtonUI->gameObject().parent() : nullptr;
  auto* functionGroup = Element<HUDGroupElement>(functionRow, Id::FunctionGroup, HUDElementType::CustomGroup);
  for (const auto& [button, id] : functions)
    if (HUDButtonElement* child = ButtonElement(button, id)) functionGroup->childElements.emplace_back(child);
  HUDSkillButtons& skills = hud.skills;
  GameObject* skillRow = skills.artifactParent ? skills.artifactParent->parent() : nullptr;
  auto* skillGroup = Element<HUDGroupElement>(skillRow, Id::SkillGroup, HUDElementType::CustomGroup);
  const std::pair<HUDElement*, bool> skillChildren[] = {
      {ButtonElement(skills.endProtectionButton.get(), Id::ProtectionSkill), true},
      {Element<HUDElementAdapter>(skills.potionShortcut ? &skills.potionShortcut->gameObject() : nullptr,
                                  Id::PotionSkill, HUDElementType::Button),
       true},
      {Element<HUDElementAdapter>(skills.artifactParent.get(), Id::ArtifactSkill, HUDElementType::CooldownDisplay),
       true},
      {ButtonElement(skills.buttonEquipmentSet1.get(), Id::EquipmentSet1Skill), true},
      {ButtonElement(skills.buttonEquipmentSet2.get(), Id::EquipmentSet2Skill), true},
      {ButtonElement(skills.buttonEquipmentSet3.get(), Id::EquipmentSet3Skill), true}};
  for (const auto& [child, kept] : skillChildren)
    if (child && kept && skillGroup) skillGroup->childElements.emplace_back(child);
  Panel(hud, HUDPanelPosition::MiddleCenter, {functionGroup, skillGroup});
  // Each panel's elements take their kind's one-time set-up; a group sets up its children.
  for (const auto& ref : hud.hudPanels)
    if (auto* panel = dynamic_cast<HUDPanel*>(ref.get()))
      for (const auto& element : panel->elements)
        if (HUDElement* e = element.get()) e->Initialize();
}

// ---- the layout editor

void AddLayoutEditorSlots(SettingHudLayoutPanel& editor) {
  GameObject& go = editor.gameObject();
  // The stored layouts list the elements: one slot each, under its anchor's panel slot, in their
  // order. The inventory and equipment strips' groups are not the HUD's own and stay out.
  const auto layout = HUDLayoutConfig::CreateDefault(HUDLayoutSettingMode::Normal);
  std::vector<std::pair<HUDPanelPosition, SettingHudPanelSlot*>> panels;
  GameObject& list = Rect("Panels", go);
  Stack<platform::VerticalLayoutGroup>(list, 8, platform::TextAnchor::UpperLeft);
  for (const auto& entry : layout->entries) {
    if (!entry || entry->elementId == Id::EquipmentGroup || entry->elementId == Id::InventoryGroup) continue;
    SettingHudPanelSlot* panel = nullptr;
    for (const auto& [position, slot] : panels)
      if (position == entry->panelPosition) panel = slot;
    if (!panel) {
      GameObject& panelGo = Rect(std::string("Panel") + std::string(KDR::EnumName(entry->panelPosition)), list);
      Stack<platform::VerticalLayoutGroup>(panelGo, 4, platform::TextAnchor::UpperLeft);
      panel = panelGo.AddComponent<SettingHudPanelSlot>();
      panel->panelPosition = entry->panelPosition;
      panel->panelLabel = UIBuilder::CreateText("Label", &panelGo, "");
      Size(panel->panelLabel->gameObject(), {900, 48});
      window_look::Label(*panel->panelLabel, 30, platform::TextAnchor::MiddleLeft);
      panel->selectButton = UIBuilder::CreateButton("Select", &panel->panelLabel->gameObject());
      panels.emplace_back(entry->panelPosition, panel);
      editor.panelSlots.emplace_back(panel);
    }
    const std::string name(KDR::EnumName(entry->elementId));
    GameObject& slotGo = Rect(name, panel->gameObject());
    Size(slotGo, {900, 64});
    auto* slot = slotGo.AddComponent<SettingHudElementSlot>();
    slot->elementId = entry->elementId;
    slot->toggle = UIBuilder::CreateToggle("Toggle", &slotGo);
    Place(*slot->toggle->GetComponent<platform::RectTransform>(), {1, 0.5f}, {-10, 0}, {120, 56});
    GameObject& preview = Rect("Preview", slotGo);
    Place(*platform::RectTransform::Of(preview), {0, 0.5f}, {0, 0}, {700, 60});
    slot->graphicToGrey = &preview;
    slot->labelText = UIBuilder::CreateText("Label", &preview, "", platform::RectPlacement::Stretch());
    window_look::Label(*slot->labelText, 26, platform::TextAnchor::MiddleLeft);
    panel->elementSlots.emplace_back(slot);
  }
}

}  // namespace hud_parts
