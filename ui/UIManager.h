#pragma once
// The one UI object of the game scene. It boots the UI (collects every view under the gate and login
// canvases, initialises them spread over frames, opens the core views with the login window first),
// finds views for every other part by type (and scene-object name), updates the open views each
// frame, reads dialog texts by number, keeps the local options, shows the blocking loading overlay
// and resets the whole UI to the login window when a session ends.
//
// The work is done by its parts in ui/manager/ (the boot, the view registry, the frame update, the
// dialog texts, ...); every operation here is a one-line forward to the part that owns it, and the
// parts reach each other through the accessors below.
//
// Views of later parts are found by the interface they implement (FindViewWith<ILoginWindow>(),
// ui/ports); code that knows the type uses FindView<T>.
//
// One per engine context (instance()); a second one destroys its own scene object.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/storage/DeviceLocalSetting.h"
#include "core/storage/PlayerLocalSetting.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Signal.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/ports/IBuildingEquipmentCache.h"
#include "data/ports/RecordsForward.h"
#include "data/records/MemberRole.h"
#include "data/records/NoticeRecords.h"
#include "data/records/PlayerActionRecords.h"
#include "data/static/DataTableType.h"
#include "events/ports/ISession.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "platform/records/DateTime.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Text.h"
#include "ui/AnimationHelper.h"
#include "ui/BaseView.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IBadWordFilter.h"
#include "ui/ports/IHud.h"
#include "ui/ports/ITeamBattleUI.h"

namespace KDR::DataModels::BaseModels {
struct AccountInfoResponse;
struct ArenaResponse;
struct CharacterTitle;
struct ClanRecruitment;
struct Dialog;
struct SeasonEventResponse;
}  // namespace KDR::DataModels::BaseModels

GAME_ENUM(LoadingState, int32_t, None = 0, Connecting = 1, Routing = 2, Reconnecting = 3, LoginInitProgress = 4)
GAME_ENUM(NotifyMenuPanel, int32_t, None = 0, NewClanChat = 1, Tutorial = 2, NewRequestJoinClan = 3, NewQuest = 4)

class IArenaLocal;
class IArenaProxy;
struct FeatureRoute;

// The parts (ui/manager/).
class AccountPrompts;
class BootSequence;
class CameraWatch;
class ChatBubbles;
class ClickStrategies;
class DialogTexts;
class FocusFrame;
class FrameUpdate;
class HelpPages;
class IconsAndMaterials;
class LoadingOverlay;
class LocalOptions;
class LoginFlow;
class NpcButtons;
class ReplyHandlers;
class SharedActions;
class TrapRepairButton;
class VillageBuildButton;
class ViewRegistry;
class WindowShortcuts;
class WorldReplies;

// One line of the reward history: what was given, by whom, and its rarity colour.
struct RewardHistoryParam {
  std::string Des;
  platform::SpriteRef Sender;
  platform::SpriteRef Reward;
  platform::Color Color{0, 0, 0, 0};
};

// The label of one equipment type's use or un-use button.
struct EquipmentTypeDialog {
  std::string Name;
  KDR::DataModels::BaseModels::EquipmentType EquipmentType = KDR::DataModels::BaseModels::EquipmentType::Hair;
  int32_t DialogId = 0;
};

class UIManager : public platform::Component {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  using CharacterTitle = KDR::DataModels::BaseModels::CharacterTitle;
  using Dialog = KDR::DataModels::BaseModels::Dialog;
  using Quest = KDR::DataModels::BaseModels::Quest;
  using TrapRepairResult = KDR::DataModels::BaseModels::TrapRepairResult;

  static constexpr float TweenDuration = 0.2f;  // the context buttons' grow and shrink

  UIManager();
  ~UIManager() override;

  // The running context's UI manager, or null.
  static UIManager* instance();
  // The session's character; null without one.
  static ILocalPlayer* LocalPlayer();
  // The world camera's size for the current orientation: 11 in portrait, 5 otherwise.
  static float orthographicSizeDefault();

