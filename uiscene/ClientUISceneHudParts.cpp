// The HUD's menu, readouts, chat line, skill row, event widgets, walk banners and layout panels,
// and the layout editor's slots over them.
#include <string>
#include <tuple>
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
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "social/help/LanguageUI.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/ports/ISeasonEventWindow.h"
#include "uiscene/Captions.h"
#include "uiscene/HudParts.h"
#include "uiscene/WindowLayout.h"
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

constexpr float kLegible = window_layout::kLegibleTextSize;

// A HUD button's side, in canvas units of the portrait reference screen, and the room for its
// caption under it.
constexpr float kHudButton = 140;
constexpr float kHudCaption = 40;

}  // namespace

void ShowDialog(platform::Text& text, int32_t dialog) {
  GameObject& go = text.gameObject();
  auto* label = go.GetComponent<LanguageUI>();
  if (!label) label = go.AddComponent<LanguageUI>();
  label->textUI = &text;
  label->dialogId = dialog;
  label->ChangeLanguage();
  // The window relabels it when the language changes.
  for (GameObject* at = &go; at; at = at->parent())
    if (auto* view = at->GetComponent<BaseView>()) {
      view->uis.emplace_back(label);
      break;
    }
}

void DressHudButton(TabButtonUI& button, const std::string& picture, int32_t caption) {
  constexpr float kCaptionHeight = kHudCaption - 2;
  if (auto* image = button.GetComponent<platform::Image>()) {
    image->SetSprite(platform::Resources::LoadSprite("Sprites/UI/HudButtons[" + picture + "]"));
    image->SetPreserveAspect(true);
    if (!image->sprite()) image->SetColor(window_look::kButton);
  }
  if (auto* label = button.GetComponentInChildren<platform::Text>(true)) {
    platform::Image* strip = UIBuilder::CreateImage("CaptionStrip", &button.gameObject());
    strip->SetColor({0, 0, 0, 0.55f});
    strip->SetRaycastTarget(false);
    strip->transform().SetSiblingIndex(0);
    // Under the picture, in the room its row leaves below it, so that the picture shows whole.
    for (platform::RectTransform* rect : {strip->rectTransform(), label->rectTransform()}) {
      rect->SetAnchors({0, 0}, {1, 0});
      rect->SetPivot({0.5f, 1});
      rect->SetSizeDelta({0, kCaptionHeight});
      rect->SetAnchoredPosition({0, -2});
    }
    label->SetRaycastTarget(false);
    window_look::Label(*label, kLegible, platform::TextAnchor::MiddleCenter);
    ShowDialog(*label, caption);
  }
}

namespace {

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

