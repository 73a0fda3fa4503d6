#include "apps/common/WindowGallery.h"

#include <string_view>

#include "arenas/ui/EndSeasonView.h"
#include "events/IngameNotifyManager.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemUI.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ScreenCapture.h"
#include "platform/widgets/Canvas.h"
#include "social/notices/ToastView.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"

namespace app {

namespace {

constexpr const char* kNotYet = "not laid out yet";
BaseView* OpenItemDetail(UIManager& ui, BaseView& window);
BaseView* OpenToast(UIManager& ui, BaseView& window);
BaseView* OpenEndSeason(UIManager& ui, BaseView& window);

BaseView* OpenNotice(UIManager& ui, BaseView& window);
BaseView* OpenAutoCloseNotice(UIManager& ui, BaseView& window);

// Every window of the scene, in the order a player meets them: the HUD and the windows it opens,
// then the windows of the NPCs, the events and the account.
constexpr GalleryWindow kWindows[] = {
    {"HUDView", nullptr, kNotYet},
    {"InventoryView"},
    {"IngredientView"},
    {"CharacterView"},
    {"MyCharacterInfoView"},
    {"ItemView", &OpenItemDetail},
    {"TooltipView", nullptr,
     "not laid out yet: its box is placed, but it opens beside the stat row or help mark pressed under the pointer, "
     "the batch client's device has no pointer, and the client's help data holds no stat pages to fill it from"},
    {"CraftView"},
    {"MergeIngredientView"},
    {"DailyQuestsView", nullptr, kNotYet},
    {"BeginnerQuestView"},
    {"QuestView", nullptr, kNotYet},
    {"CollectionView", nullptr,
     "not laid out yet: the scene builds its four tab bars, ten lists and buttons unplaced, and neither its close, "
     "its worn items, its item detail, its preview nor its inventory titles"},
    {"MailBoxView"},
    {"ChatView"},
    {"FriendView"},
    {"SocialView"},
    {"RateUsView", nullptr, kNotYet},
    {"NewsGameView", nullptr, kNotYet},
    {"FAQView"},
    {"HelpView"},
    {"HelpViewPopup"},
    {"WikiView", nullptr, kNotYet},
    {"WikipediaView", nullptr, kNotYet},
    {"MobBossGuideView", nullptr, kNotYet},
    {"TutorialView", nullptr, kNotYet},
    {"AnnouncementView", nullptr, kNotYet},
    {"HistoryRewardView"},
    {"RewardView", nullptr, kNotYet},
    {"PackageSuggestView", nullptr,
     "not laid out yet: it shows the time-limited offers the server made to the player, and the gallery's session "
     "holds none"},
    {"PackagePurchaseView", nullptr,
     "not laid out yet: it opens on one of the server's time-limited offers, and the gallery's session holds none"},
    {"SettingView"},
    {"ChangeNameView"},
    {"ForceChangeNameView"},
    {"ChangePassView", nullptr, "a page of the settings window, laid out with it"},
    {"AccountIdentityView", nullptr, kNotYet},
    {"LinkAccountView", nullptr, "a page of the settings window, laid out with it"},
    {"OTPView"},
    {"PinView"},
    {"GiftcodeView"},
    {"CharacterInfoView", nullptr,
     "not laid out yet: it opens on another player's character tapped in the world, and the gallery's session "
     "holds no other player"},
    {"WorldMapView", nullptr,
     "not laid out yet: the scene builds neither its places, ingredients and events tabs and panels, nor its "
     "land panel, its drag or the viewport its world-sized map needs"},
    {"TeleportView"},
    {"TeleportBackToCenterLandView", nullptr,
     "not laid out yet: it serves the undead land, and its return is bound only there (the session's player stands "
     "in the centre land)"},
    {"TeleportUndeadView"},
    {"TeleportBattleModeView", nullptr,
     "not laid out yet: it serves the war and survival lands, and its return is bound only there; the scene builds "
     "neither its mode's picture, name nor rule"},
    {"ShipLandView", nullptr, kNotYet},
    {"AutomationShortcutView"},
    {"AutomationV2View", nullptr,
     "its five panels stand where their builder puts them, unplaced: the taps of its tabs, rows and "
     "close land on the last panel's discard button, and the ingredient map's markers run nothing"},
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
     "not laid out yet: it opens at one of the clan's buildings, and the gallery's player has no clan"},
    {"BuildingListView", nullptr,
     "not laid out yet: the build menu opens for a clan's leader in its village, and the gallery's player has no "
     "clan"},
    {"HatchPetView"},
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
     "the survival battle's overlay over the HUD: it has something to show only during that battle"},
    {"LoadingTournamentView", nullptr, kNotYet},
    {"UnlockJailView"},
    {"CaptchaView", nullptr, kNotYet},
    {IngameNotifyManager::NOTICE_VIEW, &OpenNotice},
    {IngameNotifyManager::AUTO_CLOSE_NOTICE_VIEW, &OpenAutoCloseNotice},
    {IngameNotifyManager::LINK_NOTICE_VIEW, nullptr,
     "laid out with the other notices; not opened here: the session holds no link notice to show"},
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

// The item detail as a tap on the bag's first item opens it.
BaseView* OpenItemDetail(UIManager& ui, BaseView& window) {
  ItemUI* cell = FirstCarriedItem(ui);
  if (!cell) return nullptr;
  cell->OnUse();
  if (!window.IsOpen()) ui.OpenView(&window);
  return window.IsOpen() ? &window : nullptr;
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

BaseView* WindowOf(platform::Canvas* canvas, std::string_view name) {
  if (!canvas) return nullptr;
  for (const auto& child : canvas->gameObject().children())
    if (child->name() == name)
      if (auto* view = child->GetComponent<BaseView>()) return view;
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
      platform::Debug::LogWarning(std::string("[WindowGallery] ") + entry.name + " did not open");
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
