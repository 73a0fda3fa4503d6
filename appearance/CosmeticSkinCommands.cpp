// The server's cosmetic skin rolls and changes. A roll spends one roll left today and its price,
// counts per skin type and server day, and draws the candidates from the shared seed; a change is
// accepted only for a candidate the server computes itself for the roll count and day the client
// names, which must be the stored ones.
#include <algorithm>
#include <limits>

#include "appearance/LookCommandSupport.h"
#include "appearance/LookCommands.h"
#include "characters/CosmeticSkinRoll.h"
#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "items/actions/ItemCommandContext.h"
#include "items/actions/ItemCommands.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::EquipmentType;

namespace LookCommands {

namespace {

// A missing hub and a missing configuration both give null and one warning naming the caller,
// which then uses its own fallback values.
std::shared_ptr<const BM::GameDataConfig> CosmeticConfig(std::string_view context) {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto config = hub ? hub->GetGameDataConfig() : nullptr;
  if (!config) BattleManagerLog::Log(BM::GameLogType::Warning, std::string(context) + " has no game configuration");
  return config;
}

// Where a skin of the sender's lies: the bag, the worn items, or a skin set (with its index).
struct FoundSkin {
  // Shared with the place it was found in, so for a skin set a write through this pointer changes
  // the character record itself.
  EquipmentPtr skin;
  BM::SkinCosmeticSource source = BM::SkinCosmeticSource::None;
  // Stays -1 unless the source is a skin set.
  int32_t setIndex = -1;
  explicit operator bool() const { return static_cast<bool>(skin); }
};

// The order matters: a skin that is both worn and in the active set is reported as worn, and
// ChangeSkinCosmeticItemId then updates the set's entry as well. An empty id finds nothing.
FoundSkin FindSkinForCosmeticChange(const ItemCommandContext& ctx, const std::string& skinId) {
  if (skinId.empty()) return {};
  if (const OwnedItem bag = ctx.Find(skinId, {kBagItems})) return {bag.item, BM::SkinCosmeticSource::Inventory, -1};
  if (const OwnedItem worn = ctx.Find(skinId, {kWornItems})) return {worn.item, BM::SkinCosmeticSource::Equipments, -1};
  for (int32_t i = 0; i < BM::CharacterData::MAX_SKIN_SETS; ++i)
    if (const BM::EquipmentList* set = ctx.record->GetSkinSet(i))
      for (const auto& skin : *set)
        if (skin && skin->id.str() == skinId) return {skin, BM::SkinCosmeticSource::SkinSet, i};
  return {};
}

// The default body can be neither rolled for nor changed; both commands refuse it with this test.
bool IsDefaultBodyForSkinCosmetic(const BM::Equipment& skin) {
  return skin.equipmentType == EquipmentType::Body && skin.itemId == kDefaultBodyItemId;
}

// Returns nothing, so command handlers can report a failure and leave in one return statement.
void Fail(PlayerBehavior& player, BM::ErrorCode code) {
  player.SendToOwner(Sig("TargetRpcActionCosmeticSkinFailure"), code);
}

// Creates the roll info on first use, so callers get a reference into the record and need no null
// check.
BM::CosmeticSkinRollInfo& RollInfo(BM::CharacterData& record) {
  if (!record.cosmeticSkinRollInfo) record.cosmeticSkinRollInfo = std::make_shared<BM::CosmeticSkinRollInfo>();
  return *record.cosmeticSkinRollInfo;
}

// Points into the info, so callers can count up in place. Both callers check IsBodySkinType before
// they dereference the result; a type newly accepted there needs a case here too.
int32_t* RollCountField(BM::CosmeticSkinRollInfo& info, EquipmentType type) {
  switch (type) {
    case EquipmentType::Hair: return &info.cosmeticHairRollCount;
    case EquipmentType::FaceHair: return &info.cosmeticFaceHairRollCount;
    case EquipmentType::Eye: return &info.cosmeticEyeRollCount;
    case EquipmentType::Body: return &info.cosmeticBodyRollCount;
    default: return nullptr;
  }
}

// The item id changes wherever the skin is held: the active set's skins are also worn.
void ChangeSkinCosmeticItemId(const ItemCommandContext& ctx, const FoundSkin& found, int32_t targetItemId) {
  const std::string id = found.skin->id.str();
  // Container items are changed through a copy handed to ResetEquipment, not by writing into the
  // item the container holds.
  const auto changed = [&](const EquipmentPtr& item) {
    auto copy = CopyOfLookItem(item);
    copy->itemId = targetItemId;
    return copy;
  };
  if (found.source == BM::SkinCosmeticSource::SkinSet) {
    // The set belongs to the record, so its skin is changed directly. The worn container is
    // touched just when this set is the active one and the same id is worn.
    found.skin->itemId = targetItemId;
    if (found.setIndex == ctx.record->activeSkinSetIndex)
      if (ICharacterItems* worn = ctx.player.GetItemContainer(kWornItems))
        if (const auto wornSkin = worn->FindEquipment(id)) worn->ResetEquipment(changed(wornSkin));
    return;
  }
  ICharacterItems* container =
      ctx.player.GetItemContainer(found.source == BM::SkinCosmeticSource::Inventory ? kBagItems : kWornItems);
  if (container) container->ResetEquipment(changed(found.skin));
  // The active set's entry is looked up by type, so the id is compared as well: another skin of
  // that type may be in its place, and that one must keep its item id.
  if (found.source == BM::SkinCosmeticSource::Equipments)
    if (EquipmentPtr inSet = ctx.record->GetSkinFromSet(ctx.record->activeSkinSetIndex, found.skin->equipmentType);
        inSet && inSet->id.str() == id)
      inSet->itemId = targetItemId;
}

}  // namespace

std::vector<CurrencyData> ServerGetRollCostSkinCosmetic(int32_t numberRollSkinCosmeticToday) {
  (void)numberRollSkinCosmeticToday;  // every roll of the day costs the same
  const auto config = CosmeticConfig("[PlayerBehaviorCosmeticShop]ServerGetRollCostSkinCosmetic");
  // The order is fixed: the roll itself first, the coin price second. RollSkinCosmetic reads both
  // by index. Without a configuration both amounts are 0, and that command refuses to go on.
  return {CurrencyData(config ? 1 : 0, CurrencyID::NumberRollSkinCosmeticToday),
          CurrencyData(config ? config->RollSkinCosmeticCostQMPermanent : 0, CurrencyID::QMCoin)};
}

CurrencyData ServerGetChangeSkinCosmeticCost() {
  const auto config = CosmeticConfig("[PlayerBehaviorCosmeticShop]ServerGetChangeSkinCosmeticCost");
  // Falls back to a price of 100 when there is no configuration, so a change does not become free.
  return CurrencyData(config ? config->ChangeSkinCosmeticCostQM : 100, CurrencyID::QMCoin);
}

int32_t GetHashUsernameCosmetic(std::string_view input) { return CosmeticSkinRoll::HashUserName(input); }

int32_t GetCosmeticSkinServerDay() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Uses the hub's clock so that all day comparisons share one source; the local clock steps in
  // when there is no hub.
  return CosmeticSkinRoll::ServerDay(hub ? hub->ServerNow() : platform::DateTime::Now());
}

