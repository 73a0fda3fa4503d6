/*
 * Holds one database per engine context, loads it on demand and reads rarity colours from it with
 * the index clamped.
 */
#include "ui/assets/UIRes.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/media/Resources.h"

namespace {

struct Slot {
  std::shared_ptr<const UIResourceDatabase> db;
  bool warned = false;  // one warning per context, however often the load is retried
};
const platform::ContextLocal<Slot> kDatabase;

}  // namespace

const UIResourceDatabase* UIRes::DB() {
  Slot& slot = kDatabase.Get();
  if (!slot.db) {
    auto text = platform::Resources::LoadText(UIResourceDatabase::kResourceName);
    if (text) slot.db = UIResourceDatabase::FromJson(*text);
    if (!slot.db && !slot.warned) {
      slot.warned = true;
      platform::Debug::LogWarning(std::string("[UIRes] the resource '") + UIResourceDatabase::kResourceName +
                                  "' is missing or does not read");
    }
  }
  // The slot keeps ownership; a caller that stores this pointer can lose the object when SetDB
  // replaces it.
  return slot.db.get();
}

// After a null, the next DB() call loads the built-in resource again.
void UIRes::SetDB(std::shared_ptr<const UIResourceDatabase> db) { kDatabase.Get().db = std::move(db); }

platform::Color UIRes::GetColor(int index) {
  const UIResourceDatabase* db = DB();
  // The empty check must come before size() - 1, which would wrap. With four colours, index 6
  // becomes min(6, 3) = 3.
  if (!db || db->rarityColors.empty() || index < 0) return platform::Color::clear();
  const auto& colors = db->rarityColors;
  return colors[std::min<std::size_t>(static_cast<std::size_t>(index), colors.size() - 1)];
}