  // ---- authored with the scene
  platform::Ref<platform::Component> hudSystem;  // an IHud component; may be absent
  platform::Ref<platform::Canvas> mainCanvas, gateCanvas, loginCanvas;
  platform::Ref<platform::GameObject> loading;  // the loading overlay's root
  platform::Ref<platform::GameObject> logo18;
  platform::Ref<platform::GameObject> tipsAndTrick;
  platform::Ref<platform::Component> fixedJoystick, floatingJoystick, dynamicJoystick;  // IJoystick objects
  std::vector<EquipmentTypeDialog> equipmentTypeUseTitle, equipmentTypeUnUseTitle;
  platform::MaterialRef greyMaterial;              // the grey UI material of unusable controls
  platform::MaterialRef materialUIMaxStat;         // the highlight of a stat at its maximum
  platform::Ref<platform::CanvasGroup> iconFocus;  // the focus frame, with an image
  FAQDataHolder fAQDataHolder;
  std::vector<FeatureRoute> featureRoutes;  // complete where ui/gating/FeatureRegister.h is included
  bool isActiveSecondInventory = false;
  int32_t activeInventoryExtraRowCount = 0;  // written by the inventory window

  // ---- the parts
  AccountPrompts& Account() const { return *account_; }
  BootSequence& Startup() const { return *boot_; }
  CameraWatch& Camera() const { return *camera_; }
  ChatBubbles& Chat() const { return *chat_; }
  ClickStrategies& Clicks() const { return *clicks_; }
  DialogTexts& Texts() const { return *texts_; }
  FocusFrame& Focus() const { return *focus_; }
  FrameUpdate& Frame() const { return *frame_; }
  HelpPages& Help() const { return *help_; }
  IconsAndMaterials& Icons() const { return *icons_; }
  LoadingOverlay& Loading() const { return *loadingOverlay_; }
  LocalOptions& Options() const { return *options_; }
  LoginFlow& Login() const { return *login_; }
  NpcButtons& Npc() const { return *npc_; }
  ReplyHandlers& Replies() const { return *replies_; }
  SharedActions& Actions() const { return *actions_; }
  TrapRepairButton& TrapRepair() const { return *trapRepair_; }
  VillageBuildButton& VillageBuild() const { return *villageBuild_; }
  ViewRegistry& Registry() const { return *registry_; }
  WindowShortcuts& Shortcuts() const { return *shortcuts_; }
  WorldReplies& WorldReply() const { return *worldReplies_; }

  // ---- start-up (the boot runs from Awake)
  bool InitializedComplete() const;
  const std::string& InitializationStepLabel() const;
  int ViewInitCompletedCount() const;
  int ViewInitTotalCount() const;
  bool IsSleep() const;
  IHud* HUDSystem() const;
  // The chat's filter, loaded at start; null while chat is not running.
  IBadWordFilter* BadWordFilter() const;
  std::string& StringBuilder();

  // ---- the view registry
  template <class T>
  T* FindView(std::string_view name = {}) {
    return dynamic_cast<T*>(FindViewOfType(typeid(T), &Is<T>, name));
  }
  template <class T>
  T* Find(std::string_view name = {}) {
    return FindView<T>(name);
  }
  template <class T>
  T* OpenView(std::string_view name = {}) {
    return OpenView<T>(BaseViewParamRef(), name);
  }
  template <class T>
  T* OpenView(BaseViewParamRef param, std::string_view name = {}) {
    return static_cast<T*>(OpenFound(FindView<T>(name), std::move(param)));
  }
  template <class T>
  T* OpenView(T* view) {
    return static_cast<T*>(OpenFound(view, nullptr));
  }
  // The first view that implements interface I, with that object name when one is given.
  template <class I>
  I* FindViewWith(std::string_view name = {}) const {
    return dynamic_cast<I*>(FindBaseViewWith<I>(name));
  }
  template <class I>
  BaseView* FindBaseViewWith(std::string_view name = {}) const {
    return FirstViewWhere(&Is<I>, name);
  }
  // The view FindViewWith finds, opened; null when there is none.
  template <class I>
  BaseView* OpenViewWith(std::string_view name = {}, BaseViewParamRef param = nullptr) {
    return OpenFound(FindBaseViewWith<I>(name), std::move(param));
  }
  void RebuildViewLookupCache();
  void CacheView(std::type_index requestedType, BaseView* view);
  const std::vector<platform::Ref<BaseView>>& Views() const;
  void RefreshViewUpdateRegistration(BaseView* view);
  void RebuildViewUpdateList();
  const std::vector<platform::Ref<BaseView>>& UpdateViews() const;

