/*
 * Carries out friend list changes and gifts between friends on the server, and handles their
 * answers on the client. A list command goes through RunFriendChange, which finds both records and
 * applies the command's own rule, then through ChangeFriendsOf, which saves them and answers once
 * they are stored. A gift is planned, confirmed by PIN, planned again and then moved. Because
 * these waits let other work run in between, callbacks carry names and Refs and fetch the records
 * anew. ServeFriendCalls has to run before calls can arrive by name.
 */
#include "social/friends/FriendCommands.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/DataUtilsCommon.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WalletData.h"
#include "events/IngameNotifyManager.h"
#include "events/MailEvents.h"
#include "platform/engine/Service.h"
#include "social/friends/PlayerFriendCache.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ErrorCode;
using BM::FriendEntry;
using BM::FriendEntryList;
using BM::FriendOperationType;
using BM::GameLogType;
using platform::Str;

namespace {

void FriendLog(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[FriendCommands] " + text); }

bool SameUser(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal with one end iterator would read past a
  // shorter second string. The characters go in as unsigned char, since std::tolower is undefined
  // for negative values. "Ann" and "aNN" match, "Ann" and "Anna" do not.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The entry of that user in the list, matched as the friend cache matches (ignoring case).
FriendEntryList::iterator FindFriendEntry(FriendEntryList& list, std::string_view user) {
  return std::find_if(list.begin(), list.end(), [&](const FriendEntry& e) { return SameUser(e.Key(), user); });
}
bool HoldsFriendEntry(FriendEntryList& list, std::string_view user) {
  return FindFriendEntry(list, user) != list.end();
}
// Takes out the first match and says whether there was one. The commands use that answer as their
// check, so looking up and removing are a single step.
bool DropFriendEntry(FriendEntryList& list, std::string_view user) {
  auto it = FindFriendEntry(list, user);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
void AddFriendEntry(FriendEntryList& list, const BM::CharacterData& other, const BM::IDataHub& hub) {
  // Appends without checking for a duplicate or a full list, which the caller must have done. The
  // time is stored in seconds: 12,000 ms becomes 12.
  const float now = static_cast<float>(hub.CurrentTime().ToUnixTimeMilliseconds() / 1000);
  list.push_back(FriendEntry(other.id.str(), now, nullptr, false));
}

// A character without a name yet is shown by its id, so messages do not carry an empty name.
std::string CharacterNameOf(const BM::CharacterData& record) {
  return record.characterName.empty() ? record.id.str() : record.characterName.str();
}

// Null when the hub finds nobody under that name, or finds an object that is not a PlayerBehavior.
PlayerBehavior* OnlinePlayerNamed(const BM::IDataHub& hub, std::string_view user) {
  return dynamic_cast<PlayerBehavior*>(hub.FindPlayerBehavior(user));
}

// `receiver` must be the record of the player behind `to`, because its lists travel as the
// snapshot. The owner name is the player who started the operation, in the message to the other
// player as well.
void SendFriendResult(PlayerBehavior& to, const BM::CharacterData& receiver, ErrorCode code,
                      const std::string& ownerName, const std::string& targetName, FriendOperationType type) {
  auto response = std::make_shared<BM::AddFriendResponse>();
  response->ErrorCode = code;
  response->OwnerCharacterName = ownerName;
  response->TargetCharacterName = targetName;
  response->Snapshot = FriendCommands::SnapshotOf(receiver);
  response->OperationType = type;
  to.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("TargetFriendOperationResult"), response);
}

// One friend operation on both records. `change` checks and changes them, answering the code the
// sender gets (Success changes something; any other code must have changed nothing). The sender
// hears once both records are stored; the other player, when online, hears with `otherType`.
struct FriendChange {
  // The sender's answer carries `type` and the other player's message `otherType`. An invitation
  // is Add for the one who sends it and ReceiveInvite for the one who gets it.
  FriendOperationType type;
  FriendOperationType otherType;
  bool tellOther = true;
};

void RefuseFriendChange(PlayerBehavior& player, const BM::CharacterData& own, ErrorCode code,
                        const std::string& targetName, FriendChange kinds) {
  // Only the player who asked hears of a refusal. The message still carries a snapshot, so the
  // client sees its lists as the server holds them.
  SendFriendResult(player, own, code, CharacterNameOf(own), targetName, kinds.type);
}

template <class Change>
void ChangeFriendsOf(PlayerBehavior& player, BM::IDataHub* hub, const std::string& name,
                     const std::shared_ptr<BM::CharacterData>& own, const std::shared_ptr<BM::CharacterData>& other,
                     FriendChange kinds, Change& change) {
  // The names are read up front and copied into the callback, which runs after this function has
  // returned.
  const std::string ownName = CharacterNameOf(*own);
  const auto refuse = [&](ErrorCode code, const std::string& targetName) {
    RefuseFriendChange(player, *own, code, targetName, kinds);
  };
  const std::string otherName = CharacterNameOf(*other);
  const ErrorCode code = change(*own, *other);
  // Leaves before anything is saved. This is why a change must do all its checks before its first
  // edit: an edit made ahead of a refusal would stay in the held record.
  if (code != ErrorCode::Success) return refuse(code, otherName);
  // A change touches both records, so both are saved before the one WhenStored below answers for
  // them.
  hub->SaveCharacterData(*own);
  hub->SaveCharacterData(*other);
  const std::string otherUser = other->id.str();
  hub->WhenStored(
      [self = platform::Ref<PlayerBehavior>(&player), name, otherUser, ownName, otherName, kinds](bool stored) {
        // Both records are fetched again, so the snapshots show the lists as they are at answer
        // time, including changes made while the store was working.
        BM::IDataHub* h = platform::Service<BM::IDataHub>::Get();
        const auto ownNow = h ? h->GetCharacterData(name) : nullptr;
        const auto otherNow = h ? h->GetCharacterData(otherUser) : nullptr;
        // The sender may have left during the wait, and then nobody is answered. A failed store
        // turns the earlier success into FriendInternalError.
        if (PlayerBehavior* live = self.get(); live && ownNow)
          SendFriendResult(*live, *ownNow, stored ? ErrorCode::Success : ErrorCode::FriendInternalError, ownName,
                           otherName, kinds.type);
        // The other player hears only of a change that was stored. When offline they get no
        // message here and find the change in their next GetFriendList.
        if (!stored || !kinds.tellOther || !h || !otherNow) return;
        if (PlayerBehavior* peer = OnlinePlayerNamed(*h, otherUser))
          SendFriendResult(*peer, *otherNow, ErrorCode::Success, ownName, otherName, kinds.otherType);
      });
}

// The other player's character is asked of the store off the frame thread when the hub does not
// hold it; the change is weighed on both records as they stand once it answered.
template <class Change>
void RunFriendChange(PlayerBehavior& player, const Str& targetUserId, int32_t apiToken, std::string_view command,
                     FriendChange kinds, Change change) {
  // An empty account name means the caller was not accepted for this command, and the command ends
  // without an answer.
  const std::string name = player.ServerAccountFor(apiToken, command);
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (name.empty() || !hub) return;
  const auto own = hub->GetCharacterData(name);
  if (!own) return FriendLog(GameLogType::Warning, std::string(command) + ": no character for " + name);
  const std::string target = targetUserId.IsNull() ? std::string() : targetUserId.str();
  // A null and an empty target are treated alike, before the store is asked for anything.
  if (target.empty()) return RefuseFriendChange(player, *own, ErrorCode::FriendUserNotFound, target, kinds);
  // Compared without regard to case, so "ANN" sent by "ann" is still oneself. Each command that
  // comes through here gives the same code, not just AddFriend.
  if (SameUser(target, name))
    return RefuseFriendChange(player, *own, ErrorCode::CannotAddSelf, CharacterNameOf(*own), kinds);
  // The callback takes its own copies of the names and of the change. It is mutable because
  // ChangeFriendsOf takes the change by non-const reference.
  hub->FindOrLoadCharacterDataLater(
      target, [self = platform::Ref<PlayerBehavior>(&player), name, target, command = std::string(command), kinds,
               change = std::move(change)](std::shared_ptr<BM::CharacterData> other, bool failed) mutable {
        PlayerBehavior* live = self.get();
        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
        if (!live || !hub) return;
        // The record read before the wait served only the early refusals. The change has to work
        // on the one the hub holds now.
        const auto own = hub->GetCharacterData(name);
        if (!own) return FriendLog(GameLogType::Warning, command + ": no character for " + name);
        // The store could not be asked: nothing is known of the other player, and nothing changes.
        if (failed) return RefuseFriendChange(*live, *own, ErrorCode::FriendInternalError, target, kinds);
        // Here the store did answer and knows no such player, unlike the failed case above, so the
        // sender gets a different code.
        if (!other) return RefuseFriendChange(*live, *own, ErrorCode::FriendUserNotFound, target, kinds);
        ChangeFriendsOf(*live, hub, name, own, other, kinds, change);
      });
}

}  // namespace

BM::FriendListSnapshot FriendCommands::SnapshotOf(const BM::CharacterData& record) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Works on copies of the entries, so the brief and the online flag go out with the message and
  // are not written into the saved record.
  const auto fill = [&](const FriendEntryList& from) {
    FriendEntryList out{};
    for (const FriendEntry& entry : from) {
      FriendEntry shown = entry;
      // Asks only for what the hub already holds and does not load anything. An entry whose
      // character is not held is still listed, just as it was stored.
      const auto other = hub ? hub->GetCharacterData(entry.username.str()) : nullptr;
      if (other) {
        shown.characterBrief = std::make_shared<BM::CharacterBrief>(*other, nullptr);
        // Active means that the friend's player object can be found at this moment. The snapshot
        // is not updated later by itself.
        shown.isActive = OnlinePlayerNamed(*hub, entry.username.str()) != nullptr;
      }
      out.push_back(std::move(shown));
    }
    return out;
  };
  BM::FriendListSnapshot snapshot;
  snapshot.friends = fill(record.friends);
  snapshot.incomingPending = fill(record.friendPendingIncoming);
  snapshot.outgoingPending = fill(record.friendPendingOutgoing);
  snapshot.blocked = fill(record.friendBlocked);
  return snapshot;
}

void FriendCommands::AddFriend(PlayerBehavior& player, Str targetUserId, int32_t apiToken) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  RunFriendChange(player, targetUserId, apiToken, "CmdAddFriend",
                  {FriendOperationType::Add, FriendOperationType::ReceiveInvite},
                  [hub](BM::CharacterData& own, BM::CharacterData& other) {
                    const std::string ownId = own.id.str(), otherId = other.id.str();
                    // A block on either side gives the same code, so the answer does not tell the
                    // sender who blocked whom.
                    if (HoldsFriendEntry(own.friendBlocked, otherId) || HoldsFriendEntry(other.friendBlocked, ownId))
                      return ErrorCode::FriendBlocked;
                    if (HoldsFriendEntry(own.friends, otherId)) return ErrorCode::AlreadyFriend;
                    // An invitation waiting in either direction refuses a new one. If Ann has
                    // already invited Bob, Bob's own invitation gets AlreadyPending and he has to
                    // accept hers.
                    if (HoldsFriendEntry(own.friendPendingOutgoing, otherId) ||
                        HoldsFriendEntry(own.friendPendingIncoming, otherId))
                      return ErrorCode::AlreadyPending;
                    // The limits are inclusive: a list holding kMaxFriends entries is full, and
                    // one entry fewer still passes. AcceptFriend checks both lists again, since
                    // they can fill up while the invitation waits.
                    if (own.friends.size() >= kMaxFriends) return ErrorCode::FriendListFullOwner;
                    if (other.friends.size() >= kMaxFriends) return ErrorCode::FriendListFullTarget;
                    if (own.friendPendingOutgoing.size() >= kMaxPending) return ErrorCode::PendingLimitOwner;
                    if (other.friendPendingIncoming.size() >= kMaxPending) return ErrorCode::PendingLimitTarget;
                    // An invitation is two mirrored entries, outgoing here and incoming on the
                    // other record. The other commands look for one half and then remove the
                    // other, so they must be written together.
                    AddFriendEntry(own.friendPendingOutgoing, other, *hub);
                    AddFriendEntry(other.friendPendingIncoming, own, *hub);
                    return ErrorCode::Success;
                  });
}

