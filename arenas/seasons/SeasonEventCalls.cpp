/*
 * Prices, checks and carries out a season event's rolls and merges, and holds both ends of the
 * calls between client and server. A request wrapper sends a command; the server handler resolves
 * the account, loads a SpendContext and makes the checks that cost nothing, then passes through
 * WithPremiumPin to ExecuteRoll or ExecuteMerge. Those load and check afresh, because the PIN
 * check may finish later, then take payment, change the character record and hand over to
 * StoreAndAnswer, which replies once the hub reports the store. ServeSeasonEventCalls has to run
 * before any of these calls can be dispatched by name.
 */
#include "arenas/seasons/SeasonEventCalls.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "arenas/seasons/SeasonEventMergeRules.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Equipment.h"
#include "data/records/ErrorCode.h"
#include "data/records/GameDataConfig.h"
#include "data/records/SeasonEventReward.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "session/ports/IAnalyticsManager.h"
#include "ui/UIManager.h"
#include "ui/ports/ISeasonEventWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::ErrorCode;
using BM::GameLogType;
using BM::SeasonEventResponseType;
using platform::Str;

namespace SeasonEventCalls {

namespace {

// Item ids on the wire are GUID texts; anything longer is not one of ours.
constexpr std::size_t kMaxItemIdLength = 64;

void SeasonLog(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[SeasonEvent] " + text); }

// Builds the reply for refusals and successes alike. A refusal leaves the last two arguments at
// their defaults, so it carries no items and a premium spend of 0, and ReceiveSeasonEvent then
// reports nothing to analytics.
void Answer(PlayerBehavior& player, SeasonEventType type, SeasonEventResponseType responseType, ErrorCode code,
            BM::EquipmentList items = {}, int32_t premiumSpent = 0) {
  SeasonEventResponse response;
  response.SeasonEventType = type;
  response.ResponseType = responseType;
  response.StringParam = Str("");
  response.IntParam = 0;
  response.Equipments = std::move(items);
  response.ErrorCode = code;
  // The name must match the one ServeSeasonEventCalls registers for ReceiveSeasonEvent, and the
  // two values sent must follow that handler's parameter order.
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcSeasonEvent"), response, premiumSpent);
}

// What a roll or merge acts on, read again whenever the command resumes (a PIN check ends a frame
// or more later).
struct SpendContext {
  // Borrowed from the service registry, not owned. It is null until Load runs and stays null when
  // no hub is registered.
  BM::IDataHub* hub = nullptr;
  // Shared with the hub's lookup result; the execute functions change it in place and
  // StoreAndAnswer saves it.
  std::shared_ptr<BM::CharacterData> record;
  std::shared_ptr<const GameDataConfig> config;
  std::shared_ptr<BM::SeasonEventReward> rewards;  // the running event's row
  // Stays None until Load has read the config, so a refusal for a missing record or config is
  // answered with None.
  SeasonEventType running = SeasonEventType::None;

  // The code a refusal answers with; Success when the running event can be played.
  ErrorCode Load(const std::string& name) {
    // The order of the checks decides the code: a missing hub, record or config gives
    // DataNotExist, no running event gives InvalidState, and an event without a reward row gives
    // DataNotExist again. After Success all the pointers are set, which is why callers dereference
    // them without further tests.
    hub = platform::Service<BM::IDataHub>::Get();
    record = hub && !name.empty() ? hub->GetCharacterData(name) : nullptr;
    config = hub ? hub->GetGameDataConfig() : nullptr;
    if (!record || !config) return ErrorCode::DataNotExist;
    // Set before the reward lookup, so that even the refusal for a missing row names the event.
    running = config->seasonEventType;
    if (running == SeasonEventType::None) return ErrorCode::InvalidState;
    if (const auto rows = BM::DataHolder::Instance().GetDatas<BM::SeasonEventReward>())
      for (const auto& row : *rows)
        if (row && row->seasonEventType == running) {
          // The first row for the event wins; later rows with the same event type are not looked
          // at.
          rewards = row;
          break;
        }
    return rewards ? ErrorCode::Success : ErrorCode::DataNotExist;
  }
};

// One reward of the list, drawn by the server's own generator; null when the list offers none that
// makes an item.
std::shared_ptr<BM::Equipment> DrawFrom(const platform::List<int32_t>& ids,
                                        const platform::List<BM::RareType>& rarities) {
  // An absent list and an empty one are the same refusal. The test also keeps the draw below from
  // being asked for a number out of an empty range.
  if (ids.IsNull() || ids.empty()) return nullptr;
  // The result indexes ids directly, so it has to stay below the size: with three ids it may be 0,
  // 1 or 2. An id listed twice takes two places in the draw.
  const int32_t i = platform::Random::Range(0, static_cast<int32_t>(ids.size()));
  const auto index = static_cast<std::size_t>(i);
  const auto card = BM::FindCard(ids[index]);
  // There is no second draw when the chosen id has no card; the callers turn the null into
  // DataNotExist before anything is paid.
  if (!card) return nullptr;
  // The rarities run parallel to the ids and may be shorter. With three ids and two rarities,
  // index 2 falls back to the card's own rarity, as does every index when the list is null or
  // empty.
  const BM::RareType rarity = !rarities.IsNull() && index < rarities.size() ? rarities[index] : card->rareType;
  auto reward = std::make_shared<BM::Equipment>(ids[index], rarity, false, &platform::Random::Generator());
  // Filed by its card's kind whatever the stats roll did.
  reward->equipmentType = card->equipmentType;
  return reward;
}

// The list shares the item with the caller instead of cloning it, so the record and the reply
// refer to the same reward.
BM::EquipmentList OneItem(const std::shared_ptr<BM::Equipment>& item) {
  BM::EquipmentList list{};
  list.push_back(item);
  return list;
}

// Whether the player's containers can take the reward (the merge frees five ingredient slots first).
bool HasRoomFor(const PlayerBehavior& player, const BM::Equipment& reward, bool freesIngredients) {
  // The card's kind decides which container is asked; the reward's own kind serves only when it
  // has no card.
  const auto card = reward.GetCard();
  const BM::EquipmentType type = card ? card->equipmentType : reward.equipmentType;
  if (type == BM::EquipmentType::Ingredient || type == BM::EquipmentType::EventItem)
    return freesIngredients || !player.HasNoIngredientSlot();
  // Collection items and skin titles pass without a slot test; what remains needs a free inventory
  // slot.
  if (reward.IsCollection() || type == BM::EquipmentType::SkinTitle) return true;
  return !player.HasNoInventorySlot();
}

// Stores what the command changed and answers once it is stored.
void StoreAndAnswer(PlayerBehavior& player, const SpendContext& ctx, SeasonEventResponseType responseType,
                    const std::shared_ptr<BM::Equipment>& reward, int32_t premiumSpent) {
  // The save is requested before WhenStored is called, so the callback's result covers this
  // change. The player object is reloaded from the same record in between, without waiting for the
  // store.
  ctx.hub->SaveCharacterData(*ctx.record);
  player.LogicLoadCharacterData(ctx.record, false);
  const BM::EquipmentList items = OneItem(reward);
  // The callback may run after this function has returned, so it copies what it needs: ctx and
  // reward are references to the caller's locals. The player is held through a Ref, not a bare
  // pointer, because the object can be gone by then.
  ctx.hub->WhenStored([self = platform::Ref<PlayerBehavior>(&player), type = ctx.running, responseType, items,
                       premiumSpent](bool stored) {
    PlayerBehavior* live = self.get();
    // With the player object gone there is nobody to answer; the storing itself does not depend on
    // it.
    if (!live) return;
    if (!stored) {
      SeasonLog(GameLogType::Warning, "the season event action of " + live->GetUserName() + " was not stored");
      // Leaves out the items and the premium amount, so the client is neither shown a reward nor
      // led to report a spend.
      return Answer(*live, type, responseType, ErrorCode::UnknownError);
    }
    Answer(*live, type, responseType, ErrorCode::Success, items, premiumSpent);
  });
}

// ---- roll

void ExecuteRoll(PlayerBehavior& player, const std::string& name) {
  // The second half of a roll, run at once or after the PIN check. The context is loaded again
  // because the record, the config or the running event may have changed since RollSeasonEvent
  // looked. Each refusal comes before the first change to the record.
  SpendContext ctx;
  if (const ErrorCode code = ctx.Load(name); code != ErrorCode::Success)
    return Answer(player, ctx.running, SeasonEventResponseType::Roll, code);
  // Has to be read before the counters move, since the price depends on them and is also what the
  // audit entry and the reply state.
  const CurrencyData price = ServerGetRollCostEasterFestival(ctx.config.get(), *ctx.record);
  // Drawn before payment, so a draw that yields nothing, or a reward that does not fit, costs the
  // player nothing.
  const auto reward = DrawFrom(ctx.rewards->itemRewardIds, ctx.rewards->itemRewardRareTypes);
  if (!reward) return Answer(player, ctx.running, SeasonEventResponseType::Roll, ErrorCode::DataNotExist);
  if (!HasRoomFor(player, *reward, false))
    return Answer(player, ctx.running, SeasonEventResponseType::Roll, ErrorCode::InvalidState);
  const bool paid = SeasonEventMergeRules::IsChargeableCost(price.value);
  // The last step that can refuse. A free roll skips PayCosts altogether, and past this line the
  // roll goes through to the store.
  if (paid && !player.PayCosts({price}))
    return Answer(player, ctx.running, SeasonEventResponseType::Roll, ErrorCode::InsufficientMoney);
  BM::CharacterData& record = *ctx.record;
  // A paid roll raises the next price by one: with a base of 50 and three paid rolls this one cost
  // 53, and the next costs 54. A free roll uses up a free one and leaves the price alone. The
  // floor of 0 matters when the base price itself is 0: such a roll counts as unpaid even with no
  // free rolls left, and the counter must not drop to -1.
  if (paid)
    record.numberRollSeasonEvent = KDR::Numeric::WrapAdd(record.numberRollSeasonEvent, 1);
  else
    record.numberRollSeasonEventFree = std::max(0, record.numberRollSeasonEventFree - 1);
  // The player object keeps its own copy of both counters, which has to follow the record.
  player.numberRollSeasonEvent = record.numberRollSeasonEvent;
  player.numberRollSeasonEventFree = record.numberRollSeasonEventFree;
  record.ReceiveEquipments(OneItem(reward), false);
  BattleManagerLog::LogAudit(
      LogScope::Player, name, record.characterName.str(), paid ? BM::LogAction::RollQM : BM::LogAction::RollFree,
      "Season event roll|Event:" + std::string(KDR::EnumName(ctx.running)) + "|Item:" + std::to_string(reward->itemId),
      reward->id.str(), std::to_string(price.value));
  // Rolls are always priced in QMCoin, so the whole price of a paid roll counts as premium
  // spending.
  StoreAndAnswer(player, ctx, SeasonEventResponseType::Roll, reward, paid ? price.value : 0);
}

// ---- merge

// The five items the merge consumes, as the record holds them; the refusal's code otherwise.
ErrorCode CollectMergeItems(const SpendContext& ctx, const platform::List<Str>& ingredients,
                            std::vector<std::shared_ptr<BM::Equipment>>& items) {
  // Called twice per merge, as an early check and again in ExecuteMerge. On a refusal the vector
  // may hold the items accepted so far, so callers use it only after Success.
  items.clear();
  if (ingredients.IsNull() || ingredients.size() != static_cast<std::size_t>(kMergeItemCount))
    return ErrorCode::InvalidParams;
  // Two sets for two kinds of repetition: ids catches one item sent twice, cards catches two
  // different items with the same itemId. Both are answered with DataAlreadyExisted.
  std::set<std::string, std::less<>> ids;
  std::set<int32_t> cards;
  for (const Str& id : ingredients) {
    // Checked before the text is copied into the set or compared with the player's items, which
    // bounds the work a request can cause.
    if (id.IsNull() || id.empty() || id.size() > kMaxItemIdLength) return ErrorCode::InvalidParams;
    if (!ids.insert(id.str()).second) return ErrorCode::DataAlreadyExisted;
    std::shared_ptr<BM::Equipment> held;
    for (const auto& item : ctx.record->ingredients)
      if (item && item->id == id) held = item;
    // Ownership follows from the search itself: only this player's ingredients are looked through,
    // so somebody else's item id ends here as NotEnoughItem.
    if (!held) return ErrorCode::NotEnoughItem;
    const auto card = held->GetCard();
    if (!card || card->equipmentType != BM::EquipmentType::EventItem) return ErrorCode::InvalidItemState;
    // A card with event type None fits whichever event is running; one tied to an event fits that
    // event alone.
    if (card->seasonEventType != SeasonEventType::None && card->seasonEventType != ctx.running)
      return ErrorCode::InvalidItemState;
    if (held->isLock || held->state != BM::EquipmentState::Ingredient) return ErrorCode::InvalidItemState;
    // Two items of one kind may not be merged together.
    if (!cards.insert(held->itemId).second) return ErrorCode::DataAlreadyExisted;
    items.push_back(held);
  }
  return ErrorCode::Success;
}

// The second half of a merge, with the same order as a roll: load, check, draw, pay, and only then
// change the record. It does not test the currency again but relies on MergeSeasonEvent having
// accepted it.
void ExecuteMerge(PlayerBehavior& player, const std::string& name, const platform::List<Str>& ingredients,
                  int32_t currencyId) {
  SpendContext ctx;
  if (const ErrorCode code = ctx.Load(name); code != ErrorCode::Success)
    return Answer(player, ctx.running, SeasonEventResponseType::Merge, code);
  std::vector<std::shared_ptr<BM::Equipment>> items;
  // Collected anew, so the pointers belong to the record just loaded. An item used, locked or
  // moved during the PIN check is refused here.
  if (const ErrorCode code = CollectMergeItems(ctx, ingredients, items); code != ErrorCode::Success)
    return Answer(player, ctx.running, SeasonEventResponseType::Merge, code);
  // A row with an equipments list gives its merge reward from there; otherwise the merge draws
  // from the same list as a roll. The equipments list has no rarities beside it, so an empty one
  // is passed and DrawFrom takes the card's rarity.
  const bool evolves = !ctx.rewards->equipments.IsNull() && !ctx.rewards->equipments.empty();
  const auto reward = DrawFrom(evolves ? ctx.rewards->equipments : ctx.rewards->itemRewardIds,
                               evolves ? platform::List<BM::RareType>{} : ctx.rewards->itemRewardRareTypes);
  if (!reward) return Answer(player, ctx.running, SeasonEventResponseType::Merge, ErrorCode::DataNotExist);
  // Passes true because the consumed items leave the ingredients before the reward arrives.
  if (!HasRoomFor(player, *reward, true))
    return Answer(player, ctx.running, SeasonEventResponseType::Merge, ErrorCode::InvalidState);
  const CurrencyData fee = GetCostEventMerge(ctx.config.get(), currencyId);
  const bool charged = SeasonEventMergeRules::IsChargeableCost(fee.value);
  if (charged && !player.PayCosts({fee}))
    return Answer(player, ctx.running, SeasonEventResponseType::Merge, ErrorCode::InsufficientMoney);
  BM::CharacterData& record = *ctx.record;
  // Compares pointers, not ids, which works because the items were collected from this very
  // record. It must come before ReceiveEquipments, since HasRoomFor counted on the freed slots.
  std::erase_if(record.ingredients, [&](const std::shared_ptr<BM::Equipment>& held) {
    return held && std::find(items.begin(), items.end(), held) != items.end();
  });
  record.ReceiveEquipments(OneItem(reward), false);
  // Joins the consumed ids with commas and no trailing one, so the audit entry can name all five
  // items after they have left the record.
  std::string consumed;
  for (const auto& item : items) consumed += (consumed.empty() ? "" : ",") + item->id.str();
  BattleManagerLog::LogAudit(LogScope::Player, name, record.characterName.str(), BM::LogAction::MergeEvent,
                             "Season event merge|Event:" + std::string(KDR::EnumName(ctx.running)) +
                                 "|Currency:" + std::to_string(currencyId) + "|Consumed:" + consumed +
                                 "|Item:" + std::to_string(reward->itemId),
                             reward->id.str(), std::to_string(charged ? fee.value : 0));
  // A fee of 200 in Gold is charged but passed on as 0, because the last argument of
  // StoreAndAnswer counts premium currency only.
  const bool premium = currencyId == static_cast<int32_t>(CurrencyID::QMCoin);
  StoreAndAnswer(player, ctx, SeasonEventResponseType::Merge, reward, premium && charged ? fee.value : 0);
}

// Runs `then` with the PIN checked when a premium spend needs it, else at once; a wrong PIN is
// answered as the client expects and with the command's refusal.
void WithPremiumPin(PlayerBehavior& player, const std::string& name, bool premium, const Str& passCode,
                    std::string_view command, SeasonEventResponseType responseType,
                    std::function<void(PlayerBehavior&)> then) {
  // Without a hub no PIN can be checked, so the continuation runs directly; its own Load then
  // finds no hub and answers DataNotExist, and nothing is paid.
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!premium || !hub) return then(player);
  const std::string typed = passCode.IsNull() ? std::string() : passCode.str();
  // The result may come in a later frame, so the continuation is moved into the callback, and the
  // callback works on the player object it is handed instead of capturing the reference.
  player.ServerCheckWalletPin(*hub, name, typed, command,
                              [then = std::move(then), responseType](PlayerBehavior& owner, bool right) {
                                if (right) return then(owner);
                                // A wrong PIN sends two messages: this one for the PIN itself and
                                // the Answer below, which closes the roll or merge with
                                // InvalidPasscode.
                                owner.RpcWrongPassCode();
                                // Looked up again instead of captured, since the callback can run
                                // well after the outer function has returned.
                                const BM::IDataHub* h = platform::Service<BM::IDataHub>::Get();
                                const auto config = h ? h->GetGameDataConfig() : nullptr;
                                Answer(owner, config ? config->seasonEventType : SeasonEventType::None, responseType,
                                       ErrorCode::InvalidPasscode);
                              });
}

// These names tie a command together: the wrappers send under them, ServerAccountFor matches the
// token with them, and the PIN check receives them. ServeSeasonEventCalls repeats the same texts
// as literals, so a rename has to change both places.
constexpr std::string_view kCmdGetRollCost = "CmdGetRollCostSeasonEvent";
constexpr std::string_view kCmdRoll = "CmdRollSeasonEvent";
constexpr std::string_view kCmdMerge = "CmdMergeSeasonEvent";

}  // namespace

// ---- price rules

CurrencyData GetCostEventMerge(const GameDataConfig* config, int32_t currencyId) {
  // Starts at 0 in the requested currency, so a null config or an unknown currency yields a cost
  // that is not charged. The server therefore has to reject unsupported currencies before it
  // trusts this price.
  CurrencyData cost(0, currencyId);
  if (!config) return cost;
  switch (static_cast<CurrencyID>(currencyId)) {
    case CurrencyID::Gold: cost.value = config->MergeEventCostGold; break;
    case CurrencyID::Diamond: cost.value = config->MergeEventCostDiamond; break;
    case CurrencyID::QMCoin: cost.value = config->MergeEventCostQM; break;
    default: break;
  }
  return cost;
}

// With a base of 50 and three paid rolls the price is 53; with one free roll left it is 0,
// whatever the other two are. A negative free count is treated like 0.
CurrencyData GetRollCostEasterFestival(int32_t basePrice, int32_t paidRolls, int32_t freeRollsLeft) {
  if (freeRollsLeft >= 1) return CurrencyData(0, CurrencyID::QMCoin);
  return CurrencyData(KDR::Numeric::WrapAdd(basePrice, paidRolls), CurrencyID::QMCoin);
}

// Feeds the stored counters into the shared formula, so the early check and ExecuteRoll arrive at
// the same price as long as the record and config have not changed.
CurrencyData ServerGetRollCostEasterFestival(const GameDataConfig* config, const BM::CharacterData& record) {
  if (!config) return CurrencyData(0, CurrencyID::QMCoin);
  return GetRollCostEasterFestival(config->RollEventCostQMPermanent, record.numberRollSeasonEvent,
                                   record.numberRollSeasonEventFree);
}

// Uses the same formula as the server but the counters kept in the session, so the price shown is
// as current as the last ReceiveRollCost. It is for display; the server never reads it.
CurrencyData ClientGetRollCost() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  const ClientManager* session = ClientManager::Instance();
  if (!config || !session) return CurrencyData(0, CurrencyID::QMCoin);
  return GetRollCostEasterFestival(config->RollEventCostQMPermanent, session->GetNumberRollSeasonEvent(),
                                   session->GetNumberRollSeasonEventFree());
}

