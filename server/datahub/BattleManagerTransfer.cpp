// The hub's side of a server transfer: the character, its wallet and its account as they are to
// be stored on the other server, with the price taken, handed to the store as one step. The hub's
// own records stay untouched until the store has moved them, so a refused or failed transfer takes
// nothing and leaves the character where it was; once moved, this server holds no more of it.
#include "data/model/CurrencyData.h"
#include "data/persistence/AdapterStorage.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/OrderData.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/records/Fields.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/ServerMailManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::GameLogType;

namespace {

// The price taken from the copies; the reason when they cannot pay it.
std::optional<std::string> TakePrice(const std::vector<BM::CurrencyData>& price, BM::CharacterData& character,
                                     BM::WalletData* wallet, int32_t& premium) {
  for (const BM::CurrencyData& c : price) {
    if (c.value <= 0) continue;
    int32_t* balance = nullptr;
    switch (c.GetCurrencyType()) {
      case CurrencyID::QMCoin: balance = wallet ? &wallet->token : nullptr; break;
      case CurrencyID::RexFang: balance = &character.rexFang; break;
      case CurrencyID::BonusV3TransferTicket: balance = &character.bonusV3TransferTicket; break;
      default: return "the price is in a currency a transfer does not take";
    }
    if (!balance || *balance < c.value) return "the price is not covered";
    *balance -= c.value;
    if (c.GetCurrencyType() == CurrencyID::QMCoin) premium += c.value;
  }
  return std::nullopt;
}

}  // namespace

void BattleManager::TransferCharacter(std::string userName, std::string targetServer,
                                      const std::vector<BM::CurrencyData>& price,
                                      std::function<void(std::optional<std::string> failure)> done) {
  if (IsTransferring(userName)) {
    Log(GameLogType::Warning,
        "[BattleManager] " + userName + " is not transferred to " + targetServer + ": a transfer of it is under way");
    if (done) done(std::string("a transfer of it is under way"));
    return;
  }
  // Held as under way while the store is asked whether that server takes it, so that no second
  // transfer of it starts meanwhile.
  transfersUnderWay_.insert(userName);
  platform::Ref<BattleManager> self(this);
  CanTransferToLater(
      targetServer, [self, userName, targetServer, price, done = std::move(done)](bool can, bool failed) mutable {
        BattleManager* hub = self.get();
        if (!hub) return;
        hub->transfersUnderWay_.erase(userName);
        if (!can) {
          const std::string why = failed ? "the store could not be asked whether that server takes it"
                                         : "that server cannot take characters from here";
          hub->Log(GameLogType::Warning,
                   "[BattleManager] " + userName + " is not transferred to " + targetServer + ": " + why);
          if (done) done(why);
          return;
        }
        hub->HandOverCharacter(std::move(userName), std::move(targetServer), price, std::move(done));
      });
}

