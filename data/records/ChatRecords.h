#pragma once
// Chat lines and announcements, the reasons a jail unlock is refused, and the wire table entries of
// the chat and moderation family.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "data/records/Equipment.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(ChatID, int32_t, None = 0, TakeItemFromStorage = 1, MoveItemToStorage = 2, WatchTower = 3, Player = 4,
          StartProtect = 5, EndProtect = 6, System = 7, Friend = 8, PlayerPosition = 9, Local = 10, Emote = 11,
          Global = 12, PutEggToPetStable = 13, CarePetStableEgg = 14, TakePetFromPetStable = 15, HatchPetStableEgg = 16,
          HatchPetStableEggFailed = 17)

// One chat line: its channel or kind, the numbers of its data row and dialog, an attached item, the
// sender and target character names, the typed text and the send time.
struct ChatData {
  ChatID ChatId = ChatID::None;
  int32_t IndexDataHolder = 0;
  int32_t DialogId = 0;
  std::shared_ptr<::KDR::DataModels::BaseModels::Equipment> Equipment;
  platform::Str SenderCharacterName = nullptr;
  platform::Str TargetCharacterName = nullptr;
  platform::Str PlayerChat = nullptr;
  platform::Str TimeSend = nullptr;

  GAME_RECORD(ChatData, void, GAME_FIELD(ChatId), GAME_FIELD(IndexDataHolder), GAME_FIELD(DialogId),
              GAME_FIELD(Equipment), GAME_FIELD(SenderCharacterName), GAME_FIELD(TargetCharacterName),
              GAME_FIELD(PlayerChat), GAME_FIELD(TimeSend))
};

// The position link a player sends (kind PlayerPosition): the label, a blank and "[x,y]" with the
// coordinates in whole world units, truncated toward zero ("[12,-3]"; -0.7 gives "0").
std::string ChatPositionText(float x, float y);
std::string ChatPositionLinkText(std::string_view label, float x, float y);
// The first two integers of a text (each an optional "-" and decimal digits) as x and y; false when
// the text holds fewer than two or one does not fit 32 bits.
bool TryReadChatPosition(std::string_view text, int32_t& x, int32_t& y);

// The paid early release from jail, the same on the client (its quote) and the server (the charge).
struct JailUnlockRules {
  GAME_NESTED_ENUM(Rejection, int32_t, InvalidRequest = 0, InsufficientMoney = 1, PriceIncreased = 2, NoSentence = 3)
  // Hours asked for the release from the whole remaining sentence.
  static constexpr int32_t UnlockAllHours = 2147483647;
  static constexpr int32_t SecondsPerHour = 3600;

  // Whole hours left, rounded up; 0 without a sentence (or one too long to count).
  static int32_t RemainingSentenceHours(double remainingSeconds);
  // The price of `hours` (UnlockAllHours: all that remain); false when they cannot be bought.
  static bool TryGetCost(int32_t hours, double remainingSeconds, int32_t costPerHour, int32_t& cost);
  // The price may not have risen above what the player was shown.
  static bool IsPriceAccepted(int32_t actualCost, int32_t expectedCost) {
    return actualCost > 0 && expectedCost > 0 && actualCost <= expectedCost;
  }
  static double SecondsToRemove(int32_t hours, double remainingSeconds);
};

// ChatData, its list and the two enumerations. Idempotent.
void RegisterChatWireTypes();

}  // namespace KDR::DataModels::BaseModels
