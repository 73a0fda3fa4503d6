/*
 * Carries automation settings between a player's client and the server: Request wrappers send
 * commands, Cmd bodies carry them out, and Receive bodies apply the replies to the client's copy
 * and its window. A command that changes settings resolves the sender to a stored character,
 * judges everything asked, writes the shared record in memory, queues its save and answers from a
 * WhenStored callback. Because that callback runs later, it holds a reference to the player and
 * tests it before use. ServeAutomationCalls ties the call names of both directions to their
 * handlers.
 */
#include "automation/AutomationCommands.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "automation/AutomationAutoSell.h"
#include "automation/AutomationBatchRules.h"
#include "automation/AutomationKinds.h"
#include "automation/AutomationServerRules.h"
#include "automation/PlayerAuto.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IWorld.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "market/MergeIngredientRules.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IAutomationWindow.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using AutomationKinds::IsSettingOn;
using BM::GameLogType;

namespace AutomationCommands {
namespace {

constexpr std::string_view kRequestGetAutomationSetting =
    "System.Void PlayerBehavior::RequestGetAutomationSetting(System.Int32)";
constexpr std::string_view kRequestSetAutomationSetting =
    "System.Void PlayerBehavior::RequestSetAutomationSetting(System.Int32,KDR.DataModels.BaseModels.AutoType,"
    "System.Single,System.Int32,KDR.DataModels.BaseModels.RareType)";
constexpr std::string_view kRequestSaveAutoSellSettings =
    "System.Void PlayerBehavior::RequestSaveAutoSellSettings(System.Int32,KDR.DataModels.BaseModels."
    "AutoSettingElement[])";
constexpr std::string_view kRequestSaveAutoMergeSettings =
    "System.Void PlayerBehavior::RequestSaveAutoMergeSettings(System.Int32,KDR.DataModels.BaseModels."
    "AutoSettingElement[])";
constexpr std::string_view kRequestSetTargetFarm =
    "System.Void PlayerBehavior::RequestSetTargetFarm(System.Int32,Vector2)";
constexpr std::string_view kRequestSetTargetMove =
    "System.Void PlayerBehavior::RequestSetTargetMove(System.Int32,Vector2)";
constexpr std::string_view kRequestBatchSetAutomation =
    "System.Void PlayerBehavior::RequestBatchSetAutomation(System.Int32,KDR.DataModels.BaseModels.AutoType,"
    "System.Boolean,System.Int32[],KDR.DataModels.BaseModels.RareType[])";
constexpr std::string_view kRequestResetAutoShieldCooldown =
    "System.Void PlayerBehavior::RequestResetAutoShieldCooldown(System.Int32)";
constexpr std::string_view kRequesAutoMergeIngredient =
    "System.Void PlayerBehavior::RequesAutoMergeIngredient(System.Collections.Generic.List`1<System.String>,"
    "System.Int32)";
constexpr std::string_view kRequestCheckAuto = "System.Void PlayerBehavior::RequestCheckAuto()";

// The notice of a shield switched on where automation is ignored.
constexpr int32_t kShieldIgnoredDialog = 940;

// Health of 1 passes, 0 or less fails. The wrappers that change settings or targets ask this
// before sending; loading, the shield cooldown, the ingredient merge and the bonus check do not.
bool AutomationSenderAlive(const PlayerBehavior& player) { return player.GetHealth() >= 1; }

// Without a session service the token is an empty string, so the reply bodies can pass the result
// on without a test of their own.
std::string AutomationClientToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetClientToken() : std::string();
}

// Null when no UI service is registered. Each reply body tests the pointer, so the client's copy
// is updated even when there is no window to tell.
IAutomationWindow* FindAutomationWindow() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->FindViewWith<IAutomationWindow>() : nullptr;
}

// ---- the server's side

using AskedSetting = AutomationServerRules::SettingWrite;

// What every command judges against: the hub and the sender's stored character.
struct AutomationContext {
  // The hub is borrowed from the service registry, while the record is shared: whoever changes it
  // changes the character in place, and a callback that captures it keeps it alive.
  BM::IDataHub* hub = nullptr;
  std::shared_ptr<CharacterData> record;
  // Both parts are needed, so a caller that has passed this test may use the hub and the record
  // without further null checks.
  explicit operator bool() const { return hub && record; }
};

// A character without a setting gets an empty one on first use. The reference stays good only
// while the record keeps that setting object, so callbacks capture the record or copied values
// instead.
AutomationSetting& StoredSettingOf(CharacterData& record) {
  if (!record.automationSetting) record.automationSetting = std::make_shared<AutomationSetting>();
  return *record.automationSetting;
}

// Writes the reason to the server's log only. The owner is told separately through
// SendAutomationSettingFailed, and some commands log without answering at all.
void LogAutomationRefusal(std::string_view command, const std::string& why) {
  BattleManagerLog::Log(GameLogType::Warning, "[AutomationV2][Server] " + std::string(command) + " refused: " + why);
}

