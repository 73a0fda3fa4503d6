/*
 * Lets a test run use the game's own windows as a finger would: a control is looked up, checked
 * for whether a tap can reach it, and only then tapped. The tap helpers return false for "not now"
 * and usually leave the reason in lastMiss, a per-thread string that the next tap overwrites.
 * Longer errands (gift code, profile page, chat) are built as lists of actions that TapSequence
 * retries one at a time, frame by frame, turning the last reason into the failure text when an
 * action runs out of time. ChatExchange runs such a list over and over while it watches the chat
 * for two lines. The other functions read game state for the steps or keep one line of text on
 * disk between runs.
 */
#include "tools/e2e/BatchStepSupport.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "core/ports/IDevice.h"
#include "core/utils/Numeric.h"
#include "data/records/ChatRecords.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "hud/settings/SettingView.h"
#include "hud/widgets/HUDMenu.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/savefile/AtomicFile.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/TapPoint.h"
#include "platform/widgets/Text.h"
#include "quests/profile/ChangeNameView.h"
#include "quests/profile/Setting_ProfilePanel.h"
#include "session/GiftcodeView.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "social/chat/ChatPanel.h"
#include "social/chat/ChatView.h"
#include "social/chat/MemberChatController.h"
#include "social/notices/NotificationView.h"
#include "tools/e2e/BatchChatProbe.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/ports/IChangeNameWindow.h"
#include "ui/ports/IChatWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/widgets/TabsUI.h"

namespace Corvane::Testing::StepSupport {

namespace {

// Why the last tap that found no point took none, for the failure's line.
thread_local std::string lastMiss;

// The device while a finger presses the world: the pointer down at its point for one frame, up in
// the next; the rest is the device's own. It goes once its tap is over.
class WorldFinger : public platform::Component, public IDevice {
 public:
  // Has to follow the component's creation at once: while pressFrame_ is still 0, Update takes the
  // tap for finished and destroys the object. Pressed in frame 100, the pointer is down in 101 and
  // up in 102, and the object goes in the first Update from 103 on.
  void Press(platform::Vector2 at) {
    at_ = at;
    pressFrame_ = platform::Time::frameCount();
  }
  std::optional<std::string> DeviceUniqueIdentifier() const override {
    return device_ ? device_->DeviceUniqueIdentifier() : std::nullopt;
  }
  ScreenOrientation orientation() const override {
    return device_ ? device_->orientation() : ScreenOrientation::Portrait;
  }
  bool IsNetworkReachable() const override { return !device_ || device_->IsNetworkReachable(); }
  void SetNeverSleep() override {}
  // Counted from the frame after Press, so that a component whose Update already ran in the
  // pressing frame still sees the pointer go down.
  bool GetPrimaryDown() const override { return platform::Time::frameCount() == pressFrame_ + 1; }
  bool GetPrimaryUp() const override { return platform::Time::frameCount() == pressFrame_ + 2; }
  platform::Vector2 pointerPosition() const override { return at_; }
  bool GetPrimaryHeld() const override { return GetPrimaryDown(); }
  std::vector<DeviceTouch> touches() const override { return {}; }

 protected:
  void Update() override {
    if (platform::Time::frameCount() > pressFrame_ + 2) platform::Destroy(&gameObject());
  }