// ---- request wrappers

void RequestGetRollCostSeasonEvent(PlayerBehavior& player, int32_t apiToken) {
  // The first text names this wrapper with its parameter types, the second the command that the
  // server handles.
  player.SendRequest("System.Void PlayerBehavior::RequestGetRollCostSeasonEvent(System.Int32)",
                     PlayerCallRegistry::RequirePlayerSignature(kCmdGetRollCost), apiToken);
}

// The server refuses a numberRoll other than 1 and ignores the currency and event type, which are
// sent because the command's parameter list has them.
void RequestRollSeasonEvent(PlayerBehavior& player, int32_t numberRoll, int32_t currencyId,
                            SeasonEventType seasonEventType, int32_t apiToken, const std::string& passCode) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestRollSeasonEvent(System.Int32,System.Int32,"
      "KDR.DataModels.BaseModels.SeasonEventType,System.Int32,System.String)",
      PlayerCallRegistry::RequirePlayerSignature(kCmdRoll), numberRoll, currencyId, seasonEventType, apiToken,
      Str(passCode));
}

// The token comes before the event type here, the reverse of the roll request. The values must be
// sent in the order MergeSeasonEvent declares them.
void RequestMergeSeasonEvent(PlayerBehavior& player, const std::vector<std::string>& ingredients, int32_t currencyId,
                             int32_t apiToken, SeasonEventType seasonEventType, const std::string& passCode) {
  platform::List<Str> ids{};
  for (const std::string& id : ingredients) ids.push_back(Str(id));
  player.SendRequest(
      "System.Void PlayerBehavior::RequestMergeSeasonEvent(System.Collections.Generic.List`1<System.String>,"
      "System.Int32,System.Int32,KDR.DataModels.BaseModels.SeasonEventType,System.String)",
      PlayerCallRegistry::RequirePlayerSignature(kCmdMerge), ids, currencyId, apiToken, seasonEventType, Str(passCode));
}

