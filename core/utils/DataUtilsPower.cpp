/*
 * Converts stat values to power points and back through a divisor per stat type, and makes up
 * names for bots. Both conversions first ask whether the type counts for power at all, then look
 * up its divisor, so a change to either switch affects both directions alike. Bot names join an
 * entry of a fixed table with a random number; the two public forms differ only in where the draws
 * come from.
 */
#include "core/utils/DataUtilsPower.h"

#include "core/utils/DataUtilsCommon.h"
#include "platform/engine/Random.h"

namespace KDR::DataModel::Utils::DataUtils {

using ::KDR::DataModels::BaseModels::StatType;

namespace {

// Used for a type that neither switch lists.
constexpr float kDefaultDivisor = 5;

// Draws the name first and the number second, in separate statements: with one generator passed
// twice, a given seed yields the same result only while that order stands. Range excludes its
// upper bound, so the index stays within 0 to 299.
std::string ComposeBotName(platform::RandomGenerator& pick, platform::RandomGenerator& number) {
  std::string name(BotNames[static_cast<std::size_t>(pick.Range(0, static_cast<int32_t>(BotNames.size())))]);
  // No padding: a draw of 42 after "Hazel" gives "Hazel42".
  name += std::to_string(number.Range(0, 1'000'000'000));
  return name;
}

}  // namespace

// Writes divisor only when it returns true. Both conversions rely on this: they preset the default
// and ignore the result.
bool TryGetPowerDivisor(StatType statType, float& divisor) {
  switch (statType) {
    case StatType::Health: divisor = 50; return true;
    case StatType::Damage: divisor = 7.5f; return true;
    case StatType::Speed: divisor = 0.4f; return true;
    case StatType::InventorySlot:
    case StatType::IngredientSlot: divisor = 1; return true;
    default: return false;
  }
}

// These types are cut off before the divisor lookup, so listing one in TryGetPowerDivisor as well
// would not change its power.
bool IsPowerIgnoredStat(StatType statType) {
  switch (statType) {
    case StatType::HitSpeed:
    case StatType::CraftChance:
    case StatType::SuccessChance:
    case StatType::ClanSlot:
    case StatType::Heal:
    case StatType::Range:
    case StatType::Duration:
    case StatType::Luck:
    case StatType::CoolDown:
    case StatType::NumberTarget:
    case StatType::Radius:
    case StatType::FreezeDoT:
    case StatType::FireDot: return true;
    default: return false;
  }
}

float GetPowerStat(StatType statType, float value) {
  // Must come before the division: Luck has no divisor of its own, so 1000 would otherwise count
  // as 1000 / 5 = 200.
  if (IsPowerIgnoredStat(statType)) return 0;
  float divisor = kDefaultDivisor;
  TryGetPowerDivisor(statType, divisor);
  return value / divisor;
}

// Damage at power 2 gives 7.5 * 2 = 15, which GetPowerStat turns back into 2. An ignored type
// cannot make that round trip, since its value is already dropped on the way to power.
float GetStatValueFromPower(StatType statType, float power) {
  if (IsPowerIgnoredStat(statType)) return 0;
  float divisor = kDefaultDivisor;
  TryGetPowerDivisor(statType, divisor);
  return divisor * power;
}

// The extern declaration in the header gives this const array external linkage and lets
// ComposeBotName use it above. Keep the size and the entries in step: with too few entries it
// still compiles, and the rest become empty names.
const std::array<std::string_view, 300> BotNames = {
    "Aaron",   "Abel",     "Adam",    "Adrian", "Aiden",    "Alan",     "Albert",  "Alden",     "Alex",   "Alfred",
    "Alice",   "Alma",     "Alvin",   "Amber",  "Amelia",   "Amos",     "Andre",   "Angela",    "Anita",  "Anna",
    "Annie",   "Archer",   "Arlo",    "Arthur", "Asher",    "Aubrey",   "Audrey",  "Austin",    "Ava",    "Axel",
    "Bella",   "Benji",    "Bernard", "Beth",   "Bianca",   "Bonnie",   "Boris",   "Brenda",    "Brian",  "Bruce",
    "Bruno",   "Byron",    "Caleb",   "Calvin", "Camila",   "Carla",    "Carmen",  "Casey",     "Cecil",  "Celia",
    "Cedric",  "Chloe",    "Clara",   "Claude", "Cleo",     "Clyde",    "Colin",   "Connor",    "Cora",   "Craig",
    "Cyrus",   "Daisy",    "Damon",   "Daniel", "Daphne",   "Darius",   "Dean",    "Delia",     "Denise", "Derek",
    "Diana",   "Dominic",  "Donna",   "Dora",   "Douglas",  "Dylan",    "Edgar",   "Edith",     "Edwin",  "Eleanor",
    "Elias",   "Eliza",    "Ellis",   "Elmer",  "Elsie",    "Emil",     "Emma",    "Enzo",      "Eric",   "Esther",
    "Ethan",   "Eva",      "Evelyn",  "Ezra",   "Felix",    "Fern",     "Fiona",   "Floyd",     "Frank",  "Freya",
    "Gabriel", "Gavin",    "Gemma",   "George", "Gideon",   "Gloria",   "Gordon",  "Grace",     "Greta",  "Gwen",
    "Hank",    "Harold",   "Harriet", "Hazel",  "Hector",   "Helen",    "Henry",   "Homer",     "Hugo",   "Ian",
    "Ida",     "Igor",     "Irene",   "Iris",   "Isaac",    "Ivan",     "Ivy",     "Jack",      "Jasper", "Jade",
    "Jerome",  "Joan",     "Joel",    "Jonah",  "Josie",    "Jude",     "Julia",   "June",      "Kara",   "Keith",
    "Kelvin",  "Kira",     "Lana",    "Lars",   "Laura",    "Leah",     "Leo",     "Leon",      "Lila",   "Linus",
    "Lois",    "Lorna",    "Lucas",   "Lucy",   "Luna",     "Mabel",    "Magnus",  "Malcolm",   "Marcus", "Margot",
    "Mario",   "Martha",   "Mason",   "Maya",   "Miles",    "Milo",     "Mira",    "Molly",     "Nadia",  "Nathan",
    "Nell",    "Nina",     "Noah",    "Nora",   "Olive",    "Oliver",   "Omar",    "Opal",      "Oscar",  "Otto",
    "Owen",    "Pearl",    "Penny",   "Peter",  "Phoebe",   "Quinn",    "Ralph",   "Ruby",      "Rufus",  "Sadie",
    "Silas",   "Stella",   "Tessa",   "Theo",   "Vera",     "Wade",     "Wendy",   "Xavier",    "Yara",   "Zane",
    "Zoe",     "Abbott",   "Adler",   "Ashby",  "Casey",    "Barker",   "Baxter",  "Bishop",    "Bolton", "Bowman",
    "Brooks",  "Dean",     "Burton",  "Carver", "Chandler", "Cobb",     "Dalton",  "Dawson",    "Ellis",  "Dixon",
    "Draper",  "Ellison",  "Farley",  "Fisher", "Fowler",   "Grace",    "Garner",  "Gibson",    "Hadley", "Harlow",
    "Hawkins", "Holt",     "Hazel",   "Hudson", "Keller",   "Kendall",  "Lambert", "Lawson",    "Lowell", "Ivy",
    "Maddox",  "Marsh",    "Merritt", "Norris", "Osborne",  "Palmer",   "Jade",    "Pruitt",    "Ramsey", "Reeves",
    "Rowe",    "Sawyer",   "Sexton",  "June",   "Shaw",     "Slater",   "Stanton", "Sutton",    "Thorne", "Tucker",
    "Mason",   "Vance",    "Walsh",   "Warner", "Webb",     "Whitaker", "Wilder",  "Miles",     "Yates",  "York",
    "Garrett", "Holloway", "Pierce",  "Crane",  "Owen",     "Foster",   "Gray",    "Hale",      "Knight", "Mercer",
    "Nash",    "Quinn",    "Porter",  "Quincy", "Rhodes",   "Sloane",   "Tate",    "Underwood", "Wade",   "Ward",
    "Wolfe",   "Bentley",  "Colby",   "Harper", "Ingram",   "Leon",     "Jarvis",  "Kirby",     "Lyle",   "Monroe",
};

// The caller's generator serves both draws, so a seeded one gives repeatable names.
std::string GetRandomBotName(platform::RandomGenerator& rng) { return ComposeBotName(rng, rng); }

std::string GetRandomBotName() {
  platform::RandomGenerator pick(detail::ClockSeed());
  // Seeded apart from the first, so the number does not follow from the name.
  platform::RandomGenerator number(detail::ClockSeed() ^ 0x9E3779B9u);
  return ComposeBotName(pick, number);
}

}  // namespace KDR::DataModel::Utils::DataUtils
