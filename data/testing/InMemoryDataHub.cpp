/*
 * Answers record lookups from maps, applies currency changes to the held records, and collects
 * saves, mails and bonuses in lists that a test can read. Saving a character first runs the season
 * check, which may reset the record and save it again, before the held record is queued. Opening a
 * box alternates between OpenInto, which picks packs, and ExpandPack, which opens the boxes and
 * bundles those packs name. Draws and generated stats share the one random generator, so the order
 * of calls affects the results.
 */
#include "data/testing/InMemoryDataHub.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/ServerConfig.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Random.h"

namespace KDR::DataModels::BaseModels {

namespace {

// Boxes and bundles may name each other; deeper than this is a data fault, not a reward.
constexpr int kMaxBoxDepth = 4;

template <class T>
std::shared_ptr<T> Registry(int32_t id) {
  return DataHolder::Instance().GetData<T>(id);
}

int32_t DrawAmount(const RandomPack& pack, platform::RandomGenerator& random) {
  // Equal or reversed bounds give the minimum without using the generator.
  if (pack.maxNumber <= pack.minNumber) return pack.minNumber;
  // Range is exclusive at the top; the pack's maximum is a possible amount.
  if (pack.maxNumber == INT32_MAX) return random.Range(pack.minNumber, pack.maxNumber);
  // Bounds 1 and 3 become Range(1, 4), which gives 1, 2 or 3. The case above avoids the overflow
  // this addition would have at INT32_MAX.
  return random.Range(pack.minNumber, pack.maxNumber + 1);
}

}  // namespace

InMemoryDataHub::InMemoryDataHub() : serverConfig(std::make_shared<ServerConfig>()) {}
InMemoryDataHub::~InMemoryDataHub() = default;

void InMemoryDataHub::AddCharacter(std::shared_ptr<CharacterData> characterData) {
  // The key is read before the assignment takes the pointer, since std::move itself moves nothing.
  // A record with the same id is replaced.
  if (characterData) characters[characterData->id.str()] = std::move(characterData);
}

void InMemoryDataHub::AddWallet(std::shared_ptr<WalletData> walletData) {
  if (walletData) wallets[walletData->userName.str()] = std::move(walletData);
}

void InMemoryDataHub::AddClan(std::shared_ptr<ClanData> clanData) {
  if (clanData) clans[clanData->clanName.str()] = std::move(clanData);
}

std::shared_ptr<WalletData> InMemoryDataHub::GetWalletData(std::string_view userName) {
  auto it = wallets.find(userName);
  return it == wallets.end() ? nullptr : it->second;
}

std::shared_ptr<ClanData> InMemoryDataHub::GetClanData(std::string_view clanName) {
  auto it = clans.find(clanName);
  return it == clans.end() ? nullptr : it->second;
}

std::shared_ptr<CharacterData> InMemoryDataHub::GetCharacterData(std::string_view userName) {
  auto it = characters.find(userName);
  return it == characters.end() ? nullptr : it->second;
}

void InMemoryDataHub::AddCurrencyData(std::string_view userName, const CurrencyData& currencyData,
                                      bool allowNegativeResult, bool /*updateLeaderboard*/) {
  auto character = GetCharacterData(userName);
  int32_t* field = nullptr;
  switch (currencyData.GetCurrencyType()) {
    case CurrencyID::QMCoin:
      // The pointer stays valid after the local wallet goes out of scope, because the map still
      // owns the record. The clan fields below rely on the same.
      if (auto wallet = GetWalletData(userName)) field = &wallet->token;
      break;
    case CurrencyID::ClanTrophy:
    case CurrencyID::ClanScore:
    case CurrencyID::ClanDiamond:
    case CurrencyID::ClanDailyQuestPoint:
      // Clan currencies are credited to the clan of the named character, so a character without a
      // clan has no field for them.
      if (character && !character->clanId.empty()) {
        if (auto clan = GetClanData(character->clanId)) {
          switch (currencyData.GetCurrencyType()) {
            case CurrencyID::ClanTrophy: field = &clan->trophy; break;
            case CurrencyID::ClanScore: field = &clan->score; break;
            case CurrencyID::ClanDiamond: field = &clan->diamond; break;
            // Only ClanDailyQuestPoint can arrive here, as the outer cases admit just four clan
            // currencies.
            default: field = &clan->clanDailyQuestPoint; break;
          }
        }
      }
      break;
    default:
      if (character) field = character->CurrencyField(currencyData.GetCurrencyType());
      break;
  }
  if (!field) {
    BattleManagerLog::Log(GameLogType::Warning, "[BattleManager] AddCurrencyData: nowhere to credit " +
                                                    currencyData.Log() + " for '" + std::string(userName) + "'");
    return;
  }
  // The sum is tested before it is stored, so a refusal leaves the balance as it was: 10 with a
  // change of -30 gives -20 and stays 10 unless negatives are allowed.
  const int32_t result = Numeric::WrapAdd(*field, currencyData.value);
  if (result < 0 && !allowNegativeResult) {
    BattleManagerLog::Log(GameLogType::Warning, "[BattleManager] AddCurrencyData: refused " + currencyData.Log() +
                                                    " for '" + std::string(userName) +
                                                    "' (the result would be negative)");
    return;
  }
  *field = result;
}

void InMemoryDataHub::CheckCharacterData(CharacterData& characterData) {
  const int32_t serverSeason = serverConfig ? serverConfig->seasonId : 0;
  if (characterData.seasonId >= serverSeason) return;
  const std::string id = characterData.id.str();
  // The reset saves the record, and so does this check: both come back here.
  if (!checking_.insert(id).second) return;
  // Removes the id on every way out, exceptions included; otherwise a failed reset would block
  // later checks of this record. The id is declared earlier and so outlives this guard.
  struct Release {
    std::set<std::string, std::less<>>& set;
    const std::string& key;
    ~Release() { set.erase(key); }
  } release{checking_, id};

  // The copy must be taken before Reset changes the record.
  characterDataReset[id] = characterData.Clone();
  BattleManagerLog::Log(GameLogType::UserTracking, id + " Reset season by check CharacterData");
  characterData.Reset(serverSeason);
  for (const auto& item : characterData.collections) {
    // Collections that already have stats keep them; only empty ones are rolled.
    if (!item || !item->stats.empty()) continue;
    item->stats = StatValueList();
    item->CreateStatsMultipler(&random);
    BattleManagerLog::Log(GameLogType::GameInit, "Add collection stat of " + characterData.characterName.str() +
                                                     " - ID " + std::to_string(item->itemId));
  }
  // The id is still marked as being checked here, so the nested check returns at once and the save
  // goes on to the queue.
  SaveCharacterData(characterData);
}

void InMemoryDataHub::SaveCharacterData(CharacterData& characterData) {
  CheckCharacterData(characterData);
  auto it = characters.find(characterData.id.str());
  if (it == characters.end() || !it->second) {
    BattleManagerLog::Log(GameLogType::Error,
                          "[BattleManager] SaveCharacterData: CRITICAL - Character '" + characterData.id.str() +
                              "' not in characterDatas dictionary! This should never happen. Skipping save to "
                              "prevent corruption.");
    return;
  }
  // Queues the record held under this id, not the object passed in. After a reset the nested save
  // has already queued it, and Queue ignores the repeat.
  Queue(it->second);
}

void InMemoryDataHub::Queue(const std::shared_ptr<CharacterData>& characterData) {
  // Repeats are recognised by object address, not by id. The set and the vector must be emptied
  // together, as TakePendingCharacters does: a record left in the set alone would not be queued
  // again.
  if (queuedCharacters_.insert(characterData.get()).second) pendingCharacters.push_back(characterData);
}

void InMemoryDataHub::SaveWalletData(WalletData& walletData) {
  auto held = GetWalletData(walletData.userName);
  if (!held) {
    BattleManagerLog::Log(GameLogType::Error, "[BattleManager] SaveWalletData: wallet '" + walletData.userName.str() +
                                                  "' is not held by the hub; not saved");
    return;
  }
  // As with characters, the held wallet is queued once, whichever object was passed.
  if (queuedWallets_.insert(held.get()).second) pendingWallets.push_back(held);
}

std::vector<std::shared_ptr<CharacterData>> InMemoryDataHub::TakePendingCharacters() {
  // Forgetting the addresses lets the same records be queued again by their next save.
  queuedCharacters_.clear();
  return std::exchange(pendingCharacters, {});
}

std::vector<std::shared_ptr<WalletData>> InMemoryDataHub::TakePendingWallets() {
  queuedWallets_.clear();
  return std::exchange(pendingWallets, {});
}

void InMemoryDataHub::ProcessPlayerVipStat(CharacterData& characterData, const PlayerVipStat& playerVipStat) {
  // Only notes the bonus for inspection; the character is not changed.
  processedVipStats.emplace_back(characterData.id.str(), playerVipStat.vipBonusType);
}

int32_t InMemoryDataHub::GetSeasonDays() const {
  if (!serverConfig) return 0;
  const platform::DateTime start = DataModel::Utils::DataUtils::StringToTime(serverConfig->startSeasonDate);
  // Counts whole days: 2.7 days gives 2, and a start in the future gives 0.
  const double days = std::floor((now() - start).TotalDays());
  if (days <= 0) return 0;
  // Capped first, because converting a double too large for int32_t is undefined.
  return days >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(days);
}

platform::List<std::shared_ptr<ItemPack>> InMemoryDataHub::GetItemPacksFromBox(const Box& box) {
  platform::List<std::shared_ptr<ItemPack>> out;
  OpenInto(box, 0, out);
  return out;
}

void InMemoryDataHub::OpenInto(const Box& box, int depth, platform::List<std::shared_ptr<ItemPack>>& out) {
  // Fixed contents replace the draw and the season filter, but boxes and bundles among them are
  // still expanded.
  if (auto fixed = boxContents.find(box.id); fixed != boxContents.end()) {
    for (const auto& pack : fixed->second) ExpandPack(pack, depth, out);
    return;
  }
  const int32_t season = serverConfig ? serverConfig->seasonId : 0;
  std::vector<const RandomPack*> eligible;
  for (const auto& pack : box.randomPacks) {
    if (!pack) continue;
    // The season filter applies only to season boxes, and a pack that lists no seasons passes in
    // each of them.
    if (box.isSeason && !pack->seasonIDs.empty() &&
        std::find(pack->seasonIDs.begin(), pack->seasonIDs.end(), season) == pack->seasonIDs.end())
      continue;
    eligible.push_back(pack.get());
  }
  auto give = [&](const RandomPack& pack) {
    ItemPack drawn;
    drawn.itemClass = pack.itemClass;
    drawn.itemId = pack.itemId;
    drawn.rareType = pack.rareType;
    drawn.number = DrawAmount(pack, random);
    ExpandPack(drawn, depth, out);
  };
  if (box.randomType == RandomType::CheckBox) {
    // Each pack is decided on its own, so the box may give none or several. A chance of 100 or
    // more, or of zero or less, is settled without a roll.
    for (const RandomPack* pack : eligible)
      if (pack->chance >= 100 || (pack->chance > 0 && random.Range(0.0f, 100.0f) < pack->chance)) give(*pack);
    return;
  }
  double total = 0;
  for (const RandomPack* pack : eligible) total += std::max(0.0f, pack->chance);
  // Negative chances count as zero, and with no weight at all the box gives nothing.
  if (total <= 0) return;
  // Weights 1 and 3 total 4. A draw of 0.5 makes the roll 2: the first pack fails (2 < 1) and
  // leaves 1, and the second takes it (1 < 3).
  double roll = static_cast<double>(random.Range(0.0f, 1.0f)) * total;
  for (const RandomPack* pack : eligible) {
    const double weight = std::max(0.0f, pack->chance);
    if (weight <= 0) continue;
    // The last pack, if it has weight, also takes a roll that rounding left at or above its
    // weight.
    if (roll < weight || pack == eligible.back()) {
      give(*pack);
      return;
    }
    roll -= weight;
  }
}

void InMemoryDataHub::ExpandPack(const ItemPack& pack, int depth, platform::List<std::shared_ptr<ItemPack>>& out) {
  if (pack.itemClass == ItemClass::Bundle || pack.itemClass == ItemClass::Box) {
    // The opened box is depth 0 and each nested one adds 1. A box or bundle met at depth 4 is
    // logged and dropped, while plain items there are still given.
    if (depth >= kMaxBoxDepth) {
      BattleManagerLog::Log(GameLogType::Error, "[BattleManager] GetItemPacksFromBox: boxes nested too deep at " +
                                                    EnumName(pack.itemClass) + " " + std::to_string(pack.itemId));
      return;
    }
    // A number of zero or less still opens once.
    const int32_t times = std::max(1, pack.number);
    if (pack.itemClass == ItemClass::Bundle) {
      auto bundle = Registry<Bundle>(pack.itemId);
      if (!bundle) return;
      for (int32_t i = 0; i < times; ++i)
        for (const auto& inner : bundle->itemPacks)
          if (inner) ExpandPack(*inner, depth + 1, out);
    } else {
      auto inner = Registry<Box>(pack.itemId);
      if (!inner) return;
      // Each repeat draws afresh, so three of the same box can give different packs.
      for (int32_t i = 0; i < times; ++i) OpenInto(*inner, depth + 1, out);
    }
    return;
  }
  // Gives out a copy, so changing the result leaves the registry's bundles and the fixed contents
  // untouched.
  out.push_back(std::make_shared<ItemPack>(pack));
}

platform::List<std::shared_ptr<Equipment>> InMemoryDataHub::GetEquipmentsFromItemPacks(
    const platform::List<std::shared_ptr<ItemPack>>& itemPacks, bool allStat) {
  return MakeEquipmentsFromItemPacks(itemPacks, allStat, &random);
}

void InMemoryDataHub::CreateMail(const std::vector<std::string>& receivers, std::string_view rewards,
                                 std::string_view sender, std::string_view title, std::string_view description) {
  // The views are copied into strings because the mail record outlives the call.
  mails.push_back(
      MailRecord{receivers, std::string(rewards), std::string(sender), std::string(title), std::string(description)});
}

}  // namespace KDR::DataModels::BaseModels
