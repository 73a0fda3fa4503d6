#pragma once
// One of the local player's items in detail, and the actions started from it: use or equip, take
// off, use a skin, sell, sell for shards, upgrade, lock and unlock, hide or show a worn head item.
// Each action checks here only for the player's comfort, asks for confirmation where needed and
// sends the request; the server decides, and the replicated containers reload or close this window.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "items/ui/ItemInfoButtonUI.h"
#include "items/ui/ItemInfoUI.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/ports/IItemWindow.h"
#include "ui/widgets/ArtifactView.h"

class ItemView : public BaseView, public IItemWindow, public IArtifactItemPanel {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;

  platform::Ref<platform::GameObject> hidenVisualButtonObj;
  platform::Ref<platform::Text> hidenVisualButtonText;
  platform::Ref<platform::Image> lockEquipmentIcon;
  std::string equipmentId;
  EquipmentPtr equipmentCache;
  platform::Ref<ItemInfoUI> itemInfoUi;
  platform::Ref<ItemInfoButtonUI> itemInfoButtonUI;
  // The wallet PIN window (an IPinWindow component); the UI manager's when unset.
  platform::Ref<platform::Component> pinWindow;

  const EquipmentPtr& EquipmentCache() const { return equipmentCache; }
  const std::string& EquipmentId() const { return equipmentId; }

  // ---- IItemWindow
  void LoadData(const EquipmentPtr& equipment) override;
  void ReloadIfViewing(const EquipmentPtr& equipment) override;
  void OnRemoveEquipment(const EquipmentPtr& equipment) override;
  void SetEquipmentId(const std::string& id) override { equipmentId = id; }
  void UseItem() override;
  void TrySell(const std::string& id) override;
  void Reload() override { SetUI(equipmentCache); }
  void ShakeLockIcon() override;

  void SetUI(const EquipmentPtr& equipment);
  void ClearUI();
  void SellItem();
  // ---- IArtifactItemPanel (the artifact window's sell tab; LoadData serves it too)
  void ClearData() override { ClearUI(); }
  std::string shownItemId() const override { return equipmentId; }
  void SellShardItem() override;
  void UpgradeItem();
  void OnHold();
  void OnClickLockItem();
  void DoLock();
  void OnClickHidenHelmet();
  void AddEventToButtonLock(std::function<void()> onLockSkinInSkinSets);
  void UpdateIconLockSkinInSkinSets(const EquipmentPtr& equipment);
  void CheckPin(std::function<void()> onSuccess);
  void RequestUnlockItemPassCode();
  void RequestUseSkinPassCode();
  void UseSkin();

  // What selling an item that is not in the bag must leave room for.
  struct SellRoom {
    int32_t ingredientCount = 0;
    float ingredientCapacity = 0;
    int32_t inventoryCount = 0;
    float rawInventorySlots = 0;
    // The configuration's basic ingredient slots; none without a configuration.
    std::optional<int32_t> basicIngredientSlot;
  };
  // Whether the sale may be asked for; a refusal toasts 27 or 26.
  static bool CanSell(const Equipment& equipment, const SellRoom& room);
  static bool CanSell(const Equipment& equipment);
  bool CanUnEquip(const Equipment& equipment);
  static bool IsCharacterEquipment(const Equipment& equipment);
  // Whether the lock icon shows the locked sprite.
  bool LockIconShowsLocked() const { return lockShownLocked_; }

 protected:
  platform::Routine OnInitialize() override;
  void CachingUIElementType() override {}
  void OnClosed() override;

 private:
  EquipmentPtr Live() const;
  void SetLockIcon(bool locked);
  void DoSell(const std::string& id);
  void DoSellShardItem();
  bool UpgradeGates(EquipmentPtr& item);
  void Confirm(int dialog, std::function<void()> onOk);

  bool lockShownLocked_ = false;
};
