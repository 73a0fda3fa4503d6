#include "backend/analytics/AnalyticsManager.h"

#include <exception>
#include <typeinfo>

#include "backend/analytics/AppAnalyticsProvider.h"
#include "backend/analytics/AttributionProvider.h"
#include "backend/analytics/GameMetricsProvider.h"
#include "backend/analytics/MMOProvider.h"
#include "backend/analytics/PlatformDependencyCoordinator.h"
#include "backend/analytics/SocialAnalyticsProvider.h"
#include "core/utils/TypeName.h"
#include "events/ports/ISession.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

namespace KDR::Manager {

namespace {

platform::Ref<AnalyticsManager>& Registered() {
  static const platform::ContextLocal<platform::Ref<AnalyticsManager>> instance;
  return instance.Get();
}

// The class name without its namespaces, as the log lines name types.
std::string ShortName(const std::type_info& type) {
  std::string full = Demangle(type.name());
  const auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace

AnalyticsManager* AnalyticsManager::Instance() {
  auto& registered = Registered();
  if (!registered) {
    auto* created = platform::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    if (!registered) registered = created;
  }
  return registered.get();
}

void AnalyticsManager::Awake() {
  auto& registered = Registered();
  if (registered && registered.get() != this) {
    // Out of the scene at once, so it never starts; freed at the end of the frame.
    gameObject().SetActive(false);
    platform::Destroy(&gameObject());
    return;
  }
  registered = this;
  binding_.emplace(this);
  platform::DontDestroyOnLoad(&gameObject());
}

void AnalyticsManager::Start() { BeginInitialization(); }

void AnalyticsManager::Update() { mainThread_->Drain(); }

void AnalyticsManager::OnDestroy() {
  binding_.reset();
  if (Registered().get() == this) Registered() = nullptr;
}

void AnalyticsManager::BeginInitialization() {
  if (_initializationStarted) return;
  _initializationStarted = true;
  _initializationCompleted = false;
  _providers.clear();
  _gameMetricsInitCompleted = _appAnalyticsInitCompleted = _attributionInitCompleted = false;
  _socialAnalyticsInitCompleted = _mmoProviderInitCompleted = false;
  _gameMetricsInitState = _appAnalyticsInitState = _attributionInitState = "Pending";
  _socialAnalyticsInitState = _mmoProviderInitState = "Pending";
  StartCoroutine(InitializeProviders());
}

std::string AnalyticsManager::GetSdkInitializationSummary() const {
  return "GameMetrics=" + _gameMetricsInitState + "; " + "AppAnalytics=" + _appAnalyticsInitState + "; " +
         "Attribution=" + _attributionInitState + "; " + "SocialAnalytics=" + _socialAnalyticsInitState + "; " +
         "MMOProvider=" + _mmoProviderInitState;
}

void AnalyticsManager::AddProvider(std::shared_ptr<IAnalyticsProvider> provider) {
  if (!provider) return;
  for (const auto& p : _providers)
    if (p == provider) return;
  provider->Initialize();
  if (provider->IsInitialized()) _providers.push_back(std::move(provider));
}

void AnalyticsManager::RemoveProvider(const IAnalyticsProvider* provider) {
  for (auto it = _providers.begin(); it != _providers.end(); ++it) {
    if (it->get() == provider) {
      _providers.erase(it);
      return;
    }
  }
}

platform::Str AnalyticsManager::GetActiveRegion() {
  auto* session = platform::Service<ISession>::Get();
  if (!session) return "";
  auto region = session->activeRegion();
  if (!region) return "";
  return region->RegionId.str();
}

void AnalyticsManager::InvokeProviderSafely(IAnalyticsProvider& provider, const std::function<void()>& operation) {
  std::string failure;
  try {
    operation();
    return;
  } catch (const std::exception& e) {
    failure = ShortName(typeid(e));
  } catch (...) {
    failure = "Exception";
  }
  platform::Debug::LogWarning("[AnalyticsManager] Provider " + ShortName(typeid(provider)) + " failed (" + failure +
                              "); continuing.");
}

template <class Op>
void AnalyticsManager::FanOut(Op&& op) {
  // A copy, so a provider that adds or removes providers cannot upset the walk.
  const auto providers = _providers;
  for (const auto& provider : providers) {
    IAnalyticsProvider& p = *provider;
    InvokeProviderSafely(p, [&] { op(p); });
  }
}

namespace {

platform::Str RegionOr(const platform::Str& activeRegion) {
  return activeRegion.empty() ? AnalyticsManager::GetActiveRegion() : activeRegion;
}

}  // namespace

void AnalyticsManager::TrackMarketCreateOrder(const Str& orderId, int32_t equipmentId, int32_t price,
                                              EquipmentType equipmentType, const Str& activeRegion) {
  const Str region = RegionOr(activeRegion);
  FanOut([&](IAnalyticsProvider& p) { p.TrackMarketCreateOrder(orderId, equipmentId, price, equipmentType, region); });
}

void AnalyticsManager::TrackMarketCompleteOrder(const Str& orderId, int32_t equipmentId, int32_t price, bool isBuyer,
                                                const Str& activeRegion) {
  const Str region = RegionOr(activeRegion);
  FanOut([&](IAnalyticsProvider& p) { p.TrackMarketCompleteOrder(orderId, equipmentId, price, isBuyer, region); });
}

void AnalyticsManager::TrackMarketUpdateOrder(const Str& orderId, int32_t oldPrice, int32_t newPrice, bool isCancel,
                                              const Str& activeRegion) {
  const Str region = RegionOr(activeRegion);
  FanOut([&](IAnalyticsProvider& p) { p.TrackMarketUpdateOrder(orderId, oldPrice, newPrice, isCancel, region); });
}

void AnalyticsManager::TrackQMConsumed(int32_t amount, const Str& destination, const Str& activeRegion) {
  const Str region = RegionOr(activeRegion);
  FanOut([&](IAnalyticsProvider& p) { p.TrackQMConsumed(amount, destination, region); });
}

void AnalyticsManager::TrackProgressChange(int32_t oldValue, int32_t newValue, int32_t delta, const Str& activeRegion) {
  const Str region = RegionOr(activeRegion);
  FanOut([&](IAnalyticsProvider& p) { p.TrackProgressChange(oldValue, newValue, delta, region); });
  SetUserProgress(newValue);
}

void AnalyticsManager::TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) {
  const Str region = RegionOr(activeRegion);
  FanOut([&](IAnalyticsProvider& p) { p.TrackVIPLevelUp(vipLevel, region); });
  SetUserVIPLevel(vipLevel);
}

void AnalyticsManager::TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat,
                                      const Str& adUnitId, double revenue, const Str& currency, const Str& activeRegion,
                                      const AnalyticsMap* additionalParams) {
  const Str region = RegionOr(activeRegion);
  FanOut([&](IAnalyticsProvider& p) {
    p.TrackAdRevenue(adPlatform, adSource, adFormat, adUnitId, revenue, currency, region, additionalParams);
  });
}

void AnalyticsManager::TrackCustomEvent(const Str& eventName, const AnalyticsMap* parameters, const Str& activeRegion) {
  const Str region = RegionOr(activeRegion);
  FanOut([&](IAnalyticsProvider& p) { p.TrackCustomEvent(eventName, parameters, region); });
}

void AnalyticsManager::SetUserVIPLevel(int32_t vipLevel) {
  FanOut([&](IAnalyticsProvider& p) { p.SetUserVIPLevel(vipLevel); });
}

void AnalyticsManager::SetUserProgress(int32_t progress) {
  FanOut([&](IAnalyticsProvider& p) { p.SetUserProgress(progress); });
}

void AnalyticsManager::SetUserActiveRegion(const Str& activeRegion) {
  const Str region = RegionOr(activeRegion);
  FanOut([&](IAnalyticsProvider& p) { p.SetUserActiveRegion(region); });
}

void AnalyticsManager::TrackCenterLandReached(const Str& activeRegion) {
  const AnalyticsMap parameters{{"destination_land", "center_land"}};
  TrackCustomEvent("tutorial_complete", &parameters, activeRegion);
}

void AnalyticsManager::TrackSeasonEventRollClick(const Str& seasonEventType, bool isFree, int32_t cost,
                                                 const Str& activeRegion) {
  const AnalyticsMap parameters{
      {"season_event_type", seasonEventType.str()}, {"is_free", isFree}, {"cost", cost}, {"currency", "qm"}};
  TrackCustomEvent("season_event_roll_click", &parameters, activeRegion);
}

// ---- start-up

platform::Routine AnalyticsManager::WaitForProviderReady(std::function<bool()> ready, float timeoutSeconds) {
  const double deadline = platform::Time::realtimeSinceStartupAsDouble() + timeoutSeconds;
  while (platform::Time::realtimeSinceStartupAsDouble() <= deadline) {
    bool isReady = false;
    try {
      isReady = ready();
    } catch (const std::exception&) {
      // an SDK that fails its readiness answer counts as not ready yet
    }
    if (isReady) co_return;
    co_yield nullptr;
  }
}

platform::Routine AnalyticsManager::InitializeProviders() {
  co_yield nullptr;

  // Ready right after its start, or left out.
  auto startOrLeaveOut = [this](const std::shared_ptr<IAnalyticsProvider>& provider, std::string& state,
                                const char* name) {
    InvokeProviderSafely(*provider, [&] { provider->Initialize(); });
    bool ready = false;
    InvokeProviderSafely(*provider, [&] { ready = provider->IsInitialized(); });
    if (ready) {
      _providers.push_back(provider);
      state = "Success";
      platform::Debug::Log(std::string("[AnalyticsManager] ✅ ") + name + " provider initialized");
    } else {
      state = "Failed";
      platform::Debug::LogWarning(std::string("[AnalyticsManager] ⚠️ ") + name + " provider failed to initialize");
    }
  };
  // Appended whether ready or not: it turns ready by itself later.
  auto appendWaited = [this](const std::shared_ptr<IAnalyticsProvider>& provider, std::string& state, const char* name,
                             const char* pendingEnding) {
    bool ready = false;
    InvokeProviderSafely(*provider, [&] { ready = provider->IsInitialized(); });
    _providers.push_back(provider);
    if (ready) {
      state = "Success";
      platform::Debug::Log(std::string("[AnalyticsManager] ✅ ") + name + " provider initialized");
    } else {
      state = "PendingAsync";
      platform::Debug::LogWarning(std::string("[AnalyticsManager] ⚠️ ") + name + pendingEnding);
    }
  };

  _gameMetricsInitState = "Initializing";
  startOrLeaveOut(std::make_shared<GameMetricsProvider>(), _gameMetricsInitState, "GameMetrics");
  _gameMetricsInitCompleted = true;

  if (PlatformDependencyCoordinator::IsNativeEditorRuntimeUnsupported()) {
    _appAnalyticsInitState = "DisabledInMacEditor";
    platform::Debug::Log(
        "[AnalyticsManager] App analytics is disabled here: its SDK has no native library on this platform.");
  } else {
    _appAnalyticsInitState = "Initializing";
    std::shared_ptr<IAnalyticsProvider> app = std::make_shared<AppAnalyticsProvider>(mainThread_);
    InvokeProviderSafely(*app, [&] { app->Initialize(); });
    std::function<bool()> ready = [app] { return app->IsInitialized(); };
    platform::Routine wait = WaitForProviderReady(ready, ProviderInitTimeoutSeconds);
    co_yield std::move(wait);
    appendWaited(app, _appAnalyticsInitState, "AppAnalytics", " provider still pending (async)");
  }

  _attributionInitState = "Initializing";
  _appAnalyticsInitCompleted = true;
  startOrLeaveOut(std::make_shared<AttributionProvider>(), _attributionInitState, "Attribution");

  _socialAnalyticsInitState = "Initializing";
  _attributionInitCompleted = true;
  {
    std::shared_ptr<IAnalyticsProvider> social = std::make_shared<SocialAnalyticsProvider>(mainThread_);
    InvokeProviderSafely(*social, [&] { social->Initialize(); });
    std::function<bool()> ready = [social] { return social->IsInitialized(); };
    platform::Routine wait = WaitForProviderReady(ready, ProviderInitTimeoutSeconds);
    co_yield std::move(wait);
    appendWaited(social, _socialAnalyticsInitState, "SocialAnalytics", " provider still pending");
  }

  // The game web API provider asks at each report whether the API client is ready, so it is kept
  // even when the API host has not started yet.
  _mmoProviderInitState = "Initializing";
  _socialAnalyticsInitCompleted = true;
  {
    std::shared_ptr<IAnalyticsProvider> mmo = std::make_shared<MMOProvider>();
    InvokeProviderSafely(*mmo, [&] { mmo->Initialize(); });
    appendWaited(mmo, _mmoProviderInitState, "MMO", " provider still pending");
  }
  _mmoProviderInitCompleted = true;

  platform::Debug::Log("[AnalyticsManager] ✅ Initialized " + std::to_string(_providers.size()) +
                       " analytics provider(s)");
  platform::Debug::Log("[AnalyticsManager] SDK States: " + GetSdkInitializationSummary());
  _initializationCompleted = true;
}

}  // namespace KDR::Manager
