#pragma once
// The account steps of the batch session: the e-mail link, which takes the one-time code the server
// mails through its admin web service and reads it from the run's inbox (GAME_E2E_INBOX_URL, the
// admin service stand-in's), and the claim of the mail an operator's admin task sent. Both are
// driven frame by frame from the journey and judge only what the server answered.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpClient.h"
#include "tools/e2e/BatchStepSupport.h"

namespace KDR::DataModels::BaseModels {
struct AccountInfo;
}

namespace Corvane::Testing {

struct AccountStepVerdict {
  enum class State { Pending, Passed, Skipped, Failed };
  State state = State::Pending;
  std::string detail;
};

class BatchEmailLink {
 public:
  // The base address of the run's inbox (http on this machine).
  static constexpr const char* kInboxSetting = "GAME_E2E_INBOX_URL";

  // Game seconds for the account record the login sends, and for each answer of the server and of
  // the inbox.
  float answerSeconds = 15;

  ~BatchEmailLink();

  // The address the run links to an account: nothing is ever mailed there.
  static std::string AddressFor(const std::string& account);
  // http://127.0.0.1:<port>, http://localhost:<port> or http://[::1]:<port>, without a path, query
  // or user part.
  static bool IsLoopbackInbox(std::string_view url);
  // The inbox setting; empty when unset.
  static std::string InboxUrl();

  AccountStepVerdict Update(const std::string& account, float deltaTime);

 private:
  enum class Stage { Start, WaitSubmit, WaitCode, WaitVerify };
  using AccountRecord = std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo>;

  AccountStepVerdict Start(const std::string& account);
  void AskInbox();
  AccountStepVerdict ReadInbox();

  // The taps of the stage under way (the settings' e-mail page, then the code window); false while
  // they run, the stage's answer awaited from the last tap on.
  bool TapsDone(float deltaTime, AccountStepVerdict& failed);

  StepSupport::TapSequence taps_;
  Stage stage_ = Stage::Start;
  float elapsed_ = 0;
  float retryIn_ = 0;
  std::string address_;
  std::string inbox_;
  // The record before the last command: the server's answer replaces it.
  AccountRecord before_;
  platform::HttpRequestHandle request_;
  std::shared_ptr<std::optional<platform::HttpResponse>> answer_;
};

class BatchMailClaim {
 public:
  // What the stand-in's SEND_MAIL task names as the mail's sender.
  static constexpr const char* kOperatorSender = "Operator";

  // Game seconds for the mailbox the login asked for, for the operator's mail (the server fetches
  // its tasks every 10 s), and for the claim's answer.
  float mailboxSeconds = 10;
  float operatorMailSeconds = 30;
  float claimSeconds = 10;

  AccountStepVerdict Update(float deltaTime);

 private:
  enum class Stage { WaitMailbox, WaitOperatorMail, Taps, WaitClaim };

  AccountStepVerdict Skip(const std::string& why) const;

  Stage stage_ = Stage::WaitMailbox;
  float elapsed_ = 0;
  std::string mailId_;
  std::string title_;
  int64_t goldBefore_ = 0;
  int32_t bagBefore_ = 0;
  int64_t goldSent_ = 0;
  int32_t itemsSent_ = 0;
  StepSupport::TapSequence taps_;
  // How long the mailbox's Close took no tap once the claim showed.
  float closing_ = 0;
};

}  // namespace Corvane::Testing