// The offer is not stored anywhere. The same count, type, day, user name, excluded item, pool and
// configuration give the same list again, which is how ChangeSkinCosmetic can check a target
// without remembering the roll. Without a hub or configuration the list is empty and no target
// matches.
std::vector<int32_t> RollCandidates(int32_t rollCount, EquipmentType type, int32_t day, std::string_view userName,
                                    int32_t excludedItemId) {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  if (!hub || !config) return {};
  const int32_t seed = CosmeticSkinRoll::Seed(rollCount, type, day, CosmeticSkinRoll::HashUserName(userName));
  return CosmeticSkinRoll::DrawCandidates(hub->GetCosmeticSkinPool(type), excludedItemId,
                                          config->ResultRollSkinCosmeticCount, seed);
}

// Returns true just when the stored day differs from today, after setting all four counts to 0. It
// does not save; BeginRollDayIfNew does that.
bool StartRollDay(BM::CharacterData& record, int32_t today) {
  BM::CosmeticSkinRollInfo& info = RollInfo(record);
  if (info.serverDay == today) return false;
  info.cosmeticHairRollCount = info.cosmeticFaceHairRollCount = info.cosmeticEyeRollCount = info.cosmeticBodyRollCount =
      0;
  info.serverDay = today;
  return true;
}

