#include "apps/common/WindowGallery.h"

#include <memory>
#include <string_view>
#include <tuple>

#include "apps/common/HeadlessDevice.h"
#include "arenas/ui/EndSeasonView.h"
#include "characters/PlayerBehavior.h"
#include "clans/rules/ClanPetStableHelper.h"
#include "clans/ui/HatchPetView.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/static/DataHolder.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "hud/settings/SettingView.h"
#include "hud/widgets/HUDMenu.h"
#include "hud/windows/CaptchaView.h"
#include "hud/windows/HelpViewPopup.h"
#include "hud/windows/MyCharacterInfoView.h"
#include "hud/windows/PackageSuggestView.h"
#include "hud/windows/RewardView.h"
#include "hud/windows/WikiPageView.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemView.h"
#include "items/ui/StatUiHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ScreenCapture.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "quests/profile/CharacterInfoView.h"
#include "quests/profile/Setting_ProfilePanel.h"
#include "quests/ui/MobBossGuideView.h"
#include "social/notices/ToastView.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"

namespace app {

namespace {

constexpr const char* kNotYet = "not laid out yet";
BaseView* OpenItemDetail(UIManager& ui, BaseView& window);
BaseView* OpenToast(UIManager& ui, BaseView& window);
BaseView* OpenEndSeason(UIManager& ui, BaseView& window);
BaseView* OpenReward(UIManager& ui, BaseView& window);
BaseView* OpenMobPage(UIManager& ui, BaseView& window);
BaseView* OpenQuestionPage(UIManager& ui, BaseView& window);
BaseView* OpenHelpPage(UIManager& ui, BaseView& window);
BaseView* OpenChangePassPage(UIManager& ui, BaseView& window);
BaseView* OpenLinkAccountPage(UIManager& ui, BaseView& window);
BaseView* OpenMobGuide(UIManager& ui, BaseView& window);
BaseView* OpenCaptcha(UIManager& ui, BaseView& window);
BaseView* OpenQuestsFromMenu(UIManager& ui, BaseView& window);
BaseView* OpenStatTooltip(UIManager& ui, BaseView& window);
BaseView* OpenPackageOffers(UIManager& ui, BaseView& window);
BaseView* OpenPackagePurchase(UIManager& ui, BaseView& window);

BaseView* OpenNotice(UIManager& ui, BaseView& window);
BaseView* OpenOtherCharacter(UIManager& ui, BaseView& window);
BaseView* OpenAutoCloseNotice(UIManager& ui, BaseView& window);
BaseView* OpenLinkNotice(UIManager& ui, BaseView& window);
BaseView* OpenIngredients(UIManager& ui, BaseView& window);
BaseView* OpenHatchEgg(UIManager& ui, BaseView& window);

// Every window of the scene, in the order a player meets them: the HUD and the windows it opens,
// then the windows of the NPCs, the events and the account.
constexpr GalleryWindow kWindows[] = {
    {"HUDView"},
    {"InventoryView"},
    {"IngredientView", &OpenIngredients},
    {"CharacterView"},
    {"MyCharacterInfoView"},
    {"ItemView", &OpenItemDetail},
    {"TooltipView", &OpenStatTooltip},
    {"CraftView"},
    {"MergeIngredientView"},
    {"DailyQuestsView", &OpenQuestsFromMenu,
     "laid out; a character is given its login calendar and achievements once it has left the beginner land, "
     "where WindowLayoutTest checks it (in the beginner land the window closes with its not-ready notice)"},
    {"BeginnerQuestView"},
    {"QuestView"},
    {"CollectionView"},
    {"MailBoxView"},
    {"ChatView"},
    {"FriendView"},
    {"SocialView"},
    {"RateUsView"},
    {"NewsGameView"},
    {"FAQView"},
    {"HelpView"},
    {"HelpViewPopup", &OpenHelpPage},
    {"WikiView", &OpenQuestionPage},
    {"WikipediaView", &OpenMobPage},
    {"MobBossGuideView", &OpenMobGuide},
    {"TutorialView", nullptr,
     "not laid out: no part of the game opens or drives it (its steps, texts and focus belong to a driver, and "
     "the game has none), and its focus button keeps no handler of its own, so a tap on it runs nothing"},
    {"AnnouncementView"},
    {"HistoryRewardView"},
    {"RewardView", &OpenReward},
    {"PackageSuggestView", &OpenPackageOffers},
    {"PackagePurchaseView", &OpenPackagePurchase},
    {"SettingView"},
    {"ChangeNameView"},
    {"ForceChangeNameView"},
    {"ChangePassView", &OpenChangePassPage},
    {"AccountIdentityView"},
    {"LinkAccountView", &OpenLinkAccountPage,
     "laid out with the settings' profile pages; it is the page of a quick-login guest, where WindowLayoutTest "
     "checks it (the settings hide it from the gallery's player, who has an account of its own)"},
    {"OTPView"},
    {"PinView"},
    {"GiftcodeView"},
    {"CharacterInfoView", &OpenOtherCharacter,
     "laid out; it opens on another player's character in sight, and WindowLayoutTest checks it with a second "
     "player beside the first (the gallery's session shows it when another player stands in sight)"},
    {"WorldMapView"},
    {"TeleportView"},
    {"TeleportBackToCenterLandView", nullptr,
     "laid out; it serves the undead land and opens only there, where WindowLayoutTest checks it (the session's "
     "player stands in the beginner land)"},
    {"TeleportUndeadView"},
    {"TeleportBattleModeView", nullptr,
     "laid out; it serves the war and survival lands and opens only there, where WindowLayoutTest checks it (the "
     "session's player stands in the beginner land)"},
    {"ShipLandView", nullptr,
     "laid out; the ship land's gate serves the centre land and the ship land and opens only there, where "
     "WindowLayoutTest checks it (the session's player stands in the beginner land)"},
    {"AutomationShortcutView"},
    {"AutomationV2View"},
    {"WalletView"},
    {"MarketPlaceView"},
    {"ShopView"},
    {"ShopIAPView"},
    {"HealerShopView"},
    {"PremiumShopView"},
    {"ArenaShopView"},
    {"CosmeticShopView"},
    {"ArtifactView"},
    {"ClanView"},
    {"ClanWarView"},
    {"ClanManagerView"},
    {"NoClanView"},
    {"NpcClanView"},
    {"RoyalForceView"},
    {"AssasinView"},
    {"BuildingView", nullptr,
     "laid out; it opens on a tap on one of the clan's buildings, where WindowLayoutTest checks it (the gallery's "
     "player has no clan)"},
    {"BuildingListView", nullptr,
     "laid out; the build menu opens for a clan's leader in the clan's village, where WindowLayoutTest checks it "
     "(the gallery's player has no clan)"},
    {"HatchPetView", &OpenHatchEgg},
    {"EventView"},
    {"SeasonInfoView"},
    {"SeasonProgressView"},
    {"EndSeasonView", &OpenEndSeason},
    {"LeaderboardV2View"},
    {"ColosseumView"},
    {"FactionWarView"},
    {"FactionWarUnregisterView"},
    {"FactionWarHUDView"},
    {"SurvivalBattleView"},
    {"SurvivalBattleHUDView", nullptr,
     "laid out (the wait's notice, or the match's state, time, players alive and kills, under the HUD's top row); "
     "it shows only once the player signs up for the survival battle, which the server opens on its season "
     "event's days, and WindowLayoutTest opens the battle on its own server, signs two players up and checks the "
     "wait's notice and, once the two are matched, the match panel"},
    {"LoadingTournamentView"},
    {"UnlockJailView"},
    {"CaptchaView", &OpenCaptcha},
    {IngameNotifyManager::NOTICE_VIEW, &OpenNotice},
    {IngameNotifyManager::AUTO_CLOSE_NOTICE_VIEW, &OpenAutoCloseNotice},
    {IngameNotifyManager::LINK_NOTICE_VIEW, &OpenLinkNotice},
    {"ToastView", &OpenToast},
    {IngameNotifyManager::TOAST_VIEW_LEFT, &OpenToast},
};

// The first item the player carries in the bag, or null.
ItemUI* FirstCarriedItem(UIManager& ui) {
  auto* bag = ui.FindView<InventoryView>();
  if (!bag) return nullptr;
  for (ItemUI* cell : bag->GetAllItemUI())
    if (cell && !cell->Empty()) return cell;
  return nullptr;
}

// The ingredient bag as the HUD's bag button opens it: filled with the player's ingredients first.
BaseView* OpenIngredients(UIManager& ui, BaseView& window) {
  ui.OnIngredientView();
  return window.IsOpen() ? &window : nullptr;
}

// An egg the player carries; else an egg of the card table, shown as the hatching's preview shows
// one (no stable is named, so no hatch is asked of the server). Null when the game has no egg.
std::shared_ptr<KDR::DataModels::BaseModels::Equipment> GalleryEgg(UIManager& ui) {
  namespace BM = KDR::DataModels::BaseModels;
  if (auto* bag = ui.FindView<InventoryView>())
    for (ItemUI* cell : bag->GetAllItemUI())
      if (cell && !cell->Empty() && ClanPetStableHelper::IsEgg(cell->Cache.get())) return cell->Cache;
  auto& data = BM::DataHolder::Instance();
  for (int32_t id = 0; id < data.GetDataCount<BM::Card>(); ++id)
    if (const auto card = data.GetData<BM::Card>(id); card && card->equipmentType == BM::EquipmentType::Egg) {
      auto egg = std::make_shared<BM::Equipment>();
      egg->itemId = card->id;
      egg->equipmentType = BM::EquipmentType::Egg;
      return egg;
    }
  return nullptr;
}

// The hatching window on the egg, as the pet stable opens it after loading the window.
BaseView* OpenHatchEgg(UIManager& ui, BaseView& window) {
  auto* hatch = dynamic_cast<HatchPetView*>(&window);
  auto egg = GalleryEgg(ui);
  if (!hatch || !egg) return nullptr;
  ui.OpenView(hatch);
  hatch->TestAnimPet(std::move(egg));
  return hatch->IsOpen() && !hatch->eggStateSprites.empty() ? hatch : nullptr;
}

// The item detail as a tap on the bag's first item opens it.
// Whether the gallery taps the item's cell for its detail: not a consumable (a potion, an elixir),
// whose tap is for using it.
bool TapOpensDetail(const KDR::DataModels::BaseModels::Equipment& item) {
  namespace BM = KDR::DataModels::BaseModels;
  const auto card = item.GetCard();
  const BM::EquipmentType type = card ? card->equipmentType : item.equipmentType;
  return type != BM::EquipmentType::Item && type != BM::EquipmentType::BuffItem;
}

// The detail as a tap on the bag's first item that opens one shows it; null when the bag holds
// none (the window opened bare would show empty labels and no picture).
BaseView* OpenItemDetail(UIManager& ui, BaseView& window) {
  auto* detail = dynamic_cast<ItemView*>(&window);
  auto* bag = ui.FindView<InventoryView>();
  if (!detail || !bag) return nullptr;
  for (ItemUI* cell : bag->GetAllItemUI()) {
    if (!cell || cell->Empty() || !TapOpensDetail(*cell->Cache)) continue;
    const std::string id = cell->Cache->id.str();
    cell->OnUse();
    if (detail->IsOpen() && detail->EquipmentId() == id) return detail;
  }
  return nullptr;
}

// A toast of the bag's first item, as a loot brings it.
BaseView* OpenToast(UIManager& ui, BaseView& window) {
  auto* toast = dynamic_cast<ToastView*>(&window);
  ItemUI* cell = FirstCarriedItem(ui);
  if (!toast || !cell) return nullptr;
  if (!toast->IsOpen()) ui.OpenView(toast);
  toast->Load(cell->Cache->itemId, ToastView::Sender{});
  return toast->IsOpen() ? toast : nullptr;
}

// The end of the season as a reset that took the bag's first item would show it.
BaseView* OpenEndSeason(UIManager& ui, BaseView& window) {
  auto* summary = dynamic_cast<EndSeasonView*>(&window);
  ItemUI* cell = FirstCarriedItem(ui);
  if (!summary || !cell) return nullptr;
  summary->ShowSeasonReset(false, EndSeasonView::EquipmentList{{cell->Cache}}, {});
  return summary->IsOpen() ? summary : nullptr;
}

// The bag's first item as a reward shows it, left out of the reward history.
BaseView* OpenReward(UIManager& ui, BaseView& window) {
  auto* rewards = dynamic_cast<RewardView*>(&window);
  ItemUI* cell = FirstCarriedItem(ui);
  IRewardPopUp* popUp = rewards ? rewards->GetRewardPopUpUI() : nullptr;
  if (!popUp || !cell) return nullptr;
  popUp->AppendEquipment(cell->Cache);
  if (BaseView* presenter = popUp->Process()) presenter->Load();
  return rewards->IsOpen() ? rewards : nullptr;
}

// Another player's profile, as a tap on the first other player in sight opens it.
BaseView* OpenOtherCharacter(UIManager&, BaseView& window) {
  auto* profile = dynamic_cast<CharacterInfoView*>(&window);
  if (!profile) return nullptr;
  for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>())
    if (player && !player->isLocalPlayer()) {
      profile->OpenOnCharacter(*player);
      break;
    }
  return window.IsOpen() ? &window : nullptr;
}

// The first mob of the card table; -1 when it has none.
int32_t FirstMobCard() {
  namespace BM = KDR::DataModels::BaseModels;
  auto& data = BM::DataHolder::Instance();
  for (int32_t id = 0; id < data.GetDataCount<BM::Card>(); ++id)
    if (const auto card = data.GetData<BM::Card>(id); card && card->equipmentType == BM::EquipmentType::Mob) return id;
  return -1;
}

// The help page of the first mob, its texts from the mob's card, opened on its own.
BaseView* OpenMobPage(UIManager& ui, BaseView& window) {
  auto* page = dynamic_cast<WikiPageView*>(&window);
  const int32_t mob = FirstMobCard();
  if (!page || mob < 0) return nullptr;
  auto data = std::make_shared<FAQDataSO>();
  data->wikiType = WikiType::Mob;
  data->dialogId = mob;
  page->SetView(data, false);
  ui.OpenView(page);
  return page->IsOpen() ? page : nullptr;
}

// The first of the game's questions and answers on its own page, in the player's language.
// The first question of the help with its texts in the player's language, or null.
FAQDataSORef FirstQuestion(UIManager& ui) {
  const auto& pages = ui.fAQDataHolder.faqGeneral;
  if (pages.empty() || !pages.front()) return nullptr;
  auto page = std::make_shared<FAQDataSO>(*pages.front());
  std::tie(page->question, page->answer) = UIManager::GetFullDialog(page->dialogId);
  return page;
}

BaseView* OpenQuestionPage(UIManager& ui, BaseView& window) {
  auto* view = dynamic_cast<WikiPageView*>(&window);
  FAQDataSORef page = FirstQuestion(ui);
  if (!view || !page) return nullptr;
  view->SetView(page, false);
  ui.OpenView(view);
  return view->IsOpen() ? view : nullptr;
}

// The help pop-up as a window's help button opens it: on a page of the help.
BaseView* OpenHelpPage(UIManager& ui, BaseView& window) {
  auto* popup = dynamic_cast<HelpViewPopup*>(&window);
  FAQDataSORef page = FirstQuestion(ui);
  if (!popup || !page) return nullptr;
  popup->SetView(page, false, nullptr);
  ui.OpenView(popup);
  return popup->IsOpen() ? popup : nullptr;
}

// The guide to the first mob.
BaseView* OpenMobGuide(UIManager& ui, BaseView& window) {
  auto* guide = dynamic_cast<MobBossGuideView*>(&window);
  MobInfo mob;
  mob.mobID = FirstMobCard();
  if (!guide || mob.mobID < 0) return nullptr;
  guide->SetView(mob, false);
  ui.OpenView(guide);
  return guide->IsOpen() ? guide : nullptr;
}

// The screen point at the middle of a part, as the windows stand now.
platform::Vector2 MiddleOf(platform::GameObject& part) {
  platform::Canvas::ForceUpdateCanvases();
  platform::RectTransform* rect = platform::RectTransform::Of(part);
  if (!rect) return {};
  const auto corners = rect->GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A finger's tap on a part: the batch device's pointer goes down there (for what reads the pointer
// itself, as the tooltip does), and the event system takes the tap. False without the batch device.
bool TapOn(platform::GameObject& part) {
  auto* device = dynamic_cast<HeadlessDevice*>(platform::Service<IDevice>::Get());
  platform::EventSystem* events = platform::EventSystem::Instance();
  if (!device || !events) return false;
  const platform::Vector2 at = MiddleOf(part);
  device->Press(at);
  events->Tap(at);
  return true;
}

// The stat tooltip as a tap on the help mark of the character window's first stat row opens it.
BaseView* OpenStatTooltip(UIManager& ui, BaseView& window) {
  auto* character = ui.FindView<MyCharacterInfoView>();
  if (!character) return nullptr;
  if (!window.IsOpen()) ui.OpenView(&window);
  ui.OpenView(character);
  auto* stats = dynamic_cast<StatUiHolder*>(character->statUiHolder.get());
  if (!stats || !character->IsOpen()) return nullptr;
  for (const auto& row : stats->statUIs) {
    platform::Transform* mark = row && row->gameObject().activeInHierarchy() ? row->transform().Find("Help") : nullptr;
    if (!mark) continue;
    if (!TapOn(mark->gameObject())) return nullptr;
    return window.IsOpen() ? &window : nullptr;
  }
  return nullptr;
}

// The HUD's strip of package offers, filled at once; null while the server offers nothing.
BaseView* OpenPackageOffers(UIManager& ui, BaseView& window) {
  auto* strip = dynamic_cast<PackageSuggestView*>(&window);
  if (!strip) return nullptr;
  if (!strip->IsOpen()) ui.OpenView(strip);
  strip->RefreshCells();
  UIElementCache<UIElementHost>* cells = strip->packs();
  if (!strip->IsOpen() || !cells) return nullptr;
  for (UIElementHost* cell : cells->Elements())
    if (cell && cell->gameObject().activeInHierarchy() && strip->CellOffer(cell)) return strip;
  return nullptr;
}

// The purchase window as a tap on the strip's first offer opens it.
BaseView* OpenPackagePurchase(UIManager& ui, BaseView& window) {
  auto* strip = ui.FindView<PackageSuggestView>();
  if (!strip || !OpenPackageOffers(ui, *strip)) return nullptr;
  for (UIElementHost* cell : strip->packs()->Elements()) {
    platform::Button* button = cell && strip->CellOffer(cell) ? cell->FindButton(UIElementType::Parent) : nullptr;
    if (!button || !button->gameObject().activeInHierarchy()) continue;
    if (!TapOn(button->gameObject())) return nullptr;
    return window.IsOpen() ? &window : nullptr;
  }
  return nullptr;
}

// The quest window as the HUD menu's quest entry opens it.
BaseView* OpenQuestsFromMenu(UIManager& ui, BaseView& window) {
  auto* hud = ui.FindView<HUDView>();
  HUDMenu* menu = hud ? hud->menuPanel.get() : nullptr;
  UIElementHost* entries = menu ? menu->ui.get() : nullptr;
  platform::Button* entry = entries ? entries->FindButton(UIElementType::DailyQuest) : nullptr;
  if (!entry) return nullptr;
  entry->onClick.Invoke();
  return window.IsOpen() ? &window : nullptr;
}

// The settings window at a page of its profile tab, as its tab buttons show it: the settings are
// the window checked, with the page on show.
BaseView* OpenProfilePage(UIManager& ui, int page) {
  auto* settings = ui.FindView<SettingView>();
  if (!settings) return nullptr;
  if (!settings->IsOpen()) ui.OpenView(settings);
  if (TabsUI* tabs = settings->tabSettings.get()) tabs->SetTab(SettingView::TAB_PROFILE);
  for (const auto& panel : settings->tabPanels)
    if (auto* profile = dynamic_cast<Setting_ProfilePanel*>(panel.get()))
      if (TabsUI* pages = profile->tabProfile.get()) pages->SetTab(page);
  return settings->IsOpen() ? settings : nullptr;
}

BaseView* OpenChangePassPage(UIManager& ui, BaseView&) {
  return OpenProfilePage(ui, Setting_ProfilePanel::TAB_CHANGE_PASS);
}

// A guest's way to keep the account; the settings offer it to no one else.
BaseView* OpenLinkAccountPage(UIManager& ui, BaseView&) {
  if (!Setting_ProfilePanel::IsGuestAccount()) return nullptr;
  return OpenProfilePage(ui, Setting_ProfilePanel::TAB_LINK_ACCOUNT);
}

// The maze's captcha as the server's capture shows it, with the player object's time limit.
constexpr float kGalleryCaptchaSeconds = 120;

BaseView* OpenCaptcha(UIManager& ui, BaseView& window) {
  auto* captcha = dynamic_cast<CaptchaView*>(&window);
  if (!captcha) return nullptr;
  // Captured first, while it still shows nothing, so that the call to escape plays as it does then.
  captcha->OnCaptchaCapture(kGalleryCaptchaSeconds, false);
  if (!captcha->IsOpen()) ui.OpenView(captcha);
  return captcha->IsOpen() ? captcha : nullptr;
}

// The question the settings ask before they close with unapplied layout edits, as a notice with
// its OK and Cancel.
constexpr int32_t kGalleryNoticeDialog = 1313;

BaseView* OpenNotice(UIManager&, BaseView& window) {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (!notices) return nullptr;
  notices->Notify(
      kGalleryNoticeDialog, [] {}, [] {});
  return window.IsOpen() ? &window : nullptr;
}

// The same question in the notice that closes by itself.
BaseView* OpenAutoCloseNotice(UIManager&, BaseView& window) {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (!notices) return nullptr;
  notices->Notify(notices->GetDialogContent(kGalleryNoticeDialog), 30.0f);
  return window.IsOpen() ? &window : nullptr;
}

// A link notice as the server's sends it, its picture the bag's first item's, with its Cancel and
// its time; it opens after its sizing moment, so the window is answered while it still loads.
constexpr float kGalleryLinkSeconds = 30;

BaseView* OpenLinkNotice(UIManager& ui, BaseView& window) {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  ItemUI* cell = FirstCarriedItem(ui);
  const platform::Image* icon = cell ? cell->icon.get() : nullptr;
  if (!notices || !icon) return nullptr;
  notices->OnLinkNotify(icon->sprite(), "", true, kGalleryLinkSeconds);
  return &window;
}

// The local character has fallen and not yet stood up again: the windows that close on a death
// (the bag, the character, the shops) would not open.
bool CharacterDown() {
  const ILocalPlayer* player = UIManager::LocalPlayer();
  return player && player->health() < 1;
}

// The HUD's revive on the spot, as a player taps it after a fall; false when the HUD offers none.
bool TapRevive(UIManager& ui) {
  auto* hud = ui.FindView<HUDView>();
  TabButtonUI* revive = hud ? hud->revive.buttonRevive.get() : nullptr;
  platform::Button* button = revive ? revive->uiButton.get() : nullptr;
  if (!button || !button->gameObject().activeInHierarchy()) return false;
  if (!TapOn(button->gameObject())) button->onClick.Invoke();
  return true;
}

// Why a window of the table did not open, for the gallery's log.
std::string NotOpenedBecause(const GalleryWindow& entry, bool down) {
  if (entry.unlaid) return entry.unlaid;
  if (down) return "the character is dead, and the window closes while it is";
  if (entry.open) return "the session holds nothing for it to show";
  return "it closed as it opened";
}

BaseView* WindowOf(platform::Canvas* canvas, std::string_view name) {
  if (!canvas) return nullptr;
  for (const auto& child : canvas->gameObject().children())
    if (child->name() == name)
      if (auto* view = child->GetComponent<BaseView>()) return view;
  // A window that stands inside another (a page of the settings).
  for (BaseView* view : canvas->gameObject().GetComponentsInChildren<BaseView>(true))
    if (view->gameObject().name() == name) return view;
  return nullptr;
}

}  // namespace

std::span<const GalleryWindow> GalleryWindows() { return kWindows; }

BaseView* FindGalleryWindow(UIManager& ui, const char* name) {
  if (BaseView* view = WindowOf(ui.gateCanvas.get(), name)) return view;
  return WindowOf(ui.loginCanvas.get(), name);
}

BaseView* OpenGalleryWindow(UIManager& ui, const GalleryWindow& entry) {
  BaseView* window = FindGalleryWindow(ui, entry.name);
  if (!window) return nullptr;
  ui.CloseAllView(false);
  if (entry.open) return entry.open(ui, *window);
  if (!window->IsOpen()) ui.OpenView(window);
  return window->IsOpen() ? window : nullptr;
}

void WindowGallery::Update() {
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  if (waiting_ > 0) {
    --waiting_;
    return;
  }
  const std::span<const GalleryWindow> windows = GalleryWindows();
  // A fallen character is revived first, through the HUD's revive as a player does, and given its
  // time to stand up; one that stays down leaves its windows unpictured, each named with why.
  if (next_ == 0 && waiting_ < 0 && reviveFrames_ < kReviveFrames && CharacterDown()) {
    if (reviveFrames_++ == 0)
      platform::Debug::Log(TapRevive(*ui) ? "[WindowGallery] The character is dead: revived through the HUD first"
                                          : "[WindowGallery] The character is dead and the HUD offers no revive: "
                                            "waiting for it to stand up");
    return;
  }
  if (next_ == 0 && waiting_ < 0 && reviveFrames_ > 0 && reviveFrames_ <= kReviveFrames) {
    // Up again (or given up on): the revive's layout and the windows it brings back settle first.
    reviveFrames_ = kReviveFrames + 1;
    if (CharacterDown()) platform::Debug::LogWarning("[WindowGallery] The character stays dead after its revive");
    waiting_ = -2;
  }
  if (waiting_ < -1) {
    if (++settledAfterRevive_ < settleFrames) return;
    waiting_ = -1;
  }
  if (waiting_ == 0) {
    waiting_ = -1;
    const std::string path = folder + "/" + windows[next_ - 1].name + ".png";
    const std::string error = platform::ScreenCapture::WritePng(engine(), path);
    if (error.empty()) {
      ++written_;
    } else {
      platform::Debug::LogError("[WindowGallery] " + path + " was not written: " + error);
    }
    // The default windows (the HUD) stay as a player has them.
    if (BaseView* open = open_.get(); open && !open->IsDefaultView()) open->Close();
    open_ = nullptr;
  }
  while (next_ < windows.size() && waiting_ < 0) {
    const GalleryWindow& entry = windows[next_++];
    open_ = OpenGalleryWindow(*ui, entry);
    if (!open_.get()) {
      platform::Debug::LogWarning(std::string("[WindowGallery] ") + entry.name +
                                  " did not open: " + NotOpenedBecause(entry, CharacterDown()));
      continue;
    }
    waiting_ = settleFrames;
  }
  if (next_ >= windows.size() && waiting_ < 0 && done) {
    ui->CloseAllView(false);
    auto finished = std::move(done);
    done = nullptr;
    platform::Debug::Log("[WindowGallery] " + std::to_string(written_) + " windows written to " + folder);
    finished();
  }
}

}  // namespace app
