#pragma once
// What the steps of the batch session that visit an NPC and keep a line for the next run share:
// the HUD's NPC button pressed until the NPC's window opens, and the kept line read back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Vector.h"

class HUDView;
class NotificationView;
class PlayerBehavior;
class TabsUI;
enum class UIElementType : int32_t;

namespace platform {
class Button;
}

namespace Corvane::Testing {
class BatchChatProbe;
}

namespace Corvane::Testing::StepSupport {

// The HUD's NPC button while a place offers it; null otherwise.
platform::Button* HudNpcButton();
// One frame of standing by `npc` until its window opens: the button is pressed once a second
// (`sinceAsk` counts the seconds since the last press). Nothing while the window may still come;
// why it did not, once `elapsed` reaches `answerSeconds`.
std::optional<std::string> PressHudNpcButton(float& sinceAsk, float elapsed, float answerSeconds, std::string_view npc,
                                             std::string_view window);
// The HUD; null before the scene made it.
HUDView* Hud();
// The HUD menu's entry of `type` pressed as a person does: the menu button first when the menu is
// closed, then the entry; false when the HUD has no such entry or it takes no press (hidden in this
// land, say).
bool TapMenuEntry(UIElementType type);
// While the window a new account names its character in shows: a name made of the account's
// letters and digits typed and its button pressed, once a second (`sinceAsk` counts); true while it
// shows.
bool NameNewCharacter(std::string_view account, float deltaTime, float& sinceAsk);
// The tab `index` of a window's tab bar pressed; false when it has no such button or it takes no
// press.
bool TapTab(TabsUI* tabs, int index);
// Another player's object as this client sees it, by the typed account name (the character's name
// is the account's with the server's suffix); null while out of sight.
PlayerBehavior* AccountPlayer(std::string_view account);
// The batch client's chat window, which keeps the lines it was shown; null without one.
BatchChatProbe* ChatProbe();
// Sends `text` to the clan chat as the chat window's clan tab does for a typed line; false when
// this side has no chat object, player or session to send it with.
bool SayInClanChat(const std::string& text);
// The modal notice while it shows; null otherwise.
NotificationView* OpenNotice();
// Its text in quotes, for a step's line.
std::string NoticeText(const NotificationView& notice);
// The local player's object; null before it spawned.
PlayerBehavior* OwnPlayer();
// Where this side has the player: the server's last position, else the predicted one; nothing
// before its movement knows.
std::optional<platform::Vector2> OwnPosition();
// "(x, y)" with one decimal each: a place as the steps' lines name it.
std::string PositionText(platform::Vector2 v);
// The first line of a file this client keeps in its folder; none without the file or for a line
// too long to be the client's (read back as outside input).
std::optional<std::string> ReadKeptLine(const std::filesystem::path& file);
// Replaces the file whole with `text`, readable by its owner only; false when it cannot be written.
bool WriteKeptLine(const std::filesystem::path& file, const std::string& text);
// The line a step keeps for the next run, as `name` in the client folder; a warning when it cannot
// be written (the next run then checks nothing of this one).
void KeepForNextRun(const std::string& folder, const char* name, const std::string& text);

}  // namespace Corvane::Testing::StepSupport
