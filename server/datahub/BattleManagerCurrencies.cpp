// The hub's currencies: the server's view of a player's balances, the balance checks that guard
// every paid action, the credit through which every grant and payment passes, and the small
// helpers around them (display sums, item prices, diamond transaction records).
#include <algorithm>
#include <cstdlib>

#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/IClientClanManager.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/Item.h"
#include "data/records/OrderData.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "events/ClientCurrencyManager.h"
#include "events/ClientQuestManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "net/ports/IPlayerBehavior.h"
#include "server/datahub/BattleManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::GameLogType;

namespace {

// The transaction records kept in memory; each is also written to the log.
constexpr std::size_t kKeptTransactions = 1000;

// Maps a clan currency to the field in the clan's record that holds it, so a write through the
// pointer changes the clan itself. Null means the clan does not hold that currency. A currency
// that IsClanCurrency accepts but that has no case here can be neither read nor credited.
int32_t* ClanField(BM::ClanData& clan, CurrencyID currencyId) {
  switch (currencyId) {
    case CurrencyID::ClanTrophy: return &clan.trophy;
    case CurrencyID::ClanScore: return &clan.score;
    case CurrencyID::ClanDiamond: return &clan.diamond;
    case CurrencyID::ClanDailyQuestPoint: return &clan.clanDailyQuestPoint;
    default: return nullptr;
  }
}

// Widens before taking the absolute value, since the magnitude of INT32_MIN, 2147483648, does not
// fit in 32 bits.
int64_t Magnitude(int32_t value) { return std::llabs(static_cast<int64_t>(value)); }

// The client's season purchase counter is asked as currency 18, which the enumeration keeps
// reserved.
constexpr CurrencyID kSeasonIapCurrency = static_cast<CurrencyID>(18);

}  // namespace

// ---- the server's view

std::optional<BM::CurrencyData> BattleManager::GetPlayerCurrencyDataServer(std::string_view userName,
                                                                           CurrencyID currencyId) const {
  // The balance comes from one of three places: the wallet for QMCoin, the player's clan for clan
  // currencies, and the character record for the rest. An empty result means there is no such
  // balance, which is different from a balance of 0.
  if (userName.empty()) return std::nullopt;
  std::optional<int32_t> balance;
  if (currencyId == CurrencyID::QMCoin) {
    if (auto wallet = GetWalletData(userName)) balance = wallet->token;
  } else if (auto character = GetCharacterData(userName)) {
    if (IsClanCurrency(currencyId)) {
      // A player without a clan simply has no clan balance; this is ordinary and is not logged.
      auto clan = character->clanId.empty() ? nullptr : GetClanData(character->clanId);
      if (int32_t* field = clan ? ClanField(*clan, currencyId) : nullptr) balance = *field;
    } else if (int32_t* field = character->CurrencyField(currencyId)) {
      balance = *field;
    } else {
      // Reached only when the character exists but has no field for the currency. A missing
      // character gives an empty result without a warning.
      Log(GameLogType::Warning, "[GetPlayerCurrencyDataServer] Currency not support" + KDR::EnumName(currencyId));
    }
  }
  if (!balance) return std::nullopt;
  return CurrencyData(*balance, currencyId);
}

// ---- the client's view

