#include "data/persistence/StoreJournal.h"

#include <stdexcept>

#include "platform/records/FastJsonValue.h"
#include "platform/records/Json.h"

namespace KDR::Persistence {

namespace {

using Kind = platform::FastJsonValue::Kind;

void AppendString(std::string& out, std::string_view text) {
  out += platform::Json(std::string(text)).dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

// Calls `onLine(line, number)` for each whole line; answers the bytes of the whole lines.
template <class Fn>
std::size_t ForEachLine(std::string_view text, Fn&& onLine) {
  std::size_t start = 0;
  std::size_t number = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;
    ++number;
    onLine(text.substr(start, end - start), number, end + 1);
    start = end + 1;
  }
  return start;
}

}  // namespace

void StoreJournal::AppendEntry(std::string& block, std::string_view family, std::string_view key,
                               std::string_view value) {
  block += '[';
  AppendString(block, family);
  block += ',';
  AppendString(block, key);
  block += ',';
  block += value;
  block += "]\n";
}

void StoreJournal::AppendEnd(std::string& block, std::size_t entries) {
  block += '[';
  block += std::to_string(entries);
  block += "]\n";
}

StoreJournal::Read StoreJournal::ReadText(std::string_view text) {
  Read read;
  std::vector<Entry> pending;
  platform::FastJsonParser parser;
  const std::size_t whole = ForEachLine(text, [&](std::string_view line, std::size_t number, std::size_t after) {
    if (line.empty()) return;
    Entry entry;
    int64_t count = -1;
    try {
      platform::FastJsonArrayReader reader(line, &parser);
      int index = 0;
      while (reader.Next([&](platform::FastJsonValue& item) {
        const Kind kind = item.GetKind();
        if (index == 0 && kind == Kind::Number) {
          count = item.GetInt64();
        } else if (index < 2 && kind == Kind::String && count < 0) {
          (index == 0 ? entry.family : entry.key) = std::string(item.GetString());
        } else if (index == 2 && count < 0) {
          entry.value = std::string(item.RawJson());
        } else {
          throw std::runtime_error("not a journal line");
        }
        ++index;
      })) {}
      if (count >= 0 ? index != 1 : index != 3) throw std::runtime_error("not a journal line");
    } catch (const std::exception&) {
      read.damagedLines.push_back(number);
      return;
    }
    if (count < 0) {
      pending.push_back(std::move(entry));
      return;
    }
    for (auto& e : pending) read.entries.push_back(std::move(e));
    pending.clear();
    ++read.commits;
    read.wholeBytes = after;
  });
  read.torn = read.wholeBytes < text.size() || whole < text.size();
  return read;
}

StoreJournal::Read StoreJournal::ReadFamilyText(std::string_view text, std::string_view family) {
  Read read;
  platform::FastJsonParser parser;
  const std::size_t whole = ForEachLine(text, [&](std::string_view line, std::size_t number, std::size_t after) {
    read.wholeBytes = after;
    if (line.empty()) return;
    Entry entry;
    entry.family = std::string(family);
    try {
      platform::FastJsonArrayReader reader(line, &parser);
      int index = 0;
      while (reader.Next([&](platform::FastJsonValue& item) {
        if (index == 0 && item.GetKind() == Kind::String)
          entry.key = std::string(item.GetString());
        else if (index == 1)
          entry.value = std::string(item.RawJson());
        else
          throw std::runtime_error("not a journal line");
        ++index;
      })) {}
      if (index != 2) throw std::runtime_error("not a journal line");
    } catch (const std::exception&) {
      read.damagedLines.push_back(number);
      return;
    }
    read.entries.push_back(std::move(entry));
    ++read.commits;
  });
  read.torn = whole < text.size();
  return read;
}

}  // namespace KDR::Persistence
