#include "uiscene/ClientUIScene.h"
#include "uiscene/WindowLook.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "arenas/ui/EndSeasonView.h"
#include "arenas/ui/EventView.h"
#include "arenas/ui/FactionWarHUDView.h"
#include "arenas/ui/FactionWarView.h"
#include "arenas/ui/LeaderboardV2View.h"
#include "arenas/ui/LoadingTournamentView.h"
#include "arenas/ui/SeasonViews.h"
#include "automation/AutomationShortcutView.h"
#include "automation/AutomationV2View.h"
#include "automation/AutomationWindowBuilder.h"
#include "characters/CharacterBehavior.h"  // the other-character window holds one
#include "clans/placement/BuildingListView.h"
#include "clans/ui/BuildingView.h"
#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanView.h"
#include "clans/ui/HatchPetView.h"
#include "data/model/CurrencyData.h"
#include "data/records/GameDataConfig.h"
#include "events/IngameNotifyManager.h"
#include "hud/main/HUDView.h"
#include "hud/map/ShipLandView.h"
#include "hud/map/TeleportBackToCenterLandView.h"
#include "hud/map/TeleportUndeadView.h"
#include "hud/map/TeleportView.h"
#include "hud/map/WorldMapView.h"
#include "hud/settings/SettingHudLayoutPanel.h"
#include "hud/settings/SettingView.h"
#include "hud/widgets/NavigationPanel.h"
#include "hud/windows/CaptchaView.h"
#include "hud/windows/CharacterView.h"
#include "hud/windows/HelpView.h"
#include "hud/windows/HelpViewPopup.h"
#include "hud/windows/NoClanView.h"
#include "hud/windows/NpcClanView.h"
#include "hud/windows/PackageSuggestView.h"
#include "hud/windows/RewardView.h"
#include "hud/windows/RoyalForceView.h"
#include "hud/windows/SurvivalBattleHUDView.h"
#include "hud/windows/SurvivalBattleView.h"
#include "hud/windows/TutorialView.h"
#include "hud/windows/UnlockJailView.h"
#include "hud/windows/WikiView.h"
#include "hud/windows/WikipediaView.h"
#include "items/ui/CraftView.h"
#include "items/ui/IngredientView.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemView.h"
#include "items/ui/MergeIngredientView.h"
#include "items/ui/RewardPopUpUI.h"
#include "items/ui/TooltipView.h"
#include "market/MarketPlaceView.h"
#include "market/PackagePurchaseView.h"
#include "market/WalletView.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Resources.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextOutline.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/profile/ChangeNameView.h"
#include "quests/profile/ChangePassView.h"
#include "quests/profile/CharacterInfoView.h"
#include "quests/ui/Achievement.h"
#include "quests/ui/BeginnerQuestView.h"
#include "quests/ui/DailyQuestPanel.h"
#include "quests/ui/DailyQuestUI.h"
#include "quests/ui/DailyQuestsView.h"
#include "quests/ui/LoginGiftPanel.h"
#include "quests/ui/LoginGiftUI.h"
#include "quests/ui/MainQuestPanel.h"
#include "quests/ui/MobBossGuideView.h"
#include "quests/ui/QuestView.h"
#include "session/AccountIdentityView.h"
#include "session/GiftcodeView.h"
#include "session/LinkAccountView.h"
#include "session/LoginView.h"
#include "session/OTPView.h"
#include "session/PinView.h"
#include "social/chat/AnnouncementView.h"
#include "social/chat/ChatView.h"
#include "social/chat/SocialListView.h"
#include "social/community/SocialView.h"
#include "social/friends/FriendView.h"
#include "social/help/FAQView.h"
#include "social/mail/MailBoxView.h"
#include "social/mail/MailCellView.h"
#include "social/news/NewsCellView.h"
#include "social/news/NewsGameView.h"
#include "social/notices/HistoryRewardView.h"
#include "social/notices/NotificationView.h"
#include "social/notices/ToastView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/manager/ChatBubble.h"
#include "ui/widgets/ArtifactView.h"
#include "ui/widgets/AssasinView.h"
#include "ui/widgets/RewardProgressUI.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/AutomationWindowLayout.h"
#include "uiscene/BuildingControls.h"
#include "uiscene/Captions.h"
#include "uiscene/ClanEventWindows.h"
#include "uiscene/ClientUISceneWindows.h"
#include "uiscene/LoginServerList.h"
#include "uiscene/WindowLayout.h"
#include "uiscene/WindowParts.h"

namespace {

// Keeps the game's windows out of sight and out of reach while the login view shows: the player is
// not in yet, and the HUD's buttons must not stand over the login's fields.
class GateBehindLogin : public platform::Component {
 public:
  platform::Ref<LoginView> login;
  platform::Ref<platform::CanvasGroup> gate;

 protected:
  void LateUpdate() override {
    LoginView* view = login.get();
    platform::CanvasGroup* group = gate.get();
    if (!group) return;
    const bool hidden = view && view->IsOpen();
    if ((group->alpha() <= 0) == hidden) return;
    // Out of a tap's reach, not disabled: what the game calls on them stays as it was.
    group->SetAlpha(hidden ? 0.0f : 1.0f);
    group->SetBlocksRaycasts(!hidden);
  }
};

// An item cell a reward pop-up clones for what it shows; the currency one has its amount text.
// A reward cell: the reward's rarity plate, its picture and its level or amount, drawn only once
// the pop-up fills them; it takes no tap.
constexpr window_layout::Spot kRewardCellSpots[] = {
    {.path = "Info", .role = window_layout::Role::Fill},
    {.path = "Info/Background", .role = window_layout::Role::Picture, .height = -1},
    {.path = "Info/Icon", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "Info/Level", .role = window_layout::Role::Badge},
};
constexpr window_layout::Table kRewardCell{.spots = kRewardCellSpots, .padding = 6};
// The reward window's own cells are large: the count in a strip under the picture, not off at the
// cell's corner beside a narrow picture.
constexpr window_layout::Spot kLargeRewardCellSpots[] = {
    {.path = "Info", .role = window_layout::Role::Fill},
    {.path = "Info/Background", .role = window_layout::Role::Picture, .height = -1},
    {.path = "Info/Icon", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "Info/Level", .role = window_layout::Role::Caption, .height = 30},
};
constexpr window_layout::Table kLargeRewardCell{.spots = kLargeRewardCellSpots, .padding = 6};
// A currency's cell keeps its amount in a strip under the picture: a badge over a coin's lower edge
// is not readable.
constexpr window_layout::Spot kCurrencyRewardCellSpots[] = {
    {.path = "Info", .role = window_layout::Role::Fill},
    {.path = "Info/Background", .role = window_layout::Role::Picture, .height = -1},
    {.path = "Info/Icon", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "Info/Level", .role = window_layout::Role::Badge},
    {.path = "Value", .role = window_layout::Role::Caption, .height = 40},
};
constexpr window_layout::Table kCurrencyRewardCell{.spots = kCurrencyRewardCellSpots, .padding = 6};
// A currency a box may give: its picture over the range of its amount, across the cell.
constexpr window_layout::Spot kRewardRangeCellSpots[] = {
    {.path = "Info", .role = window_layout::Role::Fill},
    {.path = "Info/Background", .role = window_layout::Role::Picture, .height = -1},
    {.path = "Info/Icon", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "Value", .role = window_layout::Role::Caption},
};
constexpr window_layout::Table kRewardRangeCell{.spots = kRewardRangeCellSpots, .padding = 2};
constexpr platform::Vector2 kRewardCellSize{120, 120};

ItemUI* AddRewardCell(platform::GameObject& popUp, const std::string& name, bool currency,
                      const window_layout::Table* look = nullptr) {
  platform::GameObject& go = platform::UIBuilder::CreateRect(name, &popUp)->gameObject();
  auto* cell = go.AddComponent<ItemUI>();
  platform::GameObject& info = platform::UIBuilder::CreateRect("Info", &go)->gameObject();
  cell->bg = platform::UIBuilder::CreateImage("Background", &info);
  cell->icon = platform::UIBuilder::CreateImage("Icon", &info);
  cell->level = platform::UIBuilder::CreateText("Level", &info, "");
  for (platform::Image* part : {cell->bg.get(), cell->icon.get()}) part->SetRaycastTarget(false);
  if (currency) {
    auto* amount = go.AddComponent<CurrencyRewardUi>();
    amount->icon = cell->icon;
    amount->value = platform::UIBuilder::CreateText("Value", &go, "");
  }
  window_layout::PlaceNow(go, look ? *look : currency ? kCurrencyRewardCell : kRewardCell, kRewardCellSize);
  return cell;
}

using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

// Cancel, the notices' own dialog.
constexpr int32_t kCancelDialog = 89;
// Claim, the rewards' own dialog.
constexpr int32_t kClaimDialog = 545;

// The login view: a panel with the account and password fields, the login and registration
// buttons, the quick login and the password recovery, the servers to choose from; the recovery's
// two steps over it.
constexpr Spot kServerRowSpots[] = {{.path = "", .role = Role::Button}};
constexpr Table kServerRow{.spots = kServerRowSpots, .padding = 0};
constexpr Spot kLoginPanelSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kLogIn},
    {.path = "UserName", .role = Role::Field, .caption = caption::kAccount},
    {.path = "Password", .role = Role::Field, .caption = caption::kPassword, .width = -1},
    {.path = "ShowPass", .role = Role::Button, .width = 200, .flow = Flow::Beside},
    {.path = "Login", .role = Role::Button, .caption = caption::kLogIn, .width = -1},
    {.path = "Register", .role = Role::Button, .caption = caption::kRegister, .width = -1, .flow = Flow::Beside},
    {.path = "QuickLogin", .role = Role::Button, .caption = caption::kQuickLogin, .width = -1},
    {.path = "ForgotPassword", .role = Role::Button, .caption = caption::kForgotPassword, .width = -1},
    {.path = "Region", .role = Role::Caption, .flow = Flow::Column},
    {.path = "ShowServer", .role = Role::Button, .width = -1},
    {.path = "Servers", .role = Role::List, .inner = &kServerRow, .cell = {0, 96}},
};
constexpr Table kLoginPanel{.spots = kLoginPanelSpots, .padding = 0};
constexpr Spot kEmailRecoverySpots[] = {
    {.path = "UserName", .role = Role::Field, .caption = caption::kAccount},
    {.path = "Email", .role = Role::Field, .caption = caption::kEmail},
    {.role = Role::Gap, .height = -1},
    {.path = "Submit", .role = Role::Button, .caption = caption::kSendCode},
    {.path = "Close", .role = Role::Button, .caption = caption::kBack, .flow = Flow::Beside},
};
constexpr Table kEmailRecovery{.spots = kEmailRecoverySpots};
// A digit of the code, a box each.
constexpr Spot kDigitSpots[] = {{.path = "", .role = Role::Caption}};
constexpr Table kDigit{.spots = kDigitSpots, .padding = 0};
constexpr Spot kCodeRecoverySpots[] = {
    {.path = "Code", .role = Role::Field, .caption = caption::kCode},
    {.path = "Digits", .role = Role::Grid, .height = 100, .inner = &kDigit, .cell = {90, 90}},
    {.path = "NewPassword", .role = Role::Field, .caption = caption::kNewPassword},
    {.path = "ConfirmPassword", .role = Role::Field, .caption = caption::kNewPasswordAgain},
    {.role = Role::Gap, .height = -1},
    {.path = "Submit", .role = Role::Button, .caption = caption::kSetPassword},
    {.path = "Close", .role = Role::Button, .caption = kCancelDialog, .flow = Flow::Beside},
};
constexpr Table kCodeRecovery{.spots = kCodeRecoverySpots};
constexpr Spot kLoginSpots[] = {
    {.path = "PanelLogin", .role = Role::Group, .inner = &kLoginPanel},
    {.path = "Version", .role = Role::Caption, .height = 40},
    {.path = "EmailForgotPassword", .role = Role::Sheet, .inner = &kEmailRecovery},
    {.path = "OtpForgotPassword", .role = Role::Sheet, .inner = &kCodeRecovery},
};
constexpr Table kLogin{.spots = kLoginSpots, .panel = {920, 1300}, .landscape = {1500, 980}};