std::optional<BM::CurrencyData> BattleManager::GetPlayerCurrencyDataClient(std::string_view userName,
                                                                           CurrencyID currencyId) const {
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* local = session ? session->myCharacter() : nullptr;
  // A client knows its own player's balances only, and only once the character map is there. Any
  // other name gets an empty result instead of a 0 that could pass for a real balance.
  if (userName.empty() || !local || local->userName() != userName || !local->HasCharacterMap()) return std::nullopt;
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto* currencies = KDR::Manager::Client::ClientCurrencyManager::Existing();
  std::optional<int32_t> value;
  // Answered ahead of the switch, which has no case for this value and would pass it on to the
  // local player's lookup.
  if (currencyId == kSeasonIapCurrency) return CurrencyData(session->mySeasonIAP(), currencyId);
  switch (currencyId) {
    case CurrencyID::QMCoin:
      // The currency manager is preferred. Without one the wallet's token count is used, clamped
      // into the 32-bit range rather than cut off by the cast.
      value = currencies ? currencies->GetCurrencyValue(currencyId)
                         : static_cast<int32_t>(std::clamp<int64_t>(local->walletToken(), INT32_MIN, INT32_MAX));
      break;
    case CurrencyID::NumberRollSkinCosmeticToday:
      value = currencies ? currencies->GetCurrencyValue(currencyId) : 0;
      break;
    // Quest points come from the quest manager and read as 0 while there is none, so these cases
    // do not end in the warning below.
    case CurrencyID::AchievementQuestPoint: value = quests ? quests->GetAchievementQuestPoint_Statistic() : 0; break;
    case CurrencyID::DailyQuestPoint: value = quests ? quests->GetMyDailyQuestPoint_Statistic() : 0; break;
    case CurrencyID::QuestScore: value = quests ? quests->GetQuestScore() : 0; break;
    case CurrencyID::LoginPoint: value = quests ? quests->GetLoginPoint() : 0; break;
    case CurrencyID::CyclicQuestPoint: value = quests ? quests->GetCyclicQuestPoint_Statistic() : 0; break;
    default: value = local->GetClientCurrencyValue(currencyId);
  }
  if (!value) {
    Log(GameLogType::Warning, "[GetPlayerCurrencyDataClient] Currency not support" + KDR::EnumName(currencyId));
    return std::nullopt;
  }
  return CurrencyData(*value, currencyId);
}

std::optional<BM::CurrencyData> BattleManager::GetClanCurrencyDataClient(std::string_view clanName,
                                                                         CurrencyID currencyId) const {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  if (clanName.empty() || !clans) return std::nullopt;
  const std::shared_ptr<const BM::ClanData> clan = clans->clanData();
  // The client holds one clan, so a question about another clan has no answer here.
  if (!clan || clan->clanName.str() != clanName) return std::nullopt;
  // The cast only allows ClanField to serve const records too; the field is read and not written.
  const int32_t* field = ClanField(const_cast<BM::ClanData&>(*clan), currencyId);
  if (!field) {
    Log(GameLogType::Warning, "[GetClanCurrencyDataClient] Currency not support" + KDR::EnumName(currencyId));
    return std::nullopt;
  }
  return CurrencyData(*field, currencyId);
}

BattleManager::CurrencyList BattleManager::GetCurrencyDatas(std::string_view userName) const {
  CurrencyList out;
  auto character = GetCharacterData(userName);
  // Tries each id from 1 up to ClanRaidPoint. A currency placed after it in the enumeration would
  // be missing from the list until this bound is moved.
  for (int32_t id = 1; id <= static_cast<int32_t>(CurrencyID::ClanRaidPoint); ++id) {
    const auto currency = static_cast<CurrencyID>(id);
    // Asking first whether the player holds the currency keeps GetPlayerCurrencyDataServer from
    // logging a warning for each id without a field. Clan currencies are left out because they
    // belong to the clan, not to the player.
    const bool held = currency == CurrencyID::QMCoin
                          ? GetWalletData(userName) != nullptr
                          : character && !IsClanCurrency(currency) && character->CurrencyField(currency) != nullptr;
    if (!held) continue;
    if (auto amount = GetPlayerCurrencyDataServer(userName, currency))
      out.push_back(std::make_shared<CurrencyData>(*amount));
  }
  return out;
}

// ---- balance checks

bool BattleManager::HaveEnoughCurrencyData(std::string_view userName, const CurrencyData* currencyData,
                                           bool allowNegativeResult) const {
  if (!currencyData || userName.empty()) return false;
  // A zero amount passes without any lookup, even for a player without a record. A negative amount
  // passes unchecked if the caller accepts a balance below 0; a positive one is still checked.
  if (currencyData->value == 0 || (currencyData->value < 0 && allowNegativeResult)) return true;
  // A client's hub holds no player's records, so a client asks the same question of nothing and
  // is refused; the server decides.
  const std::optional<CurrencyData> balance = GetPlayerCurrencyDataServer(userName, currencyData->GetCurrencyType());
  // The sign of the amount is ignored, so a price may be given as 50 or as -50: a balance of 50
  // covers both, a balance of 49 neither. No balance at all counts as not enough.
  return balance && static_cast<int64_t>(balance->value) >= Magnitude(currencyData->value);
}

