// The UI manager's own definitions: its parts, the context's instance, the engine hooks, the events
// layer's view of it, and the one-line forwards to the parts.
#include "ui/UIManager.h"

#include "data/records/Card.h"
#include "data/records/CharacterTitle.h"
#include "data/records/Quest.h"
#include "events/IShopPanel.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/gating/FeatureRegister.h"
#include "ui/manager/AccountPrompts.h"
#include "ui/manager/BootSequence.h"
#include "ui/manager/CameraWatch.h"
#include "ui/manager/ChatBubble.h"
#include "ui/manager/ClickStrategies.h"
#include "ui/manager/DialogTexts.h"
#include "ui/manager/FocusFrame.h"
#include "ui/manager/FrameUpdate.h"
#include "ui/manager/HelpPages.h"
#include "ui/manager/IconsAndMaterials.h"
#include "ui/manager/LoadingOverlay.h"
#include "ui/manager/LocalOptions.h"
#include "ui/manager/LoginFlow.h"
#include "ui/manager/NpcButtons.h"
#include "ui/manager/ReplyHandlers.h"
#include "ui/manager/SharedActions.h"
#include "ui/manager/TrapRepairButton.h"
#include "ui/manager/ViewRegistry.h"
#include "ui/manager/VillageBuildButton.h"
#include "ui/manager/WindowShortcuts.h"
#include "ui/manager/WorldReplies.h"
#include "ui/ports/IAnimationHelper.h"
#include "ui/ports/IFactionWarHudWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IUndeadTeleportWindow.h"

using platform::Ref;
using namespace KDR::DataModels::BaseModels;

namespace {
// The slot for the current UI manager, one for each context. It is returned by reference because
// Awake and OnDestroy assign through it, while instance() only reads it.
Ref<UIManager>& Current() {
  static const platform::ContextLocal<Ref<UIManager>> current;
  return current.Get();
}
}  // namespace

// The events layer's view of this UI manager: windows by interface and object name, the shop panels
// and the dialog texts; and its animation helper for the pets' collection looks. Bound while this is
// the context's UI manager.
class UIManager::LowerLayers : public IUIManager, public IAnimationHelper {
 public:
  // Created at the end of the checks in Awake and destroyed in OnDestroy. The two bindings are
  // members, so the services follow this object's lifetime and need no calls of their own.
  explicit LowerLayers(UIManager& m) : m_(m) {}
  IShopPanel* GetShopUI(ShopId shopId) override {
    // The texts part hands out a plain component. The cast gives null when there is no shop for
    // the id, and also when the component found does not implement IShopPanel.
    return dynamic_cast<IShopPanel*>(m_.GetShopUI(static_cast<int>(shopId)));
  }
  std::string GetDialog(int32_t dialogId) override { return UIManager::GetDialog(dialogId); }
  std::pair<std::string, std::string> GetFullDialog(int32_t dialogId) override {
    return UIManager::GetFullDialog(dialogId);
  }
  int32_t GetAnimation(const AnimationHelper::Visuals* visuals, CharacterState state) const override {
    return m_.GetAnimation(visuals, state);
  }
  int32_t GetAnimationPetCollection(const platform::Animator* animator, const AnimationHelper::Visuals* ownerVisuals,
                                    CharacterState state) const override {
    return m_.GetAnimationPetCollection(animator, ownerVisuals, state);
  }
  std::pair<std::string, std::string> GetFullDialogMob(int32_t mobId) override { return m_.GetFullDialogMob(mobId); }
  std::string GetVipBonusDialog(int32_t vipBonusType) override {
    // The events layer passes the bonus type as a number; it is cast without a range check, so the
    // value must already be one that VipBonusType knows.
    return m_.Texts().GetDialogStatVipBonus(static_cast<KDR::DataModels::BaseModels::VipBonusType>(vipBonusType));
  }
  std::shared_ptr<Card> GetCard(int32_t itemId) const override { return m_.GetCard(itemId); }
  int32_t languageId() const override { return UIManager::GetLanguageID(); }
  void SetUpScreenOrientation() override { m_.SetUpScreenOrientation(); }
  void SetJoystickValues(float x, float y) override { m_.SetJoystickValues(x, y); }
  void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType landType) override {
    m_.OnLocalPlayerLandTypeChange(landType);
  }
  std::string GetTimeText(float seconds) override { return m_.GetTimeText(seconds); }
  void CloseUndeadTeleportWindow() override {
    // The window is found by its interface, and as a BaseView so that it can be closed. When no
    // such view is found the call does nothing.
    if (BaseView* view = m_.FindBaseViewWith<IUndeadTeleportWindow>()) view->Close();
  }
  void OnRevive() override { m_.OnRevive(); }
  // The revive panel's countdown belongs to the HUD; without one nothing shows it.
  void DisplayTimeRegenReviveClan(float seconds, const std::string& lastTimeAddRevive) override {
    if (IHudWindow* hud = m_.FindViewWith<IHudWindow>()) hud->DisplayTimeRegenReviveClan(seconds, lastTimeAddRevive);
  }
  void CallbackAutoMergeIngredientCO(const std::string& equipmentId) override {
    // The manager's method returns a routine handle, which is dropped here: this interface offers
    // the caller no way to wait for the merge or to stop it.
    m_.CallbackAutoMergeIngredientCO(equipmentId);
  }
  void ExitArenaWatchMode() override {
    // The HUD's match flag is optional and is cleared only when a HUD is found. Leaving the watch
    // mode is not: it must happen even without one, so it stands outside the condition.
    if (auto* hud = m_.FindViewWith<IHudArenaControls>()) hud->SetIsInMatch(false);
    m_.ExitWatchMode();
  }
  void OnEnterVikingVillage() override { m_.OnEnterVikingVillage(); }
  // Two steps, because the loading object may be unset. activeInHierarchy also counts the parents,
  // so an overlay under an inactive parent is reported as not shown.
  bool IsLoadingShown() const override { return m_.loading && m_.loading->activeInHierarchy(); }
  bool OpenView(platform::Component& view) override {
    // The lower layer knows the view only as a component. One that is no BaseView is refused with
    // false before anything is opened.
    auto* found = dynamic_cast<BaseView*>(&view);
    if (!found) return false;
    m_.OpenView<BaseView>(found);
    // The answer is the view's own state after the attempt, not the fact that opening was asked
    // for, so a view that stayed closed gives false.
    return found->IsOpen();
  }
  void DisableNpcButton() override { m_.DisableNpcButton(); }
  void OnEnterNpc(KDR::DataModels::BaseModels::NpcType npcType) override {
    using N = KDR::DataModels::BaseModels::NpcType;
    // Turns the NPC's type into the manager's enter method for it. The names do not always match:
    // Tournament leads to OnEnterNPCShip and Jail to OnUnlockJailView. A new type needs a case
    // here, or the default leaves it without effect.
    switch (npcType) {
      case N::Shop: m_.OnEnterShop(); return;
      case N::Governor: m_.OnEnterVillageGovernor(); return;
      case N::Assasin: m_.OnEnterAssassin(); return;
      case N::Clan: m_.OnEnterClanManager(); return;
      case N::Artifact: m_.OnEnterArtifact(); return;
      case N::Merge: m_.OnEnterMerge(); return;
      case N::ChangeName: m_.OnEnterChangeName(); return;
      case N::Colosseum: m_.OnEnterColosseum(); return;
      case N::ArenaShop: m_.OnEnterArenaShop(); return;
      case N::ClanWar: m_.OnEnterClanWar(); return;
      case N::Event: m_.OnEnterEvent(); return;
      case N::RoyalGuard: m_.OnEnterRoyalGuard(); return;
      // Offered whatever the beginner quests say: the server's land rule decides the teleport.
      case N::Teleport: m_.OnEnterTeleport(true); return;
      // A separate path from Teleport above: this one ends in OnEnterTeleportNPC, which takes no
      // flag about the beginner quests.
      case N::UndeadTeleport: m_.OnEnterTeleportNPC(); return;
      case N::Jail: m_.OnUnlockJailView(); return;
      case N::Healer: m_.OnEnterHealerShop(); return;
      case N::FactionWar: m_.OnEnterFactionWar(); return;
      case N::FactionWarUnregister: m_.OnEnterFactionWarUnregister(); return;
      case N::SurvivalWar: m_.OnEnterSurvivalWar(); return;
      case N::Tournament: m_.OnEnterNPCShip(); return;
      case N::CosmeticShop: m_.OnEnterNPCCosmeticShop(); return;
      default: return;  // Trader, Guard and Craft open nothing
    }
  }
  void OnEnterTrap(platform::Component* trap) override { m_.OnEnterTrap(trap); }
  void OnExitTrap(platform::Component* trap) override { m_.OnExitTrap(trap); }
  void OnEnterBlessingTower(platform::Component* building) override { m_.OnEnterBlessingTower(building); }
  void OnExitBlessingTower() override { m_.OnExitBlessingTower(); }

 protected:
  // The type index is not used here; the cast function alone decides whether a view fits. Views
  // are tried in the registry's order and the first match wins, so with an empty name and two
  // views of the same interface the earlier one is returned.
  void* FindViewAs(std::type_index, Cast as, std::string_view name) override {
    for (const Ref<BaseView>& ref : m_.Views()) {
      BaseView* view = ref.get();
      // Skips entries whose view is gone, and tests the name before the cast. An empty name
      // matches any object; the name "Shop" passes over a view whose object is called "Bag", even
      // if it has the interface.
      if (!view || (!name.empty() && view->gameObject().name() != name)) continue;
      // The cast function returns the address of the wanted interface inside the view, which can
      // differ from the view's own address. The void pointer must therefore be turned back into
      // that same interface type.
      if (void* found = as(*view)) return found;
    }
    return nullptr;
  }

 private:
  // Declared before the bindings, so it is set before this object is offered as a service, and the
  // bindings end before it on destruction.
  UIManager& m_;
  platform::ServiceBinding<IUIManager> binding_{this};
  platform::ServiceBinding<IAnimationHelper> animationBinding_{this};
};

