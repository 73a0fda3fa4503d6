/*
 * Keeps the list of registered mobs, ticks them on the server, and takes monsters and summons from
 * the network pools. The card-based entry points check the card and then go through the spawn by
 * template name, where the pool object is fetched, given its level and put on the network. The
 * list may change while it is being walked: a tick leaves emptied slots where they are and
 * compacts them at the end, with ticking_ and holes_ coordinating TickAll and Unregister.
 */
#include "mobs/MobManager.h"

#include <algorithm>

#include "core/log/BattleManagerLog.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "mobs/MobBehavior.h"
#include "mobs/MobSyncBehavior.h"
#include "mobs/TrapService.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkServer.h"

namespace BM = KDR::DataModels::BaseModels;
using GameLogType = BattleManagerLog::GameLogType;

namespace {
const platform::ContextLocal<platform::Ref<MobManager>> currentMobManager;
constexpr const char* kMobManagerTag = "[MobManager] ";
}  // namespace

MobManager* MobManager::Instance() { return currentMobManager.Get().get(); }

void MobManager::Awake() {
  if (Instance() && Instance() != this) return;  // the first manager of the context stays
  currentMobManager.Set(this);
}

void MobManager::OnDestroy() {
  // Only the manager that holds the slot clears it, so destroying a second one that Awake turned
  // away leaves the first reachable.
  if (Instance() == this) currentMobManager.Set(nullptr);
}

void MobManager::Register(MobBehavior& mob) {
  const auto same = [&mob](const platform::Ref<MobBehavior>& m) { return m.get() == &mob; };
  // A second entry for the same mob would tick it twice per frame, so a repeated registration is
  // ignored.
  if (std::any_of(mobs_.begin(), mobs_.end(), same)) return;
  mobs_.emplace_back(&mob);
}

void MobManager::Unregister(MobBehavior& mob) {
  for (platform::Ref<MobBehavior>& m : mobs_)
    if (m.get() == &mob) {
      // Emptied in place while a tick walks the list; the holes close after it.
      m = nullptr;
      holes_ = true;
    }
  // During a tick the slot stays: with A, B, C in the list, erasing B at index 1 would move C to
  // index 1, and the loop, going on to index 2, would miss it. TickAll compacts once it has
  // finished.
  if (!ticking_ && holes_) {
    std::erase_if(mobs_, [](const platform::Ref<MobBehavior>& m) { return !m; });
    holes_ = false;
  }
}

std::size_t MobManager::LiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(mobs_.begin(), mobs_.end(), [](const platform::Ref<MobBehavior>& m) { return m.get(); }));
}

void MobManager::TickAll(float step) {
  if (!platform::NetworkServer::active()) return;
  ticking_ = true;
  // The count is taken once, so mobs appended during the walk wait for the next tick; access by
  // index stays valid if such an append reallocates the vector.
  const std::size_t count = mobs_.size();
  for (std::size_t i = 0; i < count; ++i) {
    MobBehavior* mob = mobs_[i].get();
    if (!mob) {
      holes_ = true;
      continue;
    }
    if (mob->isActiveAndEnabled()) mob->ServerTick(step);
  }
  ticking_ = false;
  if (holes_) {
    std::erase_if(mobs_, [](const platform::Ref<MobBehavior>& m) { return !m; });
    holes_ = false;
  }
}

void MobManager::Update() { TickAll(platform::Time::deltaTime()); }

platform::Ref<MobBehavior> MobManager::SpawnMonster(int32_t cardId, platform::Vector2 position, bool isBoss,
                                                    int32_t level, RuntimeLandData& land) {
  (void)land;    // the caller keeps the mob in the land's list
  (void)isBoss;  // a boss is a boss by its card and its template
  const std::shared_ptr<BM::Card> card = BM::FindCard(cardId);
  if (!card || card->equipmentType != BM::EquipmentType::Mob) {
    BattleManagerLog::Log(GameLogType::Error, std::string(kMobManagerTag) + "no mob card " + std::to_string(cardId) +
                                                  ": nothing is spawned");
    return nullptr;
  }
  // The card's name in language 0 is the key of its pool, the same name MobTemplates gives the
  // template.
  return SpawnMonster(card->GetName(0).str(), position, level);
}

