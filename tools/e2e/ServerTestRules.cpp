/*
 * Judges test-command arguments through ordered checks in which the first refusal wins. The role
 * check asks for the Dev server, then for an account the settings name, and only then reads the
 * role. The gear check goes through card, parameters, stat text and inventory room in that order.
 * Role and stat names are trimmed and matched without regard to case, and tester text is passed
 * through Safe before a refusal quotes it. Output arguments are reset at the start, so a refusal
 * leaves None or an empty list in them.
 */
#include "tools/e2e/ServerTestRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/utils/Culture.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "platform/engine/Engine.h"

using KDR::DataModels::BaseModels::EquipmentType;
using KDR::DataModels::BaseModels::RareType;
using KDR::DataModels::BaseModels::StatType;

namespace {

// A setting without a value reads as empty text. For the account list that means no names, so
// ValidateSetOwnRole then refuses everyone.
std::string Setting(const char* name) {
  auto value = platform::Engine::Current().environment().GetVariable(name);
  return value ? *value : std::string();
}

std::string Lower(std::string_view s) { return KDR::Culture::ToLower(s); }

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && Lower(s.substr(0, prefix.size())) == Lower(prefix);
}

bool EndsWithIgnoreCase(std::string_view s, std::string_view suffix) {
  // Without the size test, the subtraction would wrap around for a text shorter than the suffix
  // and substr would throw.
  return s.size() >= suffix.size() && Lower(s.substr(s.size() - suffix.size())) == Lower(suffix);
}

// Characters as the tester typed them: a UTF-8 sequence is one.
std::size_t CharacterCount(std::string_view s) {
  // Counts the bytes that are not of the form 10xxxxxx, which are the continuation bytes, so a
  // two-byte letter adds one.
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool IsBlank(std::string_view s) { return KDR::Culture::Trim(s).empty(); }

// A float as the invariant culture reads one: white space around it, a sign, a decimal point and
// an exponent; nothing else (no hexadecimal, no thousands separators).
std::optional<float> ParseInvariantFloat(std::string_view text) {
  const std::string t(KDR::Culture::Trim(text));
  if (t.empty()) return std::nullopt;
  // This filter must come before strtof, which would also accept "inf", "nan" and "0x10".
  for (char c : t)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
      return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(t.c_str(), &end);
  // strtof stops at the first thing it cannot use: "1.5.2" ends after 1.5 and "1e" after 1, so
  // both are refused for their leftovers.
  if (end != t.c_str() + t.size()) return std::nullopt;
  // A number too large for a float, such as 1e99, comes back as infinity; the caller has to test
  // for that.
  return v;
}

}  // namespace

// ---- clock and role

std::string ServerTestClockRules::RoleAccountPrefix() { return Setting("GAME_TEST_ACCOUNT_PREFIX"); }

std::vector<std::string> ServerTestClockRules::RoleAccounts() {
  std::vector<std::string> names;
  const std::string list = Setting("GAME_TEST_ROLE_ACCOUNTS");
  std::size_t start = 0;
  while (start <= list.size()) {
    // A missing comma is turned into the end of the list, so the last name is taken too and start
    // then moves past the end, which stops the loop. A list of "a, ,b," gives a and b.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view name = KDR::Culture::Trim(std::string_view(list).substr(start, comma - start));
    if (!name.empty()) names.emplace_back(name);
    start = comma + 1;
  }
  return names;
}

// Makes tester text fit to quote in a refusal: at most 24 characters, with control characters
// shown as '?'. It copies whole UTF-8 sequences, so the cut does not split a character.
std::string ServerTestClockRules::Safe(std::string_view text) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A sequence broken off at the end of the text is shortened to the bytes that exist, which
    // keeps the reads below in bounds.
    length = std::min(length, text.size() - i);
    if (characters++ == 24) break;
    // U+0080 to U+009F are control characters too, encoded as C2 80 to C2 9F. C2 A0, the no-break
    // space, is kept.
    const bool c1Control = c == 0xC2 && length == 2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c < 0x20 || c == 0x7F || c1Control)
      out += '?';
    else
      out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

Refusal ServerTestClockRules::ValidateDevServer(std::string_view serverId) {
  if (serverId == RoleServerId) return std::nullopt;
  return "test command is only allowed on server Dev";
}

Refusal ServerTestClockRules::ValidateUtcOffsetMinutes(int64_t minutes) {
  // Both ends pass. The limit of 64800 minutes is 45 days of 1440 minutes, so 64801 is refused.
  if (minutes >= -MaxUtcOffsetMinutes && minutes <= MaxUtcOffsetMinutes) return std::nullopt;
  return "minutes out of range -" + std::to_string(MaxUtcOffsetMinutes) + ".." + std::to_string(MaxUtcOffsetMinutes);
}

