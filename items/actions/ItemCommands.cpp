/*
 * Carries the item commands from the client to the server and their answers back. A Request
 * function sends a named command; the server function bound to that name in ServeItemCalls builds
 * an ItemCommandContext, looks the item up again in the sender's containers, and either refuses or
 * applies the change. Prices are worked out here from the item and its card, and are complete
 * before anything is taken. Commands that need the wallet PIN finish in a callback, which must
 * look everything up afresh. Answers to crafts, placed traps and premium sales wait until the
 * change is stored.
 */
#include "items/actions/ItemCommands.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "data/records/ItemPrices.h"
#include "data/records/WalletData.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/IUIManager.h"
#include "hud/main/HUDView.h"
#include "items/actions/ItemCommandContext.h"
#include "items/actions/ItemCraft.h"
#include "items/actions/ItemUseLimiter.h"
#include "items/actions/LootReplies.h"
#include "items/actions/TrapPlacement.h"
#include "items/actions/VikingSummon.h"
#include "items/containers/CharacterInventory.h"
#include "items/ports/IKeySale.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/SideGuards.h"
#include "session/ClientManager.h"
#include "ui/ports/IWalletWindow.h"
#include "world/ports/IMobManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;
using ItemCommands::Str;

namespace {

constexpr auto kBag = ItemContainerKind::Inventory;
constexpr auto kWorn = ItemContainerKind::Equipment;

// Turns a short command name into the full signature the call is sent under; the names used here
// are the ones bound in ServeItemCalls.
std::string_view Sig(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

// Item changes are made on a copy that is then handed to a container, so other holders of the
// shared record never see it half changed. The item must not be null.
EquipmentPtr CopyOfItem(const EquipmentPtr& item) { return std::make_shared<BM::Equipment>(*item); }

// Items the character wears in a slot of their own type.
bool IsWornInSlot(EquipmentType type) {
  // Types not listed here, such as Key, Summon, Blueprint and Item, are not worn and go on to the
  // later cases of UseItem.
  switch (type) {
    case EquipmentType::Hair:
    case EquipmentType::FaceHair:
    case EquipmentType::Helmet:
    case EquipmentType::Cloth:
    case EquipmentType::Boot:
    case EquipmentType::Back:
    case EquipmentType::Weapons:
    case EquipmentType::Body:
    case EquipmentType::Eye:
    case EquipmentType::Horse:
    case EquipmentType::Pet:
    case EquipmentType::Artifact: return true;
    default: return false;
  }
}

std::string TypeText(EquipmentType type) { return std::to_string(static_cast<int32_t>(type)); }

// Skips null entries; null when the card has no cost at all, which makes the item unsellable in
// SellPrice.
std::shared_ptr<BM::CurrencyData> FirstCardCost(const BM::Card& card) {
  for (const auto& cost : card.cost)
    if (cost) return cost;
  return nullptr;
}

// What the item sells for, as the client prices it, in 64 bits: half the card's first cost plus
// half of each upgrade paid in that currency, times (rarity + 1).
bool SellPrice(const BM::Equipment& item, const BM::Card& card, PriceSum& price) {
  const auto first = FirstCardCost(card);
  if (!first) return false;
  // Each half is truncated on its own, before the sum. With a first cost of 101, upgrades of 31
  // and 41 in the same currency and a rarity of 2, the price is (50 + 15 + 20) x 3 = 255.
  int64_t value = first->value / 2;
  for (int32_t level = 0; level < item.level; ++level) {
    const auto upgrade = BM::ItemPrices::GetUpgradeCost(card, level);
    // An upgrade paid in another currency, or one without a price, adds nothing to the sale and
    // does not stop it.
    if (!upgrade.empty() && upgrade.front() && upgrade.front()->currencyId == first->currencyId)
      value += upgrade.front()->value / 2;
  }
  // The rarity is widened before the multiplication, so the product is formed in 64 bits and an
  // excess is still visible to PriceSum::Costs.
  price.Add(first->currencyId, value * (static_cast<int64_t>(item.rareType) + 1));
  return true;
}

// Without a loaded configuration the cap is the default value of a fresh GameDataConfig.
int32_t UpgradeCap(const BM::IDataHub& hub) {
  const auto config = hub.GetGameDataConfig();
  return config ? config->maxLevel : BM::GameDataConfig().maxLevel;
}

// Raises the item to `target`, every level from its own paid at the client's price; all or
// nothing.
void UpgradeTo(const ItemCommandContext& ctx, const OwnedItem& owned, int32_t target) {
  const auto& item = owned.item;
  const auto card = item->GetCard();
  if (!card || !card->canUpgrade) return ctx.Refuse("item " + item->id.str() + " cannot be upgraded");
  const int32_t cap = UpgradeCap(*ctx.hub);
  // The target must lie above the present level, so an item already at the cap is refused here and
  // pays nothing. This is also the only range check on a level sent by the client.
  if (target <= item->level || target > cap)
    return ctx.Refuse("level " + std::to_string(target) + " for an item of level " + std::to_string(item->level) +
                      " (cap " + std::to_string(cap) + ")");
  PriceSum price;
  // The price at a level is what leaving that level costs. From level 3 to 5 the prices at 3 and 4
  // are added: with 100 and 150 and a rarity of 1 that is (100 + 150) x 2 = 500.
  for (int32_t level = item->level; level < target; ++level) {
    const auto costs = BM::ItemPrices::GetUpgradeCost(*card, level);
    // A gap in the price table refuses the whole upgrade, since a skipped level would be raised
    // for free.
    if (costs.empty() || !costs.front()) return ctx.Refuse("no upgrade price for level " + std::to_string(level));
    price.Add(costs.front()->currencyId,
              static_cast<int64_t>(costs.front()->value) * (static_cast<int64_t>(item->rareType) + 1));
  }
  const auto costs = price.Costs();
  if (!costs) return ctx.Refuse("the upgrade price is out of range");
  // Payment is the last step that can refuse. Everything before it only reads, so a refusal leaves
  // item and currency as they were, and after it the raise goes straight through.
  if (!ctx.player.PayCosts(*costs)) return ctx.Refuse("the upgrade price is not covered");
  auto raised = CopyOfItem(item);
  raised->level = target;
  owned.container->ResetEquipment(raised);
}

// Shared by the lock, unlock and upgrade commands. It searches the bag first and then the worn
// items, and logs the refusal itself, so callers only need to stop on an empty result.
OwnedItem FindUpgradable(const ItemCommandContext& ctx, const Str& equipmentId) {
  OwnedItem owned = ctx.Find(equipmentId.str(), {kBag, kWorn});
  if (!owned) {
    ctx.Refuse("item " + equipmentId.str() + " is not the sender's");
  } else if (owned.item->state == EquipmentState::Trading) {
    ctx.Refuse("item " + equipmentId.str() + " is in a trade");
    return {};
  }
  return owned;
}

// A bag item that may leave the bag for a price: not locked, not in a trade (just received or kept).
OwnedItem FindSellable(const ItemCommandContext& ctx, const Str& equipmentId) {
  OwnedItem owned = ctx.Find(equipmentId.str(), {kBag});
  if (!owned) {
    ctx.Refuse("item " + equipmentId.str() + " is not in the sender's bag");
    return {};
  }
  if (owned.item->isLock || !owned.item->IsFreeInBag()) {
    ctx.Refuse("item " + equipmentId.str() + " is locked or in a trade");
    return {};
  }
  return owned;
}

// Swaps the item with the one worn of the same type. One item leaves its container and at most one
// comes back, so the swap needs no check for free room.
void Wear(const ItemCommandContext& ctx, const OwnedItem& owned) {
  ICharacterItems* worn = ctx.player.GetItemContainer(kWorn);
  if (!worn) return ctx.Refuse("no worn items");
  EquipmentPtr previous;
  for (const EquipmentPtr& e : worn->GetEquipments())
    if (e && e->equipmentType == owned.item->equipmentType) previous = e;
  // The state tells where an item is, so it is changed along with the container, in both
  // directions of the swap.
  auto put = CopyOfItem(owned.item);
  put->state = EquipmentState::Character;
  // The new item leaves first, which frees its place before the previous one is put back.
  owned.container->RemoveEquipment(owned.item->id.str());
  if (previous) {
    worn->RemoveEquipment(previous->id.str());
    auto back = CopyOfItem(previous);
    back->state = EquipmentState::Inventory;
    owned.container->AddEquipment(back);
  }
  worn->AddEquipment(put);
}

// Opens a box in two stages: the PIN check, then a callback that does the work. UseItem has
// already checked the box, but those results are not carried over.
void OpenBox(const ItemCommandContext& ctx, const Str& equipmentId, const Str& passCode) {
  // Only the account name and the item id are captured. The context and the found item belong to
  // the call that started the check and may no longer hold when the answer comes.
  ItemCommands::CheckWalletPassCode(
      ctx.player, passCode.str(), [name = ctx.name, id = equipmentId](PlayerBehavior& owner, bool right) {
        // The box as it is once the PIN was checked (a frame or more later).
        const ItemCommandContext later(owner, name, "CmdUseItem");
        if (!later.ok()) return;
        if (!right) return later.Refuse("wallet PIN");
        const OwnedItem owned = later.Find(id.str(), {kBag});
        const auto card = owned ? owned.item->GetCard() : nullptr;
        // The box may have been sold, traded or opened while the check ran, so each condition is
        // tested again.
        if (!owned || !owned.item->IsFreeInBag() || !card || !card->box)
          return later.Refuse("box " + id.str() + " is no longer in the bag");
        // This pointer keeps the box alive after its removal, so the same item can be put back
        // below.
        const EquipmentPtr item = owned.item;
        // The box is taken before its contents are given and returned if GiveBox fails, so a box
        // is used up only when it was opened.
        owned.container->RemoveEquipment(item->id.str());
        if (!later.hub->GiveBox(later.name, *card->box, BM::BoxSourceType::None, false)) {
          owned.container->AddEquipment(item);
          return later.Refuse("box " + std::to_string(card->box->id) + " cannot be opened");
        }
      });
}

void SendTrapResult(PlayerBehavior& player, TrapPlacementResult result) {
  player.SendToOwner(Sig("TargetUseTrapResult"), result);
}

// ---- client replies

void OnUseTrapResult(PlayerBehavior& player, platform::RemoteClient*, TrapPlacementResult result) {
  TrapPlacement::TargetUseTrapResult(player, result);
}
// The sale's premium coins reach the client with its currency change; this reply, sent once the sale
// is stored, asks nothing more of it.
void OnSellItemQMCallback(PlayerBehavior&, platform::RemoteClient*) {}

void OnUseExpandCamera(PlayerBehavior&, platform::RemoteClient*, bool canUse) {
  IUIManager* views = platform::Service<IUIManager>::Get();
  // Without a view manager or a HUD there is nothing to tell, and the reply is dropped.
  if (HUDView* hud = views ? views->FindViewWith<HUDView>() : nullptr)
    hud->shortcuts.OnRequestUseExpandCameraCallback(canUse);
}

// The wallet record takes both lists as sent (a missing one leaves its side empty); the vault
// window may ask again.
void OnProtectedItems(PlayerBehavior&, platform::RemoteClient*, BM::EquipmentList walletItems,
                      BM::EquipmentList characterItems) {
  ClientManager* session = ClientManager::Instance();
  const auto wallet = session ? session->myWalletData : nullptr;
  // With no wallet record in the session the lists are dropped and the window is not told.
  if (!wallet) return;
  wallet->protectedWalletItems = BM::EquipmentList(walletItems.begin(), walletItems.end());
  wallet->protectedCharacterItems = BM::EquipmentList(characterItems.begin(), characterItems.end());
  // The window is told last, once both lists are in the record it can read from.
  if (IUIManager* views = platform::Service<IUIManager>::Get())
    if (IWalletWindow* vault = views->FindViewWith<IWalletWindow>()) vault->OnProtectedItemsReceived();
}

// A siege unit for the summoner's clan on the centre land, where villages are attacked. The
// summon is taken before the unit is made and given back when none could be, so it is spent
// exactly when a unit stands.
void SummonSiegeUnit(const ItemCommandContext& ctx, const OwnedItem& owned, const BM::Card& card) {
  PlayerBehavior& player = ctx.player;
  const EquipmentPtr& item = owned.item;
  // All conditions are tested before the summon is taken, so these refusals have nothing to undo.
  if (player.GetLandType() != BM::LandType::CenterLand)
    return ctx.Refuse("siege units are summoned on the centre land");
  if (!CharacterBehavior::IsUserClan(player.clanId.Value().str()))
    return ctx.Refuse("a siege unit is summoned for a player clan");
  if (item->isLock) return ctx.Refuse("item " + item->id.str() + " is locked");
  IMobManager* mobs = platform::Service<IMobManager>::Get();
  if (!mobs) return ctx.Refuse("no siege unit can be summoned on this server");
  // The output card and the stats are read while the item is still in its container.
  const int32_t unitCard = TrapPlacement::SiegeUnitOutput(&card);
  const std::vector<BM::StatValue> stats = TrapPlacement::SummonStats(*item);
  if (!player.SafeRemoveEquipment(item)) return ctx.Refuse("item " + item->id.str() + " cannot be taken");
  if (!mobs->SpawnSummon(unitCard, player, item->level, stats)) {
    // The local pointer still holds the item, so the summon goes back with its level and stats as
    // they were.
    owned.container->AddEquipment(item);
    return ctx.Refuse("no siege unit of card " + std::to_string(unitCard) + " could be made; the summon is given back");
  }
  // Logged only once the unit stands; a summon that was given back leaves a refusal in the log
  // instead.
  player.Log(BM::LogAction::SpawnBoss, "SiegeUnit:" + std::to_string(unitCard) + "|Summon:" + item->id.str(),
             std::to_string(unitCard), card.GetName(0).str());
}

}  // namespace

namespace ItemCommands {

// ---- client

void RequestUseItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken,
                    const std::string& passCode) {
  constexpr std::string_view kSig =
      "System.Void PlayerBehavior::RequestUseItem(System.String,System.Int32,System.String)";
  // Stops outside the client side or without a connection, before any notice is shown or placement
  // started.
  if (!platform::GuardClient(kSig) || !platform::NetworkClient::isConnected()) return;
  // Tells the player at once that a siege or trap summon does not work off the centre land, which
  // saves a request. It is a convenience only: SummonSiegeUnit tests the land again on the server.
  if (const ICharacterItems* bag = player.GetItemContainer(kBag))
    if (const auto item = bag->FindEquipment(equipmentId);
        item && item->equipmentType == EquipmentType::Summon && player.GetLandType() != BM::LandType::CenterLand) {
      const auto card = item->GetCard();
      // A summon with neither output is not stopped here; it goes on and UseItem refuses it on the
      // server.
      if (TrapPlacement::HasSiegeUnitOutput(card.get()) || TrapPlacement::HasTrapOutput(card.get())) {
        if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
          notices->OnMiddleNotify(TrapPlacement::OffCenterLandDialog, "");
        // Returns even when no notice could be shown, so the request is not sent in either case.
        return;
      }
    }
  // A trap needs a position first, so once placement has started no CmdUseItem is sent; the server
  // would refuse a trap summon there. The position travels with CmdUseTrap instead.
  if (TrapPlacement::TryStartTrapPlacement(player, equipmentId)) return;
  player.SendRequest(kSig, Sig("CmdUseItem"), Str(equipmentId), apiToken, Str(passCode));
}

void RequestUseTrap(PlayerBehavior& player, const std::string& equipmentId, int32_t posX, int32_t posY,
                    int32_t apiToken) {
  // Like the simple requests that follow, this only packs its arguments, in the parameter order of
  // the server function bound to the command. Changing one side means changing the other.
  player.SendRequest("System.Void PlayerBehavior::RequestUseTrap(System.String,System.Int32,System.Int32,System.Int32)",
                     Sig("CmdUseTrap"), Str(equipmentId), posX, posY, apiToken);
}
void RequestUnEquipItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestUnEquipItem(System.String,System.Int32)",
                     Sig("CmdUnEquipItem"), Str(equipmentId), apiToken);
}
void RequestSellItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestSellItem(System.String,System.Int32)", Sig("CmdSellItem"),
                     Str(equipmentId), apiToken);
}
void RequestLockItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestLockItem(System.String,System.Int32)", Sig("CmdLockItem"),
                     Str(equipmentId), apiToken);
}
void RequestUnLockItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken,
                       const std::string& passCode) {
  // The passcode goes along with the request, but the server asks for it only if the wallet has
  // one set.
  player.SendRequest("System.Void PlayerBehavior::RequestUnLockItem(System.String,System.Int32,System.String)",
                     Sig("CmdUnLockItem"), Str(equipmentId), apiToken, Str(passCode));
}
void RequestSellShardItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestSellShardItem(System.String,System.Int32)",
                     Sig("CmdSellShardItem"), Str(equipmentId), apiToken);
}
void RequestUpgradeItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken) {
  // Sends no level: the server takes the item's present level plus one, so a stale level on the
  // client cannot matter.
  player.SendRequest("System.Void PlayerBehavior::RequestUpgradeItem(System.String,System.Int32)",
                     Sig("CmdUpgradeItem"), Str(equipmentId), apiToken);
}
void RequestUpgradeItemToLevel(PlayerBehavior& player, const std::string& equipmentId, int32_t targetLevel,
                               int32_t apiToken) {
  // The only upgrade request that names a level; UpgradeTo checks it against the item and the cap.
  player.SendRequest("System.Void PlayerBehavior::RequestUpgradeItemToLevel(System.String,System.Int32,System.Int32)",
                     Sig("CmdUpgradeItemToLevel"), Str(equipmentId), targetLevel, apiToken);
}
void RequestUpgradeMaxItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken) {
  // The cap is not sent either, as the server reads its own.
  player.SendRequest("System.Void PlayerBehavior::RequestUpgradeMaxItem(System.String,System.Int32)",
                     Sig("CmdUpgradeMaxItem"), Str(equipmentId), apiToken);
}
void RequestUseExpandCamera(PlayerBehavior& player, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestUseExpandCamera(System.Int32)", Sig("CmdUseExpandCamera"),
                     apiToken);
}
void RequestGetProtectedItems(PlayerBehavior& player, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestGetProtectedItems(System.Int32)", Sig("CmdGetProtectedItems"),
                     apiToken);
}
void RequestCraftItem(PlayerBehavior& player, const std::string& equipmentId,
                      const std::vector<std::string>& ingredients, int32_t apiToken) {
  // Copies the ids into the list type that the command carries; their order is kept.
  Ids ids(ingredients.begin(), ingredients.end());
  player.SendRequest(
      "System.Void PlayerBehavior::RequestCraftItem(System.String,System.Collections.Generic.List`1<System.String>,"
      "System.Int32)",
      Sig("CmdCraftItem"), Str(equipmentId), ids, apiToken);
}
void RequestCraftBlueprint(PlayerBehavior& player, const std::string& buildingId, const std::string& equipmentId,
                           const std::vector<std::string>& ingredients, int32_t apiToken) {
  Ids ids(ingredients.begin(), ingredients.end());
  player.SendRequest(
      "System.Void PlayerBehavior::RequestCraftBlueprint(System.String,System.String,"
      "System.Collections.Generic.List`1<System.String>,System.Int32)",
      Sig("CmdCraftBlueprint"), Str(buildingId), Str(equipmentId), ids, apiToken);
}

