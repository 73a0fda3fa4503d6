/*
 * Fills and refreshes the window according to the tab in front, which OnTabChange records. Opening
 * resolves the player's object, shows what it already holds, requests the full information and
 * then selects the character tab; the reply later fills in the VIP progress. Tab work is split:
 * OnTabChange draws from local data, and OnTabChangeComplete asks for or loads what the tab's
 * panels need. Several change notices act only while the window is open on the character tab. The
 * panels are optional, so each use checks for them.
 */
#include "hud/windows/MyCharacterInfoView.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/model/ModelEnums.h"
#include "data/records/CharacterRecords.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/windows/DialogText.h"
#include "hud/windows/LocalPlayerObject.h"
#include "platform/engine/Service.h"
#include "ui/ViewOrder.h"
#include "ui/ports/IItemWindow.h"
#include "ui/ports/IStatBlock.h"

namespace SceneUtils = KDR::Scene::SceneUtils;
using KDR::DataModels::BaseModels::RewardState;

namespace {

// Looked up on each use, and null without a UI manager or when it finds no such window.
IItemWindow* CharacterItemWindow() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->FindViewWith<IItemWindow>() : nullptr;
}

// Copies the container into a new list, so the caller holds its own list; no character gives an
// empty one.
BagEquipmentList LocalItems(const ILocalPlayer* me, ILocalPlayer::ItemContainer container) {
  if (!me) return {};
  const auto items = me->GetContainerItems(container);
  return BagEquipmentList(items.begin(), items.end());
}

}  // namespace

// Wires the parts once, before any data is shown. Callbacks are set before the part they belong to
// is initialized, so a call made during its start already reaches this window.
platform::Routine MyCharacterInfoView::OnInitializeSpecific() {
  if (VipInfo* vip = vipInfo.get()) {
    // Lets the VIP list ask whether it is in view; both the window and its tab must be showing.
    vip->isShownOnVipTab = [this] { return IsOpen() && currentTab_ == TAB_VIP; };
    vip->onClaimAllRefresh = [this] { RefreshVipClaimAllButton(); };
    vip->OnInitialize();
  }
  if (auto* stats = dynamic_cast<IStatBlock*>(statUiHolder.get())) stats->Init();
  if (ProtectionTimeUI* protection = protectionTimeUI.get()) protection->Init(myCharacter());
  if (platform::Slider* slider = progressSlider.get()) {
    // A provisional range; OnGetVipProgress replaces the maximum with the experience needed for
    // the next level.
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
  }
  if (platform::Button* b = claimAllButton.get()) b->onClick.AddListener([this] { OnClickVipClaimAll(); });
  if (TabsUI* tabs = tabsUI.get()) {
    // The listeners reach the window through a reference checked at each call, and do nothing once
    // it gives null.
    const platform::Ref<MyCharacterInfoView> self(this);
    tabs->OnTabChange.AddListener([self](int index) {
      if (MyCharacterInfoView* view = self.get()) view->OnTabChange(index);
    });
    tabs->OnTabChangeCompleted.AddListener([self](int index) {
      if (MyCharacterInfoView* view = self.get()) view->OnTabChangeComplete(index);
    });
    tabs->Initialize();
  }
  RefreshVipClaimAllButton();
  if (IEquipmentSetPanel* sets = EquipmentSets()) sets->Init([this] { Close(); });
  if (BagUI* bag = bagUI.get()) {
    BagUIParams params;
    params.Manager = uiManager.get();
    // The window itself supplies the bag's lists, through GetInventory and GetIngredient.
    params.GetBagEquipment = this;
    bag->InitializeInternal(params);
  }
  if (IPreviewCharacterUi* preview = previewCharacterUi.get()) preview->Initialize(IPreviewCharacterUi::kCollectionLab);
  if (ISkinSetPanel* skins = SkinSets()) skins->Init();
  co_return;
}

// Null when the component is absent or is no such panel; the callers test for both at once.
IEquipmentSetPanel* MyCharacterInfoView::EquipmentSets() const {
  return dynamic_cast<IEquipmentSetPanel*>(equipmentSetUI.get());
}

ISkinSetPanel* MyCharacterInfoView::SkinSets() const { return dynamic_cast<ISkinSetPanel*>(skinSetUI.get()); }

