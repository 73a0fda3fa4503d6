/*
 * Reads JSON text forward once through simdjson's on-demand parser and hands values to callbacks
 * as they are met. The text is copied into padded memory between two added brackets, so the root
 * is the first element of an outer array on both entry paths: Run drives one callback over the
 * whole document, while the array reader keeps its iterators in State and hands out one element
 * per call. Values point at parser objects owned by the walk and share the document's depth count.
 * Parser errors become JsonTextError inside the walk, and the entry points add the byte position.
 */
#include "platform/records/FastJsonValue.h"

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

namespace od = simdjson::ondemand;

od::value& ValueOf(void* value) { return *static_cast<od::value*>(value); }

// The parser's own texts name the fault, never the text's content.
[[noreturn]] void Fail(simdjson::error_code error) { throw JsonTextError(simdjson::error_message(error)); }

// A getter used on a value of another kind also fails here, as a JsonTextError, so a caller that
// must tell a wrong form from broken text looks at GetKind first.
template <class T>
T Take(simdjson::simdjson_result<T>&& result) {
  T out{};
  if (auto error = std::move(result).get(out)) Fail(error);
  return out;
}

// The null literal checked whole: the parser's kind comes from its first letter alone.
void CheckNull(od::value& value) {
  if (!Take(value.is_null())) throw JsonTextError("not a JSON value");
}

[[noreturn]] void TooDeep() {
  throw JsonTextError("nested deeper than " + std::to_string(FastJsonDocument::kMaxDepth));
}

// Reads scalars through their getters because the on-demand parser checks a value only when it is
// read; stepping over one would let a malformed number or literal pass. depth counts the
// containers already entered: with kMaxDepth at 128, a container met at depth 127 is the 128th and
// is read, while one met at depth 128 throws.
void SkipValue(od::value& value, int depth) {
  switch (Take(value.type())) {
    case od::json_type::null: return CheckNull(value);
    case od::json_type::boolean: (void)Take(value.get_bool()); return;
    case od::json_type::string: (void)Take(value.get_string()); return;
    case od::json_type::number: (void)Take(value.get_number()); return;
    case od::json_type::array:
      if (depth >= FastJsonDocument::kMaxDepth) TooDeep();
      for (auto element : Take(value.get_array())) {
        od::value item = Take(std::move(element));
        SkipValue(item, depth + 1);
      }
      return;
    case od::json_type::object:
      if (depth >= FastJsonDocument::kMaxDepth) TooDeep();
      for (auto field : Take(value.get_object())) {
        od::field member = Take(std::move(field));
        (void)Take(member.unescaped_key());
        SkipValue(member.value(), depth + 1);
      }
      return;
  }
}

Json TreeOf(od::value& value, int depth) {
  switch (Take(value.type())) {
    case od::json_type::null: return nullptr;
    case od::json_type::boolean: return Take(value.get_bool());
    case od::json_type::string: return std::string(Take(value.get_string()));
    case od::json_type::number:
      // 5 is signed, 9223372036854775808 is one past the int64 range and so unsigned, and 1.0 or
      // 1e2 takes the default branch as a double.
      switch (Take(value.get_number_type())) {
        case od::number_type::signed_integer: return Take(value.get_int64());
        case od::number_type::unsigned_integer: return Take(value.get_uint64());
        default: return Take(value.get_double());
      }
    case od::json_type::array: {
      if (depth >= FastJsonDocument::kMaxDepth) TooDeep();
      Json out = Json::array();
      for (auto element : Take(value.get_array())) {
        od::value item = Take(std::move(element));
        out.push_back(TreeOf(item, depth + 1));
      }
      return out;
    }
    case od::json_type::object: {
      if (depth >= FastJsonDocument::kMaxDepth) TooDeep();
      Json out = Json::object();
      for (auto field : Take(value.get_object())) {
        od::field member = Take(std::move(field));
        std::string key(Take(member.unescaped_key()));
        // A repeated member overwrites the earlier one: {"a":1,"a":2} gives a tree where a is 2.
        out[std::move(key)] = TreeOf(member.value(), depth + 1);
      }
      return out;
    }
  }
  throw JsonTextError("not a JSON value");
}

}  // namespace

// Judges by the value's first character and leaves it unread, so a getter can still follow. The
// kind alone does not prove the value well formed.
FastJsonValue::Kind FastJsonValue::GetKind() {
  switch (Take(ValueOf(value_).type())) {
    case od::json_type::null: return Kind::Null;
    case od::json_type::boolean: return Kind::Bool;
    case od::json_type::number: return Kind::Number;
    case od::json_type::string: return Kind::String;
    case od::json_type::array: return Kind::Array;
    case od::json_type::object: return Kind::Object;
  }
  throw JsonReadError("not valid JSON");
}

