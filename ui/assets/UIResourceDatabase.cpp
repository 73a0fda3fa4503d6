/*
 * Turns the JSON text of the UI resources into a database and later answers lookups by key type
 * and value type. FromJson parses the text and hands each named member to a Reader, whose Read
 * overloads are chosen by the member's C++ type and call one another for nested lists, rows and
 * pages. A failure inside a member rejects that whole member but not the database. Lookups then
 * try the tables in turn through TryTable until one has the requested pair of types.
 */
#include "ui/assets/UIResourceDatabase.h"

#include <cmath>
#include <limits>
#include <typeinfo>

#include "platform/engine/Debug.h"
#include "platform/media/Resources.h"
#include "platform/records/Json.h"

namespace {

using platform::Json;
using Sprites = UIResourceDatabase::Sprites;

// Reads one member; a member that does not read is reported and leaves the default in place.
class Reader {
 public:
  explicit Reader(const Json& root) : root_(root) {}

  // An absent member is left alone without a warning; one that is present but malformed is
  // reported.
  template <class V>
  void Member(const char* name, V& out) {
    auto it = root_.find(name);
    if (it == root_.end()) return;
    // Reading goes into a fresh value first, because the list overloads may have stored several
    // items before meeting a bad one. `out` is therefore replaced whole or not at all.
    V value{};
    if (Read(*it, value))
      out = std::move(value);
    else
      platform::Debug::LogWarning(std::string("[UIResourceDatabase] '") + name + "' does not read; left empty");
  }

