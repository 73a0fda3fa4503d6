/*
 * Keeps a list of UI items and unlocks each one once the player's score meets all its conditions.
 * A score arrives over the event bus, is stored in currentProgress and starts a pass over the
 * list; a newly registered item starts the same pass. An item that qualifies is flagged first and
 * then redraws itself, so the manager needs no knowledge of how an item is shown. The flag lives
 * on the item, while IsFeatureUnlocked answers from the registered items alone.
 */
#include "ui/gating/UnlockManager.h"

#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "events/EventDispatcher.h"
#include "events/NotifyDotManager.h"
#include "events/QuestEvents.h"
#include "platform/engine/Engine.h"

using KDR::EnumName;
using KDR::Numeric::FormatText;

namespace {

platform::Ref<UnlockManager>& Slot() {
  static const platform::ContextLocal<platform::Ref<UnlockManager>> slot;
  return slot.Get();
}

}  // namespace

// Made anew, it equals the registered handler.
EventHandler<ProgressChangedEvent> UnlockManager::ProgressHandler() {
  // The typed pointer selects the event overload; the bare name would be ambiguous, because
  // OnProgressChanged also has a two-value form.
  void (UnlockManager::*method)(const ProgressChangedEvent&) = &UnlockManager::OnProgressChanged;
  return GAME_EVENT_HANDLER(this, method);
}

namespace {

void Trace(const std::string& text) {
  BattleManagerLog::Log(BattleManagerLog::GameLogType::Debug, "<color=yellow>" + text + "</color>");
}

}  // namespace

// ---- UnlockManager

UnlockManager* UnlockManager::Instance() {
  if (UnlockManager* m = Slot().get()) return m;
  return platform::GameObject::Create("UnlockManager")->AddComponent<UnlockManager>();
}

// Awake, not Instance(), fills the slot. A second manager destroys its object and returns before
// registering its handler, so it never listens for scores.
void UnlockManager::Awake() {
  if (!Slot()) {
    Slot() = this;
    platform::DontDestroyOnLoad(&gameObject());
  } else if (Slot().get() != this) {
    platform::Destroy(&gameObject());
    return;
  }
  EventDispatcher::Register(ProgressHandler());
}

void UnlockManager::OnDestroy() {
  // A duplicate on its way out must not empty the slot that the live manager holds.
  if (Slot().get() == this) Slot() = nullptr;
  EventDispatcher::Unregister(ProgressHandler());
}

void UnlockManager::OnProgressChanged(const ProgressChangedEvent& eventData) {
  OnProgressChanged(eventData.NewValue, eventData.OldValue);
}

void UnlockManager::OnProgressChanged(int32_t newValue, int32_t oldValue) {
  Trace(FormatText("[UnlockManager] OnProgressChanged() - Old: {0}, New: {1}", oldValue, newValue));
  // Stored before the pass, since CheckCondition reads it. A falling score locks nothing again:
  // the pass skips items already unlocked.
  currentProgress = newValue;
  TryUnlockAll();
}

// The first live item with an id wins; a later one with the same id, or the same item again, is
// ignored. The pass at the end lets a late item catch up: with a score of 500 already known, an
// item that needs 300 unlocks at once.
void UnlockManager::Register(UnlockableItem* item) {
  if (!item) return;
  for (const auto& ref : unlockableItems)
    if (const UnlockableItem* other = ref.get(); other && other->id == item->id) return;
  item->unlockManager = this;
  unlockableItems.emplace_back(item);
  TryUnlockAll();
}

// Matches the object and not the id, so an item refused as a duplicate cannot remove the one that
// holds its id.
void UnlockManager::Unregister(UnlockableItem* item) {
  if (!item) return;
  for (auto it = unlockableItems.begin(); it != unlockableItems.end(); ++it)
    if (it->get() == item) {
      // Erasing invalidates the iterator, so the loop has to end here.
      unlockableItems.erase(it);
      item->unlockManager = nullptr;
      return;
    }
}