// The mailbox: its title, a page of rows (one a mail: its title, its time and its rewards on a plate
// that opens it), the page bar and the claim-all and delete-all buttons; an opened mail's detail over
// the rows.
// A row's rewards side by side, two in its width.
constexpr Spot kMailRewardSpots[] = {
    {.path = "RewardPopUpUI", .role = Role::Grid, .height = -1, .cell = {110, 110}},
};
constexpr Table kMailRewards{.spots = kMailRewardSpots, .padding = 0};
constexpr Spot kMailRowSpots[] = {
    {.path = "Open", .role = Role::Fill},
    // A long title wraps over the row's height rather than being cut at one line; the age ("365days
    // ago" at most, as a year of mail goes) leaves it the rest of the row's width.
    {.path = "Title", .role = Role::Label, .height = -1, .width = -2},
    {.path = "Time", .role = Role::Value, .width = 200, .flow = Flow::Beside},
    {.path = "Rewards", .role = Role::Group, .height = 120, .width = 250, .flow = Flow::Beside, .inner = &kMailRewards},
};
constexpr Table kMailRow{.spots = kMailRowSpots, .padding = 12};
constexpr platform::Color kMailRowPlate{0.22f, 0.26f, 0.34f, 1};
constexpr Spot kMailDetailSpots[] = {
    {.path = "Title", .role = Role::Title, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Sender", .role = Role::Label},
    {.path = "Time", .role = Role::Value, .flow = Flow::Beside},
    {.path = "Description", .role = Role::Text},
    {.path = "RewardTitle", .role = Role::Heading, .flow = Flow::Column},
    {.path = "Reward", .role = Role::Group, .height = 150},
    {.path = "Claim", .role = Role::Button},
};
constexpr Table kMailDetail{.spots = kMailDetailSpots};
constexpr Spot kMailBoxSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kMailbox, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Mails", .role = Role::List, .inner = &kMailRow, .cell = {0, 150}},
    {.role = Role::Gap, .width = -1},
    {.path = "PreviousPage", .role = Role::Button, .caption = caption::kPrevious, .width = 220, .flow = Flow::Beside},
    {.path = "CurrentPage", .role = Role::Field, .width = 120, .flow = Flow::Beside},
    {.path = "MaxPage", .role = Role::Label, .width = 120, .flow = Flow::Beside},
    {.path = "NextPage", .role = Role::Button, .caption = caption::kNext, .width = 220, .flow = Flow::Beside},
    {.role = Role::Gap, .width = -1, .flow = Flow::Beside},
    {.path = "ClaimAll", .role = Role::Button, .caption = caption::kClaimAll},
    {.path = "DeleteAll", .role = Role::Button, .caption = caption::kDeleteAll, .flow = Flow::Beside},
    {.path = "DetailMail", .role = Role::Sheet, .inner = &kMailDetail},
};
constexpr Table kMailBox{.spots = kMailBoxSpots, .panel = {1000, 1500}, .landscape = {1500, 1000}};

// A reward pop-up with its element host and its item cells (laid out by `itemLook`, the reward
// cell's without one), under `parent`.
platform::Component* AddRewardPopUp(platform::GameObject& parent, const std::string& name,
                                    const window_layout::Table* itemLook = nullptr) {
  platform::GameObject* go = platform::GameObject::Create(name, &parent);
  auto* popUp = go->AddComponent<RewardPopUpUI>();
  popUp->uIElementHost = go->AddComponent<UIElementHost>();
  popUp->rewardCanvas = go->AddComponent<platform::CanvasGroup>();
  popUp->itemUICurrency = AddRewardCell(*go, "ItemUICurrency", true);
  popUp->itemUISpecific = AddRewardCell(*go, "ItemUISpecific", false, itemLook);
  popUp->itemUIRandom = AddRewardCell(*go, "ItemUIRandom", false, itemLook);
  // The cells of the currencies a box may give, each with the range of its amount, hidden until a
  // box's contents name them.
  using C = KDR::DataModels::BaseModels::CurrencyID;
  for (C currency : {C::Gold, C::Diamond, C::Shard, C::ArenaCoin}) {
    ItemUI* cell = AddRewardCell(*go, "Possible" + KDR::EnumName(currency), true, &kRewardRangeCell);
    auto* range = cell->gameObject().GetComponent<CurrencyRewardUi>();
    range->type = currency;
    range->parent = platform::Ref<platform::GameObject>(&cell->gameObject());
    cell->gameObject().SetActive(false);
    popUp->currencyRewardUi.emplace_back(range);
  }
  return popUp;
}

// One of the reward window's pop-ups.
platform::Component* AddRewardPopUp(BaseView& window, const std::string& name,
                                    const window_layout::Table* itemLook = nullptr) {
  return AddRewardPopUp(window.gameObject(), name, itemLook);
}

// The strip of the server's package offers at the screen's right edge, half way down, clear of the
// HUD's top corner: one cell an offer, its button over the time it has left, marked until the player
// has looked.
constexpr platform::Vector2 kPackCellSize{220, 190};
constexpr Spot kPackCellSpots[] = {
    {.path = "Button", .role = Role::Button, .caption = caption::kSpecialOffer, .height = -1},
    {.path = "Time", .role = Role::Caption},
    {.path = "Notify", .role = Role::Mark},
};
constexpr Table kPackCell{.spots = kPackCellSpots, .padding = 0};
constexpr Spot kPackageStripSpots[] = {
    {.role = Role::Gap, .height = -2},
    {.role = Role::Gap, .height = kPackCellSize.y * 2 + 12},
    {.path = "Packs", .role = Role::Grid, .width = kPackCellSize.x, .flow = Flow::Beside, .cell = kPackCellSize},
    {.role = Role::Gap, .height = -2},
};
constexpr Table kPackageStrip{.spots = kPackageStripSpots, .padding = 12};

// One offer cell as the strip's template stands.
UIElementHost* AddPackCell(platform::GameObject* parent, const char* name) {
  platform::GameObject& go = platform::UIBuilder::CreateRect(name, parent)->gameObject();
  auto* cell = go.AddComponent<UIElementHost>();
  WindowParts parts(*cell, go);
  parts.Button(UIElementType::Parent, "Button");
  // The time left reads on any ground the strip passes over.
  parts.Text(UIElementType::Time, "Time")->gameObject().AddComponent<platform::TextOutline>();
  platform::Image* mark = platform::UIBuilder::CreateImage("Notify", &go);
  mark->SetColor({0.9f, 0.2f, 0.2f, 1});
  mark->SetRaycastTarget(false);
  cell->AddSceneObject(&mark->gameObject(), UIElementType::Notify);
  window_layout::PlaceNow(go, kPackCell, kPackCellSize);
  return cell;
}

void BuildPackageStrip(PackageSuggestView& view) {
  WindowParts parts(view);
  parts.FadeGroup(UIElementType::View);
  platform::GameObject& packs = platform::UIBuilder::CreateRect("Packs", &view.gameObject())->gameObject();
  // The template stands first among the cells, which the cache adds beside it; it takes no tap.
  platform::GameObject& first = platform::UIBuilder::CreateRect("Template", &packs)->gameObject();
  view.packTemplate = first.AddComponent<UIElementHost>();
  view.cellFactory = [] { return AddPackCell(nullptr, "Pack"); };
  window_layout::Place(view.gameObject(), kPackageStrip);
}

