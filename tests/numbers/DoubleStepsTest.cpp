/*
 * Pins down double arithmetic that throws where plain IEEE arithmetic would yield infinity or NaN.
 * Faulting calls go to ExpectFault as lambdas, so that it can run them and compare the kind
 * caught. Ordinary results are compared exactly, save one power that needs a tolerance.
 */
#include "numbers/DoubleSteps.h"

#include <gtest/gtest.h>

#include <cfloat>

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