bool FastJsonValue::GetBool() { return Take(ValueOf(value_).get_bool()); }

FastJsonValue::NumberKind FastJsonValue::GetNumberKind() {
  switch (Take(ValueOf(value_).get_number_type())) {
    case od::number_type::signed_integer: return NumberKind::Signed;
    case od::number_type::unsigned_integer: return NumberKind::Unsigned;
    default: return NumberKind::Float;
  }
}

// Only the output matching the returned kind is written; the other two keep what the caller put
// there.
FastJsonValue::NumberKind FastJsonValue::GetNumber(int64_t& asSigned, uint64_t& asUnsigned, double& asDouble) {
  od::number number;
  // A value the one-pass read refuses (an integer beyond 64 bits) is read as before, kind first;
  // the failed read moved nothing.
  if (ValueOf(value_).get_number().get(number) != simdjson::SUCCESS) {
    const NumberKind kind = GetNumberKind();
    if (kind == NumberKind::Signed)
      asSigned = GetInt64();
    else if (kind == NumberKind::Unsigned)
      asUnsigned = GetUint64();
    else
      asDouble = GetDouble();
    return kind;
  }
  switch (number.get_number_type()) {
    case od::number_type::signed_integer: asSigned = number.get_int64(); return NumberKind::Signed;
    case od::number_type::unsigned_integer: asUnsigned = number.get_uint64(); return NumberKind::Unsigned;
    default: asDouble = number.get_double(); return NumberKind::Float;
  }
}

int64_t FastJsonValue::GetInt64() { return Take(ValueOf(value_).get_int64()); }
uint64_t FastJsonValue::GetUint64() { return Take(ValueOf(value_).get_uint64()); }
double FastJsonValue::GetDouble() { return Take(ValueOf(value_).get_double()); }
std::string_view FastJsonValue::GetString() { return Take(ValueOf(value_).get_string()); }

// Starts from the depth of the walk around it, so the limit holds across both: under 100 open
// containers, the tree may nest 28 more.
Json FastJsonValue::ToJson() { return TreeOf(ValueOf(value_), document_->depth_); }
void FastJsonValue::Skip() { SkipValue(ValueOf(value_), document_->depth_); }

// The view points into the document's padded copy, not the caller's text. For the first element of
// [ {"a": 1} , 2] the reader stops at the comma, and trimming the blank before it leaves {"a": 1}.
std::string_view FastJsonValue::RawJson() {
  od::value& value = ValueOf(value_);
  const auto type = Take(value.type());
  // A scalar is its one token; the token runs to the next structural character.
  std::string_view token = value.raw_json_token();
  const char* start = token.data();
  const char* end = nullptr;
  // This moves the reader past the value, so the type and the token have to be taken before it.
  SkipValue(value, document_->depth_);
  if (type == od::json_type::array || type == od::json_type::object) {
    // The reader now stands on the token after the value: a comma or the closing bracket of the
    // array or object around it (every root sits inside one, see Run).
    end = Take(value.current_location());
  } else {
    // The token can carry blanks up to the next structural character, which the trim below
    // removes. A string ends in its quote, so blanks inside it are kept.
    end = token.data() + token.size();
  }
  while (end > start && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r')) --end;
  return {start, static_cast<std::size_t>(end - start)};
}

namespace {
// One level deeper for the life of a walk over members or elements.
struct Descent {
  explicit Descent(int& depth) : depth_(depth) {
    // Throwing before the increment keeps the count balanced, because the destructor does not run
    // for an object whose constructor threw. Once constructed, the level is given back even when a
    // callback throws.
    if (depth_ >= FastJsonDocument::kMaxDepth) TooDeep();
    ++depth_;
  }
  ~Descent() { --depth_; }
  Descent(const Descent&) = delete;
  Descent& operator=(const Descent&) = delete;
  int& depth_;
};
}  // namespace

void FastJsonValue::Members(MemberFn fn, void* ctx) {
  Descent descent(document_->depth_);
  for (auto field : Take(ValueOf(value_).get_object())) {
    od::field member = Take(std::move(field));
    // The key is taken before the value because the reader only moves forward.
    const std::string_view key = Take(member.unescaped_key());
    od::value value = member.value();
    // The child points at a local of this loop, so it must not be kept after the callback returns.
    // A value the callback leaves unread is stepped over without its scalars being checked, unless
    // it calls Skip.
    FastJsonValue child(&value, document_);
    fn(ctx, key, child);
  }
}

void FastJsonValue::Elements(ElementFn fn, void* ctx) {
  Descent descent(document_->depth_);
  for (auto element : Take(ValueOf(value_).get_array())) {
    od::value value = Take(std::move(element));
    FastJsonValue child(&value, document_);
    fn(ctx, child);
  }
}

FastJsonDocument::FastJsonDocument() = default;
FastJsonDocument::~FastJsonDocument() = default;

// Prototype calls this once per record type and keeps the number in a static, so a type has the
// same index in every document's own list. The counter is atomic because two types may ask for
// their first number on different threads.
std::size_t FastJsonDocument::NextPrototypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}

