/*
 * Fills the wire type table for several record families, pairing each C++ type with the name it
 * goes by there. Every function is a flat run of RegisterWireType calls with no branch, result or
 * state of its own; records come first, then enumerations, then lists, where a family has them.
 * The names are string literals written by hand, so renaming a C++ type leaves its table name as
 * it was. A few entries span families: a list may be registered in one function and its element in
 * another.
 */
#include "data/records/RecordWireFamilies.h"

#include <memory>

#include "data/model/BaseData.h"
#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/model/ItemPack.h"
#include "data/records/AccountInfo.h"
#include "data/records/ArenaReplies.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "data/records/ErrorCode.h"
#include "data/records/NewArenaConfig.h"
#include "data/records/Stat.h"
#include "data/records/WireRegistration.h"
#include "data/records/WorldRecords.h"

namespace KDR::DataModels::BaseModels {

// Shared<T> and T are different template arguments, so registering one form does not register the
// other. The form chosen here has to match how the record is held by the code that sends it.
template <class T>
using Shared = std::shared_ptr<T>;
// Serves for both spellings of a table name, "X[]" and "List<X>". The C++ type therefore cannot
// tell which spelling an entry uses; only the string does.
template <class T>
using ListOf = platform::List<T>;

// Only the top record goes in as a shared pointer. Its parts are plain values, and the lists
// further down hold plain values to match. The names carry no namespace prefix, unlike those of
// the item and account families.
void RegisterArenaConfigWireTypes() {
  RegisterWireType<Shared<NewArenaConfig>>("NewArenaConfig");
  RegisterWireType<EntryCost>("EntryCost");
  RegisterWireType<TeamConfig>("TeamConfig");
  RegisterWireType<NewArenaCondition>("NewArenaCondition");
  RegisterWireType<NewArenaPickToBattleConditionConfig>("NewArenaPickToBattleConditionConfig");
  RegisterWireType<NewArenaRewardGroup>("NewArenaRewardGroup");
  RegisterWireType<NewArenaRewardConfig>("NewArenaRewardConfig");
  RegisterWireType<NewArenaRewardCondition>("NewArenaRewardCondition");
  RegisterWireType<ArenaSpawnConfig>("ArenaSpawnConfig");
  // A nested type is written with a dot in the table: ArenaSpawnConfig::SpawnCondition becomes
  // "ArenaSpawnConfig.SpawnCondition".
  RegisterWireType<ArenaSpawnConfig::SpawnCondition>("ArenaSpawnConfig.SpawnCondition");
  RegisterWireType<ArenaTeleportPoints>("ArenaTeleportPoints");
  RegisterWireType<ArenaTeleportPointData>("ArenaTeleportPointData");

  RegisterWireType<NewArenaType>("NewArenaType");
  RegisterWireType<TeamType>("TeamType");
  RegisterWireType<NewArenaConfig::NoReviveKickMode>("NewArenaConfig.NoReviveKickMode");
  RegisterWireType<NewArenaCondition::NewArenaConditionType>("NewArenaCondition.NewArenaConditionType");
  // The table name has an outer part, RuntimeAreaController, that the C++ type lacks, so it cannot
  // be worked out from the C++ spelling.
  RegisterWireType<RuntimeAreaType>("RuntimeAreaController.RuntimeAreaType");
  RegisterWireType<NewArenaRewardCondition::RewardConditionType>("NewArenaRewardCondition.RewardConditionType");
  RegisterWireType<ArenaSpawnConfig::SpawnCondition::SpawnConditionType>(
      "ArenaSpawnConfig.SpawnCondition.SpawnConditionType");

  // Array and List spellings are mixed on purpose of the name alone: both kinds are ListOf in C++,
  // and changing the spelling changes the table entry's name.
  RegisterWireType<ListOf<NewArenaCondition>>("NewArenaCondition[]");
  RegisterWireType<ListOf<NewArenaRewardGroup>>("List<NewArenaRewardGroup>");
  RegisterWireType<ListOf<NewArenaRewardConfig>>("List<NewArenaRewardConfig>");
  RegisterWireType<ListOf<NewArenaRewardCondition>>("List<NewArenaRewardCondition>");
  RegisterWireType<ListOf<ArenaSpawnConfig>>("List<ArenaSpawnConfig>");
  RegisterWireType<ListOf<ArenaSpawnConfig::SpawnCondition>>("ArenaSpawnConfig.SpawnCondition[]");
  RegisterWireType<ListOf<ArenaTeleportPointData>>("ArenaTeleportPointData[]");
  // The same C++ type, ListOf<platform::Str>, is also registered as "List<System.String>" by
  // RegisterCharacterBriefAndArenaWireTypes, so it goes by two names.
  RegisterWireType<ListOf<platform::Str>>("System.String[]");
  RegisterWireType<ListOf<platform::Vector2>>("List<Vector2>");
}

// Records here are registered through Shared, and their lists hold Shared elements too;
// enumerations stay plain values. Names are spelled with the full namespace.
void RegisterItemWireTypes() {
  RegisterWireType<Shared<Equipment>>("KDR.DataModels.BaseModels.Equipment");
  RegisterWireType<Shared<StatValue>>("KDR.DataModels.BaseModels.StatValue");
  RegisterWireType<Shared<Stat>>("KDR.DataModels.BaseModels.Stat");
  RegisterWireType<Shared<Buff>>("KDR.DataModels.BaseModels.Buff");
  RegisterWireType<Shared<Effect>>("KDR.DataModels.BaseModels.Effect");
  RegisterWireType<Shared<EquipmentVisual>>("KDR.DataModels.BaseModels.EquipmentVisual");
  RegisterWireType<Shared<CurrencyData>>("KDR.DataModels.BaseModels.CurrencyData");
  RegisterWireType<Shared<Box>>("KDR.DataModels.BaseModels.Box");
  RegisterWireType<Shared<RandomPack>>("KDR.DataModels.BaseModels.RandomPack");
  RegisterWireType<Shared<LanguageItem>>("KDR.DataModels.BaseModels.LanguageItem");

  RegisterWireType<RareType>("KDR.DataModels.BaseModels.RareType");
  RegisterWireType<EquipmentType>("KDR.DataModels.BaseModels.EquipmentType");
  RegisterWireType<EquipmentState>("KDR.DataModels.BaseModels.EquipmentState");
  RegisterWireType<StatType>("KDR.DataModels.BaseModels.StatType");
  RegisterWireType<StatDataType>("KDR.DataModels.BaseModels.StatDataType");
  RegisterWireType<StatValueType>("KDR.DataModels.BaseModels.StatValueType");
  RegisterWireType<ItemClass>("KDR.DataModels.BaseModels.ItemClass");
  RegisterWireType<RandomType>("KDR.DataModels.BaseModels.RandomType");
  RegisterWireType<SeasonEventType>("KDR.DataModels.BaseModels.SeasonEventType");
  RegisterWireType<CurrencyID>("KDR.DataModels.BaseModels.CurrencyID");

  // StatValueList and StatList are used by name where the entries below spell out ListOf; the
  // table names keep the array form all the same.
  RegisterWireType<StatValueList>("KDR.DataModels.BaseModels.StatValue[]");
  RegisterWireType<StatList>("KDR.DataModels.BaseModels.Stat[]");
  RegisterWireType<ListOf<Shared<RandomPack>>>("KDR.DataModels.BaseModels.RandomPack[]");
  RegisterWireType<ListOf<Shared<CurrencyData>>>("KDR.DataModels.BaseModels.CurrencyData[]");
  RegisterWireType<ListOf<Shared<LanguageItem>>>("KDR.DataModels.BaseModels.LanguageItem[]");
  RegisterWireType<ListOf<SeasonEventType>>("KDR.DataModels.BaseModels.SeasonEventType[]");
  // int32_t has exactly 32 bits, as System.Int32 does; a plain int would not promise that.
  RegisterWireType<ListOf<int32_t>>("System.Int32[]");
}

// The two info records are registered through Shared, but the response is a plain value.
void RegisterAccountWireTypes() {
  RegisterWireType<Shared<AccountInfo>>("KDR.DataModels.BaseModels.AccountInfo");
  RegisterWireType<Shared<IdentityInfo>>("KDR.DataModels.BaseModels.IdentityInfo");
  RegisterWireType<AccountInfoResponse>("KDR.DataModels.BaseModels.AccountInfoResponse");
  RegisterWireType<AccountInfo::AccountState>("KDR.DataModels.BaseModels.AccountInfo.AccountState");
  RegisterWireType<AccountInfoResponseType>("KDR.DataModels.BaseModels.AccountInfoResponseType");
}

// A family of one enumeration. Records of other families use it as well, for instance the
// ErrorCode field of SeasonEventResponse.
void RegisterReplyCodeWireTypes() { RegisterWireType<ErrorCode>("KDR.DataModels.BaseModels.ErrorCode"); }

void RegisterAuctionWireTypes() {
  RegisterWireType<Shared<AuctionData>>("KDR.DataModels.BaseModels.AuctionData");
  RegisterWireType<Shared<BidData>>("KDR.DataModels.BaseModels.BidData");
  RegisterWireType<BidState>("KDR.DataModels.BaseModels.BidState");
  // The namespace prefix belongs to the element inside the brackets, not to List itself.
  RegisterWireType<ListOf<Shared<AuctionData>>>("List<KDR.DataModels.BaseModels.AuctionData>");
  RegisterWireType<ListOf<Shared<BidData>>>("List<KDR.DataModels.BaseModels.BidData>");
}

// RecordWireFamilies.h declares the other five functions but not this one. Prefixed and bare names
// stand side by side here, as with ArenaState and ArenaPhase, so a new entry cannot simply copy
// its neighbour's style.
void RegisterCharacterBriefAndArenaWireTypes() {
  RegisterWireType<Shared<CharacterBrief>>("KDR.DataModels.BaseModels.CharacterBrief");
  RegisterWireType<Shared<ClanMember>>("KDR.DataModels.BaseModels.ClanMember");
  RegisterWireType<Shared<ArenaTeamData>>("KDR.DataModels.BaseModels.ArenaTeamData");
  RegisterWireType<ArenaResponse>("ArenaResponse");
  RegisterWireType<NewArenaTeamResult>("NewArenaTeamResult");

  RegisterWireType<MemberRole>("KDR.DataModels.BaseModels.MemberRole");
  RegisterWireType<ArenaState>("KDR.DataModels.BaseModels.ArenaState");
  RegisterWireType<ArenaResponseType>("ArenaResponseType");
  RegisterWireType<ArenaPhase>("ArenaPhase");
  // Another name with an outer part, NewArena, that the C++ type does not have.
  RegisterWireType<TeamState>("NewArena.TeamState");
  RegisterWireType<MemberInBattleState>("MemberInBattleState");
  RegisterWireType<LandType>("KDR.DataModels.BaseModels.LandType");

  RegisterWireType<ListOf<platform::Str>>("List<System.String>");
  // The element type EquipmentVisual is registered by RegisterItemWireTypes, not in this function.
  RegisterWireType<ListOf<Shared<EquipmentVisual>>>("List<KDR.DataModels.BaseModels.EquipmentVisual>");
  RegisterWireType<ListOf<Shared<CharacterBrief>>>("List<KDR.DataModels.BaseModels.CharacterBrief>");
  RegisterWireType<ListOf<Shared<ArenaTeamData>>>("List<KDR.DataModels.BaseModels.ArenaTeamData>");
  RegisterWireType<ListOf<NewArenaTeamResult>>("List<NewArenaTeamResult>");
}

}  // namespace KDR::DataModels::BaseModels
