/*
 * Keeps a map from task id to status for lookups, beside a queue of the same ids in the order they
 * were added, and mirrors both to a JSON file. The constructor loads the file once; after that
 * Find answers from memory and Record rewrites the whole file on each call.
 */
#include "server/admin/ExecutedTaskLog.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/log/BattleManagerLog.h"
#include "platform/records/Json.h"
#include "platform/savefile/AtomicFile.h"

namespace server::admin {

using KDR::DataModels::BaseModels::GameLogType;

ExecutedTaskLog::ExecutedTaskLog(std::string folder)
    : path_((std::filesystem::path(std::move(folder)) / kFileName).string()) {
  Load();
}

void ExecutedTaskLog::Load() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  try {
    const platform::Json json = platform::ParseJson(text.str());
    if (!json.is_array()) throw std::runtime_error("not a list");
    for (const auto& entry : json) {
      const int32_t id = entry.at("id").get<int32_t>();
      const int32_t status = entry.at("status").get<int32_t>();
      // For a repeated id the first entry wins, and the queue takes the id once, which keeps it in
      // step with the map.
      if (statuses_.emplace(id, status).second) order_.push_back(id);
    }
  } catch (const std::exception& e) {
    // Entries read before the failure are dropped too, so a half-read list is not used.
    statuses_.clear();
    order_.clear();
    std::error_code ec;
    std::filesystem::copy_file(path_, path_ + ".unreadable", std::filesystem::copy_options::overwrite_existing, ec);
    BattleManagerLog::Log(GameLogType::Error, "[TaskManagement] The executed task list " + path_ + " does not read (" +
                                                  e.what() + "); kept aside as .unreadable");
  }
}

std::optional<int32_t> ExecutedTaskLog::Find(int32_t taskId) const {
  auto it = statuses_.find(taskId);
  return it == statuses_.end() ? std::nullopt : std::optional<int32_t>(it->second);
}

bool ExecutedTaskLog::Record(int32_t taskId, int32_t status, std::string& error) {
  // A known id keeps its first status and its place in the queue.
  if (statuses_.emplace(taskId, status).second) order_.push_back(taskId);
  // With 20000 ids held, a new one pushes out the front. A longer loaded file is cut down here
  // too, as Load sets no limit.
  while (order_.size() > kMaxEntries) {
    statuses_.erase(order_.front());
    order_.pop_front();
  }
  platform::Json json = platform::Json::array();
  for (int32_t id : order_) json.push_back({{"id", id}, {"status", statuses_.at(id)}});
  try {
    platform::WriteFileAtomic(path_, json.dump());
    return true;
  } catch (const std::exception& e) {
    // The entry stays in memory, so Find still reports it and a later write can save it.
    error = e.what();
    return false;
  }
}

}  // namespace server::admin
