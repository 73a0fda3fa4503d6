/*
 * Sends leaderboard requests through the local player object and takes the replies from the event
 * bus. A request that cannot be sent raises the same event as a server reply, so success and
 * failure reach the window by one path, OnLeaderboardDataReceived. Reward pushes are merged into a
 * single list that windows hold by pointer, so it is changed in place. The bus handlers are
 * registered in Awake and removed in OnDestroy.
 */
#include "events/ClientLeaderboardManager.h"

#include <string>

#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/records/GameEvent.h"
#include "data/records/LeaderboardConfig.h"
#include "data/static/DataHolder.h"
#include "events/ClientManagerPorts.h"
#include "events/EventDispatcher.h"
#include "platform/engine/GameObject.h"

using KDR::DataModels::BaseModels::BoxSourceType;
using KDR::DataModels::BaseModels::DataHolder;
using KDR::DataModels::BaseModels::ErrorCode;
using KDR::DataModels::BaseModels::GameEvent;
using KDR::DataModels::BaseModels::GameLogType;
using KDR::DataModels::BaseModels::LeaderboardConfig;
using KDR::DataModels::BaseModels::LeaderboardType;

void ClientLeaderboardManager::Awake() {
  ClientLeaderboardManager* current = Instance();
  if (current && current != this) {
    platform::Destroy(this);
    return;
  }
  SetInstance(this);
  // Stays false in a duplicate turned away above, which is how OnDestroy knows it has no handlers
  // to remove.
  registered_ = true;
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientLeaderboardManager::OnLeaderboardDataReceived));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientLeaderboardManager::OnRewardUpdate));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientLeaderboardManager::OnClaimLeaderboardSuccess));
}

void ClientLeaderboardManager::OnDestroy() {
  if (!registered_) return;
  registered_ = false;
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientLeaderboardManager::OnLeaderboardDataReceived));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientLeaderboardManager::OnRewardUpdate));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientLeaderboardManager::OnClaimLeaderboardSuccess));
  ClearInstanceIf(this);
}

void ClientLeaderboardManager::RequestLeaderboard(int32_t gameEventConfigId) {
  ISession* session = ClientManagerPorts::Session();
  ILocalPlayer* character = ClientManagerPorts::LocalCharacter();
  if (session && session->IsClientConnected() && character) {
    character->RequestLeaderboard(gameEventConfigId);
    return;
  }
  RaiseErrorEvent(gameEventConfigId, ErrorCode::Unknown);
}

// The raised event comes back to OnLeaderboardDataReceived, so the failure replaces the last reply
// in eventData_ and a second warning is logged there.
void ClientLeaderboardManager::RaiseErrorEvent(int32_t gameEventConfigId, ErrorCode errorCode) {
  BattleManagerLog::Log(GameLogType::Warning,
                        "[ClientLeaderboard] RaiseErrorEvent: " + std::to_string(gameEventConfigId) +
                            " failed with error " + KDR::EnumName(errorCode));
  LeaderboardEventData failed;
  failed.GameEventConfigId = gameEventConfigId;
  failed.PlayerData = nullptr;
  failed.ClanData = nullptr;
  failed.Success = false;
  failed.ErrorCode = errorCode;
  failed.MyRank = -1;
  EventDispatcher::Raise(failed);
}

// Takes two lookups: the event id gives the GameEvent, whose leaderboardConfigId gives the
// configuration that holds the type.
bool ClientLeaderboardManager::IsClanLeaderboard(int32_t gameEventConfigId) {
  const DataHolder& data = DataHolder::Instance();
  auto gameEvent = data.GetData<GameEvent>(gameEventConfigId);
  if (!gameEvent) return false;
  auto config = data.GetData<LeaderboardConfig>(gameEvent->leaderboardConfigId);
  return config && config->leaderboardType == LeaderboardType::Clan;
}

