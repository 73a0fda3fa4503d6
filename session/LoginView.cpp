/*
 * Drives the login screen: it restores the saved region and account, offers the server list,
 * refreshes data files and news, and turns sign-in, registration, guest, phone and
 * password-recovery input into a connection attempt. The handlers write what they need into the
 * shared ClientManager session, pick the server address and then start the network client; Update
 * watches the attempt through islogging and timeLogin until a local player appears or the time
 * runs out. Opening the view runs OnEnterView, which takes the remote configuration before it
 * builds the server list and, where allowed, signs in by itself. Coroutines and callbacks can
 * outlive an opening, so they hold weak references or an activation number and check them before
 * touching the view.
 */
#include "session/LoginView.h"

#include "core/log/BattleManagerLog.h"
#include "core/ports/IDevice.h"
#include "core/ports/IGameNewsClient.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/storage/LocalPrefKeys.h"
#include "core/storage/LocalPrefs.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Culture.h"
#include "core/utils/DataUtilsCommon.h"
#include "data/download/RemoteConfigVerifier.h"
#include "data/download/VersionManifest.h"
#include "data/download/VersionManifestDownloader.h"
#include "data/records/ErrorCode.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "session/AccountNames.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/ConfigFileReloader.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"
#include "ui/UIManager.h"
#include "ui/ports/INewsGameWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::AuthenticateMethod;
using BM::GameLogType;
using BM::LoginType;

namespace {

// With no notification manager the message is dropped silently, so callers needn't check for one.
void Notice(int32_t dialogId) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(dialogId);
}

void Notice(const std::string& text) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(text);
}

// Widgets may be unassigned in the scene; this and SetActive treat a null one as nothing to do.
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
  InitializeNewsButton();
  SetActive(panelLogin.get(), false);
  recoveryPanelOpen = false;
  if (platform::Button* quick = quickLogin.get()) quick->gameObject().SetActive(true);
  co_return;
}

// Runs once from Start. It first waits for the session object, which everything below reads. A bot
// skips the remote configuration and the saved region: it takes the "Dev" region, ends in Reset
// and leaves. A player's start waits until the configuration can be requested, then restores the
// region chosen last time.
platform::Routine LoginView::StartRoutine() {
  while (!ClientManager::Instance()) co_yield nullptr;
  ClientManager* session = ClientManager::Instance();
  platform::Debug::Log("OS: " + KDR::Scene::SceneUtils::GetDeviceOS());
  SetPasswordInputType();
  SetText(version.get(), platform::Application::version());
  if (session->isBot) {
    co_yield platform::WaitForSeconds{2};
    // There is no break, so if several regions are called "Dev" the last one is taken; if none is,
    // the active region stays as it was.
    for (std::size_t i = 0; i < session->serverRegions.size(); ++i)
      if (session->serverRegions[i].RegionId == "Dev") session->activeRegion = session->serverRegions[i];
    co_yield platform::WaitForSeconds{2};
    Reset();
    co_return;
  }
  while (!RemoteConfigVerifier::CanRequestRemoteConfig()) co_yield platform::WaitForEndOfFrame{};
  TakeRemoteConfiguration();
  // The saved value is an index into serverRegions, so it is applied after
  // TakeRemoteConfiguration, which can replace that list. originalServer has to follow the active
  // region because it is part of the key for the remembered user name and of the digest lookup.
  if (EncryptedStoreHelper::KeyExists(LocalPrefKeys::kServerRegion) && !session->serverRegions.empty()) {
    const int32_t index = EncryptedStoreHelper::LoadEncrypted<int32_t>(LocalPrefKeys::kServerRegion, 0);
    session->activeRegion = session->GetServerRegion(index);
    session->originalServer = session->activeRegion.RegionId.str();
  }
  session->EnsureLocalServerRegion();
}

// Called at first start and again on each entry to the view, so a configuration that arrives later
// still takes effect. Without one, the session's pointer is set to null and its region list is
// left alone.
void LoginView::TakeRemoteConfiguration() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  session->kdrRemoteConfig = DataVerifier::LocalRemoteConfig();
  // The regions of the game web API's answer (this run's or a stored one) replace the program's
  // own; the built-in configuration, all there is without an answer, leaves the region the
  // program's command line composed.
  if (session->kdrRemoteConfig && !session->kdrRemoteConfig->serverRegions.empty() &&
      DataVerifier::LocalRemoteConfigResponse())
    session->serverRegions.assign(session->kdrRemoteConfig->serverRegions.begin(),
                                  session->kdrRemoteConfig->serverRegions.end());
  TakeTransmissionType();
  session->EnsureLocalServerRegion();
}