// ---- server

void GetRollCostSeasonEvent(PlayerBehavior& player, int32_t apiToken) {
  // An account that cannot be resolved gives an empty name and ends in no reply at all, as does a
  // missing record.
  const std::string name = player.ServerAccountFor(apiToken, kCmdGetRollCost);
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub && !name.empty() ? hub->GetCharacterData(name) : nullptr;
  if (!record) return;
  // Sends the two counters, not a price; the client works the price out in ClientGetRollCost.
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetRollCostSeasonEvent"),
                     record->numberRollSeasonEvent, record->numberRollSeasonEventFree);
}

void RollSeasonEvent(PlayerBehavior& player, int32_t numberRoll, int32_t, SeasonEventType, int32_t apiToken,
                     Str passCode) {
  // The price, its currency and the event are the server's: only the count is the client's, and
  // the window always rolls once.
  const std::string name = player.ServerAccountFor(apiToken, kCmdRoll);
  // Without an account the command is dropped silently, whereas the refusals further down are
  // answered with a code.
  if (name.empty()) return;
  SpendContext ctx;
  if (const ErrorCode code = ctx.Load(name); code != ErrorCode::Success)
    return Answer(player, ctx.running, SeasonEventResponseType::Roll, code);
  // Tested after Load so that the refusal can name the running event.
  if (numberRoll != 1) return Answer(player, ctx.running, SeasonEventResponseType::Roll, ErrorCode::InvalidParams);
  // A first look that takes nothing: it spares the player a PIN prompt for a roll that cannot be
  // paid. ExecuteRoll computes the price again and does the charging.
  const CurrencyData price = ServerGetRollCostEasterFestival(ctx.config.get(), *ctx.record);
  const bool premium = SeasonEventMergeRules::IsChargeableCost(price.value);
  if (premium && !player.HaveEnoughMoney(&price))
    return Answer(player, ctx.running, SeasonEventResponseType::Roll, ErrorCode::InsufficientMoney);
  // The closure carries the account name alone. Handing over ctx would let the roll act on a
  // record and config read before the PIN check.
  WithPremiumPin(player, name, premium, passCode, kCmdRoll, SeasonEventResponseType::Roll,
                 [name](PlayerBehavior& owner) { ExecuteRoll(owner, name); });
}

