#pragma once
// What the steps of the batch session that visit an NPC and keep a line for the next run share:
// the HUD's NPC button pressed until the NPC's window opens, and the kept line read back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"

class HUDView;
class NotificationView;
class BaseView;
class PlayerBehavior;
class Setting_ProfilePanel;
class TabsUI;
enum class UIElementType : int32_t;

namespace platform {
class Button;
class GameObject;
class InputField;
}  // namespace platform

namespace Corvane::Testing::StepSupport {

// How a step that the session's time did not cover is skipped: the reason begins so, and the
// process test tells such a run from a failed one by it.
inline constexpr std::string_view kSessionTimeSpent = "the session's time ran out";

// A tap where `target` shows, as a finger gives it: the event system's hit test finds a point of
// its rectangle whose topmost hit is the target or one of its children, and the press and release
// land there. False where no point of it takes a tap (hidden, covered by another window, or its
// window's input gate shut). `times` taps there at once make a double tap (2).
bool TapShown(platform::GameObject* target, int times = 1);
// The open window whose part is the topmost hit at the middle of `target`, when that is not the
// target's own; null otherwise.
BaseView* OpenViewOver(platform::GameObject* target);
// The open window over `target` closed by a tap on its Close button; false when none lies over it
// or its Close takes no tap (LastMiss() says why).
bool CloseWindowOver(platform::GameObject* target);
// The button tapped so while it shows and takes presses. Where another open window lies over it,
// that is closed by its Close's tap instead and false returned, so a later try reaches the button
// (where that Close takes no tap either, LastMiss() says so).
bool TapButton(platform::Button* button);
// The window closed as a person closes it: a tap on its own Close button. False (LastMiss() says
// why) where it has none or that takes no tap; true at once for a window already closed.
bool TapClose(BaseView* window);
// A finger's tap on the screen point `at` where no window lies over it, for what the game draws in
// the world (a placement's buttons): the device's pointer goes down there in the next frame and up
// in the one after, and the event system takes the tap. False (LastMiss() says why) where the point
// lies off the screen or under a window's part.
bool TapWorldAt(platform::Vector2 at);
// The field tapped (which focuses it), emptied and `text` typed into it as a keyboard does; false
// when the tap reaches no field or it takes no focus.
bool TypeInto(platform::InputField* field, std::string_view text);
// The first button of that object name under `root`: the root's own (not of a window nested in
// it) that shows, else a nested window's that shows, else a hidden one; null without one.
platform::Button* ButtonNamed(const platform::GameObject* root, std::string_view name);
// The window of that name while it shows; null otherwise.
BaseView* ShownWindow(std::string_view name);

// One frame's tap on the way to the HUD menu's entry of `type`: the menu button while the menu is
// closed (false), then the entry (true once it took the tap). For a TapSequence's action.
bool TapMenuEntryShown(UIElementType type);
// The HUD menu lists that entry where the player stands (some entries show only in some lands).
bool MenuOffers(UIElementType type);
// The tab `index` of a window's tab bar tapped through the hit test.
bool TapTabShown(TabsUI* tabs, int index);
// The modal notice's OK tapped while one shows; true when one was.
bool DismissNotice();

// A person's way through windows, one action at a time: each is tried every frame until it takes
// (a window still fading in takes no tap yet), then the next; the one that did not take within
// its seconds is named.
class TapSequence {
 public:
  struct Action {
    std::string what;            // "the settings' profile tab", for the failure's line
    std::function<bool()> take;  // true once done
  };
  enum class State { Idle, Running, Done, Failed };

  void Start(std::vector<Action> actions, float seconds = 10);
  State Update(float deltaTime);
  State state() const { return state_; }
  // "<what> took no tap within N s" once failed.
  const std::string& failure() const { return failure_; }

