#pragma once
// The one UI object of the game scene. It boots the UI (collects every view under the gate and login
// canvases, initialises them spread over frames, opens the core views with the login window first),
// finds views for every other part by type (and scene-object name), updates the open views each
// frame, reads dialog texts by number, keeps the local options, shows the blocking loading overlay
// and resets the whole UI to the login window when a session ends.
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
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ports/IDevice.h"
#include "core/storage/DeviceLocalSetting.h"
#include "core/storage/PlayerLocalSetting.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Signal.h"
#include "core/utils/TypeName.h"
#include "data/model/ModelEnums.h"
#include "data/ports/IBuildingEquipmentCache.h"
#include "data/records/CurrencyData.h"
#include "data/records/MemberRole.h"
#include "data/records/NoticeRecords.h"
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
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"
#include "ui/BaseView.h"
#include "ui/assets/UIRes.h"
#include "ui/gating/FeatureRegister.h"
#include "ui/manager/AnimationHelper.h"
#include "ui/manager/ChatBubble.h"
#include "ui/manager/ClickStrategies.h"
#include "ui/manager/TrapRepairChooser.h"
#include "ui/ports/IBadWordFilter.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IHud.h"
#include "ui/ports/ITeamBattleUI.h"

namespace KDR::DataModels::BaseModels {
struct AccountInfo;
struct AccountInfoResponse;
struct ArenaResponse;
struct Card;
struct CharacterTitle;
struct Dialog;
struct Quest;
}  // namespace KDR::DataModels::BaseModels

GAME_ENUM(LoadingState, int32_t, None = 0, Connecting = 1, Routing = 2, Reconnecting = 3, LoginInitProgress = 4)
GAME_ENUM(NotifyMenuPanel, int32_t, None = 0, NewClanChat = 1, Tutorial = 2, NewRequestJoinClan = 3, NewQuest = 4)