namespace {

// A new day's counts, and its rolls refilled through the hub so the replicated counter follows.
void BeginRollDayIfNew(const ItemCommandContext& ctx) {
  // The new day is already written into the record when this returns true, so a second call on the
  // same day does not refill again.
  if (!StartRollDay(*ctx.record, GetCosmeticSkinServerDay())) return;
  if (const auto config = ctx.hub->GetGameDataConfig()) {
    // Tops the rolls up to the daily maximum instead of adding a full day's worth: with a maximum
    // of 10, 3 left gives 7 more, and 12 left gives -2 and so no refill. The 64-bit subtraction
    // cannot overflow for any stored count.
    const int64_t refill = static_cast<int64_t>(config->MaxNumberRollSkinCosmeticInDay) -
                           static_cast<int64_t>(ctx.record->numberRollSkinCosmeticToday);
    if (refill > 0 && refill <= std::numeric_limits<int32_t>::max())
      ctx.hub->AddCurrencyData(
          ctx.name, CurrencyData(static_cast<int32_t>(refill), CurrencyID::NumberRollSkinCosmeticToday), false, false);
  }
  // Saved even without a refill, because the day and the counts have changed.
  ctx.hub->SaveCharacterData(*ctx.record);
}

}  // namespace

void GetCosmeticSkinRollInfo(PlayerBehavior& player, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdGetCosmeticSkinRollInfo");
  if (!ctx.ok()) return;
  BeginRollDayIfNew(ctx);
  // Turned into text now, so the reply carries the state of this moment even though it is sent
  // later, once the record is stored.
  const std::string json = RollInfo(*ctx.record).ToJson();
  ctx.WhenStored([json](PlayerBehavior& owner, bool stored) {
    if (stored) owner.SendToOwner(Sig("RpcGetCosmeticSkinRollInfo"), Str(json));
  });
}

void RollSkinCosmetic(PlayerBehavior& player, Str skinId, int32_t currencyID, Str passCode, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdRollSkinCosmetic");
  if (!ctx.ok()) return Fail(player, BM::ErrorCode::AccountNotFound);
  // These checks refuse a hopeless request before the pass code is looked at. They are repeated in
  // the callback, since the skin may have moved or changed by then.
  const FoundSkin found = FindSkinForCosmeticChange(ctx, skinId.str());
  if (!found) return Fail(player, BM::ErrorCode::CosmeticSkinNotFound);
  if (!IsBodySkinType(found.skin->equipmentType)) return Fail(player, BM::ErrorCode::ItemTypeMismatch);
  if (IsDefaultBodyForSkinCosmetic(*found.skin)) return Fail(player, BM::ErrorCode::CantUseDefaultBody);
  const std::vector<CurrencyData> costs = ServerGetRollCostSkinCosmetic(ctx.record->numberRollSkinCosmeticToday);
  if (!ctx.hub->GetGameDataConfig()) return Fail(player, BM::ErrorCode::GameDataConfigNotFound);
  // The client may name either of the two currencies, but the choice changes nothing in the price:
  // both costs are charged below.
  if (currencyID != costs[0].currencyId && currencyID != costs[1].currencyId)
    return Fail(player, BM::ErrorCode::InvalidParams);
  ItemCommands::CheckWalletPassCode(
      player, passCode.str(), [name = ctx.name, id = skinId.str()](PlayerBehavior& owner, bool right) {
        // The callback captures the name and the skin id, not the context or the skin, and looks
        // both up again, so it works on the state at the time of the answer.
        const ItemCommandContext later(owner, name, "CmdRollSkinCosmetic");
        if (!later.ok()) return Fail(owner, BM::ErrorCode::AccountNotFound);
        if (!right) return Fail(owner, BM::ErrorCode::InvalidPasscode);
        const FoundSkin skin = FindSkinForCosmeticChange(later, id);
        if (!skin || !IsBodySkinType(skin.skin->equipmentType) || IsDefaultBodyForSkinCosmetic(*skin.skin))
          return Fail(owner, BM::ErrorCode::CosmeticSkinNotFound);
        // Comes before the count is tested, so the first roll of a new day can already draw on the
        // refilled allowance.
        BeginRollDayIfNew(later);
        if (later.record->numberRollSkinCosmeticToday < 1) return Fail(owner, BM::ErrorCode::NotEnoughItem);
        // Costs of 0 are left out, so a coin price configured as 0 charges the roll alone.
        std::vector<CurrencyData> due;
        for (const CurrencyData& cost : ServerGetRollCostSkinCosmetic(later.record->numberRollSkinCosmeticToday))
          if (cost.value > 0) due.push_back(cost);
        // Payment precedes the counting, so a roll that cannot be paid leaves the type's count as
        // it was.
        if (!owner.PayCosts(due)) return Fail(owner, BM::ErrorCode::InsufficientMoney);
        const EquipmentType type = skin.skin->equipmentType;
        // Cannot be null here, because the skin's type passed IsBodySkinType above.
        int32_t* count = RollCountField(RollInfo(*later.record), type);
        // Stops at the largest 32-bit value instead of overflowing.
        if (*count < std::numeric_limits<int32_t>::max()) ++*count;
        later.hub->SaveCharacterData(*later.record);
        // Copied into locals because the reply goes out after the record is stored, when the
        // record may have moved on.
        const int32_t rollsLeft = later.record->numberRollSkinCosmeticToday;
        const int32_t typeCount = *count;
        later.WhenStored([rollsLeft, type, typeCount](PlayerBehavior& player, bool stored) {
          if (!stored) return Fail(player, BM::ErrorCode::UnknownError);
          player.SendToOwner(Sig("RpcRollSkinCosmetic"), rollsLeft, type, typeCount);
        });
      });
}

