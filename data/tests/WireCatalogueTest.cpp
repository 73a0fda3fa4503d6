// Every record, message, enumeration and list type of the log-in, arena configuration, item, notice,
// account, reply code, character brief, arena reply and auction families: registered in the wire
// table and carried whole. Other families keep their rows in their own files the same way.
#include <gtest/gtest.h>

#include "data/model/BaseItem.h"
#include "data/records/AccountInfo.h"
#include "data/records/ArenaReplies.h"
#include "data/records/AuthMessages.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "data/records/NewArenaConfig.h"
#include "data/records/NoticeRecords.h"
#include "data/records/RecordWireFamilies.h"
#include "data/records/WorldRecords.h"
#include "data/tests/WireTestSupport.h"

namespace wire_catalogue_test {

using namespace KDR::DataModels::BaseModels;
using wire_test::RunWireCases;
using wire_test::WireCase;
// Marks the records that are passed by pointer. The arena configuration parts further down are
// plain values instead, and the rows have to use the same form as the field or list they stand
// for.
template <class T>
using Shared = std::shared_ptr<T>;
// Stands for both spellings in the row names, T[] and List<T>: string[] and List<string> below are
// the same C++ type and differ only in name.
template <class T>
using ListOf = platform::List<T>;

// Registers the families before the rows are looked at. The helpers below only build values and
// need no registration, so they can be called in any order.
class WireCatalogue : public ::testing::Test {
 protected:
  // Runs before each test body, so with four tests in one process each function here is called
  // eight times. A function that failed on a second call would break already in the first test.
  void SetUp() override {
    // Twice: every family adds its types once.
    for (int i = 0; i < 2; ++i) {
      // Eight families, the ones whose rows stand in the four tests below.
      RegisterAuthMessageWireTypes();
      RegisterArenaConfigWireTypes();
      RegisterItemWireTypes();
      RegisterNoticeWireTypes();
      RegisterAccountWireTypes();
      RegisterReplyCodeWireTypes();
      RegisterCharacterBriefAndArenaWireTypes();
      RegisterAuctionWireTypes();
    }
  }
};

// The game prefix is set to null by hand because the constructor starts it as "mmo". A reader that
// left the field alone on null would bring back "mmo" and the row would differ. The start dates
// are left as constructed.
Shared<ServerConfig> AServerConfig() {
  auto c = std::make_shared<ServerConfig>();
  c->serverIndex = "3";
  c->gamePrefix = nullptr;
  c->seasonId = 12;
  c->endSeasonDate = "2025-01-01";
  return c;
}

// The smallest value is negative and the value is a fraction, so a lost sign or a cut to whole
// numbers would show.
Shared<Stat> AStat() {
  auto s = std::make_shared<Stat>();
  s->statType = StatType::Luck;
  s->value = 1.25f;
  s->minValue = -1;
  s->maxValue = 4;
  s->statDataType = StatDataType::Multipler;
  s->statValueType = StatValueType::Max;
  return s;
}

Shared<StatValue> AStatValue() {
  auto s = std::make_shared<StatValue>();
  s->statType = StatType::Dodge;
  s->value = 0.5f;
  s->statValueType = StatValueType::Max;
  return s;
}

Shared<Equipment> AnEquipment() {
  auto e = std::make_shared<Equipment>();
  e->id = "item-1";
  e->itemId = 44;
  e->level = 3;
  e->madeBy = nullptr;
  e->rareType = RareType::Rare;
  e->equipmentType = EquipmentType::Weapons;
  e->stats = {AStatValue(), nullptr};
  e->isLock = true;
  e->state = EquipmentState::Character;
  e->sortingOrder = 7.5f;
  return e;
}

// A name without a description: the null text is last, so the record ends in a bare count with no
// characters behind it.
Shared<LanguageItem> ALanguageItem() {
  auto l = std::make_shared<LanguageItem>();
  l->Name = "Box";
  l->Description = nullptr;
  return l;
}

Shared<RandomPack> ARandomPack() {
  auto p = std::make_shared<RandomPack>();
  p->seasonIDs = {1, 2};
  p->seasonEventTypes = nullptr;
  p->chance = 0.1f;
  p->itemClass = ItemClass::Bundle;
  p->itemId = 9;
  p->minNumber = 1;
  p->maxNumber = 3;
  return p;
}

// Nests three kinds of list entry: a random pack, a cost and a language item. It is used in turn
// by the reward configuration, so a change here also changes the arena rows. The flags differ,
// with isSeason true and isAvailable false, so mixing them up would show.
Shared<Box> ABox() {
  auto b = std::make_shared<Box>();
  b->boxType = EquipmentType::Egg;
  b->randomType = RandomType::CheckBox;
  b->isSeason = true;
  b->randomPacks = {ARandomPack()};
  b->itemClass = ItemClass::Box;
  b->isStackable = true;
  b->cost = {std::make_shared<CurrencyData>(5, CurrencyID::Diamond)};
  b->id = 17;
  b->languageItem = {ALanguageItem()};
  b->iconUrl = "icon";
  b->isAvailable = false;
  return b;
}

// A level of 250 does not fit in a signed byte: read as one, it would come back as -6.
Shared<EquipmentVisual> AVisual() {
  auto v = std::make_shared<EquipmentVisual>();
  v->itemId = 8;
  v->rareType = RareType::Epic;
  v->equipmentType = EquipmentType::SkinHorse;
  v->level = 250;
  return v;
}

Shared<ClanMember> AClanMember() {
  auto m = std::make_shared<ClanMember>("ann", MemberRole::Leader);
  return m;
}

// The trophy and posY are negative, so a lost sign would show. The clan id is null while a clan
// member is present, so the two are read independently of each other.
Shared<CharacterBrief> ABrief() {
  auto b = std::make_shared<CharacterBrief>();
  b->id = "c1";
  b->characterName = "Ann";
  b->clanId = nullptr;
  b->cardId = 2;
  b->titleId = 5;
  // The member is a nested shared record in the middle of the brief; the fields set after it are
  // read correctly only if its own bytes were used up exactly.
  b->clanMember = AClanMember();
  b->clanScore = 40;
  b->trophy = -2;
  b->equipments = {AVisual(), nullptr};
  b->health = 100;
  b->posX = 3.5f;
  b->posY = -4.25f;
  b->isOnline = true;
  b->buildingLevel = 2;
  return b;
}

// The members are a word, a null and an empty text, three different values, so the list must come
// back with 3 entries and with the null and the empty one in their places.
Shared<ArenaTeamData> ATeam() {
  auto t = std::make_shared<ArenaTeamData>();
  t->id = 1;
  t->members = {"ann", nullptr, ""};
  t->score = 3;
  t->round = 2;
  t->power = 99.5f;
  t->stringId = "red";
  return t;
}

Shared<BidData> ABid() {
  auto b = std::make_shared<BidData>();
  b->username = "bob";
  b->characterName = nullptr;
  b->bidPrice = 20;
  b->bidTime = 123456;
  return b;
}

// Unlike the auctions in WireAuctionTest.cpp, this one has an item and bids at once, so the state
// is read after a full item and not after a single 00 byte. The bid list ends in a null.
Shared<AuctionData> AnAuction() {
  auto a = std::make_shared<AuctionData>();
  a->id = "a1";
  a->seller = "ann";
  a->buyer = nullptr;
  a->startPrice = 10;
  a->price = 20;
  a->equipment = AnEquipment();
  a->state = BidState::Active;
  a->serverName = "eu";
  a->list = {ABid(), nullptr};
  return a;
}

// An empty date of birth is a valid text here, sent as its count alone, and has to be told apart
// from a null one.
Shared<IdentityInfo> AnIdentity() {
  auto i = std::make_shared<IdentityInfo>();
  i->fullName = "Ann A";
  i->dateOfBirth = "";
  i->gender = "f";
  return i;
}

// Secrets empty: the writer sends them so, whatever the record holds.
Shared<AccountInfo> AnAccount() {
  // Because the writer sends secrets empty, setting one here would make the account come back
  // different from what was put in. The row for the account and the one for the account reply
  // would then both fail.
  auto a = std::make_shared<AccountInfo>();
  a->username = "ann";
  a->deviceId = nullptr;
  a->email = "a@example.org";
  // A leap day just before midnight with 500 milliseconds. Rounding to whole seconds, or a wrong
  // day count for 2024, would change it.
  a->lastOTPTime = platform::DateTime(2024, 2, 29, 23, 59, 58, 500);
  // Lies before 1970, so a time kept as a count from that year would be negative and must keep its
  // sign.
  a->lastPhoneOtpTime = platform::DateTime(1899, 12, 31, 12, 0, 0);
  a->authenticateMethod = AuthenticateMethod::Phone;
  a->deleted = true;
  // Negative, so the field is also checked for its sign.
  a->bannedReason = -7;
  a->accountState = AccountInfo::AccountState::InActive;
  a->identityInfo = AnIdentity();
  return a;
}

// Fills in a number, a text, a flag and an area together, whatever the condition type would make
// use of, so a value field does not pass merely by being left at its default.
NewArenaCondition ACondition() {
  NewArenaCondition c;
  c.conditionType = NewArenaCondition::NewArenaConditionType::StandingOnAreaId;
  c.intValue = 4;
  c.stringValue = "area";
  c.boolValue = true;
  c.areatypeValue = RuntimeAreaType::TRex;
  c.isActive = true;
  return c;
}

// The braces fill the fields in order: type, number, flag. Changing that order in the record means
// changing this line as well.
NewArenaRewardCondition ARewardCondition() {
  return {NewArenaRewardCondition::RewardConditionType::KillPlayerCountMin, 3, true};
}

NewArenaRewardConfig ARewardConfig() {
  NewArenaRewardConfig r;
  r.rewardBox = ABox();
  r.conditions = {ARewardCondition()};
  r.isSatisfyAllCondition = true;
  return r;
}

// The second reward is a default one right after a filled one. The two take different numbers of
// bytes, so the reader cannot rely on a fixed entry size and has to stop at the right byte after
// the first.
NewArenaRewardGroup ARewardGroup() {
  NewArenaRewardGroup g;
  g.rewards = {ARewardConfig(), NewArenaRewardConfig{}};
  g.allowMultipleRewards = true;
  return g;
}

ArenaSpawnConfig::SpawnCondition ASpawnCondition() {
  return {ArenaSpawnConfig::SpawnCondition::SpawnConditionType::Score, 30};
}

// Position and random range are both pairs of floats, with 1, 2 and 0.5, 0.5, so taking one for
// the other shows. The team index, count and two kill scores also differ: 1, 3, 5 and 2.
ArenaSpawnConfig ASpawn() {
  ArenaSpawnConfig s;
  s.cardId = 70;
  s.level = 2;
  s.landName = "CenterLand";
  s.pos = platform::Vector2(1, 2);
  s.randomRange = platform::Vector2(0.5f, 0.5f);
  s.useWorldCoords = true;
  s.teamIndex = 1;
  s.killTeamScore = 5;
  s.killMemberScore = 2;
  s.count = 3;
  s.spawnConditions = {ASpawnCondition()};
  return s;
}

// Opposite signs on the two axes, 10 and -10, make a swap of x and y visible; the heat-up of 1 and
// the cooldown of 2 do the same for that pair.
ArenaTeleportPointData APoint() {
  ArenaTeleportPointData p;
  p.pos = platform::Vector2(10, -10);
  p.heatup = 1;
  p.cooldown = 2;
  p.areaName = "gate";
  return p;
}

// One filled point and one default point, the same pattern as in the reward group, here with a
// flag before the list.
ArenaTeleportPoints APointSet() {
  ArenaTeleportPoints p;
  p.isActive = true;
  p.points = {APoint(), ArenaTeleportPointData{}};
  return p;
}

// Currencies are shared records, so this cost can hold a null as its second entry although the
// cost itself is a plain value.
EntryCost ACost() {
  EntryCost c;
  c.isActive = true;
  c.cost = {std::make_shared<CurrencyData>(3, CurrencyID::ArenaCoin), nullptr};
  return c;
}

// The member limits differ, 1 and 5, and the list of names has one entry for each of the two
// teams.
TeamConfig ATeamConfig() {
  TeamConfig t;
  t.teamType = TeamType::Manual;
  t.minMembers = 1;
  t.maxMembers = 5;
  t.teamName = {"Red", "Blue"};
  t.minTeams = 2;
  t.maxTeams = 2;
  return t;
}

NewArenaPickToBattleConditionConfig APick() {
  NewArenaPickToBattleConditionConfig p;
  p.conditions = {ACondition()};
  p.kickWhenConditionFails = true;
  return p;
}

// Puts nearly all the arena helpers above into one record, so a fault in the bytes of one part
// shifts what is read after it. Fields not set here keep their constructed values and are carried
// too.
Shared<NewArenaConfig> AnArenaConfig() {
  auto c = std::make_shared<NewArenaConfig>();
  c->arenaId = 2;
  c->landName = "WarLand";
  // Position and radius follow each other and hold 5, 6 and 7, 8, four different numbers, so
  // neither a swap of the pairs nor one within a pair can go unseen.
  c->arenaPosition = platform::Vector2(5, 6);
  c->arenaRadius = platform::Vector2(7, 8);
  c->entryCost = ACost();
  c->arenaType = NewArenaType::TeamBattle;
  c->teamConfig = ATeamConfig();
  c->allowUnregisterDuringBattle = true;
  c->unregisterDuringBattleCooldownSeconds = 30;
  c->tieBreakIncludePlayers = true;
  c->registerLockSecondsDuringBattle = 12;
  // Two condition lists side by side, the first with an entry and the second without, so an entry
  // that landed in the wrong list would show.
  c->registerConditions = {ACondition()};
  c->requeueConditions = {};
  c->pickToBattleCondition = APick();
  c->battleDuration = 600;
  c->scorePerKillPlayer_Member = 2;
  c->winRewardGroups = {ARewardGroup()};
  c->reviveAmount = 1;
  c->noReviveKickMode = NewArenaConfig::NoReviveKickMode::KickOnDeath;
  c->spawnConfigs = {ASpawn()};
  c->customProxyPositions = {platform::Vector2(1, 1)};
  // A set of points is followed by a single point of the same kind. The set starts with its flag,
  // which the single point lacks, so the two are not interchangeable on the wire.
  c->deadTelePoints = APointSet();
  c->quitBattleTelePoint = APoint();
  c->id = 4;
  c->languageItem = {ALanguageItem()};
  c->isTranslateDescription = true;
  return c;
}

TEST_F(WireCatalogue, AuthenticationMessages) {
  // Eleven texts and then two enumerations, by position. The ninth text is empty and not null. The
  // first four must stay account, password, version and platform, the order
  // WireAuthMessagesTest.cpp reads straight off the raw message.
  Login1Msg login{"acc",
                  "pw",
                  "1.0",
                  "ios",
                  "s1",
                  "s2",
                  "1.2.3.4",
                  "dev",
                  "",
                  "+1",
                  "otp",
                  LoginType::Phone,
                  AuthenticateMethod::Facebook};
  // The configuration is preceded by a byte that says whether it is there: 01 here, 00 when it is
  // null.
  LoginSuccessMsg success{AServerConfig(), "s2"};
  PhoneLoginSuccessMsg phone{AServerConfig(), "s2", "acc", "+1", "gen"};
  ErrorMsg error{ErrorType::AccountBanned, true};
  // Most messages are given with a short, different text for each field, so a reader with two
  // fields exchanged gives a different record. ForgetPasswordMsg ends in a null text and
  // UpdateInfoMsg in an empty one.
  RunWireCases({
      WireCase("Login1Msg", login),
      WireCase("PhoneVerifyOtpMsg", PhoneVerifyOtpMsg{"a", "+1", "9", "v", "p", "o", "t", "ip", "d"}),
      WireCase("ForgetPasswordMsg", ForgetPasswordMsg{"a", "e", "v", "p", "ip", nullptr}),
      WireCase("VerifyForgetPasswordMsg", VerifyForgetPasswordMsg{"a", "e", "1", "n", "v", "p", "ip", "d"}),
      WireCase("ChangePassMsg1", ChangePassMsg1{"a", "p", "n", "eu"}),
      WireCase("LinkAccountMsg1", LinkAccountMsg1{"a", "p", "na", "np", "eu"}),
      WireCase("UpdateInfoMsg", UpdateInfoMsg{"a", "p", "d", ""}),
      WireCase("LoginSuccessMsg", success),
      WireCase("PhoneOtpRequiredMsg", PhoneOtpRequiredMsg{"a", "+1"}),
      WireCase("PhoneLoginSuccessMsg", phone),
      WireCase("LoginRedirectMsg", LoginRedirectMsg{"s9", "full"}),
      WireCase("ErrorMsg", error),
      WireCase("ChangePassSuccessMsg", ChangePassSuccessMsg{"a"}),
      WireCase("LinkAccountSuccessMsg", LinkAccountSuccessMsg{"a"}),
      WireCase("ForgetPasswordSuccessMsg", ForgetPasswordSuccessMsg{"a", "e"}),
      WireCase("VerifyForgetPasswordSuccessMsg", VerifyForgetPasswordSuccessMsg{"a"}),
      WireCase("ServerConfig", AServerConfig()),
      WireCase("LoginType", LoginType::VerifyForgetPass),
      WireCase("AuthenticateMethod", AuthenticateMethod::Apple),
      WireCase("ErrorType", ErrorType::PhoneOtpRateLimited),
  });
}

TEST_F(WireCatalogue, ArenaConfiguration) {
  // Most parts of the configuration have a row of their own besides being nested in
  // NewArenaConfig, so a failing row points to the smallest part that is wrong. Names of nested
  // types follow the C++ nesting with dots, up to three levels in
  // ArenaSpawnConfig.SpawnCondition.SpawnConditionType.
  RunWireCases({
      WireCase("NewArenaConfig", AnArenaConfig()),
      WireCase("EntryCost", ACost()),
      WireCase("TeamConfig", ATeamConfig()),
      WireCase("NewArenaCondition", ACondition()),
      WireCase("NewArenaPickToBattleConditionConfig", APick()),
      WireCase("NewArenaRewardGroup", ARewardGroup()),
      WireCase("NewArenaRewardConfig", ARewardConfig()),
      WireCase("NewArenaRewardCondition", ARewardCondition()),
      WireCase("ArenaSpawnConfig", ASpawn()),
      WireCase("ArenaSpawnConfig.SpawnCondition", ASpawnCondition()),
      WireCase("ArenaTeleportPoints", APointSet()),
      WireCase("ArenaTeleportPointData", APoint()),
      WireCase("NewArenaType", NewArenaType::TeamBattle),
      WireCase("TeamType", TeamType::Random),
      WireCase("NewArenaConfig.NoReviveKickMode", NewArenaConfig::NoReviveKickMode::KickOnRevive),
      WireCase("NewArenaCondition.NewArenaConditionType", NewArenaCondition::NewArenaConditionType::IsOnline),
      WireCase("RuntimeAreaController.RuntimeAreaType", RuntimeAreaType::General),
      WireCase("NewArenaRewardCondition.RewardConditionType",
               NewArenaRewardCondition::RewardConditionType::TeamScoreMin),
      WireCase("ArenaSpawnConfig.SpawnCondition.SpawnConditionType",
               ArenaSpawnConfig::SpawnCondition::SpawnConditionType::Score),
      WireCase("NewArenaCondition[]", ListOf<NewArenaCondition>{ACondition(), NewArenaCondition{}}),
      WireCase("List<NewArenaRewardGroup>", ListOf<NewArenaRewardGroup>{ARewardGroup()}),
      WireCase("List<NewArenaRewardConfig>", ListOf<NewArenaRewardConfig>{ARewardConfig()}),
      WireCase("List<NewArenaRewardCondition>", ListOf<NewArenaRewardCondition>{ARewardCondition()}),
      WireCase("List<ArenaSpawnConfig>", ListOf<ArenaSpawnConfig>{ASpawn()}),
      WireCase("ArenaSpawnConfig.SpawnCondition[]", ListOf<ArenaSpawnConfig::SpawnCondition>{ASpawnCondition()}),
      WireCase("ArenaTeleportPointData[]", ListOf<ArenaTeleportPointData>{APoint()}),
      WireCase("string[]", ListOf<platform::Str>{"a", nullptr, ""}),
      WireCase("List<Vector2>", ListOf<platform::Vector2>{platform::Vector2(1, 2), platform::Vector2(-3, 4)}),
  });
}

TEST_F(WireCatalogue, ItemsCurrenciesStatsAndBoxes) {
  // Buff and effect are built here and not in a helper because only this test uses them.
  auto buff = std::make_shared<Buff>();
  buff->buffId = 3;
  buff->remaninngTime = 12.5f;
  // Holds full Stat records, with limits and a data type, unlike the item's list, which holds the
  // shorter StatValue. The two list types are not interchangeable.
  buff->stats = {AStat(), nullptr};
  auto effect = std::make_shared<Effect>();
  effect->effectId = 6;
  effect->endTime = "2025-03-01";
  effect->stats = {AStat()};
  // The currency row uses -9, so an amount may be negative. In the CurrencyData[] row the currency
  // is given as the number 2 instead of a name, which uses a constructor that takes a plain
  // number.
  RunWireCases({
      WireCase("Equipment", AnEquipment()),
      WireCase("StatValue", AStatValue()),
      WireCase("Stat", AStat()),
      WireCase("Buff", buff),
      WireCase("Effect", effect),
      WireCase("EquipmentVisual", AVisual()),
      WireCase("CurrencyData", std::make_shared<CurrencyData>(-9, CurrencyID::ClanArena)),
      WireCase("Box", ABox()),
      WireCase("RandomPack", ARandomPack()),
      WireCase("LanguageItem", ALanguageItem()),
      WireCase("RareType", RareType::Legendary),
      WireCase("EquipmentType", EquipmentType::Blueprint),
      WireCase("EquipmentState", EquipmentState::Collection),
      WireCase("StatType", StatType::CraftMastery),
      WireCase("StatDataType", StatDataType::Multipler),
      WireCase("StatValueType", StatValueType::Max),
      WireCase("ItemClass", ItemClass::BaseItem),
      WireCase("RandomType", RandomType::CheckBox),
      WireCase("SeasonEventType", SeasonEventType::Cosmetic),
      WireCase("CurrencyID", CurrencyID::TransferTicket),
      WireCase("StatValue[]", StatValueList{AStatValue(), nullptr}),
      WireCase("Stat[]", StatList{AStat()}),
      WireCase("RandomPack[]", ListOf<Shared<RandomPack>>{ARandomPack()}),
      WireCase("CurrencyData[]", ListOf<Shared<CurrencyData>>{std::make_shared<CurrencyData>(1, 2), nullptr}),
      WireCase("LanguageItem[]", ListOf<Shared<LanguageItem>>{ALanguageItem()}),
      WireCase("SeasonEventType[]", ListOf<SeasonEventType>{SeasonEventType::Noel, SeasonEventType::None}),
      WireCase("int[]", ListOf<int32_t>{-1, 0, 7}),
  });
}

TEST_F(WireCatalogue, NoticesAccountsAndReplyCodes) {
  // Only five fields are set; the others go out as constructed and must come back the same.
  NotifyData notice;
  // The field and its enumeration share a name. Outside the record the right-hand side still means
  // the enumeration, so no longer name is needed.
  notice.Sender = Sender::Market;
  notice.Source = BoxSourceType::Leaderboard;
  notice.CurrencyID = CurrencyID::Gold;
  notice.IntParam = 5;
  notice.ActionType = HistoryLogActionType::Lost;
  // Carries a whole account inside a reply, so the rule about empty secrets applies here as well
  // as to the account's own row.
  AccountInfoResponse reply{AccountInfoResponseType::VerifyRemovePhone, ErrorCode::PhoneNumberNotExist, AnAccount()};
  RunWireCases({
      WireCase("NotifyData", notice),
      WireCase("UIManager.Sender", Sender::EventBoss1),
      WireCase("BoxSourceType", BoxSourceType::WatchAd),
      WireCase("NotifyType", NotifyType::VikingComming),
      WireCase("HistoryLogActionType", HistoryLogActionType::Add),
      WireCase("AccountInfo", AnAccount()),
      WireCase("IdentityInfo", AnIdentity()),
      WireCase("AccountInfoResponse", reply),
      WireCase("AccountInfo.AccountState", AccountInfo::AccountState::TRANSFER_PENDING),
      WireCase("AccountInfoResponseType", AccountInfoResponseType::VerifyForgotPassowrd),
      WireCase("ErrorCode", ErrorCode::BuildingOnDead),
  });
}

TEST_F(WireCatalogue, CharacterBriefsArenaRepliesAndAuctions) {
  ArenaResponse reply;
  reply.ArenaID = 8;
  reply.ResponseType = ArenaResponseType::AddRegisterPlayer;
  // A full brief, which has lists and a nested member inside, and then a null. The team list after
  // it is read correctly only if both entries took exactly their own bytes.
  reply.PlayerBehaviors = {ABrief(), nullptr};
  reply.ArenaTeamDatas = {ATeam()};
  // -1 checks the sign of the number, which stands between the lists and the state.
  reply.IntParam = -1;
  reply.ArenaState = ArenaState::Rewarding;
  reply.ErrorCode = ErrorCode::TrophyOutOfRange;
  // NewArenaTeamResult is a value and is built with parentheses, so its list has no nulls, while
  // the lists of looks, teams and auctions end in one. The auction rows carry the item and the
  // bids together, which the byte checks in WireAuctionTest.cpp do only with a nearly bare item.
  RunWireCases({
      WireCase("CharacterBrief", ABrief()),
      WireCase("ClanMember", AClanMember()),
      WireCase("ArenaTeamData", ATeam()),
      WireCase("ArenaResponse", reply),
      WireCase("NewArenaTeamResult", NewArenaTeamResult("blue", true)),
      WireCase("MemberRole", MemberRole::Coleader),
      WireCase("ArenaState", ArenaState::PreparationEndMatch),
      WireCase("ArenaResponseType", ArenaResponseType::TrophyValid),
      WireCase("ArenaPhase", ArenaPhase::Matchmaking),
      WireCase("NewArena.TeamState", TeamState::InBattle),
      WireCase("MemberInBattleState", MemberInBattleState::Kicked),
      WireCase("LandType", LandType::SurvivalLand),
      WireCase("List<string>", ListOf<platform::Str>{"x"}),
      WireCase("List<EquipmentVisual>", ListOf<Shared<EquipmentVisual>>{AVisual(), nullptr}),
      WireCase("List<CharacterBrief>", ListOf<Shared<CharacterBrief>>{ABrief()}),
      WireCase("List<ArenaTeamData>", ListOf<Shared<ArenaTeamData>>{ATeam(), nullptr}),
      WireCase("List<NewArenaTeamResult>", ListOf<NewArenaTeamResult>{NewArenaTeamResult("A", false)}),
      WireCase("AuctionData", AnAuction()),
      WireCase("BidData", ABid()),
      WireCase("BidState", BidState::Complete),
      WireCase("List<AuctionData>", ListOf<Shared<AuctionData>>{AnAuction(), nullptr}),
      WireCase("List<BidData>", ListOf<Shared<BidData>>{ABid()}),
  });
}

}  // namespace wire_catalogue_test
