/*
 * Runs the analytics hub as a scene component: it starts the providers once, then passes reports
 * on to them. Awake claims a slot kept per context and binds the port, Start launches a coroutine
 * that fills the provider list over several frames, Update runs work queued from SDK threads, and
 * OnDestroy gives the slot and port back. The tracking methods with a region parameter settle the
 * region first, then go through a fan-out that calls the listed providers one by one under a
 * guard. That list is the state shared between start-up and reporting, so a report made during
 * start-up reaches just the providers appended so far.
 */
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

// Hands out the slot by reference, so Instance, Awake and OnDestroy read and replace the same
// entry for the running context.
platform::Ref<AnalyticsManager>& Registered() {
  static const platform::ContextLocal<platform::Ref<AnalyticsManager>> instance;
  return instance.Get();
}

// The class name without its namespaces, as the log lines name types.
std::string ShortName(const std::type_info& type) {
  std::string full = Demangle(type.name());
  // Cuts after the last "::": in "std::out_of_range" it is found at index 3, so the text from
  // index 5, "out_of_range", is returned. A name without "::" comes back whole.
  const auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace

AnalyticsManager* AnalyticsManager::Instance() {
  auto& registered = Registered();
  if (!registered) {
    auto* created = platform::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    // Awake fills the slot itself when it runs inside AddComponent. The second check keeps that
    // entry and fills the slot here only if it is still empty.
    if (!registered) registered = created;
  }
  return registered.get();
}

// The first component to wake in a context wins. A later one leaves before registering or binding,
// so the port keeps pointing at the winner.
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

// Does nothing if the boot has already begun initialization through the port.
void AnalyticsManager::Start() { BeginInitialization(); }

void AnalyticsManager::Update() { mainThread_->Drain(); }

void AnalyticsManager::OnDestroy() {
  // A duplicate that Awake turned away also ends here: its binding is empty and the slot holds
  // another component, so neither step disturbs the registered one.
  binding_.reset();
  if (Registered().get() == this) Registered() = nullptr;
}

void AnalyticsManager::BeginInitialization() {
  // The started flag is not cleared again, so a second call returns at once, both while the
  // coroutine runs and after it has finished.
  if (initializationStarted_) return;
  initializationStarted_ = true;
  initializationCompleted_ = false;
  // Start-up begins from an empty list, so a provider added through AddProvider before this point
  // is dropped.
  providers_.clear();
  gameMetricsInitCompleted_ = appAnalyticsInitCompleted_ = attributionInitCompleted_ = false;
  socialAnalyticsInitCompleted_ = mmoProviderInitCompleted_ = false;
  gameMetricsInitState_ = appAnalyticsInitState_ = attributionInitState_ = "Pending";
  socialAnalyticsInitState_ = mmoProviderInitState_ = "Pending";
  StartCoroutine(InitializeProviders());
}

// Before start-up the text begins "GameMetrics=NotStarted; AppAnalytics=NotStarted; ". The states
// are read live, so a call during start-up shows how far it has come.
std::string AnalyticsManager::GetSdkInitializationSummary() const {
  return "GameMetrics=" + gameMetricsInitState_ + "; " + "AppAnalytics=" + appAnalyticsInitState_ + "; " +
         "Attribution=" + attributionInitState_ + "; " + "SocialAnalytics=" + socialAnalyticsInitState_ + "; " +
         "MMOProvider=" + mmoProviderInitState_;
}

// Duplicates are found by object identity, so two instances of one class can both be listed.
// Readiness is asked once, straight after Initialize: a provider whose SDK answers later is not
// appended here, unlike the ones that start-up waits for.
void AnalyticsManager::AddProvider(std::shared_ptr<IAnalyticsProvider> provider) {
  if (!provider) return;
  for (const auto& p : providers_)
    if (p == provider) return;
  provider->Initialize();
  if (provider->IsInitialized()) providers_.push_back(std::move(provider));
}

// Matches by identity and stops after the erase, which invalidates the iterator. A pointer that is
// not in the list changes nothing.
void AnalyticsManager::RemoveProvider(const IAnalyticsProvider* provider) {
  for (auto it = providers_.begin(); it != providers_.end(); ++it) {
    if (it->get() == provider) {
      providers_.erase(it);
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

// Runs the operation synchronously and turns an exception into a warning. The log names the
// dynamic types of provider and exception, not the exception's message; something thrown that is
// not a std::exception is logged as "Exception".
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
  const auto providers = providers_;
  // The copied shared pointers also keep a provider alive if it is removed during the walk. It
  // still receives the current report, while one added meanwhile first receives the next.
  for (const auto& provider : providers) {
    IAnalyticsProvider& p = *provider;
    InvokeProviderSafely(p, [&] { op(p); });
  }
}

namespace {

// A region given by the caller wins over the session's. The result can still be empty, and the
// report is sent all the same. Callers resolve it once before the fan-out, so the providers all
// see the same value.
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
  // A second, separate fan-out, so a provider that threw on the event is still given the new
  // value. For 3, 5, 2 the providers first get the change event, then progress 5; the delta is
  // passed as given, not worked out here.
  SetUserProgress(newValue);
}

void AnalyticsManager::TrackVIPLevelUp(int32_t vipLevel, const Str& activeRegion) {
  const Str region = RegionOr(activeRegion);
  FanOut([&](IAnalyticsProvider& p) { p.TrackVIPLevelUp(vipLevel, region); });
  // Sent after the event and guarded separately, as with progress.
  SetUserVIPLevel(vipLevel);
}

void AnalyticsManager::TrackAdRevenue(const Str& adPlatform, const Str& adSource, const Str& adFormat,
                                      const Str& adUnitId, double revenue, const Str& currency, const Str& activeRegion,
                                      const AnalyticsMap* additionalParams) {
  const Str region = RegionOr(activeRegion);
  // The extra parameters go to the providers as the caller's own pointer, null included, so the
  // map must stay alive until this call returns.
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
  // An empty argument means the session's current region, not a request to clear the value.
  const Str region = RegionOr(activeRegion);
  FanOut([&](IAnalyticsProvider& p) { p.SetUserActiveRegion(region); });
}

void AnalyticsManager::TrackCenterLandReached(const Str& activeRegion) {
  const AnalyticsMap parameters{{"destination_land", "center_land"}};
  // The fan-out finishes before this returns, so passing the address of a local map is enough.
  TrackCustomEvent("tutorial_complete", &parameters, activeRegion);
}

void AnalyticsManager::TrackSeasonEventRollClick(const Str& seasonEventType, bool isFree, int32_t cost,
                                                 const Str& activeRegion) {
  // The cost is sent as given even when the roll is free, and the currency entry is present in
  // both cases.
  const AnalyticsMap parameters{
      {"season_event_type", seasonEventType.str()}, {"is_free", isFree}, {"cost", cost}, {"currency", "qm"}};
  TrackCustomEvent("season_event_roll_click", &parameters, activeRegion);
}

// ---- start-up

platform::Routine AnalyticsManager::WaitForProviderReady(std::function<bool()> ready, float timeoutSeconds) {
  // Started at 10.0 s with a 3 s limit, the deadline is 13.0: a frame at 12.9 still asks, one at
  // 13.1 ends the wait. The question comes before the yield, so a provider that is ready at once
  // costs no frame.
  const double deadline = platform::Time::realtimeSinceStartupAsDouble() + timeoutSeconds;
  while (platform::Time::realtimeSinceStartupAsDouble() <= deadline) {
    bool isReady = false;
    try {
      isReady = ready();
    } catch (const std::exception&) {
      // an SDK that fails its readiness answer counts as not ready yet
    }
    // Success and timeout end the routine alike, so the caller has to ask the provider again to
    // tell them apart.
    if (isReady) co_return;
    co_yield nullptr;
  }
}

platform::Routine AnalyticsManager::InitializeProviders() {
  // Provider creation waits for the next resume, so BeginInitialization returns before any SDK is
  // started.
  co_yield nullptr;

  // Ready right after its start, or left out.
  auto startOrLeaveOut = [this](const std::shared_ptr<IAnalyticsProvider>& provider, std::string& state,
                                const char* name) {
    InvokeProviderSafely(*provider, [&] { provider->Initialize(); });
    bool ready = false;
    // Guarded apart from Initialize: readiness is asked even after a throw there, and a throw here
    // leaves the answer false.
    InvokeProviderSafely(*provider, [&] { ready = provider->IsInitialized(); });
    if (ready) {
      providers_.push_back(provider);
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
    providers_.push_back(provider);
    if (ready) {
      state = "Success";
      platform::Debug::Log(std::string("[AnalyticsManager] ✅ ") + name + " provider initialized");
    } else {
      // Written once: the text stays "PendingAsync" even if the provider turns ready afterwards.
      state = "PendingAsync";
      platform::Debug::LogWarning(std::string("[AnalyticsManager] ⚠️ ") + name + pendingEnding);
    }
  };

  gameMetricsInitState_ = "Initializing";
  startOrLeaveOut(std::make_shared<GameMetricsProvider>(), gameMetricsInitState_, "GameMetrics");
  gameMetricsInitCompleted_ = true;

  if (PlatformDependencyCoordinator::IsNativeEditorRuntimeUnsupported()) {
    appAnalyticsInitState_ = "DisabledInMacEditor";
    platform::Debug::Log(
        "[AnalyticsManager] App analytics is disabled here: its SDK has no native library on this platform.");
  } else {
    appAnalyticsInitState_ = "Initializing";
    std::shared_ptr<IAnalyticsProvider> app = std::make_shared<AppAnalyticsProvider>(mainThread_);
    InvokeProviderSafely(*app, [&] { app->Initialize(); });
    // Captures the shared pointer by value, because the provider is not in the list until the wait
    // is over.
    std::function<bool()> ready = [app] { return app->IsInitialized(); };
    platform::Routine wait = WaitForProviderReady(ready, ProviderInitTimeoutSeconds);
    // Waiting by yielding lets Update go on draining the queue handed to the provider; a blocking
    // wait would hold back the SDK answers queued there.
    co_yield std::move(wait);
    appendWaited(app, appAnalyticsInitState_, "AppAnalytics", " provider still pending (async)");
  }

  attributionInitState_ = "Initializing";
  // Set for the disabled case too: completed means the step is over, and the state text tells how
  // it ended.
  appAnalyticsInitCompleted_ = true;
  startOrLeaveOut(std::make_shared<AttributionProvider>(), attributionInitState_, "Attribution");

  socialAnalyticsInitState_ = "Initializing";
  attributionInitCompleted_ = true;
  {
    std::shared_ptr<IAnalyticsProvider> social = std::make_shared<SocialAnalyticsProvider>(mainThread_);
    InvokeProviderSafely(*social, [&] { social->Initialize(); });
    std::function<bool()> ready = [social] { return social->IsInitialized(); };
    platform::Routine wait = WaitForProviderReady(ready, ProviderInitTimeoutSeconds);
    co_yield std::move(wait);
    appendWaited(social, socialAnalyticsInitState_, "SocialAnalytics", " provider still pending");
  }

  // The game web API provider asks at each report whether the API client is ready, so it is kept
  // even when the API host has not started yet.
  mmoProviderInitState_ = "Initializing";
  socialAnalyticsInitCompleted_ = true;
  {
    std::shared_ptr<IAnalyticsProvider> mmo = std::make_shared<MMOProvider>();
    InvokeProviderSafely(*mmo, [&] { mmo->Initialize(); });
    appendWaited(mmo, mmoProviderInitState_, "MMO", " provider still pending");
  }
  mmoProviderInitCompleted_ = true;

  // Counts pending providers as well: with attribution left out, social pending and the other
  // three ready, it reports 4 with three "Success" states.
  platform::Debug::Log("[AnalyticsManager] ✅ Initialized " + std::to_string(providers_.size()) +
                       " analytics provider(s)");
  platform::Debug::Log("[AnalyticsManager] SDK States: " + GetSdkInitializationSummary());
  // Set last, whatever the outcome of the single steps, so it does not mean that the providers are
  // ready.
  initializationCompleted_ = true;
}

}  // namespace KDR::Manager
