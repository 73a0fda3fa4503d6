/*
 * Implements independent text helpers: a digest, format checks, a reversible XOR scrambler,
 * lenient number parsing, name and CSV splitting. They share no mutable state; the regular
 * expressions are function-local statics, built at the first call and reused. The scrambler
 * applies XorWithKey and then Base64, and unscrambling reverses that order. ReadFromCSVFile calls
 * SplitCsvLine for each line and then turns rows into columns.
 */
#include "core/utils/DataUtilsCommon.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cmath>

#include "core/utils/Base64.h"
#include "core/utils/Culture.h"
#include "core/utils/Errors.h"
#include "core/utils/Regex.h"
#include "core/utils/Utf8.h"
#include "platform/engine/Engine.h"

namespace KDR::DataModel::Utils::DataUtils {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, const unsigned char* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 15]);
  }
}

std::string XorWithKey(std::string_view bytes, std::string_view key) {
  // Empty text comes back before the key is looked at, so it works with an empty key too; the
  // throw below prevents a modulo by zero.
  if (bytes.empty()) return {};
  if (key.empty()) throw std::out_of_range("secretKey is empty");
  std::string out(bytes);
  // The key repeats over the text, and a second pass with the same key undoes the first: 0x41 ^
  // 0x6B is 0x2A, and 0x2A ^ 0x6B is 0x41 again.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
  return out;
}

std::string encrypt(std::string_view plainText, std::string_view key) {
  return Base64::Encode(XorWithKey(plainText, key));
}

std::string decrypt(std::string_view cipherText, std::string_view secretKey) {
  std::string bytes;
  // Decoding comes first, so text that is not Base64 raises FormatError even when the key is
  // empty.
  if (!Base64::TryDecode(cipherText, bytes)) throw FormatError("The input is not a valid Base-64 string.");
  return Utf8::Sanitize(XorWithKey(bytes, secretKey));
}

bool IsNumberWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string Md5Sum(std::string_view strToEncrypt) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &len, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 is not available");
  std::string out;
  out.reserve(32);
  AppendHex(out, digest, len);
  return out;
}

bool IsValidEmail(std::string_view inputEmail) {
  static const Regex kPattern(EmailAddressPattern);
  if (inputEmail.empty() || Utf8::Utf16Length(inputEmail) > static_cast<std::size_t>(MaxEmailAddressLength))
    return false;
  if (Culture::Trim(inputEmail).size() != inputEmail.size()) return false;
  if (!kPattern.IsMatch(inputEmail)) return false;
  // The pattern has matched by now, which guarantees one '@' with characters on both sides;
  // without that, rfind could return npos and front() and back() could read an empty view.
  std::size_t at = inputEmail.rfind('@');
  std::string_view local = inputEmail.substr(0, at);
  std::string_view domain = inputEmail.substr(at + 1);
  if (local.size() > static_cast<std::size_t>(MaxEmailLocalPartLength) || local.front() == '.' || local.back() == '.' ||
      local.find("..") != std::string_view::npos)
    return false;
  std::string_view label;
  for (std::size_t start = 0;;) {
    std::size_t dot = domain.find('.', start);
    label = domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.size() > 63 || (!label.empty() && (label.front() == '-' || label.back() == '-'))) return false;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return label.size() >= 2;
}

bool IsValidFacebookId(std::string_view inputId) {
  static const Regex kPattern("^([0-9]{12,})$");
  return kPattern.IsMatch(inputId);
}

bool IsValidAppleToken(std::string_view inputToken) {
  static const Regex kPattern("^([0-9]{6}\\.[0-9a-f]{32}\\.[0-9]{4})$");
  return kPattern.IsMatch(inputToken);
}

std::string EncryptStringWithKey(std::string_view plainTextString, std::string_view secretKey) {
  return encrypt(plainTextString, secretKey);
}

std::string DecryptStringWithKey(std::string_view cipherText, std::string_view secretKey) {
  return decrypt(cipherText, secretKey);
}

double StringToNum(std::string_view str) {
  std::string s;
  s.reserve(str.size());
  for (char c : str)
    if (c != ',' && c != '.') s.push_back(c);
  std::size_t i = 0, n = s.size();
  while (i < n && IsNumberWhite(s[i])) ++i;
  while (n > i && IsNumberWhite(s[n - 1])) --n;
  bool neg = false, sign = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    sign = true;
    ++i;
  }
  // A trailing sign counts only without a leading one: "5-" is -5, while "-5-" leaves a '-' among
  // the digits and gives 0.
  if (!sign && n > i && (s[n - 1] == '+' || s[n - 1] == '-')) {
    neg = s[n - 1] == '-';
    --n;
  }
  if (i >= n) return 0;
  double v = 0;
  for (std::size_t k = i; k < n; ++k) {
    if (s[k] < '0' || s[k] > '9') return 0;
    v = v * 10 + (s[k] - '0');
  }
  if (v > 7.9228162514264337593543950335e28) return 0;  // beyond the decimal range
  return neg ? -v : v;
}

