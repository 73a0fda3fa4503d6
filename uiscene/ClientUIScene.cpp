#include "uiscene/ClientUIScene.h"

#include "appearance/ui/CosmeticShopView.h"
#include "arenas/ui/ColosseumView.h"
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
#include "data/records/GameDataConfig.h"
#include "hud/main/HUDView.h"
#include "hud/map/ShipLandView.h"
#include "hud/map/TeleportBackToCenterLandView.h"
#include "hud/map/TeleportUndeadView.h"
#include "hud/map/TeleportView.h"
#include "hud/map/WorldMapView.h"
#include "hud/settings/SettingView.h"
#include "hud/widgets/NavigationPanel.h"
#include "hud/windows/CaptchaView.h"
#include "hud/windows/CharacterView.h"
#include "hud/windows/HelpView.h"
#include "hud/windows/HelpViewPopup.h"
#include "hud/windows/MyCharacterInfoView.h"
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
#include "market/ShopV2View.h"
#include "market/ShopView.h"
#include "market/WalletView.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/profile/ChangeNameView.h"
#include "quests/profile/ChangePassView.h"
#include "quests/profile/CharacterInfoView.h"
#include "quests/ui/BeginnerQuestView.h"
#include "quests/ui/DailyQuestPanel.h"
#include "quests/ui/DailyQuestUI.h"
#include "quests/ui/DailyQuestsView.h"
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
#include "social/community/SocialView.h"
#include "social/friends/FriendView.h"
#include "social/help/FAQView.h"
#include "social/mail/MailBoxView.h"
#include "social/mail/MailCellView.h"
#include "social/news/NewsGameView.h"
#include "social/notices/HistoryRewardView.h"
#include "social/notices/NotificationView.h"
#include "social/notices/ToastView.h"
#include "ui/UIManager.h"
#include "ui/widgets/ArtifactView.h"
#include "ui/widgets/AssasinView.h"

namespace {

// An item cell a reward pop-up clones for what it shows; the currency one has its amount text.
ItemUI* AddRewardCell(platform::GameObject& popUp, const std::string& name, bool currency) {
  platform::GameObject& go = platform::UIBuilder::CreateRect(name, &popUp)->gameObject();
  auto* cell = go.AddComponent<ItemUI>();
  if (currency) go.AddComponent<CurrencyRewardUi>()->value = platform::UIBuilder::CreateText("Value", &go, "");
  return cell;
}

// A reward pop-up with its element host and its item cells, under `parent`.
platform::Component* AddRewardPopUp(platform::GameObject& parent, const std::string& name) {
  platform::GameObject* go = platform::GameObject::Create(name, &parent);
  auto* popUp = go->AddComponent<RewardPopUpUI>();
  popUp->uIElementHost = go->AddComponent<UIElementHost>();
  popUp->rewardCanvas = go->AddComponent<platform::CanvasGroup>();
  popUp->itemUICurrency = AddRewardCell(*go, "ItemUICurrency", true);
  popUp->itemUISpecific = AddRewardCell(*go, "ItemUISpecific", false);
  popUp->itemUIRandom = AddRewardCell(*go, "ItemUIRandom", false);
  return popUp;
}

// One of the reward window's pop-ups.
platform::Component* AddRewardPopUp(BaseView& window, const std::string& name) {
  return AddRewardPopUp(window.gameObject(), name);
}

}  // namespace

ClientUIScene::ClientUIScene() {
  mainCanvas = platform::UIBuilder::CreateCanvas("MainCanvas");
  gate = platform::UIBuilder::CreateCanvas("GateCanvas");
  login = platform::UIBuilder::CreateCanvas("LoginCanvas");
}

