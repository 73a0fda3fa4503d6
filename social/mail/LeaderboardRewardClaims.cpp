/*
 * Handles leaderboard reward claims at both ends of the call. On the server a claim is checked
 * against the caller's record, the box is opened into it, the entry is marked claimed and the
 * record is saved; the success replies wait until the store reports back. On the client the two
 * replies become bus events. The login's mail call is wrapped here too, so that the reward entries
 * follow it.
 */
#include "social/mail/LeaderboardRewardClaims.h"

#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
#include "events/LeaderboardEvents.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using platform::Str;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

namespace {

void ClaimLog(GameLogType type, const std::string& text) {
  BattleManagerLog::Log(type, "[LeaderboardRewardClaims] " + text);
}

void SendRewardEntry(PlayerBehavior& player, const std::shared_ptr<BM::LeaderboardRewardEntry>& entry) {
  // The name must match the one under which ServeLeaderboardRewardCalls registers the receiver.
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("TargetRpcUpdateLeaderboardReward"), entry);
}

}  // namespace

void LeaderboardRewardClaims::ClaimLeaderboardReward(PlayerBehavior& player, int32_t apiToken, Str entryId) {
  // The account is derived from the call's token, and the client supplies just the entry id. An
  // empty name skips the record look-up and ends the call without a reply.
  const std::string name = player.ServerAccountFor(apiToken, "CmdClaimLeaderboardReward");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub && !name.empty() ? hub->GetCharacterData(name) : nullptr;
  if (!record) return;
  const std::string id = entryId.IsNull() ? std::string() : entryId.str();
  std::shared_ptr<BM::LeaderboardRewardEntry> entry;
  // Only entries in the caller's own record are searched, and an empty id matches none of them.
  for (const auto& held : record->leaderboardRewards)
    if (held && !id.empty() && held->id.str() == id) entry = held;
  if (!entry || !entry->IsOwner(Str(name))) {
    ClaimLog(GameLogType::Warning, name + " claimed a leaderboard reward that is not theirs: " + id);
    return;
  }
  // An entry that is no longer pending is sent back as it stands, so a repeated claim opens no
  // second box.
  if (entry->status != BM::RewardStatus::Pending) return SendRewardEntry(player, entry);
  // Only a reward of the running season is paid; an older one stays as it is.
  if (const auto config = hub->GetServerConfig(); !config || entry->seasonId != config->seasonId) {
    // Also reached when there is no server config. An entry of season 3 claimed in season 4 goes
    // back unchanged.
    ClaimLog(GameLogType::Warning, name + " claimed reward " + id + " of season " + std::to_string(entry->seasonId));
    return SendRewardEntry(player, entry);
  }
  const auto box = BM::DataHolder::Instance().GetData<BM::Box>(entry->boxId);
  // Tested before anything is changed, so the entry stays pending when its box number names no
  // box.
  if (!box) {
    ClaimLog(GameLogType::Error, name + " claimed reward " + id + " of unknown box " + std::to_string(entry->boxId));
    return;
  }
  // The box opens into the record with the leaderboard as its source, and the entry is claimed in
  // the same step: both are stored together before the reply.
  const BM::CharacterData::ReceivedBox received = record->ReceiveBox(box.get(), BM::BoxSourceType::Leaderboard, false);
  // Set before the save, so the granted box and the new status are in the same stored record.
  entry->status = BM::RewardStatus::Claimed;
  entry->claimedAt = DataUtils::TimeToString(hub->CurrentTime());
  ClaimLeaderboardRewardResponse granted;
  // Null lists are replaced by empty ones, so the reply carries a list for both kinds.
  granted.currencyDatas =
      received.currencies.IsNull() ? platform::List<std::shared_ptr<BM::CurrencyData>>{} : received.currencies;
  granted.equipment =
      received.equipments.IsNull() ? platform::List<std::shared_ptr<BM::Equipment>>{} : received.equipments;
  BattleManagerLog::LogAudit(LogScope::Player, name, record->characterName.str(), BM::LogAction::ReciveEndSeasonReward,
                             "Leaderboard reward " + id + " box " + std::to_string(entry->boxId), "", "1");
  hub->SaveCharacterData(*record);
  player.LogicLoadCharacterData(record, false);
  // Runs after this method may have returned, so it holds copies of the name, entry pointer and
  // reply. The player is held by Ref, as it may have left by then; in that case nothing is sent.
  hub->WhenStored([self = platform::Ref<PlayerBehavior>(&player), name, entry, granted](bool stored) {
    PlayerBehavior* live = self.get();
    if (!live) return;
    if (!stored) {
      // The record is back as stored; the entry it holds now says what the client should show.
      ClaimLog(GameLogType::Warning, "the claim of " + name + " was not stored");
      BM::IDataHub* h = platform::Service<BM::IDataHub>::Get();
      // Looked up again by id, because the entry captured above still carries the claimed status
      // that was not stored.
      if (const auto now = h ? h->GetCharacterData(name) : nullptr)
        for (const auto& held : now->leaderboardRewards)
          if (held && held->id == entry->id) SendRewardEntry(*live, held);
      return;
    }
    // The granted items go out first, then the entry with its claimed status.
    live->SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcClaimLeaderboardRewardResponse"), granted);
    SendRewardEntry(*live, entry);
  });
}

void LeaderboardRewardClaims::SyncAllLeaderboardRewardsToClient(PlayerBehavior& player) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub ? hub->GetCharacterData(player.GetUserName()) : nullptr;
  if (!record) return;
  for (const auto& entry : record->leaderboardRewards)
    if (entry) SendRewardEntry(player, entry);
}

void LeaderboardRewardClaims::InitGetMailDatasWithRewards(PlayerBehavior& player, Str username, int32_t apiToken) {
  // Checked before the mail step, so a refused token also gets no reward entries.
  if (player.ServerAccountFor(apiToken, "CmdInitGetMailDatas").empty()) return;
  player.UserCode_CmdInitGetMailDatas(std::move(username), apiToken);
  SyncAllLeaderboardRewardsToClient(player);
}

void LeaderboardRewardClaims::ReceiveClaimResponse(PlayerBehavior&, platform::RemoteClient*,
                                                   ClaimLeaderboardRewardResponse response) {
  PlayerBehaviorRaise::RpcClaimLeaderboardRewardResponse(response);
}

void LeaderboardRewardClaims::ReceiveUpdateReward(PlayerBehavior&, platform::RemoteClient*,
                                                  std::shared_ptr<LeaderboardRewardEntry> entry) {
  PlayerBehaviorRaise::TargetRpcUpdateLeaderboardReward(std::move(entry));
}

void ServeLeaderboardRewardCalls() {
  // The static initialiser runs once however often this is called, so each handler is registered a
  // single time.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdClaimLeaderboardReward", &LeaderboardRewardClaims::ClaimLeaderboardReward);
    PlayerCallRegistry::Serve("RpcClaimLeaderboardRewardResponse", &LeaderboardRewardClaims::ReceiveClaimResponse);
    PlayerCallRegistry::Serve("TargetRpcUpdateLeaderboardReward", &LeaderboardRewardClaims::ReceiveUpdateReward);
    PlayerCallRegistry::Serve("CmdInitGetMailDatas", &LeaderboardRewardClaims::InitGetMailDatasWithRewards);
    return true;
  }();
  (void)served;
}