void ChangeSkinCosmetic(PlayerBehavior& player, int32_t sourceItemId, int32_t targetItemId, Str skinId,
                        int32_t clientRollCount, int32_t clientDay, Str passCode, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdChangeSkinCosmetic");
  if (!ctx.ok()) return Fail(player, BM::ErrorCode::AccountNotFound);
  if (!ctx.hub->GetGameDataConfig()) return Fail(player, BM::ErrorCode::GameDataConfigNotFound);
  ItemCommands::CheckWalletPassCode(
      player, passCode.str(),
      [name = ctx.name, id = skinId.str(), sourceItemId, targetItemId, clientRollCount, clientDay](
          PlayerBehavior& owner, bool right) {
        const ItemCommandContext later(owner, name, "CmdChangeSkinCosmetic");
        if (!later.ok()) return Fail(owner, BM::ErrorCode::AccountNotFound);
        if (!right) return Fail(owner, BM::ErrorCode::InvalidPasscode);
        const FoundSkin found = FindSkinForCosmeticChange(later, id);
        // The client also names the item id it believes the skin has. A mismatch means the skin
        // has changed since, and the request is refused.
        if (!found || found.skin->itemId != sourceItemId) return Fail(owner, BM::ErrorCode::CosmeticSkinNotFound);
        const EquipmentType type = found.skin->equipmentType;
        if (!IsBodySkinType(type)) return Fail(owner, BM::ErrorCode::ItemTypeMismatch);
        if (IsDefaultBodyForSkinCosmetic(*found.skin)) return Fail(owner, BM::ErrorCode::CantUseDefaultBody);
        BM::CosmeticSkinRollInfo& info = RollInfo(*later.record);
        // The day is not renewed here as it is for a roll. A stored count from yesterday therefore
        // fails the check below: with 3 rolls stored, a client naming 2 is refused, and so is one
        // naming 3 after the server day has advanced.
        const int32_t count = *RollCountField(info, type);
        // Candidates of an earlier roll or of another day are no longer on offer.
        if (count < 1 || clientRollCount != count || clientDay != info.serverDay ||
            info.serverDay != GetCosmeticSkinServerDay())
          return Fail(owner, BM::ErrorCode::StaleCosmeticSkinRoll);
        // The skin's present item id is passed as the excluded one, so the list must be computed
        // before ChangeSkinCosmeticItemId overwrites it.
        const std::vector<int32_t> candidates =
            RollCandidates(count, type, info.serverDay, owner.GetUserName(), found.skin->itemId);
        if (std::find(candidates.begin(), candidates.end(), targetItemId) == candidates.end())
          return Fail(owner, BM::ErrorCode::CosmeticSkinExchangeNotFound);
        // The last check, so a request refused for any earlier reason costs nothing.
        if (!PayPremium(owner, ServerGetChangeSkinCosmeticCost().value))
          return Fail(owner, BM::ErrorCode::InsufficientMoney);
        ChangeSkinCosmeticItemId(later, found, targetItemId);
        later.hub->SaveCharacterData(*later.record);
        // For a bag or worn skin the found object may still hold the old item id, since the
        // container received a changed copy. The reply's copy therefore sets the target id itself.
        auto changed = CopyOfLookItem(found.skin);
        changed->itemId = targetItemId;
        const BM::SkinCosmeticSource source = found.source;
        const int32_t setIndex = found.setIndex;
        // Success is reported once the record is stored; if storing fails, the client gets an
        // error instead.
        later.WhenStored([changed, source, setIndex, count](PlayerBehavior& player, bool stored) {
          if (!stored) return Fail(player, BM::ErrorCode::UnknownError);
          player.SendToOwner(Sig("TargetRpcChangeSkinCosmeticSuccess"), changed, source, setIndex, count);
        });
      });
}

}  // namespace LookCommands