// ---- server: the wallet PIN

void CheckWalletPassCode(PlayerBehavior& player, std::string_view passCode, PinChecked then) {
  // Without a callback there is nothing to gate, so no check is started.
  if (!then) return;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::string name = player.GetUserName();
  const auto wallet = hub && !name.empty() ? hub->GetWalletData(name) : nullptr;
  // A wallet without a PIN passes at once, and the callback then runs before this function
  // returns. With a PIN it may run frames later, so callers must be ready for both.
  if (!wallet || !wallet->HasPassCode()) return then(player, true);
  VerifyWalletPinHash(player, passCode, std::move(then));
}

void VerifyWalletPinHash(PlayerBehavior& player, std::string_view passCodeHash, PinChecked then) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::string name = player.GetUserName();
  const auto wallet = hub && !name.empty() ? hub->GetWalletData(name) : nullptr;
  // The opposite of CheckWalletPassCode: here the PIN itself is in question, so having none to
  // compare with counts as wrong. The callback still runs, so the caller gets an answer.
  if (!wallet || !wallet->HasPassCode()) {
    player.RpcWrongPassCode();
    if (then) then(player, false);
    return;
  }
  // The callback is moved into the closure because the answer can come after this call has ended.
  // It works on the owner handed to it, not on the player reference of this call.
  player.ServerCheckWalletPin(*hub, name, passCodeHash, "VerifyWalletPinHash",
                              [then = std::move(then)](PlayerBehavior& owner, bool right) {
                                // The wrong-code message goes out before the callback, so callers
                                // need not send one themselves.
                                if (!right) owner.RpcWrongPassCode();
                                if (then) then(owner, right);
                              });
}

