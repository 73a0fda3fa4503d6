#pragma once
// The market step of the batch session, between the two players of a run: the one who lists takes
// a vault item to the market, the other finds that order through the market window's query and
// buys it at the price the page shows. Each side first sets its wallet PIN when it has none (as
// the PIN window does: the PIN is made per account and kept, owner-only, in the client folder) and
// redeems the operator's gift code when its premium balance is short of what it must pay.
//
// What the step decides from the server's answers is in the pure functions below; BatchMarketStep
// taps through the vault and market windows frame by frame for the journey. What a later run must find (the order sold,
// the bought item kept) is kept in the client folder (kKeptFile).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/records/OrderData.h"
#include "platform/engine/Object.h"
#include "tools/e2e/BatchStepSupport.h"

class PlayerBehavior;

namespace Corvane::Testing {

namespace MarketSteps {

namespace BM = KDR::DataModels::BaseModels;

// The price the seller asks, in the premium currency.
constexpr int32_t kPrice = 10;
// What each gift code of the run grants is the server's; the client reads only the code.
constexpr const char* kGiftCodeSetting = "GAME_E2E_GIFT_CODE";
// In the client folder, beside the password file.
constexpr const char* kPinFile = "wallet-pin";
constexpr const char* kKeptFile = "last-market";

enum class Verdict { Wait, Pass, Skip, Fail };
struct Judgement {
  Verdict verdict = Verdict::Wait;
  std::string detail;
};

// What the seller's client saw after it sent the listing.
struct ListingAnswer {
  bool created = false;       // RpcCreateOrder came
  std::string orderId;        // its order's id; empty when the server refused
  int32_t fee = 0;            // what the server says it charged
  bool priceRefused = false;  // RpcCreateOrderMaxValue
  int32_t maxPrice = 0;
  bool missingIdentity = false;  // RpcMissingWalletIdentity
  bool itemTrading = false;      // the replicated vault shows the item as trading
};
Judgement JudgeListing(const ListingAnswer& answer, bool timedOut);

// What the buyer's client saw after it sent the purchase.
struct PurchaseAnswer {
  bool completed = false;  // RpcCompleteOrder came
  int32_t code = 0;        // VaultCommands::CompleteOrderCode
  bool missingIdentity = false;
  bool itemInVault = false;  // the replicated vault holds the bought item
  int64_t balanceBefore = 0;
  int64_t balanceNow = 0;
  int32_t price = 0;
};
Judgement JudgePurchase(const PurchaseAnswer& answer, bool timedOut);

// The newest order of `seller` on a page of the market that is on sale; null when none. `listed`
// counts that seller's orders the page shows before they go on sale.
std::shared_ptr<BM::OrderData> PickOrder(const BM::MarketOrderPage& page, std::string_view seller, int32_t* listed);

// The server's account name of the partner: the partner's typed name with the part the server
// added to this player's own (its region), or the typed name when the server added none.
std::string PartnerAccount(std::string_view ownTyped, std::string_view ownServer, std::string_view partnerTyped);

// What one run leaves for the next: the order listed (seller) or the item bought (buyer).
struct Kept {
  bool seller = false;
  std::string orderId;
  std::string itemId;
  int32_t price = 0;
  // The account redeemed the gift code: the server takes each code once per account.
  bool giftCodeUsed = false;
};
std::string FormatKept(const Kept& kept);
// None for text this client did not write (the file is read back as outside input).
std::optional<Kept> ParseKept(std::string_view text);
// The item the last run bought, as the client folder keeps it; empty when it bought none.
std::string KeptBoughtItem(const std::string& folder);

// Judges the last run's order as the server answers it now (the seller's check).
Judgement JudgeLastOrder(const Kept& kept, const BM::OrderData* order, std::string_view partnerAccount);

// Four digits, the wallet PIN form.
bool IsPin(std::string_view text);
// The PIN kept in the client folder; empty without one (`error` says why when the file holds no PIN).
std::string ReadPin(const std::string& folder, std::string* error);

}  // namespace MarketSteps

// The market step's requests and waits, one call per frame.
class BatchMarketStep {
 public:
  struct Setup {
    std::string account;  // this player's typed account name
    std::string partner;  // the other player's; empty in a run of one
    bool sells = true;
    std::string folder;    // the client folder
    std::string password;  // the account's, which the PIN page asks before it makes a PIN
    // Game seconds for the linked e-mail to show, for each answer of the server, and for the
    // partner's order to go on sale.
    float identitySeconds = 5;
    float answerSeconds = 15;
    float orderSeconds = 60;
  };
  explicit BatchMarketStep(Setup setup);
  ~BatchMarketStep();
  BatchMarketStep(const BatchMarketStep&) = delete;
  BatchMarketStep& operator=(const BatchMarketStep&) = delete;

  // Pending while Wait; then the step's verdict and detail.
  MarketSteps::Judgement Update(float deltaTime);

 private:
  enum class Phase { Identity, LastRun, Pin, Funds, VaultItem, List, Query, Buy, Done };
  MarketSteps::Judgement Enter(Phase phase);
  MarketSteps::Judgement StartLastRun();
  MarketSteps::Judgement StartPin();
  MarketSteps::Judgement StartFunds(int32_t need);
  MarketSteps::Judgement AfterFunds();
  MarketSteps::Judgement StartVaultItem();
  MarketSteps::Judgement StartList();
  MarketSteps::Judgement SendQuery();
  MarketSteps::Judgement StartBuy();
  MarketSteps::Judgement CheckListed();
  MarketSteps::Judgement CheckBought();
  void Keep();
  std::string Balance() const;
  std::string MakePin(std::string* error) const;
  void Subscribe();
  void Unsubscribe();
  // The window taps of the phase under way; false while they run (the phase's answer is awaited
  // from the last tap on), else with `failed` set when one took no tap.
  bool TapsDone(float deltaTime, const char* window, MarketSteps::Judgement& failed);

  Setup setup_;
  StepSupport::TapSequence taps_;
  Phase phase_ = Phase::Identity;
  float phaseTime_ = 0;
  float sinceQuery_ = 0;
  std::optional<MarketSteps::Kept> last_;
  MarketSteps::Kept kept_;
  std::string lastRunText_;
  std::string partnerAccount_;
  std::string pin_;
  std::string pinText_;
  int32_t need_ = 0;
  bool codeSent_ = false;
  bool funded_ = false;
  std::string fundsText_;
  std::string itemId_;
  std::string itemText_;
  std::shared_ptr<KDR::DataModels::BaseModels::OrderData> order_;
  std::shared_ptr<KDR::DataModels::BaseModels::OrderData> lastOrder_;
  bool lastOrderAnswered_ = false;
  int32_t listedSeen_ = 0;
  std::string lastPage_;  // what the last page answered, for a step that found no order
  int32_t pagesSeen_ = 0;
  int64_t balanceBefore_ = 0;
  MarketSteps::ListingAnswer listing_;
  MarketSteps::PurchaseAnswer purchase_;
  std::string boughtId_;
  std::shared_ptr<KDR::DataModels::BaseModels::MarketOrderPage> page_;
  platform::Ref<PlayerBehavior> subscribed_;
  int pageSubscription_ = 0;
  int createdSubscription_ = 0, refusedSubscription_ = 0, completedSubscription_ = 0, identitySubscription_ = 0,
      orderSubscription_ = 0;
};

}  // namespace Corvane::Testing