// The sender's context; a refusal (answered, unless `answer` is false) without one.
AutomationContext LoadAutomationContext(PlayerBehavior& player, const std::string& name, std::string_view command,
                                        bool answer = true) {
  AutomationContext c;
  // An empty name means the sender could not be matched to an account; it ends here, before the
  // hub is asked for anything.
  if (name.empty()) {
    LogAutomationRefusal(command, "no account for the request");
    if (answer) SendAutomationSettingFailed(player, ErrorCode::AccountNotFound);
    return c;
  }
  c.hub = platform::Service<BM::IDataHub>::Get();
  c.record = c.hub ? c.hub->GetCharacterData(name) : nullptr;
  // Covers a missing hub as well as a name the hub has no character for; both are logged and
  // answered the same way.
  if (!c) {
    LogAutomationRefusal(command, "no character stored for " + name);
    if (answer) SendAutomationSettingFailed(player, ErrorCode::DataNotExist);
  }
  return c;
}

// Judges every element; the first refusal refuses them all.
bool JudgeAllAutomationElements(PlayerBehavior& player, const CharacterData& record,
                                const std::vector<AskedSetting>& asked, std::string_view command) {
  // Nothing is written while judging, so if the fifth of ten elements is refused, the first four
  // are not stored either. Each element is judged against the record as it stood before the
  // command, not against its neighbours in the list.
  for (const AskedSetting& one : asked)
    if (auto refusal =
            AutomationServerRules::JudgeSettingWrite(record, one, platform::Service<BM::IDataHolder>::Get())) {
      // A refusal is a pair: the text goes to the server's log, and the owner receives only the
      // error code.
      LogAutomationRefusal(command, refusal->second);
      SendAutomationSettingFailed(player, refusal->first);
      return false;
    }
  return true;
}

// A target may be cleared anywhere; a set one lies in the world and where automation runs.
std::optional<std::string> JudgeAutomationTarget(PlayerBehavior& player, platform::Vector2 position) {
  // Tested before everything else because NaN or infinity can neither be compared with the bounds
  // in a useful way nor rounded to a cell; one bad coordinate is enough to refuse.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return "a target that is not a number";
  // The zero target means "no target", so it is accepted before the bounds and zone tests, even
  // where the origin itself would fail them.
  if (AutomationKinds::IsZeroTarget(position)) return std::nullopt;
  platform::Rect bounds;
  // The bounds are tested only when a world is registered and can report them; otherwise judging
  // goes on with the zone test.
  if (const BM::IWorld* world = platform::Service<BM::IWorld>::Get(); world && world->TryGetWorldBounds(bounds))
    if (!bounds.Contains(position)) return "a target outside the world";
  if (WorldManager::Existing()) {
    // Zones are asked by whole cell, so the target is rounded first: (12.7, -3.2) is looked up as
    // cell (13, -3).
    const platform::Vector2Int cell{KDR::Numeric::RoundToInt(position.x), KDR::Numeric::RoundToInt(position.y)};
    if (player.IsInZoneIgnoreAutomation(cell)) return "a target where automation is ignored";
  }
  return std::nullopt;
}

using StoredElements = AutomationServerRules::WrittenSettings;

// Writes the elements into the stored setting, one version each, and queues the record; the stored
// copies with their versions.
StoredElements StoreAutomationElements(PlayerBehavior& player, const AutomationContext& c,
                                       const std::vector<AskedSetting>& asked) {
  // The order matters: elements are written first, then the time and the synced state are derived
  // from the result, and the save is queued last so that it takes the finished record.
  AutomationSetting& setting = StoredSettingOf(*c.record);
  StoredElements stored = AutomationServerRules::WriteSettings(setting, asked);
  setting.updateTime = KDR::DataModel::Utils::DataUtils::TimeToString(c.hub->LocalNow());
  // The synced state follows the change in memory at once, while the owner's answer for each
  // element waits for the storing to finish.
  player.NetworkautomationState(AutomationStateOf(setting));
  c.hub->SaveCharacterData(*c.record);
  return stored;
}

// The element is copied into its own shared object for the message, so the caller's list may go
// away afterwards.
void RpcAutomationSettingUpdated(PlayerBehavior& player, const AutoSettingElement& element, int32_t version) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcAutomationSettingUpdated"),
                     std::make_shared<AutoSettingElement>(element), version);
}

// Stores the judged elements and answers each once stored; a changed auto-sell switch then sells
// what the bags hold of it.
void StoreAndAnswerAutomation(PlayerBehavior& player, const AutomationContext& c,
                              const std::vector<AskedSetting>& asked) {
  // The returned copies, not the live setting, feed the answers below. A later command may change
  // the setting before the storing finishes, and these answers must still match this write.
  StoredElements stored = StoreAutomationElements(player, c, asked);
  c.hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), stored = std::move(stored)](bool ok) {
    PlayerBehavior* owner = ref.get();
    // The player object may be gone by the time the storing finishes; then there is nobody to
    // answer and nothing to sell for.
    if (!owner) return;
    if (!ok) return SendAutomationSettingFailed(*owner, ErrorCode::UnknownError);
    // Answers go out before the sale below starts, so the owner is sent the new switch ahead of
    // any toast it causes.
    for (const auto& [element, version] : stored) RpcAutomationSettingUpdated(*owner, element, version);
    for (const auto& [element, version] : stored)
      if (AutomationKinds::IsAutoSellType(element.autoType) && element.IsEnabled()) {
        AutomationAutoSell::ServerProcessAutoSellFromCurrentBags(*owner, element.autoType);
        break;
      }
  });
}

