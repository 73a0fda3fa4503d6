#pragma once
// Connects the client to the push-messaging service: once the SDK family's dependency check says
// every dependency is there, it listens for the device's registration token and for messages. A
// token is kept under "PushToken" in the encrypted settings store and handed to the client session,
// which sends it to the game server after login (or reads it from the store when it is created
// later). Messages are only logged.
//
// SDK answers are taken on the main thread; at most one component is registered, and it survives
// scene loads.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Service.h"
#include "platform/records/Nullable.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/PushMessagingSdk.h"
#include "session/ports/IPushNotificationManager.h"

class PushNotificationManager : public platform::Component, public IPushNotificationManager {
 public:
  // The registered component, or null.
  static PushNotificationManager* Instance();

  // The flow, once; later calls do nothing.
  void BeginInitialization() override;
  bool IsInitializationCompleted() const { return initializationCompleted; }
  const std::string& InitializationStatus() const { return initializationStatus; }
  bool IsPlatformDependencyAvailable() const { return platformDependencyAvailable; }
  bool HasReceivedToken() const { return hasReceivedToken; }

  void OnTokenReceived(const platform::Str& token);
  void OnMessageReceived(const platform::PushMessage& message);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The boot's port, bound while this is the registered component.
  std::optional<platform::ServiceBinding<IPushNotificationManager>> binding_;
  void Subscribe();

  bool initializationStarted = false;
  bool initializationCompleted = false;
  std::string initializationStatus = "NotStarted";
  bool platformDependencyAvailable = false;
  bool hasReceivedToken = false;
  int tokenSubscription_ = 0;
  int messageSubscription_ = 0;
  std::shared_ptr<platform::MainThreadQueue> mainThread_ = std::make_shared<platform::MainThreadQueue>();
};
