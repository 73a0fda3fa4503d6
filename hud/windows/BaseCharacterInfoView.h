#pragma once
// What the two character information windows share (the local player's own and another
// player's): the worn-items and worn-skins previews, the shown character's counters, its arena
// counts and quest score from the server's player information, and the jail countdown.
#include <memory>
#include <string>
#include <vector>

#include "data/records/CharacterRecords.h"
#include "hud/windows/CharacterView.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"

class PlayerBehavior;

class BaseCharacterInfoView : public BaseView {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using GamePlayerInfo = KDR::DataModels::BaseModels::GamePlayerInfo;

  platform::Ref<CharacterView> characterView;  // worn items
  platform::Ref<CharacterView> skinView;       // worn skins
  platform::Ref<platform::CanvasGroup> mainCanvas;
  platform::Ref<platform::Text> trophy, characterRole, chest, mob, player, craft, boss, pvpArenaCount, clanArenaCount,
      questScore, jailTimeText;
  platform::Ref<platform::GameObject> jailTimeObj;
  platform::Ref<PlayerBehavior> currentChar;
  float jailTime = 0;  // seconds left, counted down while the window is open

  // The shown player's chest, mob, player-kill, craft and boss-kill counts from its synced state.
  void LoadCommonData(const PlayerBehavior& shown);
  // The server's player information: arena counts, quest score and the jail time left.
  void OnGetArenaCountAndQuestScoreCallBack(const GamePlayerInfo& info);
  // A player-information reply names its player: it fills the window only when that is the player
  // shown, since a late reply for one shown before must not overwrite the counters. False when
  // dropped.
  bool OnGetPlayerInfoFor(const std::string& userName, const GamePlayerInfo& info);
  // The shown player's real items: into both previews, only for a member of the local player's
  // own player clan.
  void RequestGetOtherEquipmentsCallback(const std::vector<EquipmentPtr>& items);
  // Both have a clan, the local player's is a player clan, and they are the same.
  static bool IsSameClan(const PlayerBehavior& shown);
  // A preview slot's tap.
  void OnViewSimpleItem(const EquipmentPtr& item);

 protected:
  platform::Routine OnInitialize() override;
  void CachingUIElementType() override { UIReference(); }
  void OnUpdate() override;
  void OnClosed() override;

  virtual platform::Routine OnInitializeSpecific();
  virtual void UIReference();
  virtual void OnJailTimeActive() {}
  virtual void OnJailTimeInactive() {}
  virtual void OnViewSimpleItemSpecific(const EquipmentPtr& item) { (void)item; }
  virtual void OnGetArenaCountAndQuestScoreCallBackSpecific(const GamePlayerInfo& info) { (void)info; }
};