void FriendCommands::RemoveFriend(PlayerBehavior& player, Str targetUserId, int32_t apiToken) {
  RunFriendChange(player, targetUserId, apiToken, "CmdRemoveFriend",
                  {FriendOperationType::Remove, FriendOperationType::HasBeenRemove},
                  [](BM::CharacterData& own, BM::CharacterData& other) {
                    const std::string ownId = own.id.str(), otherId = other.id.str();
                    // The sender's own list decides. The result of the second removal is ignored,
                    // so a friendship left on only one side can still be cleared from it.
                    if (DropFriendEntry(own.friends, otherId)) {
                      DropFriendEntry(other.friends, ownId);
                      return ErrorCode::Success;
                    }
                    // A withdrawn invitation.
                    if (DropFriendEntry(own.friendPendingOutgoing, otherId)) {
                      DropFriendEntry(other.friendPendingIncoming, ownId);
                      return ErrorCode::Success;
                    }
                    // Reached when neither list named the player. An invitation that came in from
                    // them is not touched here; that one is for RejectFriend.
                    return ErrorCode::NotFriend;
                  });
}

void FriendCommands::AcceptFriend(PlayerBehavior& player, Str targetUserId, int32_t apiToken) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  RunFriendChange(player, targetUserId, apiToken, "CmdAcceptFriend",
                  {FriendOperationType::Accept, FriendOperationType::Accept},
                  [hub](BM::CharacterData& own, BM::CharacterData& other) {
                    const std::string ownId = own.id.str(), otherId = other.id.str();
                    // Only the invited side holds an incoming entry, so a sender cannot accept
                    // their own invitation.
                    if (!HoldsFriendEntry(own.friendPendingIncoming, otherId)) return ErrorCode::NotPending;
                    if (HoldsFriendEntry(own.friends, otherId)) return ErrorCode::AlreadyFriend;
                    // A full list on either side refuses before the invitation is taken out, so it
                    // stays pending and can be accepted later.
                    if (own.friends.size() >= kMaxFriends) return ErrorCode::FriendListFullOwner;
                    if (other.friends.size() >= kMaxFriends) return ErrorCode::FriendListFullTarget;
                    // Both halves of the invitation go and both halves of the friendship come in
                    // the same change, so the pair is never pending and friends at once when it is
                    // saved.
                    DropFriendEntry(own.friendPendingIncoming, otherId);
                    DropFriendEntry(other.friendPendingOutgoing, ownId);
                    AddFriendEntry(own.friends, other, *hub);
                    AddFriendEntry(other.friends, own, *hub);
                    return ErrorCode::Success;
                  });
}

