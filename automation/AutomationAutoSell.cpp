/*
 * Sells equipment on the server when the player's automation settings allow it, either as it
 * arrives or from the bag. Both entry points load the hub, the record and the inventory, pass the
 * item through MaySellForAutomation and finish in SellForAutomation, which credits the price,
 * queues the save and sends the notice once the store succeeds.
 * ServerProcessAutoSellFromCurrentBags runs the bag path over the items of one kind.
 * AutoSellKindOf links an item to its switch and is shared by the rule checks.
 */
#include "automation/AutomationAutoSell.h"

#include <string>
#include <vector>

#include "automation/AutomationCommands.h"
#include "automation/AutomationServerRules.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/ItemPrices.h"
#include "data/records/NoticeRecords.h"
#include "platform/engine/Service.h"
#include "platform/replication/SideGuards.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

namespace AutomationAutoSell {
namespace {

struct AutoSellContext {
  BM::IDataHub* hub = nullptr;
  std::shared_ptr<BM::CharacterData> record;
  ICharacterInventory* inventory = nullptr;
  // The sale code dereferences all three without further checks, so a context must pass this test
  // first.
  explicit operator bool() const { return hub && record && inventory; }
};

AutoSellContext LoadAutoSellContext(PlayerBehavior& player) {
  AutoSellContext c;
  c.hub = platform::Service<BM::IDataHub>::Get();
  const std::string& name = player.authenticatedAccount();
  // An empty account name is not looked up and leaves the record null, which fails the context
  // test and blocks the sale.
  c.record = c.hub && !name.empty() ? c.hub->GetCharacterData(name) : nullptr;
  c.inventory = player.GetComponent<ICharacterInventory>();
  return c;
}

std::shared_ptr<BM::Card> AutoSellCardOf(const Equipment& equipment) {
  const BM::IDataHolder* cards = platform::Service<BM::IDataHolder>::Get();
  return cards ? cards->GetCard(equipment.itemId) : nullptr;
}

bool AutoSellSwitchOn(const BM::AutomationSetting& setting, AutoType kind, const Equipment& equipment) {
  // Ingredients need the switch of their own card. Other kinds also accept item id -1: a helmet
  // switch at -1 and Rare covers any plain Rare helmet, while the same entry for ingredients has
  // no effect.
  if (kind == AutoType::AutoSellIngredient) return setting.IsEnabled(kind, equipment.itemId, equipment.rareType);
  return setting.IsEnabled(kind, -1, equipment.rareType) ||
         setting.IsEnabled(kind, equipment.itemId, equipment.rareType);
}

// The sale: the price into the wallet counters, the record queued, the toast once stored.
void SellForAutomation(PlayerBehavior& player, const AutoSellContext& c, const Equipment& equipment) {
  const CurrencyData cost = BM::ItemPrices::GetSellCost(equipment);
  // An item priced at 0 is still sold, without a wallet entry.
  if (cost.value > 0) c.inventory->AddCurrency(cost.GetCurrencyType(), cost.value);
  c.hub->SaveCharacterData(*c.record);
  BattleManagerLog::Log(BM::GameLogType::Info, "[AutomationV2][Server] auto-sold " + equipment.id.str() + " of " +
                                                   player.authenticatedAccount() + " for " +
                                                   std::to_string(cost.value));
  // Runs later, so it holds a copy of the equipment and a Ref to the player, who may be gone by
  // then; a failed store sends no toast.
  c.hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), equipment, cost](bool stored) {
    if (PlayerBehavior* owner = ref.get(); owner && stored) ServerNotifyAutoSell(*owner, equipment, cost);
  });
}

bool MaySellForAutomation(const AutoSellContext& c, const EquipmentPtr& equipment) {
  if (!c || !equipment || equipment->isLock) return false;
  const auto card = AutoSellCardOf(*equipment);
  // Only a card that is found and marked unsellable blocks here; a missing card leaves the
  // decision to the settings.
  if (card && !card->canSell) return false;
  return CanAutoSellEquipmentBySetting(*c.record, *equipment);
}

}  // namespace

bool IsBasicGearType(EquipmentType equipmentType) {
  return equipmentType == EquipmentType::Helmet || equipmentType == EquipmentType::Cloth ||
         equipmentType == EquipmentType::Boot || equipmentType == EquipmentType::Back ||
         equipmentType == EquipmentType::Weapons;
}

// Needs the card to tell event gear from plain gear; with none, gear counts as plain. Only the
// five basic gear types have event kinds of their own. An empty result means the type has no
// auto-sell switch, so callers refuse it.
std::optional<AutoType> AutoSellKindOf(const Equipment& equipment, const BM::Card* card) {
  const bool eventGear = card && card->seasonEventType != BM::SeasonEventType::None;
  switch (equipment.equipmentType) {
    case EquipmentType::Helmet: return eventGear ? AutoType::AutoSellEventHelmet : AutoType::AutoSellHelmet;
    case EquipmentType::Cloth: return eventGear ? AutoType::AutoSellEventCloth : AutoType::AutoSellCloth;
    case EquipmentType::Boot: return eventGear ? AutoType::AutoSellEventBoot : AutoType::AutoSellBoot;
    case EquipmentType::Back: return eventGear ? AutoType::AutoSellEventBack : AutoType::AutoSellBack;
    case EquipmentType::Weapons: return eventGear ? AutoType::AutoSellEventWeapons : AutoType::AutoSellWeapons;
    case EquipmentType::Artifact: return AutoType::AutoSellArtifact;
    case EquipmentType::Horse: return AutoType::AutoSellHorse;
    case EquipmentType::Pet: return AutoType::AutoSellPet;
    case EquipmentType::BuffItem: return AutoType::AutoSellBuffItem;
    case EquipmentType::EventItem: return AutoType::AutoSellEventItem;
    case EquipmentType::Scroll: return AutoType::AutoSellScroll;
    case EquipmentType::Ingredient: return AutoType::AutoSellIngredient;
    default: return std::nullopt;
  }
}

