#pragma once
// The player object's automation protocol: the request wrappers auto-play and the automation
// window call, the server's judging and storing of every command, and the client's handling of the
// replies.
//
// The server trusts the connection, not the arguments: the sender is the connection's account; a
// setting is stored only when the kind is one the player may write (its VIP bonus held; never the
// server's own AutoShieldActivated, never a number naming no kind) and the value is one the kind
// may hold (finite always; targets inside the world and where automation runs). An array or batch
// is judged whole before anything is stored: one bad element refuses it all. Each stored element
// raises the setting's version by one and is answered with RpcAutomationSettingUpdated once the
// hub has stored it; a refusal changes nothing and answers RpcSetAutomationSettingFailed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/AutomationSetting.h"
#include "data/records/CharacterData.h"
#include "data/records/ErrorCode.h"
#include "data/records/NoticeRecords.h"
#include "data/records/PlayerActionRecords.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace AutomationCommands {

using AutoType = KDR::DataModels::BaseModels::AutoType;
using RareType = KDR::DataModels::BaseModels::RareType;
using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;
using AutoSettingElement = KDR::DataModels::BaseModels::AutoSettingElement;
using AutomationSetting = KDR::DataModels::BaseModels::AutomationSetting;
using CharacterData = KDR::DataModels::BaseModels::CharacterData;
using ElementList = platform::List<std::shared_ptr<AutoSettingElement>>;

// ---- client: the request wrappers (nothing unless the client is connected; the setting requests
// also need the character alive)
void RequestGetAutomationSetting(PlayerBehavior& player, int32_t apiToken);
// Switching the shield on while auto-farm runs on a tile where automation is ignored shows notice
// 940 and sends nothing.
void RequestSetAutomationSetting(PlayerBehavior& player, int32_t apiToken, AutoType autoType, float value,
                                 int32_t itemId, RareType rareType);
// An empty array sends nothing.
void RequestSaveAutoSellSettings(PlayerBehavior& player, int32_t apiToken, const ElementList& elements);
void RequestSaveAutoMergeSettings(PlayerBehavior& player, int32_t apiToken, const ElementList& elements);
void RequestSetTargetFarm(PlayerBehavior& player, int32_t apiToken, platform::Vector2 position);
void RequestSetTargetMove(PlayerBehavior& player, int32_t apiToken, platform::Vector2 position);
void RequestBatchSetAutomation(PlayerBehavior& player, int32_t apiToken, AutoType autoType, bool enabled,
                               const platform::List<int32_t>& itemIds, const platform::List<RareType>& rareTypes);
void RequestResetAutoShieldCooldown(PlayerBehavior& player, int32_t apiToken);
void RequesAutoMergeIngredient(PlayerBehavior& player, const std::vector<std::string>& ingredients, int32_t apiToken);
void RequestCheckAuto(PlayerBehavior& player);

// ---- server: the command bodies
void CmdGetAutomationSetting(PlayerBehavior& player, int32_t apiToken);
void CmdSetAutomationSetting(PlayerBehavior& player, int32_t apiToken, AutoType autoType, float value, int32_t itemId,
                             RareType rareType);
void CmdSaveAutoSellSettings(PlayerBehavior& player, int32_t apiToken, ElementList elements);
void CmdSaveAutoMergeSettings(PlayerBehavior& player, int32_t apiToken, ElementList elements);
void CmdBatchSetAutomation(PlayerBehavior& player, int32_t apiToken, AutoType autoType, bool enabled,
                           platform::List<int32_t> itemIds, platform::List<RareType> rareTypes);
void CmdSetTargetFarm(PlayerBehavior& player, int32_t apiToken, platform::Vector2 position);
void CmdSetTargetMove(PlayerBehavior& player, int32_t apiToken, platform::Vector2 position);
// Never shortens the cooldown: the stored remaining seconds are synchronised again.
void CmdResetAutoShieldCooldown(PlayerBehavior& player, int32_t apiToken);
// Merges when the player's auto-merge is on and its bonus held; nothing is answered.
void CmdAutoMergeIngredient(PlayerBehavior& player, platform::List<platform::Str> ingredients, int32_t apiToken);
// Switches off what a lost bonus no longer allows.
void CmdCheckAuto(PlayerBehavior& player);

// ---- server: operations on the player's stored setting
// The synchronised state and shield cooldown from the record; switches whose bonus is gone are
// switched off (stored) and the owner told with RpcForceDisableAuto.
void LogicLoadPlayerAutomation(PlayerBehavior& player, const std::shared_ptr<CharacterData>& record);
// The server's own shield flag, stored.
void ServerActivateShield(PlayerBehavior& player, bool active);
// What the stored switches say runs.
KDR::DataModels::BaseModels::AutomationState AutomationStateOf(const AutomationSetting& setting);
// The failure reply; an empty text for none.
void SendAutomationSettingFailed(PlayerBehavior& player, ErrorCode errorCode, const std::string& debugMessage = "");
void RpcAutoSellNotify(PlayerBehavior& player, const KDR::DataModels::BaseModels::NotifyData& notifyData);

// ---- client: the reply bodies
void ReceiveAutomationSettingSnapshot(PlayerBehavior& player, platform::RemoteClient* target,
                                      std::shared_ptr<AutomationSetting> setting);
void ReceiveAutomationSettingUpdated(PlayerBehavior& player, platform::RemoteClient* target,
                                     std::shared_ptr<AutoSettingElement> element, int32_t version);
void ReceiveSetAutomationSettingFailed(PlayerBehavior& player, platform::RemoteClient* target, ErrorCode errorCode,
                                       platform::Str debugMessage);
void ReceiveTargetFarmUpdated(PlayerBehavior& player, platform::RemoteClient* target, platform::Vector2 position,
                              int32_t version);
void ReceiveTargetMoveUpdated(PlayerBehavior& player, platform::RemoteClient* target, platform::Vector2 position,
                              int32_t version);
void ReceiveForceDisableAuto(PlayerBehavior& player, platform::RemoteClient* target);
void ReceiveAutoSellNotify(PlayerBehavior& player, platform::RemoteClient* target,
                           KDR::DataModels::BaseModels::NotifyData notifyData);

// Serves the calls above, once per process (ServeFeatureCalls; the folder's tests call it too).
void ServeAutomationCalls();

}  // namespace AutomationCommands
