// The reply events of the catalogue: each reply handler's raise function hands its payload to the
// event's subscribers, in registration order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/ClanEvents.h"
#include "events/MailEvents.h"
#include "events/QuestEvents.h"
#include "events/tests/CatalogueTestSupport.h"

namespace reply_events_catalogue_test {

namespace BM = KDR::DataModels::BaseModels;
using catalogue_test::Listen;
using catalogue_test::Raises;
using catalogue_test::RaisesNothing;
using catalogue_test::Row;
namespace R = PlayerBehaviorRaise;

// Each call allocates a fresh record in which the id shows twice: Quest(5) has questId 5 and
// requireText "bring 5". The completed step is 2 whatever the id, so two quests built here differ
// by their id alone.
std::shared_ptr<BM::QuestData> Quest(int32_t id) {
  auto q = std::make_shared<BM::QuestData>();
  q->questId = id;
  q->completedStep = 2;
  q->requireText = "bring " + std::to_string(id);
  return q;
}

// Sets the id and leaves the other fields at their defaults, so an item in a reward or building
// list is told apart by its id.
std::shared_ptr<BM::Equipment> Item(const char* id) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  return e;
}

// The category and quest id are what tell two results apart; the reroll number, score and
// completed ids are the same in each. The result serves alone in GetQuestEvent and nested in the
// claim and clan daily replies.
BM::GetQuestDataResponse Category(BM::QuestCategory category, int32_t questId) {
  BM::GetQuestDataResponse r;
  r.CompleteQuestCategory = category;
  // The null after the quest leaves a gap in the list, so code that walks the entries on the way
  // to a subscriber, or compares them, has to cope with a null one.
  r.QuestDatas = {Quest(questId), nullptr};
  r.RerollNumber = 3;
  r.QuestPointStatistic = 40;
  r.QuestIdsCompleted = {1, 2};
  return r;
}

// Quest 88 takes the place of quest 87. The same reply is raised alone and also wrapped with a
// user name in RerollOtherQuestResponse, and each call builds its own quest object.
BM::RerollQuestResponse Reroll() {
  BM::RerollQuestResponse r;
  r.CompleteQuestCategory = BM::QuestCategory::ClanDailyQuest;
  r.NewQuest = Quest(88);
  r.OldQuestIdTarget = 87;
  r.RerollNumber = 4;
  return r;
}

// The rows leave this function, so their lambdas capture the payloads by value; a reference to one
// of these locals would dangle once the vector is returned. The copies are shallow: the expected
// payload and the captured one share the quests and items behind their pointers.
std::vector<Row> QuestRows() {
  using C = BM::QuestCategory;
  BM::ClaimQuestResponse claim;
  claim.Data = Category(C::DailyQuest, 5);
  claim.EquipmentsReward = {Item("reward")};
  claim.CurrenciesReward = {std::make_shared<BM::CurrencyData>(50, BM::CurrencyID::Gold)};
  BM::ClaimQuestResponse bareClaim;  // null reward lists
  bareClaim.Data = Category(C::Achivement, 6);

  // The raise function takes this record bare while subscribers get it inside
  // EventDataUpdateMultiQuestCallback, so the row expects the wrapper and passes the inner record.
  BM::UpdateMultiQuestData update;
  update.Category = C::CyclicQuest;
  update.QuestDataChange = {Quest(9)};

  BM::GetQuestEvent get;
  get.dataResponses = {Category(C::Tutorial, 1), Category(C::Beginner, 2)};
  get.isInit = true;

  BM::NewCyclicQuestPointReponse cyclic{Quest(10), nullptr, 15, 2};
  BM::OtherClanDailyQuestDatas other;
  other.datas = {BM::GetClanDailyQuestDataResponse{Category(C::ClanDailyQuest, 11), "bob"}};
  BM::RerollOtherQuestResponse rerollOther{"bob", Reroll()};
  BM::RerollQuestErrorResponse rerollError{"too soon", C::DailyQuest, 35};
  BM::AbandonQuestErrorResponse abandonError{"cannot", C::CyclicQuest};

  // ProgressChangedEvent holds the new value first, but OnProgressChanged takes the old one first:
  // the call (7, 12) must give {12, 7}. An unchanged value still raises, as {7, 7}, while false as
  // the third argument raises nothing. The FinishBeginnerStep1 row builds Quest(3) twice, so its
  // two payloads hold different pointers and can match only by what the quests contain.
  return {
      Raises("AbandonQuestErrorResponse", abandonError, [=] { R::RpcAbandonQuestError(abandonError); }),
      Raises("ClaimQuestResponse", claim, [=] { R::RpcClaimQuest(claim); }),
      Raises("ClaimQuestResponse without rewards", bareClaim, [=] { R::RpcClaimQuest(bareClaim); }),
      Raises("EventDataUpdateMultiQuestCallback", EventDataUpdateMultiQuestCallback{update},
             [=] { R::RpcSimpleQuestData(update); }),
      Raises("FinishBeginnerStep1Response", BM::FinishBeginnerStep1Response{Quest(3)},
             [] { R::RpcFinishBeginnerStep1(BM::FinishBeginnerStep1Response{Quest(3)}); }),
      Raises("GetQuestEvent", get, [=] { R::RpcGetQuest(get); }),
      Raises("NewCyclicQuestPointReponse", cyclic, [=] { R::RpcNewCyclicQuestPoint(cyclic); }),
      Raises("OnLoginPointChange", BM::OnLoginPointChange{17}, [] { R::RpcUpdateLoginPoint({17}); }),
      Raises("OnQuestScoreChange", BM::OnQuestScoreChange{230}, [] { R::RpcUpdateQuestScore({230}); }),
      Raises("OtherClanDailyQuestDatas", other, [=] { R::RpcGetClanDailyQuestsResult(other); }),
      Raises("RerollOtherQuestResponse", rerollOther, [=] { R::RpcRerollOtherQuest(rerollOther); }),
      Raises("RerollQuestErrorResponse", rerollError, [=] { R::RpcRerollQuestError(rerollError); }),
      Raises("RerollQuestResponse", Reroll(), [] { R::RpcRerollQuest(Reroll()); }),
      Raises("ProgressChangedEvent", ProgressChangedEvent{12, 7},
             [] { PlayerMapRaise::OnProgressChanged(7, 12, true, nullptr); }),
      Raises("ProgressChangedEvent without a change", ProgressChangedEvent{7, 7},
             [] { PlayerMapRaise::OnProgressChanged(7, 7, true, nullptr); }),
      RaisesNothing<ProgressChangedEvent>("another player's progress",
                                          [] { PlayerMapRaise::OnProgressChanged(7, 12, false, nullptr); }),
  };
}

