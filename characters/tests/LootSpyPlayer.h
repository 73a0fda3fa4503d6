/*
 * Turns each loot call into one line of text, so a test can compare a kill's outcome with plain
 * strings. Both calls write to the same list, which keeps the order in which they came.
 */
#pragma once
// A player object that records the loot messages a kill sends it, as text, and the history
// snapshots that came with them.
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "data/records/LootRecords.h"

namespace chartest {

class LootSpyPlayer : public PlayerBehavior {
 public:
  std::vector<std::string> messages;
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::CharacterHistoryContext>> contexts;
  void RpcCombatLoot(platform::RemoteClient*, const CurrencyList& c, const EquipmentList& e,
                     const std::shared_ptr<KDR::DataModels::BaseModels::CharacterHistoryContext>& other,
                     HistoryLogActionType action) override {
    // A null snapshot is stored as well and reads "nobody". RpcLooted stores none, so after mixed
    // calls the two lists no longer share indices.
    contexts.push_back(other);
    messages.push_back(std::string(action == HistoryLogActionType::Add ? "Add" : "Lost") + " from " +
                       (other ? other->characterName.str() : "nobody") + " " + Describe(c, e));
  }
  void RpcLooted(platform::RemoteClient*, const CurrencyList& c, const EquipmentList& e) override {
    messages.push_back("Looted " + Describe(c, e));
  }
  static std::string Describe(const CurrencyList& c, const EquipmentList& e) {
    std::string out;
    // The currency's id is left out: 5 of any currency plus item "x" gives "5g x ", trailing space
    // included.
    for (const auto& x : c) out += std::to_string(x.value) + "g ";
    for (const auto& x : e) out += x->id.str() + " ";
    return out;
  }
};

}  // namespace chartest