void UnlockManager::TryUnlockAll() {
  int checked = 0, unlocked = 0;
  // An index with the size read anew each turn copes with an item that registers during the pass,
  // as unlocking runs display code; growth of the vector would invalidate an iterator.
  for (std::size_t i = 0; i < unlockableItems.size(); ++i) {
    UnlockableItem* item = unlockableItems[i].get();
    if (!item) continue;
    ++checked;
    if (item->isUnlocked) continue;
    if (CheckAllConditions(*item)) {
      UnlockItem(*item);
      ++unlocked;
    }
  }
  Trace(FormatText("[UnlockManager] TryUnlockAll() completed - Checked: {0}, Unlocked: {1}", checked, unlocked));
}

// All conditions must hold, and an item with none stays locked. The check stops at the first
// failure, so later conditions do not appear in the trace.
bool UnlockManager::CheckAllConditions(const UnlockableItem& item) {
  if (item.conditions.empty()) return false;
  const int count = static_cast<int>(item.conditions.size());
  for (int i = 0; i < count; ++i) {
    const UnlockCondition& c = item.conditions[static_cast<std::size_t>(i)];
    const bool result = CheckCondition(c);
    Trace(FormatText("[UnlockManager] Condition {0}/{1} - Type: {2}, Key: {3}, Value: {4}, Result: {5}", i + 1, count,
                     EnumName(c.type), c.key, c.value, result ? "True" : "False"));
    if (!result) return false;
  }
  return true;
}

// Only Progress conditions can hold. With no score known, -1 >= 0 fails, so even a condition of 0
// waits for the first score.
bool UnlockManager::CheckCondition(const UnlockCondition& condition) const {
  return condition.type == UnlockType::Progress && currentProgress >= condition.value;
}

void UnlockManager::UnlockItem(UnlockableItem& item) {
  // The flag goes up before the callback, because UpdateDisplay reads it and a nested pass must
  // skip this item.
  item.isUnlocked = true;
  item.OnUnlocked();
}

bool UnlockManager::IsFeatureUnlocked(const std::string& featureId) const {
  for (const auto& ref : unlockableItems)
    if (const UnlockableItem* item = ref.get(); item && item->id == featureId) return item->isUnlocked;
  return false;
}

// Items stay registered, so the next score event tests them all afresh.
void UnlockManager::OnReload() {
  currentProgress = -1;
  for (const auto& ref : unlockableItems)
    if (UnlockableItem* item = ref.get()) item->isUnlocked = false;
}

// ---- UnlockableItem

void UnlockableItem::OnEnable() {
  if (isAutoRegister) Register();
}

void UnlockableItem::OnDisable() {
  if (isAutoRegister) UnRegister();
}

void UnlockableItem::Register() {
  UnlockManager::Instance()->Register(this);
  // An item that stays locked gets no OnUnlocked call, so its locked look is drawn here.
  UpdateDisplay();
}

void UnlockableItem::UnRegister() { UnlockManager::Instance()->Unregister(this); }

void UnlockableItem::OnUnlocked() {
  using KDR::Manager::Client::NotifyDotManager;
  // The dot is shown only if this object carries a listener for the same id; the redraw below
  // happens either way.
  if (NotifyDotManager* dots = NotifyDotManager::Existing())
    if (auto* dot = gameObject().GetComponent<KDR::Manager::Client::NotifyDotListener>(); dot && dot->featureId() == id)
      dots->ShowDot(id);
  UpdateDisplay();
}

void UnlockableItem::UpdateDisplay() {
  Trace(FormatText("[UnlockableItem] UpdateDisplay() - Item '{0}', isUnlocked: {1}, displayType: {2}", id,
                   isUnlocked ? "True" : "False", EnumName(displayType)));
  switch (displayType) {
    case UnlockDisplayType::SetActiveSceneObject:
      if (platform::GameObject* go = targetSceneObject.get()) go->SetActive(isUnlocked);
      break;
    case UnlockDisplayType::SetAlphaFadeGroup:
      if (platform::CanvasGroup* group = targetFadeGroup.get()) group->SetAlpha(isUnlocked ? 1.0f : 0.0f);
      break;
    case UnlockDisplayType::SetBlockInteractable:
      if (BlockInteractable* block = targetBlockInteractable.get()) {
        if (isUnlocked)
          block->Enable(true);
        else
          block->Disable(true);
      }
      break;
    default: break;
  }
}