  // The menu over the middle of the screen (the HUD's layout puts it there): one button an entry,
  // as many to a row as its width holds.
  GameObject& go = UIBuilder::CreateRect("HUDMenu", &hud.gameObject())->gameObject();
  window_look::Back(go);
  // The backing's ground fills the menu under its entries, not a cell of their grid.
  if (platform::Transform* ground = go.transform().Find("Ground"))
    ground->gameObject().AddComponent<platform::LayoutElement>()->SetIgnoreLayout(true);
  auto* menu = go.AddComponent<HUDMenu>();
  auto* host = go.AddComponent<UIElementHost>();
  menu->ui = host;
  auto* grid = go.AddComponent<platform::GridLayoutGroup>();
  grid->SetCellSize({196, 84});
  grid->SetSpacing({12, 12});
  grid->SetPadding({12, 12, 12, 12});
  grid->SetChildAlignment(platform::TextAnchor::UpperCenter);
  grid->SetConstraint(platform::GridLayoutGroup::Constraint::Flexible);
  const std::tuple<T, const char*, int32_t> entries[] = {{T::Mail, "Mail", caption::kHudMail},
                                                         {T::Friend, "Friend", caption::kFriends},
                                                         {T::Social, "Social", caption::kCommunity},
                                                         {T::InputCode, "GiftCode", caption::kGiftCode},
                                                         {T::DailyQuest, "DailyQuest", caption::kHudDailyQuests},
                                                         {T::Market, "Market", caption::kMarket},
                                                         {T::Shop, "Shop", caption::kShopTitle},
                                                         {T::Wallet, "Wallet", caption::kVault},
                                                         {T::Clan, "Clan", caption::kClan},
                                                         {T::Event, "Event", caption::kHudEvents},
                                                         {T::Collection, "Collection", caption::kHudCollection},
                                                         {T::Leaderboard, "Leaderboard", caption::kLeaderboard},
                                                         {T::SeasonTime, "Season", caption::kHudSeason},
                                                         {T::Chat, "Chat", caption::kChat},
                                                         {T::Help, "Help", caption::kHelp},
                                                         {T::Setting, "Setting", caption::kSettings},
                                                         {T::Quit, "Quit", caption::kHudQuit}};
  for (const auto& [type, name, dialog] : entries) {
    platform::Button* button = UIBuilder::CreateButton(name, &go, {}, name);
    host->AddSceneObject(&button->gameObject(), type);
    host->AddButton(button, type);
    if (auto* plate = button->GetComponent<platform::Image>()) window_look::Plate(*plate);
    if (auto* label = button->GetComponentInChildren<platform::Text>(true)) {
      window_look::Fill(*label->rectTransform(), 8);
      // The longest entry (a dozen letters) fits its cell at the legible size.
      label->SetFontSize(kLegible);
      ShowDialog(*label, dialog);
    }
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
  if (auto* plate = avatar->GetComponent<platform::Image>()) window_look::Plate(*plate);
  if (platform::Text* label = avatar->text.get()) {
    Caption(label, kLegible + 2);
    ShowDialog(*label, caption::kHudMe);
  }
  OnClick(avatar->uiButton.get(), hud, [](HUDView& view) { view.shortcuts.OnClickAvatar(); });

  // The counters along the top, gold first.
  GameObject& currencies = Rect("CurrencyGroup", root);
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
      window_look::Label(*text, kLegible, platform::TextAnchor::MiddleLeft);
    }
    element.ValueLocalText->gameObject().SetActive(false);
  }

  // The ping and the region's clock at the top right; the clock opens the season progress.
  platform::Text* ping = parts.Text(T::Ping, "Ping");
  window_look::Label(*ping, kLegible, platform::TextAnchor::MiddleRight);
  TabButtonUI* clock = parts.ButtonUI(T::RegionTime, "RegionTime");
  // A dark backing that its white time reads on, as the chat line's.
  if (auto* plate = clock->GetComponent<platform::Image>()) plate->SetColor({0, 0, 0, 0.45f});
  Caption(clock->text.get(), kLegible);
  host->AddText(clock->text.get(), T::RegionTime);
  OnClick(clock->uiButton.get(), hud, [](HUDView& view) { view.shortcuts.OnClickRegionTime(); });

  // The protection's time left, and the quit countdown and the notice line in the middle.
  GameObject& protection = Rect("Protection", root);
  hud.skills.protectionUi = &protection;
  Caption(UIBuilder::CreateText("Time", &protection, "", platform::RectPlacement::Stretch()), kLegible);
  protection.SetActive(false);
  platform::Text* quit = parts.Text(T::Quit, "QuitCountdown");
  Caption(quit, 34);
  quit->gameObject().SetActive(false);
  parts.Object(T::Notify, "Notify");

  // The chat line at the bottom left: the chat window.
  GameObject& chat = Rect("NormalChat", root);
  platform::Button* chatButton = UIBuilder::CreateButton("Chat", &chat, platform::RectPlacement::Stretch(), "Chat");
  host->AddButton(chatButton, T::Chat);
  if (auto* plate = chatButton->GetComponent<platform::Image>()) plate->SetColor({0, 0, 0, 0.45f});
  if (auto* label = chatButton->GetComponentInChildren<platform::Text>(true)) {
    window_look::Label(*label, kLegible + 4, platform::TextAnchor::MiddleCenter);
    ShowDialog(*label, caption::kChat);
  }
  OnClick(chatButton, hud, [](HUDView& view) { view.shortcuts.OnClickChat(); });
}

