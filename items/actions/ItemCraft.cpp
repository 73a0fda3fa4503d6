/*
 * Checks, pays for and rolls a craft on the server, and hands the craft and merge replies to the
 * open windows on the client. Both crafts run the same path: find the item, validate the
 * ingredients, price the craft, then SpendAndRoll, and only after a won roll draw a tier, pick an
 * output card and replace the item. Every refusal comes before SpendAndRoll, which is the first
 * step that changes anything, so a new check belongs above that call. Random draws go through
 * CraftRandom, so a bound ILootRandom steers the whole craft.
 */
#include "items/actions/ItemCraft.h"

#include <limits>
#include <set>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "events/ports/IUIManager.h"
#include "items/actions/CraftRules.h"
#include "items/actions/ItemCommandContext.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/ICraftWindow.h"
#include "ui/ports/IMergeIngredientWindow.h"
#include "world/manager/LootRandom.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;
using Ids = platform::List<platform::Str>;

namespace {

// The service is looked up on each call, so a generator bound later takes effect at once. The
// fallback is one per thread, which lets threads draw without sharing its state.
ILootRandom& CraftRandom() {
  if (ILootRandom* bound = platform::Service<ILootRandom>::Get()) return *bound;
  static thread_local CryptoLootRandom crypto;
  return crypto;
}

// The sender's ingredients of those ids, each unlocked and named once, at most `slots` of them;
// empty (and refused) otherwise.
std::optional<std::vector<EquipmentPtr>> OwnIngredients(const ItemCommandContext& ctx,
                                                        const std::vector<std::string>& ids, int32_t slots) {
  // Compared as signed 64-bit: against an unsigned size a negative slot count would turn into a
  // huge limit.
  if (static_cast<int64_t>(ids.size()) > slots) {
    ctx.Refuse(std::to_string(ids.size()) + " ingredients for " + std::to_string(slots) + " slots");
    return std::nullopt;
  }
  // May be null. Then the first id is refused as not found, while an empty list still passes and
  // yields an empty vector.
  const ICharacterItems* held = ctx.player.GetItemContainer(ItemContainerKind::Ingredient);
  // The views point into `ids`, which outlives the set.
  std::set<std::string_view> seen;
  std::vector<EquipmentPtr> found;
  for (const std::string& id : ids) {
    // A repeated id would otherwise be handed to the chance calculation twice although the item
    // can be spent only once.
    if (!seen.insert(id).second) {
      ctx.Refuse("ingredient " + id + " named twice");
      return std::nullopt;
    }
    EquipmentPtr e = held ? held->FindEquipment(id) : nullptr;
    if (!e || e->isLock || e->state != EquipmentState::Ingredient || e->equipmentType != EquipmentType::Ingredient) {
      ctx.Refuse("ingredient " + id + " is not the sender's, is locked or in a trade");
      return std::nullopt;
    }
    found.push_back(std::move(e));
  }
  return found;
}

// The card's first cost x (rarity + 1) x 5, halved for a skin, in 64 bits.
std::optional<std::vector<BM::CurrencyData>> CraftCost(const BM::Equipment& item, const BM::Card& card) {
  // Example: a first cost of 25 at rareType 2 gives 25 x 3 x 5 = 375, and for a skin 187, as the
  // division drops the remainder. Null entries are skipped, and the break ends the loop at the
  // first real one, so later costs of the card are ignored. Both callers refuse the craft when no
  // value comes back.
  PriceSum sum;
  for (const auto& cost : card.cost) {
    if (!cost) continue;
    int64_t value = static_cast<int64_t>(cost->value) * (static_cast<int64_t>(item.rareType) + 1) * 5;
    if (card.IsSkin(false)) value /= 2;
    sum.Add(cost->currencyId, value);
    break;
  }
  return sum.Costs();
}

// Stays at the largest int32 instead of overflowing, which would be undefined for a signed count.
int32_t NextCount(int32_t count) { return count < std::numeric_limits<int32_t>::max() ? count + 1 : count; }

// Spends the ingredients, pays, rolls and counts the craft; true when the roll succeeded.
bool SpendAndRoll(const ItemCommandContext& ctx, const BM::Equipment& item, const std::vector<std::string>& ids,
                  const std::vector<BM::CurrencyData>& cost) {
  // Needs ids that OwnIngredients has accepted: that proves the container exists whenever there is
  // an id to remove.
  ICharacterItems* held = ctx.player.GetItemContainer(ItemContainerKind::Ingredient);
  // Worked out while the ingredients are still in the container, since the calculation is given
  // their ids and that container.
  const float chance = CraftRules::GetCraftChance(ids, item, held);
  // Strictly below: with a chance of 35 a draw of 34.9 wins and 35 loses, and a chance of 0 cannot
  // win.
  const bool success = CraftRandom().Range(0.0f, 100.0f) < chance;
  if (!cost.empty()) ctx.player.PayCosts(cost);
  for (const std::string& id : ids) held->RemoveEquipment(id);
  // Counted for a lost roll too. The record and the player object both get the new number before
  // the record is saved.
  ctx.record->craftNumber = NextCount(ctx.record->craftNumber);
  ctx.player.SetCraftNumber(ctx.record->craftNumber);
  ctx.hub->SaveCharacterData(*ctx.record);
  return success;
}

// A new item of that card at the item's rarity and level, its stats scaled, made by the crafter.
EquipmentPtr MakeCrafted(const ItemCommandContext& ctx, int32_t cardId, const BM::Equipment& from,
                         const CraftRules::Scales& scales, EquipmentState state) {
  // The item's own rolls use the same generator as the craft, so a bound one determines them as
  // well.
  auto crafted = std::make_shared<BM::Equipment>(cardId, from.rareType, false, &CraftRandom().ItemGenerator());
  crafted->level = from.level;
  crafted->madeBy = ctx.record->characterName.empty() ? platform::Str(ctx.name) : ctx.record->characterName;
  crafted->state = state;
  // Scales what the constructor rolled, so it must run once per item: a stat of 40 at a scale of
  // 1.5 becomes 60.
  for (const auto& stat : crafted->stats)
    if (stat) stat->value *= scales.statScale;
  return crafted;
}

// The result is used directly as an index, so `size` must not be 0. Craft tests for an empty list
// first, and CraftNew falls back to a tier that has outputs.
int32_t DrawIndex(std::size_t size) { return CraftRandom().Range(0, static_cast<int32_t>(size)); }

// The old item leaves first, so the container does not hold both at once.
void ReplaceItem(ICharacterItems& container, const std::string& oldId, const EquipmentPtr& crafted) {
  container.RemoveEquipment(oldId);
  container.AddEquipment(crafted);
}

// Null when no view manager is bound; the reply handlers then drop the reply.
IUIManager* CraftViews() { return platform::Service<IUIManager>::Get(); }

std::vector<std::string> Texts(const Ids& ids) { return {ids.begin(), ids.end()}; }

void OnCraftSuccess(PlayerBehavior&, platform::RemoteClient*, platform::Str id, Ids success, Ids fail) {
  if (IUIManager* views = CraftViews())
    if (ICraftWindow* window = views->FindViewWith<ICraftWindow>())
      window->CraftSuccess(id.str(), Texts(success), Texts(fail));
}
void OnCraftFail(PlayerBehavior&, platform::RemoteClient*) {
  if (IUIManager* views = CraftViews())
    if (ICraftWindow* window = views->FindViewWith<ICraftWindow>()) window->CraftFail();
}
// The interface is cross-cast to BaseView to ask whether the window is open. A missing window
// casts to null, so closed and absent both return null and the forge reply is dropped.
IBuildingWindow* OpenBuildingWindow() {
  IUIManager* views = CraftViews();
  IBuildingWindow* window = views ? views->FindViewWith<IBuildingWindow>() : nullptr;
  const auto* view = dynamic_cast<const BaseView*>(window);
  return view && view->IsOpen() ? window : nullptr;
}
void OnBlueprintSuccess(PlayerBehavior&, platform::RemoteClient*, platform::Str id, Ids success, Ids fail) {
  if (IBuildingWindow* window = OpenBuildingWindow())
    window->OnForgeCraftSuccess(id.str(), Texts(success), Texts(fail));
}
void OnBlueprintFail(PlayerBehavior&, platform::RemoteClient*) {
  if (IBuildingWindow* window = OpenBuildingWindow()) window->OnForgeCraftFail();
}

}  // namespace