 private:
  std::vector<Action> actions_;
  std::size_t next_ = 0;
  float seconds_ = 0;
  float elapsed_ = 0;
  State state_ = State::Idle;
  std::string failure_;
};

// The first action of a way from the HUD: each window open over it closed with its Close button,
// one a frame, until none that takes the tap is left.
TapSequence::Action BackToHud();
// The settings window's profile tab while the window shows; null otherwise.
Setting_ProfilePanel* ShownProfilePanel();
// The taps that open the profile tab's page `page` (its index in the tab's page bar): the HUD
// menu's settings entry, the profile tab, the page's button.
std::vector<TapSequence::Action> OpenProfilePage(int page, const std::string& pageName);

// Two players' lines in one chat, said through the chat window: each says its own every 10 s until
// it has heard the other's and seen its own come back, and once more then (the other may have
// come to the chat after the last one).
class ChatExchange {
 public:
  enum class State { Running, Done, Failed };
  ChatExchange(bool clan, std::string said, std::string awaited);
  State Update(float deltaTime);
  bool echoed() const { return echoed_; }
  // The sender of the other's line once heard; empty before.
  const std::string& heardFrom() const { return heardFrom_; }
  // Which tap failed.
  const std::string& failure() const { return taps_.failure(); }

 private:
  bool clan_;
  std::string said_, awaited_;
  TapSequence taps_;
  float sinceSaid_ = 0;
  bool sent_ = false, lastSaid_ = false, echoed_ = false;
  std::string heardFrom_;
};

// The HUD's NPC button while a place offers it; null otherwise.
platform::Button* HudNpcButton();
// One frame of standing by `npc` until its window opens: the button is pressed once a second
// (`sinceAsk` counts the seconds since the last press). Nothing while the window may still come;
// why it did not, once `elapsed` reaches `answerSeconds`.
std::optional<std::string> PressHudNpcButton(float& sinceAsk, float elapsed, float answerSeconds, std::string_view npc,
                                             std::string_view window);
// The HUD; null before the scene made it.
HUDView* Hud();
// The HUD menu's entry of `type` tapped as a person does: the menu button first when the menu is
// closed, then the entry; false when the HUD has no such entry or it takes no tap (hidden in this
// land, say, or covered: LastMiss() says which).
bool TapMenuEntry(UIElementType type);
// While the window a new account names its character in shows: a name made of the account's
// letters and digits typed into its field and its button tapped, once a second (`sinceAsk`
// counts). Nothing once it does not show; empty while it shows; why, when its field or button
// took no tap.
std::optional<std::string> NameNewCharacter(std::string_view account, float deltaTime, float& sinceAsk);
// Why the last tap that found no point of its control took none ("Close lies under Panel"); empty
// after one that took.
const std::string& LastMiss();
// Another player's object as this client sees it, by the typed account name (the character's name
// is the account's with the server's suffix); null while out of sight.
PlayerBehavior* AccountPlayer(std::string_view account);
// A line of the chat as its list holds it.
struct ChatLine {
  std::string sender;
  std::string text;
};
// The lines the chat window's world list (or its clan members' list) holds; the batch probe's in
// a client without the game's windows (a load run's bots).
std::vector<ChatLine> ChatLines(bool clan);
// The taps that say `text` in the chat window as a person does: the HUD menu's chat entry, the
// world tab (or the clan tab and its members' tab), the line typed into that tab's field, its send
// button once the window's pause between lines has passed, and the window's close button.
std::vector<TapSequence::Action> SayInChat(bool clan, std::string text);
// The taps that redeem a gift code as a person does: the HUD menu's gift code entry (offered in
// the centre land only: see MenuOffers), `code` typed into the window's field, and its Submit
// button; `sent` runs once that took the tap.
std::vector<TapSequence::Action> RedeemGiftCode(std::string code, std::function<void()> sent);
// After a redeem: its notice answered with OK and the gift code window, when the server's answer
// left it open, closed with its Close, so that neither covers the next windows.
void PutAwayGiftCode();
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
