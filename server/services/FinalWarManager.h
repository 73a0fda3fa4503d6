#pragma once
// The final war on its dedicated server: a defender clan holds one Orc village of the central land
// and the war runs through fixed phases between four configured moments. One scene component on
// the final-war server (Instance()); its static rules also serve clients and servers without it,
// which read the final-war values the game-logic object replicates.
//
// The protected village: before the siege (and during the transition) only the owner's clan may
// stand in it; ResolveVillagePosition keeps everyone else out of it, for moves and placements.
//
// While it lives it answers the rest of the game's questions (IFinalWarManager) in its engine
// context.
//
// The running, once a second on the server: it picks up the final-war event and takes the war's
// state stored with it (a restart goes on where the war stood), else makes it from the defender
// clan's village; it heals the defender's buildings when the siege opens (combat waits for that),
// notes the players who take part, records the village changing hands as the kill handling reports
// it (the defender's loss starts the transition, a capture in the melee moves the village), settles
// the war at peace (the holder is the winner; rewards in clan diamonds) and at the forced return
// moves every participant's character back to its own server where the store can hand it over
// (else it stays here). It lifts the damage effects its combat block refuses. Each change is stored
// with the event. The clearing of tiles is not done here.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "data/ports/RecordsForward.h"
#include "data/records/SeasonRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Vector.h"
#include "server/datahub/FinalWarRules.h"
#include "server/services/FinalWarPort.h"

class ICharacterBehavior;
class RuntimeAreaController;
class RuntimeLandData;

class FinalWarManager : public platform::Component, public platform::SingleInstance<FinalWarManager> {
 public:
  static constexpr std::string_view VillageBlockedMessage =
      "Only Defender Clan members may enter this village before Siege.";

  // ---- settings (the server scene): the four moments as UTC texts with "Z" or an explicit offset
  std::string preparationStart;
  std::string siegeStart;
  std::string peaceStart;
  std::string forceReturnAt;
  std::string defenderClan = "Asia 13-16";
  int32_t gameEventConfigId = 0;
  int32_t edition = 0;

  // ---- run-time
  std::shared_ptr<GameEventData> eventData;
  std::shared_ptr<FinalWarState> state;
  int64_t preparation = 0, siege = 0, peace = 0, returning = 0;  // Unix seconds
  float nextTick = 0;
  bool reconciled = false;
  bool villagePositionsReconciled = false;
  bool tilesCleared = false;
  bool warnedMissingEvent = false;
  int64_t nextRewards = 0;
  std::set<std::string, std::less<>> transfersPending;

  int32_t Edition() const { return state ? state->edition : edition; }
  bool Ready() const;
  FinalWarPhase Phase() const;
  // The present UTC time of the hub's clock (the machine's without a hub), whole Unix seconds.
  static int64_t Now();
  // Parses the four moments; the empty text when the war can run, else what to configure.
  std::string ValidateConfiguration();
  // The defender lost its main building at `lostAt` to `newOwner`: the transition starts.
  void RecordDefenderLoss(int64_t lostAt, std::string_view newOwner);
  // The kill handling took a village for `attackerClan`: the war's village changes hands when the
  // capture rule allows it now (the first time, the defender's loss).
  void RecordCapture(std::string_view villageId, std::string_view attackerClan);

  // ---- rules of every side
  // The character acting for an entity: a summoned mob's summoner, else the entity.
  static ICharacterBehavior* Principal(ICharacterBehavior* entity);
  // The village area that `clan` (an entity's clan when an entity is given) may not enter, in
  // `landId` (the entity's land when empty); null when nothing is protected from it.
  static RuntimeAreaController* GetProtectedVillage(ICharacterBehavior* entity, std::string_view clan,
                                                    std::string_view landId);
  // Where a move (`movement`) or a placement may end; none keeps the old position. `grid` keeps a
  // placement on whole cells.
  static std::optional<platform::Vector2> ResolveVillagePosition(const RuntimeAreaController* village,
                                                                 const RuntimeLandData* land, platform::Vector2 oldPos,
                                                                 platform::Vector2 target, bool movement, bool grid);
  // A member of the defender clan once the defender has lost: takes no damage and cannot fight.
  static bool IsEliminated(ICharacterBehavior* entity);
  // The main building may not be healed before the war's state exists.
  static bool HoldsMainBuilding(ICharacterBehavior* entity);
  static std::string TeamFor(ICharacterBehavior* entity, std::string_view fallback);
  static bool BlocksCombat(ICharacterBehavior* attacker, ICharacterBehavior* target);
  // Server: the target's damage effects given by a clan whose combat with it the block refuses end.
  static void RemoveBlockedDamageEffects(ICharacterBehavior* target);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool Parse(std::string_view text, int64_t& seconds);
  void Tick();
  // The state stored with the event, when it is this season's and this edition's war.
  bool AdoptStoredState();
  void MakeState();
  void Run();
  void HealSiegeBuildings();
  bool NoteParticipants();
  void Settle();
  bool SendBack();
  // Carries the participant's character home once the store said its server takes it.
  void SendHome(const std::string& user, const std::string& origin);
  void LiftWarEffects(const std::string& user, KDR::DataModels::BaseModels::CharacterData& record);
  void LiftBlockedEffects();
  // The state goes with the event's record to the store.
  void Save();
  void Replicate();

  bool warnedConfiguration_ = false;
  // A return that could not be carried out yet is tried again from this moment (Unix seconds).
  std::map<std::string, int64_t, std::less<>> nextReturnTry_;
  std::set<std::string, std::less<>> warnedStays_;
  std::optional<FinalWarPort> port_;
};
