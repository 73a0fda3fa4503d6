/*
 * Carries requests about a clan's pet stable from client to server, runs them there and sends the
 * result back to the asking player. A command loads the caller, the building and its live item
 * container into a StorageAsk, checks the rights and the egg, and only then changes items or egg
 * metas. An egg lives in two places that must stay in step: the item in the stable's container and
 * a meta in the building's boxSuggestions, matched by egg id. Successful changes are answered
 * through ReplyOnceStored, which reads the stable afresh after the store, while refusals are
 * answered at once without its contents. ServeClanPetStableCalls has to run before the calls can
 * be dispatched.
 */
#include "clans/protocol/ClanPetStableCommands.h"

#include <openssl/rand.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterItems.h"
#include "clans/protocol/ClanCommandSupport.h"
#include "clans/protocol/ClanStorageSteps.h"
#include "clans/rules/ClanStorageRules.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/ChatRecords.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "events/ClanEvents.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"

namespace ClanPetStableCommands {
namespace {

namespace BM = KDR::DataModels::BaseModels;
namespace DU = KDR::DataModel::Utils::DataUtils;
using BM::ErrorCode;
using Type = BM::ClanPetStableResponseType;
using ClanStorageSteps::StorageAsk;

// Turns a bare method name into the full signature the call registry uses. The names passed here
// must match those registered in ServeClanPetStableCalls.
std::string_view StableSignature(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

// The draws of the server: every one from the cryptographic source.
class CryptoStableDraws final : public PetStableDraws {
 public:
  // Half-open range: maxExclusive itself never comes out, and an empty or reversed range gives
  // minInclusive without drawing.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The subtraction is done in 64 bits because the width may not fit an int32_t: from INT32_MIN
    // to INT32_MAX it is 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // The limit is a multiple of span, so the accepted draws split evenly over the remainders.
    // With span 10, UINT64_MAX ends in 5 and the limit lies 5 below it; the six topmost values are
    // drawn again, as they would favour the remainders 0 to 5.
    uint64_t bits = Next();
    while (bits >= limit) bits = Next();
    // For the range 5 to 8 the span is 3, so a draw of 10 leaves remainder 1 and gives 6.
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(bits % span));
  }
  float Range(float minInclusive, float maxInclusive) override {
    // Written as a negated comparison so that a NaN bound also ends here and returns minInclusive,
    // which a plain "max <= min" test would let through.
    if (!(maxInclusive > minInclusive)) return minInclusive;
    // 24 bits over [0, 2^24]: both ends reachable.
    const uint64_t steps = uint64_t{1} << 24;
    // The modulus is steps + 1 because both ends count: remainder 0 gives 0.0 and remainder 2^24
    // gives exactly 1.0.
    const double unit = static_cast<double>(Next() % (steps + 1)) / static_cast<double>(steps);
    // For the range 1 to 3, a remainder of 2^23 makes unit 0.5 and the value 2.0.
    const double value = minInclusive + unit * (static_cast<double>(maxInclusive) - minInclusive);
    // The sum is compared in double before it is narrowed, so rounding cannot carry the result
    // past the upper bound.
    return value > maxInclusive ? maxInclusive : static_cast<float>(value);
  }