void FriendCommands::RejectFriend(PlayerBehavior& player, Str targetUserId, int32_t apiToken) {
  RunFriendChange(player, targetUserId, apiToken, "CmdRejectFriend",
                  {FriendOperationType::RejectInvite, FriendOperationType::RejectInvite},
                  [](BM::CharacterData& own, BM::CharacterData& other) {
                    // The removal is itself the check: nothing removed means there was no
                    // invitation and nothing was changed. The friends lists are not looked at.
                    if (!DropFriendEntry(own.friendPendingIncoming, other.id.str())) return ErrorCode::NotPending;
                    DropFriendEntry(other.friendPendingOutgoing, own.id.str());
                    return ErrorCode::Success;
                  });
}

void FriendCommands::GetFriendList(PlayerBehavior& player, int32_t apiToken) {
  const std::string name = player.ServerAccountFor(apiToken, "CmdGetFriendList");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Without an account, a hub or a record the request ends with no answer at all.
  const auto own = hub && !name.empty() ? hub->GetCharacterData(name) : nullptr;
  if (!own) return;
  const std::string ownName = CharacterNameOf(*own);
  // Changes nothing, so it need not wait for the store. It uses the same message as the commands,
  // with the player's own name in both places, and the client takes it in through the same
  // handler.
  SendFriendResult(player, *own, ErrorCode::Success, ownName, ownName, FriendOperationType::Get);
}

