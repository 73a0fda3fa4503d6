/*
 * Pins the numbers, names and default states of the currency and error records by comparing enum
 * members with literal integers and field lists with literal strings. Each test builds its own
 * objects and shares nothing with the others, so their order does not matter. Reordering the
 * fields of CurrencyData or renumbering a checked enum member makes a test fail.
 */
#include <gtest/gtest.h>

#include "data/model/CurrencyData.h"
#include "data/records/ErrorCode.h"
#include "platform/records/Fields.h"

namespace records_currency_error_test {

using namespace KDR::DataModels::BaseModels;

TEST(CurrencyData, DefaultsIdsAndLogText) {
  CurrencyData none;
  EXPECT_EQ(none.value, 0);
  EXPECT_EQ(none.currencyId, 0);
  // Number 0 is itself a currency, so a default amount prints a real name and not a bare number.
  EXPECT_EQ(none.Log(), "0 RealMoney");
  EXPECT_EQ(CurrencyData(100, CurrencyID::Gold).Log(), "100 Gold");
  EXPECT_EQ(CurrencyData(-5, CurrencyID::ClanRaidPoint).Log(), "-5 ClanRaidPoint");
  // A number that names no currency is kept and printed as itself.
  CurrencyData odd(3, 18);
  EXPECT_EQ(static_cast<int32_t>(odd.GetCurrencyType()), 18);
  EXPECT_EQ(odd.Log(), "3 18");
  EXPECT_EQ(CurrencyData(1, 999).Log(), "1 999");
}

TEST(CurrencyData, FixedNumbersAndFieldOrder) {
  const struct {
    CurrencyID id;
    int32_t number;
  } ids[] = {{CurrencyID::QMCoin, 4},        {CurrencyID::LoginPoint, 17},     {CurrencyID::ReviveClan, 19},
             {CurrencyID::ClanCoin, 27},     {CurrencyID::TransferTicket, 39}, {CurrencyID::WerewolfPoint, 53},
             {CurrencyID::ClanRaidPoint, 56}};
  for (const auto& c : ids) EXPECT_EQ(static_cast<int32_t>(c.id), c.number) << KDR::EnumName(c.id);
  EXPECT_EQ(KDR::EnumValues<CurrencyID>().size(), 56u);  // 0 to 56 without the reserved 18
  EXPECT_FALSE(KDR::EnumIsDefined(static_cast<CurrencyID>(18)));

  std::vector<std::string> names;
  CurrencyData c(1, 2);
  platform::ForEachField(c, [&](std::string_view n, const auto&, uint32_t) { names.emplace_back(n); });
  // The lists are compared in order, so swapping the two fields fails just as renaming one does.
  EXPECT_EQ(names, (std::vector<std::string>{"value", "currencyId"}));
}

TEST(Currency, StaticDataRecordHasItsCode) {
  Currency gold;
  gold.Code = "GLD";
  EXPECT_EQ(Currency::RecordName(), "Currency");
  std::vector<std::string> names;
  platform::ForEachField(gold, [&](std::string_view n, const auto&, uint32_t) { names.emplace_back(n); });
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "Code");  // own fields first, then the base's
}

TEST(ErrorCode, NumbersAndCarriers) {
  EXPECT_EQ(static_cast<int32_t>(ErrorCode::Success), 0);
  EXPECT_EQ(static_cast<int32_t>(ErrorCode::UnknownError), 2);
  EXPECT_EQ(static_cast<int32_t>(ErrorCode::IndexOutOfRane), 16);
  EXPECT_EQ(static_cast<int32_t>(ErrorCode::FullClanMember), 103);
  EXPECT_EQ(static_cast<int32_t>(ErrorCode::NotEnoughStandardPointRequire), 125);
  auto all = KDR::EnumValues<ErrorCode>();
  ASSERT_EQ(all.size(), 126u);
  // This relies on EnumValues listing the members in ascending order: with 126 entries, the last
  // index, 125, must hold number 125.
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(all[i]), i);  // no gaps

  TavelError none;
  EXPECT_EQ(none.ErrorCode, ErrorCode::Success);
  EXPECT_TRUE(none.ErrorMessage.IsNull());
  TavelError err(ErrorCode::ItemIsLocked, "locked");
  EXPECT_EQ(err.ErrorCode, ErrorCode::ItemIsLocked);
  EXPECT_EQ(err.ErrorMessage, "locked");

  TavelException plain;
  EXPECT_EQ(plain.ErrorCode, ErrorCode::Success);
  EXPECT_TRUE(plain.ErrorMessage.IsNull());
  // With no message set, what() falls back to a fixed text, while ErrorMessage itself stays null.
  EXPECT_STREQ(plain.what(), "Exception of type 'TavelException' was thrown.");
  try {
    // Catching it as std::exception shows that the type derives from it and that what() gives the
    // message through the base.
    throw TavelException(ErrorCode::InsufficientMoney, "not enough gold");
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "not enough gold");
  }
}

}  // namespace records_currency_error_test