  static bool Read(const Json& j, platform::SpriteRef& out) {
    // Null counts as a successful read of an empty reference, so one unassigned sprite does not
    // reject the list or table that contains it.
    if (j.is_null()) return true;
    if (!j.is_string()) return false;
    out = platform::Resources::LoadSprite(j.get<std::string>());
    return true;  // a sprite the sheets lack stays empty, as an unassigned field would
  }
  static bool Read(const Json& j, platform::Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    // Alpha starts at 1, so [1, 0.5, 0] becomes the opaque colour (1, 0.5, 0, 1). Components are
    // checked for being finite but are not clamped to 0..1.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      double v = j[i].get<double>();
      if (!std::isfinite(v)) return false;
      c[i] = static_cast<float>(v);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  static bool Read(const Json& j, int32_t& out) {
    // A number written with a fraction, even 3.0, is refused.
    if (!j.is_number_integer()) return false;
    // Taken as 64 bits before the range check, so that 3000000000 is refused instead of being
    // narrowed to some other key or dialog number.
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  static bool Read(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
  template <class E>
  requires std::is_enum_v<E>
  static bool Read(const Json& j, E& out) {
    // Enums are stored as their numbers; a member name given as a string does not read.
    int32_t v = 0;
    if (!Read(j, v)) return false;
    out = static_cast<E>(v);  // a number that names no member is kept as it is
    return true;
  }
  static bool Read(const Json& j, FAQDataSORef& out) {
    if (j.is_null()) return true;
    if (!j.is_object()) return false;
    // Only the name and dialog number are taken from the JSON. The other page fields keep their
    // defaults, and a missing dialogId stays -1.
    auto page = std::make_shared<FAQDataSO>();
    if (auto it = j.find("name"); it != j.end() && !Read(*it, page->name)) return false;
    if (auto it = j.find("dialogId"); it != j.end() && !Read(*it, page->dialogId)) return false;
    out = std::move(page);
    return true;
  }
  template <class V>
  static bool Read(const Json& j, std::vector<V>& out) {
    if (!j.is_array()) return false;
    out.clear();
    for (const Json& item : j) {
      V v{};
      // One bad item fails the list rather than being skipped, since skipping would shift later
      // items, and lists such as rarityColors are read by index.
      if (!Read(item, v)) return false;
      out.push_back(std::move(v));
    }
    return true;
  }
  template <class K, class V>
  static bool Read(const Json& j, GenericUIElements<K, V>& out) {
    if (!j.is_array()) return false;
    out.Icons = platform::List<GenericUIElement<K, V>>();
    for (const Json& row : j) {
      if (!row.is_object()) return false;
      GenericUIElement<K, V> e;
      if (auto it = row.find("Name"); it != row.end() && !Read(*it, e.Name)) return false;
      auto id = row.find("Id");
      // A row must have an Id, as it could not be found without one; Name and Value may be absent,
      // and a missing Value stays at its type's default. A single row without a readable Id
      // rejects the whole table.
      if (id == row.end() || !Read(*id, e.Id)) return false;
      if (auto it = row.find("Value"); it != row.end() && !Read(*it, e.Value)) return false;
      // Rows keep their order and duplicates are not removed, so of two rows with the same Id,
      // Find returns the earlier one.
      out.Icons.push_back(std::move(e));
    }
    return true;
  }
  static bool Read(const Json& j, std::shared_ptr<TooltipAssetManager>& out) {
    if (j.is_null()) return true;
    if (!j.is_object()) return false;
    auto tips = std::make_shared<TooltipAssetManager>();
    if (auto it = j.find("TooltipVipBonusTypeDefault"); it != j.end() && !Read(*it, tips->TooltipVipBonusTypeDefault))
      return false;
    if (auto it = j.find("TooltipVipBonusType"); it != j.end()) {
      GenericUIElements<KDR::DataModels::BaseModels::VipBonusType, FAQDataSORef> rows;
      if (!Read(*it, rows)) return false;
      // emplace does not overwrite, so here too the first row of a repeated Id wins.
      for (auto& row : rows.Icons) tips->TooltipVipBonusType.emplace(row.Id, row.Value);
    }
    out = std::move(tips);
    return true;
  }

 private:
  // Held by reference: the parsed document must outlive the Reader, as it does in FromJson, where
  // both are locals and the document is declared first.
  const Json& root_;
};

// The table of a (key type, value type) pair answers with its value for the key, boxed.
template <class K, class V>
bool TryTable(const GenericUIElements<K, V>& table, const std::any& id, std::type_index valueType, std::any& out) {
  // Both types must match exactly, as any_cast does no conversion: an int32_t key never reaches a
  // table keyed by an enum, even if the numbers agree.
  if (valueType != std::type_index(typeid(V))) return false;
  const K* key = std::any_cast<K>(&id);
  if (!key) return false;
  // The pair is settled here even when the table has no such key. `out` then holds the default
  // value, and returning true stops the search in the other tables.
  out = table.Find(*key);
  return true;
}

}  // namespace

// Null comes back for text that does not parse or whose top level is not an object. An empty
// object is accepted and gives a database with every member at its default.
std::shared_ptr<UIResourceDatabase> UIResourceDatabase::FromJson(std::string_view text) {
  Json j;
  try {
    j = platform::ParseJson(text);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("[UIResourceDatabase] not JSON: ") + e.what());
    return nullptr;
  }
  if (!j.is_object()) return nullptr;
  auto db = std::make_shared<UIResourceDatabase>();
  // From here nothing fails the load as a whole. Each string must match the key in the resource
  // exactly, since a misspelt one looks like an absent member and gives no warning.
  Reader r(j);
  r.Member("TooltipAssetManager", db->tooltipAssetManager);
  r.Member("rarityColors", db->rarityColors);
  r.Member("rarityBackEyeColors", db->rarityBackEyeColors);
  r.Member("rarityEyeColors", db->rarityEyeColors);
  r.Member("rarityHairColors", db->rarityHairColors);
  r.Member("highlightTextColor", db->highlightTextColor);
  r.Member("titleIcon", db->titleIcon);
  r.Member("defaultIcon", db->defaultIcon);
  r.Member("lockIcon", db->lockIcon);
  r.Member("watchIcon", db->watchIcon);
  r.Member("hidenNameIcon", db->hidenNameIcon);
  r.Member("hidenBodyIcon", db->hidenBodyIcon);
  r.Member("zoomCameraNormalIcon", db->zoomCameraNormalIcon);
  r.Member("minimizeIcon", db->minimizeIcon);
  r.Member("careEggPhaseIcon", db->careEggPhaseIcon);
  r.Member("refreshIcon", db->refreshIcon);
  r.Member("ingredientT4", db->ingredientT4);
  r.Member("currencyColors", db->currencyColors);
  r.Member("mobIcons", db->mobIcons);
  r.Member("senderIcons", db->senderIcons);
  r.Member("sourceTypeIcons", db->sourceTypeIcons);
  r.Member("currencyIcons", db->currencyIcons);
  r.Member("currencyDialogs", db->currencyDialogs);
  r.Member("effectStatusIcons", db->effectStatusIcons);
  r.Member("questStatIcons", db->questStatIcons);
  r.Member("equipmentHintIcons", db->equipmentHintIcons);
  r.Member("statIcons", db->statIcons);
  r.Member("eventIcons", db->eventIcons);
  r.Member("eventPanels", db->eventPanels);
  r.Member("captchaIcons", db->captchaIcons);
  r.Member("equipmentTypeDialogs", db->equipmentTypeDialogs);
  r.Member("emoteSprites", db->emoteSprites);
  r.Member("recruitIcons", db->recruitIcons);
  r.Member("loadingBanners", db->loadingBanners);
  r.Member("cosmeticFAQs", db->cosmeticFAQs);
  return db;
}

// The || chain stops at the first table whose type pair matches, so each table needs a pair of its
// own; a second table with the same pair would never be asked. That is why event icons and event
// panels, both sprites, are keyed by two distinct enums. For example, a CurrencyID key reaches
// currencyIcons, currencyDialogs or currencyColors depending on whether a sprite, an int32_t or a
// colour is requested.
std::any UIResourceDatabase::FindUIElementByRuntimeType(const std::any& id, std::type_index valueType) const {
  std::any out;
  if (!id.has_value()) return out;
  // mobIcons is authored but no pair reaches it.
  TryTable(questStatIcons, id, valueType, out) || TryTable(effectStatusIcons, id, valueType, out) ||
      TryTable(equipmentHintIcons, id, valueType, out) || TryTable(statIcons, id, valueType, out) ||
      TryTable(currencyIcons, id, valueType, out) || TryTable(currencyDialogs, id, valueType, out) ||
      TryTable(senderIcons, id, valueType, out) || TryTable(equipmentTypeDialogs, id, valueType, out) ||
      TryTable(eventIcons, id, valueType, out) || TryTable(eventPanels, id, valueType, out) ||
      TryTable(captchaIcons, id, valueType, out) || TryTable(currencyColors, id, valueType, out) ||
      TryTable(sourceTypeIcons, id, valueType, out) || TryTable(emoteSprites, id, valueType, out) ||
      TryTable(recruitIcons, id, valueType, out) || TryTable(loadingBanners, id, valueType, out) ||
      TryTable(cosmeticFAQs, id, valueType, out);
  return out;
}