// ---- gifts

namespace {

// The client gets a bare code for success and refusal alike, which ReceiveSendGiftToFriend passes
// to the notices.
void AnswerGift(PlayerBehavior& player, ErrorCode code) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("TargetSendGiftToFriend"), code);
}

// The friend a gift goes to, as the sender's list names it; empty (with the refusal) when it may
// not go to them.
std::string GiftReceiverOf(BM::IDataHub& hub, const std::string& name, const std::string& receiver,
                           ErrorCode& refusal) {
  refusal = ErrorCode::Success;
  // The first rule that fails sets the code, and `refusal` stays Success only when a friend is
  // found. The name comes back as the list spells it: a request for "ANN" that matches the entry
  // "ann" returns "ann", which is then used to look up the records.
  if (hub.IsTournamentServer())
    refusal = ErrorCode::SendGiftInTournament;
  else if (SameUser(receiver, name))
    refusal = ErrorCode::CannotAddSelf;
  else if (const auto own = hub.GetCharacterData(name); !own)
    refusal = ErrorCode::FriendInternalError;
  else if (auto it = FindFriendEntry(own->friends, receiver); it == own->friends.end())
    refusal = ErrorCode::NotFriend;
  else
    return it->username.str();
  return {};
}

// The friend's character and both vaults held by the hub (asked of the store off the frame thread
// where it holds them not), then `then` with the player, unless it left meanwhile; a refusal when
// the store could not be asked.
void WithGiftRecords(PlayerBehavior& player, const std::string& name, const std::string& friendId,
                     std::function<void(PlayerBehavior&)> then) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return;
  const platform::Ref<PlayerBehavior> self(&player);
  // Three loads run one after another: the friend's character, the sender's vault, the friend's
  // vault. Each may answer much later, so each callback looks the player up again and stops if
  // they have left.
  hub->FindOrLoadCharacterDataLater(
      friendId, [self, name, friendId, then = std::move(then)](std::shared_ptr<BM::CharacterData> other, bool failed) {
        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
        PlayerBehavior* live = self.get();
        if (!live || !hub) return;
        if (failed) return AnswerGift(*live, ErrorCode::FriendInternalError);
        // No such friend: the plan refuses it without a vault.
        if (!other) return then(*live);
        // The vaults handed to these callbacks are only tested for null. PlanGift fetches them
        // again from the hub, which by then holds them.
        hub->GetOrCreateWalletDataLater(name, [self, friendId, then](std::shared_ptr<BM::WalletData> own) {
          BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
          PlayerBehavior* live = self.get();
          if (!live || !hub) return;
          if (!own) return AnswerGift(*live, ErrorCode::FriendInternalError);
          hub->GetOrCreateWalletDataLater(friendId, [self, then](std::shared_ptr<BM::WalletData> theirs) {
            PlayerBehavior* live = self.get();
            if (!live) return;
            if (!theirs) return AnswerGift(*live, ErrorCode::FriendInternalError);
            then(*live);
          });
        });
      });
}

