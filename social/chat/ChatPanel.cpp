/*
 * Wires the chat strip's widgets to handlers and turns their events into calls on the owner's
 * callbacks. OnInitialize must run first, because until then no listener is attached and no
 * callback is set. Typed text and location sends share one countdown, pendingSendChatTime, which
 * Update runs down and each completed send restarts. Clicking a position link takes a separate
 * path: the text is parsed, the player is asked, and the move is requested only from the dialog's
 * callback.
 */
#include "social/chat/ChatPanel.h"

#include <cmath>

#include "core/utils/Culture.h"
#include "data/ports/INoticeManager.h"
#include "data/ports/IWorld.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"
#include "ui/manager/SharedActions.h"
#include "ui/ports/IAutomationWindow.h"
#include "ui/ports/IBadWordFilter.h"

namespace BM = KDR::DataModels::BaseModels;

float ChatPanel::CoolDownSeconds() {
  const auto config = BM::TryGetGameDataConfig();
  return config ? config->PendingSendChatTime : kDefaultCoolDownSeconds;
}

// Call this once per panel, since AddListener adds to the listeners already there. The countdown
// starts full, so the first send also has to wait it out. Every listener looks the panel up
// through self when it fires and does nothing if that yields null.
void ChatPanel::OnInitialize(ChatID id, SendChat send, std::function<void()> closeView) {
  chatID = id;
  onSendChat = std::move(send);
  onCloseView = std::move(closeView);
  pendingSendChatTime = CoolDownSeconds();
  const platform::Ref<ChatPanel> self(this);
  if (platform::InputField* field = chatInput.get()) {
    field->onValidateInput = &ClientManager::ValidateInput;
    // onSubmit only raises a flag and OnEndEdit does the sending, so this relies on onSubmit
    // firing before onEndEdit for the same key press.
    field->onSubmit.AddListener([self](const std::string&) {
      if (ChatPanel* panel = self.get()) panel->submitted_ = true;
    });
    field->onEndEdit.AddListener([self](const std::string& value) {
      if (ChatPanel* panel = self.get()) panel->OnEndEdit(value);
    });
  }
  if (platform::Button* button = sendChatButton.get())
    button->onClick.AddListener([self] {
      ChatPanel* panel = self.get();
      if (panel && panel->chatInput) panel->OnSendChat(panel->chatInput->text());
    });
  if (platform::Button* button = sendLocationButton.get())
    button->onClick.AddListener([self] {
      if (ChatPanel* panel = self.get()) panel->OnSendLocation();
    });
  ClearField();
}

void ChatPanel::Update() {
  // The countdown stops at the first value below zero, and senders are blocked while it is >= 0.
  // With 3 seconds and frames of 0.5, six frames reach exactly 0, which still blocks; the seventh
  // gives -0.5 and opens sending.
  if (pendingSendChatTime >= 0) pendingSendChatTime -= platform::Time::deltaTime();
  const bool focused = chatInput && chatInput->isFocused();
  // Acts only when the focus changes, so the strip is moved once per change and not on every
  // frame.
  if (focused != wasFocused_) {
    wasFocused_ = focused;
    if (focused)
      OnInputSelected();
    else
      OnInputDeSelected();
  }
}

void ChatPanel::OnEndEdit(const std::string& value) {
  // Only Return or Enter sends; leaving the field by other means does not.
  const bool submitted = submitted_;
  // Reset on every end of edit, so one submit can account for one send at most.
  submitted_ = false;
  if (submitted) OnSendChat(value);
}

void ChatPanel::ClearField() {
  if (platform::InputField* field = chatInput.get()) field->SetText("");
}

void ChatPanel::Notice(int32_t dialog, std::function<void()> onOk) const {
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
    notices->Notify(DialogText::Get(dialog), std::move(onOk), nullptr);
}

// Reached from both Return and the send button. Each refusal after the blank check also empties
// the field, so the player has to type the line again.
void ChatPanel::OnSendChat(const std::string& value) {
  if (KDR::Culture::Trim(value).empty()) return;
  const IBadWordFilter* filter = platform::Service<IBadWordFilter>::Get();
  if (filter && filter->DetectContainsBadWord(value)) {
    Notice(kBannedWordDialog);
    ClearField();
    return;
  }
  if (pendingSendChatTime >= 0) {
    Notice(kCoolDownDialog);
    ClearField();
    return;
  }
  // The text is built before the field is cleared, so value is no longer needed if it refers to
  // the field's own content.
  const std::string text = SharedActions::HandleInput(value);
  OnInputDeSelected();
  ClearField();
  if (onSendChat) onSendChat(text, chatID);
  pendingSendChatTime = CoolDownSeconds();
}

