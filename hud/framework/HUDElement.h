#pragma once
// One widget of the HUD that the layout system shows and hides. An element is created Off and
// uninitialised; Lock hides it and refuses every other state until Unlock. The element kinds
// override the hooks; the public operations are the only way in.
#include "hud/framework/HUDElementId.h"
#include "platform/engine/Component.h"

class ILocalPlayer;
namespace KDR::DataModels::BaseModels {
class IDataHub;
}

class HUDElement : public platform::Component {
 public:
  // Set on the widget.
  HUDElementId elementId = HUDElementId::None;
  // Set on the widget; most kinds set their own in their initialisation.
  HUDElementType elementType = HUDElementType::Button;

  HUDElementId ElementId() const { return elementId; }
  HUDElementType ElementType() const { return elementType; }
  HUDElementState CurrentState() const { return currentState; }
  bool IsInitialized() const { return isInitialized; }

  // The kind's one-time set-up; a second call only logs.
  void Initialize();
  // Redraws from game state unless locked.
  void Refresh();
  void SetState(HUDElementState newState);
  // Lock to Off; nothing in another state.
  void Unlock();
  // A click acts only while the element is On.
  void HandleClick();

 protected:
  // Only the element kinds are made.
  HUDElement() = default;

  virtual void OnInitialize() {}
  virtual void OnRefresh() {}
  virtual void OnStateChanged(HUDElementState oldState, HUDElementState newState) { (void)oldState, (void)newState; }
  virtual void OnClicked() {}
  // Shows the element's own object exactly in On.
  virtual void ApplyVisibility();

  // The session's local player, or null without a session or a character.
  static ILocalPlayer* MyCharacter();
  // The data hub, or null while none runs.
  static KDR::DataModels::BaseModels::IDataHub* BattleMgr();

  HUDElementState currentState = HUDElementState::Off;
  bool isInitialized = false;
};