std::shared_ptr<ClientLeaderboardManager::RewardList> ClientLeaderboardManager::GetMyRewards() const {
  return myLeaderboardRewards_ ? myLeaderboardRewards_ : std::make_shared<RewardList>(RewardList{});
}

// Without a character the claim is dropped and no failure event follows, unlike
// RequestLeaderboard. The held entry is not touched here; its status changes when OnRewardUpdate
// brings the new one.
void ClientLeaderboardManager::RequestClaim(const RewardEntry& entry) {
  ILocalPlayer* character = ClientManagerPorts::LocalCharacter();
  if (!character) return;
  character->RequestClaimLeaderboardReward(ClientManagerPorts::ApiToken(), entry.id);
}

void ClientLeaderboardManager::OnReLoad() {
  // Replacing the list instead would leave windows that kept the pointer from GetMyRewards with
  // the old rewards.
  if (myLeaderboardRewards_) myLeaderboardRewards_->clear();
  ClientManagerPorts::SetDot(kLeaderboardDot, false);
}

void ClientLeaderboardManager::OnLeaderboardDataReceived(const LeaderboardEventData& data) {
  if (!data.Success) {
    BattleManagerLog::Log(GameLogType::Warning,
                          "[ClientLeaderboard] OnLeaderboardDataReceived: Failed to get gameEventConfigId=" +
                              std::to_string(data.GameEventConfigId) + ", error: " + KDR::EnumName(data.ErrorCode));
  }
  // A failed reply is stored and forwarded too, so the window can react to it. Storing comes
  // first, so a window that reads eventData() during the call finds this same reply.
  eventData_ = data;
  if (ILeaderboardWindow* window = ClientManagerPorts::View<ILeaderboardWindow>())
    window->OnLeaderboardDataReceived(eventData_);
}

// Merges one reward by id. With A and B held, an update for B changes B and the list stays at two;
// an update for C makes it three.
void ClientLeaderboardManager::OnRewardUpdate(const LeaderboardEventRewardEntry& update) {
  const auto& entry = update.rewardEntry;
  if (!entry) {
    BattleManagerLog::Log(GameLogType::Warning, "[ClientLeaderboard] OnRewardUpdate: entry is null");
    return;
  }
  if (!myLeaderboardRewards_) myLeaderboardRewards_ = std::make_shared<RewardList>(RewardList{});
  std::shared_ptr<RewardEntry> held;
  for (const auto& e : *myLeaderboardRewards_) {
    if (e && e->id == entry->id) {
      held = e;
      break;
    }
  }
  if (held) {
    // Only these two fields are copied into the held object, so a window that kept the entry's
    // pointer sees the new status.
    held->status = entry->status;
    held->claimedAt = entry->claimedAt;
    BattleManagerLog::Log(GameLogType::Debug, "[ClientLeaderboard] OnRewardUpdate: Updated existing reward " +
                                                  std::string(held->id) + " - Status: " + KDR::EnumName(held->status));
  } else {
    myLeaderboardRewards_->push_back(entry);
  }
  // Comes after the merge, so dot rules that read the reward list see the new state. It runs
  // whether or not the window is open.
  ClientManagerPorts::RefreshAllDots();
  ILeaderboardWindow* window = ClientManagerPorts::View<ILeaderboardWindow>();
  if (window && window->IsOpen()) {
    window->RefreshLeaderboardTabOrder(false);
    window->UpdateClaimRewardBtnStatus();
  }
}

// Shows the gains even when the leaderboard window is closed. The held reward list is not changed
// here.
void ClientLeaderboardManager::OnClaimLeaderboardSuccess(const ClaimLeaderboardRewardResponse& response) {
  if (IRewardWindow* reward = ClientManagerPorts::View<IRewardWindow>())
    reward->Show(response.currencyDatas, response.equipment, BoxSourceType::Leaderboard);
  ILeaderboardWindow* window = ClientManagerPorts::View<ILeaderboardWindow>();
  if (window && window->IsOpen()) window->RefreshLeaderboardTabOrder(true);
}