// The two target commands: both coordinates in one change, answered with the stored position.
void StoreAutomationTarget(PlayerBehavior& player, int32_t apiToken, platform::Vector2 position, bool farm) {
  // The command's name serves both the account lookup and the log, so it has to follow the same
  // flag as the kinds and the reply chosen below.
  const std::string_view command = farm ? "CmdSetTargetFarm" : "CmdSetTargetMove";
  AutomationContext c = LoadAutomationContext(player, player.ServerAccountFor(apiToken, command), command);
  if (!c) return;
  const AutoType xKind = farm ? AutoType::TargetFarmX : AutoType::TargetMoveX;
  const AutoType yKind = farm ? AutoType::TargetFarmY : AutoType::TargetMoveY;
  // The point is judged as a whole first, because the bounds and zones need both coordinates; the
  // element rules then judge X and Y one at a time.
  if (auto why = JudgeAutomationTarget(player, position)) {
    LogAutomationRefusal(command, *why);
    return SendAutomationSettingFailed(player, ErrorCode::InvalidPosition);
  }
  // Only kind and value are given here; item id and rarity keep the defaults of SettingWrite. Both
  // coordinates must pass before either is set, so a target is never half changed.
  if (!JudgeAllAutomationElements(player, *c.record, {{xKind, position.x}, {yKind, position.y}}, command)) return;
  AutomationSetting& setting = StoredSettingOf(*c.record);
  setting.SetValue(xKind, position.x);
  setting.SetValue(yKind, position.y);
  // One step covers both coordinates: version 7 becomes 8, and X and Y both go out under 8.
  // StoreAutomationElements differs by giving each element a version of its own.
  setting.version = KDR::Numeric::WrapAdd(setting.version, 1);
  setting.updateTime = KDR::DataModel::Utils::DataUtils::TimeToString(c.hub->LocalNow());
  c.hub->SaveCharacterData(*c.record);
  // Position and version are captured by value, so the answer describes this change even if
  // another target is set before the storing finishes.
  c.hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), position, farm, version = setting.version](bool ok) {
    PlayerBehavior* owner = ref.get();
    if (!owner) return;
    if (!ok) return SendAutomationSettingFailed(*owner, ErrorCode::UnknownError);
    owner->SendToOwner(
        PlayerCallRegistry::RequirePlayerSignature(farm ? "RpcTargetFarmUpdated" : "RpcTargetMoveUpdated"), position,
        version);
  });
}

// The elements of a saved array, or none when the array is not one the command takes.
std::optional<std::vector<AskedSetting>> AskedFromArray(PlayerBehavior& player, const ElementList& elements,
                                                        bool (*allowed)(AutoType), std::string_view command) {
  // Logs, answers the owner and yields no list, so a caller that gets nothing back must simply
  // stop; answering again would send a second failure.
  const auto refuse = [&](const std::string& why) -> std::optional<std::vector<AskedSetting>> {
    LogAutomationRefusal(command, why);
    SendAutomationSettingFailed(player, ErrorCode::InvalidParams);
    return std::nullopt;
  };
  // Takes 1 to 1,024 elements: 0 and 1,025 are both refused. The test stands before the reserve,
  // so the size of an array that is too long never drives an allocation.
  if (elements.empty() || elements.size() > static_cast<std::size_t>(AutomationBatchRules::MaxBatchEntries))
    return refuse(std::to_string(elements.size()) + " elements");
  std::vector<AskedSetting> asked;
  asked.reserve(elements.size());
  for (const auto& e : elements) {
    // Elements arrive as pointers and may be null. One missing element refuses the whole array, as
    // does one of a kind the command does not take.
    if (!e) return refuse("a missing element");
    if (!allowed(e->autoType)) return refuse(KDR::EnumName(e->autoType) + " is not saved by this command");
    // The values are copied out of the message, so what is judged is exactly what is written
    // later.
    asked.push_back({e->autoType, e->value, e->itemId, e->rareType});
  }
  return asked;
}

// The filter for the merge save: besides the kinds IsAutoMergeType names, it admits these four. An
// array holding any other kind is refused as a whole.
bool IsSavedMergeKind(AutoType autoType) {
  return AutomationKinds::IsAutoMergeType(autoType) || autoType == AutoType::MergeByRarity ||
         autoType == AutoType::GoldPreferMergeLevel || autoType == AutoType::DiamondPreferMergeLevel ||
         autoType == AutoType::MixEventItem;
}

// The common path of both array saves. Each step that fails has already answered the owner, so
// this only returns; the list is tested before it is dereferenced for judging.
void SaveAutomationArray(PlayerBehavior& player, int32_t apiToken, const ElementList& elements,
                         bool (*allowed)(AutoType), std::string_view command) {
  AutomationContext c = LoadAutomationContext(player, player.ServerAccountFor(apiToken, command), command);
  if (!c) return;
  auto asked = AskedFromArray(player, elements, allowed, command);
  if (!asked || !JudgeAllAutomationElements(player, *c.record, *asked, command)) return;
  StoreAndAnswerAutomation(player, c, *asked);
}