  // ---- opening and closing for other parts
  void BackView();
  void SetBackView(BaseView* view);
  bool HaveBackView() const;
  void LoadDefaultView();
  void CloseDefaultView();
  // Every open view; without `includeDefaultView` the default views and the kinds registered with
  // ViewRegistry::KeepOpenOnCloseAll stay open.
  void CloseAllView(bool includeDefaultView);
  void SetUpScreenOrientation();
  void CheckInternet();
  void IsHaveInternet(bool result);
  void SetLastTimeClick();

  // ---- small services the views use
  void SetMaterialGrey(const std::vector<platform::Ref<platform::Graphic>>& graphics);
  void SetMaterialDefault(const std::vector<platform::Ref<platform::Graphic>>& graphics);
  // The UI manager's event handlers.
  void Register();

  // ---- dialog texts, numbers and time texts
  // The name of dialog `dialogId` in the current language (language 0 where it has none); "" when
  // the table is not loaded, the number is outside it or the row is empty.
  static std::string GetDialog(int dialogId);
  static std::pair<std::string, std::string> GetFullDialog(int dialogId);
  // Up to 999 as it is; above through Bignumber.
  static std::string FormatNumber(int value);
  // Thousands with one hundreds digit after a comma: 4250 "4,2k", 7080 "7k".
  static std::string Bignumber(int value);
  std::pair<std::string, std::string> GetFullDialogMob(int mobId) const;
  std::pair<std::string, std::string> GetFullDialogQuest(int questId) const;
  std::string GetRoleDialog(KDR::DataModels::BaseModels::MemberRole memberRole) const;
  std::string GetRareText(KDR::DataModels::BaseModels::RareType rareType) const;
  std::string GetEquipmentTypeUse(KDR::DataModels::BaseModels::EquipmentType equipmentType) const;
  std::string GetEquipmentTypeUnUse(KDR::DataModels::BaseModels::EquipmentType equipmentType) const;
  // The server text with every "{DialogId=<n>}" replaced by dialog n; a number that does not fit
  // 32 bits stays as written.
  std::string ParseServerDialog(std::string_view serverRawString) const;
  // Without every "_<server index>" (the suffix of clan ids).
  std::string RemoveRegionId(std::string_view input) const;
  // Countdown text: [HH:]MM:SS of the whole seconds.
  std::string GetTimeText(float timeRemain);
  void UpdateTimeText(float timeRemain, platform::Text* text);
  // "{0:D2}h:{1:D2}m:{2:D2}s" with the hours component.
  std::string DisplayTime(platform::TimeSpan timeRemaining);
  platform::TimeSpan GetTimeUntilNextDay() const;
  static int GetLanguageID();
  void SetLanguageID(int index);
  void OnChangeLanguage();
  // The device language's position in the data's language list; 0 when it is not there.
  static int GetSystemLanguageId();
  void RefreshDataCaches();
  std::shared_ptr<Card> GetCard(int itemId) const;
  std::shared_ptr<CharacterTitle> GetTitle(int itemId) const;
  std::shared_ptr<Quest> GetQuest(int itemId) const;
  // Shop panels (IShopPanel components) that registered themselves.
  platform::Component* GetShopUI(int id) const;
  void AddShopUIs(platform::Component* shopUI);
  const std::vector<platform::Ref<platform::Component>>& GetShopUIs() const;

