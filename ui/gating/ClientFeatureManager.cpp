/*
 * Locks and unlocks client features by a progress score and applies the result to the UI elements
 * that lead to them. Awake claims the context's single instance and registers the configured
 * features; LoadFeatureRoutes then ties UI elements to them and puts a check in front of their
 * buttons. A score passed to OnLoadFeatureDataRuntime sets each feature's state and shows or hides
 * its elements. Clicks read that state again through CanAccess. Routes loaded after a score do not
 * change visibility until OnLoadDataUI next runs.
 */
#include "ui/gating/ClientFeatureManager.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "data/ports/INoticeManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/widgets/UIEvent.h"
#include "ui/gating/RouteElementUI.h"

using KDR::EnumName;
using KDR::Numeric::FormatText;

namespace {
platform::Ref<ClientFeatureManager>& Slot() {
  static const platform::ContextLocal<platform::Ref<ClientFeatureManager>> slot;
  return slot.Get();
}
}  // namespace

// ---- FeatureRegister

void FeatureRegister::Register(const FeatureConfigRef& config) {
  if (!config) return;
  // The first config for an id wins; a repeat is logged and dropped, leaving the existing state
  // and routes untouched.
  if (Contains(config->id)) {
    platform::Debug::LogWarning(FormatText("Feature {0} already registered!", EnumName(config->id)));
    return;
  }
  // Each Feature is allocated on its own, so a pointer returned by Get stays valid when the list
  // grows.
  features.push_back(std::make_unique<Feature>(config));
}

Feature* FeatureRegister::Get(FeatureId id) {
  for (auto& f : features)
    if (f->Id() == id) return f.get();
  return nullptr;
}

bool FeatureRegister::Contains(FeatureId id) const {
  for (const auto& f : features)
    if (f->Id() == id) return true;
  return false;
}

void FeatureRegister::CatchRoute(const FeatureRoute& featureRoute) {
  Feature* feature = Get(featureRoute.id);
  if (!feature) {
    platform::Debug::LogWarning(FormatText("Feature {0} doesn't exist!", EnumName(featureRoute.id)));
    return;
  }
  // Replaces earlier routes rather than adding to them. A null list becomes an empty one, so
  // OnLoadDataUI finds a list with nothing to switch.
  feature->featureRoute = featureRoute.routes ? featureRoute.routes : std::make_shared<RouteElementList>();
}

// ---- RouteElementUI

void RouteElementUI::CheckCanAccessFeature(FeatureId id, std::function<void()> onDenied) {
  featureId = id;
  platform::Button* own = button.get();
  if (!own) return;
  // A click event cannot be moved, so the button itself is taken aside: it stays on its object,
  // disabled, holding its listeners, and a new button in its place runs them behind the check.
  auto* guard = own->gameObject().AddComponent<platform::Button>();
  // The new button takes over the look and the interactable state of the old one, so a button that
  // was greyed out stays so.
  guard->SetInteractable(own->interactable());
  guard->SetTargetGraphic(own->targetGraphic());
  own->SetEnabled(false);
  platform::Ref<platform::Button> saved(own);
  // Access is checked at the click, not when the guard is installed, so a later change of state
  // needs no rewiring. With no manager running, the click counts as denied.
  guard->onClick.AddListener([id, saved, onDenied = std::move(onDenied)] {
    ClientFeatureManager* manager = ClientFeatureManager::Instance();
    if (manager && manager->CanAccess(id)) {
      if (platform::Button* b = saved.get()) b->onClick.Invoke();
    } else if (onDenied) {
      onDenied();
    }
  });
  // Later users of the element get the guard. Calling this again would wrap the guard in turn, and
  // a click would then have to pass both checks.
  button = guard;
}

// ---- ClientFeatureManager

ClientFeatureManager* ClientFeatureManager::Instance() { return Slot().get(); }

void ClientFeatureManager::Awake() {
  // A second instance removes its own object and returns before Init, so the first keeps its slot
  // and its register.
  if (Instance() && Instance() != this) {
    platform::Destroy(&gameObject());
    return;
  }
  Slot() = this;
  Init();
}

void ClientFeatureManager::OnDestroy() {
  // A duplicate being destroyed must not clear the slot that belongs to the first instance.
  if (Slot().get() == this) Slot() = nullptr;
}