void FastJsonDocument::Run(std::string_view text, const std::string* path, RootFn fn, void* ctx) {
  // The text goes inside brackets, so a root of any kind is read as the first element of an array,
  // and anything after it shows as a second element or as trailing bytes.
  simdjson::padded_string padded;
  if (path) {
    std::FILE* file = std::fopen(path->c_str(), "rb");
    if (!file) throw JsonReadError("Cannot read '" + *path + "': " + std::strerror(errno));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
    if (std::fseek(file, 0, SEEK_END) != 0) throw JsonReadError("Cannot read '" + *path + "': " + std::strerror(errno));
    const long size = std::ftell(file);
    if (size < 0) throw JsonReadError("Cannot read '" + *path + "': " + std::strerror(errno));
    std::rewind(file);
    // Two extra bytes hold the brackets, and the file is read straight into its place between
    // them.
    padded = simdjson::padded_string(static_cast<std::size_t>(size) + 2);
    char* data = padded.data();
    const std::size_t got = std::fread(data + 1, 1, static_cast<std::size_t>(size), file);
    if (got != static_cast<std::size_t>(size))
      throw JsonReadError("Cannot read '" + *path + "': it changed while it was read");
    data[0] = '[';
    data[got + 1] = ']';
  } else {
    padded = simdjson::padded_string(text.size() + 2);
    char* data = padded.data();
    data[0] = '[';
    if (!text.empty()) std::memcpy(data + 1, text.data(), text.size());
    data[text.size() + 1] = ']';
  }
  if (padded.size() > simdjson::SIMDJSON_MAXSIZE_BYTES) throw JsonReadError("the text is too large to read");

  od::parser parser;
  // The parser's bound sits two above the walk's: the added outer array takes one level, so the
  // walk's own depth check is reached first.
  if (auto error = parser.allocate(padded.size(), kMaxDepth + 2)) Fail(error);
  od::document document;
  // Where reading stopped, in the caller's text (the bracket before it not counted).
  auto at = [&](std::size_t offset) { return "not valid JSON at byte " + std::to_string(offset) + ": "; };
  // A failure this early has no reading position, so the text's full length is given as the
  // offset.
  if (auto error = parser.iterate(padded).get(document))
    throw JsonTextError(at(padded.size() - 2) + simdjson::error_message(error));
  depth_ = 0;
  try {
    bool read = false;
    for (auto element : Take(document.get_array())) {
      // The text 1,2 becomes [1,2] and is caught here; the text 1] becomes [1]] and is caught by
      // the location check after the loop; an empty text becomes [] and leaves read false.
      if (read) throw JsonTextError("more than one value");
      od::value value = Take(std::move(element));
      FastJsonValue root(&value, this);
      fn(ctx, root);
      read = true;
    }
    if (!read) throw JsonTextError("no value");
    const char* after = nullptr;
    if (document.current_location().get(after) == simdjson::SUCCESS) throw JsonTextError("bytes after the value");
  } catch (const JsonTextError& e) {
    const char* stopped = nullptr;
    // The text's length stands in when the parser has no usable location. Otherwise the opening
    // bracket is taken off, so index 4 of the padded copy is reported as byte 3, and the cap keeps
    // the closing bracket from counting.
    std::size_t offset = padded.size() - 2;
    if (document.current_location().get(stopped) == simdjson::SUCCESS && stopped >= padded.data() + 1)
      offset = std::min<std::size_t>(static_cast<std::size_t>(stopped - padded.data() - 1), padded.size() - 2);
    throw JsonTextError(at(offset) + e.what());
  }
}

struct FastJsonParser::Impl {
  od::parser parser;
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0;
  bool busy = false;

  Impl() {
    // Sets the depth bound with no capacity yet; iterate grows the parser to the size of the text
    // it is given.
    if (auto error = parser.allocate(0, FastJsonDocument::kMaxDepth + 2)) Fail(error);
  }
  // A buffer of at least `size` bytes and the parser's padding after them.
  char* Buffer(std::size_t size) {
    // The buffer only grows, and its old contents are not carried over, so views from an earlier
    // read end with the next one.
    if (capacity < size + simdjson::SIMDJSON_PADDING) {
      capacity = size + simdjson::SIMDJSON_PADDING;
      buffer = std::make_unique<char[]>(capacity);
    }
    return buffer.get();
  }
};

FastJsonParser::FastJsonParser() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
FastJsonParser::~FastJsonParser() = default;