 private:
  static uint64_t Next() {
    uint64_t bits = 0;
    // RAND_bytes reports success with 1 alone. Throwing on anything else keeps the zero that bits
    // starts with from being used as a draw.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&bits), static_cast<int>(sizeof(bits))) != 1)
      throw std::runtime_error("pet stable draws: no random bytes");
    return bits;
  }
};

// Callers read the config without a null check: when the hub has none, they get a
// default-constructed one. The shared pointer keeps the settings alive while a command uses them.
std::shared_ptr<const BM::GameDataConfig> StableConfig(const BM::IDataHub& hub) {
  auto config = hub.GetGameDataConfig();
  return config ? config : std::make_shared<const BM::GameDataConfig>();
}

// Null when the building has no live object or that object has no inventory container. LoadStable
// refuses in that case, so code that runs after its success may dereference the result.
ICharacterItems* StableItems(const StorageAsk& ask) {
  return ask.object ? ask.object->GetItemContainer(ItemContainerKind::Inventory) : nullptr;
}

// The pet stable's clan chat line, its text carrying the item placeholder the chat fills in.
void PostStableLine(PlayerBehavior& player, const StorageAsk& ask, BM::ChatID kind, const BM::Equipment* item,
                    std::string_view doing) {
  // The line starts with the actor's name, for example "Ann fed {PetStableItem}". The item may be
  // null, as for a failed hatch, whose text then carries no placeholder.
  const std::string actor = ask.caller.character->characterName.str();
  std::string text = actor;
  text += " ";
  text += doing;
  ClanStorageSteps::PostClanLineOnceStored(*ask.caller.hub, player, ask.caller.name, kind, item, actor,
                                           std::move(text));
}

// The stable as it is now: its eggs, pets and well-formed egg metas.
ClanPetStableResponse Reply(Type type, ErrorCode code, const Str& buildingId, const StorageAsk* ask) {
  ClanPetStableResponse response;
  response.Type = type;
  response.ErrorCode = code;
  response.BuildingId = buildingId;
  response.Eggs = BM::EquipmentList();
  response.Pets = BM::EquipmentList();
  response.EggMetas = platform::List<std::shared_ptr<BM::BoxSuggestion>>();
  // Refusals pass a null ask: the reply then holds the code and building id with empty lists, so a
  // caller without access learns nothing of the contents.
  if (!ask) return response;
  if (ICharacterItems* items = StableItems(*ask))
    for (const auto& item : items->GetEquipments()) {
      // The reply gets its own Equipment objects, so it does not share the container's item
      // objects.
      if (ClanPetStableHelper::IsEgg(item.get())) response.Eggs.push_back(std::make_shared<BM::Equipment>(*item));
      if (ClanPetStableHelper::IsPet(item.get())) response.Pets.push_back(std::make_shared<BM::Equipment>(*item));
    }
  for (auto& meta : ClanPetStableHelper::GetEggMetas(ask->building.get())) response.EggMetas.push_back(std::move(meta));
  return response;
}

void Send(PlayerBehavior& player, const ClanPetStableResponse& response) {
  player.SendToOwner(StableSignature("TargetClanPetStableResult"), response);
}

// The sender, its clan's stable and the storage access; Success or the refusal's code.
ErrorCode LoadStable(PlayerBehavior& player, int32_t apiToken, std::string_view command, const Str& buildingId,
                     StorageAsk& ask) {
  // The checks run as a chain in which the first failure wins. Each later test needs the earlier
  // success, since ask.building is dereferenced right after the load.
  ErrorCode code = ClanStorageSteps::LoadStorage(player, apiToken, command, buildingId, true, ask);
  if (code == ErrorCode::Success && ask.building->cardId != ClanStorageRules::kPetStableMobId)
    code = ErrorCode::ItemTypeMismatch;
  if (code == ErrorCode::Success && !ClanStorageSteps::MayUseStorage(ask, player))
    code = ErrorCode::DontHavePermissionToDoAction;
  if (code == ErrorCode::Success && !StableItems(ask)) code = ErrorCode::BuildingNotFound;
  // Refusals are logged here, which is why the commands send a failed LoadStable straight back
  // instead of passing it through their own logging refuse.
  if (code != ErrorCode::Success)
    ClanStorageSteps::LogRefusal(command, ask.caller.name, code, "pet stable", buildingId.str());
  return code;
}

// The stable's egg with its meta.
struct StableEgg {
  ICharacterItems::EquipmentPtr egg;
  std::shared_ptr<BM::BoxSuggestion> meta;
};

// Needs an ask that LoadStable accepted, as the container is dereferenced unchecked. InvalidParams
// means the id names no egg in the stable; InvalidState means the egg is there but has no meta, so
// its care time is unknown. In that second case found.egg is already set, so callers must go by
// the code.
ErrorCode FindEgg(const StorageAsk& ask, const Str& eggId, StableEgg& found) {
  found.egg = StableItems(ask)->FindEquipment(eggId.str());
  if (!ClanPetStableHelper::IsEgg(found.egg.get())) return ErrorCode::InvalidParams;
  found.meta = ClanPetStableHelper::GetEggMeta(ask.building.get(), eggId.str());
  if (!found.meta) return ErrorCode::InvalidState;
  return ErrorCode::Success;
}

// The stored change is answered with the stable as it is then.
void ReplyOnceStored(PlayerBehavior& player, BM::IDataHub& hub, Type type, const Str& buildingId,
                     BM::Equipment* updatedEgg, BM::Equipment* hatchedPet) {
  // Copied now because the reply goes out later: the player gets the egg or pet as this command
  // left it, whatever happens to the item in between. Put, feed and speed-up pass an egg, hatch
  // passes a pet, and the other one stays null.
  auto egg = updatedEgg ? std::make_shared<BM::Equipment>(*updatedEgg) : nullptr;
  auto pet = hatchedPet ? std::make_shared<BM::Equipment>(*hatchedPet) : nullptr;
  ClanCommandSupport::OnceClanChangeStored(
      hub, player,
      [type, buildingId, egg, pet](PlayerBehavior& p) {
        // The callback runs after the command has returned, so it captures values and looks up
        // hub, building and live object again by id. Those three fields are all that Reply reads
        // from the ask.
        StorageAsk ask;
        ask.caller.hub = platform::Service<BM::IDataHub>::Get();
        ask.building = ask.caller.hub ? ask.caller.hub->GetCharacterData(buildingId.str()) : nullptr;
        ask.object = ask.caller.hub
                         ? dynamic_cast<PlayerBehavior*>(ask.caller.hub->FindPlayerBehavior(buildingId.str()))
                         : nullptr;
        ClanPetStableResponse response = Reply(type, ErrorCode::Success, buildingId, &ask);
        response.UpdatedEgg = egg;
        response.HatchedPet = pet;
        Send(p, response);
      },
      [type, buildingId](PlayerBehavior& p) { Send(p, Reply(type, ErrorCode::UnknownError, buildingId, nullptr)); });
}

// Runs in two passes. The first, with pinRight false, makes the checks and hands the PIN over; the
// second, with pinRight true, starts again from LoadStable and goes on to pay and apply. The
// repeat matters because the egg, the rights or the clock may have changed while the PIN was being
// checked.
void SpeedUpStep(PlayerBehavior& player, const Str& buildingId, const Str& eggId, int32_t apiToken,
                 const Str& walletPassCode, bool pinRight) {
  constexpr std::string_view command = "CmdSpeedUpClanPetEgg";
  StorageAsk ask;
  const auto refuse = [&](ErrorCode code) { Send(player, Reply(Type::SpeedUpEgg, code, buildingId, nullptr)); };
  if (ErrorCode code = LoadStable(player, apiToken, command, buildingId, ask); code != ErrorCode::Success)
    return refuse(code);
  StableEgg found;
  if (ErrorCode code = FindEgg(ask, eggId, found); code != ErrorCode::Success) return refuse(code);
  const auto config = StableConfig(*ask.caller.hub);
  platform::DateTime careEnd;
  // The new care end is held in careEnd and handed to ApplySpeedUp only after payment. The first
  // pass discards its value, and the second works it out again from the current time.
  const ErrorCode check = ClanPetStableHelper::TryGetSpeedUpCareEnd(
      found.meta.get(), ClanCommandSupport::HubNowUtc(*ask.caller.hub), config->clanPetStableHatchWaitDurationSeconds,
      config->clanPetStableSpeedUpDurationSeconds, ClanPetStableHelper::GetCareStandard(found.egg.get()),
      config->clanPetStableMaxCareStandard, careEnd);
  if (check != ErrorCode::Success) {
    ClanStorageSteps::LogRefusal(command, ask.caller.name, check, "egg", eggId.str());
    return refuse(check);
  }
  // Reached after the rights, egg and timing checks, so a request that would be refused anyway
  // never gets as far as the PIN.
  if (!pinRight) {
    // The PIN is checked off the frame; the command then runs again on the records of that frame.
    player.ServerCheckWalletPin(*ask.caller.hub, ask.caller.name,
                                walletPassCode.IsNull() ? std::string() : walletPassCode.str(), command,
                                [buildingId, eggId, apiToken](PlayerBehavior& p, bool right) {
                                  // The PIN is not passed on, since the pass with pinRight true
                                  // does not read it. Building, egg and token travel as captured
                                  // values.
                                  if (right) return SpeedUpStep(p, buildingId, eggId, apiToken, Str(), true);
                                  p.RpcWrongPassCode();
                                  Send(p, Reply(Type::SpeedUpEgg, ErrorCode::InvalidPasscode, buildingId, nullptr));
                                });
    return;
  }
  // A negative setting counts as free: -5 becomes 0, and PayCost is then not called at all.
  const int32_t price = std::max(0, config->clanPetStableSpeedUpCostQM);
  // Payment is the last step that can refuse, so nobody is charged for a speed-up that a later
  // check turns down.
  if (price > 0 && !player.PayCost(BM::CurrencyData(price, BM::CurrencyID::QMCoin))) {
    ClanStorageSteps::LogRefusal(command, ask.caller.name, ErrorCode::InsufficientMoney, "the speed-up's price");
    return refuse(ErrorCode::InsufficientMoney);
  }
  ClanPetStableHelper::ApplySpeedUp(found.meta.get(), careEnd);
  ask.caller.hub->SaveCharacterData(*ask.building);
  ReplyOnceStored(player, *ask.caller.hub, Type::SpeedUpEgg, buildingId, found.egg.get(), nullptr);
}

}  // namespace

