// The hub's wallets, clans, currency credit, box opening and mails.
#include <algorithm>

#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/model/BaseItem.h"
#include "data/model/ItemPack.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/MailRecords.h"
#include "data/records/ServerConfig.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "platform/engine/GameObject.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/ServerMailManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;

namespace {

// Boxes and bundles may name each other; deeper than this is a data fault, not a reward.
constexpr int kMaxBoxDepth = 4;

int32_t DrawAmount(const BM::RandomPack& pack, platform::RandomGenerator& random) {
  if (pack.maxNumber <= pack.minNumber) return pack.minNumber;
  // The pack's maximum is a possible amount.
  if (pack.maxNumber == INT32_MAX) return random.Range(pack.minNumber, pack.maxNumber);
  return random.Range(pack.minNumber, pack.maxNumber + 1);
}

}  // namespace

std::shared_ptr<BM::WalletData> BattleManager::GetWalletData(std::string_view userName) const {
  auto it = walletDatas.find(userName);
  return it == walletDatas.end() ? nullptr : it->second;
}

std::shared_ptr<BM::ClanData> BattleManager::GetClanData(std::string_view clanName) const {
  auto it = clanDatas.find(clanName);
  return it == clanDatas.end() ? nullptr : it->second;
}

void BattleManager::SaveWalletData(WalletData& walletData) {
  auto held = GetWalletData(walletData.userName);
  if (!held) {
    Log(GameLogType::Error,
        "[BattleManager] SaveWalletData: wallet '" + walletData.userName.str() + "' is not held by the hub; not saved");
    return;
  }
  saveWalletDatas.Add(held);
}

void BattleManager::SaveClanData(ClanData& clanData) {
  auto held = GetClanData(clanData.clanName);
  if (!held) {
    Log(GameLogType::Error,
        "[BattleManager] SaveClanData: clan '" + clanData.clanName.str() + "' is not held by the hub; not saved");
    return;
  }
  saveClanDatas.Add(held);
}

bool BattleManager::IsClanCurrency(CurrencyID currencyId) {
  const auto id = static_cast<int32_t>(currencyId);
  constexpr uint64_t kMask = (uint64_t{1} << 8) | (uint64_t{1} << 10) | (uint64_t{1} << 15) | (uint64_t{1} << 29) |
                             (uint64_t{1} << 42) | (uint64_t{1} << 43) | (uint64_t{1} << 49);
  return id >= 0 && id < 50 && ((kMask >> id) & 1) != 0;
}

void BattleManager::AddCurrencyData(std::string_view userName, const CurrencyData& currencyData,
                                    bool allowNegativeResult, bool /*updateLeaderboard*/) {
  const CurrencyID currency = currencyData.GetCurrencyType();
  auto character = GetCharacterData(userName);
  std::shared_ptr<WalletData> wallet;
  std::shared_ptr<ClanData> clan;
  int32_t* field = nullptr;
  if (currency == CurrencyID::QMCoin) {
    wallet = GetWalletData(userName);
    if (wallet) field = &wallet->token;
  } else if (IsClanCurrency(currency)) {
    if (character && !character->clanId.empty()) clan = GetClanData(character->clanId);
    if (clan) {
      switch (currency) {
        case CurrencyID::ClanTrophy: field = &clan->trophy; break;
        case CurrencyID::ClanScore: field = &clan->score; break;
        case CurrencyID::ClanDiamond: field = &clan->diamond; break;
        case CurrencyID::ClanDailyQuestPoint: field = &clan->clanDailyQuestPoint; break;
        default: break;
      }
    }
  } else if (character) {
    field = character->CurrencyField(currency);
  }
  const std::string who = "' for '" + std::string(userName) + "'";
  if (!field) {
    Log(GameLogType::Warning, "[BattleManager] AddCurrencyData: nowhere to credit '" + currencyData.Log() + who);
    return;
  }
  const int32_t result = KDR::Numeric::WrapAdd(*field, currencyData.value);
  if (result < 0 && !allowNegativeResult) {
    Log(GameLogType::Warning,
        "[BattleManager] AddCurrencyData: refused '" + currencyData.Log() + who + " (the result would be negative)");
    return;
  }
  *field = result;
  if (wallet)
    SaveWalletData(*wallet);
  else if (clan)
    SaveClanData(*clan);
  else
    SaveCharacterData(*character);
}

void BattleManager::ProcessPlayerVipStat(CharacterData& characterData, const PlayerVipStat& playerVipStat) {
  // The automation settings that a VIP bonus unlocks come with the automation subsystem; the
  // bonus itself is on the record already.
  Log(GameLogType::Debug, "[BattleManager] ProcessPlayerVipStat " + characterData.id.str() + " " +
                              KDR::EnumName(playerVipStat.vipBonusType));
}

// ---- box opening

