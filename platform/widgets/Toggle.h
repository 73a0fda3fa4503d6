#pragma once
// An on/off control, and the group that keeps at most one of its toggles on (exactly one unless
// switching all off is allowed).
#include <vector>

#include "platform/widgets/Selectable.h"

namespace platform {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Sets the state and tells the listeners. In an active group, turning one on turns the others off;
  // turning the group's last one off is refused unless the group allows it, and the listeners then
  // hear the unchanged on state again (tab bars refresh on it). Setting the state it has does nothing.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  // The checkmark or other graphic that shows the state: drawn while the toggle is on.
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);

  // A press: flips the state unless the toggle is inactive or not interactable; answers whether it did.
  bool Click();
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowState();
  void Register(ToggleGroup* group, bool setMemberValue);

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

class ToggleGroup : public UIBehaviour {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  // Turns every toggle of the group off except `toggle`.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // With switching off not allowed, turns the first toggle on when none is; with several on, keeps the first.
  void EnsureValidState();
  std::vector<Toggle*> toggles() const;

 protected:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