// The purchase window of one offer: what its box may hold, the time it has left, its price, and the
// buy and close buttons.
constexpr Spot kPackagePriceSpots[] = {
    {.path = "Label", .role = Role::Label, .caption = caption::kQMCoin},
    {.path = "Price", .role = Role::Value, .flow = Flow::Beside},
};
constexpr Table kPackagePrice{.spots = kPackagePriceSpots, .padding = 0};
constexpr Spot kPackagePurchaseSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kSpecialOffer},
    {.path = "RewardPopUpUI", .role = Role::Grid, .height = 280, .cell = kRewardCellSize},
    {.path = "TimeLabel", .role = Role::Label, .caption = caption::kTimeLeft},
    {.path = "Time", .role = Role::Value, .flow = Flow::Beside},
    {.path = "QMCoin", .role = Role::Group, .height = 64, .inner = &kPackagePrice},
    {.path = "Purchase", .role = Role::Button, .caption = caption::kBuy},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .flow = Flow::Beside},
};
constexpr Table kPackagePurchase{.spots = kPackagePurchaseSpots, .panel = {900, 0}};

void BuildPackagePurchase(PackagePurchaseView& view) {
  WindowParts parts(view);
  platform::GameObject& go = view.gameObject();
  platform::UIBuilder::CreateText("Title", &go, "");
  view.rewardPopUpUI = AddRewardPopUp(go, "RewardPopUpUI");
  platform::UIBuilder::CreateText("TimeLabel", &go, "");
  parts.Text(UIElementType::Time, "Time");
  platform::GameObject& qmCoin = platform::UIBuilder::CreateRect("QMCoin", &go)->gameObject();
  parts.FadeGroup(UIElementType::QMCoin, &qmCoin);
  platform::UIBuilder::CreateText("Label", &qmCoin, "");
  parts.Text(UIElementType::Price, "Price", &qmCoin);
  parts.Button(UIElementType::Package, "Purchase");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, view, &PackagePurchaseView::Close);
  window_layout::Place(go, kPackagePurchase);
}

// A quest row with its own reward preview; it wakes once its parts are set.
DailyQuestUI* AddQuestRow(platform::GameObject& parent, const std::string& name) {
  platform::GameObject& row = platform::UIBuilder::CreateRect(name, &parent)->gameObject();
  row.SetActive(false);
  auto* cell = row.AddComponent<DailyQuestUI>();
  cell->uiElementHost = row.AddComponent<UIElementHost>();
  cell->rewardPopUpUI = AddRewardPopUp(row, "RewardPopUpUI");
  client_ui_scene_windows::BuildParts(*cell);
  row.SetActive(true);
  return cell;
}

// One step of a quest-point line: its bar, its claim button, and the claimable and reached marks.
RewardProgressUI* AddPointSlot(platform::GameObject& parent, const std::string& name) {
  platform::GameObject& go = platform::UIBuilder::CreateRect(name, &parent)->gameObject();
  auto* slot = go.AddComponent<RewardProgressUI>();
  slot->slider = platform::UIBuilder::CreateSlider("Progress", &go).slider;
  platform::Button* claim = platform::UIBuilder::CreateButton("Claim", &go);
  auto* claimTab = claim->gameObject().AddComponent<TabButtonUI>();
  claimTab->AutoSet();
  slot->buttonClaimReward = claimTab;
  for (int32_t id : {0, 1}) {
    slot->AddSceneObject(platform::GameObject::Create(std::string("Claimable") + std::to_string(id), &go),
                         UIElementType::Claim, id);
    slot->AddSceneObject(platform::GameObject::Create(std::string("Completed") + std::to_string(id), &go),
                         UIElementType::Completed, id);
  }
  slot->AddText(platform::UIBuilder::CreateText("Value", &go, ""), UIElementType::Progress);
  return slot;
}

// The claimed, locked and glowing marks of one reward of a login day, and its preview.
void AddLoginRewardMarks(platform::GameObject& day, const std::string& name, LoginGiftRewardMarks& marks) {
  platform::GameObject& go = platform::UIBuilder::CreateRect(name, &day)->gameObject();
  marks.rewarded.emplace_back(platform::GameObject::Create("Rewarded", &go));
  marks.locks.emplace_back(platform::GameObject::Create("Lock", &go));
  marks.canClaims.emplace_back(platform::GameObject::Create("CanClaim", &go));
  marks.popUp = AddRewardPopUp(go, "RewardPopUpUI");
}

// One day of the login calendar, its buttons calling the day's own handlers.
LoginGiftUI* AddLoginDay(platform::GameObject& parent, int32_t day) {
  platform::GameObject& go =
      platform::UIBuilder::CreateRect(std::string("LoginGiftUI") + std::to_string(day), &parent)->gameObject();
  auto* cell = go.AddComponent<LoginGiftUI>();
  auto* host = go.AddComponent<UIElementHost>();
  cell->uiElementHost = host;
  AddLoginRewardMarks(go, "Free", cell->rewardsFree);
  AddLoginRewardMarks(go, "Vip", cell->rewardsPay);
  const platform::Ref<LoginGiftUI> self(cell);
  platform::Button* claim = platform::UIBuilder::CreateButton("Claim", &go);
  claim->onClick.AddListener([self] {
    if (LoginGiftUI* c = self.get()) c->OnClickClaim();
  });
  host->AddButton(claim, UIElementType::Claim);
  host->AddSceneObject(&claim->gameObject(), UIElementType::Claim);
  platform::Button* unlock = platform::UIBuilder::CreateButton("Unlock", &go);
  unlock->onClick.AddListener([self] {
    if (LoginGiftUI* c = self.get()) c->OnClickUnlock();
  });
  host->AddButton(unlock, UIElementType::Unlock);
  platform::Button* shop = platform::UIBuilder::CreateButton("QMCoin", &go);
  shop->onClick.AddListener([self] {
    if (LoginGiftUI* c = self.get()) c->OnClickQuestUsedQM();
  });
  host->AddButton(shop, UIElementType::QMCoin);
  host->AddImage(platform::UIBuilder::CreateImage("Lock", &shop->gameObject()), UIElementType::Lock);
  host->AddText(platform::UIBuilder::CreateText("Cost", &unlock->gameObject(), ""), UIElementType::Cost);
  const std::pair<UIElementType, const char*> marks[] = {
      {UIElementType::Progress, "Progress"}, {UIElementType::UsedQMCoin, "UsedQMCoin"}, {UIElementType::Time, "Time"}};
  for (const auto& [type, name] : marks) {
    platform::GameObject& mark = platform::UIBuilder::CreateRect(name, &go)->gameObject();
    host->AddSceneObject(&mark, type);
    host->AddText(platform::UIBuilder::CreateText("Text", &mark, ""), type);
    // The day's login count alone reads as a stray figure: it says which day it is.
    if (type == UIElementType::Time) platform::UIBuilder::CreateText("Label", &mark, "");
  }
  cell->Init();
  return cell;
}

// A tab of the quest window: its button with a notification dot, and its content panel.
platform::GameObject& AddQuestTab(TabsUI& tabs, const std::string& name, platform::Ref<platform::GameObject>& dot) {
  platform::Button* button =
      platform::UIBuilder::CreateButton(std::string("Tab") + name, &tabs.parentButton->gameObject(), {}, name);
  auto* tab = button->gameObject().AddComponent<TabButtonUI>();
  tab->AutoSet();
  tabs.buttons.emplace_back(tab);
  dot = platform::Ref<platform::GameObject>(platform::GameObject::Create("NotifyDot", &button->gameObject()));
  return platform::UIBuilder::CreateRect(name, &tabs.parentContent->gameObject())->gameObject();
}

}  // namespace

ClientUIScene::ClientUIScene() {
  mainCanvas = platform::UIBuilder::CreateCanvas("MainCanvas");
  gate = platform::UIBuilder::CreateCanvas("GateCanvas");
  login = platform::UIBuilder::CreateCanvas("LoginCanvas");
  // Authored for the portrait reference screen; another portrait screen scales it to fit its width, a
  // landscape one to fit its height (ScreenFit).
  for (platform::Canvas* canvas : {mainCanvas, gate, login}) {
    auto* scaler = canvas->gameObject().AddComponent<platform::CanvasScaler>();
    scaler->uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = platform::Canvas::kDefaultScreenSize;
    scaler->matchWidthOrHeight = 0;
    scaler->Apply();
    canvas->gameObject().AddComponent<window_layout::ScreenFit>();
  }
  // The login view over the game's windows, the loading overlay over both.
  login->SetSortingOrder(1);
  mainCanvas->SetSortingOrder(2);
  auto* cover = gate->gameObject().AddComponent<GateBehindLogin>();
  cover->gate = gate->gameObject().AddComponent<platform::CanvasGroup>();
}

