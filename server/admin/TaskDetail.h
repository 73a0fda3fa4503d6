#pragma once
// The detail of an admin task: the JSON object of its `taskDetail` text, its members found by name
// regardless of letter case (an exact match first), as the admin API's records are read. A reader
// that meets a value of the wrong kind throws TaskDetailError with a message naming the member.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server::admin {

class TaskDetailError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TaskDetail {
 public:
  // None when the text is empty, "null", malformed or not a JSON object.
  static std::optional<TaskDetail> Parse(std::string_view text);
  // Like Parse, but malformed JSON throws TaskDetailError with the parser's message.
  static std::optional<TaskDetail> ParseOrThrow(std::string_view text);

  TaskDetail(const TaskDetail& other);
  TaskDetail& operator=(const TaskDetail& other);
  TaskDetail(TaskDetail&&) noexcept;
  TaskDetail& operator=(TaskDetail&&) noexcept;
  ~TaskDetail();

  bool Has(std::string_view key) const;
  // Present and not null.
  bool HasValue(std::string_view key) const;
  bool IsString(std::string_view key) const;

  // A whole number that fits 32 bits, or a text that reads as one; none when absent or null.
  std::optional<int32_t> Int(std::string_view key) const;
  std::optional<int64_t> Long(std::string_view key) const;
  std::optional<float> Float(std::string_view key) const;
  // A JSON boolean, or the texts "true"/"false" in any case.
  std::optional<bool> Bool(std::string_view key) const;
  // A text, or a number or boolean as its JSON text; none when absent or null.
  std::optional<std::string> Text(std::string_view key) const;
  // A list of texts (null entries read as empty texts); none when absent or null.
  std::optional<std::vector<std::string>> TextList(std::string_view key) const;
  // The objects of a list member (a null entry is none); none when absent or null.
  std::optional<std::vector<std::optional<TaskDetail>>> ObjectList(std::string_view key) const;

  // The raw JSON text of the whole object.
  std::string Dump() const;

 private:
  struct Impl;
  explicit TaskDetail(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace server::admin