// Builds the parts, most of which receive this manager while it is still being constructed. Their
// constructors may keep the reference but must not call into parts that are not built yet. The
// members are initialised in the order the class declares them, whatever the order in this list.
UIManager::UIManager()
    : registry_(std::make_unique<ViewRegistry>()),
      boot_(std::make_unique<BootSequence>(*this)),
      frame_(std::make_unique<FrameUpdate>(*this)),
      texts_(std::make_unique<DialogTexts>(*this)),
      options_(std::make_unique<LocalOptions>(*this)),
      loadingOverlay_(std::make_unique<LoadingOverlay>(*this)),
      login_(std::make_unique<LoginFlow>(*this)),
      camera_(std::make_unique<CameraWatch>(*this)),
      npc_(std::make_unique<NpcButtons>(*this)),
      trapRepair_(std::make_unique<TrapRepairButton>(*this)),
      villageBuild_(std::make_unique<VillageBuildButton>(*this)),
      shortcuts_(std::make_unique<WindowShortcuts>(*this)),
      account_(std::make_unique<AccountPrompts>(*this)),
      replies_(std::make_unique<ReplyHandlers>(*this)),
      worldReplies_(std::make_unique<WorldReplies>(*this)),
      icons_(std::make_unique<IconsAndMaterials>(*this)),
      actions_(std::make_unique<SharedActions>(*this)),
      clicks_(std::make_unique<ClickStrategies>()),
      chat_(std::make_unique<ChatBubbles>()),
      focus_(std::make_unique<FocusFrame>(*this)),
      help_(std::make_unique<HelpPages>(*this)) {
  // The battle HUD stays on screen through the match while the windows close.
  registry_->KeepOpenOnCloseAll<IFactionWarHudWindow>();
}

// Defaulted here and not in the header, because deleting the parts through their unique_ptr
// members needs the complete types, which this file includes or defines.
UIManager::~UIManager() = default;

// Null until a manager has passed Awake in this context, and again after its OnDestroy. Callers
// that can run before or after that have to check.
UIManager* UIManager::instance() { return Current().get(); }
float UIManager::orthographicSizeDefault() { return FrameUpdate::OrthographicSizeDefault(); }

// Null when no session is bound, and also when the session has no character yet. The player is
// looked up on each call, so a change of character is seen at once; callers should ask again and
// not keep the pointer.
ILocalPlayer* UIManager::LocalPlayer() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

void UIManager::Awake() {
  // A context keeps its first manager. A second one destroys its own game object and returns here,
  // so it binds no services, builds no animation helper and never starts the boot sequence.
  if (instance() && instance() != this) {
    platform::Destroy(&gameObject());
    return;
  }
  // Set before the steps below, so that whatever they run already finds this manager through
  // instance().
  Current() = this;
  // From here on the events layer can reach this manager through its services. OnDestroy takes the
  // object away again.
  lowerLayers_ = std::make_unique<LowerLayers>(*this);
  // The helper looks up cards through a reference to the manager and not a bare this pointer. If
  // the reference has become empty, the look-up answers with no card instead of using a dead
  // manager.
  animationHelper = std::make_unique<AnimationHelper>([self = Ref<UIManager>(this)](int32_t itemId) {
    UIManager* m = self.get();
    return m ? m->GetCard(itemId) : nullptr;
  });
  // Comes last, so that the instance, the services and the animation helper are in place for
  // everything the start-up does.
  boot_->Start();
}

// The engine's frame hook. The work of a frame and its order belong to the FrameUpdate part, so
// per-frame additions go there.
void UIManager::Update() { frame_->Update(); }

void UIManager::OnDestroy() {
  // The counterpart of Register. It also runs for a second manager that Awake turned away, so
  // Unregister has to cope with handlers that were never registered.
  replies_->Unregister();
  boot_->Stop();
  // Destroying the object ends both service bindings. It happens after the handlers and the
  // start-up are stopped, and while the parts it forwards to still exist, since those go only with
  // the destructor.
  lowerLayers_.reset();
  // The comparison matters for a second manager that was turned away in Awake: its OnDestroy must
  // not empty the slot that belongs to the first one.
  if (Current().get() == this) Current() = nullptr;
}

