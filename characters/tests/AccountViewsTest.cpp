// The one-time-code, PIN and gift-code windows: the digit boxes, what each submit sends through
// the local player, what it tells the player, and the gift code's cooldown.
#include <gtest/gtest.h>

#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Text.h"
#include "server/tests/LoginTestWorld.h"
#include "session/GiftcodeView.h"
#include "session/OTPView.h"
#include "session/PinView.h"
#include "ui/testing/UIFakes.h"

namespace account_views_test {

using namespace login_test;
using Type = BM::AccountInfoResponseType;

// The local player as the windows reach it: every request it is asked to send.
class RecordingPlayer : public uitesting::FakeLocalPlayer {
 public:
  // The log reaches both the base and log_. log_ is a reference, so the log must outlive the
  // player; the fixture declares it first for that.
  explicit RecordingPlayer(uitesting::CallLog& log) : FakeLocalPlayer(log), log_(log) {}
  // Each override writes the request name and its arguments, separated by spaces, without calling
  // the base. The tests compare this text exactly, so a changed word or a swapped argument shows
  // up as a failure.
  void RequestVerifyAddEmail(const std::string& email, const std::string& otp) override {
    log_.push_back("VerifyAddEmail " + email + " " + otp);
  }
  void RequestVerifyRemoveEmail(const std::string& otp) override { log_.push_back("VerifyRemoveEmail " + otp); }
  void RequestVerifyAddPhone(const std::string& otp) override { log_.push_back("VerifyAddPhone " + otp); }
  void RequestVerifyRemovePhone(const std::string& otp) override { log_.push_back("VerifyRemovePhone " + otp); }
  void RequestInputCode(const std::string& code, int32_t apiToken) override {
    log_.push_back("InputCode " + code + " " + std::to_string(apiToken));
  }

 private:
  uitesting::CallLog& log_;
};

// Returns a pass code that can be told apart from its input: "1234" becomes "digest-of-1234", so a
// test sees at once whether the digest or the raw PIN was stored.
class PinHub : public uitesting::FakeDataHub {
 public:
  using FakeDataHub::FakeDataHub;
  std::string GenWalletPassCode(std::string_view pin) override { return "digest-of-" + std::string(pin); }
};

// The using-declaration makes OnClosed public here, so a test can close the window directly
// without a UI manager.
struct TestPinView : PinView {
  using PinView::OnClosed;
};

class AccountViews : public ::testing::Test {
 protected:
  // client is a reference into world, so world has to be built first. The fakes are made and bound
  // inside the client's context, where the windows under test also run.
  AccountViews() : world("loopback"), client(world.AddClient()) {
    LogicWorld::In(*client.context, [&] {
      player = std::make_unique<RecordingPlayer>(log);
      session = std::make_unique<uitesting::FakeSession>(log);
      session->player = player.get();
      session->account->submitEmail = "ann@example.com";
      hub = std::make_unique<PinHub>(log);
      // Bound last, once the session already has its player and its account data.
      sessionBinding.emplace(session.get());
      hubBinding.emplace(hub.get());
    });
  }
  // The bindings are dropped in the context they were made in, in reverse order and while the
  // fakes still exist. Member destruction alone would release them outside that context.
  ~AccountViews() override {
    LogicWorld::In(*client.context, [&] {
      hubBinding.reset();
      sessionBinding.reset();
    });
  }
  template <class F>
  auto In(F f) {
    return LogicWorld::In(*client.context, f);
  }
  std::vector<std::string>& notices() { return client.notices->notices; }
  // Builds a window with the given number of digit boxes, each a Text on its own object. The tests
  // give the code window six and the PIN window four, and expect short input to be padded to that
  // length.
  template <class V>
  V* MakeView(std::size_t boxes) {
    platform::GameObject* go = platform::GameObject::Create("View");
    V* view = go->template AddComponent<V>();
    for (std::size_t i = 0; i < boxes; ++i)
      view->boxes.otpNumbers.push_back(platform::GameObject::Create("Box")->AddComponent<platform::Text>());
    return view;
  }
  // Joins the box texts in order and writes "_" for an empty box, so a box that was never filled
  // differs from one that shows the pad "-".
  static std::string Shown(const DigitCodeBoxes& boxes) {
    std::string out;
    for (const auto& box : boxes.otpNumbers) out += box->text().empty() ? "_" : box->text();
    return out;
  }

