/*
 * Binds a player's map counters to the network and to the events raised when some of them change.
 * The constructor attaches the hooks, and the Network writers store a value and, on a host, run
 * the same hook. Both serialising directions handle the CharacterMap part first and then walk one
 * shared variable list, which keeps them in step.
 */
#include "characters/PlayerMap.h"

#include <array>

#include "characters/SyncParts.h"
#include "events/ClanEvents.h"
#include "events/QuestEvents.h"

PlayerMap::PlayerMap() {
  // The hooks capture this, so the object must stay at its address while they can run.
  syncClanPurchasePet.SetHook([this](int32_t o, int32_t n) { HookClanPurchasePet(o, n); });
  clanScore.SetHook([this](int32_t o, int32_t n) { HookClanScore(o, n); });
  progress.SetHook([this](int32_t o, int32_t n) { OnProgressChanged(o, n); });
}

void PlayerMap::NetworksyncClanPurchasePet(int32_t value) {
  // An equal value returns early without the hook; on a host, a change from 3 to 5 stores 5, then
  // calls the hook with (3, 5).
  characters::SetWithHostHook(syncClanPurchasePet, value, IsHost(),
                              [this](int32_t o, int32_t n) { HookClanPurchasePet(o, n); });
}
void PlayerMap::NetworkclanScore(int32_t value) {
  characters::SetWithHostHook(clanScore, value, IsHost(), [this](int32_t o, int32_t n) { HookClanScore(o, n); });
}
void PlayerMap::Networkprogress(int32_t value) {
  characters::SetWithHostHook(progress, value, IsHost(), [this](int32_t o, int32_t n) { OnProgressChanged(o, n); });
}

void PlayerMap::HookClanPurchasePet(int32_t oldValue, int32_t newValue) {
  PlayerMapRaise::HookClanPurchasePet(oldValue, newValue, isLocalPlayer());
}

void PlayerMap::HookClanScore(int32_t, int32_t) {
  // The session manager keeps the local player's clan score; until the session runs in this
  // build there is no one to tell.
}

void PlayerMap::OnProgressChanged(int32_t oldValue, int32_t newValue) {
  // No analytics manager runs in this build: the event is raised, the report skipped.
  PlayerMapRaise::OnProgressChanged(oldValue, newValue, isLocalPlayer(), {});
}

namespace {

// The class's synchronised variables in declaration order: the one list both directions use.
std::array<platform::SyncVarBase*, 22> PlayerMapVars(PlayerMap& self) {
  // The stream carries no variable names, so both ends need this same order. A list shorter than
  // the array size would leave null entries that the part writer dereferences.
  return {&self.syncTodayHitMapNumber,
          &self.syncMirraPurchase,
          &self.syncClanPurchasePet,
          &self.syncAnbePurchase,
          &self.syncMergeNumber,
          &self.killPlayerNumber,
          &self.killMobNumber,
          &self.killBossNumber,
          &self.clanScore,
          &self.chestNumber,
          &self.undeadChestNumber,
          &self.centerChestNumber,
          &self.craftNumber,
          &self.syncKillPlayerInTeamBattle,
          &self.syncTeamBattleArenaCount,
          &self.syncTeamBattleArenaScore,
          &self.leaveClanTime,
          &self.timeWaitRoom,
          &self.landId,
          &self.areaId,
          &self.killMobFireCraftNumber,
          &self.progress};
}

}  // namespace

void PlayerMap::OnSerialize(platform::NetworkWriter& writer, bool initialState) {
  CharacterMap::OnSerialize(writer, initialState);
  // With only clanScore dirty, the ninth variable, a delta holds mask 0x200 and then that one
  // value.
  characters::WriteSyncPart(writer, PlayerMapVars(*this), syncVarDirtyBits(), initialState);
}

void PlayerMap::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  CharacterMap::OnDeserialize(reader, initialState);
  characters::ReadSyncPart(reader, PlayerMapVars(*this), initialState);
}