void MyCharacterInfoView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  // Must be resolved before ShowTab below, because OnTabChange reads the stats from it.
  currentChar = HUDWindows::LocalPlayerObject();
  if (PlayerBehavior* me = currentChar.get()) {
    LoadCommonData(*me);
    // The count the character holds now; the own information asked for here fills the rest.
    SceneUtils::SetText(trophyText, me->GetTrophy() < 1 ? std::string("0") : std::to_string(me->GetTrophy()));
    // The staff role by its name; a plain player has none to show.
    const KDR::DataModels::BaseModels::CharacterRole role = me->characterRole.Value();
    SceneUtils::SetText(characterRole, role == KDR::DataModels::BaseModels::CharacterRole::Player
                                           ? std::string()
                                           : std::string(KDR::EnumName(role)));
  }
  // Shown right from the first frame, not only from the first of the once-a-second updates.
  if (ProtectionTimeUI* protection = protectionTimeUI.get()) protection->UpdateProtectionTime(myCharacter());
  ISession* session = platform::Service<ISession>::Get();
  // Only sends the request. The window goes on with what the character holds now, and the reply
  // arrives through OnGetPlayerInfo.
  if (ILocalPlayer* local = session ? session->myCharacter() : nullptr)
    local->RequestGetPlayerInfo(local->userName(), session->GetApiToken());
  ShowTab(TAB_CHARACTER);
}

// Takes the trophies from the player's object and not from the reply; without an object the count
// is 0.
void MyCharacterInfoView::OnGetArenaCountAndQuestScoreCallBackSpecific(const GamePlayerInfo& info) {
  (void)info;
  const PlayerBehavior* me = currentChar.get();
  OnGetVipProgress(me ? me->GetTrophy() : 0);
}

// With a tab bar its listeners call the two handlers; without one they are called here in the same
// order, so the tab's content is loaded either way.
void MyCharacterInfoView::ShowTab(int index) {
  if (TabsUI* tabs = tabsUI.get()) return tabs->SetTab(index);
  OnTabChange(index);
  OnTabChangeComplete(index);
}

// The figure and the set panels are cleared before the base class closes the window.
void MyCharacterInfoView::OnClosed() {
  if (IPreviewCharacterUi* preview = previewCharacterUi.get()) preview->Clear();
  if (ISkinSetPanel* skins = SkinSets()) skins->Clear();
  if (IEquipmentSetPanel* sets = EquipmentSets()) {
    sets->ClearEquipmentSetPreview();
    sets->OnClosed();
  }
  BaseCharacterInfoView::OnClosed();
}

// Closes at once when there is no equipment set panel or nothing was edited.
void MyCharacterInfoView::OnClickClose() {
  IEquipmentSetPanel* sets = EquipmentSets();
  if (!sets || !sets->HasChangeInEquipment()) return Close();
  Notify(
      1313,
      [this] {
        // The panel is fetched again because the answer comes later than the check above. Saving
        // comes before Close, whose OnClosed clears the set preview.
        if (IEquipmentSetPanel* panel = EquipmentSets()) panel->OnClickSaveSet(panel->CurrentSetTab());
        Close();
      },
      [this] {
        if (IEquipmentSetPanel* panel = EquipmentSets()) panel->ResetOnCloseNotSave();
        Close();
      });
}

void MyCharacterInfoView::LoadSkinSets(const std::shared_ptr<KDR::DataModels::BaseModels::SkinSetsResponse>& data) {
  if (ISkinSetPanel* skins = SkinSets()) skins->LoadData(data);
}

void MyCharacterInfoView::UpdateSkinSetData(int32_t setIndex) {
  if (ISkinSetPanel* skins = SkinSets()) skins->UpdateSetData(setIndex);
}

void MyCharacterInfoView::UpdateLockSkinInSkinSets(
    const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) {
  if (ISkinSetPanel* skins = SkinSets()) skins->UpdateLockSkinInSkinSets(equipment);
}

// An open window asks for the skin sets again on any tab, but redraws the panel and the figure
// only on the character tab. The other tabs need no redraw, since returning runs OnTabChange.
void MyCharacterInfoView::OnSkinSetSwitched(int32_t) {
  if (!IsOpen()) return;
  if (ISkinSetPanel* skins = SkinSets()) {
    skins->RequestSkinSets();
    if (currentTab_ == TAB_CHARACTER) skins->Refresh();
  }
  if (currentTab_ != TAB_CHARACTER) return;
  if (IPreviewCharacterUi* preview = previewCharacterUi.get()) preview->ReloadPlayerBody();
}

void MyCharacterInfoView::LoadEquipmentSets(
    const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentSetData>>& sets) {
  ISession* session = platform::Service<ISession>::Get();
  // The panel also gets the id of the active set, or an empty one without a session.
  if (IEquipmentSetPanel* panel = EquipmentSets())
    panel->LoadData(sets, session ? session->activeEquipmentSetId() : std::string());
}

void MyCharacterInfoView::UpdateEquipmentSetData(int32_t index) {
  if (IEquipmentSetPanel* panel = EquipmentSets()) panel->UpdateSetData(index);
}

