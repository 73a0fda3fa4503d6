/*
 * Prints each message to standard error and passes it to the registered listeners, with one
 * process-wide state behind a single lock. The logging calls all end in Write, which holds that
 * lock throughout, so lines from different threads do not mix. LogCapture is itself a listener: it
 * registers on construction, copies each line under its own mutex and unregisters on destruction.
 */
#include "platform/engine/Debug.h"

#include "platform/engine/TerminalText.h"

#include <cstdio>
#include <map>

namespace platform {

namespace {
struct Console {
  // Recursive: listeners run under the lock (so one being removed never runs afterwards) and may log.
  std::recursive_mutex mutex;
  std::map<int, Debug::Listener> listeners;
  int nextId = 1;
  bool output = true;
};
Console& console() {
  static Console c;
  return c;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "Warning: ";
    case LogLevel::Error: return "Error: ";
    case LogLevel::Exception: return "Exception: ";
  }
  return "";
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
  auto& c = console();
  std::lock_guard lock(c.mutex);
  if (c.output) {
    const std::string shown = TerminalText(message);
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(shown.size()), shown.data());
  }
  // Listeners get the text as passed in, not the TerminalText result, and get it even with output
  // off. The map is ordered by id, so the earliest added is called first.
  for (auto& [id, l] : c.listeners) l(level, message);
}

void Debug::Log(std::string_view m) { Write(LogLevel::Info, m); }
void Debug::LogWarning(std::string_view m) { Write(LogLevel::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogLevel::Error, m); }
void Debug::LogException(std::exception_ptr e) {
  // Rethrowing is how the message behind an exception_ptr is reached; a null pointer logs nothing.
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Write(LogLevel::Exception, ex.what());
  } catch (...) {
    Write(LogLevel::Exception, "unknown exception");
  }
}

int Debug::AddListener(Listener l) {
  auto& c = console();
  std::lock_guard lock(c.mutex);
  int id = c.nextId++;
  c.listeners.emplace(id, std::move(l));
  return id;
}
void Debug::RemoveListener(int id) {
  auto& c = console();
  std::lock_guard lock(c.mutex);
  c.listeners.erase(id);
}
void Debug::SetConsoleOutput(bool on) {
  auto& c = console();
  std::lock_guard lock(c.mutex);
  c.output = on;
}

LogCapture::LogCapture() {
  id_ = Debug::AddListener([this](LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}
// RemoveListener takes the console lock, so it waits for a listener call running on another
// thread; after it, no call can reach the members about to be destroyed.
LogCapture::~LogCapture() { Debug::RemoveListener(id_); }
std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}
std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}
bool LogCapture::Contains(std::string_view f) const { return Count(f) > 0; }
// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
std::size_t LogCapture::Count(std::string_view f) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (auto& l : lines_)
    if (l.text.find(f) != std::string::npos) ++n;
  return n;
}
void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace platform