LoginView* ClientUIScene::AddLoginWindow() {
  loginView = AddWindowShell<LoginView>(*login, "LoginView");
  if (auto* cover = gate->gameObject().GetComponent<GateBehindLogin>()) cover->login = loginView;
  platform::GameObject* go = &loginView->gameObject();
  // The credentials and the login buttons in one column of the login panel, which the view shows
  // once a server is chosen; each button calls its login method. Where they stand is the login's
  // table.
  using platform::UIBuilder;
  platform::GameObject* panel = &UIBuilder::CreateRect("PanelLogin", go)->gameObject();
  loginView->panelLogin = platform::Ref<platform::GameObject>(panel);
  UIBuilder::CreateText("Title", panel, "");
  loginView->inputField = UIBuilder::CreateInputField("UserName", panel);
  loginView->passwordField = UIBuilder::CreateInputField("Password", panel);
  loginView->showPass = WindowParts::MakeButton("ShowPass", *panel);
  loginView->loginButton = WindowParts::MakeButton("Login", *panel);
  loginView->registerButton = WindowParts::MakeButton("Register", *panel);
  loginView->quickLogin = WindowParts::MakeButton("QuickLogin", *panel);
  platform::Button* forgot = WindowParts::MakeButton("ForgotPassword", *panel);
  loginView->version = UIBuilder::CreateText("Version", go, "");
  // The password recovery's two steps over the login panel: the account and its e-mail, then the
  // code the e-mail brought and the new password.
  using Field = platform::InputField;
  auto recoveryPanel = [&](const char* name) {
    platform::GameObject* root = &UIBuilder::CreateImage(name, go)->gameObject();
    root->SetActive(false);
    return root;
  };
  ForgotPasswordEmailPanel& email = loginView->emailForgotPassword;
  email.root = recoveryPanel("EmailForgotPassword");
  email.username = UIBuilder::CreateInputField("UserName", email.root.get());
  email.email = UIBuilder::CreateInputField("Email", email.root.get());
  email.email->SetContentType(Field::ContentType::EmailAddress);
  platform::Button* emailSubmit = WindowParts::MakeButton("Submit", *email.root);
  platform::Button* emailClose = WindowParts::MakeButton("Close", *email.root);
  ForgotPasswordCodePanel& code = loginView->otpForgotPassword;
  code.root = recoveryPanel("OtpForgotPassword");
  Field* codeField = UIBuilder::CreateInputField("Code", code.root.get());
  codeField->SetContentType(Field::ContentType::IntegerNumber);
  codeField->SetCharacterLimit(static_cast<int>(ForgotPasswordCodePanel::kCodeLength));
  platform::GameObject& digits = UIBuilder::CreateRect("Digits", code.root.get())->gameObject();
  for (std::size_t i = 0; i < ForgotPasswordCodePanel::kCodeLength; ++i)
    code.code.otpNumbers.emplace_back(UIBuilder::CreateText("Digit" + std::to_string(i), &digits, "-"));
  code.newPassword = UIBuilder::CreateInputField("NewPassword", code.root.get());
  code.confirmPassword = UIBuilder::CreateInputField("ConfirmPassword", code.root.get());
  for (Field* field : {code.newPassword.get(), code.confirmPassword.get()})
    field->SetContentType(Field::ContentType::Password);
  platform::Button* codeSubmit = WindowParts::MakeButton("Submit", *code.root);
  platform::Button* codeClose = WindowParts::MakeButton("Close", *code.root);
  platform::Ref<LoginView> view(loginView);
  codeField->onValueChanged.AddListener([view](const std::string& typed) {
    if (LoginView* v = view.get()) v->otpForgotPassword.code.OnChangeInputOTP(typed);
  });
  emailClose->onClick.AddListener([view] {
    if (LoginView* v = view.get()) v->emailForgotPassword.root->SetActive(false);
  });
  const std::pair<platform::Button*, void (LoginView::*)()> clicks[] = {
      {loginView->loginButton.get(), &LoginView::OnLoginClick},
      {loginView->registerButton.get(), &LoginView::OnRegisterClick},
      {loginView->quickLogin.get(), &LoginView::OnQuickLogin},
      {loginView->showPass.get(), &LoginView::OnShow},
      {forgot, &LoginView::OnClickForgotPassword},
      {emailSubmit, &LoginView::OnClickSubmitEmailForgotPassword},
      {codeSubmit, &LoginView::OnClickSubmitOTPForgotPassword},
      {codeClose, &LoginView::OnClickCloseOTPForgotPassword}};
  for (const auto& [button, handler] : clicks)
    button->onClick.AddListener([view, handler] {
      if (LoginView* v = view.get()) (v->*handler)();
    });
  login_server_list::AddServerList(*loginView);
  window_layout::Place(*go, kLogin);
  return loginView;
}

namespace {

// The reward window: its title, the cells of what was received (or of what a box may give, in the
// same place), large, and the button that puts it away.
constexpr platform::Vector2 kRewardWindowCell{200, 240};
constexpr Spot kRewardSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kRewards},
    {.path = "RewardPopUpUI", .role = Role::Grid, .height = 2 * 240 + 12, .cell = kRewardWindowCell},
    {.path = "RandomRewardPopUpUI", .role = Role::Grid, .flow = Flow::Over, .cell = kRewardWindowCell},
    {.path = "RandomRewardTopPopupUI", .role = Role::Grid, .flow = Flow::Over, .cell = kRewardWindowCell},
    {.path = "OK", .role = Role::Button, .caption = caption::kOk},
};
constexpr Table kReward{.spots = kRewardSpots, .panel = {900, 0}};

}  // namespace

void ClientUIScene::AddRewardWindow() {
  auto* rewards = Add<RewardView>("RewardView");
  platform::UIBuilder::CreateText("Title", &rewards->gameObject(), "");
  rewards->rewardPopUpUI = AddRewardPopUp(*rewards, "RewardPopUpUI", &kLargeRewardCell);
  rewards->randomRewardPopUpUI = AddRewardPopUp(*rewards, "RandomRewardPopUpUI", &kLargeRewardCell);
  rewards->randomRewardTopPopupUI = AddRewardPopUp(*rewards, "RandomRewardTopPopupUI", &kLargeRewardCell);
  BindToWindow(WindowParts::MakeButton("OK", rewards->gameObject())->onClick, *rewards, &RewardView::Close);
  window_layout::Place(rewards->gameObject(), kReward);
}

void ClientUIScene::AddMailBoxWindow() {
  auto* mail = Add<MailBoxView>("MailBoxView");
  platform::GameObject& go = mail->gameObject();
  UIElementHost* host = mail->uiElementHost.get();
  platform::UIBuilder::CreateText("Title", &go, "");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *mail, &MailBoxView::Close);
  platform::GameObject& detail = platform::UIBuilder::CreateRect("DetailMail", &go)->gameObject();
  host->AddSceneObject(&detail, UIElementType::Mail);
  host->AddText(platform::UIBuilder::CreateText("Title", &detail, ""), UIElementType::Title);
  host->AddText(platform::UIBuilder::CreateText("Description", &detail, ""), UIElementType::Description);
  host->AddText(platform::UIBuilder::CreateText("Sender", &detail, ""), UIElementType::Sender);
  host->AddText(platform::UIBuilder::CreateText("Time", &detail, ""), UIElementType::Time);
  host->AddButton(WindowParts::MakeButton("Close", detail), UIElementType::Close);
  platform::Button* claim = platform::UIBuilder::CreateButton("Claim", &detail);
  host->AddButton(claim, UIElementType::Claim);
  host->AddText(platform::UIBuilder::CreateText("ClaimText", &claim->gameObject(), ""), UIElementType::Claim);
  platform::GameObject& reward = platform::UIBuilder::CreateRect("Reward", &detail)->gameObject();
  host->AddSceneObject(&reward, UIElementType::RewardLine);
  host->AddText(platform::UIBuilder::CreateText("RewardTitle", &detail, ""), UIElementType::RewardLine);
  mail->rewardPopUpUI = AddRewardPopUp(reward, "RewardPopUpUI");
  host->AddText(platform::UIBuilder::CreateText("MaxPage", &go, ""), UIElementType::MaxPage);
  host->AddInputField(platform::UIBuilder::CreateInputField("CurrentPage", &go), UIElementType::CurrentPage);
  // The page arrows, each with its step.
  for (const auto& [name, step] : {std::pair{"PreviousPage", -1}, std::pair{"NextPage", 1}})
    BindToWindow(WindowParts::MakeButton(name, go)->onClick, *mail,
                 [step = step](MailBoxView& window) { window.OnClickMovePage(step); });
  host->AddButton(WindowParts::MakeButton("ClaimAll", go), UIElementType::ClaimAll);
  host->AddButton(WindowParts::MakeButton("DeleteAll", go), UIElementType::DeleteAll);
  // One page of rows, each with its own reward pop-up; a row wakes once its parts are set.
  platform::GameObject& rows = platform::UIBuilder::CreateRect("Mails", &go)->gameObject();
  for (int32_t i = 0; i < KDR::DataModels::BaseModels::GameDataConfig().MaxMailInPage; ++i) {
    platform::GameObject& row =
        platform::UIBuilder::CreateRect("MailCellView" + std::to_string(i), &rows)->gameObject();
    row.SetActive(false);
    auto* cell = row.AddComponent<MailCellView>();
    cell->fadeGroup = platform::Ref<platform::GameObject>(&row);
    cell->openMailButton = platform::UIBuilder::CreateButton("Open", &row);
    // The row's plate is dark under its white texts, as the other windows' rows are.
    if (auto* plate = cell->openMailButton->GetComponent<platform::Image>()) {
      plate->SetColor(kMailRowPlate);
      cell->panelMail = plate;
    }
    cell->title = platform::UIBuilder::CreateText("Title", &row, "");
    cell->time = platform::UIBuilder::CreateText("Time", &row, "");
    cell->claimed = platform::Ref<platform::GameObject>(platform::GameObject::Create("Claimed", &row));
    platform::GameObject& rewards = platform::UIBuilder::CreateRect("Rewards", &row)->gameObject();
    cell->rewards = platform::Ref<platform::GameObject>(&rewards);
    cell->rewardPopUpUI = AddRewardPopUp(rewards, "RewardPopUpUI");
    mail->mailCellViews.emplace_back(cell);
    row.SetActive(true);
  }
  window_layout::Place(go, kMailBox);
}

