/*
 * Turns the running world into one record and back, and moves that record between memory and disk.
 * BuildSceneData and ApplySceneData work on live objects, while ReadSceneFile and WriteRecord need
 * just a path and a plain record and can therefore run on the worker. A shared State ties the
 * schedule together: neither save writes anything until LoadScene has finished, and `writing`
 * keeps a second queued save from starting. Worker completions hold that State weakly, so one that
 * arrives after the snapshot is destroyed has no flags left to change.
 */
#include "arenas/scene/SceneSnapshot.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IVikingVillageManager.h"
#include "data/records/ChatRecords.h"
#include "mobs/MobBehavior.h"
#include "mobs/MobSceneRecord.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/WorkerPool.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkServer.h"
#include "platform/savefile/AtomicFile.h"
#include "world/manager/ChestKeyManager.h"
#include "world/manager/WorldManager.h"
#include "world/ports/IMobManager.h"
#include "world/view/MapItemBehavior.h"

namespace BM = KDR::DataModels::BaseModels;
using GameLogType = BM::GameLogType;

namespace {

constexpr std::string_view kSceneCenterLand = "CenterLand";
constexpr std::string_view kSceneUndeadLand = "UndeadLand";
constexpr int32_t kSceneSeasonBossCard = 906;
// A snapshot larger than this is no snapshot of ours; reading it whole could exhaust memory.
constexpr std::uintmax_t kSceneFileLimit = 512ull * 1024 * 1024;

void SceneLog(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, text); }

std::string PositionText(int32_t x, int32_t y) { return std::to_string(x) + " , " + std::to_string(y); }

// Also false when no world manager exists, in which case ApplySceneData restores no free mob at
// all. Traps and orcs are not put to this test.
bool InSomeLand(int32_t x, int32_t y) {
  WorldManager* world = WorldManager::Existing();
  return world && world->GetLandData(platform::Vector2Int{x, y}) != nullptr;
}

// Each line becomes a JSON text of its own inside the record, so ReadChatLines can later lose one
// bad line and keep the rest. Null entries are skipped, so the result may be shorter than the
// input.
std::vector<BM::StoredChatMessage> StoreChatLines(const std::vector<std::shared_ptr<BM::ChatData>>& lines) {
  std::vector<BM::StoredChatMessage> stored;
  stored.reserve(lines.size());
  for (const auto& line : lines)
    if (line) {
      BM::StoredChatMessage message;
      message.json = platform::ToJsonText(*line);
      stored.push_back(std::move(message));
    }
  return stored;
}

// A stored line that does not read as a chat line is dropped; the count says how many were.
std::vector<std::shared_ptr<BM::ChatData>> ReadChatLines(const platform::List<BM::StoredChatMessage>& stored,
                                                         int32_t& dropped) {
  // The caller's `dropped` is added to, never reset, so one counter can run through every clan and
  // the world chat: 2 bad lines in a clan and 1 in the world chat end as 3.
  std::vector<std::shared_ptr<BM::ChatData>> lines;
  lines.reserve(stored.size());
  for (const BM::StoredChatMessage& message : stored) {
    if (auto line = platform::FromJsonText<BM::ChatData>(message.json))
      lines.push_back(std::move(line));
    else
      ++dropped;
  }
  return lines;
}

// An orc of a village is written with its village, never a second time as a free mob.
bool IsOrc(const SceneSnapshot::OrcMap& orcs, const MobBehavior& mob) {
  // Identity decides, not the name: a free mob that merely shares an orc's name is still saved as
  // a free mob.
  for (const auto& [name, orc] : orcs)
    if (orc.get() == &mob) return true;
  return false;
}

}  // namespace

// ---- the record