// Switches the bonus no longer allows, switched off in the stored setting.
std::vector<AskedSetting> SwitchesWithoutBonus(const CharacterData& record) {
  std::vector<AskedSetting> off;
  // A character without a setting has nothing switched on, and none is created just to find that
  // out.
  if (!record.automationSetting) return off;
  for (const auto& e : record.automationSetting->elements) {
    // Passes over missing elements, kinds that are not on/off switches, and switches already off.
    // Once the lost switches are stored as off, a repeated check therefore finds nothing and
    // queues no save.
    if (!e || !AutomationKinds::IsBinaryAutoType(e->autoType) || !e->IsEnabled()) continue;
    // Switches of the server-only kinds stay as they are here, whatever bonus the character has.
    if (AutomationKinds::IsServerOnlyAutoType(e->autoType)) continue;
    // The entry keeps its item id and rarity and changes only its value to 0, so the write names
    // the same switch. Entries are collected first and written by the caller, so the list is not
    // altered while this loop walks it.
    if (!AutomationServerRules::HasAutomationPermission(&record, e->autoType))
      off.push_back({e->autoType, 0, e->itemId, e->rareType});
  }
  return off;
}

// Switches off what lost its bonus; the owner learns of it once stored. True when anything changed.
bool DisableAutomationWithoutBonus(PlayerBehavior& player, const AutomationContext& c) {
  const std::vector<AskedSetting> off = SwitchesWithoutBonus(*c.record);
  // False also tells LogicLoadPlayerAutomation that nothing was published: the synced state is set
  // inside StoreAutomationElements, which this return skips.
  if (off.empty()) return false;
  StoredElements stored = StoreAutomationElements(player, c, off);
  c.hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), stored = std::move(stored)](bool ok) {
    PlayerBehavior* owner = ref.get();
    // A failed storing sends nothing here, unlike in the commands that change a setting at the
    // owner's request.
    if (!owner || !ok) return;
    for (const auto& [element, version] : stored) RpcAutomationSettingUpdated(*owner, element, version);
    // Sent after the single updates, so the client is first given the switches that went off and
    // then told to leave its auto mode.
    owner->SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcForceDisableAuto"));
  });
  return true;
}

}  // namespace

// ---- client: the request wrappers

void RequestGetAutomationSetting(PlayerBehavior& player, int32_t apiToken) {
  // Has no connection or health test of its own, so a dead player can still ask for the settings.
  player.SendRequest(kRequestGetAutomationSetting,
                     PlayerCallRegistry::RequirePlayerSignature("CmdGetAutomationSetting"), apiToken);
}

void RequestSetAutomationSetting(PlayerBehavior& player, int32_t apiToken, AutoType autoType, float value,
                                 int32_t itemId, RareType rareType) {
  if (!platform::NetworkClient::isConnected() || !AutomationSenderAlive(player)) return;
  // Only switching the shield on while auto-farming is held back; a value of 0 passes straight
  // through. The value is a float, hence the approximate comparison with 1.
  if (autoType == AutoType::AutoShield && AutomationKinds::ApproximatelyEqual(value, 1) && player.IsAutoFarm()) {
    const platform::Vector2 at = player.Position2D();
    // Rounds the player's own position to a cell in the same way the server does when it judges a
    // target.
    if (player.IsInZoneIgnoreAutomation({KDR::Numeric::RoundToInt(at.x), KDR::Numeric::RoundToInt(at.y)})) {
      if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(kShieldIgnoredDialog);
      // The request is dropped even when there is no notice manager to say why.
      return;
    }
  }
  player.SendRequest(kRequestSetAutomationSetting,
                     PlayerCallRegistry::RequirePlayerSignature("CmdSetAutomationSetting"), apiToken, autoType, value,
                     itemId, rareType);
}

void RequestSaveAutoSellSettings(PlayerBehavior& player, int32_t apiToken, const ElementList& elements) {
  // An empty array is not sent, because AskedFromArray on the server would refuse it with
  // InvalidParams.
  if (elements.empty() || !platform::NetworkClient::isConnected() || !AutomationSenderAlive(player)) return;
  player.SendRequest(kRequestSaveAutoSellSettings,
                     PlayerCallRegistry::RequirePlayerSignature("CmdSaveAutoSellSettings"), apiToken, elements);
}

void RequestSaveAutoMergeSettings(PlayerBehavior& player, int32_t apiToken, const ElementList& elements) {
  if (elements.empty() || !platform::NetworkClient::isConnected() || !AutomationSenderAlive(player)) return;
  player.SendRequest(kRequestSaveAutoMergeSettings,
                     PlayerCallRegistry::RequirePlayerSignature("CmdSaveAutoMergeSettings"), apiToken, elements);
}

