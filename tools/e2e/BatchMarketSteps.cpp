/*
 * Trades one item between two players through the client's own windows: the seller lists a vault
 * item, the buyer finds it on the market and buys it. The functions in MarketSteps judge server
 * answers and read or write the kept line and the PIN, without touching the step's state.
 * BatchMarketStep::Update runs once a frame as a state machine, from the linked e-mail through the
 * last run's trade, the wallet PIN and the premium funds to the listing or the purchase. Each
 * phase starts a tap sequence or a request, event handlers store the replies in members, and later
 * frames judge those members together with the replicated vault. The kept line carries the outcome
 * to the next run, which checks it before it trades.
 */
#include "tools/e2e/BatchMarketSteps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "core/utils/EnumNames.h"
#include "data/records/AccountInfo.h"
#include "data/records/Equipment.h"
#include "data/records/WalletData.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/ItemUI.h"
#include "market/MarketPlaceItemUi.h"
#include "market/MarketPlaceView.h"
#include "market/VaultCommands.h"
#include "market/WalletView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/savefile/DeploymentSettings.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/InputField.h"
#include "quests/profile/Setting_ProfilePanel.h"
#include "session/ClientManager.h"
#include "session/PinView.h"
#include "social/notices/NotificationView.h"
#include "social/settings/ProfileSecurityPanels.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/BaseView.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/manager/WalletIdentity.h"
#include "ui/widgets/BagUI.h"