platform::List<std::shared_ptr<BM::ItemPack>> BattleManager::GetItemPacksFromBox(const Box& box) {
  platform::List<std::shared_ptr<ItemPack>> out;
  OpenBoxInto(box, 0, out);
  return out;
}

void BattleManager::OpenBoxInto(const Box& box, int depth, platform::List<std::shared_ptr<ItemPack>>& out) {
  const int32_t season = serverConfig ? serverConfig->seasonId : 0;
  std::vector<const BM::RandomPack*> eligible;
  for (const auto& pack : box.randomPacks) {
    if (!pack) continue;
    if (box.isSeason && !pack->seasonIDs.empty() &&
        std::find(pack->seasonIDs.begin(), pack->seasonIDs.end(), season) == pack->seasonIDs.end())
      continue;
    eligible.push_back(pack.get());
  }
  auto give = [&](const BM::RandomPack& pack) {
    ItemPack drawn;
    drawn.itemClass = pack.itemClass;
    drawn.itemId = pack.itemId;
    drawn.rareType = pack.rareType;
    drawn.number = DrawAmount(pack, random_);
    ExpandPack(drawn, depth, out);
  };
  if (box.randomType == BM::RandomType::CheckBox) {
    for (const BM::RandomPack* pack : eligible)
      if (pack->chance >= 100 || (pack->chance > 0 && random_.Range(0.0f, 100.0f) < pack->chance)) give(*pack);
    return;
  }
  double total = 0;
  for (const BM::RandomPack* pack : eligible) total += std::max(0.0f, pack->chance);
  if (total <= 0) return;
  double roll = static_cast<double>(random_.Range(0.0f, 1.0f)) * total;
  for (const BM::RandomPack* pack : eligible) {
    const double weight = std::max(0.0f, pack->chance);
    if (weight <= 0) continue;
    if (roll < weight || pack == eligible.back()) {
      give(*pack);
      return;
    }
    roll -= weight;
  }
}

void BattleManager::ExpandPack(const ItemPack& pack, int depth, platform::List<std::shared_ptr<ItemPack>>& out) {
  if (pack.itemClass != BM::ItemClass::Bundle && pack.itemClass != BM::ItemClass::Box) {
    out.push_back(std::make_shared<ItemPack>(pack));
    return;
  }
  if (depth >= kMaxBoxDepth) {
    Log(GameLogType::Error, "[BattleManager] GetItemPacksFromBox: boxes nested too deep at " +
                                KDR::EnumName(pack.itemClass) + " " + std::to_string(pack.itemId));
    return;
  }
  const int32_t times = std::max(1, pack.number);
  auto& data = BM::DataHolder::Instance();
  if (pack.itemClass == BM::ItemClass::Bundle) {
    auto bundle = data.GetData<BM::Bundle>(pack.itemId);
    if (!bundle) return;
    for (int32_t i = 0; i < times; ++i)
      for (const auto& inner : bundle->itemPacks)
        if (inner) ExpandPack(*inner, depth + 1, out);
    return;
  }
  auto inner = data.GetData<Box>(pack.itemId);
  if (!inner) return;
  for (int32_t i = 0; i < times; ++i) OpenBoxInto(*inner, depth + 1, out);
}

BattleManager::EquipmentList BattleManager::GetEquipmentsFromItemPacks(
    const platform::List<std::shared_ptr<ItemPack>>& itemPacks, bool allStat) {
  EquipmentList out;
  for (const auto& pack : itemPacks) {
    if (!pack) continue;
    if (pack->itemClass == BM::ItemClass::Card) {
      for (int32_t i = 0; i < pack->number; ++i) {
        auto item = std::make_shared<Equipment>(pack->itemId, pack->rareType, allStat, &random_);
        item->level = pack->level;
        out.push_back(std::move(item));
      }
    } else if (pack->itemClass == BM::ItemClass::CharacterTitle) {
      auto title = std::make_shared<Equipment>();
      title->itemId = pack->itemId;
      title->rareType = pack->rareType;
      title->equipmentType = EquipmentType::SkinTitle;
      out.push_back(std::move(title));
    }
  }
  return out;
}

// ---- mail

// The mail store is the server's mail manager (made on the hub's object when the scene has none),
// which keeps the mails in the file store.
void BattleManager::CreateMail(const std::vector<std::string>& receivers, std::string_view rewards,
                               std::string_view sender, std::string_view title, std::string_view description) {
  ServerMailManager* mail = ServerMailManager::Instance();
  if (!mail) mail = gameObject().AddComponent<ServerMailManager>();
  mail->CreateMail(receivers, rewards, sender, title, description);
}

const platform::List<std::shared_ptr<BM::MailData>>* BattleManager::GetPlayerMails(std::string_view userName) const {
  ServerMailManager* mail = ServerMailManager::Instance();
  return mail ? mail->GetPlayerMails(userName) : nullptr;
}
