/*
 * Adds up the sizes of network messages and renders the sums as text. Awake subscribes to the
 * diagnostics, and each message reaches Count, which adds its size to the table of message names
 * and, for commands, calls and entity states, to a finer table as well. The finer tables therefore
 * break down bytes that the message table already holds and must not be added on top of it.
 * Samples arrive through their own methods and stay outside the totals. The reports only read the
 * tables.
 */
#include "net/NetworkTracker.h"

#include <algorithm>

#include "core/time/DateTimeFormat.h"
#include "core/utils/Numeric.h"
#include "net/NetworkInfoProvider.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkMessages.h"

using KDR::Numeric::FormatText;

namespace {

const platform::ContextLocal<platform::Ref<NetworkTracker>> currentTracker;

// The period is counted in frames and equals real minutes only at 60 frames a second; at 30, an
// interval of 1 reports every two minutes.
constexpr int64_t kFramesPerMinute = 3600;

double Kilobytes(uint64_t bytes) { return static_cast<double>(bytes) / 1024.0; }
// A percentage: 256 of 1024 bytes gives 25. A total of zero, possible when the counted sizes are
// all zero, gives 0 instead of a division by zero.
double Share(uint64_t part, uint64_t total) { return total == 0 ? 0.0 : static_cast<double>(part) * 100.0 / total; }
std::string Now() { return KDR::Time::FormatDateTime(platform::DateTime::Now(), "yyyy-MM-dd HH:mm:ss"); }

// Largest first; equal ones in name order.
template <class V, class Bytes>
std::vector<std::pair<std::string, V>> ByBytes(const std::map<std::string, V>& table, Bytes bytes) {
  std::vector<std::pair<std::string, V>> rows(table.begin(), table.end());
  // The rows come out of the map in name order, and the stable sort keeps that order among equal
  // sizes; a plain sort could shuffle them between reports.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const auto& a, const auto& b) { return bytes(a.second) > bytes(b.second); });
  return rows;
}

// The two overloads let Total sum both kinds of table.
uint64_t BytesOf(uint64_t v) { return v; }
uint64_t BytesOf(const NetworkTracker::CountAndBytes& v) { return v.bytes; }

template <class V>
uint64_t Total(const std::map<std::string, V>& table) {
  uint64_t sum = 0;
  for (const auto& [name, v] : table) sum += BytesOf(v);
  return sum;
}

void AddSample(std::map<std::string, NetworkTracker::CountAndBytes>& table, std::string_view name, int32_t size) {
  auto& entry = table[std::string(name)];
  ++entry.count;
  // The sign is tested before the cast, because -1 as an unsigned 64-bit value would add an
  // enormous number. The message itself is still counted.
  if (size > 0) entry.bytes += static_cast<uint64_t>(size);
}

// totalFormat receives the bytes as {0} and the kilobytes as {1}. An empty table still prints its
// total line with zeros, unlike the two functions below.
void AppendMessages(std::string& out, const std::map<std::string, uint64_t>& table, std::string_view totalFormat) {
  const uint64_t total = Total(table);
  for (const auto& [name, bytes] : ByBytes(table, [](uint64_t b) { return b; }))
    out += FormatText("  {0}: {1} bytes (~{2:F2} KB) [{3:F2}%]\n", name, bytes, Kilobytes(bytes), Share(bytes, total));
  out += FormatText(totalFormat, total, Kilobytes(total));
  out += '\n';
}

// An empty table adds nothing to the report, not even the heading. The percentages refer to this
// table's own total, not to all traffic in that direction.
void AppendCounted(std::string& out, const std::map<std::string, NetworkTracker::CountAndBytes>& table,
                   std::string_view heading, std::string_view totalFormat) {
  if (table.empty()) return;
  const uint64_t total = Total(table);
  out.append(heading).append("\n");
  for (const auto& [name, v] : ByBytes(table, [](const NetworkTracker::CountAndBytes& c) { return c.bytes; }))
    out += FormatText("    {0}: {1} msg, {2} bytes [{3:F2}%]\n", name, v.count, v.bytes, Share(v.bytes, total));
  out += FormatText(totalFormat, total);
  out += '\n';
}

void AppendEntityState(std::string& out, const std::map<std::string, uint64_t>& table, std::string_view heading) {
  if (table.empty()) return;
  const uint64_t total = Total(table);
  out.append(heading).append("\n");
  for (const auto& [name, bytes] : ByBytes(table, [](uint64_t b) { return b; }))
    out += FormatText("    {0}: {1} bytes [{2:F2}%]\n", name, bytes, Share(bytes, total));
  out += FormatText("    EntityState Total: {0} bytes\n", total);
}

}  // namespace

NetworkTracker* NetworkTracker::Instance() { return currentTracker.Get().get(); }

void NetworkTracker::Awake() {
  currentTracker.Set(this);
  inListener_ =
      platform::NetworkDiagnostics::AddInListener([this](const platform::NetworkMessageInfo& m) { OnInMessage(m); });
  outListener_ =
      platform::NetworkDiagnostics::AddOutListener([this](const platform::NetworkMessageInfo& m) { OnOutMessage(m); });
}

void NetworkTracker::OnDestroy() {
  // Both listeners capture this tracker, so they must be gone before it is.
  platform::NetworkDiagnostics::RemoveListener(inListener_);
  platform::NetworkDiagnostics::RemoveListener(outListener_);
}

void NetworkTracker::Update() {
  if (logIntervalInMinutes < 1) return;
  // Widened before the multiplication, since an interval above 596523 minutes would overflow 32
  // bits.
  const int64_t period = static_cast<int64_t>(logIntervalInMinutes) * kFramesPerMinute;
  // An interval of 2 makes a period of 7200 frames, with reports at frames 7200, 14400 and so on.
  if (platform::Time::frameCount() % period == 0) LogDetailedTracking();
}