// Reads the switch alone: lock, permission and canSell are not looked at here, unlike in the full
// sale path.
bool CanAutoSellBasicGearBySetting(const Equipment& equipment, const BM::Card* card,
                                   const BM::AutomationSetting& automationSetting) {
  if (!IsBasicGearType(equipment.equipmentType)) return false;
  const std::optional<AutoType> kind = AutoSellKindOf(equipment, card);
  return kind && AutoSellSwitchOn(automationSetting, *kind, equipment);
}

bool CanAutoSellEquipmentBySetting(const BM::CharacterData& record, const Equipment& equipment) {
  if (!record.automationSetting) return false;
  const auto card = AutoSellCardOf(equipment);
  const std::optional<AutoType> kind = AutoSellKindOf(equipment, card.get());
  // A switch left on sells nothing while the permission for its kind is missing.
  if (!kind || !AutoSellSwitchOn(*record.automationSetting, *kind, equipment) ||
      !AutomationServerRules::HasAutomationPermission(&record, *kind))
    return false;
  // Ingredients pass one more gate: either this card needs no bonus or the VIP value must be above
  // 0. Other kinds are accepted at the first test.
  return *kind != AutoType::AutoSellIngredient ||
         !AutomationServerRules::IngredientSaleNeedsBonus(equipment.itemId,
                                                          platform::Service<BM::IDataHolder>::Get()) ||
         record.GetVipStatValue(BM::VipBonusType::AutoSellIngredient) > 0;
}

// Does not take anything out of the bag. True means the price is already credited, so the caller
// must not also hand the item over.
bool TryAutoSellIncomingEquipment(PlayerBehavior& player, const EquipmentPtr& equipment) {
  if (!platform::GuardServer("System.Boolean PlayerBehavior::TryAutoSellIncomingEquipment(KDR.DataModels.BaseModels."
                             "Equipment)"))
    return false;
  const AutoSellContext c = LoadAutoSellContext(player);
  if (!MaySellForAutomation(c, equipment)) return false;
  SellForAutomation(player, c, *equipment);
  return true;
}

bool TryAutoSellExistingEquipment(PlayerBehavior& player, const EquipmentPtr& equipment) {
  if (!platform::GuardServer("System.Boolean PlayerBehavior::TryAutoSellExistingEquipment(KDR.DataModels.BaseModels."
                             "Equipment)"))
    return false;
  const AutoSellContext c = LoadAutoSellContext(player);
  if (!MaySellForAutomation(c, equipment)) return false;
  // Only what the bag holds: worn items and items in a trade are not the bag's.
  if (!c.inventory->FindEquipment(equipment->id.str()) || !c.inventory->RemoveEquipment(equipment->id.str()))
    return false;
  // The item has left the bag before the price is credited, so a failed removal pays nothing.
  SellForAutomation(player, c, *equipment);
  return true;
}

void ServerProcessAutoSellFromCurrentBags(PlayerBehavior& player, AutoType changedAutoType) {
  if (!platform::GuardServer("System.Void PlayerBehavior::ServerProcessAutoSellFromCurrentBags(KDR.DataModels."
                             "BaseModels.AutoType)"))
    return;
  const AutoSellContext c = LoadAutoSellContext(player);
  if (!c) return;
  int32_t sold = 0;
  for (const EquipmentPtr& equipment : c.inventory->GetEquipments()) {
    if (!equipment) continue;
    const auto card = AutoSellCardOf(*equipment);
    // An item with no kind compares unequal to the changed one and stays. Event gear has its own
    // kinds, so changing the plain helmet switch leaves event helmets alone. Each sale repeats the
    // full checks, so locked items remain.
    if (AutoSellKindOf(*equipment, card.get()) == changedAutoType && TryAutoSellExistingEquipment(player, equipment))
      ++sold;
  }
  if (sold > 0)
    BattleManagerLog::Log(BM::GameLogType::Info, "[AutomationV2][Server] auto-sold " + std::to_string(sold) +
                                                     " items of " + player.authenticatedAccount() + " from the bag");
}

void ServerNotifyAutoSell(PlayerBehavior& player, const Equipment& equipment, const CurrencyData& cost) {
  if (!platform::GuardServer("System.Void PlayerBehavior::ServerNotifyAutoSell(KDR.DataModels.BaseModels.Equipment,"
                             "KDR.DataModels.BaseModels.CurrencyData)"))
    return;
  BM::NotifyData notice;
  notice.NotifyType = BM::NotifyType::SoldItem;
  notice.RareType = equipment.rareType;
  notice.CurrencyID = cost.GetCurrencyType();
  notice.IntParam = cost.value;
  notice.BoxSourceId = equipment.itemId;
  AutomationCommands::RpcAutoSellNotify(player, notice);
}

// Sends the currency and amount alone, with rarity and item id left at their defaults, since no
// equipment is given.
void ServerNotifyAutoSellQM(PlayerBehavior& player, const CurrencyData& cost) {
  if (!platform::GuardServer("System.Void PlayerBehavior::ServerNotifyAutoSellQM(KDR.DataModels.BaseModels."
                             "CurrencyData)"))
    return;
  BM::NotifyData notice;
  notice.NotifyType = BM::NotifyType::SoldItem;
  notice.CurrencyID = cost.GetCurrencyType();
  notice.IntParam = cost.value;
  AutomationCommands::RpcAutoSellNotify(player, notice);
}

}  // namespace AutomationAutoSell