std::shared_ptr<SceneSnapshot::SceneData> SceneSnapshot::BuildSceneData(std::optional<int32_t> seasonId,
                                                                        const OrcMap& orcs) {
  // Each section depends on its own service. Where one is not running, its section keeps the
  // record's defaults and the others are still filled.
  auto scene = std::make_shared<SceneData>();
  scene->trapSeasonId = seasonId;
  if (IMobManager* mobs = platform::Service<IMobManager>::Get()) {
    // The manager answers only the mobs that belong to nobody: not summoned, without clan, team or arena.
    for (const MobRef& mob : mobs->FreeMobs()) {
      if (!mob || IsOrc(orcs, *mob)) continue;
      scene->mobDatas.push_back(MobSceneRecord::MobBehaviorToMobData(*mob));
      SceneLog(GameLogType::Info, "System: Save Mob " + mob->gameObject().name());
    }
    // Traps need both the mob manager and a data hub; without the hub the trap list stays empty
    // while the mobs gathered above are kept.
    if (platform::Service<BM::IDataHub>::Get()) {
      mobs->SaveTraps(scene->trapDatas);
      for (const auto& trap : scene->trapDatas)
        if (trap)
          SceneLog(GameLogType::Info,
                   "System: Save Trap " + trap->id.str() + " at " + PositionText(trap->posX, trap->posY));
    }
  }
  // The orcs come from the caller's map, so they are saved even when no mob manager runs. The
  // map's key goes to the log line only; the record holds a plain list.
  for (const auto& [name, orc] : orcs) {
    if (!orc) continue;
    scene->orcVillage.push_back(MobSceneRecord::MobBehaviorToMobData(*orc));
    SceneLog(GameLogType::Info, "System: Save Orcs village " + name);
  }
  if (const IVikingVillageManager* vikings = platform::Service<IVikingVillageManager>::Get()) {
    scene->vikingVillageData = vikings->GetSceneData();
    for (const auto& camp : scene->vikingVillageData)
      if (camp) SceneLog(GameLogType::Info, "System: Save viking village at " + PositionText(camp->posX, camp->posY));
  }
  if (platform::NetworkServer::active()) {
    ChestKeyManager& chests = ChestKeyManager::Instance();
    chests.SaveScene(*scene);
    // The live key serves as the test that SaveScene has filled keyData, so this line has to stay
    // after that call. The same goes for the chest below.
    if (chests.GetKey(kSceneCenterLand)) SceneLog(GameLogType::Info, "System: Save Key " + scene->keyData->id.str());
    for (const auto& key : scene->undeadKeyDatas)
      if (key) SceneLog(GameLogType::Info, "System: Save Key " + key->id.str());
    if (chests.GetChest(kSceneCenterLand))
      SceneLog(GameLogType::Info, "System: Save Chest " + scene->chestData->id.str());
    for (const auto& chest : scene->undeadChestDatas)
      if (chest) SceneLog(GameLogType::Info, "System: Save undead chest " + chest->id.str());
  }
  if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) {
    for (auto& [clanName, lines] : hub->GetClanChatHistories()) {
      std::vector<BM::StoredChatMessage> stored = StoreChatLines(lines);
      // Tested after the conversion, so a clan whose history holds nothing but null entries is
      // left out just like one with no lines.
      if (stored.empty()) continue;
      auto clan = std::make_shared<BM::ClanChatDatas>();
      clan->clanName = clanName;
      clan->chatDatas = std::move(stored);
      scene->clanChats.push_back(std::move(clan));
    }
    SceneLog(GameLogType::Debug, "Start save Global Chat");
    // The count only: the lines are players' words and stay out of the log.
    std::vector<BM::StoredChatMessage> global = StoreChatLines(hub->GetGlobalChatHistory());
    SceneLog(GameLogType::Debug, "Global chat lines: " + std::to_string(global.size()));
    scene->globalChats = std::move(global);
  }
  return scene;
}