// Success and failure codes are mixed on purpose across these replies: unlike the mail actions,
// clan replies reach their subscribers with either, so a subscriber has to look at the code
// itself.
std::vector<Row> ClanRows() {
  using E = BM::ErrorCode;
  // These records are built once and shared: the request goes into both the accept and the reject
  // reply, the clan into both the update and the init reply. Changing a field here changes each
  // row that uses the record.
  auto request = std::make_shared<BM::RequestJoinClanData>();
  request->username = "applicant";
  auto applied = std::make_shared<BM::ClanSearchDataBrief>();
  auto clan = std::make_shared<BM::ClanData>();
  clan->clanName = "Oak";
  auto member = std::make_shared<BM::CharacterBrief>();
  member->characterName = "Ann";
  auto recruitment = std::make_shared<BM::ClanRecruitment>();
  recruitment->isCruiting = true;

  BM::AcceptJoinClanDataResponse accept{E::FullClanMember, {request}};
  // A success code with a null second entry, next to an accept reply that has a failure code and a
  // filled list: neither the code nor a gap in the list may stop the raise.
  BM::RejectJoinClanDataResponse reject{E::Success, {request, nullptr}};
  BM::GetJoinClanDatasResponse joins{E::ClanRecruitAccessDenied, {}};
  BM::CancelApplyClanDataResponse cancel{E::Success, {applied}};
  // Three raise functions share the BuildingResponse event, so the response type inside is what
  // tells subscribers an upgrade from a repair or a blessing. The three also vary the code and the
  // list, which is one item, nullptr or {}. The upgrade carries InsufficientClanMoney and is still
  // raised by RpcUpgradeBuildingSuccess.
  BM::BuildingResponse upgrade{
      BM::BuildingResponseType::Upgrade, E::InsufficientClanMoney, "b-1", {Item("wall")}, 3, 900};
  BM::BuildingResponse repair{BM::BuildingResponseType::Repair, E::Success, "b-2", nullptr, 1, 10};
  BM::BuildingResponse blessing{BM::BuildingResponseType::ReceiveBlessingBuff, E::BuildingNotFound, "b-3", {}, 2, 0};
  BM::ClanPetStableResponse stable{E::Success,    BM::ClanPetStableResponseType::HatchEgg, "stable", {Item("egg")},
                                   {Item("pet")}, {std::make_shared<BM::BoxSuggestion>()}, nullptr,  Item("pet")};
  // RpcClan and RpcGetClanData raise the same event type. The second reply has no clan, so a
  // subscriber to ClanResponse must check the pointer before reading it.
  BM::ClanResponse clanReply{BM::ClanResponseType::Update, clan, E::Success};
  BM::ClanResponse noClan{BM::ClanResponseType::Get, nullptr, E::ClanDataNotExist};
  // Holds copies of the upgrade and repair replies above, failure code and null list included. The
  // filled and the empty reply go through two functions whose names differ by one letter,
  // Equipment and Equipments, and which raise the same event.
  BM::GetBuildingEquipmentResponse buildings{{upgrade, repair}};
  BM::GetBuildingEquipmentResponse noBuildings{{}};
  BM::GetClanRecruitmentDataResponse recruitmentReply{E::Success, recruitment};
  BM::InitClanDataResponse init{clan, E::Success};
  BM::KickClanMemberResponse kick{"ann", "Ann"};
  BM::LeaveClanResponse leave{"bob", "Bob"};

  // Most rows pass on the reply as it came, but two do not. HookClanPurchasePet raises an event
  // that carries neither of its numbers, and only when its last argument is true.
  // RpcGetClanMembers takes a bare list and wraps it, and a null list arrives as a null list
  // inside the event rather than stopping the raise.
  return {
      Raises("AcceptJoinClanDataResponse", accept, [=] { R::RpcAcceptApplyClan(accept); }),
      Raises("BuildingResponse from an upgrade", upgrade, [=] { R::RpcUpgradeBuildingSuccess(upgrade); }),
      Raises("BuildingResponse from a repair", repair, [=] { R::RpcRepairBuildingCallback(repair); }),
      Raises("BuildingResponse from a blessing", blessing, [=] { R::TargetReceiveBlessingBuffResult(blessing); }),
      Raises("CancelApplyClanDataResponse", cancel, [=] { R::RpcCancelApplyClan(cancel); }),
      Raises("ClanPetStableResponse", stable, [=] { R::TargetClanPetStableResult(stable); }),
      Raises("ClanQuestPointResponse", BM::ClanQuestPointResponse{66}, [] { R::RpcOnClanQuestPointChange({66}); }),
      Raises("ClanResponse", clanReply, [=] { R::RpcClan(clanReply); }),
      Raises("ClanResponse without a clan", noClan, [=] { R::RpcGetClanData(noClan); }),
      Raises("ClanShopReloadResponse", ClanShopReloadResponse{},
             [] { PlayerMapRaise::HookClanPurchasePet(1, 2, true); }),
      RaisesNothing<ClanShopReloadResponse>("another player's pet purchases",
                                            [] { PlayerMapRaise::HookClanPurchasePet(1, 2, false); }),
      Raises("CreateBuildingResponse", BM::CreateBuildingResponse{E::InvalidPosition},
             [] { R::RpcCreateBuildingCallback({E::InvalidPosition}); }),
      Raises("GetBuildingEquipmentResponse", buildings, [=] { R::RpcGetClanBuildingEquipmentResult(buildings); }),
      Raises("GetBuildingEquipmentResponse, empty", noBuildings,
             [=] { R::RpcGetClanBuildingEquipmentsResult(noBuildings); }),
      Raises("GetClanMemberResponse", GetClanMemberResponse{{member}}, [=] { R::RpcGetClanMembers({member}); }),
      Raises("GetClanMemberResponse, null list", GetClanMemberResponse{nullptr}, [] { R::RpcGetClanMembers(nullptr); }),
      Raises("GetClanRecruitmentDataResponse", recruitmentReply,
             [=] { R::RpcGetClanRecruitmentData(recruitmentReply); }),
      Raises("GetJoinClanDatasResponse", joins, [=] { R::RpcGetApplyClans(joins); }),
      Raises("InitClanDataResponse", init, [=] { R::RpcInitGetClanData(init); }),
      Raises("KickClanMemberResponse", kick, [=] { R::RpcLeaderKickMember(kick); }),
      Raises("LeaveClanResponse", leave, [=] { R::RpcLeaveClan(leave); }),
      Raises("RejectJoinClanDataResponse", reject, [=] { R::RpcRejectApplyClan(reject); }),
  };
}