// ---- start-up

bool UIManager::InitializedComplete() const { return boot_->InitializedComplete(); }
// Returned by reference from the boot part. Copy the text if it has to survive the next step of
// the start-up.
const std::string& UIManager::InitializationStepLabel() const { return boot_->InitializationStepLabel(); }
int UIManager::ViewInitCompletedCount() const { return boot_->ViewInitCompletedCount(); }
// The total is the present size of the registry, while the completed count comes from the boot
// part. Views added or removed during start-up therefore change the total, and a progress fraction
// must allow for a total of 0.
int UIManager::ViewInitTotalCount() const { return static_cast<int>(registry_->Views().size()); }
bool UIManager::IsSleep() const { return boot_->IsSleep(); }
// Null when no HUD object is set, or when the one that is set does not implement IHud.
IHud* UIManager::HUDSystem() const { return dynamic_cast<IHud*>(hudSystem.get()); }
// Read from the service slot on each call and not kept, so a filter that is bound or replaced
// later is used without further steps here.
IBadWordFilter* UIManager::BadWordFilter() const { return platform::Service<IBadWordFilter>::Get(); }
// Hands out a reference to the texts part's string, not a fresh one. Callers share the buffer, so
// a caller must not count on its content after other code has used it.
std::string& UIManager::StringBuilder() { return texts_->StringBuilder(); }

// ---- the view registry

BaseView* UIManager::FindViewOfType(std::type_index type, bool (*is)(const BaseView*), std::string_view name) {
  // The type is passed along with a test function and a name. CacheView below stores a view under
  // such a requested type, while FirstViewWhere works from the test and the name alone.
  return registry_->FindOfType(type, is, name);
}
BaseView* UIManager::FirstViewWhere(bool (*is)(const BaseView*), std::string_view name) const {
  return registry_->FirstWhere(is, name);
}
// Goes to a static method of the registry, so the opening itself depends on the view and the
// parameter only. The parameter is moved on and is empty for this method afterwards.
BaseView* UIManager::OpenFound(BaseView* view, BaseViewParamRef param) {
  return ViewRegistry::Open(view, std::move(param));
}
void UIManager::RebuildViewLookupCache() { registry_->RebuildViewLookupCache(); }
void UIManager::CacheView(std::type_index requestedType, BaseView* view) { registry_->CacheView(requestedType, view); }
// The registry's own list, not a copy. Do not add or remove views while walking it, because that
// can invalidate the iterators. Entries can be empty references, so check each one as FindViewAs
// does.
const std::vector<Ref<BaseView>>& UIManager::Views() const { return registry_->Views(); }
void UIManager::RefreshViewUpdateRegistration(BaseView* view) { registry_->RefreshViewUpdateRegistration(view); }
void UIManager::RebuildViewUpdateList() { registry_->RebuildViewUpdateList(); }
// The views that take part in the frame update, again as a reference to the registry's list.
// RefreshViewUpdateRegistration and RebuildViewUpdateList change it, so neither should be called
// from a loop over it.
const std::vector<Ref<BaseView>>& UIManager::UpdateViews() const { return registry_->UpdateViews(); }

// ---- opening and closing

void UIManager::BackView() { registry_->BackView(); }
void UIManager::SetBackView(BaseView* view) { registry_->SetBackView(view); }
bool UIManager::HaveBackView() const { return registry_->HaveBackView(); }
void UIManager::LoadDefaultView() { registry_->LoadDefaultView(); }
void UIManager::CloseDefaultView() { registry_->CloseDefaultView(); }
// The battle HUD is exempt from this by the rule the constructor gives to the registry. Another
// window that has to survive needs the same KeepOpenOnCloseAll entry there.
void UIManager::CloseAllView(bool includeDefaultView) { registry_->CloseAllView(includeDefaultView); }
void UIManager::SetUpScreenOrientation() { frame_->SetUpScreenOrientation(); }
void UIManager::CheckInternet() { frame_->CheckInternet(); }
void UIManager::IsHaveInternet(bool result) { frame_->IsHaveInternet(result); }
// Actions outside the usual click path report themselves here too: a trap repair request does so
// before it is sent.
void UIManager::SetLastTimeClick() { frame_->SetLastTimeClick(); }

// ---- small services the views use

void UIManager::SetMaterialGrey(const std::vector<Ref<platform::Graphic>>& graphics) {
  // Takes a whole list of graphics; the overload for a single graphic stands further down with the
  // icon forwards and is const.
  icons_->SetMaterialGrey(graphics);
}
void UIManager::SetMaterialDefault(const std::vector<Ref<platform::Graphic>>& graphics) {
  icons_->SetMaterialDefault(graphics);
}
// Subscribes the bus handlers of the reply parts. Call it once; OnDestroy makes the matching
// Unregister call.
void UIManager::Register() { replies_->Register(); }

// ---- dialog texts, numbers and time texts