bool BattleManager::HaveEnoughCurrencyDatas(std::string_view userName, const CurrencyList* currencyDatas) const {
  // No list means nothing to pay. Single null entries are skipped for the same reason.
  if (!currencyDatas) return true;
  for (const auto& entry : *currencyDatas)
    if (entry && !HaveEnoughCurrencyData(userName, entry.get(), false)) return false;
  return true;
}

bool BattleManager::HaveEnoughClanCurrencyData(const ClanData* clanData, const CurrencyData* currencyData) const {
  // A missing clan or amount is refused even before the test for zero.
  if (!currencyData || !clanData) return false;
  if (currencyData->value == 0) return true;
  const CurrencyID currency = currencyData->GetCurrencyType();
  // The player's Diamond is not a clan currency and would fail below anyway. The separate branch
  // leaves a warning that points to ClanDiamond.
  if (currency == CurrencyID::Diamond) {
    Log(GameLogType::Warning, KDR::Numeric::FormatText("[TryAddClanCurrencyData] Legacy Diamond(id=2) detected for "
                                                       "clan '{0}'. Is this should be ClanDiamond?(id={1})",
                                                       clanData->clanName.str(), 15));
    return false;
  }
  const int32_t* field = ClanField(const_cast<ClanData&>(*clanData), currency);
  // As with a player's balance, the size of the amount counts and not its sign, and a currency the
  // clan does not hold is never enough.
  return field && static_cast<int64_t>(*field) >= Magnitude(currencyData->value);
}

void BattleManager::CalculateCurrency(int32_t& gold, int32_t& diamond, int32_t& shard,
                                      const CurrencyList& currencyDatas) {
  // Adds to whatever the three totals already hold, so several lists can be summed in turn and the
  // caller has to set the starting values. Currencies other than these three are left out of the
  // sums.
  for (const auto& entry : currencyDatas) {
    if (!entry) continue;
    switch (entry->GetCurrencyType()) {
      case CurrencyID::Gold: gold = KDR::Numeric::WrapAdd(gold, entry->value); break;
      case CurrencyID::Diamond: diamond = KDR::Numeric::WrapAdd(diamond, entry->value); break;
      case CurrencyID::Shard: shard = KDR::Numeric::WrapAdd(shard, entry->value); break;
      default: break;
    }
  }
}

// ---- credit

void BattleManager::AddCurrencyData(std::string_view userName, const CurrencyData& currencyData,
                                    bool allowNegativeResult, bool updateLeaderboard) {
  // Finds the record that holds the currency, checks the new balance, writes and saves it, and
  // then tells the leaderboards and the online player. A refusal is only logged, since nothing is
  // returned; a caller that must know has to check the balance beforehand.
  const CurrencyID currency = currencyData.GetCurrencyType();
  const std::string who = "' for '" + std::string(userName) + "'";
  // The premium currency lives in the wallet and takes its own path through AddToken, which
  // returns before any of the character and clan handling below.
  if (currency == CurrencyID::QMCoin) {
    auto wallet = GetWalletData(userName);
    if (!wallet) {
      Log(GameLogType::Warning, "[BattleManager] AddCurrencyData: nowhere to credit '" + currencyData.Log() + who);
      return;
    }
    // The premium balance never goes below 0, whatever the caller allows.
    if (AddToken(*wallet, currencyData.value, "System", "") && updateLeaderboard)
      UpdateLeaderboardsByCurrency(currency, userName, currencyData.value, wallet->token);
    return;
  }
  auto character = GetCharacterData(userName);
  std::shared_ptr<ClanData> clan;
  // Will point into the character's or the clan's record. Staying null covers a missing player, a
  // missing clan and an unsupported currency, all refused together below.
  int32_t* field = nullptr;
  if (IsClanCurrency(currency)) {
    if (character && !character->clanId.empty()) clan = GetClanData(character->clanId);
    if (clan) field = ClanField(*clan, currency);
  } else if (character) {
    field = character->CurrencyField(currency);
  }
  if (!field) {
    Log(GameLogType::Warning, "[BattleManager] AddCurrencyData: nowhere to credit '" + currencyData.Log() + who);
    return;
  }
  const int64_t result = static_cast<int64_t>(*field) + currencyData.value;
  // The change is refused as a whole, not cut to fit: 30 with a change of -50 would give -20, so
  // the balance stays at 30 unless the caller allows negative results. The range check applies
  // even then.
  if (result > INT32_MAX || result < INT32_MIN || (result < 0 && !allowNegativeResult)) {
    Log(GameLogType::Warning,
        "[BattleManager] AddCurrencyData: refused '" + currencyData.Log() + who +
            (result < 0 ? " (the result would be negative)" : " (the result would be out of range)"));
    return;
  }
  *field = static_cast<int32_t>(result);
  // `clan` is set only for a clan currency, so it tells which of the two records was changed and
  // has to be saved.
  if (clan) {
    SaveClanData(*clan);
  } else {
    SaveCharacterData(*character);
  }
  // Runs after the balance is written, because boards that set their score need the new balance
  // and the others need the change.
  if (updateLeaderboard) UpdateLeaderboardsByCurrency(currency, userName, currencyData.value, *field);
  if (IPlayerBehavior* player = GetOnlinePlayer(userName)) player->OnCurrencyChanged(currencyData, *field);
}