void MyCharacterInfoView::MoveToCorrectEquipmentSetTab(int index) {
  // Switches only when another tab is in front, which spares the panel a second load. The tab
  // comes first because its change handler loads the panel, and the wanted set is selected after
  // that.
  if (currentTab_ != TAB_EQUIPMENT_SET) ShowTab(TAB_EQUIPMENT_SET);
  if (IEquipmentSetPanel* panel = EquipmentSets()) panel->MoveToCorrectEquipmentSetTab(index);
}

// Worn items and figure are both renewed. A horse rebuilds the figure, while hair, face hair, body
// and eyes also redraw the skin set panel.
void MyCharacterInfoView::OnVisualEquipmentChange(
    const std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>& visual) {
  if (!IsOpen() || currentTab_ != TAB_CHARACTER || !visual) return;
  using ET = KDR::DataModels::BaseModels::EquipmentType;
  const ET type = visual->equipmentType;
  LoadWornItems();
  RefreshPreview(type == ET::Horse);
  if (type == ET::Hair || type == ET::FaceHair || type == ET::Body || type == ET::Eye)
    if (ISkinSetPanel* skins = SkinSets()) skins->Refresh();
}

void MyCharacterInfoView::OnUpdate() {
  BaseCharacterInfoView::OnUpdate();
  if (!IsOpen()) return;
  if (ProtectionTimeUI* protection = protectionTimeUI.get()) protection->UpdateProtectionTime(myCharacter());
}

void MyCharacterInfoView::OnManagerReload() {
  // The VIP list drops its data before the base class handles the reload.
  if (VipInfo* vip = vipInfo.get()) vip->ResetData();
  BaseCharacterInfoView::OnManagerReload();
}

void MyCharacterInfoView::ReloadAll(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) {
  if (!IsOpen() || currentTab_ != TAB_CHARACTER) return;
  LoadWornItems();
  using ET = KDR::DataModels::BaseModels::EquipmentType;
  // Horse and pet rebuild the figure; other types, and a null item, only dress it again.
  RefreshPreview(equipment && (equipment->equipmentType == ET::Horse || equipment->equipmentType == ET::Pet));
}

void MyCharacterInfoView::RefreshPreview(bool wholeBody) {
  IPreviewCharacterUi* preview = previewCharacterUi.get();
  if (!preview) return;
  // Another mount or pet is another figure; anything else only dresses the one shown.
  if (wholeBody)
    preview->LoadPlayerBody();
  else
    preview->ReloadPlayerBody();
}

void MyCharacterInfoView::LoadWornItems() {
  if (CharacterView* worn = characterView.get())
    worn->LoadData(LocalItems(myCharacter(), ILocalPlayer::ItemContainer::Equipped));
}

// The tab is recorded before the early return, because the VIP callback, OnUpdate's siblings and
// the reply handlers consult it for the other tabs too.
void MyCharacterInfoView::OnTabChange(int index) {
  currentTab_ = index;
  if (index != TAB_CHARACTER) return;
  if (IPreviewCharacterUi* preview = previewCharacterUi.get()) preview->LoadPlayerBody();
  LoadWornItems();
  // Stats need both the panel and the player's object; without either, the figure, worn items and
  // bag are still handled.
  if (auto* stats = dynamic_cast<IStatBlock*>(statUiHolder.get()))
    if (const PlayerBehavior* me = currentChar.get()) stats->Display(me->statData.get(), me->GetHealth(), me->hitSpeed);
  BagUI* bag = bagUI.get();
  // Coming to this tab starts the bag on its inventory, whichever list it showed before;
  // ReloadEquipment keeps the list instead.
  if (const ILocalPlayer* me = myCharacter(); bag && me) bag->OnLoadDataUI(*me, BagUI::TAB_INVENTORY);
}

BagEquipmentList MyCharacterInfoView::GetInventory() {
  return LocalItems(myCharacter(), ILocalPlayer::ItemContainer::Inventory);
}

BagEquipmentList MyCharacterInfoView::GetIngredient() {
  return LocalItems(myCharacter(), ILocalPlayer::ItemContainer::Ingredient);
}

void MyCharacterInfoView::ReloadEquipment() {
  BagUI* bag = bagUI.get();
  const ILocalPlayer* me = myCharacter();
  if (!bag || !me) return;
  bag->OnLoadDataUI(*me, bag->IsInventoryTab() ? BagUI::TAB_INVENTORY : BagUI::TAB_INGREDIENT);
}

