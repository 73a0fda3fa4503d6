#pragma once
// The UI manager's world replies: removed items leave the windows that show them, the HUD's
// navigation stop button, the game configuration and the land type for the HUD, the season reply,
// the faction war's clock and the clan recruitment settings read from their panel.
#include <cstdint>
#include <memory>

#include "data/ports/RecordsForward.h"
#include "data/records/CharacterKinds.h"
#include "platform/engine/Component.h"
#include "ui/ports/UIForward.h"

namespace KDR::DataModels::BaseModels {
struct ClanRecruitment;
struct SeasonEventResponse;
}  // namespace KDR::DataModels::BaseModels

class ITeamBattleUI;

class WorldReplies {
 public:
  explicit WorldReplies(UIManager& m);
  ~WorldReplies();
  WorldReplies(const WorldReplies&) = delete;
  WorldReplies& operator=(const WorldReplies&) = delete;

  // The item bus event and the HUD's navigation stop button; once.
  void Register();
  void Unregister();

  void OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config);
  void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType newLandType);
  void HandleResponse(const KDR::DataModels::BaseModels::SeasonEventResponse& response);
  // `op`: the item event's operation (Remove 2).
  void OnEvenItemData(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment, int32_t op);
  void UpdateFactionWarTimeMatch(int32_t arenaId, ITeamBattleUI& teamBattleUI);
  // An IClanRecruitSettingPanel component.
  static std::shared_ptr<KDR::DataModels::BaseModels::ClanRecruitment> BuildClanRecruitment(
      platform::Component* clanRecruitSettingPanel);

 private:
  class EventBridge;

  UIManager& m_;
  std::unique_ptr<EventBridge> eventBridge;
};