void BattleManager::AddCurrencyDatas(std::string_view userName, const CurrencyList& currencyDatas) {
  // The entries are independent: a refused one is logged and the rest are still applied. A caller
  // that needs all or nothing must check the list with HaveEnoughCurrencyDatas first.
  for (const auto& entry : currencyDatas)
    if (entry) AddCurrencyData(userName, *entry, false, true);
}

// Changes the clan's balance directly, without going through a member. Unlike AddCurrencyData it
// reports success, has no option for a negative balance and does not touch the leaderboards.
bool BattleManager::AddClanCurrencyData(ClanData& clanData, const CurrencyData& currencyData) {
  const CurrencyID currency = currencyData.GetCurrencyType();
  int32_t* field = ClanField(clanData, currency);
  if (!field) {
    Log(GameLogType::Warning, "[BattleManager] AddClanCurrencyData: clan '" + clanData.clanName.str() + "' holds no '" +
                                  currencyData.Log() + "'");
    return false;
  }
  const int64_t result = static_cast<int64_t>(*field) + currencyData.value;
  // The sum is formed in 64 bits, so an overflow is seen here instead of wrapping. A balance of
  // 100 accepts a change of -100 and refuses -101.
  if (result < 0 || result > INT32_MAX) {
    Log(GameLogType::Warning, "[BattleManager] AddClanCurrencyData: refused '" + currencyData.Log() + "' for clan '" +
                                  clanData.clanName.str() + "' (the result would be out of range)");
    return false;
  }
  *field = static_cast<int32_t>(result);
  SaveClanData(clanData);
  return true;
}

void BattleManager::AddTransaction(std::string_view userName, int32_t itemId, int32_t diamond,
                                   std::string_view description) {
  auto record = std::make_shared<TransactionData>();
  record->username = std::string(userName);
  record->itemId = itemId;
  record->diamond = diamond;
  record->description = std::string(description);
  // Logged before the list is trimmed, so a record that later drops out of memory has already been
  // written.
  Log(GameLogType::UserTracking, "[Transaction] " + record->ToJson());
  transactionDatas.push_back(std::move(record));
  // Removes the oldest records beyond the limit; at 1001 records exactly one goes.
  if (transactionDatas.size() > kKeptTransactions)
    transactionDatas.erase(
        transactionDatas.begin(),
        transactionDatas.begin() + static_cast<std::ptrdiff_t>(transactionDatas.size() - kKeptTransactions));
}

int32_t BattleManager::GetPriceItem(int32_t itemId) const {
  // The price is the amount of the first cost entry that is set. Its currency is not part of the
  // result, so the caller has to know it from elsewhere.
  if (auto item = BM::DataHolder::Instance().GetData<BM::Item>(itemId))
    for (const auto& cost : item->cost)
      if (cost) return cost->value;
  Log(GameLogType::Error, "[BattleManager] GetPriceItem: item " + std::to_string(itemId) + " has no price");
  // An item without a price gets the highest possible amount rather than 0, so that a missing
  // price does not make it free.
  return INT32_MAX;
}