std::shared_ptr<BM::MailData> Mail(const char* id) {
  auto m = std::make_shared<BM::MailData>();
  m->id = id;
  m->title = "gift";
  m->mailState = BM::MailState::New;
  return m;
}

BM::FriendEntry Friend(const char* user) {
  BM::FriendEntry f;
  f.username = user;
  f.sortingId = 12.5f;
  f.isActive = true;
  return f;
}

// The code is the only thing that varies, so a failed reply still has a full snapshot: one friend,
// one blocked user and nothing pending. The tests rely on that to see the list published after a
// failure.
BM::AddFriendResponse FriendReply(BM::ErrorCode code) {
  BM::AddFriendResponse r;
  r.ErrorCode = code;
  r.OwnerCharacterName = "Me";
  r.TargetCharacterName = "Ann";
  r.Snapshot.friends = {Friend("ann")};
  r.Snapshot.incomingPending = {};
  r.Snapshot.blocked = {Friend("troll")};
  r.OperationType = BM::FriendOperationType::Accept;
  return r;
}

// The mail replies with a result code, each with its raise function.
template <class Reply>
using MailRaiser = void (*)(const Reply&, const ErrorNotice&);

std::vector<Row> MailShopInfoRows() {
  using E = BM::ErrorCode;
  // The claim, create, delete and update replies all carry Success, because those four raise
  // functions drop their event on a failure code. The init reply has no such gate, hence its extra
  // row with MailDatasNotFound and a null list.
  BM::ClaimAllMailDatasResponse claimAll{{Mail("m1"), Mail("m2")}, E::Success};
  BM::CreateMailDataResponse create{Mail("m3"), E::Success};
  BM::DeleteAllMailDatasResponse deleteAll{{}, E::Success};
  BM::UpdateMailDataResponse update{Mail("m4"), E::Success};
  BM::InitMailDatasResponse initFailed{nullptr, E::MailDatasNotFound};
  BM::InitMailDatasResponse init{{Mail("m5")}, E::Success};
  auto shop = std::make_shared<BM::ShopData>();
  shop->shopId = BM::ShopId::Clan;
  shop->items = {std::make_shared<BM::ShopItemData>()};
  BM::PlayerInfoSimple info{4, 2, 9, 1, true};
  // One failed reply is the source of both events expected below. The list event takes the user
  // name given to the call and the snapshot; the result event takes the two character names, the
  // operation and the code.
  BM::AddFriendResponse failedFriend = FriendReply(E::FriendListFullTarget);
  BM::FriendListUpdatedEvent list{"me-user", failedFriend.Snapshot};
  BM::FriendOperationResultEvent result{"Me", "Ann", BM::FriendOperationType::Accept, E::FriendListFullTarget};

  // Two rows make the same TargetFriendOperationResult call, each expecting a different one of its
  // two events. The nullptr arguments stand for an absent notice or cache callback, which must not
  // keep the event from being raised.
  return {
      Raises("ClaimAllMailDatasResponse", claimAll, [=] { R::RpcClaimAllMail(claimAll, nullptr); }),
      Raises("CreateMailDataResponse", create, [=] { R::RpcCreateMail(create, nullptr); }),
      Raises("DeleteAllMailDatasResponse", deleteAll, [=] { R::RpcDeleteAllMail(deleteAll, nullptr); }),
      Raises("UpdateMailDataResponse", update, [=] { R::RpcUpdateStateMail(update, nullptr); }),
      Raises("InitMailDatasResponse", init, [=] { R::RpcInitGetMailDatas(init); }),
      Raises("InitMailDatasResponse whatever its code", initFailed, [=] { R::RpcInitGetMailDatas(initFailed); }),
      Raises("FriendListUpdatedEvent, also for a failed operation", list,
             [=] { R::TargetFriendOperationResult("me-user", failedFriend, nullptr); }),
      Raises("FriendOperationResultEvent", result,
             [=] { R::TargetFriendOperationResult("me-user", failedFriend, nullptr); }),
      Raises("OnGetShop", OnGetShop{shop}, [=] { R::RpcGetShopData(shop); }),
      Raises("OnGetShop with a null shop", OnGetShop{nullptr}, [] { R::RpcGetShopData(nullptr); }),
      Raises("PlayerInfoSimple", info, [=] { R::RpcGetPlayerInfoSimpleResult(info); }),
  };
}

