/*
 * Runs the rename window from typed text to request. Each edit of the input field re-evaluates
 * whether the confirm button is blocked, and a click runs the local name checks before the request
 * goes out through the local player's PlayerBehavior. Opening the window hides the default view
 * and closing it brings that view back. The player and the session are looked up afresh on each
 * use, so either may be absent at any step.
 */
#include "quests/profile/ChangeNameView.h"

#include <string>

#include "characters/PlayerBehavior.h"
#include "data/model/CurrencyData.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "session/ClientManager.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/UIExtension.h"
#include "ui/ports/IBadWordFilter.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Null while there is no local player or it has no PlayerBehavior; callers test for that.
PlayerBehavior* RenamingPlayer() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}

std::string AccountNameOf(const ClientManager* session) {
  return session && session->myAccountInfo ? session->myAccountInfo->username.str() : std::string();
}

// The name never changed: it is still the account's.
bool NeverRenamed(const PlayerBehavior& player, const ClientManager* session) {
  // An unknown account name is empty and never counts as a match, so without a session the regular
  // price applies.
  const std::string account = AccountNameOf(session);
  return !account.empty() && player.characterName.Value().str() == account;
}

}  // namespace

// With region "eu", the name "Bob" matches the account names "Bob" and "Bob_eu", but not "Bob_us".
bool ChangeNameView::IsAccountName(std::string_view name, std::string_view region, std::string_view accountName) {
  if (name == accountName) return true;
  return std::string(name) + "_" + std::string(region) == accountName;
}

void ChangeNameView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  // References already set are kept; the lookup by element type only fills the gaps.
  if (!buttonChangeName) buttonChangeName = host->FindButtonUI(UIElementType::ChangeName, 0);
  if (!changeNameInputField) changeNameInputField = host->FindInputField(UIElementType::ChangeName, 0);
}

platform::Routine ChangeNameView::OnInitialize() {
  if (platform::Button* button = buttonChangeName ? buttonChangeName->uiButton.get() : nullptr) {
    // Removing the stored listener first keeps a repeated initialisation from registering a second
    // one, which would send the request twice per click.
    button->onClick.RemoveListener(renameListener_);
    renameListener_ = button->onClick.AddListener([this] { RequestChangeName(); });
  }
  if (platform::InputField* field = changeNameInputField.get()) {
    field->onValueChanged.RemoveListener(nameListener_);
    nameListener_ =
        field->onValueChanged.AddListener([this](const std::string& value) { OnInputFieldChangeValue(value); });
  }
  co_yield BaseView::OnInitialize();
}

void ChangeNameView::OnLoadDataUI(BaseViewParamRef param) {
  if (platform::InputField* field = changeNameInputField.get()) field->SetText("");
  PlayerBehavior* player = RenamingPlayer();
  // The price in diamonds, with the diamond's picture beside it.
  if (UIElementHost* price = playerDiamondMono.get(); price && player) {
    const BM::CurrencyData cost(player->GetChangeNameCost(), BM::CurrencyID::Diamond);
    UIExtension::DisplayCost(&cost, price->FindText(UIElementType::Cost), price->FindImage(UIElementType::Diamond),
                             nullptr, false);
  }
  CloseDefaultView();
  gameObject().SetActive(true);
  BaseView::OnLoadDataUI(param);
}

void ChangeNameView::OnClosed() {
  gameObject().SetActive(false);
  LoadDefaultView();
  BaseView::OnClosed();
}

// Without a local player nothing counts as payable, so the button stays blocked whatever is typed.
void ChangeNameView::OnInputFieldChangeValue(std::string_view value) {
  TabButtonUI* button = buttonChangeName.get();
  BlockInteractable* blocker = button ? button->blockInteractable.get() : nullptr;
  if (!blocker) return;
  PlayerBehavior* player = RenamingPlayer();
  bool payable = false;
  if (player) {
    const bool free = NeverRenamed(*player, ClientManager::Instance());
    const BM::CurrencyData price(free ? 0 : player->GetChangeNameCost(), BM::CurrencyID::Diamond);
    // A free rename skips the balance check altogether; otherwise the player must be able to cover
    // the diamond price.
    payable = free || player->HaveEnoughMoney(&price);
  }
  if (!value.empty() && payable)
    blocker->Enable(true);
  else
    blocker->Disable(true);
}

// The checks run in a fixed order and the first failure shows its dialog and ends the call, so one
// click yields at most one message. The empty test comes first, so the later checks always see
// some text.
void ChangeNameView::RequestChangeName() {
  const std::string name = changeNameInputField.get() ? changeNameInputField->text() : std::string();
  ClientManager* session = ClientManager::Instance();
  const std::string region = session ? session->GetActiveRegionId() : std::string();
  if (name.empty()) return Notify(kDialogEmptyName, false);
  if (IsAccountName(name, region, AccountNameOf(session))) return Notify(kDialogAccountName, false);
  const IBadWordFilter* filter = platform::Service<IBadWordFilter>::Get();
  if (filter && filter->DetectContainsBadWord(name)) return Notify(kDialogBadWord, false);
  // With no local player the call ends silently. A missing session is sent as an empty region and
  // token 0.
  if (PlayerBehavior* player = RenamingPlayer())
    player->RequestChangeName(name, region, session ? session->GetApiToken() : 0);
}
