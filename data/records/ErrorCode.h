/*
 * Defines the shared set of result codes and two ways to pass one on with a text: TavelError as a
 * plain value to store or return, TavelException to throw. Both have the same pair of members, so
 * a catcher can read ErrorCode and ErrorMessage from the exception and build a TavelError from
 * them. The exception also fills what() of std::runtime_error, which handlers that know only the
 * standard types can read.
 */
#pragma once
// The result codes of game replies and rule checks, and the two carriers of a code with a message.
// The numbers travel on the wire and are never renumbered; Success is 0.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/utils/EnumNames.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// The numbers run from 0 to 125 without a gap, so the next new code takes 126. Every value is
// written out, which keeps an insertion in the middle from shifting the codes after it.
// SendGiftFriendSuccess (80), ApplyClanSuccess (96) and JoinClanSuccess (97) are not equal to
// Success, so a test against Success alone treats them like the failures.
GAME_ENUM(ErrorCode, int32_t, Success = 0, Unknown = 1, UnknownError = 2, TradeInventoryItemIsNotTradable = 3,
          Removed = 4, InvalidParams = 5, AccountNotFound = 6, AccountBanned = 7, InvalidUsernameOrPassword = 8,
          InvalidEmailAddress = 9, EmailAddressNotAvailable = 10, InvalidUsername = 11, InvalidPassword = 12,
          DataNotExist = 13, DataAlreadyExisted = 14, InvalidIndex = 15, IndexOutOfRane = 16, InvalidItemState = 17,
          OpponentOffline = 18, InsufficientMoney = 19, NotEnoughItem = 20, ItemNotLegendary = 21, ItemNotMaxLevel = 22,
          ItemNotCrafted = 23, ItemIsLocked = 24, AnswerMismatch = 25, ClanNotJoin = 26, ItemTypeMismatch = 27,
          InsufficientStat = 28, OtpInvalid = 29, TrophyInvalid = 30, EndArena = 31, DontHavePermissionToRegister = 32,
          InsufficientClanTrophy = 33, InsufficientClanMoney = 34, RequestOnCooldown = 35, TrophyOutOfRange = 36,
          VipRequire = 37, ItemCannotExchange = 38, QuestConfigNull = 39, GateClosed = 40, GateNotExist = 41,
          GateFull = 42, LeaveGateFailed = 43, RegisterTimeExpired = 44, LevelTooLow = 45, LevelTooHigh = 46,
          InvalidPasscode = 47, MerchandiseAlreadyExisted = 48, TradeWalletItemIsNotTradable = 49,
          NotEnoughRarityOrNotCraft = 50, EmailAddressAlreadyExisted = 51, WalletNotSupportItem = 52, InvalidClan = 53,
          InvalidState = 54, InvalidPosition = 55, Received = 56, CannotAddSelf = 57, FriendUserNotFound = 58,
          AlreadyFriend = 59, FriendListFullOwner = 60, FriendListFullTarget = 61, PendingLimitOwner = 62,
          PendingLimitTarget = 63, FriendBlocked = 64, NotFriend = 65, FriendInternalError = 66, AlreadyPending = 67,
          NotPending = 68, NotInShip = 69, IsClanLeader = 70, TransferSameServer = 71, SourceNotAllowTransfer = 72,
          TargetNotAllowTransfer = 73, ClanDataNotExist = 74, RegisterDisabled = 75, QuickLoginDisabled = 76,
          FriendGiftNull = 77, UsernameEmpty = 78, EquipmentGiftNotFound = 79, SendGiftFriendSuccess = 80,
          FriendInactive = 81, ItemIsTrading = 82, SendGiftInTournament = 83, NotEnoughDamageWeaponAutoFarm = 84,
          MailDatasNotFound = 85, CantUpdateStateMailData = 86, NoMailToClaim = 87, NoMailToDelete = 88,
          ClanRecruitAccessDenied = 89, FullRequestJoinClan = 90, RequestJoinClanExist = 91, FullRequestApplyClan = 92,
          RequestJoinClanNotExist = 93, AlreadyHaveClan = 94, ClanRecruitmentIsNull = 95, ApplyClanSuccess = 96,
          JoinClanSuccess = 97, JoinClanFail = 98, ClanNotRecruiting = 99, ClanRecruitConditionFail = 100,
          AccountInactive = 101, InLeaveClanCooldown = 102, FullClanMember = 103, CantUseDefaultBody = 104,
          PhoneNumberAlreadyExisted = 105, CosmeticSkinNotFound = 106, CosmeticSkinExchangeNotFound = 107,
          StaleCosmeticSkinExchange = 108, StaleCosmeticSkinRoll = 109, PhoneNumberNotExist = 110,
          CantReceiveBuffWhenDead = 111, BuildingNotFound = 112, CantReceiveBuffWhenBuildingDestroy = 113,
          BlessingBuffNotFound = 114, BlessingBuffAlreadyExist = 115, CharacterEffectNotFound = 116,
          PlayerArenaInvalid = 117, PowerInvalid = 118, DontHavePermissionToDoAction = 119,
          CantRepairMainBuilding = 120, RepairOnCooldown = 121, GameDataConfigNotFound = 122,
          CantRepairBuildingAlive = 123, BuildingOnDead = 124, NotEnoughStandardPointRequire = 125)

// A code with a message.
class TavelError {
 public:
  // Gives Success with a null message, from the member defaults below.
  TavelError() = default;
  // The enum is written with its full path because the member ErrorCode hides the type's short
  // name inside the class. The message is taken by value and moved into place.
  TavelError(::KDR::DataModels::BaseModels::ErrorCode errorCode, platform::Str errorMessage)
      : ErrorCode(errorCode), ErrorMessage(std::move(errorMessage)) {}

  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  // Starts as null, not as an empty text.
  platform::Str ErrorMessage = nullptr;
};

// A failure that carries a code; raised only inside one side, never across the wire.
class TavelException : public std::runtime_error {
 public:
  // Only what() gets a text here; ErrorCode stays Success and ErrorMessage stays null.
  TavelException() : std::runtime_error("Exception of type 'TavelException' was thrown.") {}
  // The base is built before the members, so it reads errorMessage while the text is still there;
  // the move into ErrorMessage comes last. With an empty message what() gives the standard
  // sentence, while ErrorMessage keeps the empty value it was given.
  TavelException(::KDR::DataModels::BaseModels::ErrorCode errorCode, platform::Str errorMessage)
      : std::runtime_error(errorMessage.empty() ? std::string("Exception of type 'TavelException' was thrown.")
                                                : std::string(errorMessage)),
        ErrorCode(errorCode),
        ErrorMessage(std::move(errorMessage)) {}

  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  // Separate from what(), which is fixed at construction: assigning a new text here later does not
  // change what().
  platform::Str ErrorMessage = nullptr;
};

}  // namespace KDR::DataModels::BaseModels