void RequestSetTargetFarm(PlayerBehavior& player, int32_t apiToken, platform::Vector2 position) {
  // The position is sent unjudged. Numbers, bounds and zones are checked on the server, which
  // answers a refused target with InvalidPosition.
  if (!platform::NetworkClient::isConnected() || !AutomationSenderAlive(player)) return;
  player.SendRequest(kRequestSetTargetFarm, PlayerCallRegistry::RequirePlayerSignature("CmdSetTargetFarm"), apiToken,
                     position);
  platform::Debug::Log("RequestSetTargetFarm (" + KDR::Numeric::FormatF(position.x, 2) + ", " +
                       KDR::Numeric::FormatF(position.y, 2) + ")");
}

void RequestSetTargetMove(PlayerBehavior& player, int32_t apiToken, platform::Vector2 position) {
  if (!platform::NetworkClient::isConnected() || !AutomationSenderAlive(player)) return;
  player.SendRequest(kRequestSetTargetMove, PlayerCallRegistry::RequirePlayerSignature("CmdSetTargetMove"), apiToken,
                     position);
}

void RequestBatchSetAutomation(PlayerBehavior& player, int32_t apiToken, AutoType autoType, bool enabled,
                               const platform::List<int32_t>& itemIds, const platform::List<RareType>& rareTypes) {
  // The lengths of the two lists are not compared here; the server tests the shape and answers
  // InvalidParams when they differ.
  if (!platform::NetworkClient::isConnected() || !AutomationSenderAlive(player)) return;
  player.SendRequest(kRequestBatchSetAutomation, PlayerCallRegistry::RequirePlayerSignature("CmdBatchSetAutomation"),
                     apiToken, autoType, enabled, itemIds, rareTypes);
}

void RequestResetAutoShieldCooldown(PlayerBehavior& player, int32_t apiToken) {
  player.SendRequest(kRequestResetAutoShieldCooldown,
                     PlayerCallRegistry::RequirePlayerSignature("CmdResetAutoShieldCooldown"), apiToken);
}

void RequesAutoMergeIngredient(PlayerBehavior& player, const std::vector<std::string>& ingredients, int32_t apiToken) {
  // Asks only for a connection, not for a living player, so ingredients can be merged while dead.
  if (!platform::NetworkClient::isConnected()) return;
  // The ids are repacked into the list and string types of the message. They go before the token,
  // which is the order CmdAutoMergeIngredient takes its arguments in.
  platform::List<platform::Str> ids;
  for (const std::string& id : ingredients) ids.push_back(platform::Str(id));
  player.SendRequest(kRequesAutoMergeIngredient, PlayerCallRegistry::RequirePlayerSignature("CmdAutoMergeIngredient"),
                     ids, apiToken);
  platform::Debug::Log("Send Request Success");
}

void RequestCheckAuto(PlayerBehavior& player) {
  // Sends no token; the server finds the character through the account already authenticated for
  // this player.
  player.SendRequest(kRequestCheckAuto, PlayerCallRegistry::RequirePlayerSignature("CmdCheckAuto"));
}

// ---- server: the command bodies

void CmdGetAutomationSetting(PlayerBehavior& player, int32_t apiToken) {
  AutomationContext c = LoadAutomationContext(player, player.ServerAccountFor(apiToken, "CmdGetAutomationSetting"),
                                              "CmdGetAutomationSetting");
  if (!c) return;
  // Besides syncing the cooldown and state, this may switch off what lost its bonus and queue a
  // save, which is why the snapshot below waits.
  LogicLoadPlayerAutomation(player, c.record);
  // After whatever the load switched off is stored, so the snapshot holds it.
  c.hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), record = c.record](bool) {
    // Whether the storing succeeded is not looked at: the snapshot is sent either way, provided
    // the player still exists.
    PlayerBehavior* owner = ref.get();
    if (!owner) return;
    // Copied when the callback runs, not when the command arrived, so changes made in between are
    // included. The captured record keeps the setting alive until then.
    owner->SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcAutomationSettingSnapshot"),
                       std::make_shared<AutomationSetting>(StoredSettingOf(*record)));
  });
}

void CmdSetAutomationSetting(PlayerBehavior& player, int32_t apiToken, AutoType autoType, float value, int32_t itemId,
                             RareType rareType) {
  AutomationContext c = LoadAutomationContext(player, player.ServerAccountFor(apiToken, "CmdSetAutomationSetting"),
                                              "CmdSetAutomationSetting");
  if (!c) return;
  // A single setting becomes a list of one, so it passes the same judging, storing and answering
  // as the arrays do.
  const std::vector<AskedSetting> asked{{autoType, value, itemId, rareType}};
  if (!JudgeAllAutomationElements(player, *c.record, asked, "CmdSetAutomationSetting")) return;
  StoreAndAnswerAutomation(player, c, asked);
}

void CmdSaveAutoSellSettings(PlayerBehavior& player, int32_t apiToken, ElementList elements) {
  // One element that is not an auto-sell kind refuses the whole save, including the valid ones
  // before it.
  SaveAutomationArray(player, apiToken, elements, &AutomationKinds::IsAutoSellType, "CmdSaveAutoSellSettings");
}

void CmdSaveAutoMergeSettings(PlayerBehavior& player, int32_t apiToken, ElementList elements) {
  SaveAutomationArray(player, apiToken, elements, &IsSavedMergeKind, "CmdSaveAutoMergeSettings");
}

