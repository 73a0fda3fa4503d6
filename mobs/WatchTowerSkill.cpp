/*
 * Turns trigger contacts into a list of intruder names and, on the server, works through that list
 * once a second. Entering adds a living player of another clan by name; leaving drops the name
 * together with its told mark, so a return counts as a new visit. Step logs the names not yet
 * told, then tries one push for the whole clan. Two limits hold that push back: the tower's own
 * timer and a per-clan time shared by the towers of one engine context.
 */
#include "mobs/WatchTowerSkill.h"

#include <algorithm>
#include <map>

#include "characters/CharacterExtension.h"
#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/AccountInfo.h"
#include "data/records/Clan.h"
#include "mobs/StatSyncBehavior.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "session/ports/IMmoAdminApiManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// When each clan's last push went out, in game seconds; one map per engine context, so two towers
// of one clan share the minute.
std::map<std::string, double, std::less<>>& LastClanPush() {
  static const platform::ContextLocal<std::map<std::string, double, std::less<>>> pushes;
  return pushes.Get();
}

}  // namespace

void WatchTowerSkill::OnUpdateStats() {
  // The synced range wins whenever that component is set, even at a value of 0; the owner's stat
  // is only the fallback.
  const float range = syncRange ? syncRange->Value() : OwnerStat(BM::StatType::Range);
  ApplyRangeColliderRadius(rangeCollider.get(), range);
}

void WatchTowerSkill::OnTriggerEnter2D(platform::Collider2D& other) {
  // The glow comes before the early return because a pure client leaves there.
  UpdateAreaGlowForLocalPlayer(other, true);
  if (IsPureClient() || !IsAlive()) return;
  auto* player = other.gameObject().GetComponent<PlayerBehavior>();
  const CharacterBehavior* owner = characterBehavior.get();
  // Membership is entered before the alive and clan tests, so a player who fails those is still
  // registered for the matching Exit.
  if (!player || !owner || !inRange_.Enter(other, *player)) return;
  if (!CharacterExtension::IsAlive(player) || player->clanId.Value() == owner->clanId.Value()) return;
  const std::string name = player->userName.Value().str();
  if (std::find(attackers.begin(), attackers.end(), name) == attackers.end()) attackers.push_back(name);
}

void WatchTowerSkill::OnTriggerExit2D(platform::Collider2D& other) {
  UpdateAreaGlowForLocalPlayer(other, false);
  auto* player = other.gameObject().GetComponent<PlayerBehavior>();
  if (!player || !inRange_.Exit(other, *player)) return;
  const std::string name = player->userName.Value().str();
  std::erase(attackers, name);
  notified_.erase(name);
}

void WatchTowerSkill::Step(float deltaTime) {
  if (!isServer() || !IsAlive()) return;
  timeNotify += deltaTime;
  attackerCheckTimer += deltaTime;
  if (attackerCheckTimer < ATTACKER_CHECK_INTERVAL) return;
  // Resetting to 0 drops the overshoot: with frames of 0.3 s the check runs on every fourth frame,
  // at 1.2 s.
  attackerCheckTimer = 0;
  if (attackers.empty()) return;
  for (const std::string& name : attackers)
    if (notified_.insert(name).second) NotifyClanMember(name);
  // Tried on each check while a name is listed, not only for new ones, so a refused push is
  // retried a second later.
  PushNotification();
}

void WatchTowerSkill::Update() { Step(platform::Time::deltaTime()); }

void WatchTowerSkill::NotifyClanMember(const std::string& intruder) {
  const CharacterBehavior* owner = characterBehavior.get();
  if (!owner) return;
  std::string line = "[WatchTowerSkill] Intruder ";
  line.append(intruder).append(" at tower ").append(owner->userName.Value().str());
  line.append(" of clan ").append(owner->clanId.Value().str());
  BattleManagerLog::Log(BM::GameLogType::GameEvent, line);
}

bool WatchTowerSkill::PushNotification() {
  if (timeNotify < kPushInterval) return false;
  const CharacterBehavior* owner = characterBehavior.get();
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!owner || !hub) return false;
  const std::shared_ptr<BM::ClanData> clan = hub->GetClanData(owner->clanId.Value().str());
  if (!clan) return false;
  const std::string clanName = clan->clanName.str();
  const double now = platform::Time::time();
  auto& pushes = LastClanPush();
  // If one tower pushed at 100 s, a second tower of the clan is refused at 130 s and can send from
  // 160 s.
  if (auto it = pushes.find(clanName); it != pushes.end() && now - it->second < kPushInterval) return false;
  IMmoAdminApiManager* admin = platform::Service<IMmoAdminApiManager>::Get();
  if (!admin) return false;
  // Both limits are spent only after every lookup has succeeded; an earlier return leaves them
  // untouched.
  timeNotify = 0;
  pushes[clanName] = now;
  std::vector<std::string> tokens;
  for (const auto& member : clan->clanMembers) {
    if (!member) continue;
    const std::shared_ptr<BM::AccountInfo> account = hub->GetAccountInfo(member->playerName.str());
    if (account && !account->pushNotiId.empty()) tokens.push_back(account->pushNotiId.str());
  }
  // The success callback holds its own copy of clanName, so it does not depend on this call's
  // locals.
  admin->SendPushNotification(
      tokens, kPushTitle, kPushMessage,
      [clanName] {
        BattleManagerLog::Log(BM::GameLogType::Success,
                              std::string("Push Notification Sended for Clan ").append(clanName));
      },
      [](int32_t, const std::string&) {}, [] {});
  return true;
}