Refusal ServerTestClockRules::ValidateSetOwnRole(std::string_view roleName, std::string_view serverId,
                                                 std::string_view userName, ServerTestOwnRole& role) {
  // Set before any check, so a caller that overlooks the refusal finds no role to apply.
  role = ServerTestOwnRole::None;
  if (Refusal refusal = ValidateDevServer(serverId)) return refusal;
  const std::string prefix = RoleAccountPrefix();
  const std::vector<std::string> allowed = RoleAccounts();
  // The prefix and suffix ignore case, but the list match is exact, so an account must be spelled
  // just as in the setting.
  if (userName.empty() || !StartsWithIgnoreCase(userName, prefix) || !EndsWithIgnoreCase(userName, RoleAccountSuffix) ||
      std::find(allowed.begin(), allowed.end(), userName) == allowed.end())
    return "role Command is only for " + prefix + "*_Dev test accounts";
  // The length is measured before trimming, so blanks around the name count towards the 16
  // characters.
  if (!IsBlank(roleName) && CharacterCount(roleName) <= static_cast<std::size_t>(MaxRoleNameLength)) {
    const std::string name = Lower(KDR::Culture::Trim(roleName));
    if (name == "mod" || name == "moderator") {
      role = ServerTestOwnRole::Mod;
      return std::nullopt;
    }
    if (name == "player") {
      role = ServerTestOwnRole::Player;
      return std::nullopt;
    }
  }
  return "unknown role " + Safe(roleName);
}

Refusal ServerTestClockRules::ValidateChaosScheduleConfig(int32_t configId, bool configExists, bool configIsChaos) {
  // Zero passes whatever the two flags say, so callers need no config for it. A negative ID is
  // refused even if the flag claims it exists.
  if (configId == 0) return std::nullopt;
  if (configId < 0 || !configExists) return "unknown game event config " + std::to_string(configId);
  if (!configIsChaos) return "game event config " + std::to_string(configId) + " is not a Chaos (x3 Diamond) config";
  return std::nullopt;
}

// ---- crafted gear

const std::vector<EquipmentType>& ServerTestCraftedGearRules::CraftableGearTypes() {
  // ValidateCard spells out these names in its refusal text, so a change here needs the same
  // change there.
  static const std::vector<EquipmentType> types = {EquipmentType::Helmet, EquipmentType::Cloth,   EquipmentType::Boot,
                                                   EquipmentType::Back,   EquipmentType::Weapons, EquipmentType::Horse,
                                                   EquipmentType::Pet};
  return types;
}

const std::vector<StatType>& ServerTestCraftedGearRules::AllowedStats() {
  // TryParseStats recognizes the name of any StatType but refuses those not listed here, so a new
  // stat stays barred from crafted gear until it is added.
  static const std::vector<StatType> stats = {
      StatType::Health,        StatType::Damage,        StatType::Speed,          StatType::Defense,
      StatType::Critical,      StatType::InventorySlot, StatType::IngredientSlot, StatType::CriticalBonus,
      StatType::Dodge,         StatType::Accuracy,      StatType::Luck,           StatType::LifeSteal,
      StatType::Counterattack, StatType::GoldRate,      StatType::DiamondRate,    StatType::IngredientRate,
      StatType::PoisonStat,    StatType::Multitarget,   StatType::FreezeStat,     StatType::FireStat,
      StatType::Wind,          StatType::Summon,        StatType::Invincible,     StatType::Fury};
  return stats;
}

bool ServerTestCraftedGearRules::IsCraftableGearType(EquipmentType equipmentType) {
  const auto& types = CraftableGearTypes();
  return std::find(types.begin(), types.end(), equipmentType) != types.end();
}

bool ServerTestCraftedGearRules::IsAllowedStat(StatType statType) {
  const auto& stats = AllowedStats();
  return std::find(stats.begin(), stats.end(), statType) != stats.end();
}

// Writes the Name=Value list that TryParseStats reads, separated by commas. A null list and an
// empty one both give empty text.
std::string ServerTestCraftedGearRules::Format(const std::vector<ServerTestGearStat>* stats) {
  std::string out;
  if (!stats) return out;
  for (std::size_t i = 0; i < stats->size(); ++i) {
    if (i) out += ',';
    out += KDR::EnumName((*stats)[i].statType) + "=" + KDR::Numeric::Format((*stats)[i].value, "0.###");
  }
  return out;
}

Refusal ServerTestCraftedGearRules::ValidateCard(bool cardExists, bool useForCraft, EquipmentType equipmentType) {
  // Existence comes first because the other two arguments describe that card.
  if (!cardExists) return "unknown itemId";
  if (!useForCraft) return "card is not a craft target (useForCraft=false)";
  if (!IsCraftableGearType(equipmentType))
    return "equipment type is not craftable gear (Helmet/Cloth/Boot/Back/Weapons/Horse/Pet)";
  return std::nullopt;
}

