/*
 * Pins the deferred price to vista x (1 + taxa / 100) ^ (dias / 30), compared as SingleToText
 * writes it, and the faults where that power fails.
 */
#include "FolhaTest.h"
#include "model/Prazo.h"
#include "numbers/DoubleSteps.h"

namespace {

TEST(PrecoAPrazo, CompoundsOverMonthsOfThirtyDays) {
  const struct {
    const char *vista, *taxa;
    std::int16_t dias;
    const char* shown;
  } rows[] = {
      {"100", "2", 30, "102"},
      {"100", "2", 45, "103.015"},
      {"100", "3", 90, "109.2727"},
      {"1000", "2.5", 31, "1025.844"},
      {"12.5", "2.5", 15, "12.65529"},
      {"102", "2", -30, "100"},
      {"100", "0", 45, "100"},
      {"100", "2", 0, "100"},
      {"0", "2", 30, "0"},
      {"100", "-100", 30, "0"},
      {"100", "-150", 60, "25"},
      {"100", "2.5", 30, "102.5"},
      {"100", "2.5", 60, "105.0625"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(SingleToText(PrecoAPrazo(C(r.vista), r.dias, C(r.taxa))), r.shown)
        << r.vista << " " << r.taxa << " " << r.dias;
}

TEST(PrecoAPrazo, FaultsWhereThereIsNoRealPowerOrRoom) {
  // Base 1 - 1.5 = -0.5, exponent 45 / 30 = 1.5: no real power. At 60 days the exponent is the
  // whole number 2, hence the 25 above.
  ExpectFault(FaultKind::InvalidOperation, [] { PrecoAPrazo(C("100"), 45, C("-150")); });
  // Base 0 with exponent -1.
  ExpectFault(FaultKind::DivisionByZero, [] { PrecoAPrazo(C("100"), -30, C("-100")); });
  // Beyond the single range.
  ExpectFault(FaultKind::Overflow, [] { PrecoAPrazo(C("100000000000000"), 32767, C("100")); });
}

}  // namespace