// ---- the skill row

void AddSkillRow(HUDView& hud) {
  GameObject& row = Rect("SkillGroup", hud.skillAnchor->gameObject());
  window_look::Fill(*platform::RectTransform::Of(row));
  // The buttons along the row's top, their captions in the room under them.
  Stack<platform::HorizontalLayoutGroup>(row, 12, platform::TextAnchor::UpperRight)
      ->SetPadding({0, 0, 0, static_cast<int>(kHudCaption)});
  HUDSkillButtons& skills = hud.skills;
  const auto setButton = [&](const char* name, int32_t dialog) {
    TabButtonUI* button = TabButton(row, name);
    Size(button->gameObject(), {kHudButton, kHudButton});
    DressHudButton(*button, name, dialog);
    // The switch delay's fill over the plate, and its seconds.
    platform::Image* fill = UIBuilder::CreateImage("Fill", &button->gameObject());
    window_look::Fill(*fill->rectTransform());
    fill->SetColor({0, 0, 0, 0.55f});
    fill->SetRaycastTarget(false);
    fill->gameObject().SetActive(false);
    button->uiImage = fill;
    return button;
  };
  skills.endProtectionButton = setButton("EndProtection", caption::kHudUnprotect);
  skills.endProtectionButton->gameObject().SetActive(false);
  // The potion shortcut: a potion of the bag, used with a tap.
  GameObject& potion = Rect("Potion", row);
  Size(potion, {kHudButton, kHudButton});
  auto* slot = potion.AddComponent<ItemUI>();
  // A dark plate under the potion's picture, which shows nothing until the potion's icon comes.
  slot->bg = UIBuilder::CreateImage("Background", &potion);
  slot->bg->SetColor({0, 0, 0, 0.45f});
  slot->icon = UIBuilder::CreateImage("Icon", &potion);
  slot->icon->SetDrawnEmpty(false);
  // How many are left, in its corner.
  slot->level = UIBuilder::CreateText("Amount", &potion, "");
  Place(*slot->level->rectTransform(), {1, 0}, {-6, 4}, {96, 40});
  window_look::Label(*slot->level, kLegible, platform::TextAnchor::LowerRight);
  for (platform::Image* picture : {slot->bg.get(), slot->icon.get()}) window_look::Fill(*picture->rectTransform());
  skills.potionShortcut = platform::Ref<platform::Component>(slot);
  potion.SetActive(false);
  // The artifact's skill: its icon on its rarity's ground, the cooldown's fill and seconds.
  GameObject& artifact = Rect("Artifact", row);
  Size(artifact, {kHudButton, kHudButton});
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
  skills.buttonEquipmentSet1 = setButton("EquipmentSet1", caption::kHudSet1);
  skills.buttonEquipmentSet2 = setButton("EquipmentSet2", caption::kHudSet2);
  skills.buttonEquipmentSet3 = setButton("EquipmentSet3", caption::kHudSet3);
}

// ---- the event widgets

