/*
 * Lets a trap's owner pay diamonds to bring an exploded trap back. CmdRepairTrap turns the call's
 * token into an account name, takes a snapshot of the trap and hands over to LogicRepairTrap,
 * which checks, charges and completes the repair. A refusal is answered at once; a success is
 * answered only when the data hub reports whether the record was stored, and a failed store puts
 * the trap back from the snapshot. ServeTrapCalls registers the command and its reply under their
 * call names.
 */
#include "mobs/TrapRepair.h"

#include <cmath>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "events/ports/ILocalPlayer.h"
#include "mobs/TrapBehavior.h"
#include "mobs/TrapRuntimeRegistry.h"
#include "mobs/TrapService.h"
#include "platform/engine/Service.h"
#include "platform/replication/SideGuards.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
using TrapRepair::TrapRepairResult;
using TrapState = TrapBehavior::TrapState;

// ---- the trap's side

platform::Vector2 TrapBehavior::RepairCentre() const {
  // The middle of the trigger area can lie away from the object's position, so the range is
  // measured from the area when there is one.
  if (const platform::Collider2D* area = TriggerCollider()) return area->WorldCenter();
  return Position2D();
}

bool TrapBehavior::IsWithinRepairRange(platform::Vector2 playerPosition) const {
  const platform::Vector2 centre = RepairCentre();
  const float dx = playerPosition.x - centre.x, dy = playerPosition.y - centre.y;
  // The radius is a replicated value, so a client can run the same test as the server. The edge is
  // within: with radius 2, an offset of (0, 2) gives 4 against 4.
  const float radius = repairInteractionRadius.Value();
  return dx * dx + dy * dy <= radius * radius;
}

bool TrapBehavior::IsWithinRepairRange(const CharacterBehavior* player) const {
  // Lands are compared first, because close coordinates on another land do not mean the player is
  // near.
  if (!player || player->GetLandType() != GetLandType()) return false;
  return IsWithinRepairRange(player->Position2D());
}

bool TrapBehavior::CanRepair(const PlayerBehavior* player) const {
  if (!platform::GuardServer("System.Boolean TrapBehavior::CanRepair(PlayerBehavior)")) return false;
  // Both limits are strict. With a maximum of 3, counts 0, 1 and 2 may be repaired and 3 may not;
  // at the very second of the deadline it is already too late.
  return player && player->userName.Value() == ownerCharacterId.Value() && player->GetHealth() > 0 &&
         state.Value() == TrapState::AwaitingRepair && IsRepairable() && repairCount.Value() < MaxRepair() &&
         UnixNow() < repairDeadlineUnixSeconds.Value() && IsWithinRepairRange(player);
}

namespace {

// Shared by sending and serving, so the two sides cannot drift apart in the name.
constexpr std::string_view kTargetRepairTrapResult = "TargetRepairTrapResult";

void SendRepairResult(PlayerBehavior& player, TrapRepairResult result) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature(kTargetRepairTrapResult), result);
}

// What a repair changes on the trap, to put back when the record could not be stored.
struct TrapRepairState {
  int32_t repairCount = 0;
  int64_t deadline = 0;
  double armedAt = 0, expiresAt = 0;
  // Has to be taken before the repair runs, because CompleteRepair changes the trap.
  static TrapRepairState Of(const TrapBehavior& trap) {
    return {trap.repairCount.Value(), trap.repairDeadlineUnixSeconds.Value(), trap.armedAtNetworkTime.Value(),
            trap.expiresAtNetworkTime.Value()};
  }
  void PutBack(TrapBehavior& trap) const {
    trap.repairCount = repairCount;
    trap.repairDeadlineUnixSeconds = deadline;
    trap.armedAtNetworkTime = armedAt;
    trap.expiresAtNetworkTime = expiresAt;
    // State, health and trigger are not in the snapshot: CanRepair lets a repair start only from
    // AwaitingRepair, so they go back to fixed values.
    trap.state = TrapState::AwaitingRepair;
    trap.SetHealth(0);
    trap.SetTriggerEnabled(true);
  }
};

}  // namespace