struct FastJsonArrayReader::State {
  // Declared first and so destroyed last, after the document and iterators that use its parser.
  std::unique_ptr<FastJsonParser::Impl> own;
  FastJsonParser::Impl* parsing = nullptr;
  const char* data = nullptr;  // the bracketed text in the parser's buffer
  std::size_t length = 0;
  // The arrays and iterators below refer back to this document, so it must stay at one address
  // between calls.
  od::document document;
  od::array outer;
  od::array_iterator outerAt;
  od::value root;
  od::array elements;
  od::array_iterator at;
  od::array_iterator end;
  bool started = false;
  bool ended = false;
  bool closed = false;  // the outer array checked for a second value

  ~State() {
    // Also runs when the reader's constructor throws, which frees a borrowed parser for the next
    // read. The pointer is still null if the size check threw first.
    if (parsing) parsing->busy = false;
  }
  std::size_t Offset() {
    const char* where = nullptr;
    if (document.current_location().get(where) != simdjson::SUCCESS || where < data + 1) return length - 2;
    return std::min<std::size_t>(static_cast<std::size_t>(where - data - 1), length - 2);
  }
  [[noreturn]] void Rethrow(const JsonTextError& e) {
    throw JsonTextError("not valid JSON at byte " + std::to_string(Offset()) + ": " + e.what());
  }
};

FastJsonArrayReader::FastJsonArrayReader(std::string_view text, FastJsonParser* parser)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  if (text.size() + 2 > simdjson::SIMDJSON_MAXSIZE_BYTES) throw JsonReadError("the text is too large to read");
  // A parser already serving another reader is left alone and a private one is made, since sharing
  // would overwrite the buffer that reader still walks.
  if (parser && !parser->impl().busy) {
    s.parsing = &parser->impl();
  } else {
    s.own = std::make_unique<FastJsonParser::Impl>();
    s.parsing = s.own.get();
  }
  s.parsing->busy = true;
  s.length = text.size() + 2;
  char* data = s.parsing->Buffer(s.length);
  data[0] = '[';
  if (!text.empty()) std::memcpy(data + 1, text.data(), text.size());
  data[text.size() + 1] = ']';
  // A reused buffer may hold bytes of a longer earlier text here, and the parser can load past the
  // end of the current one.
  std::memset(data + s.length, 0, simdjson::SIMDJSON_PADDING);
  s.data = data;
  if (auto error = s.parsing->parser.iterate(data, s.length, s.parsing->capacity).get(s.document))
    throw JsonTextError("not valid JSON at byte " + std::to_string(text.size()) + ": " +
                        simdjson::error_message(error));
  try {
    s.outer = Take(s.document.get_array());
    s.outerAt = Take(s.outer.begin());
    if (s.outerAt == Take(s.outer.end())) throw JsonTextError("no value");
    s.root = Take(*s.outerAt);
    // A null root is consumed at once and marked ended, so the first Next goes straight to the
    // closing checks. Any other root waits, and one that is not an array is refused on that first
    // call.
    if (Take(s.root.type()) == od::json_type::null) {
      CheckNull(s.root);
      null_ = true;
      s.ended = true;
    }
  } catch (const JsonTextError& e) {
    s.Rethrow(e);
  }
}

FastJsonArrayReader::~FastJsonArrayReader() = default;

std::size_t FastJsonArrayReader::Offset() { return state_->Offset(); }

bool FastJsonArrayReader::Advance(ElementFn fn, void* ctx) {
  State& s = *state_;
  try {
    if (!s.started) {
      s.started = true;
      if (!null_) {
        if (Take(s.root.type()) != od::json_type::array) throw JsonReadError("expected an array");
        s.elements = Take(s.root.get_array());
        s.at = Take(s.elements.begin());
        s.end = Take(s.elements.end());
      }
    }
    if (!s.ended && s.at != s.end) {
      od::value value = Take(*s.at);
      {
        // Counts the root array as one level, as Elements does under Run, so both paths accept the
        // same nesting.
        Descent descent(document_.depth_);
        FastJsonValue element(&value, &document_);
        fn(ctx, element);
      }
      // Stepping comes after the callback because it moves past whatever that left unread of the
      // element.
      ++s.at;
      return true;
    }
    s.ended = true;
    if (!s.closed) {
      s.closed = true;
      // The outer iterator may step only once the root is finished, and only once in all; closed
      // guards this, so further calls after the end return false again.
      ++s.outerAt;
      if (s.outerAt != Take(s.outer.end())) throw JsonTextError("more than one value");
    }
    const char* after = nullptr;
    if (s.document.current_location().get(after) == simdjson::SUCCESS) throw JsonTextError("bytes after the value");
    return false;
  } catch (const JsonTextError& e) {
    // Only faults in the text gain a position; a JsonReadError for a wrong form passes through
    // unchanged.
    s.Rethrow(e);
  }
}

}  // namespace platform