namespace {

// One widget: its host (the object itself as its `Parent`), its place and time lines and the tap
// that opens what it is about, under `buttonType` (T::None: a widget a tap does nothing on, on a
// plain backing).
UIElementHost* EventWidget(GameObject& column, const std::string& name, int32_t title, T buttonType,
                           bool withIcon = false) {
  GameObject& go = Rect(name, column);
  Size(go, {300, 120});
  auto* host = go.AddComponent<UIElementHost>();
  host->AddSceneObject(&go, T::Parent);
  if (buttonType == T::None) {
    UIBuilder::CreateImage("Backing", &go, platform::RectPlacement::Stretch())->SetColor({0, 0, 0, 0.45f});
  } else {
    platform::Button* tap = UIBuilder::CreateButton("Button", &go, platform::RectPlacement::Stretch());
    if (auto* plate = tap->GetComponent<platform::Image>()) plate->SetColor({0, 0, 0, 0.45f});
    host->AddButton(tap, buttonType);
  }
  if (withIcon) {
    platform::Image* icon = UIBuilder::CreateImage("Icon", &go);
    Place(*icon->rectTransform(), {0, 0.5f}, {4, 0}, {60, 60});
    host->AddImage(icon, T::Icon);
  }
  // The event's name along the top, so that a player tells the widgets apart; its place and time
  // under it.
  platform::Text* heading = UIBuilder::CreateText("Title", &go, "");
  Place(*heading->rectTransform(), {0, 1}, {8, -2}, {284, 38});
  window_look::Label(*heading, kLegible, platform::TextAnchor::MiddleLeft);
  ShowDialog(*heading, title);
  platform::Text* position = UIBuilder::CreateText("Position", &go, "");
  Place(*position->rectTransform(), {1, 1}, {-8, -40}, {228, 40});
  window_look::Label(*position, kLegible, platform::TextAnchor::MiddleRight);
  host->AddText(position, T::Position);
  platform::Text* time = UIBuilder::CreateText("Time", &go, "");
  Place(*time->rectTransform(), {1, 0}, {-8, 2}, {228, 40});
  window_look::Label(*time, kLegible, platform::TextAnchor::MiddleRight);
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
  GameObject& group = Rect("EventGroup", hud.gameObject());
  // More widgets than the column's height holds scroll in it and are cut at its foot, so that none
  // runs under the chat line; the column's empty part lets taps through to the world.
  const platform::ScrollView events =
      UIBuilder::CreateScrollView("Events", &group, platform::RectPlacement::Stretch(), 0);
  if (auto* well = events.scroll->GetComponent<platform::Image>()) {
    well->SetColor({0, 0, 0, 0});
    well->SetRaycastTarget(false);
  }
  GameObject& column = events.content->gameObject();
  Stack<platform::VerticalLayoutGroup>(column, 6, platform::TextAnchor::UpperLeft);
  column.AddComponent<platform::ContentSizeFitter>()->SetVerticalFit(
      platform::ContentSizeFitter::FitMode::PreferredSize);
  // The widgets with a host of their own, which the schedule reads by role.
  const struct {
    platform::Ref<UIElementHost> HUDView::*host;
    HudEventElement HUDView::*element;
    const char* name;
    int32_t title;
    T button;
  } hosts[] = {
      {&HUDView::pvpUi, nullptr, "ArenaPvp", caption::kColosseum, T::PVP},
      {&HUDView::clanWarUi, nullptr, "ArenaClanWar", caption::kClanWarArena, T::ClanWar},
      {&HUDView::factionWarUi, &HUDView::factionWarEventElement, "ArenaFactionWar", caption::kFactionWar,
       T::BattleTeam},
      {&HUDView::survivalLandUi, &HUDView::survivalEventElement, "ArenaSurvival", caption::kSurvival, T::Survival},
      {&HUDView::redTRexUi, &HUDView::redTRexEventElement, "TRex", caption::kRedTyrant, T::Trex},
      {&HUDView::undeadTRexUi, &HUDView::undeadTRexEventElement, "UndeadTRex", caption::kUndeadTyrant, T::Trex},
      {&HUDView::orcRevengeUi, &HUDView::orcRevengeEventElement, "OrcRevenge", caption::kOrcRevenge, T::OrcVillage},
      {&HUDView::poisonSlimeKingUi, &HUDView::poisonSlimeKingEventElement, "PoisonSlimeKing", caption::kPoisonSlimeKing,
       T::PoisonSlimeKing},
      {&HUDView::goldx2EventUi, &HUDView::goldx2EventElement, "GoldX2", caption::kGoldTwice, T::Gold},
      {&HUDView::diamondx3EventUi, &HUDView::diamondx3EventElement, "DiamondX3", caption::kDiamondsThrice, T::Diamond},
      {&HUDView::sharpx2EventUi, &HUDView::sharpx2EventElement, "ShardX2", caption::kShardsTwice, T::Shard},
      {&HUDView::ingrex2EventUi, &HUDView::ingrex2EventElement, "IngredientX2", caption::kIngredientsTwice,
       T::Ingredient},
      {&HUDView::huntingEventUi, &HUDView::huntingEventElement, "Hunting", caption::kBearHunt, T::Hunting},
      {&HUDView::clanMerchandiseEventUi, &HUDView::clanMerchandiseEventElement, "ClanMerchandise",
       caption::kClanMerchandise, T::Event},
      {&HUDView::seasonBossEventUi, &HUDView::seasonBossEventElement, "SeasonBoss", caption::kSeasonBoss,
       T::SeasonBoss},
      {&HUDView::pkLandEventUi, &HUDView::pkLandEventElement, "PkLand", caption::kLawlessIsland, T::UndeadZone},
      {&HUDView::wereWolfUi, &HUDView::wereWolfEventElement, "WereWolf", caption::kWerewolf, T::WereWolf},
      // The clan merchandise's place: shown, not tapped.
      {&HUDView::merchandiseUi, nullptr, "Merchandise", caption::kMerchantBear, T::None},
  };
  for (const auto& entry : hosts) {
    UIElementHost* host =
        EventWidget(column, entry.name, entry.title, entry.button, entry.host == &HUDView::seasonBossEventUi);
    hud.*entry.host = host;
    if (entry.element) hud.*entry.element = ElementOf(host);
  }
  // The widgets whose tap is their own host's Gold button (the viking rush's is copied from the
  // clan raid's as the HUD starts).
  const std::tuple<HudEventElement HUDView::*, const char*, int32_t> widgets[] = {
      {&HUDView::villageProtectionEventElement, "VillageProtection", caption::kVillageProtectionEvent},
      {&HUDView::areaClashEventElement, "AreaClash", caption::kAreaClash},
      {&HUDView::clanRaidEventElement, "ClanRaid", caption::kClanRaid}};
  for (const auto& [element, name, title] : widgets)
    hud.*element = ElementOf(EventWidget(column, name, title, T::Gold));
  // The golden key and chest of the centre land: where they are and how long they last.
  hud.keyUi = EventWidget(column, "KeyGolden", caption::kGoldenKey, T::None);
  hud.chestUi = EventWidget(column, "ChestGolden", caption::kGoldenChest, T::None);
}

// ---- the walk banners

void AddWalkBanners(HUDView& hud) {
  NavigationPanel* banner = hud.navigationPanel.get();
  // Each on a panel of its own; the HUD's layout places them and their parts.
  const auto frame = [&](GameObject& go) { window_look::Back(go); };
  if (banner) {
    GameObject& go = banner->gameObject();
    if (!platform::RectTransform::Of(go)) go.AddComponent<platform::RectTransform>();
    GameObject& parent = Rect("Parent", go);
    frame(parent);
    banner->parent = &parent;
    banner->title = UIBuilder::CreateText("Title", &parent, "");
    banner->distanceDisplay = UIBuilder::CreateText("Distance", &parent, "");
    platform::Button* stop = UIBuilder::CreateButton("Stop", &parent, {}, "");
    BindToWindow(stop->onClick, *banner, &NavigationPanel::OnClick);
    parent.SetActive(false);
  }
  // The walk to a quest's place, shown while the session's own walk runs.
  GameObject& quest = Rect("QuestNavigation", hud.gameObject());
  frame(quest);
  UIBuilder::CreateText("Title", &quest, "");
  platform::Button* stop = UIBuilder::CreateButton("Stop", &quest, {}, "");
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
    window_look::Label(*slot->labelText, kLegible, platform::TextAnchor::MiddleLeft);
    panel->elementSlots.emplace_back(slot);
  }
}

}  // namespace hud_parts