// ---- server: the commands

void UseItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken, Str passCode) {
  // Decides by card and type what using the item means; the first case that fits ends the command.
  // The order matters: wearing, the summon known by its id, other summons, then boxes.
  const ItemCommandContext ctx(player, apiToken, "CmdUseItem");
  if (!ctx.ok()) return;
  // The limiter comes before the lookup, so a use that is refused further down has passed through
  // it as well.
  if (!ItemUseLimiter::Of(player).TryUse(platform::Time::time())) return ctx.Refuse("items are used too often");
  const OwnedItem owned = ctx.Find(equipmentId.str(), {kBag});
  if (!owned) return ctx.Refuse("item " + equipmentId.str() + " is not in the sender's bag");
  const EquipmentPtr& item = owned.item;
  if (!item->IsFreeInBag()) return ctx.Refuse("item " + equipmentId.str() + " is in a trade");
  const auto card = item->GetCard();
  if (!card) return ctx.Refuse("item " + equipmentId.str() + " has no card");
  // A wearable type whose card cannot be equipped is not refused here; it falls through and may
  // still be used as a box.
  if (IsWornInSlot(item->equipmentType) && card->canEquip) return Wear(ctx, owned);
  // Matched by item id ahead of the type test, so the generic summon rules below do not apply to
  // it.
  if (item->itemId == CharacterInventory::kSummon4VikingId) return VikingSummon::Use(ctx, owned);
  if (item->equipmentType == EquipmentType::Summon) {
    // Tested before the siege output, so a card with both counts as a trap and needs a position.
    if (TrapPlacement::HasTrapOutput(card.get())) return ctx.Refuse("a trap summon is placed with CmdUseTrap");
    if (TrapPlacement::HasSiegeUnitOutput(card.get())) return SummonSiegeUnit(ctx, owned, *card);
    return ctx.Refuse("summon " + equipmentId.str() + " summons nothing");
  }
  // The passcode matters only here; every other use ignores it.
  if (card->box) return OpenBox(ctx, equipmentId, passCode);
  ctx.Refuse("items of type " + TypeText(item->equipmentType) + " are not used");
}