LoginView* ClientUIScene::AddLoginWindow() {
  loginView = AddWindowShell<LoginView>(*login, "LoginView");
  platform::GameObject* go = &loginView->gameObject();
  loginView->panelLogin = platform::Ref<platform::GameObject>(platform::GameObject::Create("PanelLogin", go));
  loginView->inputField = platform::UIBuilder::CreateInputField("UserName", go);
  loginView->passwordField = platform::UIBuilder::CreateInputField("Password", go);
  loginView->loginButton = platform::UIBuilder::CreateButton("Login", go);
  loginView->registerButton = platform::UIBuilder::CreateButton("Register", go);
  loginView->quickLogin = platform::UIBuilder::CreateButton("QuickLogin", go);
  return loginView;
}

void ClientUIScene::AddRewardWindow() {
  auto* rewards = Add<RewardView>("RewardView");
  rewards->rewardPopUpUI = AddRewardPopUp(*rewards, "RewardPopUpUI");
  rewards->randomRewardPopUpUI = AddRewardPopUp(*rewards, "RandomRewardPopUpUI");
  rewards->randomRewardTopPopupUI = AddRewardPopUp(*rewards, "RandomRewardTopPopupUI");
}

void ClientUIScene::AddMailBoxWindow() {
  auto* mail = Add<MailBoxView>("MailBoxView");
  platform::GameObject& go = mail->gameObject();
  UIElementHost* host = mail->uiElementHost.get();
  platform::GameObject& detail = platform::UIBuilder::CreateRect("DetailMail", &go)->gameObject();
  host->AddSceneObject(&detail, UIElementType::Mail);
  host->AddText(platform::UIBuilder::CreateText("Title", &detail, ""), UIElementType::Title);
  host->AddText(platform::UIBuilder::CreateText("Description", &detail, ""), UIElementType::Description);
  host->AddText(platform::UIBuilder::CreateText("Sender", &detail, ""), UIElementType::Sender);
  host->AddText(platform::UIBuilder::CreateText("Time", &detail, ""), UIElementType::Time);
  host->AddButton(platform::UIBuilder::CreateButton("Close", &detail), UIElementType::Close);
  platform::Button* claim = platform::UIBuilder::CreateButton("Claim", &detail);
  host->AddButton(claim, UIElementType::Claim);
  host->AddText(platform::UIBuilder::CreateText("ClaimText", &claim->gameObject(), ""), UIElementType::Claim);
  platform::GameObject& reward = platform::UIBuilder::CreateRect("Reward", &detail)->gameObject();
  host->AddSceneObject(&reward, UIElementType::RewardLine);
  host->AddText(platform::UIBuilder::CreateText("RewardTitle", &detail, ""), UIElementType::RewardLine);
  mail->rewardPopUpUI = AddRewardPopUp(reward, "RewardPopUpUI");
  host->AddText(platform::UIBuilder::CreateText("MaxPage", &go, ""), UIElementType::MaxPage);
  host->AddInputField(platform::UIBuilder::CreateInputField("CurrentPage", &go), UIElementType::CurrentPage);
  host->AddButton(platform::UIBuilder::CreateButton("ClaimAll", &go), UIElementType::ClaimAll);
  host->AddButton(platform::UIBuilder::CreateButton("DeleteAll", &go), UIElementType::DeleteAll);
  // One page of rows, each with its own reward pop-up; a row wakes once its parts are set.
  for (int32_t i = 0; i < KDR::DataModels::BaseModels::GameDataConfig().MaxMailInPage; ++i) {
    platform::GameObject& row = platform::UIBuilder::CreateRect("MailCellView" + std::to_string(i), &go)->gameObject();
    row.SetActive(false);
    auto* cell = row.AddComponent<MailCellView>();
    cell->fadeGroup = platform::Ref<platform::GameObject>(&row);
    cell->openMailButton = platform::UIBuilder::CreateButton("Open", &row);
    cell->title = platform::UIBuilder::CreateText("Title", &row, "");
    cell->time = platform::UIBuilder::CreateText("Time", &row, "");
    cell->claimed = platform::Ref<platform::GameObject>(platform::GameObject::Create("Claimed", &row));
    platform::GameObject& rewards = platform::UIBuilder::CreateRect("Rewards", &row)->gameObject();
    cell->rewards = platform::Ref<platform::GameObject>(&rewards);
    cell->rewardPopUpUI = AddRewardPopUp(rewards, "RewardPopUpUI");
    mail->mailCellViews.emplace_back(cell);
    row.SetActive(true);
  }
}

