#pragma once
// The server's captcha maze. Tiles a player breaks where the captcha applies count on the stored
// character; past the day's allowance (10,000 + 1,000 per VIP level) the player is captured into
// the maze land, at the centre of its walls, for the player object's time limit. Walking out to the maze's rim
// before the time runs out is an escape; running out of time is a failure. Either way the player
// goes back where it was taken from (unless the failure jails it), and the counters are stored.
// A failure leaves the tile count where it was, so the next counted tile captures again.
// The captures are held per account on the server, so one outlives a reconnect, and kept in a store
// file of their own, so one outlives a server restart too. Beside the tile count, a player meets the
// maze once the server's game clock passes its time mark `newCaptchaTime`, which every captcha's end
// (and every login) sets `captchaTimeThreshold` seconds ahead.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"

class PlayerBehavior;

namespace KDR::DataModels::BaseModels {
class CharacterData;
}

namespace PlayerCaptcha {

// How often the captured client hears the time left.
inline constexpr float kUpdateInterval = 10.0f;
// A position within this many cells of the maze's outer edge (its land without the sea ring) is out.
inline constexpr float kRimWidth = 1.5f;

struct Capture {
  float maxDuration = 0;
  float timeLeft = 0;
  float sinceUpdate = 0;
  platform::Str returnLand;
  platform::Vector2 returnPosition;
};

// The store file of the held captures, in the data folder.
inline constexpr std::string_view kStoreFile = "captcha_captures.json";

// Counted tiles allowed today before a capture, for that record's VIP level.
int32_t DailyAllowance(const KDR::DataModels::BaseModels::CharacterData& record);
// The server's game clock the time marks are read on, in seconds.
float Now();
// Whether the player's time mark for the next captcha has passed (never before one is set).
bool IsTimeDue(const PlayerBehavior& player);

// The path of the store file of the running context.
std::string StorePath();
// Server: the held captures replaced by the store file's, as a server's first look at them does.
// Entries that do not read, or claim a time no capture could have, are dropped with a warning.
void LoadStored();

// Server, once per tile hit: counts it when the captcha applies to the player (center land outside
// its villages and arenas, not jailed, not captured already) and captures past the allowance or
// once the time mark has passed.
void CountMapHit(PlayerBehavior& player);
// Server: into the maze now. False, changing nothing, when the server has no maze land, the player
// is captured already or has no stored character.
bool CaptureNow(PlayerBehavior& player);
// Server: one frame of a capture (what the capture's own component runs). A player jailed meanwhile
// is let go uncounted; one taken out of the maze some other way goes back to its start.
void Tick(PlayerBehavior& player, float dt);
// Server: ends the player's capture with that outcome. False, changing nothing, when it holds none.
bool End(PlayerBehavior& player, bool escaped);
// Server, when a character is loaded at login: the stored counters onto the player object, and a
// player still captured back into the maze with the time it had left. One found in the maze
// without a capture (held by a server that has restarted since) goes out to the center land.
void OnCharacterLoaded(PlayerBehavior& player);

// Either side: the maze's walls laid in this side's maze land, once, when it has one. A client lays
// them when it hears its player is in the maze; the layout is the server's.
void WallMaze();

bool IsCaptured(std::string_view account);
// The account's capture, or null.
const Capture* Find(std::string_view account);
// The escape rule: in the maze land, within kRimWidth of its outer edge.
bool HasEscaped(PlayerBehavior& player);

// Runs the capture's frames on the captured player's own object; removed with the capture. The
// held captures are stored when a capture starts, resets or ends, and when its player leaves.
class CaptchaWatch : public platform::Component {
 public:
  void Update() override;
  void OnDestroy() override;
};

}  // namespace PlayerCaptcha
