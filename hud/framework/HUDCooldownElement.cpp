/*
 * Turns the player's next-use time into a fill, a countdown text and a ready or disabled look on
 * both HUD sides. A changed artifact or a used skill greys the buttons and starts a short
 * coroutine, while refreshes run the countdown, which compares the next-use time with the current
 * time. The flag cooldownComplete_ joins the two paths: the coroutines clear it, and the countdown
 * sets it through the ready look, which is therefore drawn once per cooldown. The stored full
 * length serves to scale the fill and does not decide when the skill is ready.
 */
#include "hud/framework/HUDCooldownElement.h"

#include <exception>

#include "core/scene/SceneUtilsWidgets.h"
#include "core/storage/LocalPrefKeys.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/model/ModelEnums.h"
#include "data/ports/IDataHub.h"
#include "data/records/Equipment.h"
#include "events/ports/ISession.h"
#include "hud/framework/HUDLogger.h"
#include "platform/engine/Service.h"
#include "platform/media/Animator.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"

using KDR::Numeric::AppendD;
using KDR::Numeric::FormatText;
namespace SceneUtils = KDR::Scene::SceneUtils;

namespace {

constexpr std::string_view kCategory = "Cooldown";

// The region part of the storage key. Saving and loading both build the key through here, so a
// length saved under one region is not read back under another.
std::string CooldownKeyRegion() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->activeRegionId() : std::string();
}

void SetFill(const platform::Ref<platform::Image>& image, float value) {
  if (platform::Image* i = image.get()) i->SetFillAmount(value);
}

}  // namespace

// Shows the two largest units, without zero padding: 5400 s gives "1h30", 125 s gives "2m5" and 45
// s gives "45". The limits belong to the larger unit, so exactly 60 s reads "1m0".
std::string HUDCooldownElement::CooldownText(platform::TimeSpan left) {
  const double seconds = left.TotalSeconds();
  std::string text;
  if (seconds >= 3600) {
    // Whole hours, so a cooldown of a day or more does not wrap to 0h.
    AppendD(text, static_cast<int64_t>(left.TotalHours()));
    text += 'h';
    AppendD(text, left.Minutes());
  } else if (seconds >= 60) {
    AppendD(text, left.Minutes());
    text += 'm';
    AppendD(text, left.Seconds());
  } else {
    AppendD(text, left.Seconds());
  }
  return text;
}

void HUDCooldownElement::OnInitialize() {
  elementType = HUDElementType::CooldownDisplay;
  // Both sides stay hidden until OnArtifactChanged finds a worn artifact.
  ShowContainers(false);
  HUDLogger::Log(kCategory, FormatText("Cooldown element '{0}' initialized", elementId));
}

void HUDCooldownElement::OnRefresh() {
  if (MyCharacter()) Countdown();
}

// Works from the player's next-use time on each call instead of counting down a timer, so missed
// refreshes cause no drift. An empty time and one already reached both mean ready.
void HUDCooldownElement::Countdown() {
  const ILocalPlayer* player = MyCharacter();
  const std::string next = player ? player->nextTimeUseSkill() : std::string();
  if (next.empty()) {
    // The flag keeps ShowReady, which also writes to storage and restarts the animation, from
    // running on each refresh while the skill is ready.
    if (!cooldownComplete_) ShowReady();
    return;
  }
  localNextTimeUseSkill_ = KDR::DataModel::Utils::DataUtils::StringToTime(next);
  const KDR::DataModels::BaseModels::IDataHub* hub = BattleMgr();
  // The hub's clock is preferred; DateTime::Now() stands in while no hub runs.
  const platform::DateTime now = hub ? hub->CurrentTime() : platform::DateTime::Now();
  const platform::TimeSpan left = localNextTimeUseSkill_ - now;
  if (left.ticks <= 0) {
    if (!cooldownComplete_) ShowReady();
    return;
  }
  // Cleared while time is left, so that the refresh that finds the time used up calls ShowReady.
  cooldownComplete_ = false;
  // Nothing stored for the full length: the fill stays full.
  const float fill = localCooldown_ > 0 ? static_cast<float>(left.TotalSeconds()) / localCooldown_ : 1.0f;
  const std::string text = CooldownText(left);
  for (Side* side : {&normal, &mini}) {
    SetFill(side->cooldownImage, fill);
    SceneUtils::SetText(side->cooldownTime, text);
  }
}

