#include "session/LoginView.h"

#include "core/log/BattleManagerLog.h"
#include "core/ports/IDevice.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/storage/LocalPrefKeys.h"
#include "core/storage/LocalPrefs.h"
#include "core/time/DataUtilsTime.h"
#include "data/download/RemoteConfigVerifier.h"
#include "data/records/ErrorCode.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "session/AccountNames.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::AuthenticateMethod;
using BM::GameLogType;
using BM::LoginType;

namespace {

void Notice(int32_t dialogId) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(dialogId);
}

void Notice(const std::string& text) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(text);
}

void SetText(platform::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetActive(platform::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void LoginView::Awake() { BaseView::Awake(); }

void LoginView::Start() {
  BaseView::Start();
  StartCoroutine(StartRoutine());
}

platform::Routine LoginView::OnInitialize() {
  SetActive(panelLogin.get(), false);
  recoveryPanelOpen = false;
  if (platform::Button* quick = quickLogin.get()) quick->gameObject().SetActive(true);
  co_return;
}

platform::Routine LoginView::StartRoutine() {
  while (!ClientManager::Instance()) co_yield nullptr;
  ClientManager* session = ClientManager::Instance();
  platform::Debug::Log("OS: " + KDR::Scene::SceneUtils::GetDeviceOS());
  SetPasswordInputType();
  SetText(version.get(), platform::Application::version());
  if (session->isBot) {
    co_yield platform::WaitForSeconds{2};
    for (std::size_t i = 0; i < session->serverRegions.size(); ++i)
      if (session->serverRegions[i].RegionId == "Dev") session->activeRegion = session->serverRegions[i];
    co_yield platform::WaitForSeconds{2};
    Reset();
    co_return;
  }
  while (!RemoteConfigVerifier::CanRequestRemoteConfig()) co_yield platform::WaitForEndOfFrame{};
  TakeRemoteConfiguration();
  if (EncryptedStoreHelper::KeyExists(LocalPrefKeys::kServerRegion) && !session->serverRegions.empty()) {
    const int32_t index = EncryptedStoreHelper::LoadEncrypted<int32_t>(LocalPrefKeys::kServerRegion, 0);
    session->activeRegion = session->GetServerRegion(index);
    session->originalServer = session->activeRegion.RegionId.str();
  }
  session->EnsureLocalServerRegion();
}

void LoginView::TakeRemoteConfiguration() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  session->kdrRemoteConfig = DataVerifier::LocalRemoteConfig();
  if (session->kdrRemoteConfig && !session->kdrRemoteConfig->serverRegions.empty()) {
    session->serverRegions.assign(session->kdrRemoteConfig->serverRegions.begin(),
                                  session->kdrRemoteConfig->serverRegions.end());
    if (NetworkManagerMMO* network = NetworkManagerMMO::Instance())
      network->transmissionType = session->kdrRemoteConfig->transmissionType;
  }
  session->EnsureLocalServerRegion();
}

void LoginView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  if (enterRoutine_) StopCoroutine(enterRoutine_);
  enterRoutine_ = StartCoroutine(OnEnterView());
  ++onEnterViewCount;
}

platform::Routine LoginView::OnEnterView() {
  SetGlobalLoadingActive(true);
  autoLoginMark_ = false;
  const bool first = onEnterViewCount == 0;
  if (!(first && (DataVerifier::LocalRemoteConfig() || DataVerifier::IsDownloadingRemoteConfig()))) {
    co_yield nullptr;
    if (!isApplicationQuitting) {
      platform::Debug::Log("[OnEnter LoginView]: Start getting newest RemoteConfig");
      auto done = std::make_shared<bool>(false);
      DataVerifier::RequestRemoteConfig(
          [done](const auto&) {
            platform::Debug::Log("[OnEnter LoginView] - Download RemoteConfig success");
            *done = true;
          },
          [done](int, const std::string&) { *done = true; }, [done] { *done = true; });
      const double until = platform::Time::realtimeSinceStartupAsDouble() + 1.0;
      platform::WaitUntil wait{
          [done, until] { return *done || platform::Time::realtimeSinceStartupAsDouble() >= until; }};
      co_yield std::move(wait);
    }
  }
  TakeRemoteConfiguration();
  co_yield nullptr;
  ClientManager* session = ClientManager::Instance();
  if (session && session->accountInfoLocal.state == BM::AccountInfoState::ForgetPass)
    EnablePanelOTPForgotPassword(session->accountInfoLocal.username, session->accountInfoLocal.email);
  if (session && !session->activeRegion.ServerIp.empty()) {
    SetActive(panelLogin.get(), true);
    SetUsernamePassword();
    SetText(serverRegionText.get(), session->activeRegion.RegionId.str());
    if (session->isAutoLogin && !session->myUsername.empty() && session->HasCredential()) {
      autoLoginMark_ = true;
      OnLogin();
    }
  }
  co_yield nullptr;
  if (UIManager* ui = UIManager::instance())
    ui->NotifyLoginViewReady(autoLoginMark_, autoLoginMark_ ? LoadingState::Connecting : LoadingState::None,
                             platform::Str(nullptr));
  else if (!autoLoginMark_)
    SetGlobalLoadingActive(false);
}

