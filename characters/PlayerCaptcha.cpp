#include "characters/PlayerCaptcha.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerJail.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/records/Fields.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkServer.h"
#include "platform/savefile/AtomicFile.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/MazeWalls.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::Str;
using TeleportMode = BM::TeleportData::TeleportMode;

namespace PlayerCaptcha {

namespace {

constexpr float kDefaultDuration = 120.0f;
// No capture lasts longer; a stored one that claims more was not written by this server.
constexpr float kLongestCapture = 86400.0f;
// A maze narrower than this (cells from its centre to its rim) could be left without walking.
constexpr int32_t kSmallestMazeRadius = 3;

using Captures = std::unordered_map<std::string, Capture>;

// A capture as the store file keeps it.
struct StoredCaptchaCapture {
  float maxDuration = 0;
  float timeLeft = 0;
  std::string returnLand;
  float returnX = 0;
  float returnY = 0;

  GAME_RECORD(StoredCaptchaCapture, void, GAME_FIELD(maxDuration), GAME_FIELD(timeLeft), GAME_FIELD(returnLand),
              GAME_FIELD(returnX), GAME_FIELD(returnY))
};

struct StoredCaptchaCaptures {
  std::map<std::string, std::shared_ptr<StoredCaptchaCapture>> captures;

  GAME_RECORD(StoredCaptchaCaptures, void, GAME_FIELD(captures))
};

struct CaptureState {
  Captures captures;
  bool loaded = false;
};

void Warn(const std::string& text);

CaptureState& State() {
  static const platform::ContextLocal<CaptureState> state;
  return state.Get();
}

// A stored capture worth resuming: a time limit a capture could have had and some of it left.
bool Sound(const StoredCaptchaCapture& stored) {
  const bool finite = std::isfinite(stored.maxDuration) && std::isfinite(stored.timeLeft) &&
                      std::isfinite(stored.returnX) && std::isfinite(stored.returnY);
  return finite && stored.maxDuration > 0 && stored.maxDuration <= kLongestCapture && stored.timeLeft > 0 &&
         stored.timeLeft <= stored.maxDuration;
}

Captures ReadStore(const std::string& path) {
  Captures out;
  std::ifstream in(path, std::ios::binary);
  if (!in) return out;  // none stored yet
  std::stringstream text;
  text << in.rdbuf();
  StoredCaptchaCaptures stored;
  if (!platform::TryReadJsonText(text.str(), stored)) {
    Warn(std::string("the stored captures in ") + path + " do not read; none are resumed");
    return out;
  }
  for (const auto& [account, entry] : stored.captures) {
    if (account.empty() || !entry || !Sound(*entry)) {
      Warn(std::string("a stored capture of \"") + account + "\" is not sound and is dropped");
      continue;
    }
    Capture capture;
    capture.maxDuration = entry->maxDuration;
    capture.timeLeft = entry->timeLeft;
    capture.returnLand = Str(entry->returnLand);
    capture.returnPosition = {entry->returnX, entry->returnY};
    out[account] = capture;
  }
  return out;
}

// The running server's captures, by account; read from the store file the first time a server asks.
Captures& All() {
  CaptureState& state = State();
  if (!state.loaded && platform::NetworkServer::active()) {
    state.loaded = true;
    Captures stored = ReadStore(StorePath());
    for (auto& [account, capture] : stored) state.captures.try_emplace(account, std::move(capture));
  }
  return state.captures;
}

// Writes every held capture, so a restarted server resumes them. False (logged) when the write failed.
bool Store() {
  if (!platform::NetworkServer::active()) return false;
  StoredCaptchaCaptures stored;
  for (const auto& [account, capture] : State().captures) {
    auto entry = std::make_shared<StoredCaptchaCapture>();
    entry->maxDuration = capture.maxDuration;
    entry->timeLeft = capture.timeLeft;
    entry->returnLand = capture.returnLand.IsNull() ? std::string() : capture.returnLand.str();
    entry->returnX = capture.returnPosition.x;
    entry->returnY = capture.returnPosition.y;
    stored.captures[account] = std::move(entry);
  }
  try {
    platform::WriteFileAtomic(StorePath(), platform::ToJsonText(stored));
    return true;
  } catch (const std::exception& e) {
    BattleManagerLog::Log(BM::GameLogType::Error, std::string("[Captcha] The captures were not stored: ") + e.what());
    return false;
  }
}

BM::IDataHub* Hub() { return platform::Service<BM::IDataHub>::Get(); }

RuntimeLandData* Maze() {
  WorldManager* world = WorldManager::Existing();
  return world ? world->GetLandData(WorldManager::MAZE_LAND_NAME) : nullptr;
}

bool UsableMaze(const RuntimeLandData* maze) {
  if (!maze) return false;
  const platform::Vector2Int r = maze->LandRadiusWithoutSea();
  return r.x >= kSmallestMazeRadius && r.y >= kSmallestMazeRadius;
}

void Warn(const std::string& text) {
  BattleManagerLog::Log(BM::GameLogType::Warning, std::string("[Captcha] ") + text);
}

// The walls go up the first time the maze is used on this side.
void Wall(RuntimeLandData& maze) { MazeWalls::EnsureIn(maze, kRimWidth); }

// The start of the maze: its land's centre.
bool PlaceInMaze(PlayerBehavior& player) {
  return player.TeleportToLand(Str(std::string(WorldManager::MAZE_LAND_NAME)), Str(""), platform::Vector2{0, 0}, false,
                               TeleportMode::Normal, 0, false);
}

void Watch(PlayerBehavior& player) {
  if (!player.GetComponent<CaptchaWatch>()) player.gameObject().AddComponent<CaptchaWatch>();
}

void Unwatch(PlayerBehavior& player) {
  if (CaptchaWatch* watch = player.GetComponent<CaptchaWatch>()) platform::Destroy(watch);
}

// Back where the capture took the player from; the center land's centre when that land is gone.
void ReturnFromMaze(PlayerBehavior& player, const Capture& capture) {
  const bool back = !capture.returnLand.empty() && player.TeleportToLand(capture.returnLand, capture.returnPosition,
                                                                         true, TeleportMode::Normal, 0, false);
  if (back) return;
  if (!player.TeleportToLand(Str(std::string(WorldManager::CENTER_LAND_NAME)), platform::Vector2{0, 0}, false,
                             TeleportMode::Normal, 0, false))
    Warn(player.GetUserName() + " left the maze, but no land could take it");
}

int32_t Stored(int32_t value) { return std::max(value, 0); }

}  // namespace

int32_t DailyAllowance(const BM::CharacterData& record) { return 10000 + 1000 * std::max(record.GetVipLevel(), 0); }

std::string StorePath() {
  return (std::filesystem::path(platform::Application::persistentDataPath()) / kStoreFile).string();
}

void LoadStored() {
  if (!platform::NetworkServer::active()) return;
  CaptureState& state = State();
  state.captures = ReadStore(StorePath());
  state.loaded = true;
}

float Now() {
  const float now = platform::Time::time();
  return std::isfinite(now) && now > 0 ? now : 0;
}

bool IsTimeDue(const PlayerBehavior& player) {
  const float mark = player.newCaptchaTime;
  return std::isfinite(mark) && mark > 0 && Now() >= mark;
}

void WallMaze() {
  if (RuntimeLandData* maze = Maze()) Wall(*maze);
}

bool IsCaptured(std::string_view account) { return Find(account) != nullptr; }

const Capture* Find(std::string_view account) {
  const Captures& all = All();
  const auto it = all.find(std::string(account));
  return it == all.end() ? nullptr : &it->second;
}

void CountMapHit(PlayerBehavior& player) {
  if (!platform::NetworkServer::active()) return;
  const std::string account = player.GetUserName();
  if (account.empty() || IsCaptured(account) || PlayerJail::IsInJail(player) || player.InZoneIgnoreCaptcha()) return;
  BM::IDataHub* hub = Hub();
  const std::shared_ptr<BM::CharacterData> record = hub ? hub->GetCharacterData(account) : nullptr;
  if (!record) return;
  record->todayCaptchaHitmap = Stored(record->todayCaptchaHitmap) + 1;
  record->seasonCaptchaHitmap = Stored(record->seasonCaptchaHitmap) + 1;
  if (record->todayCaptchaHitmap > DailyAllowance(*record) || IsTimeDue(player)) CaptureNow(player);
}

bool CaptureNow(PlayerBehavior& player) {
  if (!platform::NetworkServer::active()) return false;
  const std::string account = player.GetUserName();
  if (account.empty() || IsCaptured(account)) return false;
  BM::IDataHub* hub = Hub();
  if (!hub || !hub->GetCharacterData(account)) return false;
  RuntimeLandData* maze = Maze();
  if (!UsableMaze(maze)) {
    // Once a run: every counted tile past the allowance asks again.
    static const platform::ContextLocal<bool> warned;
    if (!warned.Get())
      Warn(account + " is due a captcha, but this server has no usable \"" + std::string(WorldManager::MAZE_LAND_NAME) +
           "\"; no captcha is held until it has one");
    warned.Set(true);
    return false;
  }
  Capture capture;
  const float limit = player.maxCaptchaTime;
  capture.maxDuration = std::isfinite(limit) && limit > 0 ? limit : kDefaultDuration;
  capture.timeLeft = capture.maxDuration;
  capture.returnLand = player.landId.IsNull() ? Str("") : player.landId;
  capture.returnPosition = player.Position2D();
  Wall(*maze);
  if (!PlaceInMaze(player)) {
    Warn(account + " could not be taken into the maze");
    return false;
  }
  All()[account] = capture;
  Store();
  BattleManagerLog::LogAudit(LogScope::Player, account, std::string_view(player.characterName.Value()),
                             BM::LogAction::CaptchaTriggered,
                             std::string("Maze|Limit:") + std::to_string(capture.maxDuration), "", "");
  player.TargetOnCaptchaCaptured(capture.maxDuration);
  Watch(player);
  return true;
}

bool HasEscaped(PlayerBehavior& player) {
  RuntimeLandData* maze = Maze();
  if (!maze || !player.IsInLand(WorldManager::MAZE_LAND_NAME)) return false;
  const platform::Vector2 at = player.Position2D();
  const platform::Vector2Int centre = maze->LandCenter();
  const platform::Vector2Int r = maze->LandRadiusWithoutSea();
  const float dx = std::fabs(at.x - static_cast<float>(centre.x));
  const float dy = std::fabs(at.y - static_cast<float>(centre.y));
  return dx >= static_cast<float>(r.x) - kRimWidth || dy >= static_cast<float>(r.y) - kRimWidth;
}

void Tick(PlayerBehavior& player, float dt) {
  Captures& all = All();
  const auto it = all.find(player.GetUserName());
  if (it == all.end()) return Unwatch(player);
  Capture& capture = it->second;
  if (PlayerJail::IsInJail(player)) {
    // Jailed meanwhile (by a moderator, say): the sentence outranks the maze, and nothing is counted.
    all.erase(it);
    Store();
    Unwatch(player);
    player.SetTimeCaptcha();
    player.TargetOnCaptchaRelease(false, 0, 0);
    return;
  }
  if (HasEscaped(player)) {
    End(player, true);
    return;
  }
  capture.timeLeft -= std::isfinite(dt) && dt > 0 ? dt : 0;
  if (capture.timeLeft <= 0) {
    End(player, false);
    return;
  }
  if (!player.IsInLand(WorldManager::MAZE_LAND_NAME)) {
    // Taken out some other way (a revive, a teleport): back to the start, with the time it had left.
    if (!PlaceInMaze(player)) return;
    capture.maxDuration = capture.timeLeft;
    capture.sinceUpdate = 0;
    Store();
    player.TargetOnCaptchaResetMaze(capture.timeLeft);
    return;
  }
  capture.sinceUpdate += std::isfinite(dt) && dt > 0 ? dt : 0;
  if (capture.sinceUpdate >= kUpdateInterval) {
    capture.sinceUpdate = 0;
    player.TargetOnCaptchaUpdate(capture.timeLeft);
  }
}

bool End(PlayerBehavior& player, bool escaped) {
  if (!platform::NetworkServer::active()) return false;
  Captures& all = All();
  const auto it = all.find(player.GetUserName());
  if (it == all.end()) return false;
  const Capture capture = it->second;
  all.erase(it);
  Store();
  Unwatch(player);
  player.SetTimeCaptcha();
  BM::IDataHub* hub = Hub();
  const std::shared_ptr<BM::CharacterData> record = hub ? hub->GetCharacterData(player.GetUserName()) : nullptr;
  // A pass starts the tile count again; a failure keeps it, so the next counted tile captures again.
  if (escaped && record) record->todayCaptchaHitmap = 0;
  player.ServerEndCaptcha(escaped);
  if (PlayerJail::IsInJail(player)) {
    // The jail took the player out of the maze; the sentence stands in for the next captcha.
    if (record && hub) {
      record->todayCaptchaHitmap = 0;
      hub->SaveCharacterData(*record);
    }
    return true;
  }
  ReturnFromMaze(player, capture);
  return true;
}

void OnCharacterLoaded(PlayerBehavior& player) {
  if (!platform::NetworkServer::active()) return;
  BM::IDataHub* hub = Hub();
  const std::shared_ptr<BM::CharacterData> record = hub ? hub->GetCharacterData(player.GetUserName()) : nullptr;
  if (record) {
    player.totalCaptcha = Stored(record->totalCaptcha);
    player.totalCorrectCaptcha = Stored(record->totalCorrectCaptcha);
    player.totalWrongCaptcha = Stored(record->totalWrongCaptcha);
    player.currentWrongCaptcha = Stored(record->currentWrongCaptcha);
  }
  player.SetTimeCaptcha();
  Captures& all = All();
  const auto it = all.find(player.GetUserName());
  if (it == all.end()) {
    // Left in the maze by a capture this server no longer holds (its store was lost): out to the center land.
    const RuntimeLandData* maze = Maze();
    const platform::Vector2 at = player.Position2D();
    if (maze && maze->Contains({KDR::Numeric::RoundToInt(at.x), KDR::Numeric::RoundToInt(at.y)}))
      ReturnFromMaze(player, Capture{});
    return;
  }
  RuntimeLandData* maze = Maze();
  if (UsableMaze(maze)) Wall(*maze);
  if (!UsableMaze(maze) || !PlaceInMaze(player)) {
    // The maze is gone: the capture ends without counting.
    Warn(player.GetUserName() + " was captured, but the maze is gone: the capture is dropped");
    const Capture capture = it->second;
    all.erase(it);
    Store();
    ReturnFromMaze(player, capture);
    return;
  }
  it->second.sinceUpdate = 0;
  player.TargetOnCaptchaReconnect(it->second.maxDuration, it->second.timeLeft);
  Watch(player);
}

void CaptchaWatch::OnDestroy() {
  // The player leaves (or the capture ended): the time left as a restarted server resumes it. Written
  // here rather than with every report, to keep the store's writes to a few per capture.
  Store();
}

void CaptchaWatch::Update() {
  if (!platform::NetworkServer::active()) return;
  if (PlayerBehavior* player = GetComponent<PlayerBehavior>()) Tick(*player, platform::Time::deltaTime());
}

}  // namespace PlayerCaptcha
