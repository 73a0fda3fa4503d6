// The server's skin sets: two sets of at most one skin per body-skin type, the active one worn.
// A skin in a set is held by the record's set (the active set's skins are also the worn ones); a
// skin leaves the bag when it is put into a set, and the skin it replaces goes back to the bag.
#include <algorithm>
#include <limits>
#include <optional>

#include "appearance/LookCommandSupport.h"
#include "appearance/LookCommands.h"
#include "characters/PlayerBehavior.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "items/actions/ItemCommandContext.h"
#include "items/actions/ItemCommands.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

namespace LookCommands {

namespace {

// Wearing and syncing a set both filter by this list, so worn items of other types stay in place
// when the set changes.
constexpr EquipmentType kBodySkinTypes[] = {EquipmentType::Hair, EquipmentType::FaceHair, EquipmentType::Body,
                                            EquipmentType::Eye};

// The unsigned cast lets one comparison refuse both ends: -1 becomes 4294967295, far above the
// limit.
bool IsSkinSetIndex(int32_t index) {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(BM::CharacterData::MAX_SKIN_SETS);
}

// The worn skins become the active set's skins: the set keeps what the character wears.
void SyncActiveSetFromWorn(const ItemCommandContext& ctx) {
  BM::CharacterData& record = *ctx.record;
  record.InitializeSkinSets();
  ICharacterItems* worn = ctx.player.GetItemContainer(kWornItems);
  BM::EquipmentList* active = record.GetSkinSet(record.activeSkinSetIndex);
  // Without a worn container the set keeps its content instead of being emptied.
  if (!worn || !active) return;
  // Built from nothing and assigned whole, so a skin that is no longer worn also drops out of the
  // set. With no body skin worn, the active set ends up empty.
  BM::EquipmentList synced;
  for (const auto& item : worn->GetEquipments())
    if (item && IsBodySkinType(item->equipmentType)) synced.push_back(CopyOfLookItem(item));
  *active = synced;
}

// Wears the skins of set `index` in place of the worn skins (which the old set keeps).
void WearSkinSet(const ItemCommandContext& ctx, int32_t index) {
  BM::CharacterData& record = *ctx.record;
  // Has to run while activeSkinSetIndex still names the old set: it stores the worn skins there
  // before they are taken off. After the index change it would write the old skins over the set
  // about to be worn.
  SyncActiveSetFromWorn(ctx);
  ICharacterItems* worn = ctx.player.GetItemContainer(kWornItems);
  if (!worn) return;
  for (const auto& item : worn->GetEquipments())
    if (item && IsBodySkinType(item->equipmentType)) worn->RemoveEquipment(item->id.str());
  record.activeSkinSetIndex = index;
  if (const BM::EquipmentList* set = record.GetSkinSet(index))
    for (const auto& skin : *set)
      if (skin && IsBodySkinType(skin->equipmentType)) {
        // The character wears a copy marked Character, while the set keeps its own entry.
        auto put = CopyOfLookItem(skin);
        put->state = BM::EquipmentState::Character;
        worn->AddEquipment(put);
      }
  ctx.hub->SaveCharacterData(record);
}

// Answers only when the store has reported its result, so the owner never hears of a success that
// was not stored. A bought switch gets a success or an UnknownError; a plain switch that fails to
// store gets no message from here.
void ReplySwitched(const ItemCommandContext& ctx, int32_t index, bool bought) {
  ctx.WhenStored([index, bought](PlayerBehavior& owner, bool stored) {
    if (bought) {
      if (stored)
        owner.SendToOwner(Sig("TargetBuyExchangeAndApplySkinSetSuccess"), index);
      else
        owner.SendToOwner(Sig("TargetBuyExchangeAndApplySkinSetFailed"), BM::ErrorCode::UnknownError);
      return;
    }
    if (stored) owner.SendToOwner(Sig("TargetSkinSetSwitched"), index);
  });
}

// Empty when there is no configuration or the price is negative. A price of 0 is valid, so callers
// must test the optional itself and not the number in it.
std::optional<int32_t> SkinExchangePrice(const ItemCommandContext& ctx) {
  const auto config = ctx.hub->GetGameDataConfig();
  if (!config || config->CostQMBuyExchangeSkinSet < 0) return std::nullopt;
  return config->CostQMBuyExchangeSkinSet;
}

}  // namespace

bool IsBodySkinType(EquipmentType type) {
  return std::find(std::begin(kBodySkinTypes), std::end(kBodySkinTypes), type) != std::end(kBodySkinTypes);
}

// Works on a response of its own and leaves the record unchanged. Missing sets are filled up to
// MAX_SKIN_SETS and null ones become empty lists, so the reader finds a list at each set index
// even for a record that has no sets yet.
std::string SkinSetsJson(const BM::CharacterData& record) {
  BM::SkinSetsResponse response;
  response.activeSkinSetIndex = record.activeSkinSetIndex;
  response.skinSets = record.skinSets.IsNull() ? platform::List<BM::EquipmentList>() : record.skinSets;
  while (response.skinSets.size() < static_cast<std::size_t>(BM::CharacterData::MAX_SKIN_SETS))
    response.skinSets.push_back(BM::EquipmentList());
  for (auto& set : response.skinSets)
    if (set.IsNull()) set = BM::EquipmentList();
  return response.ToJson();
}

void GetSkinSets(PlayerBehavior& player, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdGetSkinSets");
  if (!ctx.ok()) return;
  player.SendToOwner(Sig("TargetRpcGetSkinSets"), Str(SkinSetsJson(*ctx.record)));
}

void SwitchSkinSet(PlayerBehavior& player, int32_t setIndex, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdSwitchSkinSet");
  if (!ctx.ok()) return;
  if (!IsSkinSetIndex(setIndex)) return ctx.Refuse("skin set " + std::to_string(setIndex) + " does not exist");
  if (setIndex == ctx.record->activeSkinSetIndex) return ctx.Refuse("that skin set is worn already");
  // Charged after the other checks, so an index out of range or a set already worn costs no
  // exchange.
  if (!player.PayCosts({BM::CurrencyData(1, BM::CurrencyID::SkinExchange)})) return ctx.Refuse("no skin exchange left");
  WearSkinSet(ctx, setIndex);
  ReplySwitched(ctx, setIndex, false);
}

// Buys and uses an exchange in one step, without adding it to the character's balance. Index,
// active set and price are checked before the PIN, so a hopeless request fails early; refusals
// reach the owner as error codes.
void BuyExchangeAndApplySkinSet(PlayerBehavior& player, int32_t setIndex, int32_t apiToken, Str walletPassCode) {
  const ItemCommandContext ctx(player, apiToken, "CmdBuyExchangeAndApplySkinSet");
  const auto fail = [&player](BM::ErrorCode code) {
    player.SendToOwner(Sig("TargetBuyExchangeAndApplySkinSetFailed"), code);
  };
  if (!ctx.ok()) return fail(BM::ErrorCode::AccountNotFound);
  if (!IsSkinSetIndex(setIndex)) return fail(BM::ErrorCode::InvalidIndex);
  if (setIndex == ctx.record->activeSkinSetIndex) return fail(BM::ErrorCode::InvalidState);
  if (!SkinExchangePrice(ctx)) return fail(BM::ErrorCode::GameDataConfigNotFound);
  ItemCommands::CheckWalletPassCode(player, walletPassCode.str(),
                                    [name = ctx.name, setIndex](PlayerBehavior& owner, bool right) {
                                      // The callback captures only the name and the index and
                                      // builds a new context from that name, since the outer
                                      // context belongs to a call that may have ended.
                                      const ItemCommandContext later(owner, name, "CmdBuyExchangeAndApplySkinSet");
                                      const auto failLater = [&owner](BM::ErrorCode code) {
                                        owner.SendToOwner(Sig("TargetBuyExchangeAndApplySkinSetFailed"), code);
                                      };
                                      if (!later.ok()) return failLater(BM::ErrorCode::AccountNotFound);
                                      if (!right) return failLater(BM::ErrorCode::InvalidPasscode);
                                      // The records as they stand once the PIN was checked.
                                      if (setIndex == later.record->activeSkinSetIndex)
                                        return failLater(BM::ErrorCode::InvalidState);
                                      const std::optional<int32_t> price = SkinExchangePrice(later);
                                      if (!price) return failLater(BM::ErrorCode::GameDataConfigNotFound);
                                      // The last step that can refuse: once the price is paid, the
                                      // set is worn and saved.
                                      if (!PayPremium(owner, *price))
                                        return failLater(BM::ErrorCode::InsufficientMoney);
                                      WearSkinSet(later, setIndex);
                                      ReplySwitched(later, setIndex, true);
                                    });
}

// Sells one unit of the SkinExchange currency, the one SwitchSkinSet spends. No set changes here,
// and the price is read only after the PIN has been checked.
void BuySkinExchange(PlayerBehavior& player, int32_t apiToken, Str walletPassCode) {
  const ItemCommandContext ctx(player, apiToken, "CmdBuySkinExchange");
  if (!ctx.ok()) return;
  ItemCommands::CheckWalletPassCode(player, walletPassCode.str(), [name = ctx.name](PlayerBehavior& owner, bool right) {
    const ItemCommandContext later(owner, name, "CmdBuySkinExchange");
    if (!later.ok()) return;
    if (!right) return later.Refuse("wallet PIN");
    const std::optional<int32_t> price = SkinExchangePrice(later);
    if (!price) return later.Refuse("no game configuration");
    // One more on 2147483647 would overflow the count, so this is refused before any money is
    // taken.
    if (later.record->skinExchange == std::numeric_limits<int32_t>::max()) return later.Refuse("too many exchanges");
    if (!PayPremium(owner, *price)) return later.Refuse("price not paid");
    later.hub->AddCurrencyData(name, BM::CurrencyData(1, BM::CurrencyID::SkinExchange), false, false);
  });
}

void AddSkinToSet(PlayerBehavior& player, Str equipmentId, int32_t setIndex, int32_t apiToken, Str passCode) {
  (void)passCode;  // adding charges nothing
  const ItemCommandContext ctx(player, apiToken, "CmdAddSkinToSet");
  if (!ctx.ok()) return;
  if (!IsSkinSetIndex(setIndex)) return ctx.Refuse("skin set " + std::to_string(setIndex) + " does not exist");
  // Only the bag is searched, so a skin that is already worn cannot be added from here.
  const OwnedItem owned = ctx.Find(equipmentId.str(), {kBagItems});
  if (!owned) return ctx.Refuse("skin " + equipmentId.str() + " is not in the sender's bag");
  const EquipmentPtr skin = owned.item;
  if (!IsBodySkinType(skin->equipmentType)) return ctx.Refuse("item " + equipmentId.str() + " is no body skin");
  if (skin->state != BM::EquipmentState::Inventory) return ctx.Refuse("skin " + equipmentId.str() + " is in a trade");
  BM::CharacterData& record = *ctx.record;
  // Syncing first makes the active set match what is worn, so the skin replaced below is the one
  // the character really has on.
  if (record.activeSkinSetIndex == setIndex) SyncActiveSetFromWorn(ctx);
  // Still needed for an inactive set, for which the sync above did not run.
  record.InitializeSkinSets();
  if (!record.GetSkinSet(setIndex)) return ctx.Refuse("skin set " + std::to_string(setIndex) + " is missing");

  // No refusal follows from here on, so the bag is changed only when the skin will go into the
  // set. For example, with hair A in the bag and hair B in the set, A leaves the bag, takes the
  // place of B, and B goes into the bag.
  owned.container->RemoveEquipment(skin->id.str());
  auto put = CopyOfLookItem(skin);
  const EquipmentPtr replaced = record.SetSkinInSet(setIndex, put);
  if (replaced) {
    auto back = CopyOfLookItem(replaced);
    // Without this state the skin could not be put into a set again, because the check above
    // accepts only Inventory.
    back->state = BM::EquipmentState::Inventory;
    owned.container->AddEquipment(back);
  }
  // The active set is also what the character wears, so the same exchange is made on the worn
  // items. Otherwise the next sync would copy the old skin back into the set.
  if (record.activeSkinSetIndex == setIndex)
    if (ICharacterItems* worn = ctx.player.GetItemContainer(kWornItems)) {
      if (replaced) worn->RemoveEquipment(replaced->id.str());
      auto wear = CopyOfLookItem(put);
      wear->state = BM::EquipmentState::Character;
      worn->AddEquipment(wear);
    }
  ctx.hub->SaveCharacterData(record);
  // Reads the record again once it is stored, so the owner receives the set as it stands then.
  // Nothing is sent when storing failed.
  ctx.WhenStored([setIndex](PlayerBehavior& owner, bool stored) {
    if (!stored) return;
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    const auto now = hub ? hub->GetCharacterData(owner.GetUserName()) : nullptr;
    BM::EquipmentList* set = now ? now->GetSkinSet(setIndex) : nullptr;
    if (set) owner.SendToOwner(Sig("TargetSkinAddedToSet"), setIndex, Str(platform::ToJsonText(*set)));
  });
}

void LockSkinInSkinSets(PlayerBehavior& player, int32_t skinSetIndex, EquipmentType equipmentType, bool isLock,
                        int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdLockSkinInSkinSets");
  // A refusal is still answered, with false and an empty skin, so the client is not left waiting.
  // The context's own Refuse is called only when the context is valid.
  const auto refuse = [&](std::string_view why) {
    if (ctx.ok()) ctx.Refuse(why);
    player.SendToOwner(Sig("TargetRpcLockSkinInSkinSets"), false, skinSetIndex, EquipmentPtr());
  };
  if (!ctx.ok()) return refuse("no sender");
  if (!IsSkinSetIndex(skinSetIndex)) return refuse("skin set " + std::to_string(skinSetIndex) + " does not exist");
  if (!IsBodySkinType(equipmentType)) return refuse("not a body-skin type");
  BM::CharacterData& record = *ctx.record;
  if (record.activeSkinSetIndex == skinSetIndex) SyncActiveSetFromWorn(ctx);
  // Looked up after the sync, which replaces the active set's list; a skin fetched earlier might
  // no longer belong to the record.
  const EquipmentPtr skin = record.GetSkinFromSet(skinSetIndex, equipmentType);
  if (!skin) return refuse("no skin of that type in the set");
  skin->isLock = isLock;
  if (record.activeSkinSetIndex == skinSetIndex)
    if (ICharacterItems* worn = ctx.player.GetItemContainer(kWornItems))
      if (const auto wornSkin = worn->FindEquipment(skin->id.str())) {
        // The worn skin is a separate item and needs the flag too: the next sync copies worn skins
        // into the active set and would bring the old lock state back.
        auto locked = CopyOfLookItem(wornSkin);
        locked->isLock = isLock;
        worn->ResetEquipment(locked);
      }
  ctx.hub->SaveCharacterData(record);
  // Taken now, so the reply shows the skin as this command left it. It is sent even when storing
  // fails, with the result as false.
  const EquipmentPtr reply = CopyOfLookItem(skin);
  ctx.WhenStored([skinSetIndex, reply](PlayerBehavior& owner, bool stored) {
    owner.SendToOwner(Sig("TargetRpcLockSkinInSkinSets"), stored, skinSetIndex, reply);
  });
}

}  // namespace LookCommands
