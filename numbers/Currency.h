#pragma once

#include <cstdint>

#include "numbers/ArithmeticFault.h"
#include "numbers/DoubleSteps.h"

// A fixed-point amount with exactly four decimal places: n ten-thousandths.
// Every amount and every rate the calculator keeps is one. A Currency that was
// never assigned holds 0.
struct Currency {
  std::int64_t n = 0;

  friend bool operator==(Currency a, Currency b) { return a.n == b.n; }
  friend bool operator!=(Currency a, Currency b) { return a.n != b.n; }
};

// Conversions. Each rounds to the nearest, ties to even; none truncates.
Currency CurrencyFromDouble(double x);         // nearest to the exact x * 10000
Currency CurrencyFromInteger(std::int16_t i);  // exact
double CurrencyToDouble(Currency c);           // nearest double to n / 10000
single CurrencyToSingle(Currency c);           // nearest single to n / 10000

// Exact integer arithmetic on the ten-thousandths; a result outside the
// 64-bit range is an overflow, never a wrapped value.
Currency CurrencyAdd(Currency a, Currency b);
Currency CurrencySub(Currency a, Currency b);
Currency CurrencyMul(Currency a, Currency b);  // exact product, then nearest
Currency CurrencyMulInteger(Currency c, std::int16_t i);

// The sign of (c - k), exactly: negative, zero or positive.
int CurrencyCompare(Currency c, double k);
