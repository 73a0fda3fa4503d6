// Every record, message, enumeration and list type of the reward and order, clan, clan building,
// quest, mail, friend, chat, season, shop and player action families: registered in the wire table
// and carried whole. The other families keep their rows in WireCatalogueTest.cpp.
#include <gtest/gtest.h>

#include "data/records/AutomationSetting.h"
#include "data/records/CharacterKinds.h"
#include "data/records/ChatRecords.h"
#include "data/records/ClanBuildingRecords.h"
#include "data/records/ClanResponses.h"
#include "data/records/FriendRecords.h"
#include "data/records/LootRecords.h"
#include "data/records/MailRecords.h"
#include "data/records/OrderData.h"
#include "data/records/PlayerActionRecords.h"
#include "data/records/Quest.h"
#include "data/records/QuestWireRecords.h"
#include "data/records/SeasonRecords.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldRecords.h"
#include "data/tests/WireTestSupport.h"

namespace wire_catalogue_gameplay_test {

using namespace KDR::DataModels::BaseModels;
using wire_test::RunWireCases;
using wire_test::WireCase;
// Records held this way can be null, both as a field and as a list entry, so many rows below put a
// nullptr next to a real record.
template <class T>
using Shared = std::shared_ptr<T>;
// This list can itself be null as well as empty, and the two are different values: the bid list in
// WireAuctionTest.cpp is sent with count -1 for null and 0 for empty.
template <class T>
using ListOf = platform::List<T>;

// GoogleTest builds a new fixture for each TEST_F, so the families are registered again before
// every test here, in whatever order the tests run. No test depends on another one having run
// first, and a single test can be run alone.
class WireCatalogueGameplay : public ::testing::Test {
 protected:
  // The second pass, and the repeats from later tests in the same process, mean that a register
  // function must accept being called when its types are already in the table.
  void SetUp() override {
    // Twice: every family adds its types once.
    for (int i = 0; i < 2; ++i) {
      // These ten calls match the families that the tests below draw their rows from. A test that
      // takes rows from a further family needs that family's call in this loop, or it depends on
      // some other code having registered it.
      RegisterRewardAndOrderWireTypes();
      RegisterClanWireTypes();
      RegisterClanBuildingWireTypes();
      RegisterQuestWireTypes();
      RegisterMailWireTypes();
      RegisterFriendWireTypes();
      RegisterChatWireTypes();
      RegisterSeasonWireTypes();
      RegisterShopWireTypes();
      RegisterPlayerActionWireTypes();
    }
  }
};

// Builds a record inside an expression, so that it can stand directly in a row or in another
// record's list. T is named by the caller and Fill is deduced from the lambda. Fields that the
// lambda leaves alone keep what the default constructor gave them.
template <class T, class Fill>
Shared<T> Make(Fill fill) {
  auto p = std::make_shared<T>();
  // Fill gets a reference to the shared object itself, not a copy, so what it sets is what the
  // caller receives.
  fill(*p);
  return p;
}

// Makes a new item on each call, so two records built from it never share one object. Many helpers
// and rows below nest this item, and a change to its fields therefore reaches the clan building,
// quest, order and chat rows too.
Shared<Equipment> AnItem() {
  return Make<Equipment>([](Equipment& e) {
    e.id = "eq";
    e.itemId = 8;
    e.level = 2;
    e.rareType = RareType::Epic;
  });
}
// The number comes first and the currency second. Both could be written as plain numbers, so the
// order is easy to get wrong when adding a row.
Shared<CurrencyData> ACurrency() { return std::make_shared<CurrencyData>(30, CurrencyID::ClanDiamond); }
// Uses the constructor that takes an item, where WireCatalogueTest.cpp sets the fields of a look
// one by one. The temporary item lives until the end of the statement, long enough for that
// constructor to read it.
Shared<EquipmentVisual> ALook() { return std::make_shared<EquipmentVisual>(*AnItem()); }
// Puts a null text before a number and a nested item, so the reader has to step over the null by
// exactly its two count bytes to find the price.
Shared<OrderData> AnOrder() {
  return Make<OrderData>([](OrderData& o) {
    o.id = "o";
    o.buyer = nullptr;
    o.price = 99;
    o.equipment = AnItem();
    o.orderState = OrderState::Completed;
  });
}
// The null text here is set on purpose of the value, not left over: null and an empty text are
// different on the wire, and the record has to come back with null.
Shared<PlayerDailyReward> ADailyReward() {
  return Make<PlayerDailyReward>([](PlayerDailyReward& r) {
    r.itemId = 4;
    r.itemType = ItemType::Healer;
    r.rewardState = RewardState::Ready;
    r.createdTime = nullptr;
  });
}
// The list holds one real condition and then a null. The null still takes a place, so the list
// must come back with 2 entries and not 1.
Shared<ClanRecruitment> ARecruitment() {
  return Make<ClanRecruitment>([](ClanRecruitment& r) {
    r.isCruiting = true;
    r.recruitType = ClanRecruitType::All;
    r.recruitConditions = {std::make_shared<ClanRecruitCondition>(true, ClanRecruitElement::VipLevel, 3), nullptr};
  });
}
// Covers three forms of list in one record: texts with a null among them, records, and a list that
// is itself null. The recruitment nested inside brings a further list with a null entry.
Shared<ClanData> AClan() {
  return Make<ClanData>([](ClanData& c) {
    c.clanName = "C";
    c.clanSlot = 2.5f;
    c.clanBuildings = {"b", nullptr};
    c.clanMembers = {std::make_shared<ClanMember>("m", MemberRole::Coleader)};
    c.clanRecruitment = ARecruitment();
    c.requestJoinClans = nullptr;
    c.lastReductTrophyDayUtc = 20000;
  });
}
// Sets only posX of the position, so a reader that mixed it up with a neighbouring field would
// show a difference. 1.5 has an exact binary form, as do the other fractions used in this file.
Shared<CharacterBrief> ABrief() {
  return Make<CharacterBrief>([](CharacterBrief& b) {
    b.id = "p";
    b.characterName = "P";
    b.equipments = {ALook()};
    b.posX = 1.5f;
  });
}
// The arguments go by position. The three numbers in a row are 1, 2 and 3, so if the reader took
// them in another order than the writer, the record would come back changed.
Shared<RequestJoinClanData> AJoinRequest() {
  return std::make_shared<RequestJoinClanData>("u", ABrief(), "C", 1, 2, 3, true);
}
// The five numbers between the texts and the recruitment all differ, for the same reason as in the
// join request: 1, 2, 30, 4, 5 read in a different order is a different record.
Shared<ClanSearchDataBrief> ASearchBrief() {
  return std::make_shared<ClanSearchDataBrief>("C", "L", 1, 2, 30, 4, 5, ARecruitment());
}
// 12.25 is exact both as a 32-bit and as a 64-bit float, so the value compares equal whichever
// width carries it.
Shared<BoxSuggestion> ABoxSuggestion() {
  return Make<BoxSuggestion>([](BoxSuggestion& b) {
    b.guId = "g";
    b.countdownType = CountdownType::RealTime;
    b.price = ACurrency();
    b.remainingOnlineTime = 12.25;
  });
}
// Returned by value, not through a shared pointer, so a list of these has no null entries; absence
// can only be shown by the fields inside.
BuildingResponse ABuildingResponse() {
  return BuildingResponse{BuildingResponseType::ReceiveBlessingBuff, ErrorCode::Removed, "b", {AnItem()}, 4, 50};
}
// The stat list holds one default StatValue, which is a real entry with default fields and not the
// same as a null entry.
Shared<QuestData> AQuest() {
  return Make<QuestData>([](QuestData& q) {
    q.questId = 3;
    q.requireText = nullptr;
    q.requireStatValues = {std::make_shared<StatValue>()};
    q.questState = QuestState::Rewarded;
  });
}
// Combines a list of shared quests that includes a null with a list of plain numbers, where no
// entry can be null. Four quest messages below nest this value.
GetQuestDataResponse AQuestState() {
  return GetQuestDataResponse{QuestCategory::AchievementTeamBattle, {AQuest(), nullptr}, 2, 30, {7}};
}
// Calls Make inside the fill of another Make, which works because the inner call is an ordinary
// expression that yields a finished shared record.
Shared<MailData> AMail() {
  return Make<MailData>([](MailData& m) {
    m.id = "m";
    m.mailState = MailState::Read;
    m.itemPacks = {Make<ItemPack>([](ItemPack& p) { p.number = 3; })};
  });
}
// The entry is a value but the brief inside it is shared, so the brief could be null while the
// entry could not.
FriendEntry AFriend() { return FriendEntry("f", 3.5f, ABrief(), true); }
// The four parts are filled, default, null and filled. With a filled part last, a reader that used
// up too many or too few bytes on the two middle parts would misread the final friend.
FriendListSnapshot ASnapshot() { return FriendListSnapshot{{AFriend()}, {}, nullptr, {AFriend()}}; }
// The player text is empty and not null. A text count is the length plus one, so null is sent as
// 00 00 and an empty text as 01 00, and the reader can tell them apart.
Shared<ChatData> AChat() {
  return Make<ChatData>([](ChatData& c) {
    c.ChatId = ChatID::HatchPetStableEggFailed;
    c.Equipment = AnItem();
    c.PlayerChat = "";
  });
}
Shared<GameEventTime> AnEventTime() {
  return Make<GameEventTime>([](GameEventTime& t) {
    t.dayOfWeek = 2;
    t.timeType = GameEventTimeType::IsMidMonth;
  });
}
// The leading :: picks the GameEventData of the global namespace, whatever the using directive at
// the top brings into view. The lambda parameter and the list rows below need the same spelling.
Shared<::GameEventData> AScheduledEvent() {
  return Make<::GameEventData>([](::GameEventData& e) {
    e.id = "e";
    e.eventId = GameEventId::AreaClash;
    e.gameEventTimes = {AnEventTime()};
    e.state = GameEventState::CountingDown;
    e.arenaId = 4;
  });
}
Shared<ClanDataBrief> AClanBrief() {
  return Make<ClanDataBrief>([](ClanDataBrief& c) {
    c.clanName = "C";
    c.trophy = 12;
  });
}
// The event is given as the plain number 5 while the type and status are named enumerators, so
// this field is not tied to GameEventId by its type here.
Shared<LeaderboardRewardEntry> ARewardEntry() {
  return Make<LeaderboardRewardEntry>([](LeaderboardRewardEntry& r) {
    r.id = "r";
    r.leaderboardType = LeaderboardType::Clan;
    r.status = RewardStatus::Claimed;
    r.gameEvent = 5;
  });
}
// Four values by position: an automation kind, a fraction, a whole number and a rarity. 4.5 would
// come back as 4 if it were read as a whole number.
Shared<AutoSettingElement> AnAutoElement() {
  return std::make_shared<AutoSettingElement>(AutoType::TargetMoveY, 4.5f, 2, RareType::Legendary);
}
// std::make_shared passes its arguments on in parentheses, so the tag is first built with braces
// and then moved into the shared object. The cost list ends in a null, which must keep its place
// after the real currency.
Shared<ShopItemData> AnOffer() {
  return Make<ShopItemData>([](ShopItemData& o) {
    o.itemId = 6;
    o.promotionTag = std::make_shared<PromotionTag>(PromotionTag{"new", 10, "e"});
    o.cost = {ACurrency(), nullptr};
    o.isAvailable = true;
  });
}
// A value type like the friend entry, used in three ways below: alone, inside a snapshot and in a
// list.
TransferServerOption ADestination() { return TransferServerOption{"2", "Two", ServerType::Tournament}; }

TEST_F(WireCatalogueGameplay, RewardsVipLootAndOrders) {
  // A row pairs the name of a type with a value of it. The C++ type is deduced from the value, so
  // the compiler does not notice a name that belongs to another row; both have to be changed
  // together.
  RunWireCases({
      WireCase("PlayerDailyReward", ADailyReward()),
      WireCase("PlayerVipStat", std::make_shared<PlayerVipStat>(VipBonusType::AutoMerge, 3, 1.5f)),
      WireCase("CharacterHistoryContext", Make<CharacterHistoryContext>([](CharacterHistoryContext& c) {
                 // A look and then a null in the list, so this record checks a missing entry at
                 // the very end of its last list.
                 c.characterName = "X";
                 c.equipments = {ALook(), nullptr};
               })),
      WireCase("OrderData", AnOrder()),
      WireCase("MarketOrderPage", Make<MarketOrderPage>([](MarketOrderPage& p) {
                 // The status and the orders need not agree for a transport check: this page
                 // carries orders next to InvalidFilter, and both have to arrive as set.
                 p.requestId = 2;
                 p.status = MarketQueryStatus::InvalidFilter;
                 p.orders = {AnOrder(), nullptr};
               })),
      WireCase("ItemType", ItemType::QMShop),
      WireCase("RewardState", RewardState::Rewarded),
      WireCase("VipBonusType", VipBonusType::FilterMarket),
      WireCase("OrderState", OrderState::Ready),
      WireCase("MarketQueryStatus", MarketQueryStatus::RateLimited),
      WireCase("List<PlayerDailyReward>", ListOf<Shared<PlayerDailyReward>>{ADailyReward(), nullptr}),
      WireCase("List<PlayerVipStat>", ListOf<Shared<PlayerVipStat>>{std::make_shared<PlayerVipStat>()}),
      WireCase("List<OrderData>", ListOf<Shared<OrderData>>{AnOrder()}),
      WireCase("List<Equipment>", ListOf<Shared<Equipment>>{AnItem(), nullptr}),
      WireCase("List<CurrencyData>", ListOf<Shared<CurrencyData>>{ACurrency()}),
  });
}

TEST_F(WireCatalogueGameplay, ClansAndRecruitment) {
  // The replies differ in where the error code stands: before the data in
  // GetClanRecruitmentDataResponse, after it in ClanResponse. Since the values go by position,
  // follow the record's own field order when adding a row. Braces around a lone nullptr, as in
  // CancelApplyClanDataResponse, give a list with one null entry, not a null list.
  RunWireCases({
      WireCase("ClanData", AClan()),
      WireCase("ClanResponse", ClanResponse{ClanResponseType::Get, AClan(), ErrorCode::Unknown}),
      WireCase("InitClanDataResponse", InitClanDataResponse{AClan(), ErrorCode::Success}),
      WireCase("LeaveClanResponse", LeaveClanResponse{"m", ""}),
      WireCase("KickClanMemberResponse", KickClanMemberResponse{"", "M"}),
      WireCase("ClanRecruitment", ARecruitment()),
      WireCase("ClanRecruitCondition", std::make_shared<ClanRecruitCondition>(true, ClanRecruitElement::MobNumber, 9)),
      WireCase("GetClanRecruitmentDataResponse", GetClanRecruitmentDataResponse{ErrorCode::Success, ARecruitment()}),
      WireCase("EditClanRecruitmentDataResponse", EditClanRecruitmentDataResponse{ErrorCode::Removed, nullptr}),
      WireCase("RequestJoinClanData", AJoinRequest()),
      WireCase("GetJoinClanDatasResponse", GetJoinClanDatasResponse{ErrorCode::Success, {AJoinRequest(), nullptr}}),
      WireCase("AcceptJoinClanDataResponse", AcceptJoinClanDataResponse{ErrorCode::Success, {}}),
      WireCase("RejectJoinClanDataResponse", RejectJoinClanDataResponse{ErrorCode::InvalidParams, {AJoinRequest()}}),
      WireCase("ClanSearchDataBrief", ASearchBrief()),
      WireCase("ClanSearchDataBriefResponse",
               ClanSearchDataBriefResponse{ErrorCode::Success, ClanSearchType::Filter, {ASearchBrief()}, 3}),
      WireCase("CancelApplyClanDataResponse", CancelApplyClanDataResponse{ErrorCode::Success, {nullptr}}),
      WireCase("ClanResponseType", ClanResponseType::Update),
      WireCase("ClanRecruitType", ClanRecruitType::Permission),
      WireCase("ClanRecruitElement", ClanRecruitElement::BossNumber),
      WireCase("ClanRecruitActionType", ClanRecruitActionType::Kick),
      WireCase("ClanSearchType", ClanSearchType::Filter),
      WireCase("List<ClanMember>", ListOf<Shared<ClanMember>>{std::make_shared<ClanMember>("a", MemberRole::Leader)}),
      WireCase("List<RequestJoinClanData>", RequestJoinClanDataList{AJoinRequest()}),
      WireCase("List<ClanSearchDataBrief>", ClanSearchDataBriefList{nullptr, ASearchBrief()}),
      WireCase("List<string>", ListOf<platform::Str>{"a", nullptr, ""}),
  });
}

TEST_F(WireCatalogueGameplay, ClanBuildingsPetStableAndAreaClash) {
  // ClanPetStableResponse ends with two single items, the first present and the second null, after
  // three lists of which the middle one is left default. BuildingResponse appears alone, inside
  // another reply and as a list, so its bytes are read both at the start of a message and behind a
  // count.
  RunWireCases({
      WireCase("CreateBuildingResponse", CreateBuildingResponse{ErrorCode::InsufficientMoney}),
      WireCase("BuildingResponse", ABuildingResponse()),
      WireCase("GetBuildingEquipmentResponse", GetBuildingEquipmentResponse{{ABuildingResponse()}}),
      WireCase("ClanPetStableResponse", ClanPetStableResponse{ErrorCode::Success,
                                                              ClanPetStableResponseType::SpeedUpEgg,
                                                              "s",
                                                              {AnItem()},
                                                              {},
                                                              {ABoxSuggestion()},
                                                              AnItem(),
                                                              nullptr}),
      WireCase("BoxSuggestion", ABoxSuggestion()),
      WireCase("AreaClashMapData", AreaClashMapData{"b", 3, 1.5f, 2.5f}),
      WireCase("ClanQuestPointResponse", ClanQuestPointResponse{77}),
      WireCase("BuildingResponseType", BuildingResponseType::Upgrade),
      WireCase("ClanPetStableResponseType", ClanPetStableResponseType::FeedEgg),
      WireCase("CountdownType", CountdownType::OnlineOnly),
      WireCase("List<BuildingResponse>", ListOf<BuildingResponse>{ABuildingResponse()}),
      WireCase("List<BoxSuggestion>", ListOf<Shared<BoxSuggestion>>{ABoxSuggestion(), nullptr}),
      WireCase("List<AreaClashMapData>", ListOf<AreaClashMapData>{AreaClashMapData{"b", 1, 0, 0}}),
  });
}

TEST_F(WireCatalogueGameplay, Quests) {
  // Kept in a variable because two rows use it, once alone and once wrapped with a user name, so
  // both rows carry equal contents.
  RerollQuestResponse reroll{QuestCategory::DailyQuest, AQuest(), 5, 1};
  // The deepest nesting is OtherClanDailyQuestDatas: a list of replies, each with a quest state,
  // which holds a list of quests, which hold stat lists. List<int> here and int[] in
  // WireCatalogueTest.cpp are the same C++ type under two names, so the name in a row matters and
  // cannot be worked out from the value.
  RunWireCases({
      WireCase("QuestData", AQuest()),
      WireCase("GetQuestDataResponse", AQuestState()),
      WireCase("GetQuestEvent", GetQuestEvent{{AQuestState()}, true}),
      WireCase("UpdateMultiQuestData", UpdateMultiQuestData{QuestCategory::Beginner, {AQuest()}}),
      WireCase("GetClanDailyQuestDataResponse", GetClanDailyQuestDataResponse{AQuestState(), "u"}),
      WireCase("OtherClanDailyQuestDatas",
               OtherClanDailyQuestDatas{{GetClanDailyQuestDataResponse{AQuestState(), "u"}}}),
      WireCase("NewCyclicQuestPointReponse", NewCyclicQuestPointReponse{AQuest(), nullptr, 4, 2}),
      WireCase("CompleteQuestRequest", CompleteQuestRequest{{1, 2}, "e", nullptr, QuestCategory::CyclicQuest}),
      WireCase("FinishBeginnerStep1Response", FinishBeginnerStep1Response{AQuest()}),
      WireCase("ClaimQuestResponse", ClaimQuestResponse{AQuestState(), {AnItem()}, {ACurrency()}}),
      WireCase("OnLoginPointChange", OnLoginPointChange{3}),
      WireCase("OnQuestScoreChange", OnQuestScoreChange{4}),
      WireCase("RerollQuestResponse", reroll),
      WireCase("RerollOtherQuestResponse", RerollOtherQuestResponse{"u", reroll}),
      WireCase("RerollQuestErrorResponse", RerollQuestErrorResponse{"e", QuestCategory::All, 60}),
      WireCase("AbandonQuestErrorResponse", AbandonQuestErrorResponse{"e", QuestCategory::DailyReward}),
      WireCase("QuestCategory", QuestCategory::ClanDailyQuestPoint),
      WireCase("QuestState", QuestState::Inprogress),
      WireCase("NpcType", NpcType::CosmeticShop),
      WireCase("List<QuestData>", QuestDataList{AQuest(), nullptr}),
      WireCase("List<StatValue>", StatValueList{std::make_shared<StatValue>()}),
      WireCase("List<GetQuestDataResponse>", ListOf<GetQuestDataResponse>{AQuestState()}),
      WireCase("List<GetClanDailyQuestDataResponse>",
               ListOf<GetClanDailyQuestDataResponse>{GetClanDailyQuestDataResponse{AQuestState(), nullptr}}),
      WireCase("List<int>", ListOf<int32_t>{1, -1}),
      WireCase("QuestCategory[]", ListOf<QuestCategory>{QuestCategory::All}),
  });
}

TEST_F(WireCatalogueGameplay, MailFriendsChatAndModeration) {
  // Reply rows cover a filled list with a null entry, a default list and a null mail. Some names
  // carry an outer part that the C++ type lacks, as in ServerFriendManager.AddFriendResponse,
  // where the type is plain AddFriendResponse.
  RunWireCases({
      WireCase("MailData", AMail()),
      WireCase("ItemPack", Make<ItemPack>([](ItemPack& p) { p.level = 5; })),
      WireCase("InitMailDatasResponse", InitMailDatasResponse{{AMail()}, ErrorCode::Success}),
      WireCase("CreateMailDataResponse", CreateMailDataResponse{AMail(), ErrorCode::Success}),
      WireCase("UpdateMailDataResponse", UpdateMailDataResponse{nullptr, ErrorCode::DataNotExist}),
      WireCase("ClaimAllMailDatasResponse", ClaimAllMailDatasResponse{{AMail(), nullptr}, ErrorCode::Success}),
      WireCase("DeleteAllMailDatasResponse", DeleteAllMailDatasResponse{{}, ErrorCode::Success}),
      WireCase("ServerFriendManager.AddFriendResponse", Make<AddFriendResponse>([](AddFriendResponse& r) {
                 // The snapshot assigned here brings its null list along, so that list is also
                 // checked one level down, with the operation type set beside it.
                 r.OwnerCharacterName = "A";
                 r.Snapshot = ASnapshot();
                 r.OperationType = FriendOperationType::Block;
               })),
      WireCase("FriendListSnapshot", ASnapshot()),
      WireCase("FriendEntry", AFriend()),
      WireCase("FriendSendGiftData", Make<FriendSendGiftData>([](FriendSendGiftData& g) {
                 // Only two fields are set; the empty pass code must not come back as null.
                 g.equipmentId = "e";
                 g.passCode = "";
               })),
      WireCase("ChatData", AChat()),
      WireCase("MailState", MailState::Deleted),
      WireCase("FriendOperationType", FriendOperationType::RejectInvite),
      WireCase("ChatID", ChatID::Emote),
      WireCase("CharacterRole", CharacterRole::Mod),
      WireCase("JailUnlockRules.Rejection", JailUnlockRules::Rejection::PriceIncreased),
      WireCase("List<MailData>", MailDataList{AMail()}),
      WireCase("List<ItemPack>", ListOf<Shared<ItemPack>>{nullptr}),
      WireCase("List<FriendEntry>", FriendEntryList{AFriend()}),
      WireCase("List<ChatData>", ListOf<Shared<ChatData>>{AChat(), nullptr}),
  });
}

TEST_F(WireCatalogueGameplay, GameEventsLeaderboardsAndSeason) {
  // The season reply gives its event as the number 2 cast to the enumeration. Enumerations travel
  // as numbers, so a value needs no name to be carried, as the odd error number in
  // WireAuthMessagesTest.cpp also shows.
  RunWireCases({
      WireCase("GameEventData", AScheduledEvent()),
      WireCase("GameEventTime", AnEventTime()),
      WireCase("ClanDataBrief", AClanBrief()),
      WireCase("LeaderboardRewardEntry", ARewardEntry()),
      WireCase("ServerLeaderBoardManager.ClaimLeaderboardRewardResponse",
               ClaimLeaderboardRewardResponse{{ACurrency()}, {AnItem(), nullptr}}),
      WireCase(
          "SeasonEventResponse",
          SeasonEventResponse{
              static_cast<SeasonEventType>(2), SeasonEventResponseType::Merge, "s", 3, {AnItem()}, ErrorCode::Success}),
      WireCase("PlayerInfoSimple", PlayerInfoSimple{1, 2, 3, 4, true}),
      WireCase("GameEventId", GameEventId::VikingRush),
      WireCase("GameEventState", GameEventState::Completed),
      WireCase("GameEventTimeType", GameEventTimeType::IsEndOfMonth),
      WireCase("LeaderboardType", LeaderboardType::Player),
      WireCase("RewardStatus", RewardStatus::Claimed),
      WireCase("SeasonEventResponseType", SeasonEventResponseType::Roll),
      WireCase("List<GameEventData>", ListOf<Shared<::GameEventData>>{AScheduledEvent(), nullptr}),
      WireCase("List<GameEventTime>", ListOf<Shared<GameEventTime>>{AnEventTime()}),
      WireCase("List<ClanDataBrief>", ListOf<Shared<ClanDataBrief>>{AClanBrief()}),
  });
}

TEST_F(WireCatalogueGameplay, AutomationTrapsTeleportTransferShopsAndMapItems) {
  // TeleportData takes its mode from an enumeration nested in the record, and its row name joins
  // the two with a dot. RareType[] and TransferServerOption[] are lists of values, whereas
  // AutoSettingElement[] is a list of shared records that could hold nulls.
  RunWireCases({
      WireCase("AutomationSetting", Make<AutomationSetting>([](AutomationSetting& s) {
                 // Same element as in the single row, followed by a null, with the version set as
                 // a plain number apart from the list.
                 s.elements = {AnAutoElement(), nullptr};
                 s.version = 3;
               })),
      WireCase("AutoSettingElement", AnAutoElement()),
      WireCase("TeleportData", TeleportData{TeleportData::TeleportMode::Arena, {1, 2}, "l", nullptr, 0.5f}),
      WireCase("TransferServerListSnapshot", Make<TransferServerListSnapshot>([](TransferServerListSnapshot& s) {
                 // The source server is a text, "1", like the id "2" of the destination, so
                 // neither is sent as a number.
                 s.sourceServerId = "1";
                 s.destinations = {ADestination()};
               })),
      WireCase("TransferServerOption", ADestination()),
      WireCase("ShopData", Make<ShopData>([](ShopData& s) {
                 // An offer and then a missing offer. The offer's own cost list also ends in a
                 // null, so nulls are read at two depths in one message.
                 s.shopId = ShopId::Clan;
                 s.items = {AnOffer(), nullptr};
               })),
      WireCase("ShopItemData", AnOffer()),
      WireCase("PromotionTag", std::make_shared<PromotionTag>(PromotionTag{"l", 5, nullptr})),
      WireCase("AutoType", AutoType::MixRarity),
      WireCase("AutomationState", AutomationState::AutoFarmWithShield),
      WireCase("TrapPlacementResult", TrapPlacementResult::ForeignVillage),
      WireCase("TrapRepairResult", TrapRepairResult::NotOwner),
      WireCase("TrapState", TrapState::Triggered),
      WireCase("TeleportData.TeleportMode", TeleportData::TeleportMode::Arena),
      WireCase("ServerType", ServerType::FinalWar),
      WireCase("ShopId", ShopId::Healer),
      WireCase("MapItemState", MapItemState::Opening),
      WireCase("PlayerBehavior.SkinCosmeticSource", SkinCosmeticSource::None),
      WireCase("AutoSettingElement[]", ListOf<Shared<AutoSettingElement>>{AnAutoElement()}),
      WireCase("RareType[]", ListOf<RareType>{RareType::Rare, RareType::Common}),
      WireCase("TransferServerOption[]", ListOf<TransferServerOption>{ADestination()}),
      WireCase("List<ShopItemData>", ListOf<Shared<ShopItemData>>{AnOffer()}),
  });
}

}  // namespace wire_catalogue_gameplay_test