// LoadServerConfigUI calls this too, so it runs at every rebuild of the server list.
// warnedTransmission_ keeps the mismatch warning to one for this view, while the plain log line
// below is written each time.
void LoginView::TakeTransmissionType() {
  ClientManager* session = ClientManager::Instance();
  NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  if (!session || !session->kdrRemoteConfig || !network) return;
  // The network manager carries the one transport the program was made with: a configuration that
  // names another leaves it in use. Only the game web API's answer is worth a warning; the built-in
  // configuration, which names UDP, would raise one on every start.
  const BM::TransmissionType named = session->kdrRemoteConfig->transmissionType;
  const auto name = [](BM::TransmissionType type) { return type == BM::TransmissionType::TCP ? "TCP" : "UDP"; };
  // For example, with a program on UDP and a downloaded answer naming TCP, the first call warns
  // and later ones don't. The same mismatch from the built-in configuration stays silent.
  if (named != network->transmissionType && !warnedTransmission_ && DataVerifier::LocalRemoteConfigResponse()) {
    warnedTransmission_ = true;
    platform::Debug::LogWarning(std::string("[LoginView] The remote configuration names the ") + name(named) +
                                " transport; this program carries " + name(network->transmissionType) + " only");
  }
  platform::Debug::Log(std::string("Tranmission Type ") + name(network->transmissionType));
}

void LoginView::OnLoadDataUI(BaseViewParamRef param) {
  // Raising the activation number comes first, so a news load left from an earlier opening counts
  // as stale before the new opening does anything.
  PrepareNewsOpening();
  BaseView::OnLoadDataUI(std::move(param));
  // The dialog table is loaded by now, which it may not be when the view first starts.
  SetPasswordInputType();
  // The server filter's switch says which servers it shows before its first tap too.
  if (UIManager* ui = UIManager::instance())
    if (platform::Text* filter = showServerDialog.get(); filter && filter->text().empty())
      SetText(filter, ui->GetDialog(onlyShowNewServer ? 577 : 578));
  // An enter routine still running from an earlier load is stopped, because two at once could each
  // fill the panel and each start an automatic sign-in.
  if (enterRoutine_) StopCoroutine(enterRoutine_);
  enterRoutine_ = StartCoroutine(OnEnterView());
  ++onEnterViewCount;
}

