#include "numbers/Currency.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

__extension__ using i128 = __int128;  // exact products of two 64-bit values

constexpr std::int64_t kScale = 10000;
constexpr i128 kMin = std::numeric_limits<std::int64_t>::min();
constexpr i128 kMax = std::numeric_limits<std::int64_t>::max();
constexpr double kTwo52 = 4503599627370496.0;  // from here on every double is whole

Currency Checked(i128 n) {
  if (n < kMin || n > kMax) RaiseFault(FaultKind::Overflow);
  return Currency{static_cast<std::int64_t>(n)};
}

// q / d to the nearest integer, ties to even; d > 0.
template <class Int>
Int DivideNearest(Int q, Int d) {
  Int quotient = q / d;
  Int rest = q % d;
  if (rest < 0) {  // floor division
    rest += d;
    --quotient;
  }
  const Int twice = 2 * rest;
  if (twice > d || (twice == d && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

// The exact product x * 10000 as p + e: p the rounded product and e its
// error, which fma gives exactly. A plain double product would misround the
// typed ties: the double of 0.00005 lies just above it, yet 0.00005 * 10000
// rounds to exactly 0.5.
struct ExactTimesScale {
  double p;
  double e;
};

ExactTimesScale TimesScale(double x) {
  const double p = x * static_cast<double>(kScale);
  return {p, std::fma(x, static_cast<double>(kScale), -p)};
}

// Nearest integer, ties to even, to the exact x * 10000.
i128 NearestTimesScale(double x) {
  const double p = x * static_cast<double>(kScale);
  if (std::fabs(p) < kTwo52) {
    const double r = std::nearbyint(p);
    const double f = p - r;                 // exact: the part below the units
    i128 n = static_cast<std::int64_t>(r);  // whole and below 2^52: exact in 64 bits
    // Only a tie in p can be turned by the error of p, which is below half
    // an ulp of p; so only a tie needs that error.
    if (f == 0.5 || f == -0.5) {
      const double e = TimesScale(x).e;
      if (f == 0.5 && e > 0) ++n;
      if (f == -0.5 && e < 0) --n;
    }
    return n;
  }
  const ExactTimesScale v = TimesScale(x);
  const i128 whole = static_cast<i128>(v.p);  // p is whole here
  const double below = std::floor(v.e);
  i128 n = whole + static_cast<i128>(below);
  const double rest = v.e - below;  // exact, in [0, 1)
  if (rest > 0.5 || (rest == 0.5 && (n & 1) != 0)) ++n;
  return n;
}

// n / 10000 correctly rounded: from_chars reads the exact decimal "<n>e-4".
template <class Float>
Float FromDecimalText(Currency c) {
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, c.n).ptr;
  for (const char* exponent = "e-4"; *exponent; ++exponent) *end++ = *exponent;
  Float value{};
  std::from_chars(text, end, value);
  return value;
}

}  // namespace

Currency CurrencyFromDouble(double x) {
  if (std::isnan(x)) RaiseFault(FaultKind::InvalidOperation);
  if (!(std::fabs(x) < 1e16)) RaiseFault(FaultKind::Overflow);  // far beyond 2^63 / 10^4
  return Checked(NearestTimesScale(x));
}

Currency CurrencyFromInteger(std::int16_t i) {
  return Currency{std::int64_t{i} * kScale};
}

// Both operands of the division are exact below 2^53 and IEEE division rounds
// correctly, so the quotient is the nearest double; beyond, the exact decimal
// text is converted instead.
double CurrencyToDouble(Currency c) {
  constexpr std::int64_t kExact = std::int64_t{1} << 53;
  if (c.n > -kExact && c.n < kExact) return static_cast<double>(c.n) / static_cast<double>(kScale);
  return FromDecimalText<double>(c);
}

single CurrencyToSingle(Currency c) {
  constexpr std::int64_t kExact = std::int64_t{1} << 24;
  if (c.n > -kExact && c.n < kExact) return static_cast<single>(c.n) / static_cast<single>(kScale);
  return FromDecimalText<single>(c);
}

Currency CurrencyAdd(Currency a, Currency b) {
  return Checked(i128{a.n} + b.n);
}

Currency CurrencySub(Currency a, Currency b) {
  return Checked(i128{a.n} - b.n);
}

// A product that fits in 64 bits is divided there, where dividing by the
// scale is a multiplication; a larger one is divided in 128 bits.
Currency CurrencyMul(Currency a, Currency b) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(a.n, b.n, &product)) return Currency{DivideNearest(product, kScale)};
  return Checked(DivideNearest(i128{a.n} * b.n, i128{kScale}));
}

Currency CurrencyMulInteger(Currency c, std::int16_t i) {
  return Checked(i128{c.n} * i);
}

int CurrencyCompare(Currency c, double k) {
  if (std::isnan(k)) RaiseFault(FaultKind::InvalidOperation);
  if (std::isinf(k)) return k > 0 ? -1 : 1;
  if (std::fabs(k) >= 1e16) return k > 0 ? -1 : 1;
  const ExactTimesScale scaled = TimesScale(k);  // k * 10000 = p + e exactly
  const double below = std::floor(scaled.p);
  const i128 n = c.n;
  if (below != scaled.p) {
    // p has a fraction, so the exact k * 10000 lies strictly between
    // floor(p) and floor(p) + 1: e is too small to cross either.
    return n <= static_cast<i128>(below) ? -1 : 1;
  }
  const i128 whole = static_cast<i128>(scaled.p);
  if (n != whole) return n < whole ? -1 : 1;
  return scaled.e > 0 ? -1 : (scaled.e < 0 ? 1 : 0);
}