namespace Corvane::Testing {

namespace MarketSteps {

namespace {

// The fraction is cut, not rounded: 14.9 reads "14 s".
std::string Seconds(float s) { return std::to_string(static_cast<int>(s)) + " s"; }

// Letters, digits, '-' and '_': what the server makes ids of; anything else is not this client's.
bool IsIdText(std::string_view text) {
  // The length is 1 to 64 characters. The ranges are spelled out so that the result does not hang
  // on the locale, as it would with std::isalnum.
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

}  // namespace

// Turns what the reply handlers and the vault have gathered into a verdict, and is asked again
// every frame until it gives one. Refusals come first, since they are final and need no timeout.
// An unfinished answer returns the default Judgement, which Update treats as "keep waiting".
Judgement JudgeListing(const ListingAnswer& answer, bool timedOut) {
  if (answer.missingIdentity) return {Verdict::Fail, "the server refused the listing: no linked e-mail on its record"};
  if (answer.priceRefused)
    return {Verdict::Fail, "the server refused the price " + std::to_string(kPrice) + " (it takes 1 to " +
                               std::to_string(answer.maxPrice) + ")"};
  // The created reply can come with a null order, which the handler stores as an empty id. That is
  // a refusal, so it fails at once instead of running into the timeout.
  if (answer.created && answer.orderId.empty())
    return {Verdict::Fail, "the server answered the listing without an order (refused; its log says why)"};
  // The reply and the vault's replicated item state may arrive in different frames, so a pass
  // needs both.
  if (answer.created && answer.itemTrading)
    return {Verdict::Pass, "order " + answer.orderId + " for " + std::to_string(kPrice) + ", listing fee " +
                               std::to_string(answer.fee)};
  // Before the limit a half-complete answer is only early; past it, the texts below tell a missing
  // reply from a vault that never showed the item as trading.
  if (!timedOut) return {};
  if (answer.created)
    return {Verdict::Fail,
            "the server made order " + answer.orderId + ", but the vault does not show its item trading"};
  return {Verdict::Fail, "no answer to the listing (a wrong PIN gets only its notice)"};
}

// Works like JudgeListing, but a pass needs three facts at once: a success code, the item in the
// vault, and a balance lower by exactly the price. The balance before and now goes into nearly
// every text, as it shows whether coins were taken.
Judgement JudgePurchase(const PurchaseAnswer& answer, bool timedOut) {
  using Code = VaultCommands::CompleteOrderCode;
  if (answer.missingIdentity) return {Verdict::Fail, "the server refused the purchase: no linked e-mail on its record"};
  const std::string balance =
      ", premium " + std::to_string(answer.balanceBefore) + " -> " + std::to_string(answer.balanceNow);
  // A code other than Success is final, so it is judged without waiting for the item or the
  // balance.
  if (answer.completed && answer.code != static_cast<int32_t>(Code::Success)) {
    std::string why;
    switch (static_cast<Code>(answer.code)) {
      case Code::NotOnSale: why = "the order is not on sale"; break;
      case Code::PriceChanged: why = "the order asks another price than the page showed"; break;
      case Code::NotEnoughCoin: why = "the balance is short of the price"; break;
      case Code::OwnOrder: why = "it is the buyer's own order"; break;
      case Code::VaultFull: why = "the vault has no free slot"; break;
      default: why = "code " + std::to_string(answer.code) + " (a wrong PIN answers so too)"; break;
    }
    return {Verdict::Fail, "the server refused the purchase: " + why + balance};
  }
  // The fall must equal the price: with 100 before, 70 now and a price of 30 it holds. At 75 it
  // does not, and the step waits for the balance until the limit.
  const bool paid = answer.balanceBefore - answer.balanceNow == answer.price;
  if (answer.completed && answer.itemInVault && paid)
    return {Verdict::Pass, "bought for " + std::to_string(answer.price) + balance};
  if (!timedOut) return {};
  if (!answer.completed) return {Verdict::Fail, "no answer to the purchase" + balance};
  // Names just what is missing. With neither the item nor the payment there, a price of 30 and a
  // balance still at 100, it reads "the server said done, but the item is not in the vault and the
  // balance did not fall by the price 30, premium 100 -> 100".
  return {Verdict::Fail,
          std::string("the server said done, but ") + (answer.itemInVault ? "" : "the item is not in the vault") +
              (answer.itemInVault || paid ? "" : " and ") +
              (paid ? "" : "the balance did not fall by the price " + std::to_string(answer.price)) + balance};
}

// Returns the newest order of `seller` that can be bought now, or null. `listed` may be null;
// otherwise it receives the number of that seller's orders on this page that are Ready, thus
// listed but not yet on sale. The loop goes on after a pick so that this count covers the whole
// page.
std::shared_ptr<BM::OrderData> PickOrder(const BM::MarketOrderPage& page, std::string_view seller, int32_t* listed) {
  if (listed) *listed = 0;
  std::shared_ptr<BM::OrderData> picked;
  // The page comes newest first.
  for (const auto& order : page.orders) {
    // Orders without equipment are passed over, which lets StartBuy read order_->equipment without
    // a check.
    if (!order || !order->equipment || order->seller.str() != seller) continue;
    if (order->orderState == BM::OrderState::Ready) {
      if (listed) ++*listed;
      continue;
    }
    // The `!picked` test keeps the first match, and with the newest order first that is the latest
    // one.
    if (order->orderState == BM::OrderState::Active && order->price >= 0 && !picked) picked = order;
  }
  return picked;
}

// The server may add a suffix to the typed account name. The partner is taken to carry the same
// one: typed "p1", known to the server as "p1_x", with the partner typed "p2", gives "p2_x". Where
// the server's name does not extend the typed one, the partner's name stays as typed.
std::string PartnerAccount(std::string_view ownTyped, std::string_view ownServer, std::string_view partnerTyped) {
  if (!ownTyped.empty() && ownServer.size() > ownTyped.size() && ownServer.substr(0, ownTyped.size()) == ownTyped)
    return std::string(partnerTyped) + std::string(ownServer.substr(ownTyped.size()));
  return std::string(partnerTyped);
}

// Writes the line that ParseKept reads, so the two must change together: five words parted by
// single spaces, in fixed order, for example "seller order=o1 item=i7 price=5 code=unused". An
// empty id is written as "-", because ParseKept refuses a key with nothing after it.
std::string FormatKept(const Kept& kept) {
  return std::string(kept.seller ? "seller" : "buyer") + " order=" + (kept.orderId.empty() ? "-" : kept.orderId) +
         " item=" + (kept.itemId.empty() ? "-" : kept.itemId) + " price=" + std::to_string(kept.price) +
         " code=" + (kept.giftCodeUsed ? "used" : "unused") + "\n";
}

// Reads a line of FormatKept, or returns nothing if any part of it is off. It is strict on
// purpose: the ids go into server requests and vault lookups, so a damaged line must not be half
// used.
std::optional<Kept> ParseKept(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  std::vector<std::string_view> words;
  // Two spaces in a row yield an empty word, which pushes the count past five and so rejects the
  // line.
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    words.push_back(text.substr(0, space));
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  if (words.size() != 5 || (words[0] != "seller" && words[0] != "buyer")) return std::nullopt;
  Kept kept;
  kept.seller = words[0] == "seller";
  // Returns what follows the key, or nothing if the word does not start with it. The words count
  // was checked above, so the indexes 1 to 4 exist.
  const auto value = [&](std::size_t i, std::string_view key) -> std::optional<std::string_view> {
    if (words[i].substr(0, key.size()) != key) return std::nullopt;
    return words[i].substr(key.size());
  };
  const auto order = value(1, "order="), item = value(2, "item="), price = value(3, "price="), code = value(4, "code=");
  if (!order || !item || !price || !code) return std::nullopt;
  for (auto [text, into] : {std::pair{*order, &kept.orderId}, std::pair{*item, &kept.itemId}}) {
    // The "-" stands for "none" and leaves the id empty. It has to be caught here, as IsIdText
    // would accept it as an id.
    if (text == "-") continue;
    if (!IsIdText(text)) return std::nullopt;
    *into = std::string(text);
  }
  // from_chars stops at the first character it cannot use, so the end is compared too: "5x" parses
  // as 5 but is rejected, as are an empty value and one too large for the field.
  const auto [end, ec] = std::from_chars(price->data(), price->data() + price->size(), kept.price);
  if (ec != std::errc() || end != price->data() + price->size() || kept.price < 0) return std::nullopt;
  if (*code != "used" && *code != "unused") return std::nullopt;
  kept.giftCodeUsed = *code == "used";
  return kept;
}

// Judges the order that this client listed in its last run. A null `order` means that no record
// came back. With an empty `partnerAccount` the buyer's name is not compared. Only a completed
// sale passes; an order still on sale is a skip, after which this run trades anew.
Judgement JudgeLastOrder(const Kept& kept, const BM::OrderData* order, std::string_view partnerAccount) {
  const std::string what = "the last run's order " + kept.orderId;
  if (!order) return {Verdict::Fail, what + " is unknown to the server"};
  if (order->orderState == BM::OrderState::Completed) {
    if (!partnerAccount.empty() && order->buyer.str() != partnerAccount)
      return {Verdict::Fail, what + " was sold to " + order->buyer.str() + ", not to " + std::string(partnerAccount)};
    return {Verdict::Pass, what + " was sold to " + order->buyer.str() + " for " + std::to_string(order->price)};
  }
  // Still on sale: the partner found no order in that run (it lists while the buyer waits); this
  // run trades on.
  if (order->orderState == BM::OrderState::Active || order->orderState == BM::OrderState::Ready)
    return {Verdict::Skip, what + " is still on sale, not sold in that run"};
  return {Verdict::Fail, what + " is " + KDR::EnumName(order->orderState) + ", not sold"};
}

// Gives the id of the item that the buyer's kept line names. It is empty without a readable line,
// for a seller's line, and for a line that names no item.
std::string KeptBoughtItem(const std::string& folder) {
  const auto text = StepSupport::ReadKeptLine(std::filesystem::path(folder) / kKeptFile);
  const std::optional<Kept> kept = text ? ParseKept(*text) : std::nullopt;
  return kept && !kept->seller ? kept->itemId : std::string();
}

bool IsPin(std::string_view text) {
  return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An empty result has two meanings that callers must tell apart by `error`: untouched, there is no
// PIN file; set, the file is there but holds something other than four digits.
std::string ReadPin(const std::string& folder, std::string* error) {
  const std::filesystem::path file = std::filesystem::path(folder) / kPinFile;
  const auto text = StepSupport::ReadKeptLine(file);
  if (!text) return {};
  if (!IsPin(*text)) {
    if (error) *error = file.string() + " holds no PIN of four digits";
    return {};
  }
  return *text;
}

}  // namespace MarketSteps

namespace {

namespace BM = KDR::DataModels::BaseModels;
using MarketSteps::Judgement;
using MarketSteps::Verdict;

// Looked up anew at each use, since the local player object can be absent or replaced between
// frames. Null if there is none.
PlayerBehavior* MarketPlayer() {
  platform::NetworkIdentity* player = platform::NetworkClient::localPlayer();
  return player ? player->GetComponent<PlayerBehavior>() : nullptr;
}

std::string ItemText(const BM::Equipment& item) {
  return item.id.str() + " (card " + std::to_string(item.itemId) + ")";
}

// Without a session or wallet this gives 0, the same as an empty balance. Update checks both
// before the phases run, so there a 0 is a real balance.
int64_t PremiumBalance() {
  const ClientManager* session = ClientManager::Instance();
  return session && session->myWalletData ? session->myWalletData->token : 0;
}

constexpr const char* kVaultWindow = "WalletView";
constexpr const char* kMarketWindow = "MarketPlaceView";

WalletView* ShownVault() { return dynamic_cast<WalletView*>(StepSupport::ShownWindow(kVaultWindow)); }
MarketPlaceView* ShownMarket() { return dynamic_cast<MarketPlaceView*>(StepSupport::ShownWindow(kMarketWindow)); }

// The window `name` open from the HUD menu's entry of `type` as a person opens it: the windows
// over the HUD closed first, one a frame; true once it shows.
StepSupport::TapSequence::Action OpenFromMenu(const char* what, const char* name, UIElementType type) {
  return {what, [name, type, back = StepSupport::BackToHud()] {
            // Tested before anything is closed: the way back to the HUD would otherwise close the
            // very window that is wanted.
            if (StepSupport::ShownWindow(name)) return true;
            return back.take() && StepSupport::TapMenuEntryShown(type);
          }};
}

// The paid action's last word: its PIN typed into the PIN window and submitted where that asks for
// it, else the confirmation's OK.
StepSupport::TapSequence::Action ConfirmWithPin(std::string pin) {
  return {"the PIN window or the confirmation", [pin = std::move(pin)] {
            // The PIN window is looked for first, and Submit is tapped only if the typing
            // succeeded. With neither window up the action returns false.
            if (auto* window = dynamic_cast<PinView*>(StepSupport::ShownWindow("PinView")))
              return StepSupport::TypeInto(window->inputCode.get(), pin) &&
                     StepSupport::TapButton(StepSupport::ButtonNamed(&window->gameObject(), "Submit"));
            const NotificationView* notice = StepSupport::OpenNotice();
            // The text is read before the notice is dismissed, so that the log can say what was
            // confirmed.
            const std::string text = notice ? StepSupport::NoticeText(*notice) : std::string();
            if (!StepSupport::DismissNotice()) return false;
            platform::Debug::Log("[E2E] Confirmed " + text);
            return true;
          }};
}

}  // namespace

// The record starts with the listing price and no ids. StartList and CheckListed fill in the
// seller's ids; CheckBought fills in the buyer's and puts the price paid in place of this one.
BatchMarketStep::BatchMarketStep(Setup setup) : setup_(std::move(setup)) {
  kept_.seller = setup_.sells;
  kept_.price = MarketSteps::kPrice;
}

// The handlers capture `this`, so none of them may stay registered once the step is gone.
BatchMarketStep::~BatchMarketStep() { Unsubscribe(); }

// Called every frame and does nothing while the player object is the same. When that object is
// replaced, its page event went with it, so everything is dropped and registered again on the new
// one.
void BatchMarketStep::Subscribe() {
  PlayerBehavior* player = MarketPlayer();
  if (!player || subscribed_.get() == player) return;
  Unsubscribe();
  subscribed_ = platform::Ref<PlayerBehavior>(player);
  // Only the latest page is held. The Query phase takes it and clears it.
  pageSubscription_ = player->MarketOrdersReceived.Subscribe([this](const auto& page) { page_ = page; });
  VaultCommands::OrderReplies& replies = VaultCommands::Replies();
  createdSubscription_ =
      replies.orderCreated.Subscribe([this](const std::string& itemId, const auto& order, int32_t fee) {
        // The replies are shared by the whole client, so an answer about another item must not
        // count for this listing.
        if (itemId != itemId_) return;
        listing_.created = true;
        // The empty id set for a null order is what JudgeListing reads as a refusal.
        listing_.orderId = order ? order->id.str() : std::string();
        listing_.fee = fee;
        if (order) order_ = order;
      });
  refusedSubscription_ = replies.orderPriceRefused.Subscribe([this](const std::string& itemId, int32_t max, int32_t) {
    if (itemId != itemId_) return;
    listing_.priceRefused = true;
    listing_.maxPrice = max;
  });
  completedSubscription_ = replies.orderCompleted.Subscribe([this](int32_t code, const auto& order, int32_t) {
    // A completion outside the Buy phase is not this purchase's answer. StartBuy therefore enters
    // the phase before it starts the taps.
    if (phase_ != Phase::Buy) return;
    purchase_.completed = true;
    purchase_.code = code;
    // The id in the reply replaces the one taken from the market page, and CheckBought then looks
    // for that item in the vault.
    if (order && order->equipment) boughtId_ = order->equipment->id.str();
  });
  // This reply names no item or order, so both records are marked. A run judges just one of them,
  // depending on whether it sells or buys.
  identitySubscription_ = replies.missingIdentity.Subscribe([this] {
    listing_.missingIdentity = true;
    purchase_.missingIdentity = true;
  });
  orderSubscription_ = replies.orderReceived.Subscribe([this](const auto& order) {
    // A record of some other order is ignored, but a null one counts as an answer: the server does
    // not know the order.
    if (order && last_ && order->id.str() != last_->orderId) return;
    lastOrder_ = order;
    lastOrderAnswered_ = true;
  });
}

// May be called repeatedly: Update calls it after the verdict and the destructor calls it again.
void BatchMarketStep::Unsubscribe() {
  if (PlayerBehavior* player = subscribed_.get()) player->MarketOrdersReceived.Unsubscribe(pageSubscription_);
  subscribed_ = {};
  // The subscriptions to the shared replies are made and dropped together, so this one id tells
  // whether they exist. It is set to 0 at the end for that reason.
  if (!createdSubscription_) return;
  VaultCommands::OrderReplies& replies = VaultCommands::Replies();
  replies.orderCreated.Unsubscribe(createdSubscription_);
  replies.orderPriceRefused.Unsubscribe(refusedSubscription_);
  replies.orderCompleted.Unsubscribe(completedSubscription_);
  replies.missingIdentity.Unsubscribe(identitySubscription_);
  replies.orderReceived.Unsubscribe(orderSubscription_);
  createdSubscription_ = 0;
}

std::string BatchMarketStep::Balance() const { return std::to_string(PremiumBalance()); }

// Restarts the phase's clock, against which the time limits are measured, and returns the waiting
// Judgement so that the result can be handed straight on.
Judgement BatchMarketStep::Enter(Phase phase) {
  phase_ = phase;
  phaseTime_ = 0;
  return {};
}

// Advances the step by one frame. It returns a waiting Judgement until there is a verdict; a
// phase's function may also move on to the next phase and leave `judged` waiting. Reaching a
// verdict in the switch leads to the common ending below, which closes the windows, keeps the
// record and adds the earlier phases' texts.
Judgement BatchMarketStep::Update(float deltaTime) {
  phaseTime_ += deltaTime;
  ClientManager* session = ClientManager::Instance();
  PlayerBehavior* player = MarketPlayer();
  // Checked every frame because the phase functions below dereference the session and its wallet
  // without asking again.
  if (!session || !player || !session->myWalletData)
    return {Verdict::Fail, "the session, the player object or the vault went during the market step"};
  // Comes before the phases, so that the handlers are in place when a phase sends its first
  // request.
  Subscribe();
  const auto timedOut = [&](float limit) { return phaseTime_ >= limit; };
  Judgement judged;
  switch (phase_) {
    case Phase::Identity: {
      // The record may gain its e-mail while the step runs, so this is polled until
      // identitySeconds have passed.
      if (WalletIdentity::HasValidEmail(session->myAccountInfo.get())) {
        if (session->myAccountInfo) {
          // Worked out before any other phase runs: the last order's check and every market query
          // compare against this name.
          partnerAccount_ =
              MarketSteps::PartnerAccount(setup_.account, session->myAccountInfo->username.str(), setup_.partner);
        }
        if (setup_.partner.empty()) {
          judged = {Verdict::Skip, "a run of one player has nobody to trade with; premium " + Balance()};
          break;
        }
        judged = StartLastRun();
        break;
      }
      if (!timedOut(setup_.identitySeconds)) break;
      // The vault and market windows send no order without one, and the server refuses it too.
      judged = {Verdict::Skip, std::string(setup_.sells ? "listing" : "buying") +
                                   " needs a linked e-mail, and the server's record of " + setup_.account +
                                   " has none after " + MarketSteps::Seconds(setup_.identitySeconds) +
                                   " (the e-mail step links one through the admin service)"};
      break;
    }
    case Phase::LastRun:
      // Running out of time is judged like an answer without an order: lastOrder_ is still null,
      // and JudgeLastOrder fails that.
      if (lastOrderAnswered_ || timedOut(setup_.answerSeconds)) {
        const Judgement check = MarketSteps::JudgeLastOrder(*last_, lastOrder_.get(), partnerAccount_);
        // Leaves past the common ending, so nothing is written and the kept file still names this
        // order.
        if (check.verdict == Verdict::Fail) return check;
        // The last run's trade is what a later run checks: found sold, the step has its answer.
        if (check.verdict == Verdict::Pass) {
          // The whole old record is taken over, so that Keep writes the same trade back and later
          // runs can check it again.
          kept_ = *last_;
          judged = {Verdict::Pass, check.detail};
          break;
        }
        // A skip does not end the step. Its text is put in front of the final verdict, and the run
        // goes on to trade.
        lastRunText_ = check.detail;
        judged = StartPin();
      }
      break;
    case Phase::Pin:
      if (!TapsDone(deltaTime, "the wallet PIN page", judged)) break;
      // The session's flag decides, not the tapped button: the tap only shows that the request was
      // made.
      if (session->isHaveDataWalletPassCode) {
        pinText_ = "set its wallet PIN";
        judged = setup_.sells ? StartVaultItem() : SendQuery();
      } else if (timedOut(setup_.answerSeconds)) {
        const NotificationView* notice = StepSupport::OpenNotice();
        judged = {Verdict::Fail, "the server did not take the new wallet PIN within " +
                                     MarketSteps::Seconds(setup_.answerSeconds) + " of the PIN page's button" +
                                     (notice ? " (the notice " + StepSupport::NoticeText(*notice) + " shows)" : "")};
      }
      break;
    case Phase::Funds:
      if (!TapsDone(deltaTime, "the gift code window", judged)) break;
      // The redeem's notice is answered; a window the server's answer left open is closed with its
      // Close button, so that neither covers the windows of the next steps.
      if (phaseTime_ > 1)
        StepSupport::PutAwayGiftCode();
      else
        StepSupport::DismissNotice();
      // The balance has to reach what is needed, not just rise. From 2 with 10 needed, a code
      // worth 5 gives 7 and still ends at the limit.
      if (PremiumBalance() >= need_) {
        fundsText_ = "redeemed the gift code: premium " + std::to_string(balanceBefore_) + " -> " + Balance();
        funded_ = true;
        judged = AfterFunds();
      } else if (timedOut(setup_.answerSeconds)) {
        judged = {Verdict::Fail, "the gift code brought no premium currency within " +
                                     MarketSteps::Seconds(setup_.answerSeconds) + ": the balance is " + Balance() +
                                     ", short of " + std::to_string(need_) + " (the server's log says why)"};
      }
      break;
    case Phase::VaultItem: {
      if (!TapsDone(deltaTime, "the vault window", judged)) break;
      // The replicated vault is the proof of the move. Only once the item shows there can
      // StartList work out its fee and list it.
      const auto stored = session->myWalletData->GetEquipment(itemId_);
      if (stored) {
        // StartList appends "listed ..." to this, so the report reads as one sentence.
        itemText_ = "moved " + ItemText(*stored) + " from the bag to the vault, then ";
        judged = StartList();
      } else if (timedOut(setup_.answerSeconds)) {
        judged = {Verdict::Fail, "the server did not move " + itemId_ + " to the vault within " +
                                     MarketSteps::Seconds(setup_.answerSeconds)};
      }
      break;
    }
    case Phase::List:
      if (TapsDone(deltaTime, "the vault window", judged)) judged = CheckListed();
      break;
    case Phase::Query: {
      sinceQuery_ += deltaTime;
      // The window's taps count in the phase's time: the wait for an order is the phase's.
      if (taps_.state() == StepSupport::TapSequence::State::Running) {
        if (taps_.Update(deltaTime) == StepSupport::TapSequence::State::Failed)
          judged = {Verdict::Fail, "the market window: " + taps_.failure()};
        break;
      }
      if (page_ && ShownMarket()) {
        // Moved out and cleared, so that each page is examined only once.
        const auto page = std::move(page_);
        page_ = nullptr;
        ++pagesSeen_;
        lastPage_ = "the last page: status " + std::to_string(static_cast<int32_t>(page->status)) + ", " +
                    std::to_string(page->orders.size()) + " order(s) of " + std::to_string(page->totalCount);
        int32_t listed = 0;
        if (auto order = MarketSteps::PickOrder(*page, partnerAccount_, &listed)) {
          order_ = std::move(order);
          judged = StartBuy();
          break;
        }
        // The largest count, not the sum, because the same order shows on page after page: counts
        // of 1, 1 and 0 give 1. Any value above 0 turns the timeout below into a failure.
        listedSeen_ = std::max(listedSeen_, listed);
      }
      // Covers the whole search with its repeated queries, since SendQuery restarts the phase's
      // clock only on its first call.
      if (timedOut(setup_.orderSeconds)) {
        const std::string waited = " within " + MarketSteps::Seconds(setup_.orderSeconds) + " (" +
                                   std::to_string(pagesSeen_) + " market page(s) asked" +
                                   (lastPage_.empty() ? std::string() : "; " + lastPage_) + ")";
        // An order seen listed that never went on sale is the server's fault; none seen is the
        // partner's step (skipped there with its reason).
        if (listedSeen_ > 0)
          judged = {Verdict::Fail, "an order of " + partnerAccount_ + " was listed but did not go on sale" + waited};
        else
          judged = {Verdict::Skip,
                    "the market showed no order of " + partnerAccount_ + waited + "; premium " + Balance()};
      } else if (sinceQuery_ >= 2) {
        // A new query starts at least two seconds after the last one did, the taps that opened the
        // window included.
        judged = SendQuery();
      }
      break;
    }
    case Phase::Buy:
      if (TapsDone(deltaTime, "the market window", judged)) judged = CheckBought();
      break;
    case Phase::Done: break;
  }
  if (judged.verdict == Verdict::Wait) return judged;
  // Set before the closing work, so that a further call finds no phase to run and the verdict is
  // given once.
  phase_ = Phase::Done;
  // The step's windows closed with their Close buttons, so that they cover none of the next steps'.
  for (const char* name : {kVaultWindow, kMarketWindow})
    if (BaseView* window = StepSupport::ShownWindow(name)) StepSupport::TapClose(window);
  // A gift code sent is spent, whatever came of the rest.
  if (judged.verdict == Verdict::Pass || codeSent_) Keep();
  // Joins the texts of the phases that had something to tell, for example "set its wallet PIN;
  // redeemed the gift code: premium 0 -> 50; " before the verdict's own detail. Phases that did
  // nothing leave no trace.
  std::string prefix;
  for (const std::string* part : {&lastRunText_, &pinText_, &fundsText_})
    if (!part->empty()) prefix += *part + "; ";
  judged.detail = prefix + judged.detail;
  Unsubscribe();
  return judged;
}

// Reads the kept line and chooses how to go on. A seller's line with an order leads to the LastRun
// phase, and a buyer's line with an item is judged at once from the vault. Without a line, or with
// one that names no trade for this role, the step goes on to the PIN.
Judgement BatchMarketStep::StartLastRun() {
  const std::filesystem::path file = std::filesystem::path(setup_.folder) / MarketSteps::kKeptFile;
  if (const auto text = StepSupport::ReadKeptLine(file)) {
    last_ = MarketSteps::ParseKept(*text);
    if (!last_)
      platform::Debug::LogWarning("[E2E] " + file.string() + " is not this client's; the last run is not checked");
  }
  // Has to come before the next line: the gift code stays spent even when the player has changed
  // roles since, and that line drops the rest of the record.
  if (last_) kept_.giftCodeUsed = last_->giftCodeUsed;
  // A seller's record says nothing to a buyer and the other way round, so after a change of roles
  // there is no last trade to check.
  if (last_ && last_->seller != setup_.sells) last_.reset();
  if (last_ && last_->seller && !last_->orderId.empty()) {
    Enter(Phase::LastRun);
    // No window looks one order up; the server's record of it is asked for as its protocol allows.
    if (PlayerBehavior* player = MarketPlayer()) VaultCommands::RequestGetOrder(*player, last_->orderId);
    return {};
  }
  if (last_ && !last_->seller && !last_->itemId.empty()) {
    const ClientManager* session = ClientManager::Instance();
    const auto held = session && session->myWalletData ? session->myWalletData->GetEquipment(last_->itemId) : nullptr;
    // Fails the step without trading again: a purchase that did not last is the finding.
    if (!held) return {Verdict::Fail, "the item " + last_->itemId + " bought in the last run is not in the vault"};
    // The last run's purchase is what a later run checks: found kept, the step has its answer.
    kept_ = *last_;
    return {Verdict::Pass, "the item " + ItemText(*held) + " bought in the last run is still in the vault"};
  }
  return StartPin();
}

// Makes a random PIN and writes it to the client folder before anyone types it. Were the order
// reversed and the write failed, the wallet would have a PIN that no later run could enter.
// Returns an empty string, with `error` set, if the file cannot be written.
std::string BatchMarketStep::MakePin(std::string* error) const {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 9);
  std::string pin;
  // Built digit by digit as text, so that leading zeros survive: 0, 0, 4, 2 stays "0042".
  for (int i = 0; i < 4; ++i) pin += static_cast<char>('0' + digit(device));
  const std::filesystem::path file = std::filesystem::path(setup_.folder) / MarketSteps::kPinFile;
  if (!StepSupport::WriteKeptLine(file, pin + "\n")) {
    if (error) *error = "cannot write " + file.string();
    return {};
  }
  return pin;
}

// Sorts out the four cases of PIN file and wallet. A bad file fails; a wallet with a PIN that the
// folder lacks is a skip; one whose PIN is on file goes straight on to trade; a wallet without a
// PIN gets a new one through the settings page.
Judgement BatchMarketStep::StartPin() {
  ClientManager* session = ClientManager::Instance();
  PlayerBehavior* player = MarketPlayer();
  std::string error;
  pin_ = MarketSteps::ReadPin(setup_.folder, &error);
  // Looked at before the empty PIN, since an empty result alone would also mean that there is no
  // file.
  if (!error.empty()) return {Verdict::Fail, error};
  if (session->isHaveDataWalletPassCode) {
    if (pin_.empty())
      return {Verdict::Skip, "the wallet has a PIN that this client folder does not hold (" +
                                 std::string(MarketSteps::kPinFile) + ")"};
    return setup_.sells ? StartVaultItem() : SendQuery();
  }
  // A PIN kept from a run whose PIN the server lost is made anew.
  pin_ = MakePin(&error);
  if (pin_.empty()) return {Verdict::Fail, error};
  Enter(Phase::Pin);
  // As a person makes it: the settings' wallet PIN page, the account's password and the PIN twice
  // typed into its fields, and its button.
  using Action = StepSupport::TapSequence::Action;
  std::vector<Action> taps = StepSupport::OpenProfilePage(Setting_ProfilePanel::TAB_PIN, "wallet PIN");
  // The lambdas find the page anew at each call instead of holding a pointer, because it exists
  // only once the taps before them have opened the panel.
  const auto pinPage = [] {
    Setting_ProfilePanel* profile = StepSupport::ShownProfilePanel();
    return profile ? profile->pinUi.get() : nullptr;
  };
  // Makes the typing action for one field of the page. The field is given as a pointer to member,
  // so it too is resolved only when the action runs.
  const auto type = [pinPage](platform::Ref<platform::InputField> PinUi::*field, std::string text) {
    return [pinPage, field, text] {
      PinUi* pin = pinPage();
      return pin && StepSupport::TypeInto((pin->*field).get(), text);
    };
  };
  taps.push_back({"the PIN page's password field", type(&PinUi::passwordField, setup_.password)});
  taps.push_back({"the PIN page's new PIN field", type(&PinUi::pinField1, pin_)});
  taps.push_back({"the PIN page's repeated PIN field", type(&PinUi::pinField2, pin_)});
  taps.push_back({"the PIN page's button", [pinPage] {
                    PinUi* pin = pinPage();
                    return pin && StepSupport::TapButton(StepSupport::ButtonNamed(&pin->gameObject(), "Update"));
                  }});
  taps_.Start(std::move(taps));
  (void)player;
  return {};
}

// Drives the running tap sequence for a phase and returns true once nothing is left to tap, so
// that the phase can look for the server's answer. If it returns false, `failed` is either
// untouched, which means wait, or holds the failure; the caller breaks off in both cases.
bool BatchMarketStep::TapsDone(float deltaTime, const char* window, Judgement& failed) {
  switch (taps_.Update(deltaTime)) {
    // Holding the clock at 0 makes the phase's limit count from the last tap: with taps of 20 s
    // and a limit of 15 s, the answer may come up to 35 s after the start.
    case StepSupport::TapSequence::State::Running: phaseTime_ = 0; return false;
    case StepSupport::TapSequence::State::Failed:
      failed = {Verdict::Fail, std::string(window) + ": " + taps_.failure()};
      return false;
    default: return true;
  }
}

// Sees to it that the balance covers `need`, which is the listing fee for the seller and the price
// for the buyer. If it does, the trade goes on in the same call; if not, the gift code is redeemed
// and the Funds phase waits for the coins.
Judgement BatchMarketStep::StartFunds(int32_t need) {
  need_ = need;
  balanceBefore_ = PremiumBalance();
  if (balanceBefore_ >= need) {
    // Must be set before AfterFunds, which calls StartList or StartBuy again. They come here only
    // while it is false, so the calls would otherwise never end.
    funded_ = true;
    return AfterFunds();
  }
  const std::string shortOf = "the premium balance " + Balance() + " is short of " + std::to_string(need) +
                              (setup_.sells ? " (the listing fee)" : " (the price)");
  // The flag comes from the kept line, so a code spent in any recorded run is not tried again.
  if (kept_.giftCodeUsed) return {Verdict::Skip, shortOf + ", and the gift code was redeemed in an earlier run"};
  std::string code = platform::DeploymentSetting(MarketSteps::kGiftCodeSetting).value_or("");
  if (code.empty())
    return {Verdict::Skip,
            shortOf + ", and no gift code is given (" + std::string(MarketSteps::kGiftCodeSetting) + ")"};
  // The HUD menu offers the gift code window only in the centre land.
  if (!StepSupport::MenuOffers(UIElementType::InputCode))
    return {Verdict::Skip, shortOf + ", and the HUD menu offers no gift code entry where the character stands (" +
                               StepSupport::PositionText(StepSupport::OwnPosition().value_or(platform::Vector2{})) +
                               ")"};
  // Typed into the gift code window that the HUD menu's entry opens, and sent with its button.
  taps_.Start(StepSupport::RedeemGiftCode(code, [this] { codeSent_ = kept_.giftCodeUsed = true; }));
  // The callback above sets codeSent_ when the code goes out. Update then writes the record even
  // if the step fails later, so the next run knows that the code is spent.
  Enter(Phase::Funds);
  return {};
}

// Returns to the function that asked for the funds. With funded_ now true, it runs past its own
// check.
Judgement BatchMarketStep::AfterFunds() { return setup_.sells ? StartList() : StartBuy(); }

// Chooses what to sell. The first vault item that the market accepts is listed right away; failing
// that, a bag item is first moved to the vault. A skip follows if there is neither.
Judgement BatchMarketStep::StartVaultItem() {
  const ClientManager* session = ClientManager::Instance();
  PlayerBehavior* player = MarketPlayer();
  const BM::WalletData& vault = *session->myWalletData;
  int32_t refused = 0;
  for (const auto& item : vault.nfts) {
    if (!item) continue;
    if (item->CanCreateMarketOrder() != BM::ErrorCode::Success) {
      ++refused;
      continue;
    }
    itemId_ = item->id.str();
    return StartList();
  }
  // None in the vault: a bag item that may go there and on to the market, through the vault
  // window's request. The crafted item stays, for a later run to find.
  const ICharacterItems* bag = player->GetItemContainer(ItemContainerKind::Inventory);
  const ILocalPlayer* self = UIManager::LocalPlayer();
  const std::string crafter = self ? self->characterName() : std::string();
  // Moving an item needs a free vault slot, so with a full vault the bag is not searched.
  if (bag && vault.IsHaveInventorySlot()) {
    for (const auto& item : bag->GetEquipments()) {
      const auto card = item ? item->GetCard() : nullptr;
      // Items made by this very character are left in the bag. If the character's name is unknown
      // the maker cannot be compared, and none is held back for it.
      if (!card || (!crafter.empty() && item->madeBy.str() == crafter)) continue;
      // Both checks are made before the move, so that no item lands in the vault only to be
      // refused by the market.
      if (item->CanSendToWallet(card.get()) != BM::ErrorCode::Success ||
          item->CanCreateMarketOrder() != BM::ErrorCode::Success)
        continue;
      itemId_ = item->id.str();
      Enter(Phase::VaultItem);
      // Into the vault as a person moves it: the vault window, its bag's inventory tab, and a double
      // tap on the item's cell there.
      const std::string id = itemId_;
      taps_.Start({OpenFromMenu("the HUD menu's vault entry", kVaultWindow, UIElementType::Wallet),
                   {"the vault's bag tab",
                    [] {
                      WalletView* vault = ShownVault();
                      const BagUI* bag = vault ? vault->bagUI.get() : nullptr;
                      return bag && StepSupport::TapTabShown(bag->tabsUI.get(), BagUI::TAB_INVENTORY);
                    }},
                   {"the vault's bag cell of " + id, [id] {
                      WalletView* vault = ShownVault();
                      const BagUI* bag = vault ? vault->bagUI.get() : nullptr;
                      auto* list = bag ? dynamic_cast<IngredientUI*>(bag->inventoryUI.get()) : nullptr;
                      ItemUI* cell = list ? list->GetItemUI(id) : nullptr;
                      // Two taps on the cell make the move; the VaultItem phase then waits for the
                      // item to show in the vault.
                      return cell && StepSupport::TapShown(&cell->gameObject(), 2);
                    }}});
      return {};
    }
  }
  return {Verdict::Skip, "nothing to list: " + std::to_string(refused) +
                             " vault item(s) the market refuses, and no bag item" +
                             " that may go to the vault and the market; premium " + Balance()};
}

// Lists itemId_, which must be in the vault already. It may run twice, once to learn the fee and
// again after StartFunds has settled it, so nothing above the funded_ check changes the step's
// state.
Judgement BatchMarketStep::StartList() {
  const ClientManager* session = ClientManager::Instance();
  const auto item = session->myWalletData->GetEquipment(itemId_);
  if (!item) return {Verdict::Fail, "the vault item " + itemId_ + " went before its listing"};
  // Rounded up, so that a fraction is still covered: a fee of 2.1 asks for a balance of 3.
  const int32_t fee = static_cast<int32_t>(std::ceil(session->GetListingPrice(MarketSteps::kPrice, *item)));
  if (!funded_) return StartFunds(fee);
  kept_.itemId = itemId_;
  // Read again here because a redeemed gift code has raised the balance since StartFunds noted it.
  balanceBefore_ = PremiumBalance();
  itemText_ += "listed " + ItemText(*item);
  Enter(Phase::List);
  platform::Debug::Log("[E2E] Listing " + ItemText(*item) + " for " + std::to_string(MarketSteps::kPrice));
  // As a person lists it: the vault window's equipment tab, the item's slot, its Market button,
  // the price typed into the listing panel, its Confirm, and the PIN or the confirmation.
  const std::string id = itemId_;
  taps_.Start({OpenFromMenu("the HUD menu's vault entry", kVaultWindow, UIElementType::Wallet),
               {"the vault's equipment tab",
                [] {
                  WalletView* vault = ShownVault();
                  return vault && StepSupport::TapTabShown(vault->tabsUI.get(), WalletView::TAB_EQUIPMENT);
                }},
               {"the vault's slot of " + id,
                [id] {
                  WalletView* vault = ShownVault();
                  if (!vault) return false;
                  const auto& slots = vault->_data.slots();
                  // The slot's index in the vault's data also picks its cell on screen. If the
                  // item has no slot or no shown cell, nothing is tapped and the action returns
                  // false.
                  for (std::size_t i = 0; i < slots.size(); ++i)
                    if (slots[i].Equipment && slots[i].Equipment->id.str() == id) {
                      const WalletRowCellView* cell = vault->ShownSlotCell(static_cast<int32_t>(i));
                      return cell && cell->itemUI && StepSupport::TapShown(&cell->itemUI->gameObject());
                    }
                  return false;
                }},
               {"the vault's Market button",
                [] {
                  WalletView* vault = ShownVault();
                  return vault && StepSupport::TapButton(StepSupport::ButtonNamed(&vault->gameObject(), "Market"));
                }},
               {"the listing panel's price field",
                [] {
                  WalletView* vault = ShownVault();
                  // The price is typed only once the panel reports itself open, as the field
                  // belongs to the vault window and can be reached before that.
                  return vault && vault->panelMarketIsOpen &&
                         StepSupport::TypeInto(vault->marketPrice.get(), std::to_string(MarketSteps::kPrice));
                }},
               {"the listing panel's Confirm button",
                [] {
                  WalletView* vault = ShownVault();
                  return vault &&
                         StepSupport::TapButton(StepSupport::ButtonNamed(&vault->gameObject(), "ConfirmMarket"));
                }},
               ConfirmWithPin(pin_)});
  return {};
}

// Runs each frame after the last tap. It reads the item's state afresh, lets JudgeListing decide
// and adds the item and the balances to the text.
Judgement BatchMarketStep::CheckListed() {
  const ClientManager* session = ClientManager::Instance();
  const auto item = session->myWalletData->GetEquipment(itemId_);
  listing_.itemTrading = item && item->state == BM::EquipmentState::Trading;
  Judgement judged = MarketSteps::JudgeListing(listing_, phaseTime_ >= setup_.answerSeconds);
  if (judged.verdict == Verdict::Wait) return judged;
  // Only a listing that passed leaves its order id. A record without one sends the next run past
  // the LastRun check.
  if (judged.verdict == Verdict::Pass) kept_.orderId = listing_.orderId;
  judged.detail = itemText_ + ": " + judged.detail + ", premium " + std::to_string(balanceBefore_) + " -> " + Balance();
  return judged;
}

// Asks for a fresh first page by closing and reopening the market window. It serves both the first
// query and the repeats.
Judgement BatchMarketStep::SendQuery() {
  // The clock is restarted on the first query only. Restarting it at every repeat, some two
  // seconds apart, would keep orderSeconds from ever running out.
  if (phase_ != Phase::Query) Enter(Phase::Query);
  sinceQuery_ = 0;
  // A page that came before this query is dropped, so that a stale list is not taken for the new
  // answer.
  page_ = nullptr;
  // The market window asks for page 1 of the items on sale, newest first, as it opens: it is
  // closed with its Close and opened again from the HUD menu for a newer page.
  taps_.Start({{"the market window's Close",
                [] {
                  MarketPlaceView* market = ShownMarket();
                  // No window counts as closed, which is the usual case on the first query.
                  return !market || StepSupport::TapClose(market);
                }},
               OpenFromMenu("the HUD menu's market entry", kMarketWindow, UIElementType::Market)});
  return {};
}

// Buys order_, which PickOrder chose. Like StartList it may run twice, first to have the price
// covered and then to buy.
Judgement BatchMarketStep::StartBuy() {
  if (!funded_) return StartFunds(order_->price);
  const ClientManager* session = ClientManager::Instance();
  // Checked before the taps, so that a full vault ends as a skip that names the order.
  if (!session->myWalletData->IsHaveInventorySlot())
    return {Verdict::Skip, "the vault is full: no slot for order " + order_->id.str() + " of " + partnerAccount_};
  balanceBefore_ = PremiumBalance();
  purchase_.price = order_->price;
  // Fixes the balance that the payment is measured from. It has to be read after any gift code and
  // before the purchase.
  purchase_.balanceBefore = balanceBefore_;
  // Stands in until the server's reply names the item, so that CheckBought has an id to look up
  // from the first frame.
  boughtId_ = order_->equipment->id.str();
  Enter(Phase::Buy);
  platform::Debug::Log("[E2E] Buying order " + order_->id.str() + " of " + partnerAccount_ + " for " +
                       std::to_string(order_->price));
  // As a person buys it: the order's row in the market window, the detail's Buy button, and the PIN
  // or the confirmation.
  const std::string id = order_->id.str();
  // The window opens asking for its first page, and its list takes no tap until the page is in (the
  // rows of the page before still show): the row is tapped once the list takes taps, and again while
  // the detail with its Buy button does not show.
  const auto tapRow = [id] {
    MarketPlaceView* market = ShownMarket();
    const platform::CanvasGroup* list = market ? market->marketInput.get() : nullptr;
    if (!market || (list && !list->interactable()) || market->filterState->PendingId != 0) return false;
    // Only a row that is active and shows this very order is tapped, since rows of an earlier page
    // may still be in the list.
    for (const auto& ref : market->itemUIs)
      if (MarketPlaceItemUi* row = ref.get();
          row && row->order() && row->order()->id.str() == id && row->gameObject().activeInHierarchy())
        return StepSupport::TapShown(&row->gameObject());
    return false;
  };
  taps_.Start({OpenFromMenu("the HUD menu's market entry", kMarketWindow, UIElementType::Market),
               {"the market window's row of order " + id, tapRow},
               {"the order's Buy button",
                [tapRow] {
                  MarketPlaceView* market = ShownMarket();
                  platform::Button* buy = market ? StepSupport::ButtonNamed(&market->gameObject(), "Buy") : nullptr;
                  // A Buy button that is not active means that the detail has not opened, so the
                  // row is tapped again and the button is tried at the next attempt.
                  if (buy && !buy->IsActive()) tapRow();
                  return market && StepSupport::TapButton(buy);
                }},
               ConfirmWithPin(pin_)});
  return {};
}

// Brings the vault item and the balance up to date each frame and lets JudgePurchase decide. The
// item is looked up by boughtId_, which the reply may have changed since the last frame.
Judgement BatchMarketStep::CheckBought() {
  const ClientManager* session = ClientManager::Instance();
  const auto item = session->myWalletData->GetEquipment(boughtId_);
  purchase_.itemInVault = item != nullptr;
  purchase_.balanceNow = PremiumBalance();
  Judgement judged = MarketSteps::JudgePurchase(purchase_, phaseTime_ >= setup_.answerSeconds);
  if (judged.verdict == Verdict::Wait) return judged;
  // The ids and the price are recorded only for a purchase that passed: the next run fails if the
  // item named here is not in the vault.
  if (judged.verdict == Verdict::Pass) {
    kept_.orderId = order_->id.str();
    kept_.itemId = boughtId_;
    kept_.price = order_->price;
  }
  judged.detail = "order " + order_->id.str() + " of " + partnerAccount_ + ", item " +
                  (item ? ItemText(*item) : boughtId_) + ": " + judged.detail;
  return judged;
}

// Writes the record for the next run. A failed write is only logged and leaves this run's verdict
// as it is.
void BatchMarketStep::Keep() {
  const std::filesystem::path file = std::filesystem::path(setup_.folder) / MarketSteps::kKeptFile;
  if (!StepSupport::WriteKeptLine(file, MarketSteps::FormatKept(kept_)))
    platform::Debug::LogWarning("[E2E] Cannot write " + file.string() + "; the next run checks nothing of this one");
}

}  // namespace Corvane::Testing
