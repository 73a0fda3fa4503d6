// The character's rename: its price, the request, the server's checks and charge, and the reply.
#include <algorithm>
#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/RemoteCalls.h"
#include "session/AccountNames.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IChangeNameWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using platform::Str;

namespace {

// The same constant is used to send the command and to register its handler, so both sides agree
// on the text. The reply's signature below works the same way.
constexpr std::string_view kCmdChangeName =
    "System.Void PlayerBehavior::CmdChangeName(System.String,System.String,System.Int32)";
constexpr std::string_view kRpcChangePlayernameCallback =
    "System.Void PlayerBehavior::RpcChangePlayernameCallback(RemoteClient,System.Boolean,System.String)";
// The failure number goes to Notify and the success number to OnToastView, so the two are not
// interchangeable.
constexpr int32_t kRenameFailedDialog = 216, kRenamedDialog = 215;

BM::IDataHub* Hub() { return platform::Service<BM::IDataHub>::Get(); }

const char* ReasonOf(BM::IDataHub::RenameResult result) {
  switch (result) {
    case BM::IDataHub::RenameResult::Renamed: return "renamed";
    case BM::IDataHub::RenameResult::NoCharacter: return "no character is loaded";
    case BM::IDataHub::RenameResult::NameTaken: return "the name is taken";
    case BM::IDataHub::RenameResult::NotEnoughDiamond: return "not enough diamonds";
  }
  // Reached only for a value outside the cases above, so the log line still gets a reason.
  return "refused";
}

// A refused name is not sent back: the owner gets the flag and an empty text.
void SendRenameAnswer(PlayerBehavior& player, bool success, const std::string& name) {
  player.SendToOwner(kRpcChangePlayernameCallback, success, Str(success ? name : std::string()));
}

}  // namespace

// The price of the next rename, from the tuned factor and the number of renames so far. Without
// tuning values the factor falls back to the record type's default; a missing record or inventory
// counts as no renames yet.
int32_t PlayerBehavior::GetChangeNameCost() const {
  BM::IDataHub* hub = Hub();
  if (!hub) return 0;
  const std::shared_ptr<const BM::GameDataConfig> config = hub->GetGameDataConfig();
  const int32_t factor = config ? config->costChangeName : BM::GameDataConfig{}.costChangeName;
  // The server prices from the stored record; a client from the count its inventory replicates.
  int32_t renames = 0;
  if (platform::NetworkServer::active()) {
    const std::shared_ptr<BM::CharacterData> record = hub->GetCharacterData(userName.Value().str());
    renames = record ? record->changeNameNumber : 0;
  } else if (const ICharacterInventory* inventory = GetComponent<ICharacterInventory>()) {
    renames = inventory->GetChangeNameNumber();
  }
  return static_cast<int32_t>(GetChangeNameCost(factor, renames));
}

// Also answers false when there is no hub, so false does not prove that the name is free. The
// rename command asks through IsCharacterNameTakenLater instead.
bool PlayerBehavior::IsPlayernameExist(const std::string& name) const {
  BM::IDataHub* hub = Hub();
  return hub && hub->IsCharacterNameTaken(name);
}

// No price travels with the request; the server works out its own.
void PlayerBehavior::RequestChangeName(const std::string& newName, const std::string& regionId, int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestChangeName(System.String,System.String,System.Int32)", kCmdChangeName,
              Str(newName), Str(regionId), apiToken);
}

