#pragma once
// A string-keyed unlock of single UI elements by the player's progress score. Unlocking is one-way
// while the client runs; only a reload of the manager's state locks items again. Display only: the
// server checks every request on its own.
#include <cstdint>
#include <string>
#include <vector>

#include "core/utils/EnumNames.h"
#include "events/EventDispatcher.h"
#include "platform/engine/Component.h"
#include "platform/records/Nullable.h"
#include "platform/widgets/CanvasGroup.h"
#include "ui/BaseView.h"

GAME_ENUM(UnlockType, int32_t, None = 0, Progress = 1)
GAME_ENUM(UnlockDisplayType, int32_t, None = 0, SetActiveSceneObject = 1, SetAlphaFadeGroup = 2,
          SetBlockInteractable = 3)

struct UnlockCondition {
  UnlockType type = UnlockType::None;
  std::string key;  // shown in the debug line only
  int32_t value = 0;
};

class UnlockManager;
struct ProgressChangedEvent;

class UnlockableItem : public platform::Component {
 public:
  std::string id;  // the feature id; also the key of its notification dot
  bool isUnlocked = false;
  platform::List<UnlockCondition> conditions = nullptr;
  platform::Ref<UnlockManager> unlockManager;
  UnlockDisplayType displayType = UnlockDisplayType::None;
  platform::Ref<platform::GameObject> targetSceneObject;
  platform::Ref<platform::CanvasGroup> targetFadeGroup;
  platform::Ref<BlockInteractable> targetBlockInteractable;
  bool isAutoRegister = false;

  void Register();
  void UnRegister();
  void OnUnlocked();
  void UpdateDisplay();
  void Reload() { isUnlocked = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class UnlockManager : public platform::Component {
 public:
  // Never null: makes a scene object "UnlockManager" with the manager when there is none.
  static UnlockManager* Instance();

  void Register(UnlockableItem* item);
  void AddUnlockableItem(UnlockableItem* item) { Register(item); }
  void Unregister(UnlockableItem* item);
  void TryUnlockAll();
  bool CheckAllConditions(const UnlockableItem& item);
  bool CheckCondition(const UnlockCondition& condition) const;
  void UnlockItem(UnlockableItem& item);
  bool IsFeatureUnlocked(const std::string& featureId) const;
  void OnReload();
  // The local player's progress score changed (the bus event, and its two values).
  void OnProgressChanged(const ProgressChangedEvent& eventData);
  void OnProgressChanged(int32_t newValue, int32_t oldValue);

  int32_t currentProgress = -1;  // -1: no score known yet
  const std::vector<platform::Ref<UnlockableItem>>& Items() const { return unlockableItems; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  EventHandler<ProgressChangedEvent> ProgressHandler();
  std::vector<platform::Ref<UnlockableItem>> unlockableItems;
};
