#pragma once
// The per-player counters of the map and its activities, synchronised on their own component of
// the player object so that the owner and the observers see them. Only the server writes them.
// Three counters have hooks that act on the local player's client.
#include <cstdint>

#include "characters/CharacterMap.h"
#include "platform/records/Nullable.h"

class PlayerMap : public CharacterMap {
 public:
  using Str = platform::Str;

  PlayerMap();

  // Declaration order is the wire order and gives the dirty bits 0x2 upwards.
  platform::SyncVar<int32_t> syncTodayHitMapNumber{this, 0};
  platform::SyncVar<int32_t> syncMirraPurchase{this, 0};
  platform::SyncVar<int32_t> syncClanPurchasePet{this, 0};
  platform::SyncVar<int32_t> syncAnbePurchase{this, 0};
  platform::SyncVar<int32_t> syncMergeNumber{this, 0};
  platform::SyncVar<int32_t> killPlayerNumber{this, 0};
  platform::SyncVar<int32_t> killMobNumber{this, 0};
  platform::SyncVar<int32_t> killBossNumber{this, 0};
  platform::SyncVar<int32_t> clanScore{this, 0};
  platform::SyncVar<int32_t> chestNumber{this, 0};
  platform::SyncVar<int32_t> undeadChestNumber{this, 0};
  platform::SyncVar<int32_t> centerChestNumber{this, 0};
  platform::SyncVar<int32_t> craftNumber{this, 0};
  platform::SyncVar<int32_t> syncKillPlayerInTeamBattle{this, 0};
  platform::SyncVar<int32_t> syncTeamBattleArenaCount{this, 0};
  platform::SyncVar<int32_t> syncTeamBattleArenaScore{this, 0};
  platform::SyncVar<Str> leaveClanTime{this, Str("")};
  platform::SyncVar<float> timeWaitRoom{this, 0.0f};
  platform::SyncVar<Str> landId{this, Str::Null()};
  platform::SyncVar<Str> areaId{this, Str::Null()};
  platform::SyncVar<int32_t> killMobFireCraftNumber{this, 0};
  platform::SyncVar<int32_t> progress{this, 0};

  // The server's writers of the hooked counters: on a host the hook runs too.
  void NetworksyncClanPurchasePet(int32_t value);
  void NetworkclanScore(int32_t value);
  void Networkprogress(int32_t value);

  void HookClanPurchasePet(int32_t oldValue, int32_t newValue);
  void HookClanScore(int32_t oldValue, int32_t newValue);
  void OnProgressChanged(int32_t oldValue, int32_t newValue);

  void OnSerialize(platform::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;

 private:
  bool IsHost() const { return isServer() && isClient(); }
};