// Goes out as PlayerPosition whatever chatID the panel has. A successful send leaves a half-typed
// line in the field; a refusal for the cool-down clears it.
void ChatPanel::OnSendLocation() {
  if (pendingSendChatTime >= 0) {
    Notice(kCoolDownDialog);
    ClearField();
    return;
  }
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  if (!me) return;
  const platform::Vector2 at = me->position();
  const std::string text = BM::ChatPositionLinkText(DialogText::Get(kPositionLabelDialog), at.x, at.y);
  if (onSendChat) onSendChat(text, ChatID::PlayerPosition);
  pendingSendChatTime = CoolDownSeconds();
}

std::optional<platform::Vector2Int> ChatPanel::ReadPositionLink(std::string_view text) {
  // "[x,y]" at the very end, each number an optional "-" and one to nine digits.
  if (text.empty() || text.back() != ']') return std::nullopt;
  const std::size_t open = text.rfind('[');
  if (open == std::string_view::npos) return std::nullopt;
  // For "Go [12,-7]" the size is 10 and open is 3, so 5 characters from index 4 give "12,-7". The
  // length cannot wrap below zero, because the text ends in ']' and open therefore lies before the
  // last character.
  const std::string_view inner = text.substr(open + 1, text.size() - open - 2);
  const std::size_t comma = inner.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view s, int32_t& out) {
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
      negative = true;
      s.remove_prefix(1);
    }
    // Nine digits reach at most 999,999,999, which fits int32_t, so the loop below cannot
    // overflow. A lone "-" is empty by now and fails.
    if (s.empty() || s.size() > 9) return false;
    int32_t v = 0;
    for (char c : s) {
      // Also rejects "[1, 2]" for its space and "[1,2,3]", whose second part is "2,3".
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    out = negative ? -v : v;
    return true;
  };
  platform::Vector2Int at;
  if (!number(inner.substr(0, comma), at.x) || !number(inner.substr(comma + 1), at.y)) return std::nullopt;
  if (const BM::IWorld* world = platform::Service<BM::IWorld>::Get()) {
    platform::Rect bounds;
    if (world->TryGetWorldBounds(bounds) &&
        !bounds.Contains(platform::Vector2{static_cast<float>(at.x), static_cast<float>(at.y)}))
      return std::nullopt;
  }
  return at;
}

void ChatPanel::OnClickChatPosition(const std::shared_ptr<ChatData>& chatData) {
  ISession* session = platform::Service<ISession>::Get();
  if (!session || !chatData) return;
  // Without the auto-move bonus the click leads to the shop instead: the view closes, a notice
  // appears and the automation window, if found, opens its buy tab for that bonus.
  if (session->GetVipStatValue(BM::VipBonusType::AutoMove) == 0) {
    if (onCloseView) onCloseView();
    Notice(kNoAutoMoveDialog);
    if (IUIManager* ui = platform::Service<IUIManager>::Get())
      if (IAutomationWindow* automation = ui->FindViewWith<IAutomationWindow>())
        automation->SwitchToBuyTab(static_cast<int32_t>(BM::VipBonusType::AutoMove));
    return;
  }
  const std::optional<platform::Vector2Int> at = ReadPositionLink(chatData->PlayerChat.str());
  if (!at) return;
  // Spreads the targets of players who click the same link. The later cast drops the fraction, so
  // 120 with an offset of -0.4 becomes 119, and with +0.7 stays 120.
  const float x = static_cast<float>(at->x) + platform::Random::Range(-1.0f, 1.0f);
  const float y = static_cast<float>(at->y) + platform::Random::Range(-1.0f, 1.0f);
  const platform::Ref<ChatPanel> self(this);
  Notice(kConfirmAutoMoveDialog, [self, x, y] {
    // The session is fetched again because the player may confirm much later. The move does not
    // depend on the panel still existing; only closing the view does.
    ISession* s = platform::Service<ISession>::Get();
    if (s) s->AutoMove(static_cast<int32_t>(x), static_cast<int32_t>(y), s->GetClientToken());
    if (ChatPanel* panel = self.get())
      if (panel->onCloseView) panel->onCloseView();
  });
}

void ChatPanel::OnInputSelected() {
  if (platform::RectTransform* rect = chatInputPos.get()) rect->SetAnchoredPosition(inputTargetPos);
}

void ChatPanel::OnInputDeSelected() {
  if (platform::RectTransform* rect = chatInputPos.get()) rect->SetAnchoredPosition(inputOriginalPos);
}

void ChatPanel::OnClose() { ClearField(); }