namespace {

// The quest window: its title and close, the tab bar, and the tab's page: the current main quest
// with its reward and claim; the daily quests' rows; the login calendar's days with the point
// steps; the season's achievements with their point steps.
constexpr Spot kQuestTabsSpots[] = {
    {.path = "TabQuest.Main", .role = Role::Button, .caption = caption::kMainQuest},
    {.path = "TabQuest.Daily", .role = Role::Button, .caption = caption::kDaily},
    {.path = "TabQuest.Login", .role = Role::Button, .caption = caption::kLoginGifts},
    {.path = "TabQuest.Achievement", .role = Role::Button, .caption = caption::kAchievements},
};
constexpr Table kQuestTabs{.spots = kQuestTabsSpots, .padding = 0};
// A quest's row: its picture, name, progress and buttons (claim or go there, change), its bar under.
constexpr Spot kQuestRowSpots[] = {
    {.path = "Icon", .role = Role::Icon, .height = 80, .width = 80},
    {.path = "Name", .role = Role::Label, .height = 80, .width = -1, .flow = Flow::Beside},
    {.path = "ProgressValue", .role = Role::Value, .height = 80, .width = 130, .flow = Flow::Beside},
    {.path = "Reroll",
     .role = Role::Button,
     .caption = caption::kChange,
     .height = 80,
     .width = 150,
     .flow = Flow::Beside},
    {.path = "Claim", .role = Role::Button, .caption = kClaimDialog, .height = 80, .width = 170, .flow = Flow::Beside},
    {.path = "GoTo", .role = Role::Button, .caption = caption::kGo, .height = 80, .width = 170, .flow = Flow::Over},
    {.path = "Progress", .role = Role::Slider, .height = 16},
};
constexpr Table kQuestRow{.spots = kQuestRowSpots, .padding = 10};
constexpr float kQuestRowHeight = 130;
constexpr Spot kMainQuestSpots[] = {
    {.path = "Icon", .role = Role::Icon, .width = 96},
    {.path = "Name", .role = Role::Label, .width = -1, .flow = Flow::Beside},
    {.path = "ProgressValue", .role = Role::Value, .width = 160, .flow = Flow::Beside},
    {.path = "Progress", .role = Role::Slider},
    {.path = "RewardPopUpUI", .role = Role::Grid, .height = -1, .cell = kRewardCellSize},
    {.path = "Completed", .role = Role::Caption, .caption = caption::kCompleteQuest, .flow = Flow::Over},
};
constexpr Table kMainQuest{.spots = kMainQuestSpots, .padding = 0};
constexpr Spot kMainPageSpots[] = {
    {.path = "CurrentQuest", .role = Role::Group, .height = 420, .inner = &kMainQuest},
    {.path = "Overlay", .role = Role::Caption, .caption = caption::kNoQuestNow, .flow = Flow::Over},
    {.path = "Claim", .role = Role::Button, .caption = kClaimDialog},
    {.role = Role::Gap, .height = -1},
};
constexpr Table kMainPage{.spots = kMainPageSpots, .padding = 0};
constexpr Spot kDailyPageSpots[] = {
    {.path = "List", .role = Role::List, .height = -1, .inner = &kQuestRow, .cell = {0, kQuestRowHeight}}};
constexpr Table kDailyPage{.spots = kDailyPageSpots, .padding = 0};
// A step of a point line: its value, its bar and its claim.
constexpr Spot kPointSlotSpots[] = {
    {.path = "Value", .role = Role::Caption},
    {.path = "Progress", .role = Role::Slider, .height = 20},
    {.path = "Claim", .role = Role::Button, .caption = kClaimDialog, .height = 80},
};
constexpr Table kPointSlot{.spots = kPointSlotSpots, .padding = 0};
// The rewards of a day's free or paid side, side by side: each its own cell, not stacked in one.
constexpr Spot kLoginRewardsSpots[] = {
    {.path = "RewardPopUpUI", .role = Role::Grid, .height = -1, .cell = {104, 104}},
};
constexpr Table kLoginRewards{.spots = kLoginRewardsSpots, .padding = 0};
constexpr int32_t kLoginDayDialog = 1102;  // Day
// A day of the login calendar: its state, its free and paid rewards and the claim, catch-up and
// unlock buttons.
constexpr Spot kLoginDaySpots[] = {
    {.path = "Progress/Text", .role = Role::Label, .width = -1},
    {.path = "Time/Label", .role = Role::Label, .caption = kLoginDayDialog, .width = 100, .flow = Flow::Beside},
    {.path = "Time/Text", .role = Role::Label, .width = -1, .flow = Flow::Beside},
    {.path = "UsedQMCoin/Text", .role = Role::Value, .width = 160, .flow = Flow::Beside},
    {.path = "Free", .role = Role::Group, .height = -1, .inner = &kLoginRewards},
    {.path = "Vip", .role = Role::Group, .flow = Flow::Beside, .inner = &kLoginRewards},
    {.path = "Claim", .role = Role::Button, .caption = kClaimDialog, .height = 72},
    {.path = "QMCoin", .role = Role::Button, .caption = caption::kCatchUp, .height = 72, .flow = Flow::Beside},
    {.path = "Unlock", .role = Role::Button, .caption = caption::kUnlock, .height = 72, .flow = Flow::Beside},
};
constexpr Table kLoginDay{.spots = kLoginDaySpots, .padding = 10};
// The unlock of the paid side: its caption, and its cost beside the premium currency's picture.
constexpr Spot kUnlockCostSpots[] = {
    {.path = "Text", .role = Role::Caption, .caption = caption::kUnlock, .width = -1},
    {.path = "Currency", .role = Role::Icon, .width = 56, .flow = Flow::Beside},
    {.path = "Cost", .role = Role::Label, .width = 110, .flow = Flow::Beside},
};
constexpr Table kUnlockCost{.spots = kUnlockCostSpots, .padding = 8};
// What the login page's figure and its point steps are: the points, and what they earn.
constexpr int32_t kLoginPointsDialog = 2975, kLoginPointRewardsDialog = 2976;
constexpr Spot kLoginPageSpots[] = {
    {.path = "ScoreLabel", .role = Role::Label, .caption = kLoginPointsDialog, .width = -2},
    {.path = "Score", .role = Role::Label, .width = -1, .flow = Flow::Beside},
    {.path = "UnlockVip", .role = Role::Button, .caption = caption::kUnlock, .width = 400, .flow = Flow::Beside},
    {.path = "UnlockVip", .role = Role::Group, .flow = Flow::Over, .inner = &kUnlockCost},
    {.path = "Calendar", .role = Role::List, .height = -1, .inner = &kLoginDay, .cell = {0, LoginGiftPanel::kCellSize}},
    {.path = "PointsHeading", .role = Role::Heading, .caption = kLoginPointRewardsDialog},
    {.path = "QuestPoint0", .role = Role::Group, .height = 190, .inner = &kPointSlot},
    {.path = "QuestPoint1", .role = Role::Group, .height = 190, .flow = Flow::Beside, .inner = &kPointSlot},
    {.path = "QuestPoint2", .role = Role::Group, .height = 190, .flow = Flow::Beside, .inner = &kPointSlot},
    {.path = "QuestPoint3", .role = Role::Group, .height = 190, .flow = Flow::Beside, .inner = &kPointSlot},
    {.path = "QuestPoint4", .role = Role::Group, .height = 190, .flow = Flow::Beside, .inner = &kPointSlot},
};
constexpr Table kLoginPage{.spots = kLoginPageSpots, .padding = 0};
constexpr Spot kAchievementPageSpots[] = {
    {.path = "Points", .role = Role::Label},
    {.path = "List", .role = Role::List, .height = -1, .inner = &kQuestRow, .cell = {0, kQuestRowHeight}},
    {.path = "Loading", .role = Role::Group, .flow = Flow::Over},
    {.path = "PointProgress0", .role = Role::Group, .height = 190, .inner = &kPointSlot},
    {.path = "PointReward0", .role = Role::Group, .height = 190, .flow = Flow::Over, .inner = &kPointSlot},
    {.path = "PointProgress1", .role = Role::Group, .height = 190, .flow = Flow::Beside, .inner = &kPointSlot},
    {.path = "PointReward1", .role = Role::Group, .height = 190, .flow = Flow::Over, .inner = &kPointSlot},
    {.path = "PointProgress2", .role = Role::Group, .height = 190, .flow = Flow::Beside, .inner = &kPointSlot},
    {.path = "PointReward2", .role = Role::Group, .height = 190, .flow = Flow::Over, .inner = &kPointSlot},
    {.path = "PointProgress3", .role = Role::Group, .height = 190, .flow = Flow::Beside, .inner = &kPointSlot},
    {.path = "PointReward3", .role = Role::Group, .height = 190, .flow = Flow::Over, .inner = &kPointSlot},
    {.path = "PointProgress4", .role = Role::Group, .height = 190, .flow = Flow::Beside, .inner = &kPointSlot},
    {.path = "PointReward4", .role = Role::Group, .height = 190, .flow = Flow::Over, .inner = &kPointSlot},
};
constexpr Table kAchievementPage{.spots = kAchievementPageSpots, .padding = 0};
constexpr Spot kQuestPagesSpots[] = {
    {.path = "Quest.Main", .role = Role::Group, .height = -1, .inner = &kMainPage},
    {.path = "Quest.Daily", .role = Role::Group, .flow = Flow::Over, .inner = &kDailyPage},
    {.path = "Quest.Login", .role = Role::Group, .flow = Flow::Over, .inner = &kLoginPage},
    {.path = "Quest.Achievement", .role = Role::Group, .flow = Flow::Over, .inner = &kAchievementPage},
};
constexpr Table kQuestPages{.spots = kQuestPagesSpots, .padding = 0};
constexpr Spot kQuestsSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kQuests, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kQuestTabs},
    {.path = "Contents", .role = Role::Group, .height = -1, .inner = &kQuestPages},
};
constexpr Table kQuests{.spots = kQuestsSpots, .panel = {1000, 1700}, .landscape = {1700, 1000}};

}  // namespace