// ---- client: the request wrappers

void RequestGetClanPetStable(PlayerBehavior& player, const std::string& buildingId, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestGetClanPetStable(System.String,System.Int32)",
                     StableSignature("CmdGetClanPetStable"), Str(buildingId), apiToken);
}

void RequestPutEggToClanPetStable(PlayerBehavior& player, const std::string& buildingId, const std::string& eggId,
                                  int32_t apiToken) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestPutEggToClanPetStable(System.String,System.String,System.Int32)",
      StableSignature("CmdPutEggToClanPetStable"), Str(buildingId), Str(eggId), apiToken);
}

void RequestFeedClanPetEgg(PlayerBehavior& player, const std::string& buildingId, const std::string& eggId,
                           const std::vector<std::string>& ingredientIds, int32_t apiToken) {
  // The ids are repacked into the list type the server command takes, in the order given and with
  // duplicates left in; CmdFeedClanPetEgg is what rejects those.
  Ids ids;
  for (const std::string& id : ingredientIds) ids.push_back(Str(id));
  player.SendRequest(
      "System.Void PlayerBehavior::RequestFeedClanPetEgg(System.String,System.String,"
      "System.Collections.Generic.List`1<System.String>,System.Int32)",
      StableSignature("CmdFeedClanPetEgg"), Str(buildingId), Str(eggId), ids, apiToken);
}

