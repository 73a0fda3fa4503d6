/*
 * Reads and moves the player's currencies. Payments go through PayCosts, which checks the whole
 * list against GetPaymentBalance before it takes anything, then books each deduction in the data
 * hub as a negative credit. Credits from AddCost use the same hub call with the amount as given.
 * The inventory component holds the live counters that most balance reads use, and
 * OnCurrencyChanged writes new balances into it. Methods that open with GuardServer do nothing
 * when that guard fails.
 */
#include <map>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/ports/ICharacterWallet.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/WalletData.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"

using KDR::DataModels::BaseModels::CurrencyID;
using DataHub = KDR::DataModels::BaseModels::IDataHub;

// A missing inventory and a missing gold balance both read as 0 here; GetPaymentBalance keeps
// "unknown" apart from zero.
int64_t PlayerBehavior::GetGold() const {
  const ICharacterInventory* inventory = GetComponent<ICharacterInventory>();
  if (!inventory) return 0;
  return inventory->GetCurrencyBalance(CurrencyID::Gold).value_or(0);
}

// The balance a payment is weighed against, taken from where that currency is kept: the wallet
// record, a field of the player, or the inventory. An empty result means the balance cannot be
// read, and PayCosts then refuses even a cost of 0.
std::optional<int64_t> PlayerBehavior::GetPaymentBalance(CurrencyID currencyId) const {
  switch (currencyId) {
    case CurrencyID::QMCoin: {
      DataHub* hub = platform::Service<DataHub>::Get();
      const auto wallet = hub ? hub->GetWalletData(userName.Value().str()) : nullptr;
      if (!wallet) return std::nullopt;
      return wallet->token;
    }
    case CurrencyID::FreeEventRoll: return numberRollSeasonEventFree;
    case CurrencyID::Gold:
    case CurrencyID::Diamond:
    case CurrencyID::Shard:
    case CurrencyID::ArenaCoin:
    case CurrencyID::Announcement:
    case CurrencyID::ClanCoin:
    case CurrencyID::RexFang:
    case CurrencyID::SkinExchange:
    case CurrencyID::BonusV3TransferTicket:
    case CurrencyID::NumberRollSkinCosmeticToday: {
      const ICharacterInventory* inventory = GetComponent<ICharacterInventory>();
      if (!inventory) return std::nullopt;
      const std::optional<int32_t> balance = inventory->GetCurrencyBalance(currencyId);
      if (!balance) return std::nullopt;
      return *balance;
    }
    // A currency without a case above cannot be paid with: it has no balance, so PayCosts turns it
    // down. A new payable currency needs its case here.
    default: return std::nullopt;
  }
}

bool PlayerBehavior::HaveEnoughMoney(const CurrencyData* cost) const {
  const DataHub* hub = platform::Service<DataHub>::Get();
  if (!hub || !cost || userName.Value().empty()) return false;
  return hub->HaveEnoughCurrencyData(userName.Value().str(), *cost, false);
}

// An empty list counts as affordable. Entries are weighed one at a time here, while PayCosts adds
// them up per currency, so its answer is the one that decides a payment.
bool PlayerBehavior::HaveEnoughMoneys(const std::vector<CurrencyData>& costs) const {
  for (const CurrencyData& cost : costs)
    if (!HaveEnoughMoney(&cost)) return false;
  return true;
}

bool PlayerBehavior::PayCost(const CurrencyData& cost) {
  if (!platform::GuardServer("System.Void PlayerBehavior::PayCost(KDR.DataModels.BaseModels.CurrencyData)"))
    return false;
  return PayCosts({cost});
}

