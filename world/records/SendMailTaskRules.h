#pragma once
// The checks of an admin task that sends mail. The task's text comes from the admin web API, so the
// sender it names is held to the configured system senders (a mail must never appear to come from a
// player or staff member it does not come from), every attached pack is checked before anything is
// sent, and each accepted task is written to the audit log.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace SendMailTaskRules {

// The sender the mail goes out as: the first system sender for an empty text, the text itself when
// it is one of the system senders; none otherwise (and none when no system sender is configured).
std::optional<std::string> ResolveSender(std::string_view requested, std::span<const std::string> systemSenders);

// The refusal text of the first bad pack: "Invalid item quantity: {0}" for a quantity of 0 or less,
// "Invalid itemId: {0}" for a negative item id; none when every pack is sound. Packs are records
// with `itemId` and `quantity`; null entries (held as pointers) are skipped.
template <class Packs>
std::optional<std::string> CheckItemPacks(const Packs& packs) {
  for (const auto& pack : packs) {
    const auto* p = [&] {
      if constexpr (requires { pack.get(); })
        return pack.get();
      else
        return &pack;
    }();
    if (!p) continue;
    if (p->quantity <= 0) return "Invalid item quantity: " + std::to_string(p->quantity);
    if (p->itemId < 0) return "Invalid itemId: " + std::to_string(p->itemId);
  }
  return std::nullopt;
}

// The receivers: empty names skipped; the task's own user name when none is left.
std::vector<std::string> ResolveReceivers(std::span<const std::string> receivers, std::string_view taskUserName);

// One audit line for an accepted task.
void AuditSendMail(std::string_view adminUserName, std::string_view sender, std::span<const std::string> receivers,
                   std::string_view title);

}  // namespace SendMailTaskRules