  // ---- local options
  void LoadDeviceLocalSetting();
  void GetDeviceLocalSetting();
  void LoadPlayerLocalSetting();
  void GetPlayerLocalSetting();
  void ClearPlayerLocalSetting();
  static void SaveSetting(const std::string& key, const DeviceLocalSetting* setting);
  static void SaveSetting(const std::string& key, const PlayerLocalSetting* setting);
  // True the first time a help page number is asked for, across runs.
  bool CanOpenFirstHelp(int dialogId);
  void LoadFps(FpsMode mode);
  void LoadJoyStick(JoystickType joystickType);
  void EnableJoystick(bool active);
  float GetJoysticVertical() const;
  float GetJoysticHorizontal() const;
  void SetJoystickValues(float x, float y);
  static void OnClickFontSizeZero(bool isHiddenName);
  static bool isFontSizeZero();
  // Raised when the name-hiding switch changes.
  static KDR::Signal<bool>& OnFontSizeZero();
  void OnEnableDragDrop(bool isOn);
  DeviceLocalSetting* deviceSetting() const;
  PlayerLocalSetting* playerSetting() const;
  JoystickType joystick() const;
  bool joystickEnabled() const;
  // Character bodies are hidden (the HUD's hide-body switch); false in a new context.
  static bool IsHidenBody();
  static void SetIsHidenBody(bool hidden);

  // ---- loading overlay, reload and the after-login routine
  static std::string GetLoadingStateLabel(LoadingState state);
  void ShowBlockingLoading(LoadingState state, const platform::Str& stateLabel = platform::Str(nullptr));
  void HideLoading();
  void SetGlobalLoadingActive(bool active);
  void RefreshLoadingUi(const std::string& step, const std::string& summary, float progress01);
  void EnsureLoadingViewRef();
  void NotifyLoginViewReady(bool keepLoading, LoadingState keepState, const platform::Str& keepLabel);
  void ResetLoadingProgressUi();
  void OnLoginInitProgressChanged(const LoginInitProgressInfo* info);
  LoadingState currentLoadingState() const;
  bool waitingForLoginViewReady() const;
  // Back to the login window, whatever ended the session.
  void Reload();
  bool IsReloading() const;
  void ClearTransientSessionState();
  // The login initialisation handed over the local character.
  void OnSetMyCharacter();

  // ---- camera watch, placement and match modes
  bool IsWatchMode() const;
  void SetIsWatchMode(bool value);
  bool IsCameraZoomIn() const;
  void SetIsCameraZoomIn(bool value);
  bool IsMinimizeMode() const;
  KDR::Signal<bool>& OnMinimizeModeChange();
  void SetWatchMode();
  void EnterWatchMode();
  void ExitWatchMode();
  void ExitPlacementWatchMode();
  void EnterPlacementWatchMode(float x, float y, float cameraSize);
  void EnterInMatchMode();
  void SetUpCameraInfo();
  void SetUpCameraInMatch();
  void SetCameraInMatchMode(IArenaLocal* arenaBehaviorLocal);
  void OnClickCameraZoom();
  void LoadSettingCameraZoom(bool value);
  void SetMinimizeMode(bool minimizeMode);
  int32_t GetArenaId() const;
  void SetArenaId(int32_t value);
  void OnArenaToastView(int dialogId);