// The order matters here: configuration, server list, pending data files, manifest check, stored
// account, and then the automatic sign-in that depends on them. The yields in between let frames
// pass under the loading overlay raised at the start.
platform::Routine LoginView::OnEnterView() {
  SetGlobalLoadingActive(true);
  autoLoginMark_ = false;
  const bool first = onEnterViewCount == 0;
  // The request is skipped just when this is the first entry and a configuration is already
  // present or on its way. A later entry asks again even though it holds one, so changed regions
  // are picked up.
  if (!(first && (DataVerifier::LocalRemoteConfig() || DataVerifier::IsDownloadingRemoteConfig()))) {
    co_yield nullptr;
    if (!isApplicationQuitting) {
      platform::Debug::Log("[OnEnter LoginView]: Start getting newest RemoteConfig");
      // The flag is shared because the wait below may give up before the request ends. The
      // callbacks then still have a valid bool to write to, although this routine has moved on or
      // finished.
      auto done = std::make_shared<bool>(false);
      DataVerifier::RequestRemoteConfig(
          [done](const auto&) {
            platform::Debug::Log("[OnEnter LoginView] - Download RemoteConfig success");
            *done = true;
          },
          [done](int, const std::string&) { *done = true; }, [done] { *done = true; });
      // Waits at most one second of real time. If the request starts at 20.0 and nothing has come
      // back by 21.0, the routine goes on with whatever configuration is held locally. Success,
      // failure and the third callback all end the wait early.
      const double until = platform::Time::realtimeSinceStartupAsDouble() + 1.0;
      platform::WaitUntil wait{
          [done, until] { return *done || platform::Time::realtimeSinceStartupAsDouble() >= until; }};
      co_yield std::move(wait);
    }
  }
  TakeRemoteConfiguration();
  LoadServerConfigUI();
  // These files came down while a character was in the game, when OnConfigFilesDownloadCompleted
  // puts the reload off. They are loaded now, before the manifest check, and the list is cleared
  // so they aren't reloaded again on the next entry.
  if (const std::size_t waiting = ConfigFileReloader::downloadedFilesToReload().size(); waiting > 0) {
    BattleManagerLog::Log(GameLogType::GameInit, "[LoginView]: Found " + std::to_string(waiting) +
                                                     " downloaded files to reload, reloading before checking manifest");
    ReloadDataHolderIfNeeded();
    ConfigFileReloader::downloadedFilesToReload().clear();
  }
  if (!isApplicationQuitting) DownloadConfigFilesIfNeeded();
  co_yield nullptr;
  ClientManager* session = ClientManager::Instance();
  // A recovery still marked as ForgetPass has its code step opened again, with the account and
  // email the session kept.
  if (session && session->accountInfoLocal.state == BM::AccountInfoState::ForgetPass)
    EnablePanelOTPForgotPassword(session->accountInfoLocal.username, session->accountInfoLocal.email);
  // Without an address for the active region the login panel stays hidden and no automatic sign-in
  // is tried.
  if (session && !session->activeRegion.ServerIp.empty()) {
    SetActive(panelLogin.get(), true);
    RefreshNewsButton();
    // Must run before the automatic sign-in test, since it puts the remembered name and digest
    // into the session that the test reads.
    SetUsernamePassword();
    SetText(serverRegionText.get(), session->activeRegion.RegionId.str());
    if (session->isAutoLogin && !session->myUsername.empty() && session->HasCredential()) {
      // The mark is set before OnLogin and read further down, where it makes the view report
      // Connecting instead of None.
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
  StartNewsLoad(false);
}

// Fills the name field and the session from local storage for the server in originalServer, so
// that value must be current when this is called.
void LoginView::SetUsernamePassword() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  bool found = false;
  auto restore = [&](const std::string& key) {
    // A missing key changes nothing, so the name already in the session survives when nothing was
    // stored.
    if (!LocalPrefs::KeyExists(key)) return;
    const std::string name = LocalPrefs::Load<platform::Str>(key, platform::Str(""));
    if (platform::InputField* field = inputField.get()) field->SetTextWithoutNotify(name);
    session->myUsername = name;
    found = true;
  };
  restore(LocalPrefKeys::kUserName);
  // The server's own key comes second and therefore wins. If the general key holds "u1" and the
  // key for this server holds "u2", the field and the session end up with "u2"; the digest below
  // is then looked up for "u2".
  restore(std::string(LocalPrefKeys::kUserName) + session->originalServer);
  // The password field stays empty; the session signs in with the remembered digest.
  const std::string digest =
      session->GetLocalLoginPassword(AuthenticateMethod::Corvane, session->myUsername, session->originalServer);
  // An empty result is not passed on, so the session keeps the credential it already had.
  if (!digest.empty()) {
    session->UseCredential(digest);
    found = true;
  }
  // Tab 0 is chosen when a stored name or digest was found, tab 1 when neither was.
  selectedTab = found ? 0 : 1;
}

void LoginView::OnShow() {
  isShow = !isShow;
  SetPasswordInputType();
}

void LoginView::SetPasswordInputType() {
  if (platform::InputField* field = passwordField.get())
    field->SetInputType(isShow ? platform::InputField::InputType::Standard : platform::InputField::InputType::Password);
  // The button says what a tap on it does.
  if (platform::Button* button = showPass.get())
    if (auto* label = button->GetComponentInChildren<platform::Text>(true))
      label->SetText(UIManager::GetDialog(isShow ? kHidePasswordDialog : kShowPasswordDialog));
}

// A missing device service counts as reachable: the attempt then goes ahead and the login timeout
// deals with a dead connection.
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

// Must succeed before StartAttempt. When the region has no address, this shows the notice and
// lowers the loading overlay itself, so callers just return on false.
bool LoginView::ChooseServerAddress() {
  ClientManager* session = ClientManager::Instance();
  NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  if (!session || !network) return false;
  // Local-host play uses the fixed local address and doesn't depend on the chosen region having
  // one.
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

// Common last step of the password, guest, phone and repeat sign-ins. The caller has already
// filled the session and chosen the address.
void LoginView::StartAttempt() {
  NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  if (!network) return;
  // A connection that is still up is dropped first, so the new attempt doesn't run on top of the
  // old one.
  if (platform::NetworkClient::isConnected()) network->StopClient();
  // The timer is zeroed and islogging raised before the client starts, so Update measures this
  // attempt from its beginning. Time left from an earlier attempt would otherwise cut it short.
  timeLogin = 0;
  islogging = true;
  if (ClientManager* session = ClientManager::Instance()) session->ResetRedirectCount();
  network->StartClient();
}

void LoginView::OnLoginClick() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  // isLogin stays true after islogging has dropped; IsLoginUnderWay uses that to cover the gap
  // until the character exists.
  isLogin = true;
  session->loginType = LoginType::Login;
  session->authenticateMethod = AuthenticateMethod::Corvane;
  LoginCoroutine();
}

void LoginView::OnRegisterClick() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  const std::string region = session->GetActiveRegionId();
  // Registration is refused on these two regions before any session field is changed.
  if (region == "Dev" || region == "Beta") {
    Notice(1222);
    return;
  }
  isLogin = false;
  session->loginType = LoginType::Register;
  session->authenticateMethod = AuthenticateMethod::Corvane;
  LoginCoroutine();
}

// Unlike the click handlers, this leaves loginType and authenticateMethod as the session has them.
// The automatic sign-in comes through here.
void LoginView::OnLogin() { LoginCoroutine(); }

