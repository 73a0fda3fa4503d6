#pragma once
// The arena replies to the player and the arena states that travel in synchronised variables: the
// scheduled arena's reply (ArenaResponse) and the team and member states of the
// configuration-driven arena proxy.
//
// TeamState is the configuration-driven arena's team state; it sits here, below the arena objects,
// so the synchronised dictionaries can carry it (the arena object names it as NewArena::TeamState).
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/records/CharacterKinds.h"
#include "data/records/CharacterRecords.h"
#include "data/records/ErrorCode.h"
#include "data/records/MemberRole.h"
#include "data/records/NewArenaConfig.h"
#include "data/records/NewArenaRecords.h"
#include "data/records/WorldRecords.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(ArenaResponseType, int32_t, None = 0, Register = 1, Cancel = 2, UpdateRegisterPlayer = 3,
          UpdateArenaTeamDatas = 4, AddRegisterPlayer = 5, ChangeState = 6, TrophyValid = 7, OutOfArena = 8,
          UpdateInfo = 9)

GAME_ENUM(TeamState, int32_t, InQueue = 0, InBattle = 1)

GAME_ENUM(MemberInBattleState, int32_t, Active = 0, Kicked = 1, Disconnected = 2)

// The reply to the scheduled arena's requests. PlayerBehaviors holds character briefs, not
// networked objects.
struct ArenaResponse {
  int32_t ArenaID = 0;
  ArenaResponseType ResponseType = ArenaResponseType::None;
  platform::List<std::shared_ptr<CharacterBrief>> PlayerBehaviors = nullptr;
  platform::List<std::shared_ptr<ArenaTeamData>> ArenaTeamDatas = nullptr;
  int32_t IntParam = 0;
  ::KDR::DataModels::BaseModels::ArenaState ArenaState = ::KDR::DataModels::BaseModels::ArenaState::None;
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;

  GAME_RECORD(ArenaResponse, void, GAME_FIELD(ArenaID), GAME_FIELD(ResponseType), GAME_FIELD(PlayerBehaviors),
              GAME_FIELD(ArenaTeamDatas), GAME_FIELD(IntParam), GAME_FIELD(ArenaState), GAME_FIELD(ErrorCode))
};

// The character brief, clan member, arena team and reply records, their enumerations and list types
// into the wire table (defined with the other families in RecordWireFamilies.cpp). Idempotent.
void RegisterCharacterBriefAndArenaWireTypes();

}  // namespace KDR::DataModels::BaseModels
