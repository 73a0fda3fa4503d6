/*
 * Finds JSON members regardless of letter case and rewrites JSON text for the log with secret
 * values masked. RedactSecretsForLog parses the text and Redact walks the tree, masking by member
 * name; Redact and RedactText call each other, so JSON held inside a string is walked too. Text
 * that does not parse is judged as a whole.
 */
#include "backend/webapi/WebApiJson.h"

#include <array>
#include <cctype>

namespace KDR::Mmo {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative values, which a signed char gives for
  // non-ASCII bytes.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i)
    if (EqualsNoCase(text.substr(i, word.size()), word)) return true;
  return false;
}

constexpr std::array<std::string_view, 9> kSecretMembers = {
    "newPassword", "password", "otp", "passCode", "receiverTokens", "pushToken", "pushNoti", "apiSecretKey", "Api-Key"};
constexpr std::string_view kRedacted = "***";

// Compares whole names: "OTP" matches, "otpCode" does not.
bool IsSecretName(std::string_view name) {
  for (auto secret : kSecretMembers)
    if (EqualsNoCase(name, secret)) return true;
  return false;
}

// Looks anywhere in the text, so it errs towards hiding: "hotpot" counts because it contains
// "otp".
bool MentionsSecret(std::string_view text) {
  for (auto secret : kSecretMembers)
    if (ContainsNoCase(text, secret)) return true;
  return false;
}

void Redact(platform::Json& j, int depth);

// A text that is itself JSON (a task detail) is redacted inside and written back.
void RedactText(platform::Json& j, int depth) {
  // Refers to the string inside j, so it must not be read after j is assigned.
  const auto& s = j.get_ref<const std::string&>();
  std::size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || (s[first] != '{' && s[first] != '[')) return;
  try {
    platform::Json inner = platform::ParseJson(s);
    Redact(inner, depth + 1);
    j = inner.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  } catch (...) {
    if (MentionsSecret(s)) j = std::string(kRedacted);
  }
}

void Redact(platform::Json& j, int depth) {
  if (depth > 16) return;
  if (j.is_object()) {
    // A key/value pair whose key names a secret ({"key": "otp", "value": "123456"}).
    bool secretPair = false;
    // Looked up before the loop because "value" may stand ahead of "key" in the object.
    if (auto key = j.find("key");
        key != j.end() && key->is_string() && IsSecretName(key->get_ref<const std::string&>()))
      secretPair = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (IsSecretName(it.key()) || (secretPair && EqualsNoCase(it.key(), "value"))) {
        // Null stays null; anything else, even a whole object or array, becomes "***" without
        // being walked.
        if (!it.value().is_null()) it.value() = std::string(kRedacted);
      } else {
        Redact(it.value(), depth + 1);
      }
    }
  } else if (j.is_array()) {
    for (auto& item : j) Redact(item, depth + 1);
  } else if (j.is_string()) {
    RedactText(j, depth);
  }
}

}  // namespace

const platform::Json* FindMember(const platform::Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  // An exact match wins over an earlier member that differs only in case. The pointer returned
  // leads into the object and is good only while that lives unchanged.
  if (auto it = object.find(std::string(name)); it != object.end()) return &*it;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (EqualsNoCase(it.key(), name)) return &it.value();
  return nullptr;
}

std::string RedactSecretsForLog(std::string_view text) {
  try {
    platform::Json j = platform::ParseJson(text);
    Redact(j, 0);
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    return j.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  } catch (...) {
    if (MentionsSecret(text)) return "<withheld: " + std::to_string(text.size()) + " bytes>";
    return std::string(text);
  }
}

}  // namespace KDR::Mmo
