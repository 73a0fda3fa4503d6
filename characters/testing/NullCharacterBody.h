/*
 * Gives a body with no behaviour: queries return a value-initialised answer and commands drop
 * their arguments. No state links the two, so a position or sorting order set here cannot be read
 * back; a fake that needs the round trip overrides both sides.
 */
#pragma once
// A provider of ICharacterBody that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/ICharacterBody.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterBody : public ICharacterBody {
 public:
  bool IsInView() const override { return {}; }
  bool IsActive() const override { return {}; }
  platform::Vector3 Position() const override { return {}; }
  void SetPosition(platform::Vector3 position) override {}
  // An empty initialiser for a pointer is null, so a test whose code follows the visual root has
  // to supply one.
  platform::Transform* VisualRoot() override { return {}; }
  platform::Vector3 ChatAnchorOffset() const override { return {}; }
  bool HasAnimator() const override { return {}; }
  bool IsAnimatorActive() const override { return {}; }
  void PlayAnimation(int32_t stateHash) override {}
  void PlayAnimation(std::string_view stateName) override {}
  void SetAnimationSpeed(float speed) override {}
  int32_t SortingOrder() const override { return {}; }
  void SetSortingOrder(int32_t order) override {}
  void RefreshName() override {}
  void ReloadCharacterName() override {}
  platform::Color PlayerNameColor() const override { return {}; }
  void SetNameColor(platform::Color color) override {}
  void SetIcon(Icon icon, bool shown) override {}
  void SetOutline(bool enabled) override {}
  void OnUpdateStat(PlayerBehavior* player) override { (void)player; }
  // Null here means there is no signal to connect to, so a caller has to test the pointer first.
  KDR::Signal<PlayerBehavior*>* UpdateStatEvent() override { return nullptr; }
  void ShowRoyalty(float royalty) override { (void)royalty; }
};

#pragma GCC diagnostic pop