std::string UIManager::GetDialog(int dialogId) { return DialogTexts::GetDialog(dialogId); }
// Static like GetDialog, so texts can be fetched without a manager instance. The lookups by mob
// and by quest below go through the texts part and need one.
std::pair<std::string, std::string> UIManager::GetFullDialog(int dialogId) {
  return DialogTexts::GetFullDialog(dialogId);
}
// This and Bignumber are static and take an int, so a larger amount has to be brought into that
// range by the caller.
std::string UIManager::FormatNumber(int value) { return DialogTexts::FormatNumber(value); }
std::string UIManager::Bignumber(int value) { return DialogTexts::Bignumber(value); }
std::pair<std::string, std::string> UIManager::GetFullDialogMob(int mobId) const {
  return texts_->GetFullDialogMob(mobId);
}
std::pair<std::string, std::string> UIManager::GetFullDialogQuest(int questId) const {
  return texts_->GetFullDialogQuest(questId);
}
std::string UIManager::GetRoleDialog(MemberRole memberRole) const { return texts_->GetRoleDialog(memberRole); }
std::string UIManager::GetRareText(RareType rareType) const { return texts_->GetRareText(rareType); }
std::string UIManager::GetEquipmentTypeUse(EquipmentType equipmentType) const {
  return texts_->GetEquipmentTypeUse(equipmentType);
}
std::string UIManager::GetEquipmentTypeUnUse(EquipmentType equipmentType) const {
  return texts_->GetEquipmentTypeUnUse(equipmentType);
}
std::string UIManager::ParseServerDialog(std::string_view serverRawString) const {
  return texts_->ParseServerDialog(serverRawString);
}
std::string UIManager::RemoveRegionId(std::string_view input) const { return texts_->RemoveRegionId(input); }
std::string UIManager::GetTimeText(float timeRemain) { return texts_->GetTimeText(timeRemain); }
// Writes into the given text widget, where GetTimeText above returns the string. Both take the
// remaining time as a float, unlike DisplayTime, which takes a TimeSpan.
void UIManager::UpdateTimeText(float timeRemain, platform::Text* text) { texts_->UpdateTimeText(timeRemain, text); }
std::string UIManager::DisplayTime(platform::TimeSpan timeRemaining) { return DialogTexts::DisplayTime(timeRemaining); }
platform::TimeSpan UIManager::GetTimeUntilNextDay() const { return texts_->GetTimeUntilNextDay(); }
int UIManager::GetLanguageID() { return DialogTexts::GetLanguageID(); }
// Reading the language is static, but setting it needs a manager instance, since the change goes
// through its texts part.
void UIManager::SetLanguageID(int index) { texts_->SetLanguageID(index); }
void UIManager::OnChangeLanguage() { texts_->OnChangeLanguage(); }
int UIManager::GetSystemLanguageId() { return DialogTexts::GetSystemLanguageId(); }
void UIManager::RefreshDataCaches() { texts_->RefreshDataCaches(); }
// Also serves the animation helper, whose card look-up from Awake ends here, and the events layer.
// The result can be shared with others, so treat it as common data and not as a private copy.
std::shared_ptr<Card> UIManager::GetCard(int itemId) const { return texts_->GetCard(itemId); }
std::shared_ptr<CharacterTitle> UIManager::GetTitle(int itemId) const { return texts_->GetTitle(itemId); }
std::shared_ptr<Quest> UIManager::GetQuest(int itemId) const { return texts_->GetQuest(itemId); }
// Returns the component without saying which shop interface it has. LowerLayers::GetShopUI casts
// the result, and that is where a wrong kind of component turns into null.
platform::Component* UIManager::GetShopUI(int id) const { return texts_->GetShopUI(id); }
void UIManager::AddShopUIs(platform::Component* shopUI) { texts_->AddShopUIs(shopUI); }
// A reference to the texts part's list. AddShopUIs can change it, so do not add shops while
// walking it.
const std::vector<Ref<platform::Component>>& UIManager::GetShopUIs() const { return texts_->GetShopUIs(); }

// ---- local options

void UIManager::LoadDeviceLocalSetting() { options_->LoadDeviceLocalSetting(); }
void UIManager::GetDeviceLocalSetting() { options_->GetDeviceLocalSetting(); }
void UIManager::LoadPlayerLocalSetting() { options_->LoadPlayerLocalSetting(); }
void UIManager::GetPlayerLocalSetting() { options_->GetPlayerLocalSetting(); }
void UIManager::ClearPlayerLocalSetting() { options_->ClearPlayerLocalSetting(); }
// The pointer's type picks the overload, device or player setting. A bare nullptr fits both and
// does not compile, so a null has to be passed as a typed pointer.
void UIManager::SaveSetting(const std::string& key, const DeviceLocalSetting* setting) {
  LocalOptions::SaveSetting(key, setting);
}
void UIManager::SaveSetting(const std::string& key, const PlayerLocalSetting* setting) {
  LocalOptions::SaveSetting(key, setting);
}
// Not const, unlike most of the questions around it, so it cannot be asked through a const
// manager.
bool UIManager::CanOpenFirstHelp(int dialogId) { return options_->CanOpenFirstHelp(dialogId); }
void UIManager::LoadFps(FpsMode mode) { options_->LoadFps(mode); }
void UIManager::LoadJoyStick(JoystickType joystickType) { options_->LoadJoyStick(joystickType); }
void UIManager::EnableJoystick(bool active) { options_->EnableJoystick(active); }
float UIManager::GetJoysticVertical() const { return options_->GetJoysticVertical(); }
float UIManager::GetJoysticHorizontal() const { return options_->GetJoysticHorizontal(); }
// Reached from the events layer as well, through LowerLayers. The two getters above read the
// vertical and horizontal values from the same options part.
void UIManager::SetJoystickValues(float x, float y) { options_->SetJoystickValues(x, y); }
void UIManager::OnClickFontSizeZero(bool isHiddenName) { LocalOptions::OnClickFontSizeZero(isHiddenName); }
bool UIManager::isFontSizeZero() { return LocalOptions::isFontSizeZero(); }
// Returned by reference so that listeners subscribe to the one signal; storing the result by value
// would not be the same object. Being static, it can be reached without a manager instance.
KDR::Signal<bool>& UIManager::OnFontSizeZero() { return LocalOptions::OnFontSizeZero(); }
void UIManager::OnEnableDragDrop(bool isOn) { options_->OnEnableDragDrop(isOn); }
// A borrowed pointer from the options part, as is playerSetting below. Do not delete it, and ask
// again after the settings are loaded or cleared.
DeviceLocalSetting* UIManager::deviceSetting() const { return options_->deviceSetting(); }
PlayerLocalSetting* UIManager::playerSetting() const { return options_->playerSetting(); }
JoystickType UIManager::joystick() const { return options_->joystick(); }
bool UIManager::joystickEnabled() const { return options_->joystickEnabled(); }
bool UIManager::IsHidenBody() { return LocalOptions::IsHidenBody(); }
void UIManager::SetIsHidenBody(bool hidden) { LocalOptions::SetIsHidenBody(hidden); }

// ---- loading overlay, reload and the after-login routine

std::string UIManager::GetLoadingStateLabel(LoadingState state) { return LoadingOverlay::GetLoadingStateLabel(state); }
// The overlay part holds the state that currentLoadingState reports further down, so loading
// should be shown and hidden through these methods and not by switching the overlay object
// directly.
void UIManager::ShowBlockingLoading(LoadingState state, const platform::Str& stateLabel) {
  loadingOverlay_->ShowBlockingLoading(state, stateLabel);
}
void UIManager::HideLoading() { loadingOverlay_->HideLoading(); }
void UIManager::SetGlobalLoadingActive(bool active) { loadingOverlay_->SetGlobalLoadingActive(active); }
void UIManager::RefreshLoadingUi(const std::string& step, const std::string& summary, float progress01) {
  loadingOverlay_->RefreshLoadingUi(step, summary, progress01);
}
void UIManager::EnsureLoadingViewRef() { loadingOverlay_->EnsureLoadingViewRef(); }
// With keepLoading the caller passes the state and label meant for the overlay that stays.
// waitingForLoginViewReady tells whether the overlay part still waits for this call.
void UIManager::NotifyLoginViewReady(bool keepLoading, LoadingState keepState, const platform::Str& keepLabel) {
  loadingOverlay_->NotifyLoginViewReady(keepLoading, keepState, keepLabel);
}
void UIManager::ResetLoadingProgressUi() { loadingOverlay_->ResetLoadingProgressUi(); }
// The progress comes as a borrowed pointer and is handed on unchecked, so the overlay part is the
// place that has to deal with a null.
void UIManager::OnLoginInitProgressChanged(const LoginInitProgressInfo* info) {
  loadingOverlay_->OnLoginInitProgressChanged(info);
}
LoadingState UIManager::currentLoadingState() const { return loadingOverlay_->currentLoadingState(); }
bool UIManager::waitingForLoginViewReady() const { return loadingOverlay_->waitingForLoginViewReady(); }
// The reload runs in the login part, and IsReloading asks that same part. Code that must not act
// in the middle of a reload should test it first.
void UIManager::Reload() { login_->Reload(); }
bool UIManager::IsReloading() const { return login_->IsReloading(); }
void UIManager::ClearTransientSessionState() { login_->ClearTransientSessionState(); }
void UIManager::OnSetMyCharacter() { login_->OnSetMyCharacter(); }