Refusal ServerTestCraftedGearRules::ValidateParameters(RareType rareType, int32_t level, int32_t count) {
  // Catches a number cast to RareType that matches none of its values.
  if (!KDR::EnumIsDefined(rareType)) return "unknown rarity";
  if (level < 0 || level > MaxLevel) return "level must be 0.." + std::to_string(MaxLevel);
  if (count < 1 || count > MaxCount) return "count must be 1.." + std::to_string(MaxCount);
  return std::nullopt;
}

// Works on a local list and hands it over only once every entry has passed, so stats is either
// complete or empty.
Refusal ServerTestCraftedGearRules::TryParseStats(std::string_view spec, std::vector<ServerTestGearStat>& stats) {
  stats.clear();
  if (IsBlank(spec)) return "stats is empty";
  if (CharacterCount(spec) > static_cast<std::size_t>(MaxStatSpecLength)) return "stats is too long";
  std::vector<std::string_view> entries;
  std::size_t start = 0;
  // Runs one step past the last character so that the final entry is closed as well. Empty pieces
  // are dropped: "Health=5,,Damage=2;" gives two entries.
  for (std::size_t i = 0; i <= spec.size(); ++i)
    if (i == spec.size() || spec[i] == ',' || spec[i] == ';') {
      if (i > start) entries.push_back(spec.substr(start, i - start));
      start = i + 1;
    }
  // Reached by text made of separators alone, such as ",;", which is not blank but holds no entry.
  if (entries.empty()) return "stats is empty";
  if (entries.size() > static_cast<std::size_t>(MaxStatsPerItem))
    return "too many stats (max " + std::to_string(MaxStatsPerItem) + ")";
  std::vector<ServerTestGearStat> parsed;
  for (std::string_view entry : entries) {
    const std::size_t equals = entry.find('=');
    // Refuses "=5" and "Health=". A second equals sign stays in the value, so "Health=5=6" fails
    // later as a bad number.
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == entry.size())
      return "bad stat entry '" + Safe(KDR::Culture::Trim(entry)) + "' (expected Name=Value)";
    const std::string_view name = KDR::Culture::Trim(entry.substr(0, equals));
    const std::string_view valueText = KDR::Culture::Trim(entry.substr(equals + 1));
    std::optional<StatType> stat;
    // A name that starts with a digit is not looked up, so a stat cannot be chosen by its number.
    if (!name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])))
      for (StatType candidate : KDR::EnumValues<StatType>())
        if (Lower(KDR::EnumName(candidate)) == Lower(name)) {
          stat = candidate;
          break;
        }
    if (!stat) return "unknown stat '" + Safe(name) + "'";
    const std::string statName = KDR::EnumName(*stat);
    if (!IsAllowedStat(*stat)) return "stat '" + statName + "' cannot be on a crafted gear";
    // Compares the resolved stat, not the typed name, so "health=1,Health=2" counts as a
    // duplicate.
    if (std::any_of(parsed.begin(), parsed.end(), [&](const ServerTestGearStat& s) { return s.statType == *stat; }))
      return "duplicate stat '" + statName + "'";
    const std::optional<float> value = ParseInvariantFloat(valueText);
    if (!value || !std::isfinite(*value)) return "bad value for '" + statName + "'";
    // Zero and negative values are refused, while exactly 1000000 passes.
    if (!(*value > 0) || *value > MaxStatValue)
      return "value for '" + statName + "' must be > 0 and <= " + KDR::Numeric::Format(MaxStatValue, "0");
    parsed.push_back({*stat, *value});
  }
  stats = std::move(parsed);
  return std::nullopt;
}

Refusal ServerTestCraftedGearRules::Validate(bool cardExists, bool useForCraft, EquipmentType equipmentType,
                                             RareType rareType, int32_t level, int32_t count, std::string_view statSpec,
                                             int32_t inventoryCount, int32_t inventoryFinalSlots,
                                             std::vector<ServerTestGearStat>& stats) {
  stats.clear();
  if (Refusal r = ValidateCard(cardExists, useForCraft, equipmentType)) return r;
  if (Refusal r = ValidateParameters(rareType, level, count)) return r;
  if (Refusal r = TryParseStats(statSpec, stats)) return r;
  // The stats are already filled in at this point, so this refusal has to empty them again. With
  // 48 of 50 slots used, a count of 2 fits and 3 does not.
  if (!HasRoom(inventoryCount, inventoryFinalSlots, count)) {
    stats.clear();
    return "inventory full";
  }
  return std::nullopt;
}
