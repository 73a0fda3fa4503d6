/*
 * Carries out the player's quest commands on the server. Work starts in Begin, which turns the
 * connection's token into an account name, its record and a serving scope; if that fails the
 * command ends without a reply. Changes are made on the record, queued with SaveCharacterData and
 * answered from WhenStored, while plain reads and early refusals are answered at once. Commands
 * that take a wallet PIN are split into a Step function, which runs a second time from the top
 * once ServerCheckWalletPin has accepted the PIN. Callbacks hold a Ref to the player and copied
 * values, not the Context, which ends with the command.
 */
#include "quests/protocol/QuestCommands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "quests/protocol/QuestService.h"
#include "quests/rules/QuestManager.h"
#include "quests/rules/QuestProgress.h"
#include "quests/rules/QuestRecords.h"

namespace QuestCommands {

using BM::GameLogType;
using BM::QuestCategory;
using platform::Str;

namespace {

void Log(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[QuestCommands] " + text); }

// Replies are addressed by signature, not by short name, so the names in this namespace pass
// through here before SendToOwner.
std::string_view Signature(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

// What every quest command works on: the hub and the stored record of the connection's account,
// whose snapshots read the player object that sent the command.
struct Context {
  BM::IDataHub* hub = nullptr;
  std::shared_ptr<BM::CharacterData> record;
  std::string name;
  // Held by pointer so that the Context can be moved out of Begin while the scope object stays
  // where it is. It ends when the command's Context does.
  std::unique_ptr<QuestManager::ServingScope> serving;
};

// Gives nothing when the token yields no account name or the hub has no record for it. The scope
// is opened last, so a failed start never leaves one behind.
std::optional<Context> Begin(PlayerBehavior& player, int32_t apiToken, std::string_view command) {
  Context c;
  c.name = player.ServerAccountFor(apiToken, command);
  if (c.name.empty()) return std::nullopt;
  c.hub = platform::Service<BM::IDataHub>::Get();
  c.record = c.hub ? c.hub->GetCharacterData(c.name) : nullptr;
  if (!c.record) {
    Log(GameLogType::Warning, std::string(command) + ": no character for " + c.name);
    return std::nullopt;
  }
  c.serving = std::make_unique<QuestManager::ServingScope>(player);
  return c;
}

platform::DateTime Now(const Context& c) { return c.hub->LocalNow(); }

// The record as the hub holds it when the reply goes out (after a failed write: as it is stored).
std::shared_ptr<BM::CharacterData> Current(const std::string& name) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub ? hub->GetCharacterData(name) : nullptr;
}

using PlayerRef = platform::Ref<PlayerBehavior>;

// Queues the record and sends `reply(record)` to the owner once stored; after a failed write the
// reply is built from the record as it is stored.
template <class Build>
void SaveThenReply(PlayerBehavior& player, Context& c, std::string_view method, Build build) {
  // The save must be queued before WhenStored so that the wait covers it. The stored flag can be
  // ignored because the reply is built from the record of that later moment, so a failed change
  // just shows the old state. Nothing is sent if the player object or the record is gone by then.
  c.hub->SaveCharacterData(*c.record);
  c.hub->WhenStored([ref = PlayerRef(&player), name = c.name, signature = Signature(method), build](bool) {
    const auto record = Current(name);
    if (ref && record) ref->SendToOwner(signature, build(*record));
  });
}

// The category's records as the client takes them, once whatever is queued is stored.
void ReplyQuestEvent(PlayerBehavior& player, Context& c, std::vector<QuestCategory> categories, bool isInit) {
  // The record is saved even for a plain refresh, so callers change it and leave the saving to
  // this call.
  SaveThenReply(player, c, "RpcGetQuest", [categories, isInit](const BM::CharacterData& record) {
    return QuestService::QuestEventOf(record, categories, isInit);
  });
}

// Refusals with no waiting time to report pass 0 seconds.
void SendRerollError(PlayerBehavior& player, QuestCategory category, const std::string& message,
                     int32_t remainingSeconds) {
  BM::RerollQuestErrorResponse error;
  error.ErrorMessage = Str(message);
  error.Category = category;
  error.RemainingSeconds = remainingSeconds;
  player.SendToOwner(Signature("RpcRerollQuestError"), error);
}

void SendAbandonError(PlayerBehavior& player, const std::string& message) {
  BM::AbandonQuestErrorResponse error;
  error.ErrorMessage = Str(message);
  error.Category = QuestCategory::CyclicQuest;
  player.SendToOwner(Signature("RpcAbandonQuestError"), error);
}

// A premium price needs the wallet PIN, checked under the hub's lockout before anything is paid.
bool NeedsPin(const BM::CurrencyData& price) {
  // A price of 0 or less needs no PIN even in QMCoin. CheckPayment and Charge treat such a price
  // as free too, and the three have to agree.
  return price.value > 0 && price.GetCurrencyType() == BM::CurrencyID::QMCoin;
}

// Whether the account may pay the price from its own balance at the hub; free costs nothing. The
// PIN of a premium price has been checked already (`pinRight`).
enum class Payment { Allowed, WrongPin, NotEnough };
// The PIN is tested before the balance. A price of 50 QMCoin without a checked PIN gives WrongPin
// whatever the balance is, while 50 of another currency goes straight to the balance test.
Payment CheckPayment(Context& c, const BM::CurrencyData& price, bool pinRight) {
  if (price.value <= 0) return Payment::Allowed;
  if (NeedsPin(price) && !pinRight) return Payment::WrongPin;
  if (!c.hub->HaveEnoughCurrencyData(c.name, price, false)) return Payment::NotEnough;
  return Payment::Allowed;
}

// Pays by adding a negative amount: a price of 50 is added as -50. The balance is not tested here,
// so call this only after CheckPayment has returned Allowed in the same run.
void Charge(Context& c, const BM::CurrencyData& price) {
  if (price.value <= 0) return;
  BM::CurrencyData deduction(-price.value, price.GetCurrencyType());
  c.hub->AddCurrencyData(c.name, deduction, false, true);
}

std::string PaymentMessage(Payment payment) {
  return payment == Payment::WrongPin ? "Wrong wallet PIN" : "Not enough currency";
}

// The player stands within reach of an NPC of that kind.
bool IsNearNpc(PlayerBehavior& player, BM::NpcType npcType) {
  const platform::Vector2 at = player.Position2D();
  for (CharacterBehavior* character : platform::FindObjectsOfType<CharacterBehavior>()) {
    if (!character || character->characterType != BM::CharacterType::Npc) continue;
    if (character->GetNpcType() != npcType) continue;
    const platform::Vector2 npc = character->Position2D();
    const float dx = npc.x - at.x, dy = npc.y - at.y;
    // Squared lengths are compared, which saves a square root. An NPC 3 across and 4 up gives 25,
    // which is in reach if kMeetNpcReach is 5 or more; the edge itself counts. One match is
    // enough, however many NPCs of the kind there are.
    if (dx * dx + dy * dy <= kMeetNpcReach * kMeetNpcReach) return true;
  }
  return false;
}

}  // namespace

void UpdateMeetNPCQuestProgress(PlayerBehavior& player, BM::NpcType npcType, int32_t apiToken) {
  auto c = Begin(player, apiToken, "CmdUpdateMeetNPCQuestProgress");
  if (!c) return;
  // The client only names the kind of NPC, so the server compares positions itself before any
  // quest moves on.
  if (!IsNearNpc(player, npcType)) {
    Log(GameLogType::Warning, c->name + " reported meeting an NPC of kind " +
                                  std::to_string(static_cast<int>(npcType)) + " that is not within reach");
    return;
  }
  for (QuestCategory category : {QuestCategory::Beginner, QuestCategory::Tutorial, QuestCategory::CyclicQuest,
                                 QuestCategory::DailyQuest, QuestCategory::ClanDailyQuest}) {
    // A fresh list for each category keeps one category's changes out of the next one's push. A
    // single meeting can advance quests in several categories.
    BM::QuestDataList changed{};
    if (QuestProgress::TryUpdateMeetNPCQuestProgress(*c->record, category, npcType, changed))
      QuestProgress::SaveAndPush(player, *c->record, category, changed);
  }
}

void GetBeginnerQuest(PlayerBehavior& player, int32_t apiToken) {
  auto c = Begin(player, apiToken, "CmdGetBeginnerQuest");
  if (!c) return;
  // Runs before the reply is queued, so that quests added here are already in the record it saves.
  QuestService::EnsureQuests(*c->record, QuestCategory::Beginner, Now(*c));
  ReplyQuestEvent(player, *c, {QuestCategory::Beginner}, false);
}

void GetPlayerInfoSimple(PlayerBehavior& player, int32_t apiToken) {
  auto c = Begin(player, apiToken, "CmdGetPlayerInfoSimple");
  if (!c) return;
  // A read changes nothing, so it is answered at once with no save. The season pass flag is taken
  // from the live player object, not from the record.
  player.SendToOwner(Signature("RpcGetPlayerInfoSimpleResult"),
                     QuestService::PlayerInfoOf(*c->record, player.isHaveLoginSeasonPass));
}

void GetQuest(PlayerBehavior& player, int32_t apiToken, platform::List<QuestCategory> questCategories, bool isInit) {
  auto c = Begin(player, apiToken, "CmdGetQuest");
  if (!c) return;
  // The list comes from the client, so its length is limited before the loop does work for each
  // entry. An empty list passes and is still answered.
  if (questCategories.IsNull() || questCategories.size() > QuestService::kMaxListedIds) {
    Log(GameLogType::Warning, c->name + " CmdGetQuest: no category list, or too long a one");
    return;
  }
  std::vector<QuestCategory> categories;
  for (QuestCategory category : questCategories) {
    if (!QuestRecords::IsKnownCategory(category)) {
      Log(GameLogType::Warning, c->name + " CmdGetQuest: category " + std::to_string(static_cast<int>(category)) +
                                    " is none of the quest lists");
      // An unknown category is dropped without failing the others: of three categories with one
      // unknown, two are answered.
      continue;
    }
    QuestService::EnsureQuests(*c->record, category, Now(*c));
    categories.push_back(category);
  }
  // Comes after the loop, so that kill tracking starts from the record with any newly added quests
  // in it.
  if (isInit) QuestProgress::InitKillTracking(player, *c->record);
  ReplyQuestEvent(player, *c, std::move(categories), isInit);
}

void GetOrAddQuestCyclic(PlayerBehavior& player, int32_t apiToken, bool isInit) {
  auto c = Begin(player, apiToken, "CmdGetOrAddQuestCyclic");
  if (!c) return;
  QuestService::GetOrAddCyclicStep(*c->record, Now(*c));
  ReplyQuestEvent(player, *c, {QuestCategory::CyclicQuest, QuestCategory::CyclicQuestPoint}, isInit);
}

void RefreshCyclicQuestPoint(PlayerBehavior& player, int32_t apiToken) {
  auto c = Begin(player, apiToken, "CmdRefreshCyclicQuestPoint");
  if (!c) return;
  // Adds no cyclic step, unlike GetOrAddQuestCyclic, and sends the same two categories as they
  // stand.
  ReplyQuestEvent(player, *c, {QuestCategory::CyclicQuest, QuestCategory::CyclicQuestPoint}, false);
}

void GetOtherClanDailyQuests(PlayerBehavior& player, int32_t apiToken) {
  auto c = Begin(player, apiToken, "CmdGetOtherClanDailyQuests");
  if (!c) return;
  player.SendToOwner(Signature("RpcGetClanDailyQuestsResult"), QuestService::OtherClanDailyQuests(*c->record));
}

void NewCyclicQuest(PlayerBehavior& player, BM::RareType rareType, int32_t apiToken) {
  auto c = Begin(player, apiToken, "CmdNewCyclicQuest");
  if (!c) return;
  // A refusal is logged but still answered below, so the client gets the cyclic state in both
  // cases.
  if (!QuestService::NewCyclicQuest(*c->record, rareType, Now(*c)))
    Log(GameLogType::Warning,
        c->name + " CmdNewCyclicQuest: no new cyclic quest of rarity " + std::to_string(static_cast<int>(rareType)));
  SaveThenReply(player, *c, "RpcNewCyclicQuestPoint",
                [](const BM::CharacterData& record) { return QuestService::CyclicState(record); });
}

void AbandonQuest(PlayerBehavior& player, int32_t apiToken) {
  auto c = Begin(player, apiToken, "CmdAbandonQuest");
  if (!c) return;
  // No value means there is nothing to abandon. A price of 0 is different: it is a free abandon
  // and goes on.
  const std::optional<BM::CurrencyData> price = QuestService::QuoteAbandon(*c->record);
  if (!price) return SendAbandonError(player, "No cyclic quest to abandon");
  // This command carries no PIN, so a premium price ends here as WrongPin.
  const Payment payment = CheckPayment(*c, *price, false);
  if (payment != Payment::Allowed) return SendAbandonError(player, PaymentMessage(payment));
  Charge(*c, *price);
  QuestService::AbandonCyclicQuest(*c->record);
  c->hub->SaveCharacterData(*c->record);
  // SaveThenReply is not used because a failed write gets an error of its own here instead of the
  // unchanged lists.
  c->hub->WhenStored([ref = PlayerRef(&player), name = c->name](bool stored) {
    const auto record = Current(name);
    if (!ref || !record) return;
    if (!stored) return SendAbandonError(*ref, "The change could not be stored");
    ref->SendToOwner(
        Signature("RpcGetQuest"),
        QuestService::QuestEventOf(*record, {QuestCategory::CyclicQuest, QuestCategory::CyclicQuestPoint}, false));
  });
}

void CompleteQuests(PlayerBehavior& player, BM::CompleteQuestRequest request, int32_t apiToken) {
  auto c = Begin(player, apiToken, "CmdCompleteQuests");
  if (!c) return;
  QuestService::ClaimResult result = QuestService::CompleteQuests(*c->record, request, Now(*c));
  if (!result.paid) {
    // Nothing changed: the category as it stands, with no reward.
    Log(GameLogType::Warning, c->name + " CmdCompleteQuests refused: " + KDR::EnumName(result.errorCode));
    player.SendToOwner(Signature("RpcClaimQuest"), result.response);
    return;
  }
  // The live player object takes the changed record at once, without waiting for the write.
  static_cast<IPlayerBehavior&>(player).LogicLoadCharacterData(c->record, false);
  // Progress is never lowered here: a live value of 40 against a record of 35 stays 40, while a
  // record of 45 raises it to 45.
  player.SetProgress(std::max(player.GetProgress(), c->record->progress));
  c->hub->SaveCharacterData(*c->record);
  const QuestCategory category = request.QuestCategory;
  // The result is captured whole, so the reply describes this claim even if the record has changed
  // again by the time the write ends.
  c->hub->WhenStored([ref = PlayerRef(&player), name = c->name, category, result](bool stored) {
    if (!ref) return;
    if (!stored) {
      // The records are back as stored: the category as it is, and no reward.
      BM::ClaimQuestResponse refused;
      refused.EquipmentsReward = BM::EquipmentList{};
      refused.CurrenciesReward = platform::List<std::shared_ptr<BM::CurrencyData>>{};
      if (const auto record = Current(name)) refused.Data = QuestRecords::CreateGetQuestDataReponse(*record, category);
      ref->SendToOwner(Signature("RpcClaimQuest"), refused);
      return;
    }
    // The claim goes out first, then an extra message for each value the claim has set. A claim
    // that touches neither login points, quest score nor the beginner step sends just this one.
    ref->SendToOwner(Signature("RpcClaimQuest"), result.response);
    if (result.loginPoint)
      ref->SendToOwner(Signature("RpcUpdateLoginPoint"), BM::OnLoginPointChange{*result.loginPoint});
    if (result.questScore)
      ref->SendToOwner(Signature("RpcUpdateQuestScore"), BM::OnQuestScoreChange{*result.questScore});
    if (result.beginnerStep1Next)
      ref->SendToOwner(Signature("RpcFinishBeginnerStep1"), BM::FinishBeginnerStep1Response{result.beginnerStep1Next});
  });
}

namespace {

// The reroll once its PIN, if its price needs one, is known to be right: the quote is made again
// from the record of then, since the check may take a frame or more.
void RerollQuestStep(PlayerBehavior& player, int32_t questId, QuestCategory questCategory, int32_t apiToken,
                     const std::string& walletPassCode, bool pinRight) {
  // The second run resolves the account and record again, because the Context of the first run
  // ended when the PIN check was started.
  auto c = Begin(player, apiToken, "CmdRerollQuest");
  if (!c) return;
  const platform::DateTime now = Now(*c);
  // The quote and the reroll share one reading of the clock, so a limit that depends on time
  // cannot fall between them.
  const QuestService::RerollQuote quote = QuestService::QuoteReroll(*c->record, questId, questCategory, now);
  if (quote.errorCode != BM::ErrorCode::Success)
    return SendRerollError(player, questCategory, quote.errorMessage, quote.remainingSeconds);
  // This run stops here and the callback carries on. It passes an empty passcode and pinRight as
  // true, so the PIN is not checked twice, while the new quote still catches a quest or price that
  // changed in between.
  if (NeedsPin(quote.price) && !pinRight)
    return player.ServerCheckWalletPin(
        *c->hub, c->name, walletPassCode, "CmdRerollQuest",
        [questId, questCategory, apiToken, seconds = quote.remainingSeconds](PlayerBehavior& p, bool right) {
          if (!right) return SendRerollError(p, questCategory, PaymentMessage(Payment::WrongPin), seconds);
          RerollQuestStep(p, questId, questCategory, apiToken, {}, true);
        });
  const Payment payment = CheckPayment(*c, quote.price, pinRight);
  if (payment != Payment::Allowed)
    return SendRerollError(player, questCategory, PaymentMessage(payment), quote.remainingSeconds);
  // The reroll comes before the charge, so a player for whom no other quest is found pays nothing.
  // It dereferences quote.current, so it must stay below the test for a successful quote.
  const auto fresh = QuestService::ApplyReroll(*c->record, questCategory, *quote.current, now);
  if (!fresh) return SendRerollError(player, questCategory, "No other quest to reroll to", 0);
  Charge(*c, quote.price);
  if (questCategory != QuestCategory::CyclicQuest)
    QuestProgress::InitQuestKillMobSpecific(player, *c->record, questCategory);
  BM::RerollQuestResponse response;
  response.CompleteQuestCategory = questCategory;
  response.NewQuest = fresh;
  response.OldQuestIdTarget = questId;
  response.RerollNumber = QuestRecords::GetRerollNumber(questCategory, *c->record);
  c->hub->SaveCharacterData(*c->record);
  // The response was filled before the save and is captured by value. It goes out only if the
  // write succeeded; otherwise the client gets an error and no new quest.
  c->hub->WhenStored([ref = PlayerRef(&player), response](bool stored) {
    if (!ref) return;
    if (!stored) return SendRerollError(*ref, response.CompleteQuestCategory, "The change could not be stored", 0);
    ref->SendToOwner(Signature("RpcRerollQuest"), response);
  });
}

void RerollOtherQuestStep(PlayerBehavior& player, int32_t questId, QuestCategory questCategory,
                          const std::string& target, int32_t apiToken, const std::string& walletPassCode,
                          bool pinRight) {
  auto c = Begin(player, apiToken, "CmdRerollOtherQuest");
  if (!c) return;
  // An empty target never reaches the hub and is refused like an unknown one.
  const auto other = target.empty() ? nullptr : c->hub->GetCharacterData(target);
  if (!other) return SendRerollError(player, questCategory, "No such member", 0);
  const auto clan = c->record->clanId.empty() ? nullptr : c->hub->GetClanData(c->record->clanId.str());
  // The clan is found through the caller's record, and its member list must name both accounts.
  // Checking the caller as well covers a clanId that is still set after the membership has ended.
  if (!clan || !clan->GetClanMember(c->name) || !clan->GetClanMember(target))
    return SendRerollError(player, questCategory, "Not a member of the same clan", 0);
  // The quest belongs to the other member but the caller pays, so the quote needs both records.
  const QuestService::RerollQuote quote = QuestService::QuoteRerollOther(*c->record, *other, questId, questCategory);
  if (quote.errorCode != BM::ErrorCode::Success) return SendRerollError(player, questCategory, quote.errorMessage, 0);
  if (NeedsPin(quote.price) && !pinRight)
    return player.ServerCheckWalletPin(*c->hub, c->name, walletPassCode, "CmdRerollOtherQuest",
                                       [questId, questCategory, target, apiToken](PlayerBehavior& p, bool right) {
                                         if (!right)
                                           return SendRerollError(p, questCategory, PaymentMessage(Payment::WrongPin),
                                                                  0);
                                         RerollOtherQuestStep(p, questId, questCategory, target, apiToken, {}, true);
                                       });
  const Payment payment = CheckPayment(*c, quote.price, pinRight);
  if (payment != Payment::Allowed) return SendRerollError(player, questCategory, PaymentMessage(payment), 0);
  // Changes the member's record, not the caller's. As in RerollQuestStep, a null result returns
  // before anything is charged.
  const auto fresh = QuestService::ApplyReroll(*other, questCategory, *quote.current, Now(*c));
  if (!fresh) return SendRerollError(player, questCategory, "No other quest to reroll to", 0);
  Charge(*c, quote.price);
  BM::RerollOtherQuestResponse response;
  response.userName = Str(target);
  response.rerollQuestResponse.CompleteQuestCategory = questCategory;
  response.rerollQuestResponse.NewQuest = fresh;
  response.rerollQuestResponse.OldQuestIdTarget = questId;
  response.rerollQuestResponse.RerollNumber = fresh->skipNumber;
  // Both records are queued before WhenStored, so that one callback answers for the member's new
  // quest and the caller's payment together.
  c->hub->SaveCharacterData(*other);
  c->hub->SaveCharacterData(*c->record);
  // If no player object is found for the member, the null pointer passes through the cast into an
  // empty Ref. The reroll still stands and only the second message is left out.
  auto* member = dynamic_cast<PlayerBehavior*>(c->hub->FindPlayerBehavior(target));
  c->hub->WhenStored([ref = PlayerRef(&player), memberRef = PlayerRef(member), response](bool stored) {
    if (!ref) return;
    if (!stored)
      return SendRerollError(*ref, response.rerollQuestResponse.CompleteQuestCategory, "The change could not be stored",
                             0);
    ref->SendToOwner(Signature("RpcRerollOtherQuest"), response);
    // The member whose quest changed sees it at once.
    if (memberRef) memberRef->SendToOwner(Signature("RpcRerollQuest"), response.rerollQuestResponse);
  });
}

}  // namespace

void RerollQuest(PlayerBehavior& player, int32_t questId, QuestCategory questCategory, int32_t apiToken,
                 Str walletPassCode) {
  // Starts with the PIN unchecked; the step asks for the check if the quoted price needs it. A
  // null passcode becomes an empty string, which plays no part when the price needs no PIN.
  RerollQuestStep(player, questId, questCategory, apiToken, walletPassCode.IsNull() ? "" : walletPassCode.str(), false);
}

void RerollOtherQuest(PlayerBehavior& player, int32_t questId, QuestCategory questCategory, Str targetUser,
                      int32_t apiToken, Str walletPassCode) {
  RerollOtherQuestStep(player, questId, questCategory, targetUser.IsNull() ? std::string() : targetUser.str(), apiToken,
                       walletPassCode.IsNull() ? "" : walletPassCode.str(), false);
}

namespace {

void SendUnlockVip(PlayerBehavior& player, bool isVip) { player.SendToOwner(Signature("RpcUnlockVip"), isVip); }

void UnlockVipStep(PlayerBehavior& player, int32_t apiToken, const std::string& walletPassCode, bool pinRight) {
  auto c = Begin(player, apiToken, "CmdUnlockVip");
  if (!c) return;
  // An account that already has the unlock is told so and not charged. As the step runs again
  // after the PIN check, this also covers an unlock made in the meantime.
  if (c->record->isVip) return SendUnlockVip(player, true);
  const BM::CurrencyData price(BM::GameDataConfigOrDefault()->UnlockVipCost, BM::CurrencyID::QMCoin);
  // With a configured cost of 0 the PIN is skipped, CheckPayment allows it and Charge does
  // nothing, so the unlock is free.
  if (NeedsPin(price) && !pinRight)
    return player.ServerCheckWalletPin(*c->hub, c->name, walletPassCode, "CmdUnlockVip",
                                       [apiToken](PlayerBehavior& p, bool right) {
                                         if (!right) {
                                           Log(GameLogType::Warning, "CmdUnlockVip: wrong wallet PIN");
                                           return SendUnlockVip(p, false);
                                         }
                                         UnlockVipStep(p, apiToken, {}, true);
                                       });
  const Payment payment = CheckPayment(*c, price, pinRight);
  if (payment != Payment::Allowed) {
    Log(GameLogType::Warning, "CmdUnlockVip from " + c->name + " refused: " + PaymentMessage(payment));
    return SendUnlockVip(player, false);
  }
  Charge(*c, price);
  c->record->isVip = true;
  // The live flag is set before the write ends, so the pass counts at once; the callback takes it
  // back if the unlock was not stored.
  player.isHaveLoginSeasonPass = true;
  c->hub->SaveCharacterData(*c->record);
  c->hub->WhenStored([ref = PlayerRef(&player), name = c->name](bool stored) {
    const auto record = Current(name);
    // The write must have succeeded and the record of that moment must still say so. The answer is
    // this combined value, so a failed write reaches the client as false.
    const bool isVip = stored && record && record->isVip;
    if (!ref) return;
    if (!isVip) ref->isHaveLoginSeasonPass = false;
    SendUnlockVip(*ref, isVip);
  });
}

// A refusal answers with the calendar as it is, which the panel redraws unchanged.
void RefuseAddNumberLogin(PlayerBehavior& player, const std::string& name, const std::string& why) {
  // The reason goes to the log alone. The client gets an ordinary quest event and no error
  // message.
  Log(GameLogType::Warning, "CmdAddNumberLogin from " + name + " refused: " + why);
  if (const auto record = Current(name))
    player.SendToOwner(Signature("RpcGetQuest"),
                       QuestService::QuestEventOf(*record, {QuestCategory::ContinuousLogin}, false));
}

void AddNumberLoginStep(PlayerBehavior& player, int32_t apiToken, const std::string& walletPassCode, bool pinRight) {
  auto c = Begin(player, apiToken, "CmdAddNumberLogin");
  if (!c) return;
  // Tested before the price, so a full calendar never leads to a PIN check or a charge. A count
  // one below kLoginCalendarDays passes and is raised to exactly that limit.
  if (c->record->numberLoginOnSeason >= kLoginCalendarDays)
    return RefuseAddNumberLogin(player, c->name, "every login day is open");
  const BM::CurrencyData price(BM::GameDataConfigOrDefault()->AddNumberLoginCostQM, BM::CurrencyID::QMCoin);
  if (NeedsPin(price) && !pinRight)
    return player.ServerCheckWalletPin(*c->hub, c->name, walletPassCode, "CmdAddNumberLogin",
                                       [apiToken, name = c->name](PlayerBehavior& p, bool right) {
                                         // The refusal needs only the captured name, since it
                                         // looks the record up itself.
                                         if (!right) return RefuseAddNumberLogin(p, name, "wrong wallet PIN");
                                         AddNumberLoginStep(p, apiToken, {}, true);
                                       });
  const Payment payment = CheckPayment(*c, price, pinRight);
  if (payment != Payment::Allowed) return RefuseAddNumberLogin(player, c->name, PaymentMessage(payment));
  Charge(*c, price);
  // A negative count is treated as 0 so that the paid day is not lost: -2 becomes 1, and 4 becomes
  // 5.
  c->record->numberLoginOnSeason = std::max(c->record->numberLoginOnSeason, 0) + 1;
  ReplyQuestEvent(player, *c, {QuestCategory::ContinuousLogin}, false);
}

}  // namespace

void UnlockVip(PlayerBehavior& player, int32_t apiToken, Str walletPassCode) {
  UnlockVipStep(player, apiToken, walletPassCode.IsNull() ? "" : walletPassCode.str(), false);
}

void AddNumberLogin(PlayerBehavior& player, int32_t apiToken, QuestCategory questCategory, Str walletPassCode) {
  // The step below works on the login calendar alone, so another category is turned away before
  // the account is even looked up. It is logged and gets no reply.
  if (questCategory != QuestCategory::ContinuousLogin) {
    Log(GameLogType::Warning,
        "CmdAddNumberLogin: category " + std::to_string(static_cast<int32_t>(questCategory)) + " has no login days");
    return;
  }
  AddNumberLoginStep(player, apiToken, walletPassCode.IsNull() ? "" : walletPassCode.str(), false);
}

}  // namespace QuestCommands
