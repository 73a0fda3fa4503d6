#pragma once
// Locks, jail and player roles. Who may act comes from the caller's role in the server's records,
// never from the client: royal guards, moderators and administrators may jail, moderators and
// administrators may lock an account, only administrators set roles, and nobody acts on
// themselves or on a player of their own role or above. Every change writes an audit record.
// Served by ServeModerationCalls() at start-up.
#include <cstdint>
#include <string>
#include <string_view>

#include "characters/PlayerJail.h"
#include "core/utils/EnumNames.h"
#include "data/records/CharacterKinds.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

struct ModerationCommands {
  using CharacterRole = KDR::DataModels::BaseModels::CharacterRole;
  using BannedReason = KDR::DataModels::BaseModels::BannedReason;

  // The longest lock or sentence one command gives (the client offers 1, 3, 6 and 12 hours).
  static constexpr int32_t kMaxHours = 24 * 30;

  // ---- rules
  static bool MayJail(CharacterRole caller) {
    return caller == CharacterRole::RoyalGuard || caller >= CharacterRole::Mod;
  }
  static bool MayLock(CharacterRole caller) { return caller >= CharacterRole::Mod; }
  static bool IsValidHours(int32_t hours) { return hours > 0 && hours <= kMaxHours; }
  // Server: jails the user for `hours` more hours (the record's sentence, jailId, an online player
  // moved into the jail) and audits it; false, changing nothing, for an unknown user, staff, a
  // character in the beginner land or hours out of range. The record is queued, not yet stored.
  static bool LogicLockJail(KDR::DataModels::BaseModels::IDataHub& hub, const std::string& user, int32_t hours,
                            BannedReason bannedReason, int32_t jailId, std::string_view byWhom);

  // The jailed player's notice: dialog 767, the reason in the highlight colour ("Admin" when
  // blank, angle brackets made full-width so it opens no tag), a new line, dialog 768, the hours.
  static std::string JailNoticeText(std::string_view reason, int32_t hour, std::string_view colourHex,
                                    std::string_view dialog767, std::string_view dialog768);

  // ---- client requests (sent only while connected)
  static void RequestLockPlayer(PlayerBehavior& player, int32_t apiToken, const std::string& user, int32_t hours);
  static void RequestLockJail(PlayerBehavior& player, int32_t apiToken, const std::string& user, int32_t hours);
  static void RequestGetPlayerRole(PlayerBehavior& player, int32_t apiToken);
  static void RequestSetPlayerRole(PlayerBehavior& player, int32_t apiToken, const std::string& targetUsername,
                                   CharacterRole characterRole);

  // ---- server
  static void LockPlayer(PlayerBehavior& player, int32_t apiToken, platform::Str user, int32_t hours);
  static void LockJail(PlayerBehavior& player, int32_t apiToken, platform::Str user, int32_t hours);
  static void GetPlayerRole(PlayerBehavior& player, int32_t apiToken);
  // A refusal answers with the target's role unchanged.
  static void SetPlayerRole(PlayerBehavior& player, int32_t apiToken, platform::Str targetUsername,
                            CharacterRole characterRole);

  // ---- client
  static void ReceiveLockPlayer(PlayerBehavior& player, platform::RemoteClient* target, bool success);
  static void ReceiveOnLockJail(PlayerBehavior& player, platform::RemoteClient* target, platform::Str reason,
                                int32_t hour);
  static void ReceiveGetPlayerRole(PlayerBehavior& player, platform::RemoteClient* target, CharacterRole role);
  static void ReceiveSetPlayerRole(PlayerBehavior& player, platform::RemoteClient* target, platform::Str targetUsername,
                                   CharacterRole role);
};

// The player-object calls of moderation, served once per process.
void ServeModerationCalls();