// The order of the tests decides when several fit. A mob named "Red TRex 2" with the season boss
// card is RedTRex, but a "Poison Slime King" with that card is SeasonEventBoss. Names match as
// case-sensitive substrings, so extra text around them does no harm.
SceneSnapshot::MobRole SceneSnapshot::RoleOf(std::string_view mobName, int32_t mobId) {
  if (mobName.find("Red TRex") != std::string_view::npos) return MobRole::RedTRex;
  if (mobName.find("Undead TRex") != std::string_view::npos) return MobRole::UndeadTRex;
  if (mobId == kSceneSeasonBossCard) return MobRole::SeasonEventBoss;
  if (mobName.find("Poison Slime King") != std::string_view::npos) return MobRole::PoisonSlimeKing;
  return MobRole::None;
}

SceneSnapshot::RestoredMobs SceneSnapshot::ApplySceneData(const SceneData& scene) {
  RestoredMobs restored;
  // Both steps work from the same record, and null from either makes the result null. The callers
  // then go on to the next record, so one mob that cannot be spawned does not stop the restore.
  auto respawn = [](const BM::MobData& data) -> MobBehavior* {
    platform::GameObject* object = MobSceneRecord::SpawnMobData(data);
    if (!object) return nullptr;
    MobBehavior* mob = MobSceneRecord::MobDataToMobBehavior(data, object);
    if (mob) SceneLog(GameLogType::GameInit, "Respawn " + object->name() + " at " + PositionText(data.posX, data.posY));
    return mob;
  };
  for (const auto& data : scene.mobDatas) {
    if (!data || !InSomeLand(data->posX, data->posY)) continue;
    MobBehavior* mob = respawn(*data);
    if (!mob) continue;
    ++restored.mobCount;
    // The name comes from the spawned object, the card from the record. If two saved mobs have the
    // same role, both respawn and both count in mobCount, but the later one in the list is handed
    // back.
    switch (RoleOf(mob->gameObject().name(), data->mobId)) {
      case MobRole::RedTRex: restored.redTRex = mob; break;
      case MobRole::UndeadTRex: restored.undeadTRex = mob; break;
      case MobRole::SeasonEventBoss: restored.seasonEventBoss = mob; break;
      case MobRole::PoisonSlimeKing: restored.poisonSlimeKing = mob; break;
      case MobRole::None: break;
    }
  }
  if (!scene.trapDatas.empty()) {
    if (IMobManager* mobs = platform::Service<IMobManager>::Get())
      restored.trapCount = mobs->RestoreTraps(scene.trapDatas);
    else
      SceneLog(GameLogType::Warning, "[Scene] No mob manager runs: the saved traps are not restored");
  }
  for (const auto& data : scene.orcVillage) {
    if (!data) continue;
    // The record carries no map key, so the spawned object's name becomes the key; of two orcs
    // with one name the later stays in the map. Orcs are not counted in mobCount.
    if (MobBehavior* orc = respawn(*data)) restored.orcs.insert_or_assign(orc->gameObject().name(), MobRef(orc));
  }
  // The manager gets the scene even when it lists no villages; the warning is only for saved
  // villages that nobody can take.
  if (IVikingVillageManager* vikings = platform::Service<IVikingVillageManager>::Get())
    vikings->LoadScene(scene);
  else if (!scene.vikingVillageData.empty())
    SceneLog(GameLogType::Warning,
             "[Scene] No viking village manager runs: " + std::to_string(scene.vikingVillageData.size()) +
                 " saved viking villages are not restored");

  if (platform::NetworkServer::active()) {
    ChestKeyManager& chests = ChestKeyManager::Instance();
    // Noted before the load because only a comparison shows what it added: a key absent before and
    // present after is logged as respawned, one that was already there is not.
    const bool centerKeyBefore = chests.GetKey(kSceneCenterLand) != nullptr;
    const bool centerChestBefore = chests.GetChest(kSceneCenterLand) != nullptr;
    const bool undeadKeyBefore = chests.GetKey(kSceneUndeadLand) != nullptr;
    const bool undeadChestBefore = chests.GetChest(kSceneUndeadLand) != nullptr;
    // This only logs; the load below runs either way. A saved key with a negative itemId does not
    // count as one here.
    if (scene.keyData && scene.keyData->itemId >= 0 && centerKeyBefore)
      SceneLog(GameLogType::Error, "Tried to respawn a diamond key when it is already existed");
    chests.LoadScene(scene);
    auto restoredLine = [](bool before, const MapItemBehavior* now, const char* what) {
      if (!before && now) SceneLog(GameLogType::GameInit, std::string(what) + now->Id());
    };
    restoredLine(centerKeyBefore, chests.GetKey(kSceneCenterLand), "Respawn Key complete ");
    restoredLine(centerChestBefore, chests.GetChest(kSceneCenterLand), "Respawn Chest complete ");
    restoredLine(undeadKeyBefore, chests.GetKey(kSceneUndeadLand), "Respawn undead Key complete ");
    restoredLine(undeadChestBefore, chests.GetChest(kSceneUndeadLand), "Respawn undead Chest complete ");
  }

  if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) {
    int32_t dropped = 0, histories = 0;
    for (const auto& clan : scene.clanChats) {
      if (!clan || clan->clanName.empty()) continue;
      hub->RestoreClanChatHistory(clan->clanName.str(), ReadChatLines(clan->chatDatas, dropped));
      // Counts the histories handed to the hub, including one whose lines were all dropped.
      ++histories;
    }
    SceneLog(GameLogType::GameInit, "Respawn Clan Chat complete " + std::to_string(histories));
    SceneLog(GameLogType::Debug, "Start load Global Chat");
    // With no stored lines the hub's world chat is left as it is. The test looks at stored lines,
    // not readable ones, so if none of them reads, the hub is handed an empty list.
    if (!scene.globalChats.empty()) {
      std::vector<std::shared_ptr<BM::ChatData>> global = ReadChatLines(scene.globalChats, dropped);
      // Taken before the list is moved into the hub, since its size cannot be relied on
      // afterwards.
      const std::size_t count = global.size();
      hub->RestoreGlobalChatHistory(std::move(global));
      SceneLog(GameLogType::GameInit, "Respawn Global Chat complete " + std::to_string(count));
    }
    if (dropped > 0)
      SceneLog(GameLogType::Warning,
               "[Scene] " + std::to_string(dropped) + " saved chat lines did not read and were dropped");
  }
  return restored;
}

