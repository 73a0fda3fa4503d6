#include "backend/webapi/MmoApiManagerHost.h"

#include "backend/webapi/MmoApiManager.h"
#include "backend/webapi/WebApiHostSettings.h"
#include "data/download/RemoteConfigVerifier.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace KDR::Mmo::Manager {

namespace {

platform::Ref<MmoApiManagerHost>& Registered() {
  static const platform::ContextLocal<platform::Ref<MmoApiManagerHost>> instance;
  return instance.Get();
}

// The remote-configuration store asks through the game client while this host is there.
class GameApiRemoteConfig final : public IRemoteConfigApi {
 public:
  bool CanRequest() const override {
    return MmoApiManagerHost::Instance() != nullptr && MmoApiManager::Instance().IsInitialized();
  }
  void GetRemoteConfig(std::function<void(const std::shared_ptr<Response>&)> onComplete,
                       std::function<void(int, const std::string&)> onError, std::function<void()> onTimeout) override {
    MmoApiManager::Instance().GetRemoteConfig(
        [onComplete = std::move(onComplete)](std::shared_ptr<Response> answer) {
          if (onComplete) onComplete(answer);
        },
        [onError = std::move(onError)](int32_t code, const std::string& text) {
          if (onError) onError(code, text);
        },
        std::move(onTimeout));
  }
};

}  // namespace

MmoApiManagerHost* MmoApiManagerHost::Instance() {
  auto& registered = Registered();
  if (!registered) registered = platform::FindObjectOfType<MmoApiManagerHost>();
  return registered.get();
}

void MmoApiManagerHost::Awake() {
  auto& registered = Registered();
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
  remoteConfigApi_ = std::make_shared<GameApiRemoteConfig>();
  RemoteConfigVerifier::SetApi(remoteConfigApi_);
}

void MmoApiManagerHost::Start() {
  if (Registered().get() != this) return;
  MmoApiManager& client = MmoApiManager::Instance();
  client.apiUrl = apiUrl;
  client.apiVersion = apiVersion;
  client.apiSecretKey = apiSecretKey;
  client.timeOut = timeOut;
  client.CompleteInitialization();
}

void MmoApiManagerHost::OnDestroy() {
  if (Registered().get() != this) return;
  Registered() = nullptr;
  if (remoteConfigApi_) RemoteConfigVerifier::SetApi(nullptr);
}

}  // namespace KDR::Mmo::Manager
