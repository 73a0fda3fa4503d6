// The index of the catalogue: every event type exists under the name the debugger shows for it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/utils/TypeName.h"
#include "events/EventCatalogue.h"
#include "events/EventDispatcher.h"

namespace event_catalogue_index_test {

namespace BM = KDR::DataModels::BaseModels;

// Pairs a type's runtime identity with the short name expected for it. Neither pointer is owned:
// type_info objects and string literals last for the whole program, so entries can be copied
// freely.
struct Entry {
  const std::type_info* type;
  const char* name;
};

// Naming T in typeid already makes the compiler check it, since a class that is undeclared or
// incomplete does not compile here. The name is a separate argument because stringizing T would
// keep the qualifier: BM::ClaimQuestResponse would give "BM::ClaimQuestResponse", while the
// expected text is "ClaimQuestResponse".
#define CATALOGUE_ENTRY(T, name) \
  Entry { &typeid(T), name }

// Checks three things in turn: the number of rows, the short name of each type, and that no type
// is listed twice. A new row needs the 66 below raised with it, and the number in the test's name
// as well.
TEST(EventCatalogueIndex, EachOfTheSixtySixTypesGoesByItsOwnName) {
  // The groups only help the reader. Rows are checked one by one, so their order has no effect on
  // the result. Each name must be spelled exactly as the type is declared, including spellings
  // such as NewCyclicQuestPointReponse, NewArenaData_TeamBuiding and HommingMovement.
  const std::vector<Entry> index = {
      // quests, progress and unlocks
      CATALOGUE_ENTRY(BM::AbandonQuestErrorResponse, "AbandonQuestErrorResponse"),
      CATALOGUE_ENTRY(BM::ClaimQuestResponse, "ClaimQuestResponse"),
      CATALOGUE_ENTRY(EventDataUpdateMultiQuestCallback, "EventDataUpdateMultiQuestCallback"),
      CATALOGUE_ENTRY(FeatureUnlockedEvent, "FeatureUnlockedEvent"),
      CATALOGUE_ENTRY(BM::FinishBeginnerStep1Response, "FinishBeginnerStep1Response"),
      CATALOGUE_ENTRY(BM::GetQuestEvent, "GetQuestEvent"),
      CATALOGUE_ENTRY(BM::NewCyclicQuestPointReponse, "NewCyclicQuestPointReponse"),
      CATALOGUE_ENTRY(BM::OnLoginPointChange, "OnLoginPointChange"),
      CATALOGUE_ENTRY(BM::OnQuestScoreChange, "OnQuestScoreChange"),
      CATALOGUE_ENTRY(BM::OtherClanDailyQuestDatas, "OtherClanDailyQuestDatas"),
      CATALOGUE_ENTRY(ProgressChangedEvent, "ProgressChangedEvent"),
      CATALOGUE_ENTRY(BM::RerollOtherQuestResponse, "RerollOtherQuestResponse"),
      CATALOGUE_ENTRY(BM::RerollQuestErrorResponse, "RerollQuestErrorResponse"),
      CATALOGUE_ENTRY(BM::RerollQuestResponse, "RerollQuestResponse"),
      // clans and buildings
      CATALOGUE_ENTRY(BM::AcceptJoinClanDataResponse, "AcceptJoinClanDataResponse"),
      CATALOGUE_ENTRY(BM::BuildingResponse, "BuildingResponse"),
      CATALOGUE_ENTRY(BM::CancelApplyClanDataResponse, "CancelApplyClanDataResponse"),
      CATALOGUE_ENTRY(BM::ClanPetStableResponse, "ClanPetStableResponse"),
      CATALOGUE_ENTRY(BM::ClanQuestPointResponse, "ClanQuestPointResponse"),
      CATALOGUE_ENTRY(BM::ClanResponse, "ClanResponse"),
      CATALOGUE_ENTRY(ClanShopReloadResponse, "ClanShopReloadResponse"),
      CATALOGUE_ENTRY(BM::CreateBuildingResponse, "CreateBuildingResponse"),
      CATALOGUE_ENTRY(BM::GetBuildingEquipmentResponse, "GetBuildingEquipmentResponse"),
      CATALOGUE_ENTRY(GetClanMemberResponse, "GetClanMemberResponse"),
      CATALOGUE_ENTRY(BM::GetClanRecruitmentDataResponse, "GetClanRecruitmentDataResponse"),
      CATALOGUE_ENTRY(BM::GetJoinClanDatasResponse, "GetJoinClanDatasResponse"),
      CATALOGUE_ENTRY(BM::InitClanDataResponse, "InitClanDataResponse"),
      CATALOGUE_ENTRY(BM::KickClanMemberResponse, "KickClanMemberResponse"),
      CATALOGUE_ENTRY(BM::LeaveClanResponse, "LeaveClanResponse"),
      CATALOGUE_ENTRY(BM::RejectJoinClanDataResponse, "RejectJoinClanDataResponse"),
      // mail, friends, shops and player info
      CATALOGUE_ENTRY(BM::ClaimAllMailDatasResponse, "ClaimAllMailDatasResponse"),
      CATALOGUE_ENTRY(BM::CreateMailDataResponse, "CreateMailDataResponse"),
      CATALOGUE_ENTRY(BM::DeleteAllMailDatasResponse, "DeleteAllMailDatasResponse"),
      CATALOGUE_ENTRY(BM::InitMailDatasResponse, "InitMailDatasResponse"),
      CATALOGUE_ENTRY(BM::UpdateMailDataResponse, "UpdateMailDataResponse"),
      CATALOGUE_ENTRY(BM::FriendListUpdatedEvent, "FriendListUpdatedEvent"),
      CATALOGUE_ENTRY(BM::FriendOperationResultEvent, "FriendOperationResultEvent"),
      CATALOGUE_ENTRY(OnGetShop, "OnGetShop"),
      CATALOGUE_ENTRY(BM::PlayerInfoSimple, "PlayerInfoSimple"),
      // arenas and leaderboards
      CATALOGUE_ENTRY(NewArenaData_ArenaMember, "NewArenaData_ArenaMember"),
      CATALOGUE_ENTRY(NewArenaData_ChangeBattleState, "NewArenaData_ChangeBattleState"),
      CATALOGUE_ENTRY(NewArenaData_ChangePhase, "NewArenaData_ChangePhase"),
      CATALOGUE_ENTRY(NewArenaData_MemberKDAChange, "NewArenaData_MemberKDAChange"),
      CATALOGUE_ENTRY(NewArenaData_MemberScoreChange, "NewArenaData_MemberScoreChange"),
      CATALOGUE_ENTRY(NewArenaData_TeamBuiding, "NewArenaData_TeamBuiding"),
      CATALOGUE_ENTRY(NewArenaData_TeamMember, "NewArenaData_TeamMember"),
      CATALOGUE_ENTRY(NewArenaData_TeamScore, "NewArenaData_TeamScore"),
      CATALOGUE_ENTRY(LeaderboardEventData, "LeaderboardEventData"),
      CATALOGUE_ENTRY(LeaderboardEventRewardEntry, "LeaderboardEventRewardEntry"),
      CATALOGUE_ENTRY(BM::ClaimLeaderboardRewardResponse, "ClaimLeaderboardRewardResponse"),
      // characters, effects, items, currencies and automation
      CATALOGUE_ENTRY(BM::AutomationState, "AutomationState"),
      CATALOGUE_ENTRY(CharacterBehaviorEvents::HommingMovement, "HommingMovement"),
      CATALOGUE_ENTRY(CharacterBehaviorEvents::HommingMovementCancellation, "HommingMovementCancellation"),
      CATALOGUE_ENTRY(CharacterBehaviorEvents::ObjectMovement, "ObjectMovement"),
      CATALOGUE_ENTRY(CharacterBehaviorEvents::OnSendMapPosition, "OnSendMapPosition"),
      CATALOGUE_ENTRY(CharacterBehaviorEvents::OnSendStatCharacter, "OnSendStatCharacter"),
      CATALOGUE_ENTRY(CharacterBehaviorEvents::OnSendStatSkill, "OnSendStatSkill"),
      CATALOGUE_ENTRY(CharacterHealthEvents::OnAddHealthValue, "OnAddHealthValue"),
      CATALOGUE_ENTRY(CharacterHealthEvents::OnDead, "OnDead"),
      CATALOGUE_ENTRY(CharacterInventoryEvents::CurrencyEventData, "CurrencyEventData"),
      CATALOGUE_ENTRY(CharacterInventoryEvents::OnReceiveCurrencyEvent, "OnReceiveCurrencyEvent"),
      CATALOGUE_ENTRY(CharacterItemsEvents::EvenItemData, "EvenItemData"),
      CATALOGUE_ENTRY(CharacterItemsEvents::QuestRelevantItemChangedEvent, "QuestRelevantItemChangedEvent"),
      CATALOGUE_ENTRY(MapObjectEvents::OnSendMapObject, "OnSendMapObject"),
      CATALOGUE_ENTRY(PoisonAreaSkillEvents::OnSendPoisonAreaSkill, "OnSendPoisonAreaSkill"),
      CATALOGUE_ENTRY(VillageHealAreaSkillEvents::OnSendVillageHealAreaSkill, "OnSendVillageHealAreaSkill"),
  };
  // The five groups hold 14, 16, 9, 11 and 16 rows, 66 together. This is an ASSERT, so a row that
  // was added or dropped without changing the number ends the test before the names are compared.
  ASSERT_EQ(index.size(), 66u);
  // Collects full type names; a set keeps one copy of each, which makes repeats visible as a
  // smaller size.
  std::set<std::string> distinct;
  for (const Entry& e : index) {
    // The short name leaves out the enclosing scopes, so CharacterHealthEvents::OnDead must come
    // out as "OnDead". EXPECT lets the loop go on, so one run reports every name that differs.
    EXPECT_EQ(TypeShortName(*e.type), e.name);
    // Uses the full name and not the short one, so two types that share a last part but live in
    // different scopes would still count as two. The text from type_info::name() depends on the
    // compiler and may be mangled, hence the Demangle call.
    distinct.insert(KDR::Demangle(e.type->name()));
  }
  // Catches what the row count cannot: if one row were a repeat standing in place of another type,
  // there would still be 66 rows but only 65 distinct names.
  EXPECT_EQ(distinct.size(), index.size());
}

}  // namespace event_catalogue_index_test