void ClientFeatureManager::Init() {
  if (enableDebugLogs) platform::Debug::Log("ClientFeatureManager start initialize!");
  // Starts from an empty register, so running Init again drops the states and routes gathered so
  // far.
  register_ = std::make_unique<FeatureRegister>();
  LoadFeatureConfigs();
  if (enableDebugLogs) platform::Debug::Log("ClientFeatureManager initialize completed!");
}

void ClientFeatureManager::LoadFeatureConfigs() {
  if (!register_) register_ = std::make_unique<FeatureRegister>();
  for (const auto& config : featureConfigs) register_->Register(config);
}

bool ClientFeatureManager::CanAccess(FeatureId id) {
  Feature* feature = register_ ? register_->Get(id) : nullptr;
  // An unregistered feature counts as locked.
  if (!feature) return false;
  if (enableDebugLogs)
    platform::Debug::Log(
        FormatText("FeatureId: {0} | FeatureState: {1}", EnumName(id), EnumName(feature->runtime.state)));
  return feature->runtime.state == FeatureState::Unlocked;
}

void ClientFeatureManager::LoadFeatureRoutes(const std::vector<FeatureRoute>& featureRoutes) {
  if (!register_) register_ = std::make_unique<FeatureRegister>();
  for (const FeatureRoute& route : featureRoutes) {
    // For an unregistered id this only logs. The elements below still get their guard, and since
    // CanAccess is false for that id, their clicks are denied.
    register_->CatchRoute(route);
    if (!route.routes) continue;
    const FeatureId id = route.id;
    // The callback lives on in the buttons and may run after this manager is gone, so it holds a
    // Ref and checks it instead of capturing `this`.
    platform::Ref<ClientFeatureManager> self(this);
    std::function<void()> onDenied = [self, id] {
      if (ClientFeatureManager* m = self.get()) m->OnAccessDeniedFeature(id);
    };
    for (const auto& ref : *route.routes) {
      RouteElementUI* element = ref.get();
      if (!element) continue;
      switch (element->elementType) {
        case RouteElementType::MenuButton:
        case RouteElementType::TabButton:
        // Only these three kinds are guarded at the click; other elements are just shown or hidden
        // with the feature.
        case RouteElementType::ViewButton: element->CheckCanAccessFeature(id, onDenied); break;
        default: break;
      }
    }
  }
}

void ClientFeatureManager::OnAccessDeniedFeature(FeatureId) {
  // Without a notice manager a denied click passes silently.
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
    notices->Notify("Bạn chưa mở khóa tính năng này!", nullptr, nullptr);
}

void ClientFeatureManager::OnLoadFeatureDataRuntime(int32_t score) {
  if (!register_) return;
  // All states are settled before the UI pass, which reads them.
  for (const auto& feature : register_->GetAll()) EvaluateFeature(*feature, score);
  OnLoadDataUI();
}

void ClientFeatureManager::EvaluateFeature(Feature& feature, int32_t score) {
  switch (feature.config->forceState) {
    // A forced state ignores the score. Otherwise the threshold itself is enough: with
    // requireProgressScore 50, a score of 50 unlocks and 49 locks, and a lower score later locks
    // the feature again.
    case ForceFeatureState::None:
      feature.runtime.state =
          score >= feature.config->requireProgressScore ? FeatureState::Unlocked : FeatureState::Lock;
      break;
    case ForceFeatureState::ForceUnlock: feature.runtime.state = FeatureState::Unlocked; break;
    case ForceFeatureState::ForceLock: feature.runtime.state = FeatureState::Lock; break;
    default: break;  // a value that names no member leaves the state as it is
  }
}

void ClientFeatureManager::OnLoadDataUI() {
  if (!register_) return;
  for (const auto& feature : register_->GetAll()) {
    // Features that were never given routes have nothing to switch.
    if (!feature->featureRoute) continue;
    if (feature->runtime.state == FeatureState::Lock)
      ActiveFeatureRoutes(*feature->featureRoute, false);
    else if (feature->runtime.state == FeatureState::Unlocked)
      ActiveFeatureRoutes(*feature->featureRoute, true);
  }
}

// An element listed under two features ends up as the later one in GetAll() order sets it.
void ClientFeatureManager::ActiveFeatureRoutes(const RouteElementList& routes, bool isActive) {
  for (const auto& element : routes)
    KDR::Scene::SceneUtils::SetActive(platform::Ref<platform::Component>(element.get()), isActive);
}