void UseTrap(PlayerBehavior& player, Str equipmentId, int32_t posX, int32_t posY, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdUseTrap");
  // The client waits for a result after placing a trap, so even a refused sender check is
  // answered.
  if (!ctx.ok()) return SendTrapResult(player, TrapPlacementResult::InvalidRequest);
  const TrapPlacementResult result =
      TrapPlacement::LogicUseTrapPlacement(player, ctx.name, equipmentId.str(), posX, posY);
  if (result != TrapPlacementResult::Success) return SendTrapResult(player, result);
  // Failures are reported at once, but success only when the change is stored. If storing fails
  // the client hears Unavailable although the placement itself went through.
  ctx.WhenStored([](PlayerBehavior& owner, bool stored) {
    SendTrapResult(owner, stored ? TrapPlacementResult::Success : TrapPlacementResult::Unavailable);
  });
}

void UnEquipItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdUnEquipItem");
  if (!ctx.ok()) return;
  // Looks only among the worn items, so an id from the bag is refused and cannot be moved by this
  // command.
  const OwnedItem owned = ctx.Find(equipmentId.str(), {kWorn});
  if (!owned) return ctx.Refuse("item " + equipmentId.str() + " is not worn by the sender");
  // The call fills these two flags, but only its overall answer counts here.
  bool bagFull = false, ingredientsFull = false;
  if (!player.CanUnEquipEquipment(owned.item.get(), bagFull, ingredientsFull))
    return ctx.Refuse("the bag has no room for " + equipmentId.str());
  // A collection item returns to its own container and not to the bag; target and state both
  // follow from this one flag and must agree.
  const bool collection = owned.item->IsCollection();
  ICharacterItems* target = player.GetItemContainer(collection ? ItemContainerKind::Collection : kBag);
  // The target is found before the item is taken off, so a missing container cannot cost the
  // player the item.
  if (!target) return ctx.Refuse("no container takes " + equipmentId.str());
  auto back = CopyOfItem(owned.item);
  back->state = collection ? EquipmentState::Collection : EquipmentState::Inventory;
  owned.container->RemoveEquipment(equipmentId.str());
  target->AddEquipment(back);
}

void SellItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdSellItem");
  if (!ctx.ok()) return;
  // FindSellable has already logged its refusal, so an empty result just ends the command.
  const OwnedItem owned = FindSellable(ctx, equipmentId);
  if (!owned) return;
  const auto card = owned.item->GetCard();
  PriceSum price;
  // SellPrice runs last in this chain, so the price is filled only for an item whose card allows
  // the sale.
  if (!card || !card->canSell || !SellPrice(*owned.item, *card, price))
    return ctx.Refuse("item " + equipmentId.str() + " cannot be sold");
  const auto credit = price.Costs();
  // The credit is settled before the item leaves the bag; an unpayable price therefore costs the
  // player nothing.
  if (!credit) return ctx.Refuse("the sell price of " + equipmentId.str() + " is out of range");
  // When a key sale service is registered it handles the key, and the removal and credit below are
  // skipped so that they do not happen twice. Without one the key is sold like any other item.
  if (owned.item->equipmentType == EquipmentType::Key)
    if (IKeySale* keys = platform::Service<IKeySale>::Get()) {
      // A key's sale takes its key on the map away too.
      if (!keys->SellKey(player, equipmentId.str())) return ctx.Refuse("key " + equipmentId.str() + " was not sold");
      return;
    }
  owned.container->RemoveEquipment(equipmentId.str());
  player.AddCosts(*credit);
  // Only a sale that pays premium coins is followed by a reply.
  const bool premium = std::any_of(credit->begin(), credit->end(), [](const BM::CurrencyData& c) {
    return c.currencyId == static_cast<int32_t>(BM::CurrencyID::QMCoin);
  });
  if (premium)
    ctx.WhenStored([](PlayerBehavior& owner, bool stored) {
      // Nothing is sent when storing failed, as the reply stands for a stored sale.
      if (stored) owner.SendToOwner(Sig("SellItemQMCallback"));
    });
}

void SellShardItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdSellShardItem");
  if (!ctx.ok()) return;
  const OwnedItem owned = FindSellable(ctx, equipmentId);
  if (!owned) return;
  const BM::CurrencyData shards = BM::ItemPrices::GetShardCost(*owned.item);
  // No shards means no exchange: the item stays in the bag instead of vanishing for nothing.
  if (shards.value <= 0) return ctx.Refuse("item " + equipmentId.str() + " gives no shards");
  owned.container->RemoveEquipment(equipmentId.str());
  player.AddCost(shards);
}

void LockItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdLockItem");
  if (!ctx.ok()) return;
  // Uses the same lookup as upgrades, so worn items can be locked too, but not items in a trade.
  const OwnedItem owned = FindUpgradable(ctx, equipmentId);
  if (!owned) return;
  if (owned.item->isLock) return ctx.Refuse("item " + equipmentId.str() + " is locked already");
  auto locked = CopyOfItem(owned.item);
  locked->isLock = true;
  // Locking takes effect at once and asks for no PIN; only UnLockItem does.
  owned.container->ResetEquipment(locked);
}

void UnLockItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken, Str passCode) {
  const ItemCommandContext ctx(player, apiToken, "CmdUnLockItem");
  if (!ctx.ok()) return;
  const OwnedItem owned = FindUpgradable(ctx, equipmentId);
  if (!owned) return;
  // Tested before the PIN so that a pointless request does not start a check.
  if (!owned.item->isLock) return ctx.Refuse("item " + equipmentId.str() + " is not locked");
  CheckWalletPassCode(player, passCode.str(), [name = ctx.name, id = equipmentId](PlayerBehavior& owner, bool right) {
    // The item as it is once the PIN was checked (a frame or more later).
    const ItemCommandContext later(owner, name, "CmdUnLockItem");
    if (!later.ok()) return;
    if (!right) return later.Refuse("wallet PIN");
    // The item may have moved between bag and body, entered a trade or been unlocked meanwhile, so
    // both container and item are taken from this new lookup.
    const OwnedItem now = FindUpgradable(later, id);
    if (!now || !now.item->isLock) return later.Refuse("item " + id.str() + " is no longer locked");
    // The copy is made from the fresh item; one taken before the check could bring back an old
    // level or state.
    auto unlocked = CopyOfItem(now.item);
    unlocked->isLock = false;
    now.container->ResetEquipment(unlocked);
  });
}

void UpgradeItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdUpgradeItem");
  if (!ctx.ok()) return;
  // At the cap, the next level is above it and UpgradeTo refuses.
  if (const OwnedItem owned = FindUpgradable(ctx, equipmentId)) UpgradeTo(ctx, owned, owned.item->level + 1);
}

void UpgradeItemToLevel(PlayerBehavior& player, Str equipmentId, int32_t targetLevel, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdUpgradeItemToLevel");
  if (!ctx.ok()) return;
  if (const OwnedItem owned = FindUpgradable(ctx, equipmentId)) UpgradeTo(ctx, owned, targetLevel);
}

void UpgradeMaxItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdUpgradeMaxItem");
  if (!ctx.ok()) return;
  // All or nothing: a player who can pay for only some of the levels up to the cap gets none of
  // them.
  if (const OwnedItem owned = FindUpgradable(ctx, equipmentId)) UpgradeTo(ctx, owned, UpgradeCap(*ctx.hub));
}

void UseExpandCamera(PlayerBehavior& player, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdUseExpandCamera");
  // The reply goes out in every case, and a failed context answers false, so the camera stays
  // unavailable without a known record. ok() comes first because it guards the use of the record.
  const bool canUse = ctx.ok() && ctx.record->GetVipStatValue(BM::VipBonusType::ExpandCamera) > 0;
  player.SendToOwner(Sig("RpcUseExpandCamera"), canUse);
}

