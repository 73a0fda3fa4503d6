/*
 * Typed chat text runs through one pipeline here: decode to code points under a raw cap, strip
 * tags, drop leftover brackets and controls, trim, cut, trim again, re-encode. Working on code
 * points while counting UTF-16 units lets a cut fall between whole characters. The send limiter
 * holds the only changing state: a hash table by key and a multimap by time that refer to each
 * other's entries, so both must change together under one lock. The static entry points use the
 * table of the current engine context.
 */
#include "social/chat/ChatAuthorityRules.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "core/utils/Culture.h"
#include "core/utils/Regex.h"
#include "core/utils/Utf8.h"
#include "platform/engine/ContextLocal.h"

namespace {

using KDR::Culture::IsWhiteSpace;

std::size_t Utf16Units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

bool IsChatControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Decoding stops at the cap, so a huge input costs no more than maxUnits allows. The reserve is
// enough either way, since a code point takes at least one byte and at least one unit.
std::vector<char32_t> DecodeChatText(std::string_view text, std::size_t maxUnits) {
  std::vector<char32_t> out;
  out.reserve(text.size() < maxUnits ? text.size() : maxUnits);
  std::size_t units = 0, pos = 0;
  while (pos < text.size()) {
    const char32_t c = KDR::Utf8::Next(text, pos);
    // A pair that the cut would halve goes whole: a lone surrogate has no UTF-8 form.
    if (units + Utf16Units(c) > maxUnits) break;
    units += Utf16Units(c);
    out.push_back(c);
  }
  return out;
}

// Removes every "<...>" without angle brackets inside, again and again until none is left. Each
// ">" closes the nearest "<" still open before it, so one pass with a stack of open "<" gives what
// the repeated removal gives.
void RemoveRichTextTags(std::vector<char32_t>& text) {
  // Holds the output index of each open "<". For "a<b<c>d>e" the first ">" rewinds the output to 3
  // and the second to 1, which leaves "ae". The output index never passes the read position, so
  // the text can be rewritten in place.
  std::vector<std::size_t> open;
  std::size_t out = 0;
  for (char32_t c : text) {
    if (c == U'>' && !open.empty()) {
      out = open.back();
      open.pop_back();
      continue;
    }
    if (c == U'<') open.push_back(out);
    text[out++] = c;
  }
  text.resize(out);
}

void TrimChatEnd(std::vector<char32_t>& text) {
  while (!text.empty() && IsWhiteSpace(text.back())) text.pop_back();
}

const KDR::Regex& PositionSuffix() {
  static const KDR::Regex pattern(R"(\[-?\d{1,9},-?\d{1,9}\]$)");
  return pattern;
}

}  // namespace

bool ChatAuthorityRules::TrySanitize(std::string_view text, platform::Str& clean) {
  clean = nullptr;
  if (text.empty()) return false;
  std::vector<char32_t> chars = DecodeChatText(text, MaxRawLength);
  RemoveRichTextTags(chars);
  // Runs after the tag removal, which needs the brackets to find its tags. A bracket still here
  // has no partner, as in "a < b", and goes without the text around it.
  std::erase_if(
      chars, [](char32_t c) { return c == U'<' || c == U'>' || IsChatControl(c) || c == U'\u2028' || c == U'\u2029'; });
  std::size_t first = 0;
  while (first < chars.size() && IsWhiteSpace(chars[first])) ++first;
  chars.erase(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(first));
  TrimChatEnd(chars);
  // Counted after trimming, so blanks at the start use up none of the limit.
  std::size_t units = 0, keep = 0;
  for (; keep < chars.size(); ++keep) {
    // A pair starting at unit 199 would end past the limit: the cut stops before it.
    if (units + Utf16Units(chars[keep]) > static_cast<std::size_t>(MaxMessageLength)) break;
    units += Utf16Units(chars[keep]);
  }
  // The cut may land just after a blank inside the text, which the first trim could not reach.
  if (keep < chars.size()) {
    chars.resize(keep);
    TrimChatEnd(chars);
  }
  if (chars.empty()) return false;
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) KDR::Utf8::Append(out, c);
  clean = std::move(out);
  return true;
}

ChatAuthorityRules::ChatID ChatAuthorityRules::ResolveChatId(ChatID requested, ChatID channelDefault,
                                                             const platform::Str& cleanText) {
  // "meet at [12,-5]" keeps the position kind; "[12,-5] now" or a ten-digit coordinate falls back
  // to the channel's kind.
  if (requested == ChatID::PlayerPosition && !cleanText.IsNull() && PositionSuffix().IsMatch(cleanText))
    return ChatID::PlayerPosition;
  return channelDefault;
}

