#pragma once
// The first window of the game scene: the credentials, the server region, and the login methods
// (account login, registration, quick login, phone login with a one-time code, relogin). It fills
// the session manager's login fields, points the network manager at the chosen server and starts
// the client; the handshake reads those fields and calls back here. Every attempt is watched with
// a 30-second time-out of unscaled time.
//
// The remembered user name comes back into its field; a password never does: a remembered login
// signs in with the digest the session keeps.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/UIEvent.h"
#include "session/DigitCodeBoxes.h"
#include "ui/BaseView.h"
#include "ui/ports/ILoginWindow.h"
#include "ui/widgets/ServerUI.h"

namespace platform {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace platform

// The recovery step that asks for a code: the account's user name and e-mail.
struct ForgotPasswordEmailPanel {
  platform::Ref<platform::GameObject> root;
  platform::Ref<platform::InputField> email, username;
};

// The recovery step that sets the new password with the code the e-mail brought.
struct ForgotPasswordCodePanel {
  static constexpr std::size_t kCodeLength = 6;
  platform::Ref<platform::GameObject> root;
  platform::Ref<platform::InputField> newPassword, confirmPassword;
  DigitCodeBoxes code{kCodeLength};
  std::string username, email;
};

class LoginView : public BaseView, public ILoginWindow {
 public:
  static constexpr float kLoginTimeoutSeconds = 30;
  // The show-password button's captions: what a tap does ("Show", "Hide").
  static constexpr int32_t kShowPasswordDialog = 2024, kHidePasswordDialog = 103;
  static constexpr const char* kLocalTimeoutText =
      "Local Server login timed out. Check that GameServer_Local is running.";
  static constexpr const char* kTimeoutText = "Login fail please check your network or update to new version";

  platform::Ref<platform::GameObject> panelLogin;
  platform::Ref<platform::InputField> inputField, passwordField;
  platform::Ref<platform::Button> loginButton, registerButton, quickLogin, showPass;
  platform::Ref<platform::Text> version, serverRegionText;
  bool islogging = false;
  bool isShow = false;
  bool isLogin = false;
  bool isApplicationQuitting = false;
  float timeLogin = 0;
  uint16_t onEnterViewCount = 0;
  int32_t selectedTab = 0;
  // The recovery-code panel: open for that account and e-mail.
  bool recoveryPanelOpen = false;
  std::string recoveryAccount, recoveryEmail;
  ForgotPasswordEmailPanel emailForgotPassword;
  ForgotPasswordCodePanel otpForgotPassword;

  // ---- the server list
  platform::Ref<ServerUI> serverItemTemplate;
  std::vector<platform::Ref<ServerUI>> serverUIs;
  platform::Ref<platform::Text> showServerDialog;
  bool onlyShowNewServer = false;

  // ---- news
  platform::Ref<platform::Button> newsButton;
  bool mayAutoOpenNews = false;
  int32_t newsActivation = 0;

  bool RequiresPlayerForInput() const override { return false; }

  void OnLoginClick();
  void OnRegisterClick();
  void OnLogin();
  void OnQuickLogin();
  void OnPhoneLogin(const std::string& phoneNumber);
  void OnPhoneVerifyOtp(const std::string& otp);
  void OnPhoneOtpRequired();
  void Relogin();
  void OnShow();
  void SetPasswordInputType();
  void SetUsernamePassword();
  void Reset();
  void OnPlayerInitialized();
  void CloseUiAndLoadingPanel();
  void CloseLoginPanel();
  void SetGlobalLoadingActive(bool active);
  void EnablePanelOTPForgotPassword(const std::string& account, const std::string& email);
  void DisablePanelOTPForgotPassword();
  void OnManagerReload() override;

  // ---- the server list and the transport
  void LoadServerConfigUI();
  // The remote configuration in use: its regions when it is the game web API's answer, and its
  // transport when the network manager carries it (it carries the program's one).
  void TakeRemoteConfiguration();
  void OnClickServer(int32_t serverIndex);
  void OnClickButtonShowServer();
  void ShowTestButton();

  // ---- data files
  void DownloadConfigFilesIfNeeded();
  void ValidateAndDownloadConfigFiles();
  void OnConfigFilesDownloadCompleted();
  bool IsLoggedIn() const;
  void ReloadDataHolderIfNeeded();
  static void ClearPendingDataHolderReinit();

  // ---- news
  void PrepareNewsOpening();
  bool CanOpenNews() const;
  bool CanOpenNewsManually() const;
  void InitializeNewsButton();
  void RefreshNewsButton();
  void OnClickNews();
  bool OpenNewsView();
  void StartNewsLoad(bool refresh);

  // ---- password recovery
  void OnClickForgotPassword();
  void OnClickSubmitEmailForgotPassword();
  void StartPasswordRecoveryConnection();
  void OnClickSubmitOTPForgotPassword();
  void OnClickCloseOTPForgotPassword();
  void CloseOTPForgotpassword();

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override { isApplicationQuitting = true; }
  void OnUpdate() override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  // Logs the transport in use, warning once when the web API's configuration names one the manager
  // lacks.
  void TakeTransmissionType();
  bool warnedTransmission_ = false;
  platform::Routine StartRoutine();
  platform::Routine OnEnterView();
  void LoginCoroutine();
  // The server address of the next attempt; false (with its notice) when there is none.
  bool ChooseServerAddress();
  void StartAttempt();
  void SetButtonsInteractable(bool login, bool registration, bool quick);
  bool IsNetworkReachable() const;
  platform::Routine LoadNews(int32_t activation, bool refresh);
  platform::Routine ShowChosenRegion();
  bool IsLoginUnderWay() const;

  platform::RoutineHandle enterRoutine_, newsLoad_;
  platform::UIListenerId newsListener_;
  bool autoLoginMark_ = false;
};