// ---- the file

SceneSnapshot::ReadResult SceneSnapshot::ReadSceneFile(const std::string& path) {
  ReadResult result;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A status that cannot be obtained counts as Missing too, so LoadScene moves nothing aside in
  // that case.
  if (ec || !std::filesystem::exists(status)) {
    result.status = ReadStatus::Missing;
    return result;
  }
  // Set ahead of the checks so that each early return below reports Unreadable; only the last step
  // turns it into Read.
  result.status = ReadStatus::Unreadable;
  // A directory or a pipe stops here, before anything tries to open it. The status follows
  // symbolic links, so a link to a regular file passes.
  if (!std::filesystem::is_regular_file(status)) {
    result.error = "not a regular file";
    return result;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // Checked before a byte is read. A file of exactly 536870912 bytes still passes; one byte more
  // is refused.
  if (ec || size > kSceneFileLimit) {
    result.error = ec ? ec.message() : "larger than " + std::to_string(kSceneFileLimit) + " bytes";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open sets the fail bit without the end-of-file bit, so it ends here.
  if (!in && !in.eof()) {
    result.error = "read failed";
    return result;
  }
  result.scene = platform::FromJsonText<SceneData>(text.str());
  if (!result.scene) {
    result.error = "not a scene record";
    return result;
  }
  // From here `scene` is non-null, and it is so only with the status Read; LoadScene dereferences
  // it on that promise.
  result.status = ReadStatus::Read;
  return result;
}

// After writing A, B and C in turn, the file holds C and the backup B. Trouble with the backup
// does not stop the write: its error code goes no further than this block, and only the final step
// can fail the call.
void SceneSnapshot::WriteSceneFile(const std::string& path, std::string_view text) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    // The file being replaced stays as the one backup; a hard link keeps the target in place until
    // the rename, so a crash in between leaves the old file where it was.
    const std::string backup = path + std::string(kBackupSuffix);
    // The old backup has to go first, because a hard link cannot be created over an existing name.
    std::filesystem::remove(backup, ec);
    std::filesystem::create_hard_link(path, backup, ec);
    // For file systems that refuse hard links.
    if (ec) std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
    // A hard link shares its permissions with the file it names, so this restricts the current
    // file as well.
    if (!ec) ::chmod(backup.c_str(), 0600);
  }
  platform::WriteFileAtomic(path, text, 0600);
}