bool ChatAuthorityRules::TryNormalizeBubble(ChatID chatId, std::string_view text, platform::Str& normalized) {
  normalized = nullptr;
  if (!IsAllowedBubbleChatId(chatId) || text.empty()) return false;
  if (chatId == ChatID::Local) return TrySanitize(text, normalized);
  if (text.size() > static_cast<std::size_t>(MaxEmoteLength)) return false;
  // The length check allows at most 11 digits, so the 64-bit sum cannot overflow and the range is
  // tested once at the end: "007" gives "7", "2147483648" is refused.
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > std::numeric_limits<int32_t>::max()) return false;
  normalized = std::to_string(value);
  return true;
}

bool ChatAuthorityRules::IsPlausibleFriendTarget(std::string_view senderUserName, std::string_view targetUserName) {
  if (KDR::Culture::Trim(targetUserName).empty()) return false;
  if (KDR::Utf8::Utf16Length(targetUserName) > static_cast<std::size_t>(MaxAccountNameLength)) return false;
  return senderUserName != targetUserName;
}

std::optional<std::string> ChatAuthorityRules::FindFriendUserName(const std::vector<std::string>* friendUserNames,
                                                                  std::string_view targetUserName) {
  if (!friendUserNames || KDR::Culture::Trim(targetUserName).empty()) return std::nullopt;
  const std::string target = KDR::Culture::ToUpper(targetUserName);
  for (const std::string& name : *friendUserNames)
    if (!name.empty() && KDR::Culture::ToUpper(name) == target) return name;
  return std::nullopt;
}

// ---- send slots

ChatAuthorityRules::SendSlots& ChatAuthorityRules::ContextSendSlots() {
  // Each engine context gets its own table, so the same account name on two servers does not share
  // a slot.
  static const platform::ContextLocal<SendSlots> slots;
  return slots.Get();
}

bool ChatAuthorityRules::TryAcquireSendSlot(std::string_view userName, double now, bool bubble) {
  return ContextSendSlots().TryAcquire(userName, now, bubble);
}

void ChatAuthorityRules::ResetSendSlot(std::string_view userName) { ContextSendSlots().Reset(userName); }

bool ChatAuthorityRules::SendSlots::TryAcquire(std::string_view userName, double now, bool bubble) {
  // A clock that reads no number cannot order the slots.
  if (userName.empty() || !std::isfinite(now)) return false;
  std::string key(userName);
  if (bubble) key += kBubbleSlotSuffix;
  const double interval = bubble ? MinSecondsBetweenBubbles : MinSecondsBetweenMessages;
  std::lock_guard lock(gate_);
  auto it = lastSent_.find(key);
  // A refusal leaves the stored time alone, so repeated attempts do not lengthen the wait. With a
  // bubble granted at 10.0, one at 10.4 is refused and one at 10.5 passes.
  if (it != lastSent_.end() && now >= it->second.time && now - it->second.time < interval) return false;
  if (lastSent_.size() >= static_cast<std::size_t>(PruneThreshold)) {
    // Pruning may erase the very entry that was just found, so the iterator is looked up again
    // before use.
    Prune(now);
    it = lastSent_.find(key);
  }
  if (it == lastSent_.end())
    it = lastSent_.emplace(std::move(key), Entry{}).first;
  else
    byTime_.erase(it->second.position);
  it->second.time = now;
  // The index points at the key inside the hash table's node. Rehashing an unordered_map does not
  // move its nodes, so the pointer holds until the entry is erased.
  it->second.position = byTime_.emplace(now, &it->first);
  return true;
}

void ChatAuthorityRules::SendSlots::Reset(std::string_view userName) {
  if (userName.empty()) return;
  std::lock_guard lock(gate_);
  Erase(std::string(userName));
  Erase(std::string(userName) + std::string(kBubbleSlotSuffix));
}

std::size_t ChatAuthorityRules::SendSlots::Count() const {
  std::lock_guard lock(gate_);
  return lastSent_.size();
}

// Expects gate_ to be held already; the mutex is not recursive, so locking here would deadlock the
// callers.
void ChatAuthorityRules::SendSlots::Erase(const std::string& key) {
  auto it = lastSent_.find(key);
  if (it == lastSent_.end()) return;
  // The position is stored in the table entry, so it has to be used before that entry is
  // destroyed.
  byTime_.erase(it->second.position);
  lastSent_.erase(it);
}

void ChatAuthorityRules::SendSlots::Prune(double now) {
  // Entries of exactly PruneAgeSeconds stay.
  while (!byTime_.empty() && now - byTime_.begin()->first > PruneAgeSeconds) {
    // Copied because Erase destroys the string that the index points to. With now at 500, an entry
    // of 379 goes and one of 380 stays.
    const std::string key = *byTime_.begin()->second;
    Erase(key);
  }
  // Times ahead of the clock sit at the end of the index, so this pass works backwards from there.
  while (!byTime_.empty() && std::prev(byTime_.end())->first > now) {
    const std::string key = *std::prev(byTime_.end())->second;
    Erase(key);
  }
}
