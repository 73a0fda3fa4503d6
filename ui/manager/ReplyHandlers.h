#pragma once
// The UI manager's bus subscriptions and the reply handlers that concern more than one window:
// death and revival, currency changes and the quests they refresh, the automation state, arena
// replies and kicks, the faction war's HUD, the clan window and the legacy notification dots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/model/CurrencyData.h"
#include "ui/UIManager.h"

class ReplyHandlers {
 public:
  explicit ReplyHandlers(UIManager& m);
  ~ReplyHandlers();
  ReplyHandlers(const ReplyHandlers&) = delete;
  ReplyHandlers& operator=(const ReplyHandlers&) = delete;

  // The bus handlers of this part and of the world replies; once.
  void Register();
  void Unregister();

  void OnDead();
  void OnCurrencyDataChanged(KDR::DataModels::BaseModels::CurrencyID currencyID, int32_t newValue);
  void OnReceiveCurrency(int32_t current, int32_t increase, int32_t currencyID);
  void OnMyAutomationStateChange(int32_t state);
  void RefreshQuestAfterCurrencyChanged(KDR::DataModels::BaseModels::CurrencyID currencyID, int32_t newValue);
  // The open quest tab is reloaded once in the next frame, however many changes came.
  void RefreshQuestAfterRelevantDataChanged();
  bool PendingQuestRelevantDataRefresh() const { return pendingQuestRelevantDataRefresh; }
  void OnRevive();
  void HandleArenaResponse(const KDR::DataModels::BaseModels::ArenaResponse& arenaResponse);
  void UpdateMemberChangeBattleState(int32_t arenaId, const std::string& targetUsername, int32_t newState);
  void OnClickClan(int tabIndex);
  void SetNotifyMenuPanel(NotifyMenuPanel notifyMenuPanel);
  void SetLegacyNotificationState(NotifyMenuPanel notifyMenuPanel, bool active);
  void DisableChatNotifyIcon();
  const std::vector<std::string>& PlayerOutOfArena() const { return playerOutOfArena; }
  static void OnLoadFactionWarHUDInfo(const IArenaProxy& proxy, ITeamBattleUI& teamBattleUI, int32_t maxScore,
                                      int32_t maxMember, int32_t maxBuilding);

 private:
  class EventBridge;

  UIManager& m_;
  std::unique_ptr<EventBridge> eventBridge;
  std::vector<std::string> playerOutOfArena;
  bool pendingQuestRelevantDataRefresh = false;
};