platform::Ref<MobBehavior> MobManager::SpawnMonster(std::string_view templateName, platform::Vector2 position,
                                                    int32_t level) {
  if (!platform::NetworkServer::active()) {
    BattleManagerLog::Log(GameLogType::Warning,
                          std::string(kMobManagerTag) + "mobs are spawned by the server: " + std::string(templateName));
    return nullptr;
  }
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  if (!pools || !pools->HasPool(templateName)) {
    BattleManagerLog::Log(GameLogType::Error, std::string(kMobManagerTag) + "no network pool '" +
                                                  std::string(templateName) + "': nothing is spawned");
    return nullptr;
  }
  platform::GameObject* object =
      pools->Get(templateName, {position.x, position.y, 0}, platform::Quaternion::identity());
  MobBehavior* mob = object ? object->GetComponent<MobBehavior>() : nullptr;
  // A fetched object is already out of the pool, so each failure from here on hands it back before
  // returning null.
  if (!mob) {
    BattleManagerLog::Log(GameLogType::Error,
                          std::string(kMobManagerTag) + "the pool '" + std::string(templateName) + "' holds no mob");
    if (object) pools->Return(templateName, object);
    return nullptr;
  }
  // Set before the network spawn so the level is in place when the object goes live; a negative
  // level is raised, for example -3 becomes 0.
  mob->level = std::max(0, level);
  if (!platform::NetworkServer::Spawn(object)) {
    pools->Return(templateName, object);
    return nullptr;
  }
  return mob;
}

bool MobManager::SpawnSummon(int32_t cardId, CharacterBehavior& summoner, int32_t level,
                             std::span<const BM::StatValue> stats) {
  const std::shared_ptr<BM::Card> card = BM::FindCard(cardId);
  if (!card || card->equipmentType != BM::EquipmentType::Mob) {
    BattleManagerLog::Log(GameLogType::Error, std::string(kMobManagerTag) + "no mob card " + std::to_string(cardId) +
                                                  " to summon: nothing is spawned");
    return false;
  }
  // Beside its summoner rather than on it, so the two bodies do not push each other away.
  const platform::Vector3 offset{1, 0, 0};
  // A summoner at (4, 7) gets its summon at (5, 7); the same offset is stored on the mob below.
  const platform::Vector3 at = summoner.transform().position() + offset;
  MobBehavior* mob = SpawnMonster(card->GetName(0).str(), {at.x, at.y}, level).get();
  if (!mob) return false;
  mob->isSummonMob = true;
  mob->summonerName = summoner.userName.Value();
  mob->summoner = platform::Ref<CharacterBehavior>(&summoner);
  mob->offsetToSummonner = offset;
  // The stat overrides go in before OnUpdateStats below, which hands the mob's stats to the
  // synchronisers as they are at that moment.
  mob->SetSummonStatOverrides(stats);
  mob->SyncClanFromSummoner();
  mob->SyncTeamFromSummoner();
  if (auto* sync = mob->GetComponent<MobSyncBehavior>()) sync->OnUpdateStats(*mob);
  return true;
}

void MobManager::DespawnMob(MobBehavior& mob) { mob.ReturnToNetworkPool(); }

std::vector<platform::Ref<MobBehavior>> MobManager::FreeMobs() const {
  std::vector<platform::Ref<MobBehavior>> free;
  for (const platform::Ref<MobBehavior>& m : mobs_) {
    const MobBehavior* mob = m.get();
    // Empty slots, inactive objects and summons are passed over first; what remains counts as free
    // only with an empty clan, an empty team and arena id -1, so arena id 0 already excludes a
    // mob.
    if (!mob || !mob->gameObject().activeInHierarchy() || mob->isSummonMob) continue;
    if (!mob->clanId->empty() || !mob->teamId->empty() || mob->arenaId.Value() != -1) continue;
    free.push_back(m);
  }
  return free;
}

void MobManager::SaveTraps(TrapRecords& destination) { TrapService::SaveTraps(destination); }

int32_t MobManager::RestoreTraps(std::span<const std::shared_ptr<BM::TrapData>> records) {
  return TrapService::RestoreTraps(records);
}