TEST(ReplyEventsCatalogue, MailShopAndInfoRepliesRaiseTheirPayloads) { catalogue_test::RunRows(MailShopInfoRows()); }

TEST(ReplyEventsCatalogue, QuestRepliesRaiseTheirRecords) { catalogue_test::RunRows(QuestRows()); }

TEST(ReplyEventsCatalogue, ClanRepliesRaiseTheirRecordsWhateverTheirCode) { catalogue_test::RunRows(ClanRows()); }

// For tests about the order of events and callbacks, which a table row with one payload cannot
// express. The listeners are locals of the test body, so they are destroyed before TearDown shuts
// the engine down.
class ReplyEventsTest : public ::testing::Test {
 protected:
  ReplyEventsTest() : engine({.name = "reply-events", .manualClock = true}), scope(engine) {}
  void TearDown() override { engine.Shutdown(); }

  // Must stay declared before the scope: members are built in this order and destroyed in reverse,
  // so the scope, which is constructed from the engine, goes first while the engine still exists.
  platform::Engine engine;
  platform::EngineScope scope;
};

TEST_F(ReplyEventsTest, AProgressChangeReachesAnalyticsAfterTheEventAndOnlyWhenItDiffers) {
  std::vector<std::string> journal;
  // One Listen adds two subscribers, which write "event:first" and "event:second" to the journal.
  // Sharing that journal with the analytics callback is what makes their relative order visible.
  Listen<ProgressChangedEvent> listen(&journal, "event");
  auto analytics = [&](int32_t oldValue, int32_t newValue) {
    journal.push_back("analytics:" + std::to_string(oldValue) + "->" + std::to_string(newValue));
  };
  // The first call, 3 to 4, writes both event entries and then analytics. The second, 4 to 4,
  // writes the event entries alone. The third does change the value, 4 to 9, but its false flag
  // silences both, so the journal ends with five entries.
  PlayerMapRaise::OnProgressChanged(3, 4, true, analytics);
  PlayerMapRaise::OnProgressChanged(4, 4, true, analytics);
  PlayerMapRaise::OnProgressChanged(4, 9, false, analytics);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"event:first", "event:second", "analytics:3->4", "event:first", "event:second"}));
}

