/*
 * Resolves who sends an item command and what it may work on, before the command changes anything.
 * Both constructors end with a name, a hub and a record, or with ok() false, which callers test
 * first. Find and WhenStored then serve the command's body.
 */
#include "items/actions/ItemCommandContext.h"

#include <limits>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;

void PriceSum::Add(int32_t currencyId, int64_t amount) { sums_[currencyId] += amount; }

std::optional<std::vector<BM::CurrencyData>> PriceSum::Costs() const {
  std::vector<BM::CurrencyData> out;
  for (const auto& [currency, sum] : sums_) {
    // The range is checked only on the final sum, so amounts of opposite sign may cancel first.
    if (sum < 0 || sum > std::numeric_limits<int32_t>::max()) return std::nullopt;
    // Zero sums are left out; an empty list therefore means nothing to pay, unlike nullopt, which
    // means no payable price.
    if (sum > 0) out.emplace_back(static_cast<int32_t>(sum), currency);
  }
  return out;
}

ItemCommandContext::ItemCommandContext(PlayerBehavior& p, int32_t apiToken, std::string_view commandName)
    : player(p), command(commandName) {
  name = player.ServerAccountFor(apiToken, command);
  if (name.empty()) return;
  hub = platform::Service<BM::IDataHub>::Get();
  if (hub) record = hub->GetCharacterData(name);
  if (!ok()) Refuse("no data hub or no character record");
}

ItemCommandContext::ItemCommandContext(PlayerBehavior& p, std::string accountName, std::string_view commandName)
    : player(p), command(commandName), name(std::move(accountName)) {
  if (name.empty()) return;
  hub = platform::Service<BM::IDataHub>::Get();
  if (hub) record = hub->GetCharacterData(name);
  if (!ok()) Refuse("no data hub or no character record");
}

void ItemCommandContext::Refuse(std::string_view why) const {
  BattleManagerLog::Log(BM::GameLogType::Warning, "[ItemCommands] " + command + " of " + (name.empty() ? "?" : name) +
                                                      " refused: " + std::string(why));
}

OwnedItem ItemCommandContext::Find(std::string_view equipmentId, std::initializer_list<ItemContainerKind> kinds) const {
  if (equipmentId.empty()) return {};
  // The order of the kinds decides which container wins.
  for (ItemContainerKind kind : kinds) {
    ICharacterItems* container = player.GetItemContainer(kind);
    if (!container) continue;
    if (auto item = container->FindEquipment(equipmentId)) return {container, std::move(item)};
  }
  return {};
}

void ItemCommandContext::WhenStored(std::function<void(PlayerBehavior&, bool)> reply) const {
  if (!hub) return;
  // The callback holds a reference to the player and not to this context, which is usually a local
  // gone by the time the changes are stored. If the player is gone too, the reply is dropped.
  hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), reply = std::move(reply)](bool stored) {
    if (PlayerBehavior* owner = ref.get()) reply(*owner, stored);
  });
}