// Shared path of login, registration and automatic sign-in; despite its name it runs straight
// through without yielding. It moves the typed values into the session, checks network, address
// and credential in that order, and then starts the attempt. The network and credential failures
// lower the overlay and show the panel again, so the player can retry.
void LoginView::LoginCoroutine() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  const std::string typedName = inputField ? inputField->text() : session->myUsername;
  const std::string typedPassword = passwordField ? passwordField->text() : std::string();
  // A bot keeps the name and password its session already has; text in the fields is ignored.
  if (!session->isBot) {
    // The user name is remembered for the server; the password is not (its digest is, on success).
    if (inputField)
      LocalPrefs::Save<platform::Str>(std::string(LocalPrefKeys::kUserName) + session->originalServer,
                                      platform::Str(typedName));
    // The credential held belongs to the previous name, so a different name gives it up. The
    // comparison has to happen before the next line overwrites myUsername. With "u1" in the
    // session and "u2" typed, the credential of "u1" is not sent for "u2".
    if (inputField && typedName != session->myUsername) session->UseCredential({});
    if (inputField) session->myUsername = typedName;
    // An empty password field is normal when the account is remembered: the session then goes on
    // with the credential it holds.
    if (!typedPassword.empty()) session->myPassword = typedPassword;
  }
  // The field is emptied on every attempt, including one that fails a check below, so the player
  // types the password again to change it.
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
  // Login and register are locked for the attempt, while the guest button keeps its current state.
  // Reset, OnPlayerInitialized or OnPhoneOtpRequired unlocks them.
  SetButtonsInteractable(false, false, quickLogin ? quickLogin->interactable() : true);
  StartAttempt();
}

// Guest sign-in reads no input field. It replaces the session's name and password, but just after
// the network, address and secret checks have passed, so a failed check leaves the previous
// account in place.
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
  // Checked before the button is locked, since no attempt follows that would unlock it.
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

// The number is turned into an account name and a cleaned-up form first. If that fails, the method
// leaves before it assigns any session field.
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
  // Email and code may be left from an earlier recovery or phone attempt, so they are cleared
  // before this one.
  session->myEmail.clear();
  session->myOTP.clear();
  // There is no HasCredential check on this path, unlike in LoginCoroutine. With no digest stored
  // for the number the attempt still starts, and the code step can follow through
  // OnPhoneOtpRequired.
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

// Stops the login timer while the player waits for and types the code; if islogging stayed true,
// Update would end the attempt with a timeout. OnPhoneVerifyOtp starts the timer again from zero.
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
  // The code goes through the authenticator with the name and number OnPhoneLogin stored. No
  // StartAttempt is made here, as that would stop a connected client.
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