// ---- camera watch, placement and match modes

bool UIManager::IsWatchMode() const { return camera_->IsWatchMode(); }
// Sets the flag in the camera part. SetWatchMode, EnterWatchMode and ExitWatchMode are separate
// operations there, so this setter is no replacement for them.
void UIManager::SetIsWatchMode(bool value) { camera_->SetIsWatchMode(value); }
bool UIManager::IsCameraZoomIn() const { return camera_->IsCameraZoomIn(); }
void UIManager::SetIsCameraZoomIn(bool value) { camera_->SetIsCameraZoomIn(value); }
bool UIManager::IsMinimizeMode() const { return camera_->IsMinimizeMode(); }
// The one signal that listeners subscribe to, returned by reference. It carries a bool, and
// SetMinimizeMode below is the matching setter.
KDR::Signal<bool>& UIManager::OnMinimizeModeChange() { return camera_->OnMinimizeModeChange(); }
void UIManager::SetWatchMode() { camera_->SetWatchMode(); }
void UIManager::EnterWatchMode() { camera_->EnterWatchMode(); }
// Also the second half of LowerLayers::ExitArenaWatchMode, which first clears the HUD's match
// flag. Calling this method alone leaves that flag as it is.
void UIManager::ExitWatchMode() { camera_->ExitWatchMode(); }
// Placement has its own pair of enter and exit methods, apart from EnterWatchMode and
// ExitWatchMode. Leave a placement view with this one.
void UIManager::ExitPlacementWatchMode() { camera_->ExitPlacementWatchMode(); }
void UIManager::EnterPlacementWatchMode(float x, float y, float cameraSize) {
  camera_->EnterPlacementWatchMode(x, y, cameraSize);
}
void UIManager::EnterInMatchMode() { camera_->EnterInMatchMode(); }
void UIManager::SetUpCameraInfo() { camera_->SetUpCameraInfo(); }
void UIManager::SetUpCameraInMatch() { camera_->SetUpCameraInMatch(); }
// The arena is borrowed for the call and its pointer is passed on as it came, null included.
void UIManager::SetCameraInMatchMode(IArenaLocal* arenaBehaviorLocal) {
  camera_->SetCameraInMatchMode(arenaBehaviorLocal);
}
void UIManager::OnClickCameraZoom() { camera_->OnClickCameraZoom(); }
void UIManager::LoadSettingCameraZoom(bool value) { camera_->LoadSettingCameraZoom(value); }
void UIManager::SetMinimizeMode(bool minimizeMode) { camera_->SetMinimizeMode(minimizeMode); }
// The arena id is kept with the camera state and not with the arena replies, so both the reader
// and the setter go to the camera part.
int32_t UIManager::GetArenaId() const { return camera_->GetArenaId(); }
void UIManager::SetArenaId(int32_t value) { camera_->SetArenaId(value); }
void UIManager::OnArenaToastView(int dialogId) { camera_->OnArenaToastView(dialogId); }

// ---- world interaction buttons and NPC windows

void UIManager::EnableNpcButton(const std::string& text, std::function<void()> action) {
  // The action is taken by value and moved on, so what it captured ends up with the button part.
  // Anything captured by reference has to live until the button is pressed or disabled.
  npc_->EnableNpcButton(text, std::move(action));
}
void UIManager::DisableNpcButton() { npc_->DisableNpcButton(); }
void UIManager::EnableBuildingButton(const std::string& text, std::function<void()> action) {
  // A second button with its own text and action beside the NPC button. Each has its own disable
  // method, so turning off one is no request to turn off the other.
  npc_->EnableBuildingButton(text, std::move(action));
}
void UIManager::DisableBuildingButton() { npc_->DisableBuildingButton(); }
void UIManager::OnEnterMerge() { npc_->OnEnterMerge(); }
void UIManager::OnEnterVillageGovernor() { npc_->OnEnterVillageGovernor(); }
void UIManager::OnEnterClanManager() { npc_->OnEnterClanManager(); }
void UIManager::OnEnterShop() { npc_->OnEnterShop(); }
void UIManager::OnEnterArenaShop() { npc_->OnEnterArenaShop(); }
// The path from the Jail NPC, handled by the NPC part. OpenUnlockJailView further down is a
// different entry that goes to the window shortcuts.
void UIManager::OnUnlockJailView() { npc_->OnUnlockJailView(); }
void UIManager::OnEnterColosseum() { npc_->OnEnterColosseum(); }
void UIManager::OnEnterClanWar() { npc_->OnEnterClanWar(); }
void UIManager::OnEnterEvent() { npc_->OnEnterEvent(); }
void UIManager::OnEnterArtifact() { npc_->OnEnterArtifact(); }
void UIManager::OnEnterAssassin() { npc_->OnEnterAssassin(); }
void UIManager::OnEnterRoyalGuard() { npc_->OnEnterRoyalGuard(); }
void UIManager::OnEnterChangeName() { npc_->OnEnterChangeName(); }
// No NPC type in LowerLayers::OnEnterNpc leads here, so it has to be called directly.
void UIManager::OnEnterGuardian() { npc_->OnEnterGuardian(); }
// The flag says whether the beginner quests count as complete. The NPC path passes true in every
// case; other callers state it themselves.
void UIManager::OnEnterTeleport(bool beginnerQuestsComplete) { npc_->OnEnterTeleport(beginnerQuestsComplete); }
void UIManager::OnEnterHealerShop() { npc_->OnEnterHealerShop(); }
void UIManager::OnEnterFactionWar() { npc_->OnEnterFactionWar(); }
void UIManager::OnEnterFactionWarUnregister() { npc_->OnEnterFactionWarUnregister(); }
void UIManager::OnEnterSurvivalWar() { npc_->OnEnterSurvivalWar(); }
void UIManager::OnEnterNPCShip() { npc_->OnEnterNPCShip(); }
void UIManager::OnEnterNPCCosmeticShop() { npc_->OnEnterNPCCosmeticShop(); }
void UIManager::OnEnterTeleportNPC() { npc_->OnEnterTeleportNPC(); }
// Has its own entry in the events interface and is not one of the NPC types handled by OnEnterNpc.
void UIManager::OnEnterVikingVillage() { npc_->OnEnterVikingVillage(); }
// The tower comes as a plain component. Leaving passes no component, so the NPC part has to know
// by itself which tower was entered; CurrentBlessingTowerBuildingId reads it from there.
void UIManager::OnEnterBlessingTower(platform::Component* building) { npc_->OnEnterBlessingTower(building); }
void UIManager::OnExitBlessingTower() { npc_->OnExitBlessingTower(); }
void UIManager::SuppressBuildingButtonUntilExit() { npc_->SuppressBuildingButtonUntilExit(); }
// The result comes from the NPC part and tells whether the blessing stats were put on the button,
// so a caller should not assume it from the call alone.
bool UIManager::TryLoadBlessingStatToButton(const StatValueRefList& stats) {
  return npc_->TryLoadBlessingStatToButton(stats);
}
void UIManager::OnReceiveBlessingBuff() { npc_->OnReceiveBlessingBuff(); }
// A reference into the NPC part, which changes as towers are entered and left. Copy the id before
// starting a request that outlives the visit.
const std::string& UIManager::CurrentBlessingTowerBuildingId() const { return npc_->CurrentBlessingTowerBuildingId(); }
void UIManager::ConfimSummonViking() { npc_->ConfimSummonViking(); }
void UIManager::SummonViking() { npc_->SummonViking(); }
void UIManager::OpenFAQView() { shortcuts_->OpenFAQView(); }
void UIManager::OpenUnlockJailView() { shortcuts_->OpenUnlockJailView(); }
void UIManager::OnCraftView() { shortcuts_->OnCraftView(); }
void UIManager::OnBuildingListView() { shortcuts_->OnBuildingListView(); }
// Lists the trap only if it belongs to the local player and is not listed yet; a new entry
// refreshes the repair button at once.
void UIManager::OnEnterTrap(platform::Component* trap) { trapRepair_->OnEnterTrap(trap); }
void UIManager::OnExitTrap(platform::Component* trap) { trapRepair_->OnExitTrap(trap); }
// Cheap to call often: the part returns early until 0.1 unscaled seconds have passed since the
// last refresh, or until an event resets that limit.
void UIManager::UpdateTrapRepairButton() { trapRepair_->UpdateTrapRepairButton(); }
// Picks the target again before sending, and sends nothing while an earlier request is pending. A
// pending request is released by OnRepairTrapResult or after 10 seconds.
void UIManager::OnRepairTrap() { trapRepair_->OnRepairTrap(); }
void UIManager::OnRepairTrapResult(TrapRepairResult result) { trapRepair_->OnRepairTrapResult(result); }
// Hides the button and drops the listed traps together with a pending request. A trap the player
// still stands at comes back only through a new OnEnterTrap.
void UIManager::ClearTrapRepairInteraction() { trapRepair_->ClearTrapRepairInteraction(); }

