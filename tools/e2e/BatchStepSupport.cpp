#include "tools/e2e/BatchStepSupport.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/Numeric.h"
#include "data/records/ChatRecords.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDMenu.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/savefile/AtomicFile.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "quests/profile/ChangeNameView.h"
#include "session/ClientManager.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "social/notices/NotificationView.h"
#include "tools/e2e/BatchChatProbe.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/ports/IChangeNameWindow.h"
#include "ui/ports/IChatWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/widgets/TabsUI.h"

namespace Corvane::Testing::StepSupport {

HUDView* Hud() {
  UIManager* ui = UIManager::instance();
  return ui ? dynamic_cast<HUDView*>(ui->FindViewWith<IHudContextButtons>()) : nullptr;
}

bool TapMenuEntry(UIElementType type) {
  HUDView* hud = Hud();
  HUDMenu* menu = hud ? hud->menuPanel.get() : nullptr;
  UIElementHost* host = hud ? hud->Host() : nullptr;
  if (!menu || !menu->ui || !host) return false;
  if (!menu->IsOpen()) {
    TabButtonUI* button = host->FindButtonUI(UIElementType::HUDMenu);
    if (!button || !button->uiButton || !button->uiButton->Click() || !menu->IsOpen()) return false;
  }
  platform::Button* entry = menu->ui->FindButton(type);
  return entry && entry->Click();
}

bool NameNewCharacter(std::string_view account, float deltaTime, float& sinceAsk) {
  UIManager* ui = UIManager::instance();
  auto* window =
      ui ? dynamic_cast<ChangeNameView*>(ui->FindViewWith<IChangeNameWindow>("ForceChangeNameView")) : nullptr;
  if (!window || !window->IsOpen()) return false;
  sinceAsk += deltaTime;
  if (sinceAsk < 1) return true;
  sinceAsk = 0;
  // A name of the account's own letters, never the account's name itself.
  std::string name = "H";
  for (char c : account)
    if (std::isalnum(static_cast<unsigned char>(c)) && name.size() < 16) name += c;
  platform::InputField* field = window->changeNameInputField.get();
  TabButtonUI* rename = window->buttonChangeName.get();
  if (!field || !rename || !rename->uiButton) return true;
  field->SetText(name);
  if (rename->uiButton->Click()) platform::Debug::Log("[E2E] The new character takes the name " + name);
  return true;
}

bool TapTab(TabsUI* tabs, int index) {
  TabButtonUI* button = tabs && index >= 0 && static_cast<std::size_t>(index) < tabs->buttons.size()
                            ? tabs->buttons[static_cast<std::size_t>(index)].get()
                            : nullptr;
  return button && button->uiButton && button->uiButton->Click();
}

PlayerBehavior* AccountPlayer(std::string_view account) {
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    auto* other = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
    if (!other || other->isLocalPlayer() || other->IsType(KDR::DataModels::BaseModels::CharacterType::Building))
      continue;
    const std::string name = other->GetUserName();
    if (name == account ||
        (name.size() > account.size() && name.compare(0, account.size(), account) == 0 && name[account.size()] == '_'))
      return other;
  }
  return nullptr;
}

BatchChatProbe* ChatProbe() {
  UIManager* ui = UIManager::instance();
  return ui ? dynamic_cast<BatchChatProbe*>(ui->FindViewWith<IChatWindow>()) : nullptr;
}

bool SayInClanChat(const std::string& text) {
  ChatNetworkBehavior* network = ChatNetworkBehavior::Instance();
  const ILocalPlayer* me = UIManager::LocalPlayer();
  const ClientManager* session = ClientManager::Instance();
  if (!network || !me || !session) return false;
  auto line = std::make_shared<KDR::DataModels::BaseModels::ChatData>();
  line->SenderCharacterName = me->characterName();
  line->PlayerChat = text;
  line->ChatId = KDR::DataModels::BaseModels::ChatID::Player;
  network->RequestSendClanChat(text, me->userName(), line, session->GetApiToken());
  return true;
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

platform::Button* HudNpcButton() {
  UIManager* ui = UIManager::instance();
  IHudContextButtons* hud = ui ? ui->FindViewWith<IHudContextButtons>() : nullptr;
  platform::GameObject* go = hud ? hud->ContextButton(0) : nullptr;
  auto* tab = go && go->activeInHierarchy() ? go->GetComponent<TabButtonUI>() : nullptr;
  return tab ? tab->uiButton.get() : nullptr;
}

std::optional<std::string> PressHudNpcButton(float& sinceAsk, float elapsed, float answerSeconds, std::string_view npc,
                                             std::string_view window) {
  if (platform::Button* button = HudNpcButton(); button && sinceAsk >= 1) {
    sinceAsk = 0;
    button->Click();
  }
  if (elapsed < answerSeconds) return std::nullopt;
  return (HudNpcButton() ? "the NPC button by the " + std::string(npc) + " opened no " + std::string(window)
                         : "standing by the " + std::string(npc) + " offered no NPC button") +
         " within " + std::to_string(static_cast<int>(answerSeconds)) + " s";
}

std::optional<std::string> ReadKeptLine(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  if (line.size() > 256) return std::nullopt;
  return line;
}

bool WriteKeptLine(const std::filesystem::path& file, const std::string& text) {
  try {
    platform::WriteFileAtomic(file.string(), text);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

void KeepForNextRun(const std::string& folder, const char* name, const std::string& text) {
  const std::filesystem::path file = std::filesystem::path(folder) / name;
  if (!WriteKeptLine(file, text))
    platform::Debug::LogWarning("[E2E] Cannot write " + file.string() + "; the next run checks nothing of this one");
}

}  // namespace Corvane::Testing::StepSupport