float RoundUpToDecimalPlace(float number, int decimalPlaces) {
  float p = std::pow(10.0f, static_cast<float>(decimalPlaces));
  // ceil moves towards positive infinity: 1.25 to one place goes through 12.5 and 13 to 1.3, while
  // -1.25 becomes -1.2.
  return std::ceil(number * p) / p;
}

bool CompareFirstCharacters(int n, std::string_view str1, std::string_view str2) {
  if (n < 0) throw std::out_of_range("n");
  if (n == 0) return true;
  // The comparison works in UTF-16 units, so a character beyond U+FFFF counts as two of the n.
  std::u16string a = Utf8::ToUtf16(str1), b = Utf8::ToUtf16(str2);
  std::size_t count = static_cast<std::size_t>(n);
  if (a.size() < count || b.size() < count) return false;
  return a.compare(0, count, b, 0, count) == 0;
}

std::string GenerateGuid() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("no random bytes for a GUID");
  // Fixes the first digit of the third group at 4; the next line limits that of the fourth to 8,
  // 9, a or b.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  std::string out;
  out.reserve(36);
  AppendHex(out, b, 4);
  out.push_back('-');
  AppendHex(out, b + 4, 2);
  out.push_back('-');
  AppendHex(out, b + 6, 2);
  out.push_back('-');
  AppendHex(out, b + 8, 2);
  out.push_back('-');
  AppendHex(out, b + 10, 6);
  return out;
}

std::string CamelCase(std::string_view format) {
  std::string out;
  std::size_t start = 0;
  const auto isSeparator = [](char c) {
    for (char s : Separators)
      if (s == c) return true;
    return false;
  };
  // Runs one step past the last character so that the final piece is handled like one followed by
  // a separator; empty pieces between adjacent separators add nothing.
  for (std::size_t i = 0; i <= format.size(); ++i) {
    if (i < format.size() && !isSeparator(format[i])) continue;
    std::string_view piece = format.substr(start, i - start);
    start = i + 1;
    if (piece.empty()) continue;
    std::size_t pos = 0;
    // Only the first code point changes; the rest is copied as it stands, so "fooBAR_x" becomes
    // "FooBARX".
    Utf8::Append(out, Culture::ToUpper(Utf8::Next(piece, pos)));
    out.append(piece.substr(pos));
  }
  return out;
}

std::vector<std::string> SplitCsvLine(std::string_view line) {
  // An empty field before a comma or line end | a quoted field ("" stays as two characters) |
  // a plain field; each with the comma after it.
  static const Regex kField("(?:(?=[,\\r\\n])|\"(?<q>(?:[^\"]|\"\")+)\"|(?<p>[^,\\r\\n]+)),?", Regex::kExplicitCapture);
  std::vector<std::string> fields;
  for (const auto& m : kField.FindAll(line)) {
    // Group 1 is q and group 2 is p; with neither set the match was an empty field. The line
    // x,,"a,b" gives x, an empty text and a,b, because the quoted alternative is tried before the
    // plain one.
    if (m.groups.size() > 1 && m.groups[1].success)
      fields.push_back(m.groups[1].value);
    else if (m.groups.size() > 2 && m.groups[2].success)
      fields.push_back(m.groups[2].value);
    else
      fields.emplace_back();
  }
  return fields;
}

std::vector<std::vector<platform::Str>> ReadFromCSVFile(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  for (std::size_t start = 0;;) {
    std::size_t lf = text.find('\n', start);
    lines.push_back(
        SplitCsvLine(text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start)));
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  std::size_t width = 0;
  for (const auto& l : lines) width = l.size() > width ? l.size() : width;
  // Sized by the widest line and filled with null, so a field missing from a short line stays
  // null, distinct from an empty one. "a,b\nc" gives grid[0] = {a, c} and grid[1] = {b, null}.
  std::vector<std::vector<platform::Str>> grid(width, std::vector<platform::Str>(lines.size(), platform::Str::Null()));
  for (std::size_t l = 0; l < lines.size(); ++l)
    for (std::size_t f = 0; f < lines[l].size(); ++f) grid[f][l] = lines[l][f];
  return grid;
}

bool IsRunningLocally() {
  auto v = platform::Engine::Current().environment().GetVariable("IS_RUNNING_LOCALLY");
  // An unset variable gives false, and the comparison is case-sensitive.
  return v && *v == "true";
}

}  // namespace KDR::DataModel::Utils::DataUtils