void LoginView::SetUsernamePassword() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  bool found = false;
  auto restore = [&](const std::string& key) {
    if (!LocalPrefs::KeyExists(key)) return;
    const std::string name = LocalPrefs::Load<platform::Str>(key, platform::Str(""));
    if (platform::InputField* field = inputField.get()) field->SetTextWithoutNotify(name);
    session->myUsername = name;
    found = true;
  };
  restore(LocalPrefKeys::kUserName);
  restore(std::string(LocalPrefKeys::kUserName) + session->originalServer);
  // The password field stays empty; the session signs in with the remembered digest.
  const std::string digest =
      session->GetLocalLoginPassword(AuthenticateMethod::Corvane, session->myUsername, session->originalServer);
  if (!digest.empty()) {
    session->UseCredential(digest);
    found = true;
  }
  selectedTab = found ? 0 : 1;
}

void LoginView::OnShow() {
  isShow = !isShow;
  SetPasswordInputType();
}

void LoginView::SetPasswordInputType() {
  if (platform::InputField* field = passwordField.get())
    field->SetInputType(isShow ? platform::InputField::InputType::Standard : platform::InputField::InputType::Password);
}

bool LoginView::IsNetworkReachable() const {
  IDevice* device = platform::Service<IDevice>::Get();
  return !device || device->IsNetworkReachable();
}

void LoginView::SetGlobalLoadingActive(bool active) {
  if (UIManager* ui = UIManager::instance()) ui->SetGlobalLoadingActive(active);
}

void LoginView::SetButtonsInteractable(bool login, bool registration, bool quick) {
  if (platform::Button* b = loginButton.get()) b->SetInteractable(login);
  if (platform::Button* b = registerButton.get()) b->SetInteractable(registration);
  if (platform::Button* b = quickLogin.get()) b->SetInteractable(quick);
}

bool LoginView::ChooseServerAddress() {
  ClientManager* session = ClientManager::Instance();
  NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  if (!session || !network) return false;
  if (session->isLocalHost) {
    network->networkAddress = ClientManager::LocalServerHost;
    return true;
  }
  if (session->activeRegion.ServerIp.empty()) {
    Notice(225);
    SetGlobalLoadingActive(false);
    return false;
  }
  session->SetServerIP();
  return true;
}

void LoginView::StartAttempt() {
  NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  if (!network) return;
  if (platform::NetworkClient::isConnected()) network->StopClient();
  timeLogin = 0;
  islogging = true;
  if (ClientManager* session = ClientManager::Instance()) session->ResetRedirectCount();
  network->StartClient();
}

void LoginView::OnLoginClick() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  isLogin = true;
  session->loginType = LoginType::Login;
  session->authenticateMethod = AuthenticateMethod::Corvane;
  LoginCoroutine();
}

void LoginView::OnRegisterClick() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  const std::string region = session->GetActiveRegionId();
  if (region == "Dev" || region == "Beta") {
    Notice(1222);
    return;
  }
  isLogin = false;
  session->loginType = LoginType::Register;
  session->authenticateMethod = AuthenticateMethod::Corvane;
  LoginCoroutine();
}

void LoginView::OnLogin() { LoginCoroutine(); }

void LoginView::LoginCoroutine() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  const std::string typedName = inputField ? inputField->text() : session->myUsername;
  const std::string typedPassword = passwordField ? passwordField->text() : std::string();
  if (!session->isBot) {
    // The user name is remembered for the server; the password is not (its digest is, on success).
    if (inputField)
      LocalPrefs::Save<platform::Str>(std::string(LocalPrefKeys::kUserName) + session->originalServer,
                                      platform::Str(typedName));
    if (inputField && typedName != session->myUsername) session->UseCredential({});
    if (inputField) session->myUsername = typedName;
    if (!typedPassword.empty()) session->myPassword = typedPassword;
  }
  if (platform::InputField* field = passwordField.get()) field->SetTextWithoutNotify("");
  SetGlobalLoadingActive(true);
  if (!IsNetworkReachable()) {
    Notice(222);
    SetGlobalLoadingActive(false);
    SetActive(panelLogin.get(), true);
    return;
  }
  platform::Debug::Log("Login Start " + KDR::DataModel::Utils::DataUtils::TimeToString(platform::DateTime::UtcNow()));
  if (!ChooseServerAddress()) return;
  if (session->myUsername.empty() || !session->HasCredential()) {
    Notice(34);
    SetGlobalLoadingActive(false);
    SetActive(panelLogin.get(), true);
    return;
  }
  SetButtonsInteractable(false, false, quickLogin ? quickLogin->interactable() : true);
  StartAttempt();
}

