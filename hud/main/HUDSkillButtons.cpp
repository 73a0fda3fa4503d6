/*
 * Draws the artifact, potion, equipment-set and protection buttons from the local player's state,
 * and turns taps on them into checks followed by a request. A tap does not start a wait: OnSkill,
 * SetArtifactChange and SetSwitchSetPendingTime do. The flags cooldownComplete and
 * equipmentSetCooldownComplete join the two sides, since a running wait clears its flag and the
 * display method that next finds the wait over unlocks the buttons once and sets it. The display
 * methods must therefore be called repeatedly, and the set delay moves only through
 * CountDownSwitchSetPendingTime.
 */
#include "hud/main/HUDSkillButtons.h"

#include <algorithm>
#include <cmath>

#include "core/storage/LocalPrefKeys.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/model/ModelEnums.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "events/ports/ISession.h"
#include "hud/framework/HUDCooldownElement.h"
#include "hud/framework/HUDLogger.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "platform/engine/Service.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/IItemUI.h"
#include "world/records/EquipmentSetRules.h"

using KDR::DataModels::BaseModels::EquipmentType;
using KDR::DataModels::BaseModels::VipBonusType;

namespace {

using hudfeature::LocalPlayer;
using hudfeature::SetText;

int32_t ApiToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

// Cooldown end times are compared with the hub's clock; the platform clock stands in only while
// there is no hub.
platform::DateTime Now() {
  const auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  return hub ? hub->CurrentTime() : platform::DateTime::Now();
}

bool HasVip(const ILocalPlayer& player, VipBonusType bonus) { return player.GetTotalVipStatValue(bonus) != 0; }

// Calls SetActive only on a real change, so the display methods can run again and again without
// toggling objects.
void ShowObject(platform::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

template <class T>
void ShowComponent(const platform::Ref<T>& ref, bool on) {
  if (T* c = ref.get()) ShowObject(&c->gameObject(), on);
}

// Rounds up, so a running delay never reads as zero: 1.2 gives "2s" and 0.3 gives "1s".
void SetPendingText(std::string& out, float pending) {
  out.clear();
  KDR::Numeric::AppendD(out, KDR::Numeric::CeilToInt(pending));
  out += 's';
}

}  // namespace

// Zero or less ends the delay but leaves the flag alone, so the next DisplayCooldownEquipmentSet
// still finds it false and unlocks the buttons.
void HUDSkillButtons::SetSwitchSetPendingTime(float seconds) {
  switchSetPendingTime_ = seconds;
  if (seconds > 0) equipmentSetCooldownComplete = false;
}

// The last step may end below zero, for example 0.01 less a dt of 0.03, so readers test for
// greater than zero.
void HUDSkillButtons::CountDownSwitchSetPendingTime(float dt) {
  if (switchSetPendingTime_ > 0) switchSetPendingTime_ -= dt;
}

// ---- the artifact skill

void HUDSkillButtons::SetIconMaterialGrey(bool grey) {
  UIManager* ui = UIManager::instance();
  platform::Image* icon = artifactIcon.get();
  if (!ui || !icon) return;
  if (grey)
    ui->SetMaterialGrey(icon);
  else
    ui->SetMaterialDefault({platform::Ref<platform::Graphic>(icon)});
}

// Greys and locks the artifact button, then hands over to DisplayCooldown after 0.2 seconds.
// Clearing cooldownComplete at the end is what lets the button unlock: DisplayCooldown calls
// SetSkillReady only while the flag is false, so an artifact with no cooldown would otherwise stay
// grey.
platform::Routine HUDSkillButtons::GreyForAMoment(bool reloadCooldown) {
  SetIconMaterialGrey(true);
  if (platform::Button* button = artifactButton.get()) button->SetInteractable(false);
  co_yield KDRCoroutines::WaitFor(0.2f);
  if (reloadCooldown) GetLocalCooldown();
  cooldownComplete = false;
}

void HUDSkillButtons::SetArtifactChange() {
  const ILocalPlayer* player = LocalPlayer();
  if (!player) return;
  const EquipmentRef artifact = player->GetWornEquipment(EquipmentType::Artifact);
  if (!artifact) {
    ResetArtifactSkillUI();
    return;
  }
  UIExtension::DisplayEquipmentUI(*artifact, artifactIcon.get(), artifactBg.get());
  view_.SetHUDElementActive(HUDElementId::ArtifactSkill, artifactParent.get(), true);
  // A second change within the 0.2 seconds replaces the waiting routine, so the wait counts from
  // the latest change.
  if (artifactChageRoutine_) view_.StopCoroutine(artifactChageRoutine_);
  artifactChageRoutine_ = view_.StartCoroutine(GreyForAMoment(true));
}

void HUDSkillButtons::OnSkill() {
  if (skillRoutine_) view_.StopCoroutine(skillRoutine_);
  skillRoutine_ = view_.StartCoroutine(GreyForAMoment(false));
  HUDLogger::Log("View", "Skill used");
}

// Holds the full length of the cooldown, by which DisplayCooldown divides the time left. It is
// saved per region and user name, so one character does not read another's value; without a local
// player only the value in memory changes.
void HUDSkillButtons::SetLocalCooldown(float value) {
  localCooldown = value;
  if (const ILocalPlayer* player = LocalPlayer()) {
    const ISession* session = platform::Service<ISession>::Get();
    LocalPrefKeys::LocalCooldown(session ? session->activeRegionId() : std::string(), player->userName()).Save(value);
  }
}

float HUDSkillButtons::GetLocalCooldown() {
  if (const ILocalPlayer* player = LocalPlayer()) {
    const ISession* session = platform::Service<ISession>::Get();
    localCooldown =
        LocalPrefKeys::LocalCooldown(session ? session->activeRegionId() : std::string(), player->userName()).Load();
  }
  return localCooldown;
}

void HUDSkillButtons::DisplayCooldown() {
  const ILocalPlayer* player = LocalPlayer();
  if (!player) return;
  if (!player->GetWornEquipment(EquipmentType::Artifact)) {
    ShowComponent(cooldownImage, false);
    ShowComponent(cooldownTime, false);
    return;
  }
  const std::string next = player->nextTimeUseSkill();
  if (next.empty()) {
    if (!cooldownComplete) SetSkillReady();
    return;
  }
  const platform::TimeSpan left = KDR::DataModel::Utils::DataUtils::StringToTime(next) - Now();
  if (left.ticks <= 0) {
    if (!cooldownComplete) SetSkillReady();
    return;
  }
  // Cleared on each pass, so a cooldown that began without OnSkill also ends in SetSkillReady.
  cooldownComplete = false;
  if (platform::Image* fill = cooldownImage.get()) {
    // A cooldown of unknown length shows a full fill.
    const float amount = localCooldown > 0 ? static_cast<float>(left.TotalSeconds()) / localCooldown : 1.0f;
    // With 3 of 12 seconds left the fill is 0.25. The clamp covers a saved length shorter than the
    // time left: 15 over 12 would give 1.25.
    fill->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
    ShowObject(&fill->gameObject(), true);
  }
  SetText(cooldownTime.get(), HUDCooldownElement::CooldownText(left));
  ShowComponent(cooldownTime, true);
}

// DisplayCooldown guards this call with cooldownComplete, so the reset and the write to the saved
// settings happen once per cooldown rather than on each pass.
void HUDSkillButtons::SetSkillReady() {
  cooldownComplete = true;
  if (platform::Image* fill = cooldownImage.get()) fill->SetFillAmount(0);
  ShowComponent(cooldownImage, false);
  SetText(cooldownTime.get(), "");
  ShowComponent(cooldownTime, false);
  SetIconMaterialGrey(false);
  if (platform::Button* button = artifactButton.get()) button->SetInteractable(true);
  SetLocalCooldown(0);
  HUDLogger::Log("View", "Skill ready");
}

// Puts the button in its state for an empty slot. Unlike SetSkillReady it leaves the button
// locked, restores the default icon and hides the whole element.
void HUDSkillButtons::ResetArtifactSkillUI() {
  // A routine left waiting would reload the cooldown and clear cooldownComplete after this reset.
  if (artifactChageRoutine_) view_.StopCoroutine(artifactChageRoutine_);
  artifactChageRoutine_ = {};
  cooldownComplete = true;
  if (LocalPlayer()) SetLocalCooldown(0);
  if (platform::Image* icon = artifactIcon.get()) icon->SetSprite(defaultArtifactIcon);
  ShowComponent(cooldownImage, false);
  ShowComponent(cooldownTime, false);
  if (platform::Image* fill = cooldownImage.get()) fill->SetFillAmount(0);
  SetText(cooldownTime.get(), "");
  SetIconMaterialGrey(false);
  if (platform::Button* button = artifactButton.get()) button->SetInteractable(false);
  view_.SetHUDElementActive(HUDElementId::ArtifactSkill, artifactParent.get(), false);
}

void HUDSkillButtons::OnClickUseSkill() {
  if (UIManager* ui = UIManager::instance()) ui->SetLastTimeClick();
  ILocalPlayer* player = LocalPlayer();
  if (!player || !player->GetWornEquipment(EquipmentType::Artifact)) return;
  if (!player->CanAttackPlayer()) {
    view_.Notify(321, false);
    return;
  }
  if (!player->IsStandingOnPVP()) {
    view_.Notify(516, false);
    return;
  }
  const std::string next = player->nextTimeUseSkill();
  // A tap during the cooldown is dropped without a notice. The exact end time already counts as
  // ready, as it does in DisplayCooldown.
  if (!next.empty() && Now() < KDR::DataModel::Utils::DataUtils::StringToTime(next)) return;
  player->RequestUseSkill(ApiToken());
}

// ---- the potion shortcut

void HUDSkillButtons::LoadPotionShortcut(const std::vector<EquipmentRef>& items) {
  auto* slot = dynamic_cast<IItemUI*>(potionShortcut.get());
  // The first match in list order wins, whichever of the two kinds it is; null entries are
  // skipped.
  const auto potion = std::find_if(items.begin(), items.end(), [](const EquipmentRef& item) {
    return item && (item->itemId == kPotionItemId || item->itemId == kLargePotionItemId);
  });
  // Stores the id of this one item, not its itemId, and empties it when no potion is left so that
  // PotionItemId does not return a stale one.
  potionItemId_ = potion != items.end() ? (*potion)->id.str() : std::string();
  if (potion != items.end()) {
    if (slot) slot->LoadData(*potion);
    view_.SetHUDItemActive(HUDElementId::PotionSkill, potionShortcut.get(), true);
  } else {
    if (slot) slot->ClearAndDeActive();
    view_.SetHUDItemActive(HUDElementId::PotionSkill, potionShortcut.get(), false);
  }
}

void HUDSkillButtons::OnRequestUsePotion(const EquipmentRef& item) {
  if (!item) {
    HUDLogger::LogError("View", "OnRequestUsePotion: Equipment is null");
    return;
  }
  if (item->id.empty()) {
    HUDLogger::LogError("View", "OnRequestUsePotion: Equipment id is empty");
    return;
  }
  if (ILocalPlayer* player = LocalPlayer()) player->RequestUseItem(item->id, ApiToken(), "");
}

// ---- the equipment sets

std::vector<TabButtonUI*> HUDSkillButtons::SetButtons() const {
  // Missing buttons are left out, so a position here is not a set index: without the first button,
  // position 0 holds the button of set 2.
  std::vector<TabButtonUI*> out;
  for (const auto* b : {&buttonEquipmentSet1, &buttonEquipmentSet2, &buttonEquipmentSet3})
    if (TabButtonUI* button = b->get()) out.push_back(button);
  return out;
}

// Takes a zero-based index, so 2 is the third set. The delay is tested before the bonuses, so a
// tap during it shows the seconds left and does not lead to a purchase. Sending the request does
// not start the delay; SetSwitchSetPendingTime has to be called for that.
void HUDSkillButtons::OnSwitchEquipmentSet(int index) {
  ILocalPlayer* player = LocalPlayer();
  ISession* session = platform::Service<ISession>::Get();
  if (!player || !session || index < 0 || index > 2) return;
  if (switchSetPendingTime_ > 0) {
    std::string seconds;
    SetPendingText(seconds, switchSetPendingTime_);
    if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
      notices->ShowMiddleNotice(KDR::Numeric::FormatText(UIManager::GetDialog(1340), seconds));
    return;
  }
  // Used by both bonus checks: the first runs it from the notice's callback, the second straight
  // after its notice.
  auto buyBonus = [&view = view_](VipBonusType bonus) {
    if (UIManager* m = UIManager::instance()) m->NavigationToBuyAuto(&view, static_cast<int32_t>(bonus));
  };
  if (!HasVip(*player, VipBonusType::EquipmentSet)) {
    view_.Notify(1404, true, [buyBonus] { buyBonus(VipBonusType::EquipmentSet); });
    return;
  }
  if (index == 2 && !HasVip(*player, VipBonusType::EquipmentSet3)) {
    view_.Notify(1331, false);
    buyBonus(VipBonusType::EquipmentSet3);
    return;
  }
  const auto sets = session->equipmentSetDatas();
  // The sets come from the server: an index it did not send is refused, not read past the end.
  if (static_cast<std::size_t>(index) >= sets.size() || !sets[static_cast<std::size_t>(index)]) {
    HUDLogger::LogError("View", KDR::Numeric::FormatText("OnSwitchEquipmentSet: no equipment set {0}", index));
    return;
  }
  const auto& set = *sets[static_cast<std::size_t>(index)];
  const std::string setId = set.id;
  const bool same = setId == session->activeEquipmentSetId();
  // A tap on the set already active sends a request only if CanReapply agrees, given the items in
  // the three containers.
  if (same) {
    using C = ILocalPlayer::ItemContainer;
    const auto equipped = player->GetContainerItems(C::Equipped);
    const auto inventory = player->GetContainerItems(C::Inventory);
    const auto collection = player->GetContainerItems(C::Collection);
    if (!EquipmentSetRules::CanReapply(set, &equipped, &inventory, &collection)) return;
  }
  if (same || !set.equipmentInSets.empty()) {
    player->RequestSwitchEquipmentSet(setId, ApiToken());
    return;
  }
  // Reached only for an inactive set with no items. One callback opens the character window at
  // that set's tab, the other switches anyway. Both can run after this method has returned, so
  // they hold copies of index and setId and look up the manager or player afresh.
  view_.Notify(
      1391,
      [index] {
        if (UIManager* m = UIManager::instance())
          if (auto* window = dynamic_cast<ICharacterInfoWindow*>(m->OpenViewWith<ICharacterInfoWindow>()))
            window->MoveToCorrectEquipmentSetTab(index);
      },
      [setId] {
        if (ILocalPlayer* p = LocalPlayer()) p->RequestSwitchEquipmentSet(setId, ApiToken());
      });
}

void HUDSkillButtons::DisplayCooldownEquipmentSet() {
  if (!LocalPlayer()) return;
  if (switchSetPendingTime_ > 0) {
    equipmentSetCooldownComplete = false;
    std::string seconds;
    SetPendingText(seconds, switchSetPendingTime_);
    for (TabButtonUI* button : SetButtons()) {
      if (platform::Image* fill = button->uiImage.get()) {
        // Half the seconds is the share of the default delay of 2: 2 gives a full fill, 0.5 gives
        // 0.25.
        fill->SetFillAmount(switchSetPendingTime_ * 0.5f);
        ShowObject(&fill->gameObject(), true);
      }
      SetText(button->text.get(), seconds);
      ShowComponent(button->text, true);
      if (BlockInteractable* block = button->blockInteractable.get()) block->Disable(true);
    }
    return;
  }
  if (!equipmentSetCooldownComplete) SetSkillEquipmentSetReady();
}

// Undoes the fill, text and block that DisplayCooldownEquipmentSet put on the buttons.
void HUDSkillButtons::SetSkillEquipmentSetReady() {
  equipmentSetCooldownComplete = true;
  for (TabButtonUI* button : SetButtons()) {
    if (platform::Image* fill = button->uiImage.get()) {
      fill->SetFillAmount(0);
      ShowObject(&fill->gameObject(), false);
    }
    SetText(button->text.get(), "");
    ShowComponent(button->text, false);
    if (BlockInteractable* block = button->blockInteractable.get()) block->Enable(true);
  }
  HUDLogger::Log("View", "Skill EquipmentSet ready");
}

void HUDSkillButtons::DisplayEquipmentSet3() {
  const ILocalPlayer* player = LocalPlayer();
  // The beginner land hides the third set whatever the bonus says, as it hides the other two.
  const bool show = player && !player->IsInBeginnerLand() && view_.CurrentLand() != HUDView::LandType::BeginnerLand &&
                    HasVip(*player, VipBonusType::EquipmentSet3);
  view_.SetHUDTabButtonActive(HUDElementId::EquipmentSet3Skill, buttonEquipmentSet3.get(), show);
}

// Decides about the button only; the protection widget is switched by EnableProtectionIcon and
// DisableProtectionIcon.
void HUDSkillButtons::DisplayProtectionTime() {
  const ILocalPlayer* player = LocalPlayer();
  const bool show = player && player->protectionTime() > 0 && !player->IsInBeginnerLand();
  view_.SetHUDTabButtonActive(HUDElementId::ProtectionSkill, endProtectionButton.get(), show);
}

// Applies the caller's choice without looking at the time or the land, so a later
// DisplayProtectionTime can overrule it.
void HUDSkillButtons::SetActiveEndProtectionButton(bool active) {
  view_.SetHUDTabButtonActive(HUDElementId::ProtectionSkill, endProtectionButton.get(), active);
}

void HUDSkillButtons::EnableProtectionIcon() {
  SetActiveEndProtectionButton(true);
  HUDView::SetActiveReload(protectionUi.get(), true);
}

void HUDSkillButtons::DisableProtectionIcon() {
  SetActiveEndProtectionButton(false);
  HUDView::SetActiveReload(protectionUi.get(), false);
}

// The request waits for the notice's callback, which looks the player up again because it may be
// gone by then.
void HUDSkillButtons::OnEndProtection() {
  if (UIManager* ui = UIManager::instance()) ui->SetLastTimeClick();
  view_.Notify(17, true, [] {
    if (ILocalPlayer* player = LocalPlayer()) player->RequestEndProtection(ApiToken());
  });
}