void GetProtectedItems(PlayerBehavior& player, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdGetProtectedItems");
  if (!ctx.ok()) return;
  const auto wallet = ctx.hub->GetWalletData(ctx.name);
  // Without a wallet record the client still gets an answer, with both lists empty.
  const BM::EquipmentList none;
  player.SendToOwner(Sig("RpcGetProtectedItems"), wallet ? wallet->protectedWalletItems : none,
                     wallet ? wallet->protectedCharacterItems : none);
}

void CraftItem(PlayerBehavior& player, Str equipmentId, Ids ingredients, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdCraftItem");
  // Each way out of a craft must send a reply, success or failure; this one covers the failures
  // known at once.
  const auto fail = [&] { player.SendToOwner(Sig("TargetCraftFail")); };
  if (!ctx.ok()) return fail();
  ItemCraft::Outcome outcome;
  if (!ItemCraft::Craft(ctx, equipmentId.str(), {ingredients.begin(), ingredients.end()}, outcome)) return fail();
  // The outcome is captured by value, since the function and its locals are gone when the answer
  // comes.
  ctx.WhenStored([outcome](PlayerBehavior& owner, bool stored) {
    // A craft that could not be stored is reported as failed, even if an item was made.
    if (!stored || !outcome.crafted) return owner.SendToOwner(Sig("TargetCraftFail"));
    // Sends the new item's id with two id lists, the outcome's success and fail entries, in that
    // order.
    owner.SendToOwner(Sig("TargetCraftSuccess"), outcome.crafted->id,
                      Ids(outcome.success.begin(), outcome.success.end()),
                      Ids(outcome.fail.begin(), outcome.fail.end()));
  });
}

void CraftBlueprint(PlayerBehavior& player, Str buildingId, Str equipmentId, Ids ingredients, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdCraftBlueprint");
  const auto fail = [&] { player.SendToOwner(Sig("TargetCraftBlueprintFail")); };
  if (!ctx.ok()) return fail();
  ItemCraft::Outcome outcome;
  // Runs through CraftNew, which also takes the building id, where CraftItem uses Craft. The steps
  // are otherwise the same, with reply names of their own.
  if (!ItemCraft::CraftNew(ctx, buildingId.str(), equipmentId.str(), {ingredients.begin(), ingredients.end()}, outcome))
    return fail();
  ctx.WhenStored([outcome](PlayerBehavior& owner, bool stored) {
    if (!stored || !outcome.crafted) return owner.SendToOwner(Sig("TargetCraftBlueprintFail"));
    owner.SendToOwner(Sig("TargetCraftBlueprintSuccess"), outcome.crafted->id,
                      Ids(outcome.success.begin(), outcome.success.end()),
                      Ids(outcome.fail.begin(), outcome.fail.end()));
  });
}

void ServeItemCalls() {
  // The initialiser of a local static runs once, so repeated calls bind nothing a second time.
  static const bool served = [] {
    using PlayerCallRegistry::Serve;
    // Each name must match the one its sender passes to Sig, and the function's parameters must
    // match the arguments sent.
    Serve("CmdUseItem", &UseItem);
    Serve("CmdUseTrap", &UseTrap);
    Serve("CmdUnEquipItem", &UnEquipItem);
    Serve("CmdSellItem", &SellItem);
    Serve("CmdSellShardItem", &SellShardItem);
    Serve("CmdLockItem", &LockItem);
    Serve("CmdUnLockItem", &UnLockItem);
    Serve("CmdUpgradeItem", &UpgradeItem);
    Serve("CmdUpgradeItemToLevel", &UpgradeItemToLevel);
    Serve("CmdUpgradeMaxItem", &UpgradeMaxItem);
    Serve("CmdUseExpandCamera", &UseExpandCamera);
    Serve("CmdGetProtectedItems", &GetProtectedItems);
    Serve("CmdCraftItem", &CraftItem);
    Serve("CmdCraftBlueprint", &CraftBlueprint);
    // From here on come the replies, which are handled on the client; the commands above run on
    // the server.
    Serve("TargetUseTrapResult", &OnUseTrapResult);
    Serve("SellItemQMCallback", &OnSellItemQMCallback);
    Serve("RpcUseExpandCamera", &OnUseExpandCamera);
    Serve("RpcGetProtectedItems", &OnProtectedItems);
    ItemCraft::ServeCraftReplies();
    LootReplies::ServeLootReplies();
    // The windows' and the HUD's item use goes through the same rules as this subsystem's own.
    PlayerBehavior::ServeItemUseRequest(&RequestUseItem);
    return true;
  }();
  (void)served;
}

}  // namespace ItemCommands