// The pass code is the last argument here, after the token, and the order must match both the
// signature text and CmdSpeedUpClanPetEgg's parameters.
void RequestSpeedUpClanPetEgg(PlayerBehavior& player, const std::string& buildingId, const std::string& eggId,
                              int32_t apiToken, const std::string& walletPassCode) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestSpeedUpClanPetEgg(System.String,System.String,System.Int32,System.String)",
      StableSignature("CmdSpeedUpClanPetEgg"), Str(buildingId), Str(eggId), apiToken, Str(walletPassCode));
}

void RequestHatchClanPetEgg(PlayerBehavior& player, const std::string& buildingId, const std::string& eggId,
                            int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestHatchClanPetEgg(System.String,System.String,System.Int32)",
                     StableSignature("CmdHatchClanPetEgg"), Str(buildingId), Str(eggId), apiToken);
}

// ---- server

void CmdGetClanPetStable(PlayerBehavior& player, Str buildingId, int32_t apiToken) {
  StorageAsk ask;
  // Every member may look into the stable; the rest asks for the storage access.
  ErrorCode code = ClanStorageSteps::LoadStorage(player, apiToken, "CmdGetClanPetStable", buildingId, true, ask);
  // Repeats LoadStable's card check, because this command bypasses LoadStable and its storage
  // access test.
  if (code == ErrorCode::Success && ask.building->cardId != ClanStorageRules::kPetStableMobId)
    code = ErrorCode::ItemTypeMismatch;
  // Metas of eggs that left the stable (taken as loot, say) are dropped for good.
  if (code == ErrorCode::Success && ClanPetStableHelper::CleanupInvalidEggMetas(ask.building.get(), StableItems(ask)))
    ask.caller.hub->SaveCharacterData(*ask.building);
  Send(player, Reply(Type::Get, code, buildingId, code == ErrorCode::Success ? &ask : nullptr));
}

