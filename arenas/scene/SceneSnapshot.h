#pragma once
// The part of the server's world that no database holds (the free mobs and event bosses, the orc
// villages' mobs, the player traps, the diamond and undead chests and keys, clan and world chat)
// in one file of the persistent data folder, so that a restarted server puts its world back.
//
// The record is built on the main thread from the live world; its text is made and written on a
// worker, into a temporary file renamed into place, the previous file kept as one backup, readable
// by the server's account only (the chat lines are players' words). A file that cannot be read is
// set aside under a new name, never overwritten; saving goes on normally after that. No log line
// carries a chat line's content.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/WorldRecords.h"
#include "platform/engine/Object.h"

class MobBehavior;

namespace platform {
class WorkerPool;
}

class SceneSnapshot {
 public:
  using SceneData = KDR::DataModels::BaseModels::SceneData;
  using MobRef = platform::Ref<MobBehavior>;
  using OrcMap = std::map<std::string, MobRef, std::less<>>;

  static constexpr std::string_view kFileName = "sceneData.json";
  static constexpr std::string_view kBackupSuffix = ".bak";
  static constexpr std::string_view kUnreadableSuffix = ".unreadable";

  // The mobs a restore hands back by their role, for the world events to keep.
  struct RestoredMobs {
    MobRef redTRex, undeadTRex, seasonEventBoss, poisonSlimeKing;
    OrcMap orcs;
    int32_t mobCount = 0;
    int32_t trapCount = 0;
  };

  // ---- the record (server, main thread)
  // The world now: the free mobs, the traps (tagged with `seasonId`), the orcs, the chests and keys
  // of "CenterLand" and "UndeadLand", the hub's clan chats that hold a line and its world chat.
  static std::shared_ptr<SceneData> BuildSceneData(std::optional<int32_t> seasonId, const OrcMap& orcs);
  // Puts a read record back into the world: the mobs whose place lies in a land, the traps, the
  // orcs, the chests and keys a land does not hold yet, and the chat lists.
  static RestoredMobs ApplySceneData(const SceneData& scene);
  // The role a restored mob's name or card gives it.
  enum class MobRole { None, RedTRex, UndeadTRex, SeasonEventBoss, PoisonSlimeKing };
  static MobRole RoleOf(std::string_view mobName, int32_t mobId);

  // ---- the file (any thread)
  enum class ReadStatus { Missing, Unreadable, Read };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::shared_ptr<SceneData> scene;
    std::string error;  // why it did not read
  };
  static ReadResult ReadSceneFile(const std::string& path);
  // The text into place; the file it replaces becomes the backup. Throws std::runtime_error (the
  // file then as it was) when a step fails.
  static void WriteSceneFile(const std::string& path, std::string_view text);
  // Moves an unreadable file aside to a name of its own beside it; that name, "" when it failed.
  static std::string SetAside(const std::string& path);

  // ---- the schedule (server)
  // The file in `folder` (the persistent data folder).
  explicit SceneSnapshot(std::string folder);
  ~SceneSnapshot();
  SceneSnapshot(const SceneSnapshot&) = delete;
  SceneSnapshot& operator=(const SceneSnapshot&) = delete;

  const std::string& path() const { return path_; }
  // Once: the file is read (and a previous season's traps dropped from it and written back) on the
  // worker, then the world is put back on the main thread in a later frame and `done` gets the
  // restored mobs. False when a restore was started before or the worker refused.
  bool LoadScene(std::optional<int32_t> seasonId, std::function<void(RestoredMobs)> done);
  // The record now, written on the worker. False (nothing written) until the restore has ended,
  // while the previous write still runs, or when the worker refused.
  bool SaveScene(std::optional<int32_t> seasonId, const OrcMap& orcs);
  // A clean stop: waits for a running write, then writes on this thread. False when nothing was
  // written (the restore has not ended, or the write failed).
  bool SaveSceneNow(std::optional<int32_t> seasonId, const OrcMap& orcs);

  bool loadStarted() const { return state_->loadStarted; }
  // The restore has ended, whether the file came back or not: saving may begin.
  bool loadFinished() const { return state_->loadFinished; }
  // The file was read and the world put back from it.
  bool RespawnSceneCompleted() const { return state_->respawnSceneCompleted; }
  bool writing() const { return state_->writing; }
  // The outcome of the last write: true once stored.
  bool lastWriteStored() const { return state_->lastWriteStored; }

 private:
  struct State {
    bool loadStarted = false;
    bool loadFinished = false;
    bool respawnSceneCompleted = false;
    bool writing = false;
    bool lastWriteStored = false;
  };
  struct WriteOutcome {
    bool stored = false;
    std::string error;
  };
  static WriteOutcome WriteRecord(const std::string& path, const SceneData& scene);
  static void LogWrite(const std::string& path, const WriteOutcome& outcome);

  std::string folder_;
  std::string path_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::unique_ptr<platform::WorkerPool> worker_;
};
