// The hub's wallets and clans by name, their save queues, VIP bonus processing and mails.
#include <algorithm>

#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/model/BaseItem.h"
#include "data/model/ItemPack.h"
#include "data/persistence/AdapterStorage.h"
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

std::shared_ptr<BM::WalletData> BattleManager::GetWalletData(std::string_view userName) const {
  auto it = walletDatas.find(userName);
  return it == walletDatas.end() ? nullptr : it->second;
}

std::shared_ptr<BM::ClanData> BattleManager::GetClanData(std::string_view clanName) const {
  auto it = clanDatas.find(clanName);
  return it == clanDatas.end() ? nullptr : it->second;
}

std::shared_ptr<BM::WalletData> BattleManager::GetOrCreateWalletData(std::string_view userName) {
  if (userName.empty()) return nullptr;
  if (auto held = GetWalletData(userName)) return held;
  return HoldWallet(userName, KDR::Persistence::AdapterStorage::singleton().GetWallet(userName));
}

void BattleManager::GetOrCreateWalletDataLater(std::string_view userName,
                                               std::function<void(std::shared_ptr<WalletData>)> done) {
  if (userName.empty()) return done(nullptr);
  if (auto held = GetWalletData(userName)) return done(held);
  platform::Ref<BattleManager> self(this);
  const std::string name(userName);
  KDR::Persistence::AdapterStorage::singleton().GetWalletLater(
      name, [self, name, done = std::move(done)](std::shared_ptr<WalletData> stored, bool failed) {
        BattleManager* hub = self.get();
        if (!hub) return;
        if (failed) return done(nullptr);
        done(hub->HoldWallet(name, std::move(stored)));
      });
}

std::shared_ptr<BM::WalletData> BattleManager::HoldWallet(std::string_view userName,
                                                          std::shared_ptr<WalletData> wallet) {
  if (auto held = GetWalletData(userName)) return held;
  const bool made = !wallet;
  if (made) {
    wallet = std::make_shared<WalletData>();
    wallet->userName = std::string(userName);
    wallet->serverName = serverConfig ? serverConfig->serverIndex : platform::Str("");
    wallet->seasonId = serverConfig ? serverConfig->seasonId : 0;
    wallet->nfts = platform::List<std::shared_ptr<Equipment>>();
    wallet->ingredients = platform::List<std::shared_ptr<Equipment>>();
  }
  if (wallet->address.empty()) wallet->address = GetWalletAddress(userName);
  walletDatas.insert_or_assign(std::string(userName), wallet);
  if (made) Log(GameLogType::UserTracking, "[BattleManager] A vault was made for " + std::string(userName));
  SaveWalletData(*wallet);
  return wallet;
}

void BattleManager::SaveWalletData(WalletData& walletData) {
  auto held = GetWalletData(walletData.userName);
  if (!held && IsTransferring(walletData.userName.str())) return;  // it moved away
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

void BattleManager::ProcessPlayerVipStat(CharacterData& characterData, const PlayerVipStat& playerVipStat) {
  // The automation settings that a VIP bonus unlocks come with the automation subsystem; the
  // bonus itself is on the record already.
  Log(GameLogType::Debug, "[BattleManager] ProcessPlayerVipStat " + characterData.id.str() + " " +
                              KDR::EnumName(playerVipStat.vipBonusType));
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