// What a gift moves, as the records stand now; Success when it may go. It reads only what the hub
// holds (WithGiftRecords had the store asked).
struct GiftPlan {
  ErrorCode code = ErrorCode::Success;
  // `from` is the sender's vault and `to` the friend's. The item still belongs to `from`, and the
  // pointers are complete only when the code is Success.
  std::shared_ptr<BM::WalletData> from, to;
  std::shared_ptr<BM::Equipment> item;
  int32_t cost = 0;
};

// Only reads and changes nothing, so it can run once before the PIN check and again after it. Both
// runs apply the same rules, whatever moved in between.
GiftPlan PlanGift(BM::IDataHub& hub, const std::string& name, const std::string& receiver,
                  const std::string& equipmentId) {
  GiftPlan plan;
  const auto fail = [&](ErrorCode code) {
    plan.code = code;
    return plan;
  };
  ErrorCode refusal = ErrorCode::Success;
  const std::string friendId = GiftReceiverOf(hub, name, receiver, refusal);
  if (friendId.empty()) return fail(refusal);
  // The list can still name a friend whose character no longer exists.
  if (!hub.GetCharacterData(friendId)) return fail(ErrorCode::FriendUserNotFound);
  plan.from = hub.GetWalletData(name);
  plan.to = hub.GetWalletData(friendId);
  if (!plan.from || !plan.to) return fail(ErrorCode::FriendInternalError);
  // Looked up in the sender's own vault, so an id from someone else's vault is not found.
  plan.item = plan.from->GetEquipment(equipmentId);
  if (!plan.item) return fail(ErrorCode::EquipmentGiftNotFound);
  // An item that is locked or up for trade must stay where it is until it is released.
  if (plan.item->isLock || plan.item->state == BM::EquipmentState::Trading ||
      plan.item->state == BM::EquipmentState::Lock)
    return fail(ErrorCode::ItemIsTrading);
  const auto config = hub.GetGameDataConfig();
  // Without a config the gift is free, and a negative setting counts as free as well: -5 gives 0,
  // 50 gives 50.
  plan.cost = config ? std::max(0, config->CostSendGiftToFriend) : 0;
  // The price is passed as a signed change, so a cost of 50 is asked as -50, the same amount
  // FinishGift books later. A free gift skips the check.
  if (plan.cost > 0 && !hub.HaveEnoughCurrencyData(name, BM::CurrencyData(-plan.cost, BM::CurrencyID::QMCoin), false))
    return fail(ErrorCode::InsufficientMoney);
  return plan;
}