// Runs in three stages: checks that need no store, then the store's answer on whether the name is
// taken, then the rename and its write. Each refusal sends the owner a failure reply, except when
// the account, the player object or the hub is gone.
void PlayerBehavior::UserCode_CmdChangeName(Str newName, Str /*regionId*/, int32_t apiToken) {
  const std::string account = ServerAccountFor(apiToken, "CmdChangeName");
  if (account.empty()) return;
  const std::string name = newName.IsNull() ? std::string() : newName.str();
  // The name rule comes before the store is asked, so a malformed name costs no lookup. A null
  // name is weighed as an empty one.
  if (!AccountNames::IsAllowedAccountName(name)) {
    BattleManagerLog::Log(GameLogType::Warning,
                          "[PlayerBehavior] CmdChangeName from " + account + " refused: the name breaks the name rule");
    return SendRenameAnswer(*this, false, name);
  }
  BM::IDataHub* hub = Hub();
  if (!hub || !hub->GetCharacterData(account)) return SendRenameAnswer(*this, false, name);
  // Whether a stored character bears the name is asked of the store off the frame thread; the
  // rename is weighed on the record as it stands once it answered.
  const platform::Ref<PlayerBehavior> self(this);
  // The callback holds a Ref rather than a bare pointer, because the player object may be gone by
  // the time the store answers.
  hub->IsCharacterNameTakenLater(name, [self, account, name](bool taken, bool failed) {
    PlayerBehavior* player = self.get();
    BM::IDataHub* hub = Hub();
    if (!player || !hub) return;
    // Fetched again: the record seen before the wait may have been unloaded since.
    const std::shared_ptr<BM::CharacterData> record = hub->GetCharacterData(account);
    if (!record) return SendRenameAnswer(*player, false, name);
    // A failed lookup refuses the rename just like a taken name, since nothing then shows that the
    // name is free.
    if (taken || failed) {
      BattleManagerLog::Log(
          GameLogType::Warning,
          "[PlayerBehavior] CmdChangeName from " + account + " to '" + name + "' refused: " +
              (failed ? "the store could not be asked whether the name is taken" : "the name is taken"));
      return SendRenameAnswer(*player, false, name);
    }
    // The price is worked out now, not when the request came in. If two requests wait at once, the
    // second is priced with the rename count the first one left behind.
    const BM::IDataHub::RenameResult result = hub->RenameCharacter(account, name, player->GetChangeNameCost());
    if (result != BM::IDataHub::RenameResult::Renamed) {
      BattleManagerLog::Log(GameLogType::Warning, "[PlayerBehavior] CmdChangeName from " + account + " to '" + name +
                                                      "' refused: " + ReasonOf(result));
      return SendRenameAnswer(*player, false, name);
    }
    player->characterName = Str(name);
    // The diamonds and the rename count changed in the record: the inventory's counters follow.
    player->LogicLoadCharacterData(record, false);
    // Answered once the new name is stored; a failed write puts the old one back.
    hub->WhenStored([self, account, name](bool stored) {
      PlayerBehavior* player = self.get();
      if (!player) return;
      if (!stored) {
        BM::IDataHub* hub = Hub();
        // The name is read from the record instead of a copy kept from before, so the live name
        // matches what the hub holds after the failed write.
        if (auto record = hub ? hub->GetCharacterData(account) : nullptr) player->characterName = record->characterName;
      }
      player->SendToOwner(kRpcChangePlayernameCallback, stored, Str(stored ? name : std::string()));
    });
  });
}

void PlayerBehavior::UserCode_RpcChangePlayernameCallback(platform::RemoteClient*, bool success, Str) {
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  // The windows stay open after a failure, so the player can try another name. The reply carries
  // no reason, so every refusal shows the same notice.
  if (!success) {
    if (notices) notices->Notify(kRenameFailedDialog);
    return;
  }
  if (notices) notices->OnToastView(kRenamedDialog);
  // Either window may have sent the request, so both are looked up and whichever is found is
  // closed.
  for (const char* name : {"ChangeNameView", "ForceChangeNameView"})
    if (BaseView* view = ui->FindBaseViewWith<IChangeNameWindow>(name)) view->Close();
}

void PlayerBehavior::RegisterRenameCalls() {
  using platform::RemoteProcedureCalls;
  RemoteProcedureCalls::RegisterCommand(kCmdChangeName, &PlayerBehavior::UserCode_CmdChangeName);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcChangePlayernameCallback,
                                          &PlayerBehavior::UserCode_RpcChangePlayernameCallback);
}
