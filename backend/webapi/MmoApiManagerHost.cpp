/*
 * Ties the life of a scene component to the game web API client. Awake claims the context's
 * registered slot, loads the settings and creates the port; Start copies the settings into the
 * client and marks it initialised; OnDestroy gives up both slot and port. The port adapts
 * IMmoApiManager's callback types to those of the client.
 */
#include "backend/webapi/MmoApiManagerHost.h"

#include "backend/webapi/MmoApiManager.h"
#include "backend/webapi/WebApiHostSettings.h"
#include "core/utils/Numeric.h"
#include "data/ports/IMmoApiManager.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

namespace KDR::Mmo::Manager {

namespace {

// Comparing this slot with this is how the component's methods tell the registered host from a
// duplicate.
platform::Ref<MmoApiManagerHost>& Registered() {
  static const platform::ContextLocal<platform::Ref<MmoApiManagerHost>> instance;
  return instance.Get();
}

// The remote-configuration store and the UI's analytics ask through the game client while this
// host is there.
class GameApiPort final : public IMmoApiManager {
 public:
  bool CanRequest() const override {
    // Both tests are needed: the client's initialised mark is not cleared when a host is
    // destroyed, so the mark alone would not show that the host is gone.
    return MmoApiManagerHost::Instance() != nullptr && MmoApiManager::Instance().IsInitialized();
  }
  void GetRemoteConfig(std::function<void(const std::shared_ptr<RemoteConfigResponse>&)> onComplete,
                       std::function<void(int, const std::string&)> onError, std::function<void()> onTimeout) override {
    MmoApiManager::Instance().GetRemoteConfig(
        [onComplete = std::move(onComplete)](std::shared_ptr<RemoteConfigResponse> answer) {
          if (onComplete) onComplete(answer);
        },
        [onError = std::move(onError)](int32_t code, const std::string& text) {
          if (onError) onError(code, text);
        },
        std::move(onTimeout));
  }
  void SendAnalyticsEvent(const std::string& eventName, const std::string& detail, double value) override {
    // With no callback to report to, an event that cannot be sent is dropped silently.
    if (!CanRequest()) return;
    // No callbacks are passed, so an error shows only as the client's log line.
    MmoApiManager::Instance().SendEvent(eventName, detail, KDR::Numeric::ToInt32(value));
  }
  bool GetGameNews(std::function<void(const std::shared_ptr<const GameNewsList>&)> onComplete,
                   std::function<void(int, const std::string&)> onError, std::function<void()> onTimeout) override {
    MmoApiManager::Instance().GetGameNews(
        [onComplete = std::move(onComplete)](std::shared_ptr<DataModels::Response::GetGameNewsResponse> answer) {
          if (!onComplete) return;
          // A missing answer is passed on as a null list, so onComplete has to accept null.
          if (!answer) return onComplete(nullptr);
          onComplete(std::make_shared<const GameNewsList>(answer->news));
        },
        [onError = std::move(onError)](int32_t code, const std::string& text) {
          if (onError) onError(code, text);
        },
        std::move(onTimeout));
    // True means the request was handed over, not that it succeeded; the outcome comes through the
    // callbacks.
    return true;
  }
  std::string GameName() const override { return MmoApiConfigProvider::Config().gameName.str(); }

 private:
  platform::ServiceBinding<IMmoApiManager> binding_{this};
};

}  // namespace

MmoApiManagerHost* MmoApiManagerHost::Instance() {
  auto& registered = Registered();
  if (!registered) registered = platform::FindObjectOfType<MmoApiManagerHost>();
  return registered.get();
}

void MmoApiManagerHost::Awake() {
  auto& registered = Registered();
  // Instance() may have registered this very component before its Awake ran; that is no duplicate,
  // hence the comparison with this.
  if (registered && registered.get() != this) {
    // Out of the scene at once, so it never starts; freed at the end of the frame.
    gameObject().SetActive(false);
    platform::Destroy(&gameObject());
    return;
  }
  registered = this;
  platform::DontDestroyOnLoad(&gameObject());
  LoadWebApiHostSettings({kUrlSetting, kVersionSetting, kSecretKeySetting, kTimeOutSetting}, "MmoApiManagerHost",
                         apiUrl, apiVersion, apiSecretKey, timeOut);
  gameApi_ = std::make_shared<GameApiPort>();
}

void MmoApiManagerHost::Start() {
  // Keeps a duplicate from overwriting the client's settings.
  if (Registered().get() != this) return;
  MmoApiManager& client = MmoApiManager::Instance();
  client.apiUrl = apiUrl;
  client.apiVersion = apiVersion;
  client.apiSecretKey = apiSecretKey;
  client.timeOut = timeOut;
  client.CompleteInitialization();
}

void MmoApiManagerHost::OnDestroy() {
  // A duplicate is destroyed too, and must not clear the slot that belongs to the registered host.
  if (Registered().get() != this) return;
  Registered() = nullptr;
  gameApi_.reset();
}

}  // namespace KDR::Mmo::Manager