void ClientUIScene::AddDailyQuestsWindow() {
  auto* quests = Add<DailyQuestsView>("DailyQuestsView");
  platform::GameObject& go = quests->gameObject();
  // The main tab's current quest, with its reward preview.
  platform::GameObject& main = platform::UIBuilder::CreateRect("MainQuestPanel", &go)->gameObject();
  auto* mainPanel = main.AddComponent<MainQuestPanel>();
  mainPanel->uiElementHost = main.AddComponent<UIElementHost>();
  platform::GameObject& current = platform::UIBuilder::CreateRect("CurrentQuest", &main)->gameObject();
  auto* currentQuest = current.AddComponent<MainQuestUI>();
  currentQuest->uiElementHost = current.AddComponent<UIElementHost>();
  currentQuest->rewardPopUpUI = AddRewardPopUp(current, "RewardPopUpUI");
  currentQuest->Init();
  mainPanel->currentQuestUI = currentQuest;
  quests->mainQuestPanel = mainPanel;
  // The daily tab's rows, each with its own preview; a row wakes once its parts are set.
  platform::GameObject& daily = platform::UIBuilder::CreateRect("DailyQuestPanel", &go)->gameObject();
  auto* dailyPanel = daily.AddComponent<DailyQuestPanel>();
  dailyPanel->uiElementHost = daily.AddComponent<UIElementHost>();
  for (int i = 0; i < kDailyQuestRows; ++i) {
    platform::GameObject& row =
        platform::UIBuilder::CreateRect("DailyQuestUI" + std::to_string(i), &daily)->gameObject();
    row.SetActive(false);
    auto* cell = row.AddComponent<DailyQuestUI>();
    cell->uiElementHost = row.AddComponent<UIElementHost>();
    cell->rewardPopUpUI = AddRewardPopUp(row, "RewardPopUpUI");
    dailyPanel->dailyQuestUIs.emplace_back(cell);
    row.SetActive(true);
  }
  quests->dailyQuest = dailyPanel;
}

void ClientUIScene::AddSeasonProgressWindow() {
  auto* progress = Add<SeasonProgressView>("SeasonProgressView");
  progress->tabDaily =
      platform::GameObject::Create("TabDaily", &progress->gameObject())->AddComponent<TabSeasonEvent>();
  progress->tabSeason =
      platform::GameObject::Create("TabSeason", &progress->gameObject())->AddComponent<TabSeasonEvent>();
}