// Samples are recorded whether or not tracking is on; only Count looks at that switch.
void NetworkTracker::AddOutSampleMessage(std::string_view messageName, int32_t messageSize) {
  AddSample(_outSample, messageName, messageSize);
}

void NetworkTracker::AddInSampleMessage(std::string_view messageName, int32_t messageSize) {
  AddSample(_inSample, messageName, messageSize);
}

void NetworkTracker::OnInMessage(const platform::NetworkMessageInfo& message) { Count(message, true); }
void NetworkTracker::OnOutMessage(const platform::NetworkMessageInfo& message) { Count(message, false); }

// A name found once is kept, so later messages about the object are filed under the same name even
// after it is renamed or gone. A failed lookup is not stored, so an id that is unknown now can
// still get its name once the object is spawned. The returned reference stays valid while the
// table grows, because map entries do not move.
const std::string& NetworkTracker::ObjectName(uint32_t netId) {
  if (auto it = _objectNameLookup.find(netId); it != _objectNameLookup.end()) return it->second;
  static const std::string unknown = "Unknown";
  platform::NetworkIdentity* identity = NetworkInfoProvider::GetNetworkIdentity(netId);
  if (!identity) return unknown;
  return _objectNameLookup.emplace(netId, identity->gameObject().name()).first->second;
}

void NetworkTracker::Count(const platform::NetworkMessageInfo& message, bool incoming) {
  if (!tracking) return;
  using platform::NetworkMessages;
  // The id in the fallback name keeps different unnamed message types in separate rows.
  const std::string name =
      message.messageName.empty() ? "Unknown message " + std::to_string(message.messageId) : message.messageName;
  // The size is that of the whole payload, including the message id at its front.
  const uint64_t size = message.message.size();
  (incoming ? _in : _out)[name] += size;
  const uint16_t id = message.messageId;
  if (id == NetworkMessages::Id<platform::CommandMessage>() || id == NetworkMessages::Id<platform::RpcMessage>()) {
    const bool command = id == NetworkMessages::Id<platform::CommandMessage>();
    auto& table = command ? (incoming ? _inCmd : _outCmd) : (incoming ? _inRPC : _outRPC);
    // A call that cannot be identified is filed under the fallback name, so its bytes still appear
    // in the command or RPC total.
    auto& entry = table[NetworkInfoProvider::GetRpcName(message)];
    ++entry.count;
    entry.bytes += size;
  } else if (id == NetworkMessages::Id<platform::EntityStateMessage>()) {
    // A state message too short to hold an object id is missing from this table, though its bytes
    // are already in the message table.
    if (auto netId = NetworkInfoProvider::GetNetId(message))
      (incoming ? _inEntityStateTotal : _outEntityStateTotal)[ObjectName(*netId)] += size;
  }
  // The other tables grow with the number of distinct names, this one with every message.
  if (trackingRaw) (incoming ? _inRaw : _outRaw)[name].push_back({name, message.channel, message.message.size(), 1});
}

std::string NetworkTracker::GetSimpleLog() const {
  // Summing the message tables is enough, because command, RPC and entity-state bytes are already
  // part of them.
  const uint64_t in = Total(_in), out = Total(_out);
  return FormatText("[{0}] NetworkTracker: Total In = {1} bytes (~{2:F2} KB),", Now(), in, Kilobytes(in)) +
         FormatText(" Total Out = {0} bytes (~{1:F2} KB)", out, Kilobytes(out));
}

std::string NetworkTracker::GetDetailedLog() const {
  std::string out = FormatText("[{0}] - NetworkTracker Detailed Log:\n", Now());
  out += "Incoming Messages:\n";
  AppendMessages(out, _in, "  Total In: {0} bytes ({1:F2} KB)");
  AppendCounted(out, _inCmd, "  - Incoming Command:", "    Cmd Total: {0} bytes");
  AppendCounted(out, _inRPC, "  - Incoming RPC:", "    RPC Total: {0} bytes");
  AppendEntityState(out, _inEntityStateTotal, "  - Incoming EntityState:");
  AppendCounted(out, _inSample, "  - Incoming Samples:", "    Sample Total: {0} bytes");
  out += "Outgoing Messages:\n";
  AppendMessages(out, _out, "  Total Out: {0} bytes ({1:F2} KB)");
  AppendCounted(out, _outCmd, "  - Outgoing Command:", "    Cmd Total: {0} bytes");
  AppendCounted(out, _outRPC, "  - Outgoing RPC:", "    RPC Total: {0} bytes");
  AppendEntityState(out, _outEntityStateTotal, "  - Outgoing EntityState:");
  AppendCounted(out, _outSample, "  - Outgoing Samples:", "    Samples Total: {0} bytes");
  // There is always a line feed to remove, since AppendMessages ends with one even for an empty
  // table and the functions after it add either nothing or whole lines.
  out.pop_back();  // the last line feed
  return out;
}

// Taking the report as a member pointer lets both log functions share one check for a missing
// tracker.
void NetworkTracker::LogReport(std::string (NetworkTracker::*report)() const) {
  if (NetworkTracker* tracker = Instance())
    platform::Debug::Log((tracker->*report)());
  else
    platform::Debug::LogError("NetworkTracker.Instance is null.");
}

void NetworkTracker::LogSimpleTracking() { LogReport(&NetworkTracker::GetSimpleLog); }
void NetworkTracker::LogDetailedTracking() { LogReport(&NetworkTracker::GetDetailedLog); }
