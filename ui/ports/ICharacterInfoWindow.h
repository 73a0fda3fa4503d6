#pragma once
#include "data/ports/RecordsForward.h"
// The local character's information window (`MyCharacterInfoView`).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KDR::DataModels::BaseModels {
struct EquipmentVisual;
struct EquipmentSetData;
struct SkinSetsResponse;
struct GamePlayerInfo;
}  // namespace KDR::DataModels::BaseModels

class ICharacterInfoWindow {
 public:
  virtual ~ICharacterInfoWindow() = default;
  virtual void ReloadAll(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // The bag changed: its current tab is shown again.
  virtual void ReloadEquipment() = 0;
  // An ingredient came, went or changed (null: all were cleared).
  virtual void OnIngredientChanged(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // A worn look of the local character was drawn or taken off.
  virtual void OnVisualEquipmentChange(const std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>& visual) = 0;
  // Shows the equipment-set tab of the set at `index`.
  virtual void MoveToCorrectEquipmentSetTab(int index) = 0;
  // The claim-all button follows the session's VIP daily rewards.
  virtual void RefreshVipClaimAllButton() = 0;
  // The VIP block shows that level and the session's daily rewards again; false without the block.
  virtual bool RedrawVipBlock(int32_t vipLevel) = 0;
  // ---- skin sets and equipment sets, as the server's replies arrive
  // Whether the window is open now (the skin-set replies reach it only then).
  virtual bool IsCharacterWindowOpen() const = 0;
  // A player's profile counters arrived (the own ones at login and on request); the window takes
  // them only when it shows that player.
  virtual void OnGetPlayerInfo(const std::string& userName,
                               const KDR::DataModels::BaseModels::GamePlayerInfo& info) = 0;
  // The skin-set panel shows the session's new copy of the sets.
  virtual void LoadSkinSets(const std::shared_ptr<KDR::DataModels::BaseModels::SkinSetsResponse>& data) = 0;
  // One set's preview is drawn again and the skin picker closed.
  virtual void UpdateSkinSetData(int32_t setIndex) = 0;
  // A skin of a set was locked or unlocked: the item detail and the skin-set panel follow.
  virtual void UpdateLockSkinInSkinSets(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // The active skin set changed: the window asks for the sets again and re-dresses its preview.
  virtual void OnSkinSetSwitched(int32_t newSetIndex) = 0;
  // The equipment-set panel takes a working copy of the sets (open or not).
  virtual void LoadEquipmentSets(
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentSetData>>& sets) = 0;
  // The set at `index` was saved: shown again when it is the panel's current tab.
  virtual void UpdateEquipmentSetData(int32_t index) = 0;
};