  // ---- world interaction buttons and NPC windows
  void EnableNpcButton(const std::string& text, std::function<void()> action);
  void DisableNpcButton();
  void EnableBuildingButton(const std::string& text, std::function<void()> action);
  void DisableBuildingButton();
  void OnEnterMerge();
  void OnEnterVillageGovernor();
  void OnEnterClanManager();
  void OnEnterShop();
  void OnEnterArenaShop();
  void OnUnlockJailView();
  void OnEnterColosseum();
  void OnEnterClanWar();
  void OnEnterEvent();
  void OnEnterArtifact();
  void OnEnterAssassin();
  void OnEnterRoyalGuard();
  void OnEnterChangeName();
  void OnEnterGuardian();
  // `beginnerQuestsComplete`: the client quest manager's beginner quests are all done.
  void OnEnterTeleport(bool beginnerQuestsComplete);
  void OnEnterHealerShop();
  void OnEnterFactionWar();
  void OnEnterFactionWarUnregister();
  void OnEnterSurvivalWar();
  void OnEnterNPCShip();
  void OnEnterNPCCosmeticShop();
  void OnEnterTeleportNPC();
  void OnEnterVikingVillage();
  // An IBlessingTower component.
  void OnEnterBlessingTower(platform::Component* building);
  void OnExitBlessingTower();
  void SuppressBuildingButtonUntilExit();
  bool TryLoadBlessingStatToButton(const StatValueRefList& stats);
  void OnReceiveBlessingBuff();
  const std::string& CurrentBlessingTowerBuildingId() const;
  void ConfimSummonViking();
  void SummonViking();
  void OpenFAQView();
  void OpenUnlockJailView();
  void OnCraftView();
  void OnBuildingListView();
  // An ITrap component.
  void OnEnterTrap(platform::Component* trap);
  void OnExitTrap(platform::Component* trap);
  void UpdateTrapRepairButton();
  void OnRepairTrap();
  void OnRepairTrapResult(TrapRepairResult result);
  void ClearTrapRepairInteraction();

  // ---- the village build button, the clan building area and window shortcuts
  void RefreshVillageBuildButton(bool force);
  void UpdateVillageBuildButton(float deltaTime);
  bool TryGetBuildableVillageId(std::string& villageId) const;
  void EnableVillageBuildButton();
  void DisableVillageBuildButton();
  bool IsVillageBuildButtonActive() const;
  const std::string& ActiveVillageBuildButtonVillageId() const;
  void OnEnterVillageBuilding(const KDR::DataModels::BaseModels::VillageBuilding& villageBuilding);
  void OnOpenBuildingListView();
  void OpenHistoryRewardView();
  void OpenAnnouncementView();
  void OnIngredientView();
  void NavigationToUndeadView(BaseView* sender);
  // Shows the merged item in the reward pop-up once it has reached the player's items (10 s at most).
  platform::RoutineHandle CallbackAutoMergeIngredientCO(const std::string& equipmentID);

  // ---- account identity prompts and the premium-currency payment gate
  // The client's courtesy only: the server checks identity, PIN and balance again.
  bool IsPublisherVn() const;
  bool IsServerPublisherVietnam() const;
  bool IsRemoteCountryVietnam() const;
  bool IsVietnamWalletIdentityRequired(const KDR::DataModels::BaseModels::AccountInfo* accountInfo) const;
  bool IsMarketVietnamBlocked() const;
  bool HasRequiredWalletIdentity(const KDR::DataModels::BaseModels::AccountInfo* accountInfo) const;
  bool EnsureWalletIdentityOrPrompt(BaseView* viewToClose);
  void PromptMissingWalletIdentity(const KDR::DataModels::BaseModels::AccountInfo* accountInfo);
  bool EnsureMarketplaceEmailOrPrompt(BaseView* viewToClose);
  void PromptMissingMarketplaceEmail();
  void TryPromptRequiredPhoneIdentity(const KDR::DataModels::BaseModels::AccountInfo* accountInfo);
  BaseView* OpenRequiredPhoneIdentityView();
  void CheckAccountInfoState();
  void HandleAccountInfoResponse(const KDR::DataModels::BaseModels::AccountInfoResponse& response);
  void TryDoActionPayQM(BaseView* sender, int32_t cost, std::function<void()> actionPassCode,
                        std::function<void()> actionWithOutPassCode, int dialogId);
  void CheckPin(std::function<void()> onSuccess);
  void NavigationToBuyQM(BaseView* sender);
  void NavigationToSpendQM(BaseView* sender);
  void NavigationToShopQMSkipAd(BaseView* sender);
  void NavigationToBuyAuto(BaseView* sender, int32_t vipBonusType);