void ClientUIScene::AddDailyQuestsWindow() {
  auto* quests = Add<DailyQuestsView>("DailyQuestsView");
  platform::GameObject& go = quests->gameObject();
  // The window binds its tab bar as it initialises; the contents follow the tabs' order.
  platform::UIBuilder::CreateText("Title", &go, "");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *quests, &DailyQuestsView::Close);
  platform::GameObject& tabsObject = *platform::GameObject::Create("Tabs", &go);
  tabsObject.SetActive(false);
  auto* tabs = tabsObject.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  tabs->parentButton = platform::UIBuilder::CreateRect("Buttons", &tabsObject);
  tabs->parentContent = platform::UIBuilder::CreateRect("Contents", &go);
  tabsObject.SetActive(true);
  quests->tabsUI = tabs;

  // The main tab's current quest, with its reward preview.
  platform::GameObject& main = AddQuestTab(*tabs, "Quest.Main", quests->mainQuestTabNotifyDot);
  auto* mainPanel = main.AddComponent<MainQuestPanel>();
  mainPanel->uiElementHost = main.AddComponent<UIElementHost>();
  platform::GameObject& current = platform::UIBuilder::CreateRect("CurrentQuest", &main)->gameObject();
  auto* currentQuest = current.AddComponent<MainQuestUI>();
  currentQuest->uiElementHost = current.AddComponent<UIElementHost>();
  {
    WindowParts parts(*currentQuest->uiElementHost, current);
    parts.Image(UIElementType::Icon, "Icon");
    parts.Text(UIElementType::Description, "Name");
    parts.Text(UIElementType::Progress, "ProgressValue");
    parts.Slider(UIElementType::Progress, "Progress");
    currentQuest->rewardPopUpUI = AddRewardPopUp(current, "RewardPopUpUI");
    parts.host.AddSceneObject(&currentQuest->rewardPopUpUI->gameObject(), UIElementType::Rewardted);
    platform::Text* done = parts.Text(UIElementType::Completed, "Completed");
    parts.host.AddSceneObject(&done->gameObject(), UIElementType::Completed);
    done->gameObject().SetActive(false);
  }
  currentQuest->Init();
  // The claim of the current quest, and the note that covers it when there is none.
  {
    WindowParts parts(*mainPanel->uiElementHost, main);
    parts.Button(UIElementType::Claim, "Claim");
    platform::Text* overlay = parts.Text(UIElementType::Overlay, "Overlay");
    parts.host.AddSceneObject(&overlay->gameObject(), UIElementType::Overlay);
    overlay->gameObject().SetActive(false);
  }
  mainPanel->currentQuestUI = currentQuest;
  quests->mainQuestPanel = mainPanel;

  platform::GameObject& daily = AddQuestTab(*tabs, "Quest.Daily", quests->dailyQuestTabNotifyDot);
  auto* dailyPanel = daily.AddComponent<DailyQuestPanel>();
  dailyPanel->uiElementHost = daily.AddComponent<UIElementHost>();
  const platform::ScrollView dailyList = platform::UIBuilder::CreateScrollView("List", &daily, {}, 0);
  for (int i = 0; i < kDailyQuestRows; ++i)
    dailyPanel->dailyQuestUIs.emplace_back(
        AddQuestRow(dailyList.content->gameObject(), std::string("DailyQuestUI") + std::to_string(i)));
  quests->dailyQuest = dailyPanel;

  // The login calendar: every day of it, and the line of login-point steps.
  platform::GameObject& login = AddQuestTab(*tabs, "Quest.Login", quests->loginGiftTabNotifyDot);
  auto* loginPanel = login.AddComponent<LoginGiftPanel>();
  auto* loginHost = login.AddComponent<UIElementHost>();
  loginPanel->uiElementHost = loginHost;
  platform::Button* unlockVip = WindowParts::MakeButton("UnlockVip", login);
  BindToWindow(unlockVip->onClick, *loginPanel, &LoginGiftPanel::OnClickUnlockVip);
  loginHost->AddButton(unlockVip, UIElementType::Unlock);
  platform::UIBuilder::CreateImage("Currency", &unlockVip->gameObject(), {},
                                   platform::Resources::LoadSprite("Sprites/UI/Currency[QMCoin]"))
      ->SetRaycastTarget(false);
  loginHost->AddText(platform::UIBuilder::CreateText("Cost", &unlockVip->gameObject(), ""), UIElementType::Unlock);
  platform::UIBuilder::CreateText("ScoreLabel", &login, "");
  loginHost->AddText(platform::UIBuilder::CreateText("Score", &login, ""), UIElementType::Score, 1);
  platform::UIBuilder::CreateText("PointsHeading", &login, "");
  const platform::ScrollView calendar =
      platform::UIBuilder::CreateScrollView("Calendar", &login, {}, LoginGiftPanel::kCellSize * LoginGiftPanel::kDays);
  loginPanel->continuousLoginScroll = calendar.scroll;
  for (int32_t day = 0; day < LoginGiftPanel::kDays; ++day)
    loginPanel->cells.emplace_back(AddLoginDay(calendar.content->gameObject(), day));
  for (int32_t i = 0; i < LoginGiftPanel::kQuestPointSlots; ++i)
    loginPanel->questPointUis.emplace_back(AddPointSlot(login, std::string("QuestPoint") + std::to_string(i)));
  quests->loginGift = loginPanel;

  // The season achievements: the rows, and the point line's progress and reward steps.
  platform::GameObject& season = AddQuestTab(*tabs, "Quest.Achievement", quests->achievementTabNotifyDot);
  quests->achievement = AddAchievementList(season);
  window_layout::Place(go, kQuests);
}

Achievement* ClientUIScene::AddAchievementList(platform::GameObject& go) {
  auto* achievement = go.AddComponent<Achievement>();
  auto* achievementHost = go.AddComponent<UIElementHost>();
  achievement->uIElementHost = achievementHost;
  achievementHost->AddText(platform::UIBuilder::CreateText("Points", &go, ""), UIElementType::AchievementQuestPoint);
  achievement->loadingPanel = platform::Ref<platform::GameObject>(platform::GameObject::Create("Loading", &go));
  const platform::ScrollView list = platform::UIBuilder::CreateScrollView("List", &go, {}, 0);
  achievement->listAchievementScroll = list.scroll;
  for (int i = 0; i < kAchievementRows; ++i)
    achievement->achievementUis.emplace_back(
        AddQuestRow(list.content->gameObject(), std::string("AchievementUI") + std::to_string(i)));
  for (int32_t i = 0; i < kAchievementPointSlots; ++i) {
    achievement->achievementProgressUIs.emplace_back(
        AddPointSlot(go, std::string("PointProgress") + std::to_string(i)));
    achievement->achievementRewardUIs.emplace_back(AddPointSlot(go, std::string("PointReward") + std::to_string(i)));
  }
  return achievement;
}

namespace {

// The news: its title and close, the feed (the first item's picture over its rows: each a plate
// that opens the item, its picture, title, kind, date and summary), the empty and loading notes over
// it, and the community pages under it; an item's page over the whole panel.
constexpr Spot kNewsRowSpots[] = {
    {.path = "Select", .role = Role::Fill},
    {.path = "Thumbnail", .role = Role::Icon, .height = 120, .width = 160},
    {.path = "Title", .role = Role::Heading, .width = -1, .flow = Flow::Beside},
    {.path = "Type", .role = Role::Label, .width = -1},
    {.path = "Date", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "Summary", .role = Role::Text, .height = -1},
};
constexpr Table kNewsRow{.spots = kNewsRowSpots, .padding = 12};
constexpr Spot kNewsListSpots[] = {{.path = "Hero", .role = Role::Picture, .height = -1}};
constexpr Table kNewsList{.spots = kNewsListSpots, .padding = 0};
constexpr Spot kNewsLinkSpots[] = {
    {.path = "Address", .role = Role::Label, .width = -1},
    {.path = "Article", .role = Role::Button, .caption = caption::kReadArticle, .width = 260, .flow = Flow::Beside},
};
constexpr Table kNewsLink{.spots = kNewsLinkSpots, .padding = 0};
constexpr Spot kNewsDetailSpots[] = {
    {.path = "Title", .role = Role::Title, .width = -3},
    {.path = "Back", .role = Role::Button, .caption = caption::kBack, .width = 200, .flow = Flow::Beside},
    {.path = "Type", .role = Role::Label},
    {.path = "Date", .role = Role::Value, .flow = Flow::Beside},
    {.path = "Picture", .role = Role::Picture, .height = -1},
    {.path = "Header", .role = Role::Heading, .flow = Flow::Column},
    {.path = "Content", .role = Role::Text, .height = -2},
    {.path = "Body", .role = Role::Group, .flow = Flow::Over},
    {.path = "Link", .role = Role::Group, .height = 104, .inner = &kNewsLink},
};
constexpr Table kNewsDetail{.spots = kNewsDetailSpots};
constexpr Spot kNewsSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kNews, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "List", .role = Role::Group, .height = -1, .inner = &kNewsList},
    {.path = "Empty", .role = Role::Caption, .caption = caption::kNoNews, .flow = Flow::Over},
    {.path = "Loading", .role = Role::Group, .flow = Flow::Over},
    {.path = "Discord", .role = Role::Button, .caption = caption::kDiscord},
    {.path = "Fanpage", .role = Role::Button, .caption = caption::kFanPage, .flow = Flow::Beside},
    {.path = "TikTok", .role = Role::Button, .caption = caption::kTikTok, .flow = Flow::Beside},
    {.path = "Youtube", .role = Role::Button, .caption = caption::kYouTube},
    {.path = "Wiki", .role = Role::Button, .caption = caption::kWiki, .flow = Flow::Beside},
    {.path = "Detail", .role = Role::Sheet, .inner = &kNewsDetail},
};
constexpr Table kNews{.spots = kNewsSpots, .panel = {1000, 1600}, .landscape = {1600, 1000}};

}  // namespace