// Repeats a sign-in from what the session already holds, without reading the fields or checking
// for a credential.
void LoginView::Relogin() {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  // Turns an earlier registration or recovery into a plain login, so the repeat doesn't register
  // the account again. Guest sign-in had Login set when it began.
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

// Idle unless an attempt is running. The timeout is tested before the local player, so a player
// appearing in the very frame the limit is passed comes too late.
void LoginView::Update() {
  if (!islogging) return;
  ClientManager* session = ClientManager::Instance();
  // Unscaled time keeps the limit the same when the game's time scale is changed or paused.
  timeLogin += platform::Time::unscaledDeltaTime();
  if (timeLogin > kLoginTimeoutSeconds) {
    // Reset clears islogging, so this branch runs once per attempt. It leaves loginType alone,
    // which the next test still needs.
    Reset();
    const bool recovery =
        session && (session->loginType == LoginType::ForgetPass || session->loginType == LoginType::VerifyForgetPass);
    // Recovery tests active() instead of isConnected(), the same test its submit handlers use to
    // refuse a new try. A client left active here would block the player's next submit.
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

// Ends the attempt on success. Unlike Reset, it leaves the loading display alone.
void LoginView::OnPlayerInitialized() {
  SetButtonsInteractable(true, true, true);
  islogging = false;
}

// Brings the view back to idle: loading hidden, buttons unlocked, timer stopped. It doesn't close
// a connection; callers that need that do it themselves. Calling it twice does no harm.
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

// ---- the server list and the transport

void LoginView::LoadServerConfigUI() {
  // Rebuilds the visible rows from the session's regions and the current filters. Row objects are
  // kept in serverUIs and reused between calls.
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  TakeTransmissionType();
  std::size_t used = 0;
  const auto& regions = session->serverRegions;
  // Walks from the last region to the first, so the end of the list is shown on top. The test
  // compares before it decrements: with 3 regions i takes 2, 1, 0, and with none the body never
  // runs, so the unsigned counter doesn't wrap into it.
  for (std::size_t i = regions.size(); i-- > 0;) {
    const ServerRegion& region = regions[i];
    const bool local = region.RegionId == ClientManager::LocalServerRegionId;
    // In local-host mode just the local region passes. Elsewhere hidden regions need
    // showhiddenServer, and the new-only filter drops the rest that aren't new; the local region
    // is exempt from that filter in local-host mode.
    if (session->isLocalHost && !local) continue;
    if (region.isHidden && !session->showhiddenServer) continue;
    if (onlyShowNewServer && !region.isNew && !(local && session->isLocalHost)) continue;
    // A row is created when the pool is too short or when the row in this slot is gone; in the
    // second case the slot is refilled so that positions stay aligned with used.
    if (used == serverUIs.size() || !serverUIs[used]) {
      platform::GameObject* parent = serverItemTemplate ? serverItemTemplate->gameObject().parent() : nullptr;
      ServerUI* made = ServerUI::Create(parent ? parent : &gameObject());
      if (used == serverUIs.size())
        serverUIs.emplace_back(made);
      else
        serverUIs[used] = made;
    }
    ServerUI& item = *serverUIs[used];
    item.gameObject().SetActive(true);
    SetText(item.regionName.get(), region.RegionName.str());
    SetActive(item.isNew.get(), region.isNew);
    if (platform::Button* button = item.button.get()) {
      // A reused row still has the listener of the region it showed before; without this, one tap
      // would select both.
      button->onClick.RemoveAllListeners();
      // The listener needs the region's place in serverRegions, not the row number. With 4 regions
      // and number 2 hidden, rows 0, 1, 2 carry indexes 3, 1, 0.
      const int32_t index = static_cast<int32_t>(i);
      platform::Ref<LoginView> self(this);
      button->onClick.AddListener([self, index] {
        if (self) self->OnClickServer(index);
      });
    }
    ++used;
  }
  // Rows beyond the ones just filled are hidden, not destroyed, so a wider filter can use them
  // again.
  for (std::size_t i = used; i < serverUIs.size(); ++i)
    if (serverUIs[i]) serverUIs[i]->gameObject().SetActive(false);
}

void LoginView::OnClickServer(int32_t serverIndex) {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  session->SetActiveRegion(serverIndex);
  // Must be set before SetUsernamePassword, which looks up the name and digest by it; otherwise
  // the previous server's account would be filled in.
  session->originalServer = session->activeRegion.RegionId.str();
  SetUsernamePassword();
  StartCoroutine(ShowChosenRegion());
}

platform::Routine LoginView::ShowChosenRegion() {
  co_yield platform::WaitForSeconds{0.1f};
  // The region is read after the delay, so when two servers are tapped in quick succession both
  // routines show the later choice.
  if (ClientManager* session = ClientManager::Instance())
    SetText(serverRegionText.get(), session->activeRegion.RegionName.str());
  SetActive(panelLogin.get(), true);
  RefreshNewsButton();
}

void LoginView::OnClickButtonShowServer() {
  onlyShowNewServer = !onlyShowNewServer;
  if (UIManager* ui = UIManager::instance())
    SetText(showServerDialog.get(), ui->GetDialog(onlyShowNewServer ? 577 : 578));
  LoadServerConfigUI();
}

void LoginView::ShowTestButton() {
  // Lifts the hidden-region filter for the session; the local-host and new-only filters still
  // apply.
  if (ClientManager* session = ClientManager::Instance()) session->showhiddenServer = true;
  LoadServerConfigUI();
}

// ---- data files

void LoginView::DownloadConfigFilesIfNeeded() {
  using D = VersionManifestDownloader;
  // A manifest already held is reused unless the downloader says it should be fetched again.
  // Otherwise validation waits for the download callback.
  if (D::RemoteVersionManifest() && !D::ShouldDownloadVersionManifest()) {
    BattleManagerLog::Log(GameLogType::GameInit,
                          "[LoginView]: Version-manifest already available, validating config files");
    ValidateAndDownloadConfigFiles();
    return;
  }
  BattleManagerLog::Log(GameLogType::GameInit, "[LoginView]: Need to download version-manifest");
  platform::Ref<LoginView> self(this);
  D::DownloadVersionManifest(
      [self](const D::ManifestPtr& manifest) {
        BattleManagerLog::Log(GameLogType::GameInit, "[LoginView]: Version-manifest downloaded (" +
                                                         std::to_string(manifest ? manifest->files.size() : 0) +
                                                         " files)");
        if (self) self->ValidateAndDownloadConfigFiles();
      },
      [self](const std::string& error) {
        BattleManagerLog::Log(GameLogType::Warning, "[LoginView]: Failed to download version-manifest: " + error);
        // Validation runs after a failure too: a manifest from an earlier download may still be
        // there, and if none is, the method logs that and returns.
        if (self) self->ValidateAndDownloadConfigFiles();
      });
}

// Compares the local files with the remote manifest and downloads what the check returns. The
// result is handed to ConfigFileReloader, which holds the names waiting to be reloaded.
void LoginView::ValidateAndDownloadConfigFiles() {
  using D = VersionManifestDownloader;
  const D::ManifestPtr remote = D::RemoteVersionManifest();
  if (!remote) {
    BattleManagerLog::Log(GameLogType::Warning,
                          "[LoginView]: Remote version-manifest not available, cannot validate config files");
    return;
  }
  const std::vector<ConfigFileDownloadInfo> files = D::ValidateConfigFiles(remote);
  if (files.empty()) {
    BattleManagerLog::Log(GameLogType::GameInit, "[LoginView]: All config files are up-to-date");
    return;
  }
  BattleManagerLog::Log(GameLogType::GameInit,
                        "[LoginView]: Found " + std::to_string(files.size()) + " files to download");
  std::vector<std::string> collected;
  for (const auto& file : files) {
    if (!file.needsDownload) continue;
    std::string name = file.fileName.str();
    // The reloader is given names without the extension, each one once: "items.txt" loses its 4
    // last characters and becomes "items". Files not marked needsDownload are left out of this
    // list.
    if (name.ends_with(".txt")) name.resize(name.size() - 4);
    if (std::find(collected.begin(), collected.end(), name) == collected.end()) collected.push_back(name);
  }
  platform::Ref<LoginView> self(this);
  D::DownloadConfigFiles(
      platform::List<ConfigFileDownloadInfo>(files.begin(), files.end()),
      [](int completed, int total) {
        BattleManagerLog::Log(GameLogType::GameInit, "[LoginView]: Download progress: " + std::to_string(completed) +
                                                         "/" + std::to_string(total));
      },
      [self, collected](const std::vector<std::string>& failed) {
        // Recorded even if the view has been destroyed meanwhile, so the finished download isn't
        // forgotten. Just the decision to reload now needs the view.
        ConfigFileReloader::OnFilesDownloaded(collected, failed);
        if (self) self->OnConfigFilesDownloadCompleted();
      });
}

// islogging drops as soon as the local player spawns, which can be before the session has a
// character. The second half still counts that stretch as a login, provided it began with the
// login button.
bool LoginView::IsLoginUnderWay() const {
  const ClientManager* session = ClientManager::Instance();
  return islogging || (isLogin && (!session || !session->myCharacter()));
}

// With a character in the game, data isn't swapped underneath it: the names stay in the list until
// the next OnEnterView. During a login or before one, the files are reloaded at once and the list
// is emptied.
void LoginView::OnConfigFilesDownloadCompleted() {
  if (IsLoggedIn() && !IsLoginUnderWay()) {
    BattleManagerLog::Log(GameLogType::GameInit,
                          "[LoginView]: Already logged in, keeping " +
                              std::to_string(ConfigFileReloader::downloadedFilesToReload().size()) +
                              " files for reload on next login");
    return;
  }
  BattleManagerLog::Log(GameLogType::GameInit,
                        "[LoginView]: Not logged in or logging in, reloading downloaded files immediately");
  ReloadDataHolderIfNeeded();
  ConfigFileReloader::downloadedFilesToReload().clear();
}

// Needs a character, a name on it and a live connection. A character still without a name, or one
// left after the connection dropped, doesn't count.
bool LoginView::IsLoggedIn() const {
  const ClientManager* session = ClientManager::Instance();
  const ILocalPlayer* character = session ? session->myCharacter() : nullptr;
  return character && !character->characterName().empty() && platform::NetworkClient::isConnected();
}

void LoginView::ReloadDataHolderIfNeeded() { ConfigFileReloader::ReloadDataHolderIfNeeded(); }

void LoginView::ClearPendingDataHolderReinit() { ConfigFileReloader::ClearPendingDataHolderReinit(); }

// ---- news

void LoginView::PrepareNewsOpening() {
  // Each load remembers the number it started with. A load begun at 4 finds 5 after the view is
  // opened again or closed, and stops without opening a window.
  ++newsActivation;
  IGameNewsClient* news = platform::Service<IGameNewsClient>::Get();
  mayAutoOpenNews = news && news->TryClaimAutoOpen();
}

// News must not cover a running login or a character already in the game. Without a session
// object, the character test counts as passed.
bool LoginView::CanOpenNews() const {
  const ClientManager* session = ClientManager::Instance();
  return IsOpen() && !islogging && !isApplicationQuitting && (!session || !session->myCharacter());
}

// A tap on the button additionally needs the login panel hidden; the automatic opening isn't bound
// by that.
bool LoginView::CanOpenNewsManually() const { return CanOpenNews() && !(panelLogin && panelLogin->activeSelf()); }

void LoginView::InitializeNewsButton() {
  platform::Button* button = newsButton.get();
  // A second call finds the listener already set and adds none, so one tap isn't handled twice.
  // The handle is kept for OnDestroy to remove.
  if (!button || newsListener_) return;
  platform::Ref<LoginView> self(this);
  newsListener_ = button->onClick.AddListener([self] {
    if (self) self->OnClickNews();
  });
}

void LoginView::RefreshNewsButton() {
  platform::Button* button = newsButton.get();
  if (!button) return;
  UIManager* ui = UIManager::instance();
  INewsGameWindow* window = ui ? ui->FindViewWith<INewsGameWindow>() : nullptr;
  // Recomputed in each OnUpdate, as login state, panel and window readiness change without telling
  // the button.
  button->SetInteractable(CanOpenNewsManually() && window && window->PresentationReady());
}

void LoginView::OnClickNews() {
  // Tested again at the tap, since the state may have changed after the button was last refreshed.
  if (!CanOpenNewsManually()) return;
  // Gives up the automatic opening, so a load still in progress doesn't open the window again
  // after the player has closed it.
  mayAutoOpenNews = false;
  if (OpenNewsView()) StartNewsLoad(true);
}

// Returns true just when the window is really open at the end; OnClickNews doesn't start a load
// otherwise.
bool LoginView::OpenNewsView() {
  UIManager* ui = UIManager::instance();
  INewsGameWindow* window = ui ? ui->FindViewWith<INewsGameWindow>() : nullptr;
  if (!window || !window->PresentationReady()) return false;
  BaseView* view = ui->OpenViewWith<INewsGameWindow>();
  return view && view->IsOpen();
}

void LoginView::StartNewsLoad(bool refresh) {
  // One load at a time: a newer request, such as a tap with refresh set, replaces the running one.
  if (newsLoad_) StopCoroutine(newsLoad_);
  newsLoad_ = StartCoroutine(LoadNews(newsActivation, refresh));
}

platform::Routine LoginView::LoadNews(int32_t activation, bool refresh) {
  IGameNewsClient* news = platform::Service<IGameNewsClient>::Get();
  const double until = platform::Time::realtimeSinceStartupAsDouble() + 10.0;
  // Gives the news API up to 10 real seconds to initialise. The service is looked up again after
  // each yield because it may have been replaced or removed in the meantime.
  while (news && !news->IsApiInitialized() && platform::Time::realtimeSinceStartupAsDouble() < until) {
    co_yield nullptr;
    news = platform::Service<IGameNewsClient>::Get();
  }
  // Reads the view's current state at each call, so it has to be asked again after every stretch
  // of waiting.
  auto stale = [&] { return activation != newsActivation || !IsOpen() || isApplicationQuitting; };
  if (stale() || !news) co_return;
  news->Request(refresh);
  if (mayAutoOpenNews) {
    // The permission is used up before the state is looked at: if the news isn't loading or ready
    // now, this opening won't show it by itself later.
    mayAutoOpenNews = false;
    const NewsLoadState state = news->State();
    if (CanOpenNews() && (state == NewsLoadState::Loading || state == NewsLoadState::Ready)) OpenNewsView();
  }
  auto window = [] {
    UIManager* ui = UIManager::instance();
    return ui ? ui->FindViewWith<INewsGameWindow>() : nullptr;
  };
  if (INewsGameWindow* w = window()) w->RefreshLoadState();
  // Ticks the client and refreshes the window once a frame while the state is Loading. A service
  // that disappears ends the loop as well.
  while ((news = platform::Service<IGameNewsClient>::Get()) && news->State() == NewsLoadState::Loading) {
    news->Tick(platform::Time::realtimeSinceStartupAsDouble());
    if (INewsGameWindow* w = window()) w->RefreshLoadState();
    co_yield nullptr;
  }
  if (stale()) co_return;
  if (INewsGameWindow* w = window()) w->RefreshLoadState();
  RefreshNewsButton();
  newsLoad_ = {};
}

void LoginView::OnUpdate() {
  if (IGameNewsClient* news = platform::Service<IGameNewsClient>::Get())
    news->Tick(platform::Time::realtimeSinceStartupAsDouble());
  RefreshNewsButton();
}

void LoginView::OnClosed() {
  mayAutoOpenNews = false;
  // Makes the running load stale in addition to stopping it; the news window is then closed along
  // with the login view it was opened from.
  ++newsActivation;
  if (newsLoad_) StopCoroutine(newsLoad_);
  newsLoad_ = {};
  if (UIManager* ui = UIManager::instance())
    if (BaseView* news = ui->FindBaseViewWith<INewsGameWindow>()) news->Close();
  BaseView::OnClosed();
}

void LoginView::OnDestroy() {
  if (platform::Button* button = newsButton.get(); button && newsListener_)
    button->onClick.RemoveListener(newsListener_);
  newsListener_ = {};
  ++newsActivation;
  BaseView::OnDestroy();
}

// ---- password recovery

void LoginView::OnClickForgotPassword() {
  if (platform::InputField* f = emailForgotPassword.email.get()) f->SetTextWithoutNotify("");
  if (platform::InputField* f = emailForgotPassword.username.get()) f->SetTextWithoutNotify("");
  SetActive(emailForgotPassword.root.get(), true);
}

void LoginView::OnClickSubmitEmailForgotPassword() {
  ClientManager* session = ClientManager::Instance();
  // Recovery doesn't drop an existing client the way StartAttempt does, so a submit is ignored
  // while an attempt runs or a client is active. This also swallows double taps.
  if (!session || islogging || platform::NetworkClient::active()) return;
  const std::string email =
      std::string(KDR::Culture::Trim(emailForgotPassword.email ? emailForgotPassword.email->text() : std::string()));
  const std::string username = std::string(
      KDR::Culture::Trim(emailForgotPassword.username ? emailForgotPassword.username->text() : std::string()));
  // The trimmed address is written back so the player sees the text that is checked and sent.
  if (emailForgotPassword.email) emailForgotPassword.email->SetTextWithoutNotify(email);
  if (!KDR::DataModel::Utils::DataUtils::IsValidEmail(email)) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
      notices->Notify(BM::ErrorCode::InvalidEmailAddress);
    return;
  }
  if (username.empty()) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(BM::ErrorCode::InvalidUsername);
    return;
  }
  // Session fields change just after both inputs have passed, so a rejected form leaves the
  // current account untouched.
  session->loginType = LoginType::ForgetPass;
  session->authenticateMethod = AuthenticateMethod::Corvane;
  session->myUsername = username;
  session->myEmail = email;
  StartPasswordRecoveryConnection();
}

// Recovery's counterpart to ChooseServerAddress and StartAttempt, used for both the email step and
// the code step. It raises the loading overlay after the checks instead of before them, and Update
// watches the attempt under the same time limit.
void LoginView::StartPasswordRecoveryConnection() {
  // IsLoginUnderWay then depends on islogging alone, so a finished recovery step isn't taken for a
  // login still waiting for its character.
  isLogin = false;
  if (!IsNetworkReachable()) {
    if (UIManager* ui = UIManager::instance()) ui->HideLoading();
    Notice(222);
    return;
  }
  ClientManager* session = ClientManager::Instance();
  NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  if (!session || !network) return;
  if (session->isLocalHost) {
    network->networkAddress = ClientManager::LocalServerHost;
  } else {
    if (session->activeRegion.ServerIp.empty()) {
      if (UIManager* ui = UIManager::instance()) ui->HideLoading();
      Notice(225);
      return;
    }
    session->SetServerIP();
  }
  timeLogin = 0;
  islogging = true;
  SetGlobalLoadingActive(true);
  network->StartClient();
}

// Opens the code step, either for a fresh answer or from OnEnterView when the session is still in
// ForgetPass. It replaces the email form and keeps name and email for the submit.
void LoginView::EnablePanelOTPForgotPassword(const std::string& account, const std::string& email) {
  recoveryPanelOpen = true;
  recoveryAccount = account;
  recoveryEmail = email;
  SetActive(emailForgotPassword.root.get(), false);
  // The server answers with the account key; the code step sends the user name, which the
  // handshake turns into the key again.
  const ClientManager* session = ClientManager::Instance();
  otpForgotPassword.username = session ? AccountNames::StripRegionSuffix(account, session->originalServer) : account;
  otpForgotPassword.email = email;
  otpForgotPassword.code.OnChangeInputOTP("");
  SetActive(otpForgotPassword.root.get(), true);
}

void LoginView::DisablePanelOTPForgotPassword() {
  recoveryPanelOpen = false;
  recoveryAccount.clear();
  recoveryEmail.clear();
  SetActive(otpForgotPassword.root.get(), false);
}

void LoginView::OnClickSubmitOTPForgotPassword() {
  ClientManager* session = ClientManager::Instance();
  if (!session || islogging || platform::NetworkClient::active()) return;
  const std::string first = otpForgotPassword.newPassword ? otpForgotPassword.newPassword->text() : std::string();
  const std::string second =
      otpForgotPassword.confirmPassword ? otpForgotPassword.confirmPassword->text() : std::string();
  // Tested before the comparison, because two empty fields are equal and would pass it.
  if (first.empty() || second.empty()) {
    Notice(30);
    return;
  }
  if (first != second) {
    Notice(29);
    return;
  }
  if (otpForgotPassword.code.IsIncomplete()) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(BM::ErrorCode::OtpInvalid);
    return;
  }
  // With this type a timeout in Update takes the recovery branch, which stops the client so the
  // player can submit again.
  session->loginType = LoginType::VerifyForgetPass;
  session->authenticateMethod = AuthenticateMethod::Corvane;
  session->myUsername = otpForgotPassword.username;
  session->myEmail = otpForgotPassword.email;
  session->myOTP = DigitCodeBoxes::TrimOtpCode(otpForgotPassword.code.code());
  session->myPassword = second;
  // The new password leaves the fields at once; the session holds it until the attempt seals it.
  if (otpForgotPassword.newPassword) otpForgotPassword.newPassword->SetTextWithoutNotify("");
  if (otpForgotPassword.confirmPassword) otpForgotPassword.confirmPassword->SetTextWithoutNotify("");
  StartPasswordRecoveryConnection();
}

void LoginView::OnClickCloseOTPForgotPassword() {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  platform::Ref<LoginView> self(this);
  // The panel closes just from the dialog's callback, so a stray tap on the close button doesn't
  // lose the code step.
  if (notices)
    notices->Notify(412, [self] {
      if (self) self->CloseOTPForgotpassword();
    });
}

void LoginView::CloseOTPForgotpassword() {
  // The state has to go back to None, or the next OnEnterView would find ForgetPass and open the
  // panel again.
  if (ClientManager* session = ClientManager::Instance()) session->SetAccountInfoLocalState(BM::AccountInfoState::None);
  DisablePanelOTPForgotPassword();
}