 private:
  // Members are built in declaration order, so this looks up the device in use before binding_ is
  // given this object as the IDevice. Swapped, the lookup could find this very object and the
  // forwarding calls would recurse without end.
  IDevice* device_ = platform::Service<IDevice>::Get();
  platform::ServiceBinding<IDevice> binding_{this};
  platform::Vector2 at_;
  int pressFrame_ = 0;
};

}  // namespace

namespace {

// What a finger at the middle of `target` meets: the topmost hit there, and the first window from
// it upwards, unless the way up meets the target itself first.
struct MiddleHit {
  // Null when nothing is hit at the middle, and also when the target has no RectTransform.
  platform::GameObject* top = nullptr;
  BaseView* view = nullptr;
  // Set when the hit is the target or something inside it. The walk stops there, so own and view
  // are not set together.
  bool own = false;
};

// Corners 0 and 2 are opposite ones, so their mean is the middle: (100, 200) and (300, 260) give
// (200, 230).
MiddleHit HitAtMiddle(platform::EventSystem& events, platform::GameObject& target) {
  MiddleHit hit;
  const auto* rect = target.GetComponent<platform::RectTransform>();
  if (!rect) return hit;
  const auto corners = rect->GetWorldCorners();
  const auto hits =
      events.RaycastAll(platform::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  hit.top = hits.empty() ? nullptr : hits.front().gameObject.get();
  // The target is compared before its components are looked at, so a target that is itself a
  // window counts as own and not as a window over itself.
  for (platform::GameObject* up = hit.top; up && !hit.view; up = up->parent()) {
    if (up == &target) {
      hit.own = true;
      break;
    }
    hit.view = up->GetComponent<BaseView>();
  }
  return hit;
}

}  // namespace

// Finds one reachable point and taps it `times` times; a count of 0 or less gives true without a
// tap. True says only that the tap was made, not that the control reacted. On success lastMiss is
// emptied, otherwise it holds the reason, where "is hidden" also stands for a target without a
// RectTransform.
bool TapShown(platform::GameObject* target, int times) {
  platform::EventSystem* events = platform::EventSystem::Instance();
  const bool shown = target && target->activeInHierarchy() && target->GetComponent<platform::RectTransform>();
  if (!events || !shown) {
    lastMiss = !target ? "no such control" : !shown ? target->name() + " is hidden" : "no event system";
    return false;
  }
  if (const auto at = platform::FindTapPoint(*events, *target)) {
    for (int i = 0; i < times; ++i) events->Tap(*at);
    lastMiss.clear();
    return true;
  }
  // The window over it, and whether it is open: a closed one that still takes taps is a fault of
  // its own.
  const MiddleHit hit = HitAtMiddle(*events, *target);
  const BaseView* over = hit.view;
  const platform::GameObject* top = hit.top;
  // Reads like "BuyButton lies under Blocker (in ShopView, open)". Without a window above the hit,
  // the hit's parent is named instead, if it has one. Only the middle of the target is looked at
  // for this text.
  lastMiss = target->name() + (top ? " lies under " + top->name() : std::string(" takes no hit there")) +
             (over                   ? " (in " + over->gameObject().name() + (over->IsOpen() ? ", open)" : ", closed)")
              : top && top->parent() ? " (in " + top->parent()->name() + ")"
                                     : "");
  return false;
}

// The window found may be the one the target itself sits in, when a sibling of the target covers
// its middle. Callers that mean to close the result have to rule that out, as CloseWindowOver
// does.
BaseView* OpenViewOver(platform::GameObject* target) {
  platform::EventSystem* events = platform::EventSystem::Instance();
  if (!events || !target) return nullptr;
  const MiddleHit hit = HitAtMiddle(*events, *target);
  return !hit.own && hit.view && hit.view->IsOpen() ? hit.view : nullptr;
}

// True means the Close was tapped, not that the window has gone. With no open window over the
// target, or only the target's own, it returns false and leaves lastMiss alone; TapButton relies
// on this to tell "nothing to close" from "Close takes no tap".
bool CloseWindowOver(platform::GameObject* target) {
  BaseView* over = OpenViewOver(target);
  if (!over) return false;
  // Never the target's own window.
  for (const platform::GameObject* up = target; up; up = up->parent())
    if (up == &over->gameObject()) return false;
  platform::Button* close = ButtonNamed(&over->gameObject(), "Close");
  if (!close || !close->IsActive() || !close->IsInteractable()) {
    lastMiss = over->gameObject().name() + " has no Close that takes presses";
    return false;
  }
  return TapShown(&close->gameObject());
}

// Checks that the button takes presses before TapShown, which looks only at whether a tap can
// reach it. True is returned only when this button got the tap; closing a window that covered it
// still gives false, so callers must try again.
bool TapButton(platform::Button* button) {
  if (!button || !button->IsActive() || !button->IsInteractable()) {
    lastMiss = !button ? "no such button" : button->gameObject().name() + " takes no presses";
    return false;
  }
  if (TapShown(&button->gameObject())) return true;
  // A window left open over it (a craft's result and the craft window under it) is closed as a
  // person closes it; the button takes its tap on a later try. The miss still says what lay over it.
  // Where its Close takes none either, a person is stuck here: the miss says both.
  const std::string miss = lastMiss;
  // Emptied so that text found here after CloseWindowOver can only be about the Close button. The
  // reason for the first miss is kept in `miss` and put back below.
  lastMiss.clear();
  const bool closed = CloseWindowOver(&button->gameObject());
  lastMiss = !closed && !lastMiss.empty() ? miss + "; its Close takes no tap: " + lastMiss : miss;
  return false;
}

// A window already closed counts as success, so this can be repeated until it holds. After a tap
// it returns true without waiting for the window to close.
bool TapClose(BaseView* window) {
  if (!window) {
    lastMiss = "no such window";
    return false;
  }
  if (!window->IsOpen()) return true;
  platform::Button* close = ButtonNamed(&window->gameObject(), "Close");
  if (!close) {
    lastMiss = window->gameObject().name() + " has no Close button";
    return false;
  }
  return TapButton(close);
}

// Taps the game world, not a control, so any hit by the event system's raycast at the point
// refuses the tap. The press shows on IDevice only in the next two frames, so true comes back
// before the world can have reacted.
bool TapWorldAt(platform::Vector2 at) {
  platform::EventSystem* events = platform::EventSystem::Instance();
  if (!events) {
    lastMiss = "no event system";
    return false;
  }
  // Written as a negated "inside" test so that a NaN coordinate, for which each comparison is
  // false, is refused too. Points right on the edges pass.
  if (!(at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(platform::Screen::width()) &&
        at.y <= static_cast<float>(platform::Screen::height()))) {
    lastMiss = "the point " + PositionText(at) + " lies off the screen";
    return false;
  }
  if (const auto hits = events->RaycastAll(at); !hits.empty()) {
    const platform::GameObject* top = hits.front().gameObject.get();
    lastMiss = "the point " + PositionText(at) + " lies under " + (top ? top->name() : std::string("a window"));
    return false;
  }
  platform::GameObject::Create("WorldFinger")->AddComponent<WorldFinger>()->Press(at);
  events->Tap(at);
  lastMiss.clear();
  return true;
}

// The tap gives the field its focus, and without focus nothing is typed. The old text is then
// erased, the new one typed, and the result compared, so a field that drops or changes characters
// gives false even though it now holds some text.
bool TypeInto(platform::InputField* field, std::string_view text) {
  if (!field || !TapShown(&field->gameObject()) || !field->isFocused()) return false;
  // The caret goes past the end because a backspace removes what stands before it; from the
  // middle, the tail of the old text would stay. The loop also ends when the field refuses a
  // backspace, which keeps it from spinning forever.
  field->SetCaretPosition(std::numeric_limits<int>::max());
  while (!field->text().empty() && field->TypeText("\b")) {}
  field->TypeText(text);
  return field->text() == text;
}

// Hidden buttons are searched too, so the result may be one that cannot be tapped; TapButton
// checks that.
platform::Button* ButtonNamed(const platform::GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  // The root's own before one of a window nested in it (the craft window's Close before its item
  // detail's), and one that shows before a hidden one of the same name (a closed page's own).
  const auto own = [root](const platform::Button& button) {
    for (const platform::GameObject* up = button.gameObject().parent(); up && up != root; up = up->parent())
      if (up->GetComponent<BaseView>()) return false;
    return true;
  };
  platform::Button* best = nullptr;
  int bestRank = 0;
  for (platform::Button* button : root->GetComponentsInChildren<platform::Button>(true)) {
    if (button->gameObject().name() != name) continue;
    // A hidden nested button ranks 1, a hidden own one 2, a shown nested one 3 and a shown own one
    // 4, so showing outweighs belonging to the root. Among equals the first found stays, as only a
    // higher rank replaces it.
    const int rank = 1 + (button->gameObject().activeInHierarchy() ? 2 : 0) + (own(*button) ? 1 : 0);
    if (rank > bestRank) {
      best = button;
      bestRank = rank;
    }
  }
  return best;
}

// Does one tap per call. With the menu closed it taps the button that opens it and returns false,
// since the entry itself is still to be tapped; a later call does that.
bool TapMenuEntryShown(UIElementType type) {
  HUDView* hud = Hud();
  HUDMenu* menu = hud ? hud->menuPanel.get() : nullptr;
  UIElementHost* host = hud ? hud->Host() : nullptr;
  if (!menu || !menu->ui || !host || !hud->IsOpen()) return false;
  if (!menu->IsOpen()) {
    TabButtonUI* button = host->FindButtonUI(UIElementType::HUDMenu);
    if (button) TapButton(button->uiButton.get());
    return false;
  }
  return TapButton(menu->ui->FindButton(type));
}

bool MenuOffers(UIElementType type) {
  HUDView* hud = Hud();
  const HUDMenu* menu = hud ? hud->menuPanel.get() : nullptr;
  return menu && menu->IsMenuItemVisible(type);
}

// Null tabs, an index outside the buttons or an empty button slot give false without touching
// lastMiss.
bool TapTabShown(TabsUI* tabs, int index) {
  // The tab that shows already needs no tap (its button takes none).
  if (tabs && tabs->Current() == index && tabs->gameObject().activeInHierarchy()) return true;
  TabButtonUI* button = tabs && index >= 0 && static_cast<std::size_t>(index) < tabs->buttons.size()
                            ? tabs->buttons[static_cast<std::size_t>(index)].get()
                            : nullptr;
  return button && TapButton(button->uiButton.get());
}

// False covers both "no notice is open" and "its OK took no tap"; OpenNotice tells the two apart.
bool DismissNotice() {
  NotificationView* notice = OpenNotice();
  return notice && TapButton(notice->okButton());
}

// Drops whatever sequence was running. The time limit is for each action, not for the whole list,
// and an empty list is Done at once.
void TapSequence::Start(std::vector<Action> actions, float seconds) {
  actions_ = std::move(actions);
  next_ = 0;
  seconds_ = seconds;
  elapsed_ = 0;
  failure_.clear();
  state_ = actions_.empty() ? State::Done : State::Running;
}

// Tries the current action once per call and moves on at most one action, so the list needs at
// least as many calls as it has actions. With a limit of 10 s, three actions may take about 30 s
// in all. Done and Failed stay until the next Start.
TapSequence::State TapSequence::Update(float deltaTime) {
  if (state_ != State::Running) return state_;
  elapsed_ += deltaTime;
  // Emptied before the try, so that a failure quotes only a reason from this action's latest try
  // and not one left by other code.
  lastMiss.clear();
  // Tried before the clock is looked at, so an action gets at least one try even if a single long
  // frame exceeds the limit. An action must not call Start on its own sequence, as that replaces
  // the list that holds it.
  if (actions_[next_].take()) {
    elapsed_ = 0;
    if (++next_ == actions_.size()) state_ = State::Done;
  } else if (elapsed_ > seconds_) {
    failure_ = actions_[next_].what + " took no tap within " + std::to_string(static_cast<int>(seconds_)) + " s" +
               (lastMiss.empty() ? std::string() : " (" + lastMiss + ")");
    state_ = State::Failed;
  }
  return state_;
}

// Makes at most one successful tap per try and then returns false, so the next try walks a fresh
// list of views instead of one that the closing may have changed. It succeeds on a pass where no
// notice and no window took a tap and the HUD is open. A window whose Close and OK both take no
// tap does not hold it up.
TapSequence::Action BackToHud() {
  return {"the windows over the HUD", [] {
            UIManager* ui = UIManager::instance();
            HUDView* hud = Hud();
            if (!ui || !hud || DismissNotice()) return false;
            for (const auto& view : ui->Views()) {
              BaseView* v = view.get();
              if (!v || v == hud || !v->IsOpen() || !v->gameObject().activeInHierarchy()) continue;
              // Closed with its Close button, or put away with its OK (a reward window).
              for (const char* name : {"Close", "OK"})
                if (TapButton(ButtonNamed(&v->gameObject(), name))) return false;
            }
            return hud->IsOpen();
          }};
}

// Each step looks the window up again, because it may not be there yet when the step is first
// tried; null simply means another try. `sent` runs right after the tap on Submit, before any
// answer to the code can be known.
std::vector<TapSequence::Action> RedeemGiftCode(std::string code, std::function<void()> sent) {
  const auto shown = [] { return dynamic_cast<GiftcodeView*>(ShownWindow("GiftcodeView")); };
  return {
      BackToHud(),
      {"the HUD menu's gift code entry", [shown] { return shown() || TapMenuEntryShown(UIElementType::InputCode); }},
      {"the gift code window's field",
       [shown, code = std::move(code)] {
         GiftcodeView* gift = shown();
         return gift && TypeInto(gift->inputField.get(), code);
       }},
      {"the gift code window's button", [shown, sent = std::move(sent)] {
         GiftcodeView* gift = shown();
         if (!gift || !TapButton(ButtonNamed(&gift->gameObject(), "Submit"))) return false;
         if (sent) sent();
         return true;
       }}};
}

// Makes a single attempt and reads neither result, so a notice or window that takes no tap now
// stays open.
void PutAwayGiftCode() {
  DismissNotice();
  if (BaseView* gift = ShownWindow("GiftcodeView")) TapClose(gift);
}

// Null while the settings window is not showing, and also when it has fewer panels than the
// profile tab's index needs.
Setting_ProfilePanel* ShownProfilePanel() {
  auto* settings = dynamic_cast<SettingView*>(ShownWindow("SettingView"));
  const auto at = static_cast<std::size_t>(SettingView::TAB_PROFILE);
  if (!settings || settings->tabPanels.size() <= at) return nullptr;
  return dynamic_cast<Setting_ProfilePanel*>(settings->tabPanels[at].get());
}

// `page` is the index of the tab to tap; `pageName` goes only into the failure text.
std::vector<TapSequence::Action> OpenProfilePage(int page, const std::string& pageName) {
  return {
      BackToHud(),
      {"the HUD menu's settings entry",
       [] { return ShownWindow("SettingView") || TapMenuEntryShown(UIElementType::Setting); }},
      {"the settings' profile tab",
       [] {
         auto* settings = dynamic_cast<SettingView*>(ShownWindow("SettingView"));
         return settings && TapTabShown(settings->tabSettings.get(), SettingView::TAB_PROFILE);
       }},
      {"the profile's " + pageName + " page button",
       [page] {
         Setting_ProfilePanel* profile = ShownProfilePanel();
         return profile && TapTabShown(profile->tabProfile.get(), page);
       }},
  };
}

// The first view with this name decides: if it is closed or inactive the result is null, even if
// another view of the same name is open.
BaseView* ShownWindow(std::string_view name) {
  UIManager* ui = UIManager::instance();
  if (!ui) return nullptr;
  for (const auto& view : ui->Views())
    if (BaseView* v = view.get(); v && v->gameObject().name() == name)
      return v->IsOpen() && v->gameObject().activeInHierarchy() ? v : nullptr;
  return nullptr;
}

// Null also when the view that offers the context buttons is not a HUDView, so callers must be
// ready to have no HUD.
HUDView* Hud() {
  UIManager* ui = UIManager::instance();
  return ui ? dynamic_cast<HUDView*>(ui->FindViewWith<IHudContextButtons>()) : nullptr;
}

// On a closed menu the first call only opens it, and the second can then tap the entry in the same
// frame if the menu opened at once. If the first call tapped the entry, the second is skipped.
bool TapMenuEntry(UIElementType type) { return TapMenuEntryShown(type) || TapMenuEntryShown(type); }

// Nullopt means the naming window is not open, an empty string means it is being dealt with, and
// any other text is the failure to report. The time is added to sinceAsk here, so the caller only
// keeps the variable, and tries come at least a second apart.
std::optional<std::string> NameNewCharacter(std::string_view account, float deltaTime, float& sinceAsk) {
  UIManager* ui = UIManager::instance();
  auto* window =
      ui ? dynamic_cast<ChangeNameView*>(ui->FindViewWith<IChangeNameWindow>("ForceChangeNameView")) : nullptr;
  if (!window || !window->IsOpen()) return std::nullopt;
  sinceAsk += deltaTime;
  if (sinceAsk < 1) return std::string();
  sinceAsk = 0;
  // A name of the account's own letters, never the account's name itself.
  std::string name = "H";
  // The 16 characters include the leading H: "bot_12" becomes "Hbot12", and an account of twenty
  // letters gives H and its first fifteen. The cast is needed because isalnum is undefined for
  // negative char values.
  for (char c : account)
    if (std::isalnum(static_cast<unsigned char>(c)) && name.size() < 16) name += c;
  TabButtonUI* rename = window->buttonChangeName.get();
  // A window still starting over it may take the first taps: the misses are given a few seconds.
  constexpr int kMissesAllowed = 10;
  // Outlives the call, since each call makes at most one try. Nine misses in a row are passed over
  // and the tenth is reported, after about ten seconds; a success or a report starts the count
  // again.
  thread_local int misses = 0;
  std::string missed;
  if (!TypeInto(window->changeNameInputField.get(), name))
    missed = "the naming window's field took no typing";
  else if (!rename || !TapButton(rename->uiButton.get()))
    missed = "the naming window's button took no tap";
  if (missed.empty()) {
    misses = 0;
    platform::Debug::Log("[E2E] The new character takes the name " + name);
    return std::string();
  }
  if (++misses < kMissesAllowed) return std::string();
  misses = 0;
  return missed + (lastMiss.empty() ? std::string() : " (" + lastMiss + ")");
}

// Refers to the live string, which the next tap on this thread changes; copy it to keep a reason.
const std::string& LastMiss() { return lastMiss; }

// Takes the account's name itself or that name followed by an underscore: for "ann" both "ann" and
// "ann_2" match, but "anna" does not. The own player and buildings are passed over, and the first
// match is returned.
PlayerBehavior* AccountPlayer(std::string_view account) {
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    auto* other = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
    if (!other || other->isLocalPlayer() || other->IsType(KDR::DataModels::BaseModels::CharacterType::Building))
      continue;
    const std::string name = other->GetUserName();
    // The length test must come first, as it keeps name[account.size()] within the string.
    if (name == account ||
        (name.size() > account.size() && name.compare(0, account.size(), account) == 0 && name[account.size()] == '_'))
      return other;
  }
  return nullptr;
}

// Reads the probe's lines if a BatchChatProbe stands in as the chat window, otherwise the lists of
// the ChatView. With neither, the result is empty, the same as for a silent chat.
std::vector<ChatLine> ChatLines(bool clan) {
  std::vector<ChatLine> lines;
  UIManager* ui = UIManager::instance();
  IChatWindow* window = ui ? ui->FindViewWith<IChatWindow>() : nullptr;
  if (const auto* probe = dynamic_cast<const BatchChatProbe*>(window)) {
    for (const BatchChatProbe::Line& line : clan ? probe->ClanLines() : probe->GlobalLines())
      lines.push_back({line.sender, line.text});
    return lines;
  }
  const auto* chat = dynamic_cast<const ChatView*>(window);
  const MemberChatController* list =
      chat ? (clan ? chat->memberChatController.get() : chat->globalChatController.get()) : nullptr;
  for (int32_t i = 0; list && i < list->Count(); ++i)
    if (const auto& line = list->LineAt(i)) lines.push_back({line->SenderCharacterName.str(), line->PlayerChat.str()});
  return lines;
}

namespace {

// A client without the game's windows (a load run's bot) has no chat window to type in: its line
// goes out through the chat object's request, as the window's send button sends it.
bool SendWithoutWindow(bool clan, const std::string& text) {
  ChatNetworkBehavior* network = ChatNetworkBehavior::Instance();
  const ILocalPlayer* me = UIManager::LocalPlayer();
  platform::NetworkIdentity* self = platform::NetworkClient::localPlayer();
  const PlayerBehavior* player = self ? self->GetComponent<PlayerBehavior>() : nullptr;
  if (!network || !me || !player) return false;
  auto line = std::make_shared<KDR::DataModels::BaseModels::ChatData>();
  line->SenderCharacterName = me->characterName();
  line->PlayerChat = text;
  line->ChatId = clan ? KDR::DataModels::BaseModels::ChatID::Player : KDR::DataModels::BaseModels::ChatID::Global;
  if (clan)
    network->RequestSendClanChat(text, me->userName(), line, player->GetApiToken());
  else
    network->RequestSendGlobalChat(text, player->GetUserName(), line, player->GetApiToken());
  return true;
}

}  // namespace

// Which way the line goes is settled when the list is built, not when its steps run, so the chat
// window or probe should already be in place. Clan chat takes one more tap, on the members tab,
// before the field.
std::vector<TapSequence::Action> SayInChat(bool clan, std::string text) {
  UIManager* ui = UIManager::instance();
  if (ui && dynamic_cast<BatchChatProbe*>(ui->FindViewWith<IChatWindow>()))
    return {{"the chat object", [clan, text] { return SendWithoutWindow(clan, text); }}};
  const auto shown = [] { return dynamic_cast<ChatView*>(ShownWindow("ChatView")); };
  const auto panelOf = [clan](const ChatView* chat) {
    return chat ? (clan ? chat->clanChatPanel.get() : chat->globalChatPanel.get()) : nullptr;
  };
  std::vector<TapSequence::Action> taps = {
      BackToHud(),
      {"the HUD menu's chat entry", [shown] { return shown() || TapMenuEntryShown(UIElementType::Chat); }},
      {clan ? "the chat's clan tab" : "the chat's world tab",
       [shown, clan] {
         ChatView* chat = shown();
         return chat && TapTabShown(chat->tabsUI.get(), clan ? ChatView::TAB_CLAN_CHAT : ChatView::TAB_GLOBAL_CHAT);
       }},
  };
  if (clan)
    taps.push_back({"the clan chat's members tab", [shown] {
                      ChatView* chat = shown();
                      return chat && TapTabShown(chat->clanTabsUI.get(), ChatView::TAB_CLAN_MEMBER);
                    }});
  taps.push_back({"the chat's field", [shown, panelOf, text] {
                    ChatPanel* panel = panelOf(shown());
                    return panel && TypeInto(panel->chatInput.get(), text);
                  }});
  // The pause is checked before the tap because a tap during it would finish this step although no
  // line went out.
  taps.push_back({"the chat's send button", [shown, panelOf] {
                    ChatPanel* panel = panelOf(shown());
                    // The window refuses a line within its pause after the last one (or its opening).
                    return panel && panel->pendingSendChatTime < 0 && TapButton(panel->sendChatButton.get());
                  }});
  // A chat window that is already gone counts as closed.
  taps.push_back({"the chat's close button", [shown] {
                    ChatView* chat = shown();
                    return !chat || TapButton(ButtonNamed(&chat->gameObject(), "Close"));
                  }});
  return taps;
}

ChatExchange::ChatExchange(bool clan, std::string said, std::string awaited)
    : clan_(clan), said_(std::move(said)), awaited_(std::move(awaited)) {}

// Done needs three things: the awaited line seen, the own line seen, and one more saying finished
// after both, which gives the other side another chance to hear it. The two texts must differ, or
// the own line would also count as the awaited one. A failed tap sequence makes the exchange fail
// at once.
ChatExchange::State ChatExchange::Update(float deltaTime) {
  sinceSaid_ += deltaTime;
  if (taps_.Update(deltaTime) == TapSequence::State::Failed) return State::Failed;
  const bool saying = taps_.state() == TapSequence::State::Running;
  const auto say = [this] {
    // Set when the taps start, not when the line goes out; sinceSaid_ is likewise counted from the
    // start of a saying.
    sent_ = true;
    sinceSaid_ = 0;
    taps_.Start(SayInChat(clan_, said_));
  };
  for (const ChatLine& line : ChatLines(clan_)) {
    if (line.text == said_) echoed_ = true;
    // Only the first sender is kept. An empty sender becomes "?" because a non-empty heardFrom_ is
    // also the sign that the line was heard.
    if (line.text == awaited_ && heardFrom_.empty()) heardFrom_ = line.sender.empty() ? "?" : line.sender;
  }
  if (!heardFrom_.empty() && echoed_) {
    if (!lastSaid_) {
      lastSaid_ = true;
      // A saying still under way at this moment serves as the last one, so no second is started
      // over it.
      if (!saying) say();
      return State::Running;
    }
    return saying ? State::Running : State::Done;
  }
  // Speaks on the first call and again once 10 s have passed since the last start. If the taps
  // themselves took 12 s, the next saying begins as soon as they are done.
  if (!saying && (!sent_ || sinceSaid_ >= 10)) say();
  return State::Running;
}

NotificationView* OpenNotice() {
  UIManager* ui = UIManager::instance();
  auto* notice =
      ui ? dynamic_cast<NotificationView*>(ui->FindViewWith<INotificationView>(IngameNotifyManager::NOTICE_VIEW))
         : nullptr;
  return notice && notice->IsOpen() ? notice : nullptr;
}

std::string NoticeText(const NotificationView& notice) {
  const platform::Text* text = notice.description.get();
  return text ? "\"" + text->text() + "\"" : std::string("(no text)");
}

PlayerBehavior* OwnPlayer() {
  platform::NetworkIdentity* self = platform::NetworkClient::localPlayer();
  return self ? self->GetComponent<PlayerBehavior>() : nullptr;
}

// Prefers the position the server last gave; until there is one, the locally predicted position is
// used. Nullopt without a local player or its movement component.
std::optional<platform::Vector2> OwnPosition() {
  const platform::NetworkIdentity* self = platform::NetworkClient::localPlayer();
  const auto* movement = self ? self->GetComponent<AuthorativePlayerMovement>() : nullptr;
  if (!movement) return std::nullopt;
  return movement->hasServerPosition ? movement->latestServerPosition : movement->predictedRenderPosition;
}

// Appended piece by piece: GCC 12's optimiser sees a false overflow in "(" + a temporary.
std::string PositionText(platform::Vector2 v) {
  std::string text = "(";
  text += KDR::Numeric::FormatF(v.x, 1);
  text += ", ";
  text += KDR::Numeric::FormatF(v.y, 1);
  text += ")";
  return text;
}

// Gives the button in context slot 0, and only while it is showing, so null also means that
// nothing is on offer there.
platform::Button* HudNpcButton() {
  UIManager* ui = UIManager::instance();
  IHudContextButtons* hud = ui ? ui->FindViewWith<IHudContextButtons>() : nullptr;
  platform::GameObject* go = hud ? hud->ContextButton(0) : nullptr;
  auto* tab = go && go->activeInHierarchy() ? go->GetComponent<TabButtonUI>() : nullptr;
  return tab ? tab->uiButton.get() : nullptr;
}

// Returns nullopt while there is time left and the failure text once `elapsed` reaches
// answerSeconds. It cannot see success: the caller watches for the window and stops calling. The
// caller also has to add time to sinceAsk, which is only tested and reset here, so that presses
// come at least a second apart.
std::optional<std::string> PressHudNpcButton(float& sinceAsk, float elapsed, float answerSeconds, std::string_view npc,
                                             std::string_view window) {
  // Kept between calls because the text is written in a later call than the press it explains.
  // Each new press overwrites it.
  thread_local std::string missed;
  if (platform::Button* button = HudNpcButton(); button && sinceAsk >= 1) {
    sinceAsk = 0;
    missed = TapButton(button) ? std::string() : lastMiss.empty() ? std::string("it takes no tap") : lastMiss;
  }
  if (elapsed < answerSeconds) return std::nullopt;
  const std::string why = missed.empty() ? std::string() : " (" + missed + ")";
  missed.clear();
  // Looks for the button once more to tell the two failures apart: it is there but opened nothing,
  // or it is not on offer at the deadline.
  return (HudNpcButton() ? "the NPC button by the " + std::string(npc) + " opened no " + std::string(window) + why
                         : "standing by the " + std::string(npc) + " offered no NPC button") +
         " within " + std::to_string(static_cast<int>(answerSeconds)) + " s";
}

// Reads the first line only. A missing file or a line over 256 characters gives nullopt, while an
// empty file gives an empty string. Opened as binary, so a carriage return before the line break
// stays in the result.
std::optional<std::string> ReadKeptLine(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  if (line.size() > 256) return std::nullopt;
  return line;
}

// Only std::runtime_error, which includes file system errors, becomes false; other exceptions pass
// through to the caller.
bool WriteKeptLine(const std::filesystem::path& file, const std::string& text) {
  try {
    platform::WriteFileAtomic(file.string(), text);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// A failed write is only logged, so it does not fail the present run.
void KeepForNextRun(const std::string& folder, const char* name, const std::string& text) {
  const std::filesystem::path file = std::filesystem::path(folder) / name;
  if (!WriteKeptLine(file, text))
    platform::Debug::LogWarning("[E2E] Cannot write " + file.string() + "; the next run checks nothing of this one");
}

}  // namespace Corvane::Testing::StepSupport