// Takes the first free number: "sceneData.json" becomes "sceneData.json.unreadable-1", or "-2" if
// that exists. The check matters because a POSIX rename silently replaces an existing target. A
// failed rename is not retried under another number, and after 999 taken names the result is "".
std::string SceneSnapshot::SetAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = path + std::string(kUnreadableSuffix) + "-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    return ec ? std::string() : aside;
  }
  return std::string();
}

// Making the text and writing it both sit inside the try, so a failure of either comes back as an
// outcome, to the worker's completion and to SaveSceneNow alike.
SceneSnapshot::WriteOutcome SceneSnapshot::WriteRecord(const std::string& path, const SceneData& scene) {
  WriteOutcome outcome;
  try {
    WriteSceneFile(path, platform::ToJsonText(scene));
    outcome.stored = true;
  } catch (const std::exception& e) {
    outcome.error = e.what();
  }
  return outcome;
}

void SceneSnapshot::LogWrite(const std::string& path, const WriteOutcome& outcome) {
  if (outcome.stored)
    SceneLog(GameLogType::Info, "Scene data saved to " + path);
  else
    platform::Debug::LogError("Failed to save scene data: " + outcome.error);
}

// ---- the schedule

SceneSnapshot::SceneSnapshot(std::string folder)
    : folder_(std::move(folder)),
      path_((std::filesystem::path(folder_) / std::string(kFileName)).string()),
      worker_(std::make_unique<platform::WorkerPool>(1, 2)) {}

// Defined here because the header only forward-declares WorkerPool, and destroying a unique_ptr
// needs the complete type.
SceneSnapshot::~SceneSnapshot() = default;

