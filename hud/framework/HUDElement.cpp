/*
 * Holds the state machine shared by the element kinds: public calls check the state and then run
 * the kind's hooks. A state change stores the new state, tells the hook and applies visibility, in
 * that order. Lock is left through Unlock alone, which leads to Off.
 */
#include "hud/framework/HUDElement.h"

#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "events/ports/ISession.h"
#include "hud/framework/HUDLogger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

using KDR::Numeric::FormatText;

void HUDElement::Initialize() {
  if (isInitialized) {
    HUDLogger::LogError("Element", FormatText("Element '{0}' already initialized, skipping", elementId));
    return;
  }
  HUDLogger::Log("Element", FormatText("Initializing element: {0} (type={1})", elementId, elementType));
  OnInitialize();
  // Set after the hook, so IsInitialized() is still false while OnInitialize runs.
  isInitialized = true;
  HUDLogger::Log("Element", FormatText("Element '{0}' initialized successfully", elementId));
}

void HUDElement::Refresh() {
  if (currentState == HUDElementState::Lock) return;
  OnRefresh();
}

void HUDElement::SetState(HUDElementState newState) {
  if (newState == currentState) {
    // Setting the same state again skips the hook but reapplies visibility, which corrects an
    // object that was shown or hidden from elsewhere. This holds for Lock as well.
    ApplyVisibility();
    return;
  }
  if (currentState == HUDElementState::Lock) {
    HUDLogger::Log("Element", FormatText("Element '{0}' is LOCKED, cannot change to {1}", elementId, newState));
    return;
  }
  const HUDElementState oldState = currentState;
  // Stored before the hook, so listeners that ask for CurrentState() see the new state.
  currentState = newState;
  OnStateChanged(oldState, newState);
  ApplyVisibility();
}

void HUDElement::Unlock() {
  if (currentState != HUDElementState::Lock) return;
  HUDLogger::Log("Element", FormatText("Unlocking element: {0}", elementId));
  // Written directly because SetState refuses to leave Lock. To show the element again, a caller
  // must follow with SetState(On).
  currentState = HUDElementState::Off;
  OnStateChanged(HUDElementState::Lock, HUDElementState::Off);
  ApplyVisibility();
}

void HUDElement::HandleClick() {
  if (currentState != HUDElementState::On) return;
  HUDLogger::Log("Element", FormatText("Element '{0}' clicked", elementId));
  OnClicked();
}

void HUDElement::ApplyVisibility() {
  const bool visible = currentState == HUDElementState::On;
  if (gameObject().activeSelf() != visible) gameObject().SetActive(visible);
}

ILocalPlayer* HUDElement::MyCharacter() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

KDR::DataModels::BaseModels::IDataHub* HUDElement::BattleMgr() {
  return platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
}
