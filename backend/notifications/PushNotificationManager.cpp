/*
 * Takes push messaging from the dependency check to a stored registration token. Start begins the
 * flow; the answer of the check and the events of the SDK go through a main-thread queue that
 * Update drains, which keeps the SDK's threads away from the component's fields. The status text
 * tells how far the flow came. The completed flag is also set on failure: it says that the check
 * has an outcome, not that messages can arrive.
 */
#include "backend/notifications/PushNotificationManager.h"

#include <exception>

#include "backend/analytics/PlatformDependencyCoordinator.h"
#include "core/storage/LocalPrefKeys.h"
#include "events/ports/ISession.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

namespace {

using KDR::Manager::PlatformDependencyCoordinator;
using platform::Debug;

platform::Ref<PushNotificationManager>& Registered() {
  static const platform::ContextLocal<platform::Ref<PushNotificationManager>> instance;
  return instance.Get();
}

platform::IPushMessagingSdk* Sdk() { return platform::Service<platform::IPushMessagingSdk>::Get(); }

}  // namespace

PushNotificationManager* PushNotificationManager::Instance() { return Registered().get(); }

void PushNotificationManager::Awake() {
  auto& registered = Registered();
  // A duplicate leaves before the registration, the port binding and DontDestroyOnLoad, so none of
  // the three ever applies to it.
  if (registered && registered.get() != this) {
    gameObject().SetActive(false);
    platform::Destroy(&gameObject());
    return;
  }
  registered = this;
  binding_.emplace(this);
  platform::DontDestroyOnLoad(&gameObject());
}

void PushNotificationManager::Start() { BeginInitialization(); }

// Runs the work that was posted from other threads; without it, such an answer would wait in the
// queue for good.
void PushNotificationManager::Update() { mainThread_->Drain(); }

void PushNotificationManager::OnDestroy() {
  // Also runs for a rejected duplicate, which has no binding and whose subscription ids are still
  // 0, so the steps below do nothing for it.
  binding_.reset();
  if (Registered().get() == this) Registered() = nullptr;
  if (auto* sdk = Sdk()) {
    // An id of 0 means there is no subscription.
    if (tokenSubscription_) sdk->Unsubscribe(tokenSubscription_);
    if (messageSubscription_) sdk->Unsubscribe(messageSubscription_);
  }
  tokenSubscription_ = messageSubscription_ = 0;
}

void PushNotificationManager::BeginInitialization() {
  if (initializationStarted) return;
  // Set before any work and never reset, so Start does nothing if the flow was begun earlier
  // through the port, and a failed check is not repeated.
  initializationStarted = true;
  if (PlatformDependencyCoordinator::IsNativeEditorRuntimeUnsupported()) {
    initializationStatus = "DisabledInMacEditor";
    platformDependencyAvailable = false;
    initializationCompleted = true;
    Debug::Log(
        "[PushNotificationManager] Push messaging is disabled here: its SDK has no native library on this platform.");
    return;
  }
  initializationStatus = "CheckingPlatformDependencies";
  platform::Task<platform::DependencyStatus> check = PlatformDependencyCoordinator::GetDependenciesTask();
  // An empty task has no continuation to wait for, so it ends the flow at once as a failed check.
  if (!check) {
    Debug::LogWarning("[PushNotificationManager] Platform dependency check failed.");
    initializationStatus = "DependencyCheckFailed";
    initializationCompleted = true;
    return;
  }
  platform::Ref<PushNotificationManager> self(this);
  // The weak pointer keeps a pending check from prolonging the life of the queue, which belongs to
  // this component.
  std::weak_ptr<platform::MainThreadQueue> queue = mainThread_;
  check.ContinueWith(
      [self, queue](const platform::Task<platform::DependencyStatus>& done) {
        platform::MainThreadQueue::RunOrPost(queue, [self, done] {
          PushNotificationManager* m = self.get();
          // The component may have been destroyed while the check ran; its answer is then dropped.
          if (!m) return;
          // Flag and status change within one step on the main thread, so code polling there does
          // not see one without the other.
          m->initializationCompleted = true;
          // Failure and cancellation come first because such a task has no result to read below.
          if (done.IsFaulted() || done.IsCanceled()) {
            Debug::LogWarning("[PushNotificationManager] Platform dependency check failed.");
            m->initializationStatus = "DependencyCheckFailed";
            m->platformDependencyAvailable = false;
          } else if (done.Result() != platform::DependencyStatus::Available) {
            const std::string name(platform::DependencyStatusName(done.Result()));
            Debug::LogWarning("[PushNotificationManager] Platform dependency not available: " + name);
            m->platformDependencyAvailable = false;
            m->initializationStatus = "DependencyUnavailable:" + name;
          } else {
            m->Subscribe();
            Debug::Log("[PushNotificationManager] ✅ Platform Messaging initialized successfully");
            m->initializationStatus = "ReadyWaitingToken";
            m->platformDependencyAvailable = true;
          }
        });
      },
      nullptr);
}

void PushNotificationManager::Subscribe() {
  auto* sdk = Sdk();
  if (!sdk) {
    Debug::LogWarning("[PushNotificationManager] The push-messaging SDK is not available on this platform.");
    return;
  }
  // The handlers touch the session and the settings store: an SDK that raises its events on another
  // thread has them run on the main thread.
  platform::Ref<PushNotificationManager> self(this);
  std::weak_ptr<platform::MainThreadQueue> queue = mainThread_;
  tokenSubscription_ = sdk->SubscribeTokenReceived([self, queue](const platform::Str& token) {
    // The inner lambda holds its own copy of the token, as the reference may no longer be valid
    // when the queue gets to it.
    platform::MainThreadQueue::RunOrPost(queue, [self, token] {
      if (auto* m = self.get()) m->OnTokenReceived(token);
    });
  });
  messageSubscription_ = sdk->SubscribeMessageReceived([self, queue](const platform::PushMessage& message) {
    platform::MainThreadQueue::RunOrPost(queue, [self, message] {
      if (auto* m = self.get()) m->OnMessageReceived(message);
    });
  });
}

void PushNotificationManager::OnTokenReceived(const platform::Str& token) {
  // An empty token changes neither the status nor the flag, so a token received earlier still
  // counts.
  if (token.empty()) {
    Debug::LogWarning("[PushNotificationManager] Received empty registration token.");
    return;
  }
  // The token itself never goes into the log.
  Debug::Log("Received Registration Token");
  initializationStatus = "ReadyTokenReceived";
  hasReceivedToken = true;
  try {
    // Saving does not depend on the session: if none exists yet, the store is where a later one
    // finds the token.
    LocalPrefKeys::PushToken().Save(token);
  } catch (const std::exception&) {
    // The session still gets the token for this run.
    Debug::LogError("[PushNotificationManager] The registration token could not be stored.");
  }
  if (auto* session = platform::Service<ISession>::Get())
    session->SetPushTokenId(token);
  else
    Debug::LogWarning("[PushNotificationManager] ClientManager not ready, token cached to storage for later use.");
}

void PushNotificationManager::OnMessageReceived(const platform::PushMessage& message) {
  Debug::Log("Received a new message from: " + message.from.str());
}