void CmdBatchSetAutomation(PlayerBehavior& player, int32_t apiToken, AutoType autoType, bool enabled,
                           platform::List<int32_t> itemIds, platform::List<RareType> rareTypes) {
  AutomationContext c = LoadAutomationContext(player, player.ServerAccountFor(apiToken, "CmdBatchSetAutomation"),
                                              "CmdBatchSetAutomation");
  if (!c) return;
  // The loop below reads both lists with one index, so it relies on this test having proved them
  // equally long.
  if (!AutomationBatchRules::IsPayloadShapeValid(itemIds, rareTypes)) {
    LogAutomationRefusal("CmdBatchSetAutomation", "a batch of the wrong shape (" + std::to_string(itemIds.size()) +
                                                      " ids, " + std::to_string(rareTypes.size()) + " rarities)");
    return SendAutomationSettingFailed(player, ErrorCode::InvalidParams);
  }
  // Per-item switches only: a batch sets one switch for many items.
  if (!AutomationKinds::IsBinaryAutoType(autoType) ||
      !(AutomationKinds::IsAutoSellType(autoType) || AutomationKinds::IsAutoMergeType(autoType))) {
    LogAutomationRefusal("CmdBatchSetAutomation", KDR::EnumName(autoType) + " is no per-item switch");
    return SendAutomationSettingFailed(player, ErrorCode::InvalidParams);
  }
  std::vector<AskedSetting> asked;
  asked.reserve(itemIds.size());
  // Pairs the lists by position. Enabled with ids {5, 9} and rarities {Common, Legendary} gives
  // two writes of this kind: value 1 for item 5 Common and value 1 for item 9 Legendary. Switching
  // off writes 0 instead.
  for (std::size_t i = 0; i < itemIds.size(); ++i)
    asked.push_back({autoType, enabled ? 1.0f : 0.0f, itemIds[i], rareTypes[i]});
  if (!JudgeAllAutomationElements(player, *c.record, asked, "CmdBatchSetAutomation")) return;
  StoreAndAnswerAutomation(player, c, asked);
}

void CmdSetTargetFarm(PlayerBehavior& player, int32_t apiToken, platform::Vector2 position) {
  StoreAutomationTarget(player, apiToken, position, true);
}

void CmdSetTargetMove(PlayerBehavior& player, int32_t apiToken, platform::Vector2 position) {
  StoreAutomationTarget(player, apiToken, position, false);
}

// Changes nothing in the stored character: it sets the synced cooldown to the remaining seconds
// held in the record. A sender without a character is logged but gets no failure message.
void CmdResetAutoShieldCooldown(PlayerBehavior& player, int32_t apiToken) {
  AutomationContext c = LoadAutomationContext(player, player.ServerAccountFor(apiToken, "CmdResetAutoShieldCooldown"),
                                              "CmdResetAutoShieldCooldown", false);
  if (!c) return;
  player.NetworkshieldCooldownSeconds(c.record->autoShieldRemainingSeconds);
}

void CmdAutoMergeIngredient(PlayerBehavior& player, platform::List<platform::Str> ingredients, int32_t apiToken) {
  const std::string name = player.ServerAccountFor(apiToken, "CmdAutoMergeIngredient");
  AutomationContext c = LoadAutomationContext(player, name, "CmdAutoMergeIngredient", false);
  if (!c) return;
  // The setting is tested for null before use and not created when missing. The switch being on is
  // not enough: the bonus is checked again here, since it can lapse while the switch is still
  // stored as on.
  if (!c.record->automationSetting || !c.record->automationSetting->IsEnabled(AutoType::AutoMergeIngredient) ||
      !AutomationServerRules::HasAutomationPermission(c.record.get(), AutoType::AutoMergeIngredient))
    return LogAutomationRefusal("CmdAutoMergeIngredient", name + " has auto-merge off or lacks its bonus");
  std::vector<std::string> ids(ingredients.begin(), ingredients.end());
  // The merge itself is left to MergeIngredientRules; a refusal ends in the log, and the owner
  // gets no failure message from this command.
  if (!MergeIngredientRules::LogicMergeIngredients(player, name, ids))
    return LogAutomationRefusal("CmdAutoMergeIngredient", "the merge was refused");
}

void CmdCheckAuto(PlayerBehavior& player) {
  AutomationContext c = LoadAutomationContext(player, player.authenticatedAccount(), "CmdCheckAuto", false);
  if (!c) return;
  // The result can be ignored, since the function tells the owner itself once the change is
  // stored.
  DisableAutomationWithoutBonus(player, c);
}

// ---- server: operations

BM::AutomationState AutomationStateOf(const AutomationSetting& setting) {
  // Farming wins over moving when both are on, and the shield counts only together with farming:
  // farm off, move on and shield on gives AutoMove.
  if (setting.IsEnabled(AutoType::AutoFarm))
    return setting.IsEnabled(AutoType::AutoShieldActivated) ? BM::AutomationState::AutoFarmWithShield
                                                            : BM::AutomationState::AutoFarm;
  if (setting.IsEnabled(AutoType::AutoMove)) return BM::AutomationState::AutoMove;
  return BM::AutomationState::None;
}

