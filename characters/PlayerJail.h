#pragma once
// The jail state of the player object: jailId -1 is free, 0 jailed; the jail is the area
// "Jail_Center" of the land "CenterLand". The moves are the server's.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "platform/engine/Component.h"

class PlayerBehavior;

namespace KDR::DataModels::BaseModels {
class IDataHub;
class CharacterData;
GAME_ENUM(BannedReason, int32_t, None = 0, Auto = 1, Refund = 2, Mod = 3, HackSpeed = 4, Hack = 5, Captcha = 6,
          Admin = 7)
}  // namespace KDR::DataModels::BaseModels

namespace PlayerJail {

inline constexpr std::string_view kJailLand = "CenterLand";
inline constexpr std::string_view kJailArea = "Jail_Center";

bool IsInJail(const PlayerBehavior& player);
// The player's land id and locked area id are exactly these (ordinal text equality).
bool IsInsideArea(const PlayerBehavior& player, std::string_view landId, std::string_view areaId);
bool IsInsideArea(const PlayerBehavior& player, std::string_view areaId);
bool IsInsideJailArea(const PlayerBehavior& player);
// Server: jailId 0 and a move into the jail area (its own position when the land holds it, else the
// land's centre). The sentence itself is the caller's.
void LockToJail(PlayerBehavior& player);
// Server: jailId -1, no time left, and a move out of the jail area to the centre of its land.
void ReleaseFromJail(PlayerBehavior& player);
// Server: the move out alone, for a player whose jailId was cleared already.
void ExitJailArea(PlayerBehavior& player);
// Server: `hours` (positive) more hours of jail for the user: the record's sentence and jailId, an
// online player moved into the jail, and an audit record naming `byWhom` and the reason. False,
// changing nothing, for an unknown user, staff or a character in the beginner land. The record is
// queued, not yet stored.
bool Sentence(KDR::DataModels::BaseModels::IDataHub& hub, const std::string& user, int32_t hours,
              KDR::DataModels::BaseModels::BannedReason bannedReason, int32_t jailId, std::string_view byWhom);
// Server, at login: a stored sentence with time left puts the player back into the jail (before,
// logging out and in again ended any sentence); a stored one with none left is over and cleared.
void RestoreAtLogin(PlayerBehavior& player, KDR::DataModels::BaseModels::CharacterData& record);
// Server: the record's sentence as the player's time left, and the player's jail state.
void StoreSentence(PlayerBehavior& player);
void StoreSentence(const std::string& account, bool jailed, int32_t jailId, float left);

// The sentence counts down while its player is online, on the jailed player's own object: the time
// left goes to the record every kStoreEverySeconds and when the player leaves; at its end the record
// is cleared and the player let out.
class JailWatch : public platform::Component {
 public:
  static constexpr float kStoreEverySeconds = 10;
  void Update() override;
  void OnDestroy() override;

 private:
  float sinceStored_ = 0;
  // What OnDestroy stores: the player object may be gone by then.
  std::string account_;
  int32_t jailId_ = -1;
  float left_ = 0;
};

}  // namespace PlayerJail
