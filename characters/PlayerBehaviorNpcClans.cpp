// Joining and leaving the two NPC clans ("Royal Force", "Assassin"). The server takes the player
// from the connection, never from the sender named in the request, and checks the joining rules
// itself: the tuning must allow joining clans, the season must be old enough, and the player must
// be clan-less. Player clans are joined through the clan system, not here.
#include <string>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/Service.h"
#include "platform/replication/RemoteCalls.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::Str;

namespace {

constexpr std::string_view kCmdJoinClan =
    "System.Void PlayerBehavior::CmdJoinClan(System.String,System.String,System.Int32)";
constexpr std::string_view kCmdLeaveClan = "System.Void PlayerBehavior::CmdLeaveClan(System.Int32)";

// Only the two named factions can be joined or left here; every other clan goes through the clan flow.
bool IsJoinableNpcClan(std::string_view clan) { return clan == "Royal Force" || clan == "Assassin"; }

void Refuse(const std::string& name, std::string_view why) {
  BattleManagerLog::Log(BM::GameLogType::Warning,
                        "[PlayerBehavior] CmdJoinClan refused for " + name + ": " + std::string(why));
}

}  // namespace

void PlayerBehavior::RequestJoinClan(const std::string& clan, const std::string& sender, int32_t apiToken) {
  const auto hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  if (config && !config->canJoinClan) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->OnToastView(1214);
    return;
  }
  SendRequest("System.Void PlayerBehavior::RequestJoinClan(System.String,System.String,System.Int32)", kCmdJoinClan,
              Str(clan), Str(sender), apiToken);
}

void PlayerBehavior::RequestLeaveClan(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestLeaveClan(System.Int32)", kCmdLeaveClan, apiToken);
}

void PlayerBehavior::UserCode_CmdJoinClan(Str clan, Str /*sender*/, int32_t apiToken) {
  const std::string name = ServerAccountFor(apiToken, "CmdJoinClan");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (name.empty() || !hub) return;
  const auto config = hub->GetGameDataConfig();
  if (!config) return Refuse(name, "no tuning values");
  if (!config->canJoinClan) return Refuse(name, "joining clans is closed");
  if (hub->GetSeasonDays() < config->clanDayAppear) return Refuse(name, "the season is too young");
  if (!clanId.Value().empty()) return Refuse(name, "already in a clan");
  if (!IsJoinableNpcClan(clan.str())) return Refuse(name, "not an NPC clan");
  NetworkclanId(clan);
  BattleManagerLog::Log(BM::GameLogType::Info, "[PlayerBehavior] " + name + " joined " + clan.str());
}

void PlayerBehavior::UserCode_CmdLeaveClan(int32_t apiToken) {
  const std::string name = ServerAccountFor(apiToken, "CmdLeaveClan");
  if (name.empty() || !IsJoinableNpcClan(clanId.Value().str())) return;
  BattleManagerLog::Log(BM::GameLogType::Info, "[PlayerBehavior] " + name + " left " + clanId.Value().str());
  NetworkclanId(Str(""));
}

void PlayerBehavior::RegisterNpcClanCalls() {
  platform::RemoteProcedureCalls::RegisterCommand(kCmdJoinClan, &PlayerBehavior::UserCode_CmdJoinClan);
  platform::RemoteProcedureCalls::RegisterCommand(kCmdLeaveClan, &PlayerBehavior::UserCode_CmdLeaveClan);
}