void ClientUIScene::AddNewsWindow() {
  auto* news = Add<NewsGameView>("NewsGameView");
  platform::GameObject& go = news->gameObject();
  UIElementHost* host = news->uiElementHost.get();
  const auto picture = [](const std::string& name, platform::GameObject& parent) {
    platform::GameObject& icon = platform::UIBuilder::CreateRect(name, &parent)->gameObject();
    icon.AddComponent<platform::RawImage>();
    return &icon;
  };
  platform::UIBuilder::CreateText("Title", &go, "");
  // The list, with the picture of the first item and the row every cell is copied from.
  platform::GameObject& list = platform::UIBuilder::CreateRect("List", &go)->gameObject();
  list.AddComponent<platform::RectMask2D>();
  host->AddSceneObject(&list, UIElementType::Panel, 0);
  host->AddSceneObject(picture("Hero", list), UIElementType::Icon, 0);
  news->scroller = list.AddComponent<SocialListView>();
  news->scroller->viewportFromRect = true;
  // The template stands outside the window, as a pool's row does: only its copies are the list's.
  platform::GameObject& row =
      platform::UIBuilder::CreateRect("NewsCellView", static_cast<platform::GameObject*>(nullptr))->gameObject();
  row.SetActive(false);
  auto* rowHost = row.AddComponent<UIElementHost>();
  rowHost->AddButton(WindowParts::MakeButton("Select", row), UIElementType::View);
  const std::pair<UIElementType, const char*> rowTexts[] = {{UIElementType::Name, "Title"},
                                                            {UIElementType::Mode, "Type"},
                                                            {UIElementType::Time, "Date"},
                                                            {UIElementType::Description, "Summary"}};
  for (const auto& [type, name] : rowTexts) rowHost->AddText(platform::UIBuilder::CreateText(name, &row, ""), type);
  rowHost->AddSceneObject(platform::GameObject::Create("New", &row), UIElementType::Notify);
  rowHost->AddSceneObject(picture("Thumbnail", row), UIElementType::Icon);
  auto* plate = row.AddComponent<platform::Image>();
  plate->SetColor({0.2f, 0.22f, 0.28f, 1});
  plate->SetRaycastTarget(false);
  auto* cell = row.AddComponent<NewsCellView>();
  cell->uiElementHost = rowHost;
  window_layout::PlaceNow(row, kNewsRow, {940, news->cellHeight - 12});
  news->cellTemplate = cell;
  // The empty and loading notes over the list.
  platform::GameObject& empty = platform::UIBuilder::CreateText("Empty", &go, "")->gameObject();
  host->AddSceneObject(&empty, UIElementType::InActive);
  platform::GameObject& loading = platform::UIBuilder::CreateRect("Loading", &go)->gameObject();
  host->AddSceneObject(&loading, UIElementType::Loading);
  host->AddCanvasGroup(loading.AddComponent<platform::CanvasGroup>(), UIElementType::Loading);
  // The community pages.
  const std::pair<UIElementType, const char*> pages[] = {
      {UIElementType::Discord, "Discord"}, {UIElementType::Fanpage, "Fanpage"}, {UIElementType::TikTok, "TikTok"},
      {UIElementType::Youtube, "Youtube"}, {UIElementType::Wiki, "Wiki"},       {UIElementType::Close, "Close"}};
  for (const auto& [type, name] : pages) host->AddButton(WindowParts::MakeButton(name, go), type);
  // One item's page.
  platform::GameObject& detail = platform::UIBuilder::CreateRect("Detail", &go)->gameObject();
  host->AddSceneObject(&detail, UIElementType::Panel, 1);
  host->AddText(platform::UIBuilder::CreateText("Title", &detail, ""), UIElementType::Name, 1);
  host->AddButton(WindowParts::MakeButton("Back", detail), UIElementType::GoTo, 0);
  const std::pair<UIElementType, const char*> detailTexts[] = {{UIElementType::Mode, "Type"},
                                                               {UIElementType::Time, "Date"}};
  for (const auto& [type, name] : detailTexts) host->AddText(platform::UIBuilder::CreateText(name, &detail, ""), type);
  host->AddSceneObject(picture("Picture", detail), UIElementType::Icon, 1);
  news->detailHeader = platform::UIBuilder::CreateText("Header", &detail, "");
  host->AddText(platform::UIBuilder::CreateText("Content", &detail, ""), UIElementType::Content);
  news->detailScroll = platform::UIBuilder::CreateScrollView("Body", &detail, {}, 0).scroll;
  platform::GameObject& link = platform::UIBuilder::CreateRect("Link", &detail)->gameObject();
  host->AddSceneObject(&link, UIElementType::Address);
  host->AddText(platform::UIBuilder::CreateText("Address", &link, ""), UIElementType::Address);
  host->AddButton(WindowParts::MakeButton("Article", link), UIElementType::GoTo, 1);
  detail.SetActive(false);
  window_layout::Place(go, kNews);
}

namespace {

LeaderboardRowWidgets AddLeaderboardRow(platform::GameObject& parent, const std::string& name) {
  platform::GameObject& go = platform::UIBuilder::CreateRect(name, &parent)->gameObject();
  LeaderboardRowWidgets row;
  row.root = platform::Ref<platform::GameObject>(&go);
  row.rank = platform::UIBuilder::CreateText("Rank", &go, "");
  row.name = platform::UIBuilder::CreateText("Name", &go, "");
  row.score = platform::UIBuilder::CreateText("Score", &go, "");
  return row;
}

}  // namespace

// The leaderboards: the title and the way back, a tab per board in as many rows as they need, the
// board's rows (rank, name, score), the player's own row and the reward's claim; the cover that
// says why a board shows nothing over the rows.
constexpr Spot kBoardTabSpots[] = {{.path = "", .role = Role::Button}};
constexpr Table kBoardTab{.spots = kBoardTabSpots, .padding = 0};
constexpr Spot kBoardRowSpots[] = {
    {.path = "Rank", .role = Role::Caption, .width = 120},
    {.path = "Name", .role = Role::Label, .width = -1, .flow = Flow::Beside},
    {.path = "Score", .role = Role::Value, .width = 240, .flow = Flow::Beside},
};
constexpr Table kBoardRow{.spots = kBoardRowSpots, .padding = 10};
constexpr Spot kBoardCoverSpots[] = {{.path = "Text", .role = Role::Text}};
constexpr Table kBoardCover{.spots = kBoardCoverSpots};
constexpr Spot kLeaderboardSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kLeaderboard, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Tabs", .role = Role::Grid, .height = 3 * 100, .inner = &kBoardTab, .cell = {300, 88}},
    {.path = "List", .role = Role::List, .inner = &kBoardRow, .cell = {0, 84}},
    // Over the rows only: the tabs stay within reach of a board that shows nothing.
    {.path = "Cover", .role = Role::Panel, .flow = Flow::Over, .inner = &kBoardCover},
    {.path = "MyRow", .role = Role::Panel, .height = 96, .inner = &kBoardRow},
    {.path = "Claim", .role = Role::Button, .caption = kClaimDialog},
};
constexpr Table kLeaderboard{.spots = kLeaderboardSpots, .panel = {1000, 1600}, .landscape = {1500, 1000}};

void ClientUIScene::AddLeaderboardWindow() {
  auto* board = Add<LeaderboardV2View>("LeaderboardV2View");
  platform::GameObject& go = board->gameObject();
  platform::UIBuilder::CreateText("Title", &go, "");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *board, &LeaderboardV2View::Close);
  platform::GameObject& strip = platform::UIBuilder::CreateRect("Tabs", &go)->gameObject();
  for (int i = 0; i < kLeaderboardTabs; ++i) {
    platform::Button* tab = WindowParts::MakeButton(std::string("Tab") + std::to_string(i), strip);
    board->tabButtons.emplace_back(tab);
    board->tabLabels.emplace_back(tab->GetComponentInChildren<platform::Text>(true));
  }
  const platform::ScrollView list = platform::UIBuilder::CreateScrollView("List", &go, {}, 0);
  for (int i = 0; i < kLeaderboardRows; ++i)
    board->rowWidgets.push_back(AddLeaderboardRow(list.content->gameObject(), std::string("Row") + std::to_string(i)));
  board->ownRow = AddLeaderboardRow(go, "MyRow");
  board->claimButton = WindowParts::MakeButton("Claim", go);
  board->loadingPanel = platform::Ref<platform::GameObject>(platform::GameObject::Create("Loading", &go));
  platform::GameObject& cover = platform::UIBuilder::CreateImage("Cover", &go)->gameObject();
  board->coverPanel = platform::Ref<platform::GameObject>(&cover);
  board->coverText = platform::UIBuilder::CreateText("Text", &cover, "");
  window_layout::Place(go, kLeaderboard);
}