TrapRepairResult TrapRepair::LogicRepairTrap(PlayerBehavior& player, std::string_view userName,
                                             std::string_view trapId) {
  if (!platform::GuardServer(
          "KDR.DataModels.BaseModels.TrapRepairResult PlayerBehavior::LogicRepairTrap(System.String)"))
    return TrapRepairResult::Success;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub || hub->IsMaintenance() || player.GetHealth() < 1 || !player.gameObject().activeInHierarchy())
    return TrapRepairResult::Unavailable;
  TrapRuntimeRegistry* registry = TrapService::Registry();
  TrapBehavior* trap = nullptr;
  if (!registry || !registry->TryGetById(trapId, trap) || !trap) return TrapRepairResult::NotRepairable;
  // The account name must match both the trap's owner and the player object, so a call cannot act
  // for another player's trap.
  if (userName.empty() || trap->OwnerCharacterId() != userName || player.userName.Value() != userName)
    return TrapRepairResult::NotOwner;
  // CanRepair tests the range too; asking here first gives a player who is too far away OutOfRange
  // instead of the general NotRepairable.
  if (!trap->IsWithinRepairRange(&player)) return TrapRepairResult::OutOfRange;
  if (!trap->CanRepair(&player)) return TrapRepairResult::NotRepairable;
  // The cost is a negative amount, -10 diamonds. The same object serves the check and the charge,
  // so the two cannot differ.
  const BM::CurrencyData price(-TrapBehavior::RepairDiamondCost, BM::CurrencyID::Diamond);
  const auto record = hub->GetCharacterData(userName);
  // A missing character record is also reported as InsufficientDiamond, before anything is
  // charged.
  if (!record || !hub->HaveEnoughCurrencyData(userName, price, false)) return TrapRepairResult::InsufficientDiamond;
  // Every refusal has returned by now, so a refused repair costs nothing. Keep new checks above
  // this line, and the save below after both the charge and the repair.
  hub->AddCurrencyData(userName, price, false, true);
  trap->CompleteRepair();
  hub->SaveCharacterData(*record);
  BattleManagerLog::Log(BattleManagerLog::GameLogType::Debug,
                        "[Trap][Repaired] TrapId=" + trap->trapId() + " NetId=" + std::to_string(trap->netId()) +
                            " RepairCount=" + std::to_string(trap->RepairCount()) +
                            " DiamondCost=" + std::to_string(TrapBehavior::RepairDiamondCost));
  return TrapRepairResult::Success;
}

void TrapRepair::RequestRepairTrap(PlayerBehavior& player, const std::string& trapId, int32_t apiToken) {
  player.LocalPlayer().RequestRepairTrap(trapId, apiToken);
}

void TrapRepair::CmdRepairTrap(PlayerBehavior& player, platform::Str trapId, int32_t apiToken) {
  const std::string name = player.ServerAccountFor(apiToken, "CmdRepairTrap");
  // An empty name means the token gave no account, so neither the registry nor the trap is
  // touched.
  if (name.empty()) return SendRepairResult(player, TrapRepairResult::InvalidRequest);
  // Found again by id in the registry; nothing of the trap is taken from the arguments.
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  TrapRuntimeRegistry* registry = TrapService::Registry();
  TrapBehavior* before = nullptr;
  if (registry) registry->TryGetById(trapId.str(), before);
  // Taken before LogicRepairTrap, which would overwrite these values. For an unknown trap the
  // snapshot is blank and goes unused, since the repair is then refused.
  const TrapRepairState previous = before ? TrapRepairState::Of(*before) : TrapRepairState{};
  const TrapRepairResult result = LogicRepairTrap(player, name, trapId.str());
  if (result != TrapRepairResult::Success) return SendRepairResult(player, result);
  // The callback may run after the player or the trap is gone, so it holds Refs and tests them
  // instead of keeping raw pointers.
  hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), trap = platform::Ref<TrapBehavior>(before),
                   previous](bool stored) {
    // Only a trap still active at runtime is put back; one removed in the meantime is left alone.
    if (!stored)
      if (TrapBehavior* t = trap.get(); t && TrapRuntimeRegistry::IsRuntimeTrapActive(t)) previous.PutBack(*t);
    if (PlayerBehavior* owner = ref.get())
      SendRepairResult(*owner, stored ? TrapRepairResult::Success : TrapRepairResult::Unavailable);
  });
}

void TrapRepair::TargetRepairTrapResult(PlayerBehavior&, platform::RemoteClient*, TrapRepairResult result) {
  if (UIManager* ui = UIManager::instance()) ui->OnRepairTrapResult(result);
}

void TrapRepair::ServeTrapCalls() {
  // The static initialiser runs once, so calling this again does not register the handlers a
  // second time.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdRepairTrap", &TrapRepair::CmdRepairTrap);
    PlayerCallRegistry::Serve(kTargetRepairTrapResult, &TrapRepair::TargetRepairTrapResult);
    return true;
  }();
  (void)served;
}