void MergeSeasonEvent(PlayerBehavior& player, platform::List<Str> ingredients, int32_t currencyId, int32_t apiToken,
                      SeasonEventType, Str passCode) {
  const std::string name = player.ServerAccountFor(apiToken, kCmdMerge);
  if (name.empty()) return;
  SpendContext ctx;
  if (const ErrorCode code = ctx.Load(name); code != ErrorCode::Success)
    return Answer(player, ctx.running, SeasonEventResponseType::Merge, code);
  // Needed because GetCostEventMerge prices an unknown currency at 0, which would otherwise let
  // the merge through without a fee.
  if (!SeasonEventMergeRules::IsSupportedMergeCurrency(currencyId))
    return Answer(player, ctx.running, SeasonEventResponseType::Merge, ErrorCode::InvalidParams);
  // Filled only to validate the request before any PIN prompt; ExecuteMerge collects its own.
  std::vector<std::shared_ptr<BM::Equipment>> items;
  if (const ErrorCode code = CollectMergeItems(ctx, ingredients, items); code != ErrorCode::Success)
    return Answer(player, ctx.running, SeasonEventResponseType::Merge, code);
  const CurrencyData fee = GetCostEventMerge(ctx.config.get(), currencyId);
  if (SeasonEventMergeRules::IsChargeableCost(fee.value) && !player.HaveEnoughMoney(&fee))
    return Answer(player, ctx.running, SeasonEventResponseType::Merge, ErrorCode::InsufficientMoney);
  // Merges paid in Gold or Diamond, and those without a fee, go ahead without a PIN.
  const bool premium =
      currencyId == static_cast<int32_t>(CurrencyID::QMCoin) && SeasonEventMergeRules::IsChargeableCost(fee.value);
  // The ingredients are moved into the closure, so this has to stay the last use of the parameter.
  WithPremiumPin(player, name, premium, passCode, kCmdMerge, SeasonEventResponseType::Merge,
                 [name, ingredients = std::move(ingredients), currencyId](PlayerBehavior& owner) {
                   ExecuteMerge(owner, name, ingredients, currencyId);
                 });
}