// ---- the village build button, the clan building area and window shortcuts

void UIManager::RefreshVillageBuildButton(bool force) { villageBuild_->RefreshVillageBuildButton(force); }
// Takes the frame's time step, in contrast to RefreshVillageBuildButton, whose force flag is the
// caller's way to press for a refresh.
void UIManager::UpdateVillageBuildButton(float deltaTime) { villageBuild_->UpdateVillageBuildButton(deltaTime); }
// The id comes back through the parameter and the success as the result. Use the string only after
// true.
bool UIManager::TryGetBuildableVillageId(std::string& villageId) const {
  return villageBuild_->TryGetBuildableVillageId(villageId);
}
void UIManager::EnableVillageBuildButton() { villageBuild_->EnableVillageBuildButton(); }
void UIManager::DisableVillageBuildButton() { villageBuild_->DisableVillageBuildButton(); }
bool UIManager::IsVillageBuildButtonActive() const { return villageBuild_->IsVillageBuildButtonActive(); }
// The id that belongs to the button's present state, by reference. Read it together with
// IsVillageBuildButtonActive, and copy it if the button may change before it is used.
const std::string& UIManager::ActiveVillageBuildButtonVillageId() const {
  return villageBuild_->ActiveVillageBuildButtonVillageId();
}
void UIManager::OnEnterVillageBuilding(const VillageBuilding& villageBuilding) {
  villageBuild_->OnEnterVillageBuilding(villageBuilding);
}
// Another name for the same action: OnBuildingListView above calls the same shortcut, so a change
// to that shortcut affects both entries.
void UIManager::OnOpenBuildingListView() { shortcuts_->OnBuildingListView(); }
void UIManager::OpenHistoryRewardView() { shortcuts_->OpenHistoryRewardView(); }
void UIManager::OpenAnnouncementView() { shortcuts_->OpenAnnouncementView(); }
void UIManager::OnIngredientView() { shortcuts_->OnIngredientView(); }
void UIManager::NavigationToUndeadView(BaseView* sender) { shortcuts_->NavigationToUndeadView(sender); }
// Returns the routine's handle so that a caller in the UI can follow the merge. The events layer
// starts it through LowerLayers and lets the handle go.
platform::RoutineHandle UIManager::CallbackAutoMergeIngredientCO(const std::string& equipmentID) {
  return shortcuts_->CallbackAutoMergeIngredientCO(equipmentID);
}

// ---- account identity prompts and the premium-currency payment gate

bool UIManager::IsPublisherVn() const { return account_->IsPublisherVn(); }
bool UIManager::IsServerPublisherVietnam() const { return account_->IsServerPublisherVietnam(); }
bool UIManager::IsRemoteCountryVietnam() const { return account_->IsRemoteCountryVietnam(); }
// The account data is borrowed and may be handed over as null by a caller; the decision about that
// lies with the account part, as for the other methods here that take an AccountInfo.
bool UIManager::IsVietnamWalletIdentityRequired(const AccountInfo* accountInfo) const {
  return account_->IsVietnamWalletIdentityRequired(accountInfo);
}
bool UIManager::IsMarketVietnamBlocked() const { return account_->IsMarketVietnamBlocked(); }
bool UIManager::HasRequiredWalletIdentity(const AccountInfo* accountInfo) const {
  return account_->HasRequiredWalletIdentity(accountInfo);
}
// Combines a question with a possible prompt, so calling it can open a window. Where only the
// answer is wanted, use HasRequiredWalletIdentity, which is const. The view passed in is the one
// to close when the prompt takes over.
bool UIManager::EnsureWalletIdentityOrPrompt(BaseView* viewToClose) {
  return account_->EnsureWalletIdentityOrPrompt(viewToClose);
}
void UIManager::PromptMissingWalletIdentity(const AccountInfo* accountInfo) {
  account_->PromptMissingWalletIdentity(accountInfo);
}
// The same pattern for the marketplace e-mail: act on the result, and do not call it merely to
// look.
bool UIManager::EnsureMarketplaceEmailOrPrompt(BaseView* viewToClose) {
  return account_->EnsureMarketplaceEmailOrPrompt(viewToClose);
}
void UIManager::PromptMissingMarketplaceEmail() { account_->PromptMissingMarketplaceEmail(); }
void UIManager::TryPromptRequiredPhoneIdentity(const AccountInfo* accountInfo) {
  account_->TryPromptRequiredPhoneIdentity(accountInfo);
}
BaseView* UIManager::OpenRequiredPhoneIdentityView() { return account_->OpenRequiredPhoneIdentityView(); }
void UIManager::CheckAccountInfoState() { account_->CheckAccountInfoState(); }
void UIManager::HandleAccountInfoResponse(const AccountInfoResponse& response) {
  account_->HandleAccountInfoResponse(response);
}
// Two actions are passed, one for the way with a pass code and one for the way without. Both are
// moved into the account part, so the caller must not rely on its own copies having run when this
// returns.
void UIManager::TryDoActionPayQM(BaseView* sender, int32_t cost, std::function<void()> actionPassCode,
                                 std::function<void()> actionWithOutPassCode, int dialogId) {
  account_->TryDoActionPayQM(sender, cost, std::move(actionPassCode), std::move(actionWithOutPassCode), dialogId);
}
// The callback stands for success only; there is none for a refused or abandoned check, so a
// caller must not leave a state open that waits for one.
void UIManager::CheckPin(std::function<void()> onSuccess) { account_->CheckPin(std::move(onSuccess)); }
void UIManager::NavigationToBuyQM(BaseView* sender) { account_->NavigationToBuyQM(sender); }
void UIManager::NavigationToSpendQM(BaseView* sender) { account_->NavigationToSpendQM(sender); }
void UIManager::NavigationToShopQMSkipAd(BaseView* sender) { account_->NavigationToShopQMSkipAd(sender); }
void UIManager::NavigationToBuyAuto(BaseView* sender, int32_t vipBonusType) {
  account_->NavigationToBuyAuto(sender, vipBonusType);
}

