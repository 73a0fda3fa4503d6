/*
 * Polls a log file and warns when newly added text has too many lines with a keyword. Start takes
 * the file's present size as the read offset, so older lines are not counted. Update then runs
 * CheckLog at intervals, which reads from the offset to the end, advances it and counts.
 */
#include "server/services/LogWatcher.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

void LogWatcher::Start() {
  // The engine writes its console to standard error only, so it reports no file.
  logPath = logPathOverride;
  if (logPath.empty()) {
    platform::Debug::LogWarning("[LogWatcher] Không tìm được logPath. Tắt LogWatcher.");
    SetEnabled(false);
    return;
  }
  platform::Debug::Log("[LogWatcher] Watching log: " + logPath);
  std::error_code ec;
  if (std::filesystem::exists(logPath, ec)) {
    const auto size = std::filesystem::file_size(logPath, ec);
    if (!ec) lastFileSize = static_cast<int64_t>(size);
  }
  timer_ = 0;
}

void LogWatcher::Update() {
  timer_ += platform::Time::unscaledDeltaTime();
  if (timer_ < kCheckInterval) return;
  // Dropping the excess instead of carrying it over means one long frame leads to one check, not
  // several.
  timer_ = 0;
  CheckLog();
}

void LogWatcher::CheckLog() {
  std::error_code ec;
  const auto size = std::filesystem::file_size(logPath, ec);
  if (ec) return;
  // A file that shrank was rotated: read it from its start.
  if (static_cast<int64_t>(size) < lastFileSize) lastFileSize = 0;
  std::string text;
  try {
    text = ReadNewLog(logPath, lastFileSize);
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("[LogWatcher] Cannot read ") + logPath + ": " + e.what());
    return;
  }
  // Advances by the bytes read, not by the size queried above, since the file can grow in between:
  // offset 100, size 150 and 60 bytes read give 160.
  lastFileSize += static_cast<int64_t>(text.size());
  lastDetectedCount = CountLinesWithKeyword(text, kKeyword);
  if (lastDetectedCount >= detectThreshold)
    platform::Debug::LogWarning("[LogWatcher] " + std::to_string(lastDetectedCount) + " error lines in the last " +
                                std::to_string(static_cast<int>(kCheckInterval)) + " seconds of " + logPath);
}

int32_t LogWatcher::CountLinesWithKeyword(std::string_view text, std::string_view keyword) {
  if (text.empty()) return 0;
  int32_t count = 0;
  std::size_t start = 0;
  while (true) {
    // "x\ny\n" splits into "x", "y" and an empty last piece, which no non-empty keyword matches.
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find(keyword) != std::string_view::npos) ++count;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return count;
}

std::string LogWatcher::ReadNewLog(const std::string& path, int64_t fromPos) {
  // Binary mode keeps the text's length equal to the bytes consumed, which CheckLog's offset
  // relies on.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  in.seekg(fromPos, std::ios::beg);
  if (!in) throw std::runtime_error("cannot seek in " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
