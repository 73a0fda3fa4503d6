#pragma once
// An on-screen element that leads to a gated feature. Its button, when it has one, runs its own
// listeners only while the feature is unlocked.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/widgets/Selectable.h"
#include "ui/gating/FeatureRegister.h"

class RouteElementUI : public platform::Component {
 public:
  RouteElementType elementType = RouteElementType::HUD;
  platform::Ref<platform::Button> button;
  platform::Ref<platform::GameObject> mainGO, notifyGO;
  FeatureId featureId = FeatureId::Shop;

  // Moves the button's listeners behind a check of the feature at click time.
  void CheckCanAccessFeature(FeatureId id, std::function<void()> onDenied);
};
