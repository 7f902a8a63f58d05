#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numbers/Currency.h"
#include "numbers_support/ExpectFault.h"

namespace {

constexpr std::int64_t kMaxN = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinN = std::numeric_limits<std::int64_t>::min();

TEST(CurrencyFromDouble, RoundsTheExactProductToNearestTiesToEven) {
  const struct {
    double x;
    std::int64_t n;
  } rows[] = {
      {0.0265, 265},  // its double lies just below 0.0265
      {12.34567, 123457},
      {-0.00004, 0},
      {0.00005, 1},     // the double lies just above the tie
      {0.12345, 1235},  // a percent typed as 12.345, divided by 100
      {0.00015, 1},     // the double lies just below: a plain product gives the tie 1.5
      {0.03125, 312},   // 312.5 exactly: a true tie goes to even
      {0.09375, 938},   // 937.5
      {1e14, 1000000000000000000},
      {-922337203685477.5, -9223372036854775000},  // near the bottom of the range
  };
  // Each row again negated: rounding to the nearest is symmetric, so a
  // negative tie (the error of p below a -0.5) is turned away from zero.
  for (const auto& row : rows) {
    EXPECT_EQ(CurrencyFromDouble(row.x).n, row.n) << row.x;
    EXPECT_EQ(CurrencyFromDouble(-row.x).n, -row.n) << -row.x;
  }
}

TEST(CurrencyFromDouble, FaultsOutsideTheRange) {
  ExpectFault(FaultKind::Overflow, [] { CurrencyFromDouble(1e15); });
  ExpectFault(FaultKind::Overflow, [] { CurrencyFromDouble(922337203685477.5808); });
  ExpectFault(FaultKind::Overflow, [] { CurrencyFromDouble(HUGE_VAL); });
  ExpectFault(FaultKind::InvalidOperation, [] { CurrencyFromDouble(std::nan("")); });
}

TEST(CurrencyToDouble, IsTheNearestDoubleAcrossTheRange) {
  EXPECT_EQ(CurrencyToDouble(Currency{265}), 0.0265);
  EXPECT_EQ(CurrencyToDouble(Currency{-32500}), -3.25);
  // Past 2^53 a plain n / 10000.0 rounds twice.
  EXPECT_EQ(CurrencyToDouble(Currency{kMaxN}), 922337203685477.5807);
  EXPECT_EQ(CurrencyToDouble(Currency{kMinN}), -922337203685477.5808);
  EXPECT_EQ(CurrencyToDouble(Currency{9007199254740993}), 900719925474.0993);
}

TEST(CurrencyToSingle, IsTheNearestSingle) {
  EXPECT_EQ(CurrencyToSingle(Currency{20500}), 2.05f);
  EXPECT_EQ(CurrencyToSingle(Currency{12345678}), 1234.5678f);
  EXPECT_EQ(CurrencyToSingle(Currency{kMaxN}), 922337203685477.5807f);
  // Rounding to double first, then to single, would land on the wrong single
  // here: the value lies just above a tie between two singles.
  EXPECT_EQ(CurrencyToSingle(Currency{10000000050000001}), 1000000005000.0001f);
}

TEST(CurrencyArithmetic, IsExactAndFaultsInsteadOfWrapping) {
  EXPECT_EQ(CurrencyMul(Currency{25000}, Currency{8200}).n, 20500);   // 2.5 x 0.82
  EXPECT_EQ(CurrencyMul(Currency{12340}, Currency{56780}).n, 70067);  // 7.006652
  EXPECT_EQ(CurrencyMul(Currency{5}, Currency{1000}).n, 0);           // 0.00005: tie to even
  EXPECT_EQ(CurrencyMul(Currency{15}, Currency{1000}).n, 2);
  EXPECT_EQ(CurrencyMul(Currency{-15}, Currency{1000}).n, -2);
  // The 128-bit product passes the 64-bit range on the way; only the result counts.
  EXPECT_EQ(CurrencyMul(Currency{kMaxN}, Currency{10000}).n, kMaxN);
  EXPECT_EQ(CurrencyMulInteger(Currency{265}, 100).n, 26500);
  EXPECT_EQ(CurrencySub(CurrencyFromInteger(1), Currency{2103}).n, 7897);
  EXPECT_EQ(CurrencyFromInteger(-32768).n, -327680000);

  ExpectFault(FaultKind::Overflow, [] { CurrencyAdd(Currency{kMaxN}, Currency{1}); });
  ExpectFault(FaultKind::Overflow, [] { CurrencySub(Currency{kMinN}, Currency{1}); });
  ExpectFault(FaultKind::Overflow, [] { CurrencyMul(Currency{kMaxN}, Currency{20000}); });
  ExpectFault(FaultKind::Overflow, [] { CurrencyMulInteger(Currency{kMinN}, -1); });
}

TEST(CurrencyCompare, GivesTheExactSign) {
  const struct {
    std::int64_t n;
    double k;
    int sign;
  } rows[] = {
      {0, 0, 0},         {-1, 0, -1},       {100000, 10, 0},  {100001, 10, 1},
      {9999, 1, -1},     {10000, 1, 0},     {265, 0.0265, 1},  // the double 0.0265 is below
      {kMaxN, 1e15, -1}, {kMinN, -1e15, 1},
  };
  for (const auto& row : rows) {
    const int got = CurrencyCompare(Currency{row.n}, row.k);
    EXPECT_EQ((got > 0) - (got < 0), row.sign) << row.n << " vs " << row.k;
  }
}

}  // namespace