void ClientUIScene::AddEventWindow() {
  namespace BM = KDR::DataModels::BaseModels;
  auto* window = Add<EventView>("EventView");
  platform::GameObject& go = window->gameObject();
  // The event's own decoration goes under this; the window finds it by its role.
  platform::GameObject& decoration = *platform::GameObject::Create("Decoration", &go);
  window->eventContextParent = platform::Ref<platform::GameObject>(&decoration);
  window->uiElementHost->AddSceneObject(&decoration, UIElementType::Parent);
  // The merge gacha: five slots, the bag, a merge button per currency, and the roll controls.
  platform::GameObject& content = platform::UIBuilder::CreateRect("MergeGacha", &go)->gameObject();
  auto* gacha = content.AddComponent<MergeGachaEventUIHandle>();
  for (std::size_t i = 0; i < MergeGachaEventUIHandle::kSlots; ++i) {
    platform::GameObject& slot =
        platform::UIBuilder::CreateRect(std::string("Slot") + std::to_string(i), &content)->gameObject();
    gacha->slotFilled[i] = platform::Ref<platform::GameObject>(platform::GameObject::Create("Item", &slot));
  }
  gacha->bagCount = platform::UIBuilder::CreateText("Bag", &content, "");
  const std::pair<BM::CurrencyID, const char*> merges[] = {{BM::CurrencyID::Gold, "MergeGold"},
                                                           {BM::CurrencyID::Diamond, "MergeDiamond"},
                                                           {BM::CurrencyID::QMCoin, "MergeQM"}};
  for (const auto& [currency, name] : merges)
    gacha->mergeButtons.emplace_back(static_cast<int32_t>(currency), platform::UIBuilder::CreateButton(name, &content));
  platform::GameObject& roll = platform::UIBuilder::CreateRect("Roll", &content)->gameObject();
  gacha->rollControls = platform::Ref<platform::GameObject>(&roll);
  gacha->freeRollButton = platform::UIBuilder::CreateButton("FreeRoll", &roll);
  gacha->freeRollLabel = platform::UIBuilder::CreateText("Label", &gacha->freeRollButton->gameObject(), "");
  gacha->paidRollButton = platform::UIBuilder::CreateButton("PaidRoll", &roll);
  gacha->paidRollPriceText = platform::UIBuilder::CreateText("Price", &gacha->paidRollButton->gameObject(), "");
  gacha->paidRollPriceIcon = platform::UIBuilder::CreateImage("PriceIcon", &gacha->paidRollButton->gameObject());
  gacha->paidRollPriceIcon->SetRaycastTarget(false);
  window->eventUIHandle = gacha;
}

void ClientUIScene::AddGameWindows() {
  using client_ui_scene_windows::BuildParts;
  AddHudWindow();
  BuildParts(*Add<CharacterView>("CharacterView"));
  BuildParts(*Add<InventoryView>("InventoryView"));
  BuildParts(*Add<TooltipView>("TooltipView"));
  BuildPackageStrip(*Add<PackageSuggestView>("PackageSuggestView"));
  BuildParts(*Add<AutomationShortcutView>("AutomationShortcutView"));
  AddRewardWindow();
  AddSettingWindow();
  // The way back from the undead land, and from the war and survival lands.
  for (const char* name : {"TeleportBackToCenterLandView", "TeleportBattleModeView"})
    BuildParts(*Add<TeleportBackToCenterLandView>(name));
  BuildParts(*Add<TeleportView>("TeleportView"));
  BuildParts(*Add<ShipLandView>("ShipLandView"));
  BuildParts(*Add<WorldMapView>("WorldMapView"));
  BuildParts(*Add<TeleportUndeadView>("TeleportUndeadView"));
  BuildParts(*Add<WikiView>("WikiView"));
  BuildParts(*Add<WikipediaView>("WikipediaView"));
  BuildParts(*Add<TutorialView>("TutorialView"));
  BuildParts(*Add<SurvivalBattleHUDView>("SurvivalBattleHUDView"));
  BuildParts(*Add<HelpView>("HelpView"));
  auto* helpPopup = Add<HelpViewPopup>("HelpViewPopup");
  BuildParts(*helpPopup);
  if (platform::GameObject* rewards = helpPopup->uiElementHost->FindSceneObject(UIElementType::Rewardted))
    helpPopup->rewardPopUpUI = AddRewardPopUp(*rewards, "RewardPopUpUI");
  BuildParts(*Add<CaptchaView>("CaptchaView"));
  BuildParts(*Add<NpcClanView>("NpcClanView"));
  Add<NoClanView>("NoClanView");
  BuildParts(*Add<UnlockJailView>("UnlockJailView"));
  BuildParts(*Add<RoyalForceView>("RoyalForceView"));
  BuildParts(*Add<AssasinView>("AssasinView"));
  AddSocialWindows();
  AddMailBoxWindow();
  BuildParts(*Add<AnnouncementView>("AnnouncementView"));
  BuildParts(*Add<HistoryRewardView>("HistoryRewardView"));
  AddNoticeWindows();
  BuildParts(*Add<SocialView>("SocialView"));
  BuildParts(*Add<RateUsView>("RateUsView"));
  AddNewsWindow();
  BuildParts(*Add<FAQView>("FAQView"));
  // The automation window comes whole, with its five panels and their rows.
  automation_window::LayOut(*AutomationWindowBuilder::Build(&gate->gameObject()));
  BuildParts(*Add<ItemView>("ItemView"));
  AddCraftWindow();
  BuildParts(*Add<IngredientView>("IngredientView"));
  BuildParts(*Add<AccountIdentityView>("AccountIdentityView"));
  BuildParts(*Add<OTPView>("OTPView"));
  BuildParts(*Add<PinView>("PinView"));
  BuildParts(*Add<GiftcodeView>("GiftcodeView"));
  AddEventWindow();
  BuildParts(*Add<LoadingTournamentView>("LoadingTournamentView"));
  BuildParts(*Add<EndSeasonView>("EndSeasonView"));
  AddLeaderboardWindow();
  AddBattleWindows();
  clan_event_windows::LayOut(gate->gameObject());
  BuildParts(*Add<SeasonInfoView>("SeasonInfoView"));
  AddSeasonProgressWindow();
  AddCyclicQuestWindow();
  BuildParts(*Add<MobBossGuideView>("MobBossGuideView"));
  AddDailyQuestsWindow();
  AddBeginnerQuestWindow();
  // The rename NPC's window, and the one a new account names its character in: that one opens
  // while the login window still shows, so it stands over it, on the login canvas.
  BuildParts(*Add<ChangeNameView>("ChangeNameView"), /*closable=*/true);
  BuildParts(*AddWindowShell<ChangeNameView>(*login, "ForceChangeNameView"), /*closable=*/false);
  BuildParts(*Add<CharacterInfoView>("CharacterInfoView"));
  AddCollectionWindow();
  building_controls::Add(*Add<BuildingView>("BuildingView"));
  AddClanWindows();
  AddHatchPetWindow();
  building_controls::AddList(*Add<BuildingListView>("BuildingListView"));
  BuildParts(*Add<MarketPlaceView>("MarketPlaceView"));
  BuildParts(*Add<WalletView>("WalletView"));
  BuildPackagePurchase(*Add<PackagePurchaseView>("PackagePurchaseView"));
  // After the bag's item window: these hold item details of their own.
  AddCharacterInfoWindow();
  AddCosmeticShopWindow();
  AddShopWindows();
  AddArtifactWindow();
  AddMergeWindow();
  // The windows that stay open beside the HUD, and its overlays (the beginner's quest line, the
  // toasts, the battles' scores), leave a tap on the world to the world, as the HUD does (otherwise
  // no character could be tapped while one shows), and are not what the back key closes.
  for (const char* beside : {"CharacterView", "InventoryView", "TooltipView", "PackageSuggestView",
                             "AutomationShortcutView", "BeginnerQuestView", "ToastView",
                             IngameNotifyManager::TOAST_VIEW_LEFT, "FactionWarHUDView", "SurvivalBattleHUDView"})
    if (platform::Transform* found = gate->transform().Find(beside))
      if (auto* view = found->gameObject().GetComponent<BaseView>()) view->isBlockManagerRayscast = true;
  client_ui_scene_windows::ArrangeWindowTiers(*gate, *login);
}

UIManager* ClientUIScene::StartManager(const std::function<void(UIManager&)>& beforeStart) {
  platform::GameObject* go = platform::GameObject::Create("UIManager");
  go->SetActive(false);
  ui = go->AddComponent<UIManager>();
  ui->mainCanvas = platform::Ref<platform::Canvas>(mainCanvas);
  ui->gateCanvas = platform::Ref<platform::Canvas>(gate);
  ui->loginCanvas = platform::Ref<platform::Canvas>(login);
  ui->Chat().chatUITemplate = chatBubbleTemplate;
  ui->fAQDataHolder.faqGeneral = QuestionsAndAnswers();
  // The look of what cannot be used, which the HUD layout editor gives its switched-off elements.
  ui->greyMaterial = platform::Material::Create(platform::Material::GreyShader, "UIGrey");
  for (auto* editor : gate->gameObject().GetComponentsInChildren<SettingHudLayoutPanel>(true))
    editor->materialGrey = ui->greyMaterial;
  AddLoadingOverlay(*ui);
  SetVipBonusDialogs(*ui);
  SetStatHelpPages(*ui);
  SetUseWordings(*ui);
  // Windows a caller added after AddGameWindows too.
  client_ui_scene_windows::ArrangeWindowTiers(*gate, *login);
  if (beforeStart) beforeStart(*ui);
  go->SetActive(true);
  return ui;
}