// Moves an egg from the sender's bag to the stable and starts its care time. All checks come
// before the move, and the meta is written after it, so a refused move leaves no meta for an egg
// that never arrived.
void CmdPutEggToClanPetStable(PlayerBehavior& player, Str buildingId, Str eggId, int32_t apiToken) {
  constexpr std::string_view command = "CmdPutEggToClanPetStable";
  StorageAsk ask;
  const auto refuse = [&](ErrorCode code, std::string_view why, std::string_view subject = {}) {
    ClanStorageSteps::LogRefusal(command, ask.caller.name, code, why, subject);
    Send(player, Reply(Type::PutEgg, code, buildingId, nullptr));
  };
  if (ErrorCode code = LoadStable(player, apiToken, command, buildingId, ask); code != ErrorCode::Success)
    return Send(player, Reply(Type::PutEgg, code, buildingId, nullptr));
  ICharacterItems* bag = player.GetItemContainer(ItemContainerKind::Inventory);
  ICharacterItems* stable = StableItems(ask);
  const std::string id = eggId.str();
  // An empty id is never looked up; it ends in the same "no egg" refusal as a missing bag.
  const auto egg = bag && !id.empty() ? bag->FindEquipment(id) : nullptr;
  if (!ClanPetStableHelper::IsEgg(egg.get())) return refuse(ErrorCode::InvalidParams, "no egg", id);
  if (!ClanStorageSteps::IsFree(*egg)) return refuse(ErrorCode::InvalidState, "locked or trading:", id);
  // Ids are the key for both items and metas, so a second item under the same id would make later
  // lookups ambiguous.
  if (stable->FindEquipment(id)) return refuse(ErrorCode::InvalidState, "the stable holds", id);
  // Equality already means full: with 10 slots and 10 items the egg is refused, with 9 it takes
  // the last slot.
  if (stable->ItemCount() >= ClanStorageSteps::StorageSlots(*ask.building, ItemContainerKind::Inventory))
    return refuse(ErrorCode::InvalidState, "the stable is full");
  if (!ClanStorageSteps::MoveWhole(*bag, *stable, egg, BM::EquipmentState::Inventory))
    return refuse(ErrorCode::UnknownError, "the stable refused");
  const auto config = StableConfig(*ask.caller.hub);
  // An egg that was taken out and is put back may still have its old meta if no
  // CmdGetClanPetStable cleaned up in between. Removing it first keeps one meta per egg and starts
  // the care time anew.
  ClanPetStableHelper::RemoveEggMeta(ask.building.get(), id);
  auto meta = ClanPetStableHelper::CreateEggMeta(*egg, ClanCommandSupport::HubNowUtc(*ask.caller.hub),
                                                 config->clanPetStableCareDurationSeconds);
  // The stable's slots name the member who put each egg in.
  if (ask.caller.character) meta->ownerCharacterName = ask.caller.character->characterName;
  ask.building->boxSuggestions.push_back(std::move(meta));
  ask.caller.hub->SaveCharacterData(*ask.building);
  // Looked up again in the stable, so the reply and the chat line show the item as it stands there
  // after the move.
  const auto placed = stable->FindEquipment(id);
  ReplyOnceStored(player, *ask.caller.hub, Type::PutEgg, buildingId, placed.get(), nullptr);
  PostStableLine(player, ask, BM::ChatID::PutEggToPetStable, placed.get(), "put {PetStableItem} in the pet stable");
}

