#pragma once
// The admin tasks this server has already run, with the outcome it reported, kept in the data
// folder ("executedAdminTasks.json", written through a temporary file renamed into place). A task
// whose completion report was lost comes back from the admin API; the log lets the server report
// it again instead of running it a second time.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace server::admin {

class ExecutedTaskLog {
 public:
  static constexpr const char* kFileName = "executedAdminTasks.json";
  // The newest ids kept; the admin API never re-delivers a task this old.
  static constexpr std::size_t kMaxEntries = 20000;

  // Reads the file of that folder; a missing file starts an empty log, an unreadable one is kept
  // aside ("<file>.unreadable") and the log starts empty.
  explicit ExecutedTaskLog(std::string folder);

  // The status reported for that task, none when it never ran here.
  std::optional<int32_t> Find(int32_t taskId) const;
  // Records the outcome and writes the file before the caller reports it; false (with the reason
  // in `error`) when the file could not be written.
  bool Record(int32_t taskId, int32_t status, std::string& error);
  std::size_t size() const { return statuses_.size(); }
  const std::string& path() const { return path_; }

 private:
  void Load();
  std::string path_;
  std::map<int32_t, int32_t> statuses_;
  std::deque<int32_t> order_;  // oldest first
};

}  // namespace server::admin
