/*
 * Builds the directory path for a run after two separate defences. ValidateRunId first limits the
 * ID's length and characters, then Build normalizes the joined path and checks that it still lies
 * below the root. The second step matters because dots are allowed characters, so an ID can pass
 * the first and still point elsewhere.
 */
#include "tools/e2e/LocalE2ERunPath.h"

#include <clocale>
#include <cwctype>
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/e2e/TestingErrors.h"
#include "tools/e2e/TextChecks.h"

namespace Corvane::Testing {
namespace {

namespace fs = std::filesystem;

// The code points of UTF-8 text; nothing for a malformed sequence.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      return std::nullopt;
    }
    // The last continuation byte sits at i + extra, so a two-byte lead at index 4 of a 5-byte text
    // is refused before the loop reads past the end.
    if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Indexed by the number of continuation bytes, this refuses overlong forms: C0 AF decodes to
    // 0x2F, below the two-byte minimum of 0x80.
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Unicode letters and digits, whatever the process locale: the character tables of C.UTF-8.
bool IsLetterOrDigit(char32_t cp) {
  if (cp < 0x80) return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  // Created once, at the first non-ASCII character. If the locale cannot be had, every non-ASCII
  // letter is refused.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return utf8 && iswalnum_l(static_cast<wint_t>(cp), utf8);
}

void Invalid(const char* message, const char* param) { throw InvalidArgumentError(message, param); }

}  // namespace

void LocalE2ERunPath::ValidateRunId(std::string_view runId) {
  if (TextChecks::IsBlank(runId)) Invalid("A local E2E run ID is required.", "runId");
  const auto points = DecodeUtf8(runId);
  // Malformed text has no code points to count, so its bytes are measured instead; if short
  // enough, it still fails the character check below.
  std::size_t units = 0;
  if (points)
    for (char32_t cp : *points) units += cp > 0xFFFF ? 2 : 1;
  else
    units = runId.size();
  if (units > kMaxRunIdLength) Invalid("The local E2E run ID must not exceed 96 characters.", "runId");
  bool allowed = points.has_value();
  if (points)
    for (char32_t cp : *points)
      if (!(IsLetterOrDigit(cp) || cp == '-' || cp == '.' || cp == '_')) allowed = false;
  if (!allowed) Invalid("The local E2E run ID may contain only letters, numbers, dash, underscore, and dot.", "runId");
}

std::string LocalE2ERunPath::Build(std::string_view projectRoot, std::string_view runId) {
  if (TextChecks::IsBlank(projectRoot)) Invalid("A Vesper project root is required.", "projectRoot");
  ValidateRunId(runId);
  std::string root = (fs::absolute(fs::path(projectRoot)) / "TestResults" / "LocalE2E").lexically_normal().string();
  while (root.size() > 1 && (root.back() == '/' || root.back() == '\\')) root.pop_back();
  // An ID of ".." normalizes to the parent of the root and fails the prefix test; "." leaves just
  // the root with its separator, which the size test catches.
  const std::string candidate = (fs::path(root) / fs::path(runId)).lexically_normal().string();
  const std::string prefix = root + static_cast<char>(fs::path::preferred_separator);
  if (candidate.compare(0, prefix.size(), prefix) != 0 || candidate.size() == prefix.size())
    Invalid("The run directory must remain inside TestResults/LocalE2E.", "runId");
  return candidate;
}

}  // namespace Corvane::Testing