void ClientUIScene::AddGameWindows() {
  auto* hud = Add<HUDView>("HUDView");
  // The auto-play banner, under the HUD that opens and closes it.
  hud->SetNavigationPanel(
      platform::GameObject::Create("NavigationPanel", &hud->gameObject())->AddComponent<NavigationPanel>());
  Add<CharacterView>("CharacterView");
  Add<InventoryView>("InventoryView");
  Add<TooltipView>("TooltipView");
  Add<PackageSuggestView>("PackageSuggestView");
  Add<AutomationShortcutView>("AutomationShortcutView");
  AddRewardWindow();
  Add<SettingView>("SettingView");
  Add<TeleportBackToCenterLandView>("TeleportBackToCenterLandView");
  Add<TeleportView>("TeleportView");
  Add<ShipLandView>("ShipLandView");
  Add<WorldMapView>("WorldMapView");
  Add<TeleportUndeadView>("TeleportUndeadView");
  Add<WikiView>("WikiView");
  Add<WikipediaView>("WikipediaView");
  Add<TutorialView>("TutorialView");
  Add<SurvivalBattleHUDView>("SurvivalBattleHUDView");
  Add<HelpView>("HelpView");
  Add<HelpViewPopup>("HelpViewPopup");
  Add<MyCharacterInfoView>("MyCharacterInfoView");
  Add<CaptchaView>("CaptchaView");
  Add<NpcClanView>("NpcClanView");
  Add<NoClanView>("NoClanView");
  Add<UnlockJailView>("UnlockJailView");
  Add<SurvivalBattleView>("SurvivalBattleView");
  Add<RoyalForceView>("RoyalForceView");
  Add<AssasinView>("AssasinView");
  Add<ArtifactView>("ArtifactView");
  Add<FriendView>("FriendView");
  AddMailBoxWindow();
  Add<ChatView>("ChatView");
  Add<AnnouncementView>("AnnouncementView");
  Add<HistoryRewardView>("HistoryRewardView");
  Add<ToastView>("ToastView");
  Add<NotificationView>("NotificationView");
  Add<SocialView>("SocialView");
  Add<RateUsView>("RateUsView");
  Add<NewsGameView>("NewsGameView");
  Add<FAQView>("FAQView");
  // The automation window comes whole, with its five panels and their rows.
  AutomationWindowBuilder::Build(&gate->gameObject());
  Add<CosmeticShopView>("CosmeticShopView");
  Add<MergeIngredientView>("MergeIngredientView");
  Add<ItemView>("ItemView");
  Add<CraftView>("CraftView");
  Add<IngredientView>("IngredientView");
  Add<AccountIdentityView>("AccountIdentityView");
  Add<LinkAccountView>("LinkAccountView");
  Add<OTPView>("OTPView");
  Add<PinView>("PinView");
  Add<GiftcodeView>("GiftcodeView");
  Add<EventView>("EventView");
  Add<LoadingTournamentView>("LoadingTournamentView");
  Add<EndSeasonView>("EndSeasonView");
  Add<LeaderboardV2View>("LeaderboardV2View");
  Add<FactionWarHUDView>("FactionWarHUDView");
  Add<SeasonInfoView>("SeasonInfoView");
  AddSeasonProgressWindow();
  Add<ColosseumView>("ColosseumView");
  Add<FactionWarView>("FactionWarView");
  Add<FactionWarUnregisterView>("FactionWarUnregisterView");
  Add<QuestView>("QuestView");
  Add<MobBossGuideView>("MobBossGuideView");
  AddDailyQuestsWindow();
  Add<BeginnerQuestView>("BeginnerQuestView");
  Add<ChangeNameView>("ChangeNameView");
  Add<ChangePassView>("ChangePassView");
  Add<CharacterInfoView>("CharacterInfoView");
  Add<BuildingView>("BuildingView");
  Add<ClanView>("ClanView");
  Add<ClanManagerView>("ClanManagerView");
  Add<HatchPetView>("HatchPetView");
  Add<BuildingListView>("BuildingListView");
  Add<ShopV2View>("ShopV2View");
  Add<ShopView>("ShopView");
  Add<MarketPlaceView>("MarketPlaceView");
  Add<WalletView>("WalletView");
  Add<PackagePurchaseView>("PackagePurchaseView");
}

UIManager* ClientUIScene::StartManager(const std::function<void(UIManager&)>& beforeStart) {
  platform::GameObject* go = platform::GameObject::Create("UIManager");
  go->SetActive(false);
  ui = go->AddComponent<UIManager>();
  ui->mainCanvas = platform::Ref<platform::Canvas>(mainCanvas);
  ui->gateCanvas = platform::Ref<platform::Canvas>(gate);
  ui->loginCanvas = platform::Ref<platform::Canvas>(login);
  if (beforeStart) beforeStart(*ui);
  go->SetActive(true);
  return ui;
}