  // ---- UI event subscriptions and reply handlers
  void OnDead();
  void OnCurrencyDataChanged(KDR::DataModels::BaseModels::CurrencyID currencyID, int32_t newValue);
  void OnReceiveCurrency(int32_t current, int32_t increase, int32_t currencyID);
  void OnMyAutomationStateChange(int32_t state);
  void RefreshQuestAfterCurrencyChanged(KDR::DataModels::BaseModels::CurrencyID currencyID, int32_t newValue);
  void RefreshQuestAfterRelevantDataChanged();
  bool PendingQuestRelevantDataRefresh() const;
  void OnRevive();
  void HandleArenaResponse(const KDR::DataModels::BaseModels::ArenaResponse& arenaResponse);
  void UpdateMemberChangeBattleState(int32_t arenaId, const std::string& targetUsername, int32_t newState);
  void OnClickClan(int tabIndex);
  // The last clan invitation: its clan and the inviter's user name (a later one overwrites it).
  bool haveInviteClan = false;
  std::string clanInvite;
  std::string userInvite;
  void SetNotifyMenuPanel(NotifyMenuPanel notifyMenuPanel);
  void SetLegacyNotificationState(NotifyMenuPanel notifyMenuPanel, bool active);
  void DisableChatNotifyIcon();
  const std::vector<std::string>& PlayerOutOfArena() const;
  void OnLoadFactionWarHUDInfo(const IArenaProxy& proxy, ITeamBattleUI& teamBattleUI, int32_t maxScore,
                               int32_t maxMember, int32_t maxBuilding);
  void OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config);
  void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType newLandType);
  void HandleResponse(const KDR::DataModels::BaseModels::SeasonEventResponse& response);
  // `op`: the item event's operation (Remove 2).
  void OnEvenItemData(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment, int32_t op);
  void UpdateFactionWarTimeMatch(int32_t arenaId, ITeamBattleUI& teamBattleUI);
  // An IClanRecruitSettingPanel component.
  std::shared_ptr<KDR::DataModels::BaseModels::ClanRecruitment> BuildClanRecruitment(
      platform::Component* clanRecruitSettingPanel);

  // ---- icons, reward history rows, rarity colours and UI materials
  platform::SpriteRef GetItemIcon(int32_t itemId, KDR::DataModels::BaseModels::RareType rareType) const;
  platform::SpriteRef GetSenderIcon(KDR::DataModels::BaseModels::BoxSourceType boxSourceType,
                                    KDR::DataModels::BaseModels::Sender sender, int32_t boxSourceId) const;
  platform::SpriteRef GetQuestIcon(int32_t questID, KDR::DataModels::BaseModels::StatType questStatType) const;
  std::string GetCurrencyDescription(int32_t amount, KDR::DataModels::BaseModels::HistoryLogActionType actionType);
  static KDR::DataModels::BaseModels::RareType ConvertCurrencyIdToRareTpe(
      KDR::DataModels::BaseModels::CurrencyID currencyID);
  // An artifact's skill name, else the name of the card's equipment type; "" for no card.
  std::string GetItemContext(int32_t cardId) const;
  platform::Color GetColor(KDR::DataModels::BaseModels::RareType rareType) const;
  platform::Color GetColor(int32_t index) const;
  RewardHistoryParam BuildHistoryParam(const KDR::DataModels::BaseModels::NotifyData& notifyData, bool useRareColor);
  void SetMaterialGrey(platform::Graphic* graphic) const;
  void SetMaterialMaxStat(platform::Graphic* graphic) const;
  int32_t GetAnimation(const AnimationHelper::Visuals* playerVisuals, CharacterState characterState) const;
  int32_t GetAnimation(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& equipments,
                       CharacterState characterState) const;
  int32_t GetAnimationPetCollection(const AnimationHelper::Visuals* ownerVisuals, CharacterState state) const;
  int32_t GetAnimationPetCollection(const platform::Animator* animator, const AnimationHelper::Visuals* ownerVisuals,
                                    CharacterState state) const;
  int32_t GetAnimationPetCollection(
      const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& equipments,
      CharacterState state) const;
  int32_t GetAnimationPetCollection(
      const platform::Animator* animator,
      const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& equipments,
      CharacterState state) const;
  template <class TKey, class TValue>
  TValue FindUIElement(const TKey& id) const {
    return UIRes::FindUIElement<TKey, TValue>(id);
  }

  // ---- chat, item clicks, the focus frame, help pages and the bottom windows
  std::string HandleInput(std::string_view content) const;
  // Item-click strategies (OnClickEquipment components).
  void AddLogicClickEquipment(platform::Component* onClickEquipment);
  void RemoveLogicClickEquipment(platform::Component* onClickEquipment);
  platform::Component* GetCurrentLogicOnClickEquipment();
  platform::RoutineHandle DoActionDelay(std::function<void()> onComplete, float delay);
  const FeatureRoute* FindFeatureRouteElement(int32_t featureId) const;
  void SpawnChat(const std::string& username, const std::string& des, int32_t chatID);
  void DeSpawnChat(const std::string& playerName, platform::GameObject* chatUI);
  // Null hides the frame.
  void SetIconFocus(platform::Component* itemWidget);
  platform::Component* IconFocus() const;
  // The frame's copy inside a window, made on first use.
  platform::CanvasGroup* ViewIconFocus() const;
  FAQDataSORef GetFaqStat(KDR::DataModels::BaseModels::StatType statType) const;
  FAQDataSORef GetFaqIngredient(KDR::DataModels::BaseModels::StatType statType) const;
  void DisplayWiki(const FAQDataSORef& page, bool displayAtTop, BaseView* sender);
  void DisplayWiki(int32_t mobId, bool displayAtTop, BaseView* sender);
  void DisplayWiki(const std::shared_ptr<KDR::DataModels::BaseModels::QuestLevelData>& questData,
                   const FAQDataSORef& data, bool displayAtTop, BaseView* sender);
  void DisplayWiki(const std::vector<FAQDataSORef>& pages, bool displayAtTop, BaseView* sender);
  void ReloadBasementView();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  template <class T>
  static bool Is(const BaseView* v) {
    return dynamic_cast<const T*>(v) != nullptr;
  }
  // The registry's look-ups behind the templates above.
  BaseView* FindViewOfType(std::type_index type, bool (*is)(const BaseView*), std::string_view name);
  BaseView* FirstViewWhere(bool (*is)(const BaseView*), std::string_view name) const;
  BaseView* OpenFound(BaseView* view, BaseViewParamRef param);

  // The UI manager as the client managers and the notice manager reach it (IUIManager).
  class LowerLayers;
  std::unique_ptr<LowerLayers> lowerLayers_;
  std::unique_ptr<AnimationHelper> animationHelper;

  std::unique_ptr<ViewRegistry> registry_;
  std::unique_ptr<BootSequence> boot_;
  std::unique_ptr<FrameUpdate> frame_;
  std::unique_ptr<DialogTexts> texts_;
  std::unique_ptr<LocalOptions> options_;
  std::unique_ptr<LoadingOverlay> loadingOverlay_;
  std::unique_ptr<LoginFlow> login_;
  std::unique_ptr<CameraWatch> camera_;
  std::unique_ptr<NpcButtons> npc_;
  std::unique_ptr<TrapRepairButton> trapRepair_;
  std::unique_ptr<VillageBuildButton> villageBuild_;
  std::unique_ptr<WindowShortcuts> shortcuts_;
  std::unique_ptr<AccountPrompts> account_;
  std::unique_ptr<ReplyHandlers> replies_;
  std::unique_ptr<WorldReplies> worldReplies_;
  std::unique_ptr<IconsAndMaterials> icons_;
  std::unique_ptr<SharedActions> actions_;
  std::unique_ptr<ClickStrategies> clicks_;
  std::unique_ptr<ChatBubbles> chat_;
  std::unique_ptr<FocusFrame> focus_;
  std::unique_ptr<HelpPages> help_;
};