// ---- client

void ReceiveRollCost(PlayerBehavior&, platform::RemoteClient*, int32_t paidRolls, int32_t freeRolls) {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  // Both counters are stored before the window is told, so a price asked for from OnGetRollCost
  // onwards already uses them.
  session->SetNumberRollSeasonEvent(paidRolls);
  session->SetNumberRollSeasonEventFree(freeRolls);
  if (UIManager* ui = UIManager::instance())
    if (ISeasonEventWindow* window = ui->FindViewWith<ISeasonEventWindow>()) window->OnGetRollCost();
}

void ReceiveSeasonEvent(PlayerBehavior&, platform::RemoteClient*, SeasonEventResponse response, int32_t premiumSpent) {
  if (UIManager* ui = UIManager::instance()) ui->HandleResponse(response);
  // Spending is reported from what the server took, never from the client's own price, with a UI
  // or without one.
  if (premiumSpent > 0)
    if (IAnalyticsManager* analytics = platform::Service<IAnalyticsManager>::Get())
      analytics->ReportPremiumSpending(premiumSpent, kSpendDestination);
}

}  // namespace SeasonEventCalls

// The static initialiser runs its lambda on the first call alone, and the language makes that hold
// across threads too. Later calls do nothing, so callers need not check whether the handlers are
// already registered.
void ServeSeasonEventCalls() {
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdGetRollCostSeasonEvent", &SeasonEventCalls::GetRollCostSeasonEvent);
    PlayerCallRegistry::Serve("CmdRollSeasonEvent", &SeasonEventCalls::RollSeasonEvent);
    PlayerCallRegistry::Serve("CmdMergeSeasonEvent", &SeasonEventCalls::MergeSeasonEvent);
    PlayerCallRegistry::Serve("RpcGetRollCostSeasonEvent", &SeasonEventCalls::ReceiveRollCost);
    PlayerCallRegistry::Serve("RpcSeasonEvent", &SeasonEventCalls::ReceiveSeasonEvent);
    return true;
  }();
  (void)served;
}