class IArenaLocal;
class IArenaProxy;
class UIManagerEventBridge;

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
  // Milliseconds of real time from any fixed start.
  using Clock = std::function<double()>;

  static constexpr double kFrameBudgetMs = 60;  // more than this spent: the next view waits a frame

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
  platform::MaterialRef greyMaterial;  // the grey UI material of unusable controls

  // Real time for the boot's per-frame budget and its step timings (tests give a fake).
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // ---- start-up (the boot runs from Awake)
  bool InitializedComplete() const { return initializedComplete; }
  const std::string& InitializationStepLabel() const { return initializationStepLabel; }
  int ViewInitCompletedCount() const { return viewInitCompleted; }
  int ViewInitTotalCount() const { return static_cast<int>(views.size()); }
  bool IsSleep() const { return isSleep; }
  IHud* HUDSystem() const;
  // The chat's filter, loaded at start; null while chat is not running.
  IBadWordFilter* BadWordFilter() const;
  std::string& StringBuilder() { return stringBuilder; }

  // ---- the view registry
  template <class T>
  T* FindView(std::string_view name = {});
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
    T* view = FindView<T>(name);
    if (view) OpenLoaded(*view, std::move(param));
    return view;
  }
  template <class T>
  T* OpenView(T* view) {
    if (view) OpenLoaded(*view, nullptr);
    return view;
  }
  // The first view that implements interface I, with that object name when one is given.
  template <class I>
  I* FindViewWith(std::string_view name = {}) const {
    BaseView* view = FindBaseViewWith<I>(name);
    return view ? dynamic_cast<I*>(view) : nullptr;
  }
  template <class I>
  BaseView* FindBaseViewWith(std::string_view name = {}) const {
    for (const auto& v : views) {
      BaseView* view = v.get();
      if (!view || (!name.empty() && view->gameObject().name() != name)) continue;
      if (dynamic_cast<I*>(view)) return view;
    }
    return nullptr;
  }
  // The view FindViewWith finds, opened; null when there is none.
  template <class I>
  BaseView* OpenViewWith(std::string_view name = {}, BaseViewParamRef param = nullptr) {
    BaseView* view = FindBaseViewWith<I>(name);
    if (view) OpenLoaded(*view, std::move(param));
    return view;
  }
  void RebuildViewLookupCache();
  void CacheView(std::type_index requestedType, BaseView* view);
  static std::string GetViewCacheKey(std::type_index type, std::string_view name);
  // The view's class name without namespace.
  static std::string TypeNameOf(const BaseView& view);
  const std::vector<platform::Ref<BaseView>>& Views() const { return views; }

  // ---- the update list
  void RefreshViewUpdateRegistration(BaseView* view);
  void RebuildViewUpdateList();
  const std::vector<platform::Ref<BaseView>>& UpdateViews() const { return updateViews; }

  // ---- opening and closing for other parts
  void BackView();
  void SetBackView(BaseView* view) { backView = view; }
  bool HaveBackView() const { return static_cast<bool>(backView); }
  void LoadDefaultView();
  void CloseDefaultView();
  // Every open view; without `includeDefaultView` the default views and the kinds registered with
  // KeepOpenOnCloseAll stay open.
  void CloseAllView(bool includeDefaultView);
  // Views that are (or derive from) T stay open when every view but the default ones closes.
  template <class T>
  void KeepOpenOnCloseAll() {
    keepOpenOnCloseAll_.push_back([](const BaseView* v) { return dynamic_cast<const T*>(v) != nullptr; });
  }
  void SetUpScreenOrientation();
  void CheckInternet();
  void IsHaveInternet(bool result);
  void SetLastTimeClick() { lastTimeClickUI = time; }

  // ---- small services the views use
  void DisplayWiki(const FAQDataSORef& page, bool displayAtTop, BaseView* sender);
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
  const std::vector<platform::Ref<platform::Component>>& GetShopUIs() const { return shopUIs; }
  void SetShopUIs(std::vector<platform::Ref<platform::Component>> value) { shopUIs = std::move(value); }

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
  static void OnClickFontSizeZero(bool isHiddenName);
  static bool isFontSizeZero();
  // Raised when the name-hiding switch changes.
  static KDR::Signal<bool>& OnFontSizeZero();
  void OnEnableDragDrop(bool isOn);
  DeviceLocalSetting* deviceSetting() const { return deviceLocalSetting.get(); }
  PlayerLocalSetting* playerSetting() const { return playerLocalSetting.get(); }
  JoystickType joystick() const { return joystickType; }
  bool joystickEnabled() const { return enableJoystick; }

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
  LoadingState currentLoadingState() const { return loadingState; }
  bool waitingForLoginViewReady() const { return waitingLoginViewReady; }
  // Back to the login window, whatever ended the session.
  void Reload();
  bool IsReloading() const { return isReloading; }
  void ClearTransientSessionState();
  // The login initialisation handed over the local character.
  void OnSetMyCharacter();

  // ---- camera watch, placement and match modes
  bool IsWatchMode() const { return isWatchMode; }
  void SetIsWatchMode(bool value);
  bool IsCameraZoomIn() const { return isCameraZoomIn; }
  void SetIsCameraZoomIn(bool value);
  bool IsMinimizeMode() const { return isMinimizeMode; }
  KDR::Signal<bool>& OnMinimizeModeChange() { return onMinimizeModeChange; }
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
  void LoadSettingCameraZoom(bool value) { isCameraZoomIn = value; }
  void SetMinimizeMode(bool minimizeMode);
  int32_t GetArenaId() const { return arenaId; }
  void SetArenaId(int32_t value) { arenaId = value; }
  void OnArenaToastView(int dialogId);
  bool WatchRoutineRunning() const { return watchRoutine.IsRunning(); }

  // ---- world interaction buttons and NPC windows
  static constexpr float TweenDuration = 0.2f;
  static constexpr float VillageBuildButtonRefreshInterval = 0.25f;
  static constexpr int32_t BlessingTowerPartItemId = 2233;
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
  const std::string& CurrentBlessingTowerBuildingId() const { return currentBlessingTowerBuildingId; }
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
  const TrapRepairChooser& TrapRepair() const { return trapRepair; }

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
  bool PendingQuestRelevantDataRefresh() const { return pendingQuestRelevantDataRefresh; }
  void OnRevive();
  void HandleArenaResponse(const KDR::DataModels::BaseModels::ArenaResponse& arenaResponse);
  void UpdateMemberChangeBattleState(int32_t arenaId, const std::string& targetUsername, int32_t newState);
  void OnClickClan(int tabIndex);
  void SetNotifyMenuPanel(NotifyMenuPanel notifyMenuPanel);
  void SetLegacyNotificationState(NotifyMenuPanel notifyMenuPanel, bool active);
  void DisableChatNotifyIcon();
  const std::vector<std::string>& PlayerOutOfArena() const { return playerOutOfArena; }
  void OnLoadFactionWarHUDInfo(const IArenaProxy& proxy, ITeamBattleUI& teamBattleUI, int32_t maxScore,
                               int32_t maxMember, int32_t maxBuilding);

  // ---- icons, reward history rows, rarity colours and UI materials
  platform::MaterialRef materialUIMaxStat;  // the highlight of a stat at its maximum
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
  void SetMaterial(const std::vector<platform::Ref<platform::Graphic>>& graphics,
                   const platform::MaterialRef& material) const;
  const AnimationHelper& Animation() const { return *animationHelper; }

  // ---- chat input, click strategies, delayed actions and feature routes
  std::string HandleInput(std::string_view content) const;
  ClickStrategies& ClickEquipments() { return clickStrategies; }
  platform::RoutineHandle DoActionDelay(std::function<void()> onComplete, float delay);
  std::vector<FeatureRoute> featureRoutes;  // scene data
  const FeatureRoute* FindFeatureRouteElement(int32_t featureId) const;
  // Character bodies are hidden (the HUD's hide-body switch); false in a new context.
  static bool IsHidenBody();
  static void SetIsHidenBody(bool hidden);

  // ---- chat bubbles, the focus frame, help pages, the bottom windows and forwards (UIManagerChat.cpp)
  // An item widget that shows the focus frame (`ItemUI.SetFocus`).
  class IFocusableItem {
   public:
    virtual ~IFocusableItem() = default;
    virtual void SetFocus(platform::Image* image) = 0;
  };
  static constexpr int32_t HudInventoryGroupId = 41;
  ChatBubbles chatBubbles;  // its chatUITemplate is authored with the scene
  void SpawnChat(const std::string& username, const std::string& des, int32_t chatID);
  void DeSpawnChat(const std::string& playerName, platform::GameObject* chatUI);
  platform::Ref<platform::CanvasGroup> iconFocus;  // the authored focus frame, with an image
  // Null hides the frame.
  void SetIconFocus(platform::Component* itemWidget);
  platform::Component* IconFocus() const { return globalItemUI.get(); }
  // The frame's copy inside a window, made on first use.
  platform::CanvasGroup* ViewIconFocus() const { return viewIconFocus.get(); }
  FAQDataHolder fAQDataHolder;
  FAQDataSORef GetFaqStat(KDR::DataModels::BaseModels::StatType statType) const;
  FAQDataSORef GetFaqIngredient(KDR::DataModels::BaseModels::StatType statType) const;
  void DisplayWiki(int32_t mobId, bool displayAtTop, BaseView* sender);
  void DisplayWiki(const std::shared_ptr<KDR::DataModels::BaseModels::QuestLevelData>& questData,
                   const FAQDataSORef& data, bool displayAtTop, BaseView* sender);
  void DisplayWiki(const std::vector<FAQDataSORef>& pages, bool displayAtTop, BaseView* sender);
  bool isActiveSecondInventory = false;
  int32_t activeInventoryExtraRowCount = 0;  // written by the inventory window
  void ReloadBasementView();
  template <class TKey, class TValue>
  TValue FindUIElement(const TKey& id) const {
    return UIRes::FindUIElement<TKey, TValue>(id);
  }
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

 private:
  platform::Ref<platform::Component> globalItemUI;
  platform::Ref<platform::CanvasGroup> viewIconFocus;
  platform::Ref<platform::Image> viewIconFocusImage;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Routine Boot();
  platform::Routine InitView(platform::Ref<BaseView> view);
  platform::Routine AfterLogin();
  void EndStep(const char* label, double& stepStart, const char* next);
  double Now() const;
  void OpenLoaded(BaseView& view, BaseViewParamRef param);
  BaseView* ScanFor(std::type_index type, bool (*is)(const BaseView*), std::string_view name);
  template <class T>
  static bool Is(const BaseView* v) {
    return dynamic_cast<const T*>(v) != nullptr;
  }
  void HandleTouch(float dt, bool& stopped);
  bool HandleWorldTap(platform::Vector2 screenPoint);
  void UpdateRatePrompt(float dt);
  IHudWindow* HudWindow() const;
  void OpenCoreViews(BaseView*& login, BaseView*& hudView);
  void CloseLoginWindowAndOverlay();
  platform::Component* ActiveJoystick() const;

  // The UI manager as the client managers and the notice manager reach it (IUIManager).
  class LowerLayers;
  std::unique_ptr<LowerLayers> lowerLayers_;

  Clock clock_;
  bool initializedComplete = false;
  std::string initializationStepLabel = "NotStarted";
  bool isSleep = true;
  int viewInitCompleted = 0;
  std::vector<platform::Ref<BaseView>> views;
  std::vector<platform::Ref<BaseView>> updateViews;
  std::unordered_map<std::type_index, std::vector<platform::Ref<BaseView>>> viewsByType;
  std::unordered_map<std::string, platform::Ref<BaseView>> viewsByTypeAndName;
  std::vector<std::function<bool(const BaseView*)>> keepOpenOnCloseAll_;
  platform::Ref<BaseView> backView;
  std::string stringBuilder;
  int progressListener = 0;
  bool progressSubscribed = false;

  // Frame state.
  float time = 0;
  float timeCheckInternet = 0;
  int32_t timeOut = 1;
  float rateUsTime = 0;
  bool isMouseDown = false;
  float timeMouseDown = 0;
  platform::Vector2 mouseDownPos;
  float threshHoldMouseDown = 0.5f;
  float lastTimeClickUI = 0;
  ScreenOrientation lastScreenOrientation = ScreenOrientation::Portrait;

  // Texts.
  KDR::DataModels::BaseModels::DataTablePtr<Card> cardCache;
  KDR::DataModels::BaseModels::DataTablePtr<CharacterTitle> titleCache;
  KDR::DataModels::BaseModels::DataTablePtr<Quest> questCache;
  std::vector<platform::Ref<platform::Component>> shopUIs;

  // Local options.
  std::shared_ptr<DeviceLocalSetting> deviceLocalSetting;
  std::shared_ptr<PlayerLocalSetting> playerLocalSetting;
  bool firstOpenHelpLoaded = false;
  std::vector<int32_t> firstOpenHelpDialogIds;
  JoystickType joystickType = JoystickType::Floating;
  bool enableJoystick = true;

  // Loading and reload.
  platform::Ref<platform::Component> loadingView;  // an ILoadingView component
  LoadingState loadingState = LoadingState::None;
  bool waitingLoginViewReady = false;
  bool isReloading = false;

  // Camera modes.
  platform::Routine WatchCO(int32_t watchedArenaId);
  void FollowLocalPlayer(bool smooth) const;
  void LeaveWatchMode(bool smooth);
  void LockOnArena(IArenaLocal& arena) const;
  IHudArenaControls* HudArena() const;
  int32_t arenaId = 0;
  bool isWatchMode = false;
  bool isCameraZoomIn = false;
  bool isMinimizeMode = false;
  KDR::Signal<bool> onMinimizeModeChange;
  platform::RoutineHandle watchRoutine;

  // World interaction.
  IHudContextButtons* HudButtons() const;
  void EnableContextButton(int which, const std::string& text, std::function<void()> action);
  void DisableContextButton(int which);
  void HideNpcButtonNow();
  void NpcEntry(int dialogId, bool hideFirst, std::function<void()> action);
  platform::Tween contextButtonTweens[2];
  std::string currentBlessingTowerBuildingId;
  bool ignoreBlessingTowerEnterUntilExit = false;
  void ShowBlessingButton();
  TrapRepairChooser trapRepair;

  // Reply handlers.
  friend class UIManagerEventBridge;
  void UnregisterEvents();
  std::shared_ptr<UIManagerEventBridge> eventBridge;  // shared: its type is complete in one file only
  std::vector<std::string> playerOutOfArena;
  bool pendingQuestRelevantDataRefresh = false;

  // Icons and strategies.
  std::unique_ptr<AnimationHelper> animationHelper;
  ClickStrategies clickStrategies;

  // ---- village build button, clan building area, window shortcuts and more reply handlers
 public:
  void RefreshVillageBuildButton(bool force);
  void UpdateVillageBuildButton(float deltaTime);
  bool TryGetBuildableVillageId(std::string& villageId) const;
  void EnableVillageBuildButton();
  void DisableVillageBuildButton();
  bool IsVillageBuildButtonActive() const { return isVillageBuildButtonActive; }
  const std::string& ActiveVillageBuildButtonVillageId() const { return activeVillageBuildButtonVillageId; }
  void OnEnterVillageBuilding(const KDR::DataModels::BaseModels::VillageBuilding& villageBuilding);
  void OnOpenBuildingListView();
  void OpenHistoryRewardView();
  void OpenAnnouncementView();
  void OnIngredientView();
  void NavigationToUndeadView(BaseView* sender);
  // Shows the merged item in the reward pop-up once it has reached the player's items (10 s at most).
  platform::RoutineHandle CallbackAutoMergeIngredientCO(const std::string& equipmentID);
  void OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config);
  void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType newLandType);
  void HandleResponse(const KDR::DataModels::BaseModels::SeasonEventResponse& response);
  // `op`: the item event's operation (Remove 2).
  void OnEvenItemData(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment, int32_t op);
  void UpdateFactionWarTimeMatch(int32_t arenaId, ITeamBattleUI& teamBattleUI);
  // An IClanRecruitSettingPanel component.
  std::shared_ptr<KDR::DataModels::BaseModels::ClanRecruitment> BuildClanRecruitment(
      platform::Component* clanRecruitSettingPanel);
  // The subscriptions of this block; Register() makes them.
  void RegisterWorldEvents();

 private:
  float villageBuildButtonRefreshTimer = 0;
  bool isVillageBuildButtonActive = false;
  std::string activeVillageBuildButtonVillageId;
  std::shared_ptr<void> worldEventBridge;  // its type is complete in one file only
};

template <class T>
T* UIManager::FindView(std::string_view name) {
  const std::type_index type(typeid(T));
  if (name.empty()) {
    auto it = viewsByType.find(type);
    if (it != viewsByType.end())
      for (const auto& v : it->second)
        if (T* t = dynamic_cast<T*>(v.get())) return t;
  } else {
    auto it = viewsByTypeAndName.find(GetViewCacheKey(type, name));
    if (it != viewsByTypeAndName.end())
      if (T* t = dynamic_cast<T*>(it->second.get())) return t;
  }
  return static_cast<T*>(ScanFor(type, &Is<T>, name));
}