bool ItemCraft::Craft(const ItemCommandContext& ctx, const std::string& equipmentId,
                      const std::vector<std::string>& ingredients, Outcome& outcome) {
  // Finds a worn item as well as one in the bag; the container it came from is kept for the
  // replacement at the end.
  const OwnedItem owned = ctx.Find(equipmentId, {ItemContainerKind::Equipment, ItemContainerKind::Inventory});
  if (!owned) return ctx.Refuse("item " + equipmentId + " is not the sender's"), false;
  // A copy, so rarity, level and state stay readable after the original has left its container.
  const BM::Equipment item = *owned.item;
  const auto card = item.GetCard();
  if (item.state == EquipmentState::Trading || !card || !card->craftable)
    return ctx.Refuse("item " + equipmentId + " cannot be crafted"), false;
  // Only the verdict matters here; the spending later goes by the ids.
  if (!OwnIngredients(ctx, ingredients, ctx.player.GetCraftSlot(false))) return false;
  const auto cost = CraftCost(item, *card);
  if (!cost) return ctx.Refuse("the craft cost is out of range"), false;
  if (!ctx.player.HaveEnoughMoneys(*cost)) return ctx.Refuse("the craft cost is not covered"), false;

  // Read before SpendAndRoll counts this craft, so the tier is drawn at the level held when the
  // craft was asked for.
  const int32_t craftLevel = ctx.player.GetCraftLevel(false);
  // A lost roll is still a completed craft: it returns true with `crafted` left null and the item
  // untouched.
  if (!SpendAndRoll(ctx, item, ingredients, *cost)) {
    outcome.fail = ingredients;
    return true;
  }
  // The first draw is passed as a value, the callback supplies further ones from the same
  // generator.
  const int32_t tier =
      CraftRules::DetermineTier(CraftRandom().Range(0, 1000), craftLevel, item.rareType, item.equipmentType, card.get(),
                                -1, [] { return CraftRandom().Range(0, 1000); });
  const std::vector<int32_t> outputs = CraftRules::GetValidCraftOutputIds(card.get(), tier);
  // A tier without outputs remakes the item from its own card.
  const int32_t cardId = outputs.empty() ? item.itemId : outputs[DrawIndex(outputs.size())];
  const auto scales = CraftRules::GetScaleForTier(tier, item.rareType, item.equipmentType, card.get());
  // Passing on the old state keeps a worn item worn.
  outcome.crafted = MakeCrafted(ctx, cardId, item, scales, item.state);
  outcome.success = ingredients;
  ReplaceItem(*owned.container, equipmentId, outcome.crafted);
  return true;
}