// ---- UI event subscriptions and reply handlers

void UIManager::OnDead() { replies_->OnDead(); }
// The handler for a changed balance gets the new value only. OnReceiveCurrency below gets the
// current amount and the increase, with the currency as a plain number.
void UIManager::OnCurrencyDataChanged(CurrencyID currencyID, int32_t newValue) {
  replies_->OnCurrencyDataChanged(currencyID, newValue);
}
void UIManager::OnReceiveCurrency(int32_t current, int32_t increase, int32_t currencyID) {
  replies_->OnReceiveCurrency(current, increase, currencyID);
}
void UIManager::OnMyAutomationStateChange(int32_t state) { replies_->OnMyAutomationStateChange(state); }
void UIManager::RefreshQuestAfterCurrencyChanged(CurrencyID currencyID, int32_t newValue) {
  replies_->RefreshQuestAfterCurrencyChanged(currencyID, newValue);
}
// Several calls in one frame lead to a single reload in the next. PendingQuestRelevantDataRefresh
// is true while that reload is still to come.
void UIManager::RefreshQuestAfterRelevantDataChanged() { replies_->RefreshQuestAfterRelevantDataChanged(); }
bool UIManager::PendingQuestRelevantDataRefresh() const { return replies_->PendingQuestRelevantDataRefresh(); }
// Also called by the events layer through LowerLayers, so a revival reaches the same handler
// whichever side reports it.
void UIManager::OnRevive() { replies_->OnRevive(); }
void UIManager::HandleArenaResponse(const ArenaResponse& arenaResponse) {
  replies_->HandleArenaResponse(arenaResponse);
}
// The player is named by user name and the new state comes as a plain number, both passed on
// unchanged to the reply part.
void UIManager::UpdateMemberChangeBattleState(int32_t battleArenaId, const std::string& targetUsername,
                                              int32_t newState) {
  replies_->UpdateMemberChangeBattleState(battleArenaId, targetUsername, newState);
}
void UIManager::OnClickClan(int tabIndex) { replies_->OnClickClan(tabIndex); }
void UIManager::SetNotifyMenuPanel(NotifyMenuPanel notifyMenuPanel) { replies_->SetNotifyMenuPanel(notifyMenuPanel); }
void UIManager::SetLegacyNotificationState(NotifyMenuPanel notifyMenuPanel, bool active) {
  replies_->SetLegacyNotificationState(notifyMenuPanel, active);
}
void UIManager::DisableChatNotifyIcon() { replies_->DisableChatNotifyIcon(); }
// A reference to the reply part's list, which later arena replies can change. Copy it if it has to
// be kept.
const std::vector<std::string>& UIManager::PlayerOutOfArena() const { return replies_->PlayerOutOfArena(); }
// Static on both sides: it works on the proxy and the battle UI it is given and touches no state
// of this manager.
void UIManager::OnLoadFactionWarHUDInfo(const IArenaProxy& proxy, ITeamBattleUI& teamBattleUI, int32_t maxScore,
                                        int32_t maxMember, int32_t maxBuilding) {
  ReplyHandlers::OnLoadFactionWarHUDInfo(proxy, teamBattleUI, maxScore, maxMember, maxBuilding);
}
// The shared pointer is moved on, which saves a change of its reference count. The configuration
// behind it is const, so receivers may read it but not alter it.
void UIManager::OnGetGameDataConfig(std::shared_ptr<const GameDataConfig> config) {
  worldReplies_->OnGetGameDataConfig(std::move(config));
}
// The events layer reports land changes here through LowerLayers. The reaction belongs to the
// world replies, not to the general reply handlers above.
void UIManager::OnLocalPlayerLandTypeChange(LandType newLandType) {
  worldReplies_->OnLocalPlayerLandTypeChange(newLandType);
}
void UIManager::HandleResponse(const SeasonEventResponse& response) { worldReplies_->HandleResponse(response); }
void UIManager::OnEvenItemData(const std::shared_ptr<Equipment>& equipment, int32_t op) {
  worldReplies_->OnEvenItemData(equipment, op);
}
// Works on the battle UI passed by reference, so the caller must have one; the arena id tells
// which battle the time belongs to.
void UIManager::UpdateFactionWarTimeMatch(int32_t battleArenaId, ITeamBattleUI& teamBattleUI) {
  worldReplies_->UpdateFactionWarTimeMatch(battleArenaId, teamBattleUI);
}
// Static: the recruitment is built from the given settings panel alone. The result is shared, so
// the caller may keep it after the panel has closed.
std::shared_ptr<ClanRecruitment> UIManager::BuildClanRecruitment(platform::Component* clanRecruitSettingPanel) {
  return WorldReplies::BuildClanRecruitment(clanRecruitSettingPanel);
}

// ---- icons, reward history rows, rarity colours and UI materials