// Uses up ingredients from the sender's bag to improve an egg's stats. The egg's meta, and with it
// the care time, is not touched.
void CmdFeedClanPetEgg(PlayerBehavior& player, Str buildingId, Str eggId, Ids ingredientIds, int32_t apiToken) {
  constexpr std::string_view command = "CmdFeedClanPetEgg";
  StorageAsk ask;
  const auto refuse = [&](ErrorCode code, std::string_view why, std::string_view subject = {}) {
    ClanStorageSteps::LogRefusal(command, ask.caller.name, code, why, subject);
    Send(player, Reply(Type::FeedEgg, code, buildingId, nullptr));
  };
  if (ErrorCode code = LoadStable(player, apiToken, command, buildingId, ask); code != ErrorCode::Success)
    return Send(player, Reply(Type::FeedEgg, code, buildingId, nullptr));
  StableEgg found;
  if (ErrorCode code = FindEgg(ask, eggId, found); code != ErrorCode::Success) return refuse(code, "no egg");
  const auto now = ClanCommandSupport::HubNowUtc(*ask.caller.hub);
  const auto config = StableConfig(*ask.caller.hub);
  // Only the Invalid phase is turned away, so an egg that is already ready to hatch can still be
  // fed to raise its care standard.
  if (ClanPetStableHelper::GetEggPhase(found.meta.get(), now, config->clanPetStableHatchWaitDurationSeconds) ==
      ClanPetStableEggPhase::Invalid)
    return refuse(ErrorCode::InvalidState, "the egg's care has no end");
  // Every ingredient is checked before any is used: all are fed, or none.
  ICharacterItems* bag = player.GetItemContainer(ItemContainerKind::Ingredient);
  if (!bag || ingredientIds.IsNull() || ingredientIds.empty())
    return refuse(ErrorCode::InvalidParams, "no ingredients");
  // Catches an id sent twice, which would otherwise add one item's stats two times. For the ids a,
  // b, a the third insert fails and the whole request is refused with nothing used.
  std::set<std::string> seen;
  std::vector<ICharacterItems::EquipmentPtr> fed;
  for (const Str& ingredientId : ingredientIds) {
    const std::string id = ingredientId.str();
    const auto item = id.empty() || !seen.insert(id).second ? nullptr : bag->FindEquipment(id);
    if (!item || !ClanStorageSteps::IsFree(*item)) return refuse(ErrorCode::InvalidParams, "ingredient", id);
    fed.push_back(item);
  }
  // The stats are applied to a copy, and the stable's own egg is replaced only when ResetEquipment
  // takes the finished one. The care standard is read from the egg item, so this is what moves it.
  auto egg = std::make_shared<BM::Equipment>(*found.egg);
  for (const auto& item : fed) ClanPetStableHelper::ApplyIngredientStatsToEgg(egg.get(), item.get());
  // Removal waits until the stats are applied, and works from the list of checked items rather
  // than the raw ids of the request.
  for (const auto& item : fed) bag->RemoveEquipment(item->id.str());
  StableItems(ask)->ResetEquipment(egg);
  ReplyOnceStored(player, *ask.caller.hub, Type::FeedEgg, buildingId, egg.get(), nullptr);
  PostStableLine(player, ask, BM::ChatID::CarePetStableEgg, egg.get(), "fed {PetStableItem}");
}

// Enters with pinRight false; the flag is not part of the call, so a client cannot claim that its
// PIN was already checked.
void CmdSpeedUpClanPetEgg(PlayerBehavior& player, Str buildingId, Str eggId, int32_t apiToken, Str walletPassCode) {
  SpeedUpStep(player, buildingId, eggId, apiToken, walletPassCode, false);
}

