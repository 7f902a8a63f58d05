#include "numbers/DoubleSteps.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include "numbers_support/ExpectFault.h"

namespace {

TEST(Power, GivesRealPowersAndFaultsWhereThereIsNone) {
  EXPECT_NEAR(Power(1.025, 1.5), 1.037733407, 1e-9);
  EXPECT_EQ(Power(0, 0), 1.0);
  EXPECT_EQ(Power(-3, 0), 1.0);
  EXPECT_EQ(Power(-1.5, 2), 2.25);
  EXPECT_EQ(Power(-0.5, 3), -0.125);
  // A negative base works with whole exponents, but this would be the square root of -0.5, which
  // is not real.
  ExpectFault(FaultKind::InvalidOperation, [] { Power(-0.5, 0.5); });
  ExpectFault(FaultKind::DivisionByZero, [] { Power(0, -1); });
  ExpectFault(FaultKind::Overflow, [] { Power(10, 400); });
}

std::uint64_t BitsOf(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

std::string Hex(std::uint64_t bits) {
  std::ostringstream text;
  text << "0x" << std::hex << bits;
  return text.str();
}

// Bit for bit the double nearest the exact power, on every platform. The
// patterns are worked out without MPFR, by exact rational arithmetic, integer
// square roots or 80-digit logarithms: tests/numbers/power_cases.py prints
// these rows.
TEST(Power, IsTheDoubleNearestTheExactPower) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double b, e;
    std::uint64_t bits;
  } rows[] = {
      // 9267.32 at 4.9 % for 510 days: 20899.57
      {1.049, 17.0, 0x40020aa17f0a53f7},
      // 8633.03 at 2.18 % for 540 days: 12727.68
      {1.0218, 18.0, 0x3ff796bcae700732},
      // 619.47 at 0.47 % for 25140 days: 31515.58
      {1.0047, 838.0, 0x40497002939f9b87},
      // mingw-w64's pow is 2 units off
      {0.44884233507735727, 9.0, 0x3f483a08fac74957},
      // glibc 2.36's pow is 1 unit off
      {1.05379, 4.0, 0x3ff3bafca3cc79df},
      // 45 days at 2.5 %
      {1.025, 1.5, 0x3ff09a8e58717d7a},
      // 15 days: a square root
      {1.025, 0.5, 0x3ff032e249cc6171},
      // a quarter
      {1.025, 0.25, 0x3ff0195d0a775171},
      // 15 days back
      {1.02, -0.5, 0x3fefaf49e6699615},
      // 31 days, months not whole
      {1.025, 1.0333333333333334, 0x3ff069db690764bd},
      // a negative base, whole exponents
      {-1.5, 2.0, 0x4002000000000000},
      {-0.5, 3.0, 0xbfc0000000000000},
      {-1.049, -17.0, 0xbfdc61045fbc3b52},
      {-1.0218, -18.0, 0x3fe5b4880a417aec},
      {-2.0, -3.0, 0xbfc0000000000000},
      // mingw-w64's pow is 192 units off
      {-1.5, -1074.0, 0x18aae9eed50a1cf5},
      // subnormal results
      {1e-160, 2.0, 0x00000000000007e8},
      {-1.5, -1800.0, 0x0000000000218862},
      // subnormal: 53 bits first would tie, to even 4
      {4.1584008470136244e-162, 2.0, 0x0000000000000003},
      // subnormal: 53 bits first would tie, to even 12
      {7.537741655943334e-162, 2.0, 0x000000000000000b},
      // half the least subnormal: ties to 0
      {0.5, 1075.0, 0x0000000000000000},
      // past DBL_MAX, not past its rounding boundary
      {5.1511144210596706e+23, 13.0, 0x7fefffffffffffff},
      // the largest square
      {1.3407807929942596e+154, 2.0, 0x7feffffffffffffe},
      // any base to the power 0
      {0.0, 0.0, 0x3ff0000000000000},
      {-3.0, 0.0, 0x3ff0000000000000},
      {nan, 0.0, 0x3ff0000000000000},
  };
  for (const auto& r : rows)
    EXPECT_EQ(Hex(BitsOf(Power(r.b, r.e))), Hex(r.bits)) << r.b << " ^ " << r.e;
}

TEST(Power, FaultsWhereThereIsNoRealPowerOrRoom) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double b, e;
    FaultKind kind;
  } rows[] = {
      {-0.5, 0.5, FaultKind::InvalidOperation},  // no real power
      {-1.5, -1074.5, FaultKind::InvalidOperation},
      {nan, 2, FaultKind::InvalidOperation},
      {2, nan, FaultKind::InvalidOperation},
      {0, -1, FaultKind::DivisionByZero},
      {-0.0, -2, FaultKind::DivisionByZero},
      {10, 400, FaultKind::Overflow},
      {-10, 401, FaultKind::Overflow},
      // Below 2^1024, but past the boundary at which DBL_MAX rounds up.
      {1.0547656064814813e+28, 11, FaultKind::Overflow},
      {1.3407807929942597e+154, 2, FaultKind::Overflow},  // 2^512 squared: 2^1024
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.b << " ^ " << r.e);
    ExpectFault(r.kind, [&r] { Power(r.b, r.e); });
  }
}

TEST(DoubleSteps, FaultInsteadOfInfinityOrNaN) {
  EXPECT_EQ(DoubleDiv(1, 4), 0.25);
  EXPECT_EQ(DoubleMul(1e-200, 1e-200), 0.0);  // underflow is no fault
  ExpectFault(FaultKind::DivisionByZero, [] { DoubleDiv(1, 0); });
  ExpectFault(FaultKind::DivisionByZero, [] { DoubleDiv(-1, -0.0); });
  // The zero dividend changes the kind: 0/0 is NaN in IEEE terms, not an infinity.
  ExpectFault(FaultKind::InvalidOperation, [] { DoubleDiv(0, 0); });
  ExpectFault(FaultKind::Overflow, [] { DoubleMul(1e200, 1e200); });
  ExpectFault(FaultKind::Overflow, [] { DoubleAdd(DBL_MAX, DBL_MAX); });
  ExpectFault(FaultKind::Overflow, [] { DoubleSub(-DBL_MAX, DBL_MAX); });
  ExpectFault(FaultKind::Overflow, [] { DoubleDiv(1e300, 1e-300); });
}

TEST(DoubleConversions, RoundToNearestAndFaultOutOfRange) {
  const struct {
    double x;
    std::int16_t whole;
  } rows[] = {
      // Up to both ends of the range; -32768.5 is a tie, to the even end.
      {29.6, 30},       {-0.4, 0},        {30.5, 30},         {31.5, 32},         {32767, 32767},
      {32767.4, 32767}, {-32768, -32768}, {-32768.4, -32768}, {-32768.5, -32768},
  };
  for (const auto& row : rows) EXPECT_EQ(DoubleToInteger(row.x), row.whole) << row.x;
  // The range applies after rounding: 32767.5 ties to the even 32768, one too many for 16 bits,
  // while -32768.5 above comes back to -32768.
  for (double beyond : {32767.5, 40000.0, -32768.6, -40000.0})
    ExpectFault(FaultKind::Overflow, [beyond] { DoubleToInteger(beyond); });

  EXPECT_EQ(DoubleToSingle(0.1), 0.1f);
  EXPECT_EQ(DoubleToSingle(static_cast<double>(FLT_MAX)), FLT_MAX);
  ExpectFault(FaultKind::Overflow, [] { DoubleToSingle(1e39); });
}

}  // namespace