// All or nothing as far as the checks go: negative entries and short balances are looked for over
// the whole list before the first deduction, so a refusal leaves every balance as it was.
bool PlayerBehavior::PayCosts(const std::vector<CurrencyData>& costs) {
  if (!platform::GuardServer("System.Void PlayerBehavior::PayCosts(KDR.DataModels.BaseModels.CurrencyData[])"))
    return false;
  DataHub* hub = platform::Service<DataHub>::Get();
  // Without the hub nothing can be deducted, so only an empty list counts as paid.
  if (!hub) return costs.empty();
  // A negative cost would credit the player; no payment may do that.
  for (const CurrencyData& cost : costs)
    if (cost.value < 0) {
      BattleManagerLog::Log(KDR::DataModels::BaseModels::GameLogType::Warning,
                            KDR::Numeric::FormatText("{0} was asked to pay the negative cost {1} of currency {2}: "
                                                     "refused, nothing was paid",
                                                     userName.Value().str(), cost.value, cost.currencyId));
      return false;
    }
  // Entries of one currency are weighed together: two payments of 20 gold need 40.
  std::map<CurrencyID, int64_t> due;
  // The sums are 64-bit, so large entries of one currency do not overflow when added. With 30 gold
  // and two costs of 20, due is 40 and the payment is refused, though each entry alone would pass.
  for (const CurrencyData& cost : costs) due[cost.GetCurrencyType()] += cost.value;
  for (const auto& [currency, amount] : due) {
    const std::optional<int64_t> balance = GetPaymentBalance(currency);
    if (!balance || *balance < amount) {
      BattleManagerLog::Log(KDR::DataModels::BaseModels::GameLogType::Warning,
                            KDR::Numeric::FormatText("{0} cannot pay {1} of currency {2}: nothing was paid",
                                                     userName.Value().str(), amount, static_cast<int32_t>(currency)));
      return false;
    }
  }
  const std::string user = userName.Value().str();
  // Deductions are booked entry by entry, not from the sums, so each cost reaches the hub as its
  // own change. A cost of 20 becomes a change of -20.
  for (const CurrencyData& cost : costs) {
    CurrencyData deduction;
    deduction.value = KDR::Numeric::WrapNeg(cost.value);
    deduction.currencyId = cost.currencyId;
    hub->AddCurrencyData(user, deduction, false, true);
    // Diamond spending also gets a transaction entry, with the same negative amount.
    if (cost.GetCurrencyType() == CurrencyID::Diamond)
      hub->AddTransaction(user, -1, deduction.value, "Upgrade/Craft/CreateClan");
  }
  return true;
}

// Changes the inventory's counter and makes no hub call itself, unlike AddCost.
void PlayerBehavior::AddGold(int32_t value) {
  if (!platform::GuardServer("System.Void PlayerBehavior::AddGold(System.Int32)")) return;
  if (ICharacterInventory* inventory = GetComponent<ICharacterInventory>())
    inventory->AddCurrency(CurrencyID::Gold, value);
}

void PlayerBehavior::SetGold(int32_t value) {
  if (!platform::GuardServer("System.Void PlayerBehavior::SetGold(System.Int32)")) return;
  if (ICharacterInventory* inventory = GetComponent<ICharacterInventory>())
    inventory->SetCurrency(CurrencyID::Gold, value);
}

void PlayerBehavior::AddCost(const CurrencyData& cost) {
  if (!platform::GuardServer("System.Void PlayerBehavior::AddCost(KDR.DataModels.BaseModels.CurrencyData)")) return;
  DataHub* hub = platform::Service<DataHub>::Get();
  const std::string user = userName.Value().str();
  // The hub's own credit keeps every balance at zero or above, and counts towards the boards.
  if (hub && !user.empty() && cost.value != 0) hub->AddCurrencyData(user, cost, false, true);
}

void PlayerBehavior::AddCosts(const std::vector<CurrencyData>& costs) {
  if (!platform::GuardServer("System.Void PlayerBehavior::AddCosts(KDR.DataModels.BaseModels.CurrencyData[])")) return;
  for (const CurrencyData& cost : costs) AddCost(cost);
}

// The new balance replaces the counter; the change only tells which currency it is.
void PlayerBehavior::OnCurrencyChanged(const CurrencyData& change, int32_t balance) {
  if (ICharacterInventory* inventory = GetComponent<ICharacterInventory>())
    inventory->SetCurrency(change.GetCurrencyType(), balance);
}

void PlayerBehavior::OnWalletChanged(const WalletData& wallet) {
  if (!platform::NetworkServer::active()) return;
  if (ICharacterWallet* vault = GetComponent<ICharacterWallet>()) vault->SyncWalletRecord(wallet);
}

void PlayerBehavior::AddArenaCoin(int32_t value) {
  if (!platform::GuardServer("System.Void PlayerBehavior::AddArenaCoin(System.Int32)")) return;
  DataHub* hub = platform::Service<DataHub>::Get();
  platform::RemoteClient* connection = connectionToClient();
  if (!hub || !connection) return;
  const ICharacterInventory* inventory = GetComponent<ICharacterInventory>();
  const int32_t current = inventory ? inventory->GetCurrencyBalance(CurrencyID::ArenaCoin).value_or(0) : 0;
  hub->SendReceiveCurrencyToTarget(connection, current, CurrencyData(value, CurrencyID::ArenaCoin));
}