void LoginView::OnQuickLogin() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  session->loginType = LoginType::Login;
  session->authenticateMethod = AuthenticateMethod::QuickLogin;
  SetGlobalLoadingActive(true);
  if (!IsNetworkReachable()) {
    Notice(223);
    SetGlobalLoadingActive(false);
    SetActive(panelLogin.get(), true);
    return;
  }
  if (!ChooseServerAddress()) return;
  const std::string secret = ClientManager::QuickLoginSecret();
  if (secret.empty()) {
    Notice(223);
    SetGlobalLoadingActive(false);
    return;
  }
  if (platform::Button* b = quickLogin.get()) b->SetInteractable(false);
  // The guest name is what the player sees; the installation's secret is what logs in.
  session->myUsername = AccountNames::GuestUserName(KDR::Scene::SceneUtils::GetDeviceID());
  session->myPassword = secret;
  StartAttempt();
}

void LoginView::OnPhoneLogin(const std::string& phoneNumber) {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  std::string userName, sanitized, formatted;
  if (!session->TryPreparePhoneLogin(phoneNumber, userName, sanitized, formatted)) {
    Notice(946);
    return;
  }
  session->loginType = LoginType::Login;
  session->authenticateMethod = AuthenticateMethod::Phone;
  session->myUsername = userName;
  session->myPhoneNumber = sanitized;
  session->myEmail.clear();
  session->myOTP.clear();
  session->UseCredential(session->GetLocalLoginPassword(AuthenticateMethod::Phone, userName, session->originalServer));
  SetGlobalLoadingActive(true);
  if (!IsNetworkReachable()) {
    Notice(222);
    SetGlobalLoadingActive(false);
    SetActive(panelLogin.get(), true);
    return;
  }
  if (!ChooseServerAddress()) return;
  SetButtonsInteractable(false, false, false);
  StartAttempt();
}

void LoginView::OnPhoneOtpRequired() {
  SetGlobalLoadingActive(false);
  SetButtonsInteractable(true, true, true);
  islogging = false;
  timeLogin = 0;
}

void LoginView::OnPhoneVerifyOtp(const std::string& otp) {
  if (otp.empty()) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(BM::ErrorCode::OtpInvalid);
    return;
  }
  NetworkAuthenticatorMMO* auth = NetworkAuthenticatorMMO::Find();
  ClientManager* session = ClientManager::Instance();
  if (!auth || !session) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(BM::ErrorCode::UnknownError);
    return;
  }
  SetGlobalLoadingActive(true);
  islogging = true;
  timeLogin = 0;
  auth->OnPhoneVerifyOtp(session->myUsername, session->myPhoneNumber, otp);
}

void LoginView::Relogin() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  if (session->authenticateMethod != AuthenticateMethod::QuickLogin) session->loginType = LoginType::Login;
  SetActive(panelLogin.get(), true);
  if (!IsNetworkReachable()) {
    Notice(222);
    SetGlobalLoadingActive(false);
    SetActive(panelLogin.get(), true);
    return;
  }
  if (!ChooseServerAddress()) return;
  SetButtonsInteractable(false, false, quickLogin ? quickLogin->interactable() : true);
  StartAttempt();
}

void LoginView::Update() {
  BaseView::Update();
  if (!islogging) return;
  ClientManager* session = ClientManager::Instance();
  timeLogin += platform::Time::unscaledDeltaTime();
  if (timeLogin > kLoginTimeoutSeconds) {
    Reset();
    const bool recovery =
        session && (session->loginType == LoginType::ForgetPass || session->loginType == LoginType::VerifyForgetPass);
    if (recovery && platform::NetworkClient::active()) {
      if (NetworkManagerMMO* network = NetworkManagerMMO::Instance()) network->StopClient();
    } else if (platform::NetworkClient::isConnected()) {
      ClientConnectionService::Disconnect(ClientDisconnectReason::Error, true);
    }
    Notice(session && session->isLocalHost ? kLocalTimeoutText : kTimeoutText);
    return;
  }
  // Until the player object's own readiness exists, the spawned local player is the sign.
  if (platform::NetworkClient::localPlayer()) {
    OnPlayerInitialized();
    return;
  }
  if (session && session->isBot && !platform::NetworkClient::isConnected()) Reset();
}

void LoginView::OnPlayerInitialized() {
  SetButtonsInteractable(true, true, true);
  islogging = false;
}

void LoginView::Reset() {
  if (UIManager* ui = UIManager::instance()) {
    ui->HideLoading();
    ui->ResetLoadingProgressUi();
  }
  SetButtonsInteractable(true, true, true);
  islogging = false;
  timeLogin = 0;
}

void LoginView::OnManagerReload() {
  Load(nullptr);
  Reset();
}

void LoginView::CloseUiAndLoadingPanel() {
  Close();
  SetGlobalLoadingActive(false);
}

void LoginView::CloseLoginPanel() { SetActive(panelLogin.get(), false); }

void LoginView::EnablePanelOTPForgotPassword(const std::string& account, const std::string& email) {
  recoveryPanelOpen = true;
  recoveryAccount = account;
  recoveryEmail = email;
}

void LoginView::DisablePanelOTPForgotPassword() {
  recoveryPanelOpen = false;
  recoveryAccount.clear();
  recoveryEmail.clear();
}
