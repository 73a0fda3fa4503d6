// The hub's wallets: the online player object, the pass-code digest and its stored slow hash, the
// PIN check with its lockout, the start-up repair of trading items, and the item and token moves
// in and out of a vault, each written down as a wallet transaction.
#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/Numeric.h"
#include "data/persistence/SecretHash.h"
#include "data/records/Equipment.h"
#include "data/records/OrderData.h"
#include "data/records/WalletData.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/savefile/DeploymentSettings.h"
#include "server/datahub/BattleManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;

namespace {

// The error text in GenWalletPassCode spells out this length, so the two change together.
constexpr std::size_t kSaltLength = 8;
// An MD5 sum is 128 bits, which is 32 hexadecimal digits.
constexpr std::size_t kDigestLength = 32;

// The range is printable ASCII with the space included, and the length must match exactly: 7 or 9
// characters are refused.
bool IsPrintableSalt(std::string_view salt) {
  return salt.size() == kSaltLength &&
         std::all_of(salt.begin(), salt.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// The digest as the server keeps it: 32 hexadecimal digits in lower case; none for anything else.
std::optional<std::string> NormalisedDigest(std::string_view digest) {
  // The length is checked first, so the loop below only judges the characters.
  if (digest.size() != kDigestLength) return std::nullopt;
  std::string out(digest);
  for (char& c : out) {
    // The cast matters: the character functions are undefined for negative values, which a plain
    // char can hold for bytes above 0x7F.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // The slow hash works on the text, so the same digest sent in upper and in lower case would
    // otherwise not match.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// This decides both the list and the resting state of an item in AddWalletItem. Event items are
// kept with the ingredients.
bool IsIngredientKind(const BM::Equipment& item) {
  return item.equipmentType == BM::EquipmentType::Ingredient || item.equipmentType == BM::EquipmentType::EventItem;
}

using LiveOrderItems = std::set<std::pair<std::string, std::string>>;  // seller, equipment id

// An empty seller means the orders of all sellers. Items are paired with their seller, so an order
// of one user does not hold back an item with the same id in another user's wallet.
LiveOrderItems LiveOrderItemsOf(const BattleManager::Table<BM::OrderData>& orders, std::string_view seller) {
  LiveOrderItems live;
  for (const auto& [id, order] : orders) {
    if (!order || !order->equipment) continue;
    // The other order states no longer hold the item, so it does not count as live.
    if (order->orderState != BM::OrderState::Active && order->orderState != BM::OrderState::Ready) continue;
    if (!seller.empty() && order->seller.str() != seller) continue;
    live.emplace(order->seller.str(), order->equipment->id.str());
  }
  return live;
}

// Trading items with no live order go back; true when one did.
bool RepairTradingItems(BM::WalletData& wallet, const LiveOrderItems& live) {
  bool changed = false;
  const auto repair = [&](platform::List<std::shared_ptr<BM::Equipment>>& list, std::string_view text,
                          BM::EquipmentState state) {
    for (const auto& item : list) {
      // Only items marked as trading are touched; each returns to the resting state of the list it
      // is in.
      if (!item || item->state != BM::EquipmentState::Trading) continue;
      if (live.count({wallet.userName.str(), item->id.str()})) continue;
      BattleManagerLog::Log(GameLogType::GameInit,
                            std::string(text) + item->id.str() + " itemId " + std::to_string(item->itemId));
      item->state = state;
      changed = true;
    }
  };
  repair(wallet.ingredients, "Change state ingredient that not in any order ", BM::EquipmentState::Ingredient);
  repair(wallet.nfts, "Change state equipment that not in any order ", BM::EquipmentState::Inventory);
  return changed;
}

}  // namespace

IPlayerBehavior* BattleManager::GetOnlinePlayer(std::string_view userName) const {
  // The cast gives null both when there is no such player and when the object found does not
  // implement IPlayerBehavior, so callers test one pointer for both.
  return dynamic_cast<IPlayerBehavior*>(GetPlayerBehavior(userName));
}

// ---- pass codes

std::string BattleManager::GenWalletPassCode(std::string_view passCode) {
  // The flag goes up before the setting is read, so a missing or malformed salt is logged once and
  // not looked up again by this hub.
  if (!walletPassCodeSaltRead_) {
    walletPassCodeSaltRead_ = true;
    std::optional<std::string> salt = platform::DeploymentSetting(kWalletPassCodeSaltSetting);
    if (salt && IsPrintableSalt(*salt))
      walletPassCodeSalt_ = std::move(salt);
    else
      Log(GameLogType::Error, std::string("[BattleManager] The setting ") + kWalletPassCodeSaltSetting +
                                  " is missing or is not 8 printable characters; no wallet PIN can be checked");
  }
  // An empty result means that no digest could be made, not that the PIN was empty.
  if (!walletPassCodeSalt_) return {};
  // The salt follows the PIN. Stored pass codes derive from this exact order, so changing it would
  // make existing PINs fail.
  std::string text(passCode);
  text += *walletPassCodeSalt_;
  return DataUtils::Md5Sum(text);
}

// An entry in pinWork_ means that work for the user is running; its deque holds only what waits
// behind it. The entry is made before the work starts, because work may finish at once and call
// EndPinWork, which has to find it. All work must end in EndPinWork, or the user's later requests
// wait for good.
bool BattleManager::QueuePinWork(const std::string& userName, std::function<void()> work) {
  auto it = pinWork_.find(userName);
  if (it == pinWork_.end()) {
    pinWork_.emplace(userName, std::deque<std::function<void()>>{});
    work();
    return true;
  }
  // The limit is waived while this user is being answered, so a callback can queue a follow-up
  // step even with the line full. On false the work is dropped and the caller has to answer.
  if (it->second.size() >= kMaxWaitingPinWork && pinWorkAnswering_ != userName) return false;
  it->second.push_back(std::move(work));
  return true;
}

void BattleManager::AnswerPinWork(const std::string& userName, const std::function<void(SecretOutcome)>& done,
                                  SecretOutcome outcome) {
  if (!done) return;
  // The previous name is put back afterwards, because an answer can start other PIN work that is
  // itself answered before this one returns.
  const std::string before = std::exchange(pinWorkAnswering_, userName);
  done(outcome);
  pinWorkAnswering_ = before;
}

// The entry is erased only when nothing waits. With A running and B waiting, the end of A takes B
// out but leaves the entry, so a C arriving meanwhile queues behind B; with none waiting, the end
// of B removes it.
void BattleManager::EndPinWork(const std::string& userName) {
  auto it = pinWork_.find(userName);
  if (it == pinWork_.end()) return;
  if (it->second.empty()) {
    pinWork_.erase(it);
    return;
  }
  // The work is moved out of the deque before it runs, since it may reach EndPinWork itself and
  // erase the entry that held it.
  std::function<void()> next = std::move(it->second.front());
  it->second.pop_front();
  next();
}

// `done` may be called before this method returns: for a missing wallet, a malformed digest, a
// removal or a full line.
void BattleManager::SetWalletPassCodeLater(std::string userName, std::string digest,
                                           std::function<void(SecretOutcome)> done) {
  const auto answer = [&done](SecretOutcome outcome) {
    if (done) done(outcome);
  };
  auto wallet = GetWalletData(userName);
  if (!wallet) return answer(SecretOutcome::Refused);
  // An empty digest removes the PIN at once, without a turn in the line. A check under way then
  // sees that the stored text has changed and answers Refused without counting a failure.
  if (digest.empty()) {
    wallet->passCode = "";
    SaveWalletData(*wallet);
    return answer(SecretOutcome::Done);
  }
  const std::optional<std::string> normalised = NormalisedDigest(digest);
  if (!normalised) return answer(SecretOutcome::Refused);
  platform::Ref<BattleManager> self(this);
  // The work takes a copy of `done`, because the original is still needed for the Busy answer.
  if (!QueuePinWork(userName, [self, userName, digest = *normalised, done] {
        if (BattleManager* hub = self.get()) hub->RunWalletPinHash(userName, digest, done);
      }))
    answer(SecretOutcome::Busy);
}

// The user's turn: the digest is hashed off the frame and kept.
void BattleManager::RunWalletPinHash(const std::string& userName, const std::string& digest,
                                     const std::function<void(SecretOutcome)>& done) {
  platform::Ref<BattleManager> self(this);
  auto hashed = [self, userName, done](std::string stored) {
    BattleManager* hub = self.get();
    if (!hub) return;
    // The wallet is looked up again, as it may have left the hub while the hash was being made.
    auto wallet = hub->GetWalletData(userName);
    // An empty result must not be stored: an empty pass code is how a PIN is removed. The old one
    // stays and the answer is Refused.
    const bool kept = !stored.empty() && wallet;
    if (kept) {
      wallet->passCode = stored;
      hub->SaveWalletData(*wallet);
    }
    // The answer comes before the end of the turn. The other way round, the next piece of work
    // would start before this one was answered.
    hub->AnswerPinWork(userName, done, kept ? SecretOutcome::Done : SecretOutcome::Refused);
    hub->EndPinWork(userName);
  };
  // When the hashing is not taken on, the turn has to be answered and ended here, or the line
  // would stay blocked.
  if (!ProtectSecretLater(digest, std::move(hashed), walletPassCodeIterations)) {
    AnswerPinWork(userName, done, SecretOutcome::Busy);
    EndPinWork(userName);
  }
}

// Done means that the user may go on, so it is also the answer for a wallet that has no PIN.
void BattleManager::CheckWalletPassCodeLater(std::string userName, std::string digest,
                                             std::function<void(SecretOutcome)> done) {
  const auto answer = [&done](SecretOutcome outcome) {
    if (done) done(outcome);
  };
  auto wallet = GetWalletData(userName);
  if (!wallet || !wallet->HasPassCode()) return answer(SecretOutcome::Done);
  // An empty digest is refused without being counted as a wrong guess, and a locked user is turned
  // away before taking a place in the line.
  if (walletPinLockout.IsLocked(userName, localNow().ToUniversalTime()) || digest.empty())
    return answer(SecretOutcome::Refused);
  // One check of a user's PIN at a time, so the lockout counts every guess before the next is
  // hashed; one sent meanwhile (a double tap) waits its turn and is checked then.
  platform::Ref<BattleManager> self(this);
  if (!QueuePinWork(userName, [self, userName, digest = std::move(digest), done] {
        if (BattleManager* hub = self.get()) hub->RunWalletPinCheck(userName, digest, done);
      }))
    answer(SecretOutcome::Busy);
}

// The user's turn: what waited is decided on the wallet and the lockout as they stand now.
void BattleManager::RunWalletPinCheck(const std::string& userName, const std::string& digest,
                                      const std::function<void(SecretOutcome)>& done) {
  const auto finish = [this, &userName, &done](SecretOutcome outcome) {
    AnswerPinWork(userName, done, outcome);
    EndPinWork(userName);
  };
  auto wallet = GetWalletData(userName);
  if (!wallet || !wallet->HasPassCode()) return finish(SecretOutcome::Done);
  // The lockout is asked again, since guesses ahead in the line may have locked the user after
  // this one was queued.
  if (walletPinLockout.IsLocked(userName, localNow().ToUniversalTime())) return finish(SecretOutcome::Refused);
  const std::optional<std::string> normalised = NormalisedDigest(digest);
  // A malformed digest counts as a failed guess, unlike an empty one.
  if (!normalised) {
    RegisterWalletPinFailure(userName);
    return finish(SecretOutcome::Refused);
  }
  // The stored text is remembered so that the callback can tell whether the PIN is still the one
  // that was checked.
  const std::string stored = wallet->passCode.str();
  platform::Ref<BattleManager> self(this);
  auto checked = [self, userName, stored, normalised = *normalised, done](bool right) {
    BattleManager* hub = self.get();
    if (!hub) return;
    auto wallet = hub->GetWalletData(userName);
    // The PIN changed while the old one was checked: nothing is decided on it.
    const bool current = wallet && wallet->passCode.str() == stored;
    if (!right || !current) {
      // Only a wrong guess at the PIN still in force counts towards the lockout.
      if (current) hub->RegisterWalletPinFailure(userName);
      hub->AnswerPinWork(userName, done, SecretOutcome::Refused);
      hub->EndPinWork(userName);
      return;
    }
    hub->walletPinLockout.Reset(userName);
    hub->AnswerPinWork(userName, done, SecretOutcome::Done);
    // The turn ends before the rehash below is queued, since that takes a turn of its own. It has
    // no callback: if the line is full, the old form stays until the next right use.
    hub->EndPinWork(userName);
    // A digest stored before pass codes were hashed is hashed at its first right use.
    if (!KDR::Persistence::IsHashedSecret(stored)) hub->SetWalletPassCodeLater(userName, normalised, {});
  };
  // If the check cannot be taken on, the guess was not judged, so it is answered Busy and not
  // counted.
  if (!VerifySecretLater(stored, *normalised, std::move(checked))) finish(SecretOutcome::Busy);
}

// The event is logged only when RegisterFailure returns true. The lockout works in universal time,
// while the log line carries local time.
void BattleManager::RegisterWalletPinFailure(std::string_view userName) {
  if (walletPinLockout.RegisterFailure(userName, localNow().ToUniversalTime()))
    Log(userName, BM::LogAction::SuspiciousActivity,
        "Reason:WalletPinLocked|Time:" + DataUtils::TimeToString(localNow()), "", "");
}

// ---- start-up repair

void BattleManager::CheckWalletData(WalletData& walletData) {
  // Only this user's orders are gathered, and the wallet is saved only when an item changed.
  if (RepairTradingItems(walletData, LiveOrderItemsOf(orderDatas, walletData.userName.str())))
    SaveWalletData(walletData);
}

// ---- items and tokens

std::string BattleManager::GetWalletAddress(std::string_view userName) {
  if (auto wallet = GetWalletData(userName); wallet && !wallet->address.empty()) return wallet->address.str();
  // Two GUIDs without their dashes give 64 hexadecimal digits; the first 40 after "0x" make 42
  // characters.
  std::string hex = DataUtils::GenerateGuid() + DataUtils::GenerateGuid();
  std::erase(hex, '-');
  return "0x" + hex.substr(0, 40);
}

// The wallet and the transaction share the object passed in, and its state is changed in place, so
// other holders see the change. An id already held is refused before anything is touched.
bool BattleManager::AddWalletItem(WalletData& walletData, const std::shared_ptr<Equipment>& equipment,
                                  std::string_view sender, std::string_view orderId) {
  if (!equipment) return false;
  if (walletData.GetEquipment(equipment->id.str())) {
    Log(GameLogType::Warning,
        "[BattleManager] AddWalletItem: " + walletData.userName.str() + " already holds " + equipment->id.str());
    return false;
  }
  auto& list = IsIngredientKind(*equipment) ? walletData.ingredients : walletData.nfts;
  equipment->state = IsIngredientKind(*equipment) ? BM::EquipmentState::Ingredient : BM::EquipmentState::Inventory;
  // A null list is not the same as an empty one, so it is replaced before the item is added.
  if (list.IsNull()) list = EquipmentList();
  list.push_back(equipment);
  auto transaction = std::make_shared<BM::WalletTransactionData>();
  transaction->sender = std::string(sender);
  transaction->receiver = walletData.userName;
  transaction->equipment = equipment;
  transaction->orderId = std::string(orderId);
  walletTransactionDatas.push_back(std::move(transaction));
  SaveWalletData(walletData);
  if (IPlayerBehavior* player = GetOnlinePlayer(walletData.userName.str())) player->OnWalletChanged(walletData);
  return true;
}

// The item is matched by id and not by pointer, so another copy of the record will do. The
// transaction carries the object passed in, whose state stays as the caller set it.
bool BattleManager::RemoveWalletItem(WalletData& walletData, const std::shared_ptr<Equipment>& equipment,
                                     std::string_view receiver, std::string_view orderId) {
  if (!equipment) return false;
  bool removed = false;
  for (EquipmentList* list : {&walletData.nfts, &walletData.ingredients}) {
    auto it = std::find_if(list->begin(), list->end(),
                           [&](const auto& held) { return held && held->id.str() == equipment->id.str(); });
    if (it == list->end()) continue;
    list->erase(it);
    removed = true;
    // At most one entry is removed, and the equipment list is searched before the ingredients.
    break;
  }
  if (!removed) return false;
  auto transaction = std::make_shared<BM::WalletTransactionData>();
  transaction->sender = walletData.userName;
  transaction->receiver = std::string(receiver);
  transaction->equipment = equipment;
  transaction->orderId = std::string(orderId);
  walletTransactionDatas.push_back(std::move(transaction));
  SaveWalletData(walletData);
  if (IPlayerBehavior* player = GetOnlinePlayer(walletData.userName.str())) player->OnWalletChanged(walletData);
  return true;
}

// A negative amount takes tokens away. The sum is made in 64 bits so that it cannot wrap before
// the test: a balance of 100 with -150 gives -50 and is refused, as is 2147483647 with 1. A
// refusal changes nothing and writes no transaction.
bool BattleManager::AddToken(WalletData& walletData, int32_t amount, std::string_view sender,
                             std::string_view orderId) {
  const int64_t result = static_cast<int64_t>(walletData.token) + amount;
  if (result < 0 || result > INT32_MAX) {
    Log(GameLogType::Warning, "[BattleManager] AddToken: refused " + std::to_string(amount) + " for " +
                                  walletData.userName.str() + " (balance " + std::to_string(walletData.token) + ")");
    return false;
  }
  walletData.token = static_cast<int32_t>(result);
  auto transaction = std::make_shared<BM::WalletTransactionData>();
  transaction->sender = std::string(sender);
  transaction->receiver = walletData.userName;
  transaction->token = amount;
  transaction->orderId = std::string(orderId);
  walletTransactionDatas.push_back(std::move(transaction));
  SaveWalletData(walletData);
  if (IPlayerBehavior* player = GetOnlinePlayer(walletData.userName.str())) {
    player->OnCurrencyChanged(CurrencyData(amount, CurrencyID::QMCoin), walletData.token);
    player->OnWalletChanged(walletData);
  }
  return true;
}

// ---- start-up

void BattleManager::InitializeOrdersAndWallets() {
  // Both lists are built afresh from the order table, so running this again does not double them.
  activeOrders.clear();
  readyOrders.clear();
  for (const auto& [id, order] : orderDatas) {
    if (!order) continue;
    if (order->orderState == BM::OrderState::Active) {
      if (std::find(activeOrders.begin(), activeOrders.end(), order) == activeOrders.end())
        activeOrders.push_back(order);
    } else if (order->orderState == BM::OrderState::Ready) {
      readyOrders.push_back(order);
    }
  }
  // On sale in the order they were listed.
  const auto listed = [](const std::shared_ptr<OrderData>& a, const std::shared_ptr<OrderData>& b) {
    // The times are stored as text and parsed for comparison, so the order follows the clock and
    // not the spelling.
    return DataUtils::StringToTime(a->activeTIme) < DataUtils::StringToTime(b->activeTIme);
  };
  std::stable_sort(activeOrders.begin(), activeOrders.end(), listed);
  std::stable_sort(readyOrders.begin(), readyOrders.end(), listed);
  // The live items of all sellers are gathered once, which saves a pass over the orders for each
  // wallet.
  const LiveOrderItems live = LiveOrderItemsOf(orderDatas, {});
  for (const auto& [userName, wallet] : walletDatas)
    if (wallet && RepairTradingItems(*wallet, live)) SaveWalletData(*wallet);
}
