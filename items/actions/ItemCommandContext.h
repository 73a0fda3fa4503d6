#pragma once
// What every item command of the server starts from: the sender's account (from the connection and
// its request token), the data hub and the stored character; the item the command names, found in
// the sender's own containers only; prices summed in 64 bits; and the refusal, which is logged and
// changes nothing.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "data/model/CurrencyData.h"
#include "data/ports/RecordsForward.h"

class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
class IDataHub;
}

// One item of the sender's, and the container that holds it.
struct OwnedItem {
  ICharacterItems* container = nullptr;
  std::shared_ptr<KDR::DataModels::BaseModels::Equipment> item;
  explicit operator bool() const { return container && item; }
};

// Amounts per currency, summed without wrapping.
class PriceSum {
 public:
  void Add(int32_t currencyId, int64_t amount);
  // The costs to pay; none when a sum is negative or beyond the 32-bit range (a price that would
  // have wrapped is never paid or credited).
  std::optional<std::vector<KDR::DataModels::BaseModels::CurrencyData>> Costs() const;

 private:
  std::map<int32_t, int64_t> sums_;
};

class ItemCommandContext {
 public:
  // The sender's context; not ok (and logged) for a bad token, no account, no hub or no record.
  ItemCommandContext(PlayerBehavior& player, int32_t apiToken, std::string_view command);
  // The same for a command whose sender was checked when it arrived (its continuation after an
  // off-frame check).
  ItemCommandContext(PlayerBehavior& player, std::string name, std::string_view command);
  bool ok() const { return hub && record && !name.empty(); }
  // Logs why the command is refused; the caller returns without changing anything.
  void Refuse(std::string_view why) const;
  // The item with that id in the first of those containers that holds it.
  OwnedItem Find(std::string_view equipmentId, std::initializer_list<ItemContainerKind> kinds) const;
  // Runs `reply(player, stored)` once the command's queued changes are stored, while the player
  // object lives.
  void WhenStored(std::function<void(PlayerBehavior&, bool)> reply) const;

  PlayerBehavior& player;
  std::string command;
  std::string name;
  KDR::DataModels::BaseModels::IDataHub* hub = nullptr;
  std::shared_ptr<KDR::DataModels::BaseModels::CharacterData> record;
};
