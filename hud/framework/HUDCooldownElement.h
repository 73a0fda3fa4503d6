#pragma once
// The skill button of the worn artifact, on the Normal and the Minimize HUD at once: its icon, a
// radial fill and a countdown while the skill recharges, and the ready look once it can be used. The
// next use comes from the player's inventory; the full length of the cooldown (to scale the fill) is
// stored per server region and account.
#include <string>

#include "hud/framework/HUDElement.h"
#include "platform/engine/GameObject.h"
#include "platform/records/DateTime.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

class HUDCooldownElement : public HUDElement {
 public:
  // One HUD's copy of the button; every part may be unset.
  struct Side {
    platform::Ref<platform::GameObject> artifactParent;
    platform::Ref<platform::Button> artifactButton;
    platform::Ref<platform::Image> artifactIcon;
    platform::Ref<platform::Image> cooldownImage;
    platform::Ref<platform::Image> artifactBg;
    platform::Ref<platform::Text> cooldownTime;
  };
  Side normal;
  Side mini;

  // The countdown text: "{h}h{m}" from an hour on, "{m}m{s}" from a minute on, else "{s}".
  static std::string CooldownText(platform::TimeSpan left);

  void OnArtifactChanged();
  void OnSkillUsed();
  void SetLocalCooldown(float value);
  float GetLocalCooldown();
  bool IsCooldownComplete() const { return cooldownComplete_; }

 protected:
  void OnInitialize() override;
  void OnRefresh() override;

 private:
  void Countdown();
  void ShowReady();
  void ShowDisabled();
  void ShowContainers(bool visible);
  platform::Routine AfterArtifactChange();
  platform::Routine AfterSkillUse();
  void ReadNextUse();

  bool cooldownComplete_ = true;
  platform::DateTime localNextTimeUseSkill_;
  float localCooldown_ = 0;
  platform::RoutineHandle artifactChangeRoutine_;
  platform::RoutineHandle skillRoutine_;
};