TEST_F(ReplyEventsTest, AFailedMailActionShowsItsNoticeAndRaisesNothing) {
  using E = BM::ErrorCode;
  std::vector<E> notices;
  const ErrorNotice notice = [&](E code) { notices.push_back(code); };

  Listen<BM::ClaimAllMailDatasResponse> claimAll;
  Listen<BM::CreateMailDataResponse> create;
  Listen<BM::DeleteAllMailDatasResponse> deleteAll;
  Listen<BM::UpdateMailDataResponse> update;
  // Each failed reply still carries a mail, which shows that the code decides and not an empty
  // payload. Each uses a different code, so the notices also prove that every action reports its
  // own.
  R::RpcClaimAllMail({{Mail("m")}, E::NoMailToClaim}, notice);
  R::RpcCreateMail({Mail("m"), E::InvalidParams}, notice);
  R::RpcDeleteAllMail({{Mail("m")}, E::NoMailToDelete}, notice);
  R::RpcUpdateStateMail({Mail("m"), E::CantUpdateStateMailData}, notice);
  R::RpcClaimAllMail({nullptr, E::Unknown}, nullptr);  // headless: no notice front
  EXPECT_TRUE(claimAll.calls.empty());
  EXPECT_TRUE(create.calls.empty());
  EXPECT_TRUE(deleteAll.calls.empty());
  EXPECT_TRUE(update.calls.empty());
  // Four codes from five failures, in call order: the call with a null notice adds none and must
  // simply return.
  EXPECT_EQ(notices,
            (std::vector<E>{E::NoMailToClaim, E::InvalidParams, E::NoMailToDelete, E::CantUpdateStateMailData}));

  // The same listener that stayed empty now hears one raise, so the silence above came from the
  // failure codes and not from a listener that was never connected.
  R::RpcClaimAllMail({{Mail("m")}, E::Success}, notice);
  EXPECT_EQ(claimAll.RaiseCount(), 1u);
  EXPECT_EQ(notices.size(), 4u);  // success shows nothing
}

TEST_F(ReplyEventsTest, AFriendReplyRefreshesTheCacheThenRaisesTheListBeforeTheResult) {
  std::vector<std::string> journal;
  Listen<BM::FriendListUpdatedEvent> list(&journal, "list");
  Listen<BM::FriendOperationResultEvent> result(&journal, "result");
  BM::AddFriendResponse reply = FriendReply(BM::ErrorCode::FriendBlocked);
  // The snapshot check runs only if the callback is called, so the "cache" entry in the journal is
  // what proves that it was.
  R::TargetFriendOperationResult("me-user", reply, [&](const BM::FriendListSnapshot& snapshot) {
    EXPECT_TRUE(catalogue_test::SamePayload(snapshot, reply.Snapshot));
    journal.push_back("cache");
  });
  // With the cache refreshed first, a subscriber that reads it during either event finds the new
  // list. The refusal code FriendBlocked skips none of the three steps and reaches the result
  // event unchanged.
  EXPECT_EQ(journal, (std::vector<std::string>{"cache", "list:first", "list:second", "result:first", "result:second"}));
  EXPECT_EQ(result.Raise(0).errorCode, BM::ErrorCode::FriendBlocked);
}

}  // namespace reply_events_catalogue_test