void MyCharacterInfoView::OnIngredientChanged(
    const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) {
  if (!IsOpen() || currentTab_ != TAB_CHARACTER) return;
  if (BagUI* bag = bagUI.get(); bag && bag->tabsUI && bag->tabsUI->Current() == BagUI::TAB_INGREDIENT)
    bag->Reload(false);
  // A null item skips the window lookup altogether; the bag has been reloaded by then.
  if (IItemWindow* window = equipment ? CharacterItemWindow() : nullptr) window->ReloadIfViewing(equipment);
}

// Shows the item in the shared item window, and does nothing when there is none.
void MyCharacterInfoView::OnViewSimpleItemSpecific(const EquipmentPtr& item) {
  IItemWindow* window = CharacterItemWindow();
  if (!window) return;
  // An open detail shown again with another item does not open anew, so it is brought in front
  // here, or it would stay under this window, its buttons out of a finger's reach.
  if (auto* detail = dynamic_cast<BaseView*>(window)) view_order::BringToFront(*detail);
  window->LoadData(item);
}

// The level is set before the redraw that uses it, and the claim button follows. False tells the
// caller that there is no VIP block to redraw.
bool MyCharacterInfoView::RedrawVipBlock(int32_t vipLevel) {
  VipInfo* vip = vipInfo.get();
  if (!vip) return false;
  vip->SetPlayerVipLevel(static_cast<float>(vipLevel));
  vip->OnDataChange();
  RefreshVipClaimAllButton();
  return true;
}

// Each tab has its own follow-up: the character tab requests the skin sets, the equipment tab
// loads its panel, and the VIP tab refreshes its list and claim button.
void MyCharacterInfoView::OnTabChangeComplete(int index) {
  if (index == TAB_CHARACTER) {
    if (ISkinSetPanel* skins = SkinSets()) skins->RequestSkinSets();
    return;
  }
  if (index == TAB_EQUIPMENT_SET) {
    if (IEquipmentSetPanel* sets = EquipmentSets()) sets->OnLoadDataUI();
    return;
  }
  if (index != TAB_VIP) return;
  if (VipInfo* vip = vipInfo.get()) vip->Refresh();
  RefreshVipClaimAllButton();
}

// The button can be pressed when at least one daily reward is ready: claimed, ready gives true,
// claimed, claimed gives false. Null entries are skipped, and no session means an empty list and a
// disabled button.
void MyCharacterInfoView::RefreshVipClaimAllButton() {
  platform::Button* button = claimAllButton.get();
  if (!button) return;
  ISession* session = platform::Service<ISession>::Get();
  const auto rewards = session ? session->dailyRewards()
                               : std::vector<std::shared_ptr<KDR::DataModels::BaseModels::PlayerDailyReward>>{};
  button->SetInteractable(std::any_of(rewards.begin(), rewards.end(),
                                      [](const auto& r) { return r && r->rewardState == RewardState::Ready; }));
}

// Sends the request and leaves the button as it is; its state changes when
// RefreshVipClaimAllButton next reads the session's rewards.
void MyCharacterInfoView::OnClickVipClaimAll() {
  ISession* session = platform::Service<ISession>::Get();
  if (ILocalPlayer* me = session ? session->myCharacter() : nullptr)
    me->RequestClaimDailyReward(session->GetApiToken(), -1);
}

// Level and experience come from the session, or are 0 without one; only the trophies come from
// the caller.
void MyCharacterInfoView::OnGetVipProgress(int32_t trophies) {
  ISession* session = platform::Service<ISession>::Get();
  const int32_t level = session ? session->myVipLevel() : 0;
  const float exp = session ? session->myVipExp() : 0;
  const float next = session ? session->myVipNextExp() : 0;
  SceneUtils::SetText(progressTitle, DialogText::Get(1233) + std::to_string(level));
  if (platform::Slider* slider = progressSlider.get()) {
    // The range is set before the value, so the value is placed on the new scale: 30 of 120
    // experience fills a quarter of the bar.
    slider->SetMinValue(0);
    slider->SetMaxValue(next);
    slider->SetValue(exp);
  }
  SceneUtils::SetText(progressText, KDR::Numeric::ToText(exp) + "/" + KDR::Numeric::ToText(next));
  if (VipInfo* vip = vipInfo.get()) vip->SetPlayerVipLevel(static_cast<float>(level));
  // Counts below 1 show as "0", so a negative count such as -5 never appears.
  SceneUtils::SetText(trophyText, trophies < 1 ? std::string("0") : std::to_string(trophies));
  // A hidden VIP list only gets its new level here; OnTabChangeComplete refreshes it when its tab
  // is opened.
  if (currentTab_ == TAB_VIP)
    if (VipInfo* vip = vipInfo.get()) vip->Refresh();
}