bool ItemCraft::CraftNew(const ItemCommandContext& ctx, const std::string& buildingId, const std::string& equipmentId,
                         const std::vector<std::string>& ingredients, Outcome& outcome) {
  const auto building = buildingId.empty() ? nullptr : ctx.hub->GetCharacterData(buildingId);
  // The empty clan test matters: without it a player with no clan would match a building with no
  // clan.
  if (!building || building->characterType != BM::CharacterType::Building || ctx.record->clanId.empty() ||
      !(building->clanId == ctx.record->clanId))
    return ctx.Refuse("building " + buildingId + " is no forge of the sender's clan"), false;
  const OwnedItem owned = ctx.Find(equipmentId, {ItemContainerKind::Inventory});
  if (!owned) return ctx.Refuse("blueprint " + equipmentId + " is not in the sender's bag"), false;
  const BM::Equipment item = *owned.item;
  const auto card = item.GetCard();
  // A highest tier of 0 means the blueprint has no output at all. Refusing it here is what
  // guarantees the fallback below a non-empty list.
  if (!item.IsFreeInBag() || item.equipmentType != EquipmentType::Blueprint || !card ||
      CraftRules::GetHighestValidBlueprintCraftOutputTier(card.get(), 6) == 0)
    return ctx.Refuse("item " + equipmentId + " is no blueprint that makes anything"), false;
  if (!OwnIngredients(ctx, ingredients, ctx.player.GetCraftSlot(true))) return false;
  const auto cost = CraftCost(item, *card);
  if (!cost) return ctx.Refuse("the craft cost is out of range"), false;
  if (!ctx.player.HaveEnoughMoneys(*cost)) return ctx.Refuse("the craft cost is not covered"), false;

  const int32_t craftLevel = ctx.player.GetCraftLevel(true);
  if (!SpendAndRoll(ctx, item, ingredients, *cost)) {
    outcome.fail = ingredients;
    return true;
  }
  int32_t tier =
      CraftRules::DetermineTier(CraftRandom().Range(0, 1000), craftLevel, item.rareType, EquipmentType::Blueprint,
                                card.get(), -1, [] { return CraftRandom().Range(0, 1000); });
  std::vector<int32_t> outputs = CraftRules::GetValidBlueprintCraftOutputIds(card.get(), tier);
  // If, say, tier 4 is drawn but the highest tier with outputs is 3, both the card and the scale
  // below use tier 3, because `tier` itself is overwritten.
  if (outputs.empty()) {
    tier = CraftRules::GetHighestValidBlueprintCraftOutputTier(card.get(), 6);
    outputs = CraftRules::GetValidBlueprintCraftOutputIds(card.get(), tier);
  }
  const int32_t cardId = outputs[DrawIndex(outputs.size())];
  const BM::IDataHolder* cards = platform::Service<BM::IDataHolder>::Get();
  const auto outputCard = cards ? cards->GetCard(cardId) : nullptr;
  // Scaled by the output card's type, not the blueprint's; an unknown card counts as a plain Item.
  const auto scales = CraftRules::GetScaleForTier(
      tier, item.rareType, outputCard ? outputCard->equipmentType : EquipmentType::Item, outputCard.get());
  outcome.crafted = MakeCrafted(ctx, cardId, item, scales, EquipmentState::Inventory);
  outcome.success = ingredients;
  ReplaceItem(*owned.container, equipmentId, outcome.crafted);
  return true;
}

void ItemCraft::RpcMergeIngredient(PlayerBehavior&, platform::RemoteClient*, bool isSuccess,
                                   platform::Str equipmentId) {
  IUIManager* views = CraftViews();
  if (!isSuccess || !views) return;
  IMergeIngredientWindow* window = views->FindViewWith<IMergeIngredientWindow>();
  // Null when there is no merge window, which leads to the same pop-up path as a closed one.
  const auto* view = dynamic_cast<const BaseView*>(window);
  if (view && view->IsOpen())
    window->RequestMergeIngredientCallback(equipmentId.str());
  else
    views->CallbackAutoMergeIngredientCO(equipmentId.str());
}

void ItemCraft::ServeCraftReplies() {
  using PlayerCallRegistry::Serve;
  // Replies are matched by these names, so they must stay equal to the ones the server sends.
  Serve("TargetCraftSuccess", &OnCraftSuccess);
  Serve("TargetCraftFail", &OnCraftFail);
  Serve("TargetCraftBlueprintSuccess", &OnBlueprintSuccess);
  Serve("TargetCraftBlueprintFail", &OnBlueprintFail);
  Serve("RpcMergeIngredient", &ItemCraft::RpcMergeIngredient);
}