// Undoes ShowDisabled: takes the material off the icon, makes the button clickable again and plays
// its "Active" animation.
void HUDCooldownElement::ShowReady() {
  cooldownComplete_ = true;
  for (Side* side : {&normal, &mini}) {
    SetFill(side->cooldownImage, 0);
    SceneUtils::SetText(side->cooldownTime, "");
    if (platform::Image* icon = side->artifactIcon.get()) icon->SetMaterial(nullptr);
    if (platform::Button* button = side->artifactButton.get()) {
      button->SetInteractable(true);
      if (auto* animator = button->GetComponent<platform::Animator>()) animator->Play("Active");
    }
  }
  // Resets the stored length too. Until a new length is set or loaded, a following countdown shows
  // a full fill.
  SetLocalCooldown(0);
  HUDLogger::Log(kCategory, "Skill ready");
}

// Leaves cooldownComplete_ alone; the coroutines clear it after their wait so that ShowReady can
// lift this look again. Without a UIManager the buttons are still disabled, but the icons keep
// their material.
void HUDCooldownElement::ShowDisabled() {
  const UIManager* ui = UIManager::instance();
  for (Side* side : {&normal, &mini}) {
    if (platform::Button* button = side->artifactButton.get()) button->SetInteractable(false);
    if (ui) ui->SetMaterialGrey(side->artifactIcon.get());
  }
}

void HUDCooldownElement::ShowContainers(bool visible) {
  SceneUtils::SetActive(normal.artifactParent, visible);
  SceneUtils::SetActive(mini.artifactParent, visible);
}

void HUDCooldownElement::SetLocalCooldown(float value) {
  // Set before the checks below, so the fill scales correctly in this run even without a player or
  // when saving fails. With 120 set and 30 s left, the fill is 0.25.
  localCooldown_ = value;
  const ILocalPlayer* player = MyCharacter();
  if (!player) return;
  try {
    LocalPrefKeys::LocalCooldown(CooldownKeyRegion(), player->userName()).Save(value);
  } catch (const std::exception& e) {
    HUDLogger::LogError(kCategory, FormatText("Saving the cooldown failed: {0}", e.what()));
  }
}

// Refreshes the field from storage when there is a player, else answers the value last held in
// memory.
float HUDCooldownElement::GetLocalCooldown() {
  if (const ILocalPlayer* player = MyCharacter())
    localCooldown_ = LocalPrefKeys::LocalCooldown(CooldownKeyRegion(), player->userName()).Load();
  return localCooldown_;
}

void HUDCooldownElement::OnArtifactChanged() {
  const ILocalPlayer* player = MyCharacter();
  if (!player) return;
  const auto artifact = player->GetWornEquipment(KDR::DataModels::BaseModels::EquipmentType::Artifact);
  if (!artifact) {
    ShowContainers(false);
    // Makes the next countdown that finds no time left draw the ready look afresh, whatever the
    // buttons showed before.
    cooldownComplete_ = false;
    HUDLogger::Log(kCategory, "No artifact equipped, hiding cooldown UI");
    return;
  }
  for (Side* side : {&normal, &mini})
    UIExtension::DisplayEquipmentUI(*artifact, side->artifactIcon.get(), side->artifactBg.get());
  ShowContainers(true);
  // Stops the earlier run, so that quick changes in a row do not leave several delayed updates
  // pending.
  if (artifactChangeRoutine_) StopCoroutine(artifactChangeRoutine_);
  artifactChangeRoutine_ = StartCoroutine(AfterArtifactChange());
  HUDLogger::Log(kCategory, "Artifact changed, updating UI");
}

void HUDCooldownElement::OnSkillUsed() {
  if (skillRoutine_) StopCoroutine(skillRoutine_);
  skillRoutine_ = StartCoroutine(AfterSkillUse());
  HUDLogger::Log(kCategory, "Skill used, starting cooldown");
}

void HUDCooldownElement::ReadNextUse() {
  if (const ILocalPlayer* player = MyCharacter())
    localNextTimeUseSkill_ = KDR::DataModel::Utils::DataUtils::StringToTime(player->nextTimeUseSkill());
}

platform::Routine HUDCooldownElement::AfterArtifactChange() {
  ShowDisabled();
  co_yield KDRCoroutines::WaitFor(0.2f);
  // Loads the length kept for this region and account, so a recharge already under way gets a
  // scaled fill.
  GetLocalCooldown();
  ReadNextUse();
  // Needed to leave the disabled look: were the flag still true, a countdown with no time left
  // would skip ShowReady and the button would stay grey.
  cooldownComplete_ = false;
}

// Unlike AfterArtifactChange, this does not load the stored length: the value in memory, as last
// given to SetLocalCooldown, stays in force.
platform::Routine HUDCooldownElement::AfterSkillUse() {
  ShowDisabled();
  co_yield KDRCoroutines::WaitFor(0.2f);
  ReadNextUse();
  cooldownComplete_ = false;
}