void FinishGift(PlayerBehavior& player, const std::string& name, const std::string& receiver,
                const std::string& equipmentId) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return;
  // Planned afresh, because the item, the friendship or the balance may have changed while the PIN
  // was being checked.
  GiftPlan plan = PlanGift(*hub, name, receiver, equipmentId);
  if (plan.code != ErrorCode::Success) return AnswerGift(player, plan.code);
  const std::string to = plan.to->userName.empty() ? receiver : plan.to->userName.str();
  // The friend gets a copy made before the removal, so the two vaults do not share one object and
  // the original stays at hand for the way back.
  auto given = std::make_shared<BM::Equipment>(*plan.item);
  // Removing comes first, so the item is not in both vaults at any point. If it fails, nothing has
  // moved and nothing is charged.
  if (!hub->RemoveWalletItem(*plan.from, plan.item, to, "")) return AnswerGift(player, ErrorCode::FriendInternalError);
  if (!hub->AddWalletItem(*plan.to, given, name, "")) {
    // The friend's vault did not take the item, so the original goes back to the sender. No money
    // has been taken yet at this point.
    hub->AddWalletItem(*plan.from, plan.item, name, "");
    return AnswerGift(player, ErrorCode::FriendInternalError);
  }
  // Charged only after the item has changed hands, so a failed move costs nothing.
  if (plan.cost > 0) hub->AddCurrencyData(name, BM::CurrencyData(-plan.cost, BM::CurrencyID::QMCoin), false, false);
  player.Log(KDR::DataModels::BaseModels::LogAction::SendGiftComplete, "Receiver:" + receiver, given->ToJson(),
             std::to_string(plan.cost));
  // Success is reported only once the store has confirmed. The player may be gone by then, and the
  // answer is dropped.
  hub->WhenStored([self = platform::Ref<PlayerBehavior>(&player)](bool stored) {
    if (PlayerBehavior* live = self.get())
      AnswerGift(*live, stored ? ErrorCode::SendGiftFriendSuccess : ErrorCode::FriendInternalError);
  });
}

}  // namespace

void FriendCommands::RequestSendGiftToFriend(PlayerBehavior& player, const FriendSendGiftData& giftData,
                                             int32_t apiToken) {
  // The client's half: it sends the data as its own copy, and SendGiftToFriend receives it on the
  // server under the command name given here.
  player.SendRequest("System.Void PlayerBehavior::RequestSendGiftToFriend(FriendSendGiftData,System.Int32)",
                     PlayerCallRegistry::RequirePlayerSignature("CmdSendGiftToFriend"),
                     std::make_shared<FriendSendGiftData>(giftData), apiToken);
}