// Replaces a ready egg with a new pet in the same stable. The pet is built completely, random
// draws included, before the egg is removed, so a refusal or a failed draw up to then leaves the
// egg and its meta in place.
void CmdHatchClanPetEgg(PlayerBehavior& player, Str buildingId, Str eggId, int32_t apiToken) {
  constexpr std::string_view command = "CmdHatchClanPetEgg";
  StorageAsk ask;
  const auto refuse = [&](ErrorCode code, std::string_view why, std::string_view subject = {}) {
    ClanStorageSteps::LogRefusal(command, ask.caller.name, code, why, subject);
    Send(player, Reply(Type::HatchEgg, code, buildingId, nullptr));
  };
  if (ErrorCode code = LoadStable(player, apiToken, command, buildingId, ask); code != ErrorCode::Success)
    return Send(player, Reply(Type::HatchEgg, code, buildingId, nullptr));
  StableEgg found;
  if (ErrorCode code = FindEgg(ask, eggId, found); code != ErrorCode::Success) return refuse(code, "no egg");
  const auto config = StableConfig(*ask.caller.hub);
  const auto now = ClanCommandSupport::HubNowUtc(*ask.caller.hub);
  if (ClanPetStableHelper::GetEggPhase(found.meta.get(), now, config->clanPetStableHatchWaitDurationSeconds) !=
      ClanPetStableEggPhase::ReadyToHatch)
    return refuse(ErrorCode::InvalidState, "the egg is not ready");
  // Tested after the phase, so this refusal concerns eggs whose waiting is over. The egg stays in
  // the stable and can be fed and tried again.
  if (!ClanPetStableHelper::IsCareStandardMet(ClanPetStableHelper::GetCareStandard(found.egg.get()),
                                              config->clanPetStableMaxCareStandard)) {
    refuse(ErrorCode::NotEnoughStandardPointRequire, "the care standard is not met");
    return PostStableLine(player, ask, BM::ChatID::HatchPetStableEggFailed, nullptr,
                          "could not hatch an egg: its care standard is too low");
  }
  CryptoStableDraws crypto;
  // A PetStableDraws registered as a service takes precedence, which makes the outcome
  // controllable from outside; otherwise the local cryptographic draws serve for this one hatch.
  PetStableDraws* bound = platform::Service<PetStableDraws>::Get();
  PetStableDraws& draws = bound ? *bound : crypto;
  const int32_t petId = ClanPetStableHelper::GetHatchPetItemId(found.egg.get(), draws);
  // A negative id means that no pet belongs to this egg.
  if (petId < 0) return refuse(ErrorCode::ItemTypeMismatch, "the egg's card hatches no pet");
  // The generator handed to the Equipment constructor is seeded from the same draws. The range
  // starts at 0, so the cast to unsigned changes no value.
  platform::RandomGenerator rolls(static_cast<uint32_t>(draws.Range(0, INT32_MAX)));
  auto pet = std::make_shared<BM::Equipment>(petId, found.egg->rareType, false, &rolls);
  const auto stats = ClanPetStableHelper::CreateHatchedPetStats(found.egg.get(), config.get(), draws);
  // Whatever stats the constructor gave the pet are discarded; the hatched ones, derived from the
  // egg and the config, take their place.
  pet->stats = BM::StatValueList();
  for (const auto& stat : stats) pet->stats.push_back(std::make_shared<BM::StatValue>(stat));
  pet->state = BM::EquipmentState::Inventory;
  ICharacterItems* stable = StableItems(ask);
  // Checked while the egg is still there: a pet without an id, or with one already in use, could
  // not be found reliably afterwards.
  if (pet->id.empty() || stable->FindEquipment(pet->id.str())) return refuse(ErrorCode::UnknownError, "no pet id");
  // The egg leaves before the pet enters, so a full stable can still hatch: 10 of 10 items become
  // 9, then 10 again. That is why no slot check is needed here.
  if (!stable->RemoveEquipment(eggId.str())) return refuse(ErrorCode::UnknownError, "the egg stayed");
  stable->AddEquipment(pet);
  // The meta goes with the egg; left behind, it would describe an egg that no longer exists until
  // the next CmdGetClanPetStable dropped it.
  ClanPetStableHelper::RemoveEggMeta(ask.building.get(), eggId.str());
  ask.caller.hub->SaveCharacterData(*ask.building);
  ReplyOnceStored(player, *ask.caller.hub, Type::HatchEgg, buildingId, nullptr, pet.get());
  PostStableLine(player, ask, BM::ChatID::HatchPetStableEgg, pet.get(), "hatched {PetStableItem}");
}

// ---- client: the reply body

void TargetClanPetStableResult(PlayerBehavior&, platform::RemoteClient*, ClanPetStableResponse response) {
  // Passes the reply on as an event, so whoever listens must read Type to tell which request it
  // answers, and ErrorCode before relying on the lists.
  PlayerBehaviorRaise::TargetClanPetStableResult(response);
}

void ServeClanPetStableCalls() {
  // The initializer of a function-local static runs once even with concurrent callers, so repeated
  // calls do not register the handlers again.
  static const bool served = [] {
    // The wire types come first, so they are known before any handler that sends or receives them
    // is registered.
    BM::RegisterClanBuildingWireTypes();
    PlayerCallRegistry::Serve("CmdGetClanPetStable", &CmdGetClanPetStable);
    PlayerCallRegistry::Serve("CmdPutEggToClanPetStable", &CmdPutEggToClanPetStable);
    PlayerCallRegistry::Serve("CmdFeedClanPetEgg", &CmdFeedClanPetEgg);
    PlayerCallRegistry::Serve("CmdSpeedUpClanPetEgg", &CmdSpeedUpClanPetEgg);
    PlayerCallRegistry::Serve("CmdHatchClanPetEgg", &CmdHatchClanPetEgg);
    PlayerCallRegistry::Serve("TargetClanPetStableResult", &TargetClanPetStableResult);
    return true;
  }();
  (void)served;
}

}  // namespace ClanPetStableCommands