void BattleManager::HandOverCharacter(std::string userName, std::string targetServer,
                                      const std::vector<BM::CurrencyData>& price,
                                      std::function<void(std::optional<std::string> failure)> done) {
  auto refuse = [&](const std::string& why) {
    Log(GameLogType::Warning, "[BattleManager] " + userName + " is not transferred to " + targetServer + ": " + why);
    if (done) done(why);
  };
  auto account = GetAccountInfo(userName);
  auto character = GetCharacterData(userName);
  if (!account || !character) return refuse("it has no character here");
  // The clan, its village and its storage stay on this server.
  if (auto clan = GetClanData(character->clanId))
    for (const auto& member : clan->clanMembers)
      if (member && member->playerName == userName)
        return refuse("it is a member of a clan here, which it leaves first");
  // Its market orders and auctions are paid out here: the sale of one after the move would pay a
  // wallet this server no longer holds.
  for (const auto& [id, order] : orderDatas)
    if (order && order->seller == userName &&
        (order->orderState == BM::OrderState::Active || order->orderState == BM::OrderState::Ready))
      return refuse("it has orders on the market here, which it cancels first");
  for (const auto& [id, auction] : auctionDatas)
    if (auction && auction->seller == userName &&
        (auction->state == BM::BidState::Active || auction->state == BM::BidState::Pending))
      return refuse("it has auctions here, which end first");
  const std::string here = ServerIndexText();

  KDR::Persistence::CharacterTransfer transfer;
  transfer.targetServer = targetServer;
  transfer.character = character->Clone();
  // It arrives where it left (the ship land stands at one place on every server): the record here
  // holds where its last session ended, the live player where it stands now.
  if (const IPlayerBehavior* online = GetOnlinePlayer(userName)) TakePosition(*online, *transfer.character);
  if (auto wallet = GetWalletData(userName)) {
    transfer.wallet = std::make_shared<WalletData>();
    platform::CopyObject(*transfer.wallet, *wallet);
  }
  int32_t premium = 0;
  if (auto unpaid = TakePrice(price, *transfer.character, transfer.wallet.get(), premium)) return refuse(*unpaid);
  transfer.character->lastServer = here;
  transfer.character->currentServer = targetServer;
  transfer.character->isOnline = false;
  if (transfer.wallet) transfer.wallet->serverName = targetServer;
  transfer.account = account->Clone();
  transfer.account->currentServer = targetServer;
  transfer.account->accountState = AccountInfo::AccountState::Active;
  if (premium > 0) {
    auto paid = std::make_shared<BM::WalletTransactionData>();
    paid->sender = userName;
    paid->receiver = "server_transfer:" + targetServer;
    paid->token = premium;
    transfer.transactions.push_back(std::move(paid));
  }

  transfersUnderWay_.insert(userName);
  // What changed before goes to the store first, so the transfer moves the records as they are.
  if (ServerMailManager* mails = ServerMailManager::Instance()) transfer.mails = mails->MailsToMove(userName);
  // Its standing on this server's boards goes with it: left here, it would rank a player who is
  // gone, and the end of an event would reward it on both servers.
  transfer.scores = PlayerScoresOf(userName);
  if (canSaveData) CommitSaves();
  Log(GameLogType::Info, "[BattleManager] " + userName + " transfers from " + here + " to " + targetServer);
  KDR::Persistence::AdapterStorage::singleton().TransferCharacter(
      std::move(transfer), [self = platform::Ref<BattleManager>(this), userName, targetServer, done = std::move(done)](
                               bool moved, const std::string& reason) {
        BattleManager* hub = self.get();
        if (!hub) return;
        if (!moved) {
          hub->transfersUnderWay_.erase(userName);
          hub->Log(GameLogType::Error, "[BattleManager] The transfer of " + userName + " to " + targetServer +
                                           " failed; it stays here and nothing was taken: " + reason);
          if (done) done(reason);
          return;
        }
        hub->OnCharacterMovedAway(userName, targetServer);
        if (done) done(std::nullopt);
      });
}

void BattleManager::OnCharacterMovedAway(const std::string& userName, const std::string& targetServer) {
  if (auto it = characterDatas.find(userName); it != characterDatas.end()) {
    if (it->second) saveCharacterDatas.Remove(it->second.get());
    characterDatas.erase(it);
  }
  if (auto it = walletDatas.find(userName); it != walletDatas.end()) {
    if (it->second) saveWalletDatas.Remove(it->second.get());
    walletDatas.erase(it);
  }
  if (ServerMailManager* mails = ServerMailManager::Instance()) mails->ForgetMails(userName);
  for (const auto& score : PlayerScoresOf(userName)) SetStoredScore(score->gameEvent, userName, std::nullopt);
  if (auto account = GetAccountInfo(userName)) {
    saveAccountInfos.Remove(account.get());
    account->currentServer = targetServer;
    account->accountState = AccountInfo::AccountState::Active;
  }
  Log(GameLogType::Info, "[BattleManager] " + userName + " now lives on server " + targetServer);
  // Commands of a player still here are refused until it leaves.
  if (!GetOnlinePlayer(userName)) transfersUnderWay_.erase(userName);
}