  // Order matters here, since members are destroyed in reverse: client refers into world, the
  // fakes hold log, and the bindings point at the fakes.
  LoginWorld world;
  Client& client;
  uitesting::CallLog log;
  std::unique_ptr<RecordingPlayer> player;
  std::unique_ptr<uitesting::FakeSession> session;
  std::unique_ptr<PinHub> hub;
  std::optional<platform::ServiceBinding<ISession>> sessionBinding;
  std::optional<platform::ServiceBinding<BM::IDataHub>> hubBinding;
};

TEST_F(AccountViews, TheDigitBoxesPadShowAndTrim) {
  In([&] {
    OTPView* otp = MakeView<OTPView>(6);
    otp->OnChangeInputOTP("12");
    EXPECT_EQ(otp->otpCode(), "12----");
    EXPECT_EQ(Shown(otp->boxes), "12----");
    // A partly typed code is invalid but not null; the two checks are separate, and only the
    // cleared boxes count as null.
    EXPECT_TRUE(otp->IsOTPInvalid());
    EXPECT_FALSE(otp->OTPIsNull());

    otp->OnChangeInputOTP("12345678");
    EXPECT_EQ(otp->otpCode(), "12345678") << "a longer code is kept unpadded";
    // Eight digits meet six boxes, so the last two are kept in the code but have no box to show
    // them.
    EXPECT_EQ(Shown(otp->boxes), "123456");

    // The dash inside counts as one of the six characters, so nothing is padded and the code
    // passes as complete.
    otp->OnChangeInputOTP("1-2345");
    EXPECT_FALSE(otp->IsOTPInvalid());
    EXPECT_EQ(otp->GetOTP(), "1-2345") << "only the ends are trimmed";

    otp->Clear();
    EXPECT_TRUE(otp->OTPIsNull());
    EXPECT_EQ(DigitCodeBoxes::TrimOtpCode("--12--"), "12");
    EXPECT_EQ(DigitCodeBoxes::TrimOtpCode("------"), "");

    PinView* pin = MakeView<PinView>(4);
    pin->OnChangeInputOTP("7");
    EXPECT_EQ(Shown(pin->boxes), "7---");
    EXPECT_TRUE(pin->Invalid());
    pin->OnChangeInputOTP("7777");
    EXPECT_FALSE(pin->Invalid());
  });
}

TEST_F(AccountViews, AnOtpSubmitSendsTheVerificationOfItsState) {
  struct Case {
    Type state;
    const char* sent;
  };
  const Case cases[] = {{Type::VerifyAddEmail, "VerifyAddEmail ann@example.com 123456"},
                        {Type::VerifyRemoveEmail, "VerifyRemoveEmail 123456"},
                        {Type::VerifyAddPhone, "VerifyAddPhone 123456"},
                        {Type::VerifyRemovePhone, "VerifyRemovePhone 123456"}};
  In([&] {
    OTPView* otp = MakeView<OTPView>(6);
    otp->loading = platform::GameObject::Create("Loading")->AddComponent<platform::CanvasGroup>();
    for (const Case& c : cases) {
      log.clear();
      otp->SetVerifyState(c.state);
      otp->OnChangeInputOTP("123456");
      otp->OnClickSubmitButton();
      // The list must hold exactly one entry, so a second request or one for another state fails
      // too.
      EXPECT_EQ(log, std::vector<std::string>{c.sent});
      EXPECT_TRUE(otp->IsLoading()) << "waiting for the reply";
    }
  });
}

TEST_F(AccountViews, AnOtpSubmitOutsideTheVerifyStatesHidesTheSpinnerAndSaysWhy) {
  platform::LogCapture capture;
  In([&] {
    OTPView* otp = MakeView<OTPView>(6);
    otp->loading = platform::GameObject::Create("Loading")->AddComponent<platform::CanvasGroup>();
    // AddEmail is a state with no verification request behind it, so even a complete code has
    // nothing to send.
    otp->SetState(Type::AddEmail);
    otp->OnChangeInputOTP("123456");
    // Cleared after the setup, so only what the click itself causes is counted below.
    log.clear();
    notices().clear();
    otp->OnClickSubmitButton();
    EXPECT_TRUE(log.empty()) << "nothing is sent";
    EXPECT_FALSE(otp->IsLoading());
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_TRUE(capture.Contains("verifies nothing"));

    // An incomplete code is refused before any state is looked at.
    otp->SetState(Type::VerifyAddPhone);
    // The state set above does have a request, so an empty log here can only come from the
    // incomplete code.
    otp->OnChangeInputOTP("12");
    notices().clear();
    otp->OnClickSubmitButton();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_TRUE(otp->OTPIsNull()) << "the boxes are reset";
  });
}

TEST_F(AccountViews, APinBecomesTheWalletPassCodeAndRunsOnlyItsOwnCallersAction) {
  In([&] {
    auto* pin = MakeView<TestPinView>(4);
    // Shared by both actions below. The first adds 1 and the second 10, so the total tells which
    // ones ran: 1 is the first alone, 11 would mean the abandoned one ran as well.
    int ran = 0;
    pin->SetPendingSuccess([&] { ++ran; });
    pin->OnChangeInputOTP("12");
    pin->OnClickSubmitButton();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(notices(), std::vector<std::string>{"d472"});
    // The refused PIN empties the boxes but keeps the pending action, which the next, complete PIN
    // runs.
    EXPECT_TRUE(pin->CodeIsNull());

    pin->OnChangeInputOTP("1234");
    pin->OnClickSubmitButton();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(client.session->walletPassCode, "digest-of-1234") << "the digest, never the PIN";
    // The callback is emptied once it has run, so a later submit cannot repeat it.
    EXPECT_FALSE(pin->OnVerifyPinSuccess);

    // Closed without a PIN: the action never runs and is forgotten.
    pin->SetPendingSuccess([&] { ran += 10; });
    pin->OnClosed();
    pin->OnChangeInputOTP("1234");
    pin->OnClickSubmitButton();
    EXPECT_EQ(ran, 1);
  });
}

TEST_F(AccountViews, TheGiftCodeGoesInUpperCaseOncePerCooldown) {
  In([&] {
    platform::GameObject* go = platform::GameObject::Create("Giftcode");
    auto* view = go->AddComponent<GiftcodeView>();
    view->inputField = platform::GameObject::Create("Input")->AddComponent<platform::InputField>();

    // The refusal must not start the cooldown, because the next click in this test is expected to
    // send.
    view->OnClickRequestGiftcode();
    EXPECT_EQ(notices(), std::vector<std::string>{"d385"}) << "an empty code";
    EXPECT_TRUE(log.empty());

    view->inputField->SetText("spring2026");
    view->OnClickRequestGiftcode();
    EXPECT_EQ(log, std::vector<std::string>{"InputCode SPRING2026 77"});
    EXPECT_EQ(view->cooldown, GiftcodeView::kCooldownSeconds);

    // Set by hand, so no time has to pass. The toast shows whole seconds rounded down: 9.7 becomes
    // "9s".
    view->cooldown = 9.7f;
    view->OnClickRequestGiftcode();
    EXPECT_EQ(log.size(), 1u) << "nothing is sent while cooling";
    ASSERT_FALSE(client.notices->toasts.empty());
    EXPECT_EQ(client.notices->toasts.back(), "d446 9s");

    view->OnFail();
    EXPECT_EQ(view->cooldown, 9.7f) << "a refused code keeps the cooldown";
    view->OnSuccess();
    EXPECT_EQ(view->cooldown, 0) << "an accepted code ends it";
    // Made nonzero again, since OnSuccess has already left it at 0 and the reload would otherwise
    // have nothing to end.
    view->cooldown = 4;
    view->OnManagerReload();
    EXPECT_EQ(view->cooldown, 0) << "a UI reload ends it";
  });
}

}  // namespace account_views_test