void LogicLoadPlayerAutomation(PlayerBehavior& player, const std::shared_ptr<CharacterData>& record) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub || !record) return;
  player.NetworkshieldCooldownSeconds(record->autoShieldRemainingSeconds);
  // When something was switched off, storing it has already published the new state; publishing
  // here covers the other case, in which nothing changed.
  if (!DisableAutomationWithoutBonus(player, {hub, record}))
    player.NetworkautomationState(AutomationStateOf(StoredSettingOf(*record)));
}

void ServerActivateShield(PlayerBehavior& player, bool active) {
  if (!platform::GuardServer("System.Void PlayerBehavior::ServerActivateShield(System.Boolean)")) return;
  AutomationContext c = LoadAutomationContext(player, player.authenticatedAccount(), "ServerActivateShield", false);
  if (!c) return;
  // Skips JudgeAllAutomationElements, as the value comes from server code and not from a client's
  // message. Storing also recomputes the synced state, so a farming player moves between AutoFarm
  // and AutoFarmWithShield.
  StoredElements stored =
      StoreAutomationElements(player, c, {{AutoType::AutoShieldActivated, active ? 1.0f : 0.0f, -1, RareType::Common}});
  c.hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), stored = std::move(stored)](bool ok) {
    PlayerBehavior* owner = ref.get();
    if (!owner || !ok) return;
    for (const auto& [element, version] : stored) RpcAutomationSettingUpdated(*owner, element, version);
  });
}

// The client shows the debug text only for RequestOnCooldown; for other codes it logs the text and
// shows the notice of the code.
void SendAutomationSettingFailed(PlayerBehavior& player, ErrorCode errorCode, const std::string& debugMessage) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcSetAutomationSettingFailed"), errorCode,
                     platform::Str(debugMessage));
}

void RpcAutoSellNotify(PlayerBehavior& player, const BM::NotifyData& notifyData) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcAutoSellNotify"), notifyData);
}

// ---- client: the reply bodies

void ReceiveAutomationSettingSnapshot(PlayerBehavior& player, platform::RemoteClient*,
                                      std::shared_ptr<AutomationSetting> setting) {
  if (!setting) return platform::Debug::LogWarning("[AutomationV2] a snapshot without a setting");
  if (PlayerAuto* playerAuto = player.GetComponent<PlayerAuto>()) {
    // The copy is updated first, so the auto-sell pass, the automation state and the window that
    // follow work from the new settings.
    playerAuto->GetClientAutomationData().UpdateFromSnapshot(*setting);
    playerAuto->ProcessAllAutoSellSettings(AutomationClientToken());
    playerAuto->ApplyAutomationStateFromServer();
  }
  if (IAutomationWindow* window = FindAutomationWindow()) window->OnAutomationSettingLoaded();
  platform::Debug::Log(KDR::Numeric::FormatText("[AutomationV2] Received snapshot: {0} elements, version {1}",
                                                static_cast<int32_t>(setting->elements.size()), setting->version));
}

void ReceiveAutomationSettingUpdated(PlayerBehavior& player, platform::RemoteClient*,
                                     std::shared_ptr<AutoSettingElement> element, int32_t version) {
  if (!element) return platform::Debug::LogWarning("[AutomationV2] an update without an element");
  if (PlayerAuto* playerAuto = player.GetComponent<PlayerAuto>()) {
    // The copy takes the element and its version before the change is announced, so code that
    // reacts to the announcement finds the new value there.
    playerAuto->GetClientAutomationData().UpdateElement(*element, version);
    playerAuto->OnAutomationSettingChanged(element->autoType, element->value, element->itemId, element->rareType,
                                           AutomationClientToken());
  }
  if (IAutomationWindow* window = FindAutomationWindow()) window->OnAutomationSettingUpdated(*element);
  platform::Debug::Log(KDR::Numeric::FormatText("[AutomationV2] Setting updated: {0}/{1}/{2} = {3}", element->autoType,
                                                element->itemId, element->rareType, element->value));
}

void ReceiveSetAutomationSettingFailed(PlayerBehavior&, platform::RemoteClient*, ErrorCode errorCode,
                                       platform::Str debugMessage) {
  const std::string text = debugMessage.str();
  if (!text.empty())
    platform::Debug::LogWarning("[AutomationV2][Client] Set automation failed: " + KDR::EnumName(errorCode) + " | " +
                                text);
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) {
    // Only a cooldown refusal that brings text is shown in its own words; without text even that
    // one falls back to the notice of its code.
    if (errorCode == ErrorCode::RequestOnCooldown && !text.empty())
      notices->Notify(text);
    else
      notices->Notify(errorCode);
  }
  // The window is told of a refusal whatever its code, and even when no notice could be shown.
  if (IAutomationWindow* window = FindAutomationWindow()) window->OnAutomationSettingFailed();
}