void FriendCommands::SendGiftToFriend(PlayerBehavior& player, std::shared_ptr<FriendSendGiftData> giftData,
                                      int32_t apiToken) {
  const std::string name = player.ServerAccountFor(apiToken, "CmdSendGiftToFriend");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (name.empty() || !hub) return;
  // The data comes from the client and may be null, as may each string in it. Null strings are
  // read as empty ones below.
  if (!giftData) return AnswerGift(player, ErrorCode::FriendGiftNull);
  const std::string receiver = giftData->reciever.IsNull() ? std::string() : giftData->reciever.str();
  const std::string equipmentId = giftData->equipmentId.IsNull() ? std::string() : giftData->equipmentId.str();
  if (receiver.empty()) return AnswerGift(player, ErrorCode::UsernameEmpty);
  ErrorCode refusal = ErrorCode::Success;
  // Run here to learn which records to load, and to turn away a receiver who is not a friend
  // before the store is asked. PlanGift applies the same rules again later.
  const std::string friendId = GiftReceiverOf(*hub, name, receiver, refusal);
  if (friendId.empty()) return AnswerGift(player, refusal);
  const std::string passCode = giftData->passCode.IsNull() ? std::string() : giftData->passCode.str();
  WithGiftRecords(player, name, friendId, [name, receiver, equipmentId, passCode](PlayerBehavior& player) {
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    if (!hub) return;
    // Refusals that need no PIN are answered before the slow check; the move itself is weighed
    // again once the PIN is known, on the records as they stand then.
    if (const GiftPlan plan = PlanGift(*hub, name, receiver, equipmentId); plan.code != ErrorCode::Success)
      return AnswerGift(player, plan.code);
    // The PIN is checked against the sender's account, and the answer comes through a callback.
    // The gift data travels into it as copies.
    player.ServerCheckWalletPin(*hub, name, passCode, "CmdSendGiftToFriend",
                                [name, receiver, equipmentId](PlayerBehavior& checked, bool right) {
                                  if (!right) {
                                    // A wrong PIN sends two messages: the PIN notice itself and
                                    // the gift's own refusal, which ends the request on the
                                    // client.
                                    checked.RpcWrongPassCode();
                                    return AnswerGift(checked, ErrorCode::InvalidPasscode);
                                  }
                                  FinishGift(checked, name, receiver, equipmentId);
                                });
  });
}

// ---- client

void FriendCommands::ReceiveFriendOperationResult(PlayerBehavior& player, platform::RemoteClient*,
                                                  std::shared_ptr<AddFriendResponse> response) {
  if (!response) return;
  // The raise gets the cache update as a callback along with the response, so this handler does
  // not touch the friend cache directly.
  PlayerBehaviorRaise::TargetFriendOperationResult(
      player.userName.Value(), *response,
      [&player](const FriendListSnapshot& snapshot) { PlayerFriendCache::Of(player).UpdateFriendCache(snapshot); });
}

void FriendCommands::ReceiveSendGiftToFriend(PlayerBehavior&, platform::RemoteClient*, ErrorCode code) {
  // Without a notice manager the code is dropped, since showing it is all the client does with it.
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(code);
}

void ServeFriendCalls() {
  // A static local is initialised once, so calling this again registers nothing twice. The names
  // must match, letter for letter, the ones the senders above pass to RequirePlayerSignature.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdAddFriend", &FriendCommands::AddFriend);
    PlayerCallRegistry::Serve("CmdRemoveFriend", &FriendCommands::RemoveFriend);
    PlayerCallRegistry::Serve("CmdAcceptFriend", &FriendCommands::AcceptFriend);
    PlayerCallRegistry::Serve("CmdRejectFriend", &FriendCommands::RejectFriend);
    PlayerCallRegistry::Serve("CmdGetFriendList", &FriendCommands::GetFriendList);
    PlayerCallRegistry::Serve("CmdSendGiftToFriend", &FriendCommands::SendGiftToFriend);
    PlayerCallRegistry::Serve("TargetFriendOperationResult", &FriendCommands::ReceiveFriendOperationResult);
    PlayerCallRegistry::Serve("TargetSendGiftToFriend", &FriendCommands::ReceiveSendGiftToFriend);
    return true;
  }();
  (void)served;
}