platform::SpriteRef UIManager::GetItemIcon(int32_t itemId, RareType rareType) const {
  return icons_->GetItemIcon(itemId, rareType);
}
// Takes both the box source and the sender, since either can matter for the picture. The choice
// between them is made in the icons part.
platform::SpriteRef UIManager::GetSenderIcon(BoxSourceType boxSourceType, Sender sender, int32_t boxSourceId) const {
  return icons_->GetSenderIcon(boxSourceType, sender, boxSourceId);
}
platform::SpriteRef UIManager::GetQuestIcon(int32_t questID, StatType questStatType) const {
  return icons_->GetQuestIcon(questID, questStatType);
}
std::string UIManager::GetCurrencyDescription(int32_t amount, HistoryLogActionType actionType) {
  return icons_->GetCurrencyDescription(amount, actionType);
}
// Static and independent of any icon data, unlike GetColor below, which needs the icons part for
// the actual colour.
RareType UIManager::ConvertCurrencyIdToRareTpe(CurrencyID currencyID) {
  return IconsAndMaterials::ConvertCurrencyIdToRareTpe(currencyID);
}
std::string UIManager::GetItemContext(int32_t cardId) const { return icons_->GetItemContext(cardId); }
platform::Color UIManager::GetColor(RareType rareType) const { return icons_->GetColor(rareType); }
// The argument's type picks the overload. A plain number does not turn into a RareType by itself,
// so passing an int always means an index into the colours, never a rarity.
platform::Color UIManager::GetColor(int32_t index) const { return icons_->GetColor(index); }
RewardHistoryParam UIManager::BuildHistoryParam(const NotifyData& notifyData, bool useRareColor) {
  return icons_->BuildHistoryParam(notifyData, useRareColor);
}
// The overload for one graphic. It is const, while the list versions further up are not.
void UIManager::SetMaterialGrey(platform::Graphic* graphic) const { icons_->SetMaterialGrey(graphic); }
void UIManager::SetMaterialMaxStat(platform::Graphic* graphic) const { icons_->SetMaterialMaxStat(graphic); }

// ---- the animation helper (none before Awake: 0)

int32_t UIManager::GetAnimation(const AnimationHelper::Visuals* playerVisuals, CharacterState characterState) const {
  // The helper is made in Awake, so a manager that was turned away there as a second one also
  // answers 0.
  return animationHelper ? animationHelper->GetAnimation(playerVisuals, characterState) : 0;
}
// The same question asked with a list of equipment instead of the worn visuals, for callers that
// have no visuals at hand.
int32_t UIManager::GetAnimation(const std::vector<std::shared_ptr<Equipment>>& equipments,
                                CharacterState characterState) const {
  return animationHelper ? animationHelper->GetAnimation(equipments, characterState) : 0;
}
// The version without an animator. The one below adds it, and that is the version the events layer
// reaches through LowerLayers.
int32_t UIManager::GetAnimationPetCollection(const AnimationHelper::Visuals* ownerVisuals, CharacterState state) const {
  return animationHelper ? animationHelper->GetAnimationPetCollection(ownerVisuals, state) : 0;
}
int32_t UIManager::GetAnimationPetCollection(const platform::Animator* animator,
                                             const AnimationHelper::Visuals* ownerVisuals, CharacterState state) const {
  return animationHelper ? animationHelper->GetAnimationPetCollection(animator, ownerVisuals, state) : 0;
}
int32_t UIManager::GetAnimationPetCollection(const platform::List<std::shared_ptr<Equipment>>& equipments,
                                             CharacterState state) const {
  return animationHelper ? animationHelper->GetAnimationPetCollection(equipments, state) : 0;
}
// The fullest of the four pet versions: an animator and an equipment list. All four share the
// fallback of 0, so a new overload needs the same test for the helper.
int32_t UIManager::GetAnimationPetCollection(const platform::Animator* animator,
                                             const platform::List<std::shared_ptr<Equipment>>& equipments,
                                             CharacterState state) const {
  return animationHelper ? animationHelper->GetAnimationPetCollection(animator, equipments, state) : 0;
}

// ---- chat, item clicks, the focus frame, help pages and the bottom windows

std::string UIManager::HandleInput(std::string_view content) const { return SharedActions::HandleInput(content); }
// Adds a click handler to the list that GetCurrentLogicOnClickEquipment chooses from. Pair each
// call with RemoveLogicClickEquipment when the window that owns the handler goes away.
void UIManager::AddLogicClickEquipment(platform::Component* onClickEquipment) { clicks_->Add(onClickEquipment); }
void UIManager::RemoveLogicClickEquipment(platform::Component* onClickEquipment) { clicks_->Remove(onClickEquipment); }
// The choice among the added handlers is made by the click part. The component is borrowed, so ask
// again for each click.
platform::Component* UIManager::GetCurrentLogicOnClickEquipment() { return clicks_->GetCurrent(); }
// The action runs after the given number of seconds, and an empty action is skipped then. Objects
// the action refers to must still be there at that time, or be checked inside it.
platform::RoutineHandle UIManager::DoActionDelay(std::function<void()> onComplete, float delay) {
  return actions_->DoActionDelay(std::move(onComplete), delay);
}
// Null for an unknown id. The pointer leads into this manager's featureRoutes list, so do not keep
// it across a change of that list.
const FeatureRoute* UIManager::FindFeatureRouteElement(int32_t featureId) const {
  return actions_->FindFeatureRouteElement(featureId);
}
void UIManager::SpawnChat(const std::string& username, const std::string& des, int32_t chatID) {
  chat_->SpawnChat(username, des, chatID);
}
// Needs the player's name as well as the bubble's object, while SpawnChat returns nothing: the
// caller does not receive the object from there.
void UIManager::DeSpawnChat(const std::string& playerName, platform::GameObject* chatUI) {
  chat_->DeSpawnChat(playerName, chatUI);
}
// The widget is passed as a plain component. IconFocus reads back the focused one, and
// ViewIconFocus gives the canvas group of the frame part.
void UIManager::SetIconFocus(platform::Component* itemWidget) { focus_->SetIconFocus(itemWidget); }
platform::Component* UIManager::IconFocus() const { return focus_->IconFocus(); }
platform::CanvasGroup* UIManager::ViewIconFocus() const { return focus_->ViewIconFocus(); }
// Help pages for stats are kept apart by purpose: this one asks for the stat's page, the next for
// its ingredient page, both by the same StatType.
FAQDataSORef UIManager::GetFaqStat(StatType statType) const { return help_->GetFaqStat(statType); }
FAQDataSORef UIManager::GetFaqIngredient(StatType statType) const { return help_->GetFaqIngredient(statType); }
void UIManager::DisplayWiki(const FAQDataSORef& page, bool displayAtTop, BaseView* sender) {
  help_->DisplayWiki(page, displayAtTop, sender);
}
// The mob's id takes the place of a ready page; the help part finds the content for it. The
// position flag and the sender mean the same in all four overloads.
void UIManager::DisplayWiki(int32_t mobId, bool displayAtTop, BaseView* sender) {
  help_->DisplayWiki(mobId, displayAtTop, sender);
}
void UIManager::DisplayWiki(const std::shared_ptr<QuestLevelData>& questData, const FAQDataSORef& data,
                            bool displayAtTop, BaseView* sender) {
  help_->DisplayWiki(questData, data, displayAtTop, sender);
}
// For several pages at once. The list is borrowed by const reference, so a temporary one is fine
// for the call itself.
void UIManager::DisplayWiki(const std::vector<FAQDataSORef>& pages, bool displayAtTop, BaseView* sender) {
  help_->DisplayWiki(pages, displayAtTop, sender);
}
void UIManager::ReloadBasementView() { shortcuts_->ReloadBasementView(); }