void ReceiveTargetFarmUpdated(PlayerBehavior& player, platform::RemoteClient*, platform::Vector2 position,
                              int32_t version) {
  PlayerAuto* playerAuto = player.GetComponent<PlayerAuto>();
  // Read only for the log line below. ClientData may give null, so both flags are guarded and
  // print as off without a copy.
  const ClientAutomationData* data = playerAuto ? playerAuto->ClientData() : nullptr;
  platform::Debug::Log(KDR::Numeric::FormatText(
      "[AutomationV2][Client] RpcTargetFarmUpdated version={0} pos=({1:F1},{2:F1}) autoFarm={3} autoMove={4}", version,
      position.x, position.y, data && data->IsEnabled(AutoType::AutoFarm),
      data && data->IsEnabled(AutoType::AutoMove)));
  if (playerAuto) {
    ClientAutomationData& copy = playerAuto->GetClientAutomationData();
    // X and Y go in under the same version, matching the single version step the server took for
    // the pair.
    copy.UpdateElement(AutoSettingElement(AutoType::TargetFarmX, position.x, -1, RareType::Common), version);
    copy.UpdateElement(AutoSettingElement(AutoType::TargetFarmY, position.y, -1, RareType::Common), version);
    // Comes after both coordinates are in the copy, so the state is not reset between a new X and
    // an old Y. The move target has no such reset.
    if (player.IsAutoFarm()) playerAuto->SetStateNone();
  }
  if (IAutomationWindow* window = FindAutomationWindow()) window->OnTargetFarmUpdated(position.x, position.y);
}

void ReceiveTargetMoveUpdated(PlayerBehavior& player, platform::RemoteClient*, platform::Vector2 position,
                              int32_t version) {
  if (PlayerAuto* playerAuto = player.GetComponent<PlayerAuto>()) {
    ClientAutomationData& copy = playerAuto->GetClientAutomationData();
    copy.UpdateElement(AutoSettingElement(AutoType::TargetMoveX, position.x, -1, RareType::Common), version);
    copy.UpdateElement(AutoSettingElement(AutoType::TargetMoveY, position.y, -1, RareType::Common), version);
  }
  if (IAutomationWindow* window = FindAutomationWindow()) window->OnTargetMoveUpdated(position.x, position.y);
}

void ReceiveForceDisableAuto(PlayerBehavior& player, platform::RemoteClient*) {
  // Needs no settings in the message, because the switches that went off were sent as single
  // updates before it.
  if (PlayerAuto* playerAuto = player.GetComponent<PlayerAuto>()) playerAuto->DisableAutoMode(AutomationClientToken());
}

void ReceiveAutoSellNotify(PlayerBehavior&, platform::RemoteClient*, BM::NotifyData notifyData) {
  // Without a UI or the left toast view the message is dropped; the sale itself took place on the
  // server and is unaffected.
  if (IUIManager* ui = platform::Service<IUIManager>::Get())
    if (IToastView* toast = ui->FindViewWith<IToastView>(IngameNotifyManager::TOAST_VIEW_LEFT))
      toast->Load(notifyData, true);
}

void ServeAutomationCalls() {
  // The static initialiser runs once per process, so calling this again registers nothing twice.
  static const bool served = [] {
    // Each name has to match the one its sender passes to RequirePlayerSignature, and each
    // handler's parameters have to follow the order in which that sender lists its arguments.
    PlayerCallRegistry::Serve("CmdGetAutomationSetting", &CmdGetAutomationSetting);
    PlayerCallRegistry::Serve("CmdSetAutomationSetting", &CmdSetAutomationSetting);
    PlayerCallRegistry::Serve("CmdSaveAutoSellSettings", &CmdSaveAutoSellSettings);
    PlayerCallRegistry::Serve("CmdSaveAutoMergeSettings", &CmdSaveAutoMergeSettings);
    PlayerCallRegistry::Serve("CmdBatchSetAutomation", &CmdBatchSetAutomation);
    PlayerCallRegistry::Serve("CmdSetTargetFarm", &CmdSetTargetFarm);
    PlayerCallRegistry::Serve("CmdSetTargetMove", &CmdSetTargetMove);
    PlayerCallRegistry::Serve("CmdResetAutoShieldCooldown", &CmdResetAutoShieldCooldown);
    PlayerCallRegistry::Serve("CmdAutoMergeIngredient", &CmdAutoMergeIngredient);
    PlayerCallRegistry::Serve("CmdCheckAuto", &CmdCheckAuto);
    // CmdOperateControl is a generic dispatcher no client sends: it stays unserved (dropped with a
    // warning).
    PlayerCallRegistry::Serve("RpcAutomationSettingSnapshot", &ReceiveAutomationSettingSnapshot);
    PlayerCallRegistry::Serve("RpcAutomationSettingUpdated", &ReceiveAutomationSettingUpdated);
    PlayerCallRegistry::Serve("RpcSetAutomationSettingFailed", &ReceiveSetAutomationSettingFailed);
    PlayerCallRegistry::Serve("RpcTargetFarmUpdated", &ReceiveTargetFarmUpdated);
    PlayerCallRegistry::Serve("RpcTargetMoveUpdated", &ReceiveTargetMoveUpdated);
    PlayerCallRegistry::Serve("RpcForceDisableAuto", &ReceiveForceDisableAuto);
    PlayerCallRegistry::Serve("RpcAutoSellNotify", &ReceiveAutoSellNotify);
    return true;
  }();
  (void)served;
}

}  // namespace AutomationCommands
