#pragma once
// The two set panels of the local character's window (`EquipmentSetUI` and `SkinSetUI`, in
// appearance/ui): components the window holds and drives as the set replies arrive.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ports/RecordsForward.h"

namespace KDR::DataModels::BaseModels {
struct EquipmentSetData;
struct SkinSetsResponse;
}  // namespace KDR::DataModels::BaseModels

class IEquipmentSetPanel {
 public:
  virtual ~IEquipmentSetPanel() = default;
  // Once, while the window initialises; `closeHost` closes the window.
  virtual void Init(std::function<void()> closeHost) = 0;
  // A working copy of the sets the server confirmed, and the id of the worn one.
  virtual void LoadData(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentSetData>>& sets,
                        const std::string& activeSetId) = 0;
  // The window's equipment-set tab opens.
  virtual void OnLoadDataUI() = 0;
  // The set at that index was saved.
  virtual void UpdateSetData(int32_t setIndex) = 0;
  virtual void MoveToCorrectEquipmentSetTab(int32_t setIndex) = 0;
  virtual bool HasChangeInEquipment() const = 0;
  // The set tab shown now; -1 for none.
  virtual int32_t CurrentSetTab() const = 0;
  virtual void OnClickSaveSet(int32_t setIndex) = 0;
  virtual void ResetOnCloseNotSave() = 0;
  virtual void OnClosed() = 0;
  virtual void ClearEquipmentSetPreview() = 0;
};

class ISkinSetPanel {
 public:
  virtual ~ISkinSetPanel() = default;
  virtual void Init() = 0;
  // Asks the server for the skin sets (their reply loads the panel).
  virtual void RequestSkinSets() = 0;
  virtual void LoadData(const std::shared_ptr<KDR::DataModels::BaseModels::SkinSetsResponse>& response) = 0;
  // A worn body skin changed.
  virtual void Refresh() = 0;
  // A skin was added to that set: its view is drawn again and the skin picker closed.
  virtual void UpdateSetData(int32_t setIndex) = 0;
  // A skin of the shown set was locked or unlocked.
  virtual void UpdateLockSkinInSkinSets(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  virtual void Clear() = 0;
};
