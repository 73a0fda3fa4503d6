/*
 * Wraps a parsed JSON object and reads its members as typed values. Text enters through
 * ParseOrThrow or Parse; the typed readers then look a key up through Find, treat a missing key
 * and a JSON null alike as no value, and throw TaskDetailError through Wrong when a value is
 * present but does not convert. Nested objects come back from ObjectList as separate TaskDetail
 * objects.
 */
#include "server/admin/TaskDetail.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/records/Json.h"

namespace server::admin {

struct TaskDetail::Impl {
  platform::Json json;
};

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

const platform::Json* Find(const platform::Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  // An exact match wins over one that differs only in case: with members Id and id, asking for id
  // gives the latter. The pointer refers into the object, so it must not be kept past a change to
  // it.
  if (auto it = object.find(std::string(key)); it != object.end()) return &*it;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (SameIgnoringCase(it.key(), key)) return &*it;
  return nullptr;
}

[[noreturn]] void Wrong(std::string_view key, std::string_view expected) {
  throw TaskDetailError("the value of '" + std::string(key) + "' is not " + std::string(expected));
}

std::optional<int64_t> ReadLong(const platform::Json& value, std::string_view key) {
  if (value.is_number_integer()) {
    // An unsigned value above INT64_MAX would not fit the signed result, so it is refused before
    // the conversion.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) Wrong(key, "a number");
    return value.get<int64_t>();
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Accepts 3.0 as 3 and refuses 3.5. NaN fails the first test because it is unequal to itself,
    // infinity fails the second, and the 9.2e18 bound lies just under 2^63, so the cast below
    // stays in range.
    if (std::floor(d) != d || std::abs(d) > 9.2e18) Wrong(key, "a whole number");
    return static_cast<int64_t>(d);
  }
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(text.begin());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    int64_t out = 0;
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), out);
    // std::from_chars stops at the first character it cannot use, so 12a leaves end short of the
    // text's end and is refused; a number too large for 64 bits is refused through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) Wrong(key, "a whole number");
    return out;
  }
  Wrong(key, "a whole number");
}

}  // namespace

TaskDetail::TaskDetail(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TaskDetail::TaskDetail(const TaskDetail& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
TaskDetail& TaskDetail::operator=(const TaskDetail& other) {
  if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
  return *this;
}
// The moves and the destructor are defaulted here, where Impl is complete, because deleting an
// Impl needs its full definition. A moved-from object holds no Impl, so it may only be destroyed
// or assigned to.
TaskDetail::TaskDetail(TaskDetail&&) noexcept = default;
TaskDetail& TaskDetail::operator=(TaskDetail&&) noexcept = default;
TaskDetail::~TaskDetail() = default;

std::optional<TaskDetail> TaskDetail::ParseOrThrow(std::string_view text) {
  bool blank = true;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
  // Blank text counts as no detail, not as malformed JSON.
  if (blank) return std::nullopt;
  platform::Json json;
  try {
    json = platform::ParseJson(text);
  } catch (const std::exception& e) {
    throw TaskDetailError(e.what());
  }
  // Valid JSON of another kind, such as [1] or null, also yields none.
  if (!json.is_object()) return std::nullopt;
  auto impl = std::make_unique<Impl>();
  impl->json = std::move(json);
  return TaskDetail(std::move(impl));
}

// Malformed text gives none here as well; a caller that must tell it from blank text needs
// ParseOrThrow.
std::optional<TaskDetail> TaskDetail::Parse(std::string_view text) {
  try {
    return ParseOrThrow(text);
  } catch (const TaskDetailError&) {
    return std::nullopt;
  }
}

// True even for a member whose value is null, where HasValue is false.
bool TaskDetail::Has(std::string_view key) const { return Find(impl_->json, key) != nullptr; }

bool TaskDetail::HasValue(std::string_view key) const {
  const platform::Json* value = Find(impl_->json, key);
  return value && !value->is_null();
}

bool TaskDetail::IsString(std::string_view key) const {
  const platform::Json* value = Find(impl_->json, key);
  return value && value->is_string();
}

std::optional<int64_t> TaskDetail::Long(std::string_view key) const {
  const platform::Json* value = Find(impl_->json, key);
  if (!value || value->is_null()) return std::nullopt;
  return ReadLong(*value, key);
}

std::optional<int32_t> TaskDetail::Int(std::string_view key) const {
  std::optional<int64_t> value = Long(key);
  if (!value) return std::nullopt;
  // Checked before narrowing, so 3000000000 throws instead of wrapping to a negative number.
  if (*value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
    Wrong(key, "a 32-bit number");
  return static_cast<int32_t>(*value);
}

std::optional<float> TaskDetail::Float(std::string_view key) const {
  const platform::Json* value = Find(impl_->json, key);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_number()) return static_cast<float>(value->get<double>());
  if (value->is_string()) {
    const std::string text = value->get<std::string>();
    float out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // std::from_chars also reads inf and nan, hence the finite test.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(out))
      Wrong(key, "a number");
    return out;
  }
  Wrong(key, "a number");
}

std::optional<bool> TaskDetail::Bool(std::string_view key) const {
  const platform::Json* value = Find(impl_->json, key);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_string()) {
    const std::string text = value->get<std::string>();
    if (SameIgnoringCase(text, "true")) return true;
    if (SameIgnoringCase(text, "false")) return false;
  }
  // Numbers end here too: 1 and 0 are not read as booleans.
  Wrong(key, "true or false");
}

std::optional<std::string> TaskDetail::Text(std::string_view key) const {
  const platform::Json* value = Find(impl_->json, key);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  // Gives the JSON spelling, so the number 12 becomes the text 12.
  if (value->is_number() || value->is_boolean()) return value->dump();
  Wrong(key, "a text");
}

std::optional<std::vector<std::string>> TaskDetail::TextList(std::string_view key) const {
  const platform::Json* value = Find(impl_->json, key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_array()) Wrong(key, "a list");
  std::vector<std::string> out;
  for (const auto& entry : *value) {
    // A null entry becomes an empty text, so the positions still match the list; a number throws,
    // unlike in Text.
    if (entry.is_null())
      out.emplace_back();
    else if (entry.is_string())
      out.push_back(entry.get<std::string>());
    else
      Wrong(key, "a list of texts");
  }
  return out;
}

std::optional<std::vector<std::optional<TaskDetail>>> TaskDetail::ObjectList(std::string_view key) const {
  const platform::Json* value = Find(impl_->json, key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_array()) Wrong(key, "a list");
  std::vector<std::optional<TaskDetail>> out;
  for (const auto& entry : *value) {
    // A null entry keeps its place as an empty optional.
    if (entry.is_null()) {
      out.emplace_back();
      continue;
    }
    if (!entry.is_object()) Wrong(key, "a list of objects");
    auto impl = std::make_unique<Impl>();
    // Copies the entry, so the result stays usable after this object is gone.
    impl->json = entry;
    out.emplace_back(TaskDetail(std::move(impl)));
  }
  return out;
}

// Written from the parsed tree, so the spacing may differ from the text that was parsed.
std::string TaskDetail::Dump() const { return impl_->json.dump(); }

}  // namespace server::admin