bool SceneSnapshot::LoadScene(std::optional<int32_t> seasonId, std::function<void(RestoredMobs)> done) {
  // loadStarted is set only once the worker has accepted the job, so a refused call may be
  // repeated.
  if (state_->loadStarted) return false;
  struct Loaded {
    ReadResult read;
    std::string asidePath;
    bool seasonReset = false;
    std::string resetError;
  };
  const std::string path = path_;
  // The job and its completion capture copies and this weak reference, never `this`, so they do
  // not depend on the snapshot still existing.
  std::weak_ptr<State> weak = state_;
  const bool posted = worker_->TrySubmit(
      [path, seasonId] {
        Loaded loaded;
        loaded.read = ReadSceneFile(path);
        if (loaded.read.status == ReadStatus::Unreadable) {
          // Done before the completion sets loadFinished, so no save can start while the move is
          // still being tried.
          loaded.asidePath = SetAside(path);
        } else if (loaded.read.status == ReadStatus::Read && seasonId &&
                   loaded.read.scene->ResetTrapsForSeason(*seasonId)) {
          loaded.seasonReset = true;
          try {
            // Written back at once; otherwise the file would keep the old traps until the next
            // save. If this write fails, the trimmed record in memory is still applied and the
            // error is logged later.
            WriteSceneFile(path, platform::ToJsonText(*loaded.read.scene));
          } catch (const std::exception& e) {
            loaded.resetError = e.what();
          }
        }
        return loaded;
      },
      [weak, path, seasonId, done = std::move(done)](Loaded loaded) {
        // With the snapshot gone, the world is not touched and `done` is never called.
        std::shared_ptr<State> state = weak.lock();
        if (!state) return;
        // Set before the status is looked at, so a missing or unreadable file opens saving too; a
        // new server could otherwise never write its first file.
        state->loadFinished = true;
        switch (loaded.read.status) {
          // Neither this case nor the next calls `done`. A caller tells them from a real restore
          // by loadFinished() being true while RespawnSceneCompleted() stays false.
          case ReadStatus::Missing: SceneLog(GameLogType::GameInit, "[Scene] No scene file at " + path); return;
          case ReadStatus::Unreadable:
            SceneLog(GameLogType::Error, "[Scene] The scene file " + path + " did not read (" + loaded.read.error +
                                             "); " +
                                             (loaded.asidePath.empty() ? std::string("it could not be moved aside")
                                                                       : "kept as " + loaded.asidePath));
            return;
          case ReadStatus::Read: break;
        }
        if (loaded.seasonReset) {
          if (!loaded.resetError.empty())
            SceneLog(GameLogType::Error, "Failed to persist Trap season cleanup: " + loaded.resetError);
          SceneLog(GameLogType::Info, "[Trap][SeasonReset] Cleared previous or untagged Trap snapshots for season " +
                                          std::to_string(seasonId.value_or(0)) + ".");
        }
        RestoredMobs restored = ApplySceneData(*loaded.read.scene);
        SceneLog(GameLogType::GameInit, "Load Scene from Local complete");
        // Set before `done` runs, so the callback already sees the restore as completed.
        state->respawnSceneCompleted = true;
        if (done) done(std::move(restored));
      });
  if (!posted) return false;
  state_->loadStarted = true;
  return true;
}

bool SceneSnapshot::SaveScene(std::optional<int32_t> seasonId, const OrcMap& orcs) {
  // Saving before the restore has ended would replace the stored world with one that has not been
  // put back yet.
  if (!state_->loadFinished || state_->writing) return false;
  // Built here on the calling thread, because it reads live objects; the worker gets only the
  // finished record, which it cannot modify.
  std::shared_ptr<const SceneData> scene = BuildSceneData(seasonId, orcs);
  const std::string path = path_;
  std::weak_ptr<State> weak = state_;
  const bool posted = worker_->TrySubmit([path, scene] { return WriteRecord(path, *scene); },
                                         [weak, path](WriteOutcome outcome) {
                                           LogWrite(path, outcome);
                                           if (std::shared_ptr<State> state = weak.lock()) {
                                             state->writing = false;
                                             state->lastWriteStored = outcome.stored;
                                           }
                                         });
  // The record is discarded and `writing` stays false, so the next call starts afresh with a newer
  // one.
  if (!posted) return false;
  // Setting this after the submit relies on the completion running in a later frame. Run inside
  // TrySubmit, its reset would be overwritten here and every later SaveScene would be refused.
  state_->writing = true;
  return true;
}

bool SceneSnapshot::SaveSceneNow(std::optional<int32_t> seasonId, const OrcMap& orcs) {
  if (!state_->loadFinished) return false;
  // A write still on the worker lands first, so this newer one is the one that stays.
  worker_->WaitIdle();
  // Built after the wait, so it shows the world as it is now, and written on the calling thread,
  // which blocks until the file is done. `writing` is left alone: the queued write's own
  // completion clears it.
  const WriteOutcome outcome = WriteRecord(path_, *BuildSceneData(seasonId, orcs));
  LogWrite(path_, outcome);
  state_->lastWriteStored = outcome.stored;
  return outcome.stored;
}
