// Reading typed text: ReadNumber, ReadCurrency and ReadPercent on arbitrary
// bytes. For every text:
// - each reading returns, or fails with an ArithmeticFault and nothing else;
// - ReadNumber gives the double nearest to the decimal at the start of the
//   text (the C library's strtod, correctly rounded, is the yardstick), 0 when
//   there is none, and an overflow exactly where that decimal lies beyond the
//   double range;
// - ReadCurrency is CurrencyFromDouble of ReadNumber, fault for fault, and
//   both are the ten-thousandth nearest to that double, worked out here on its
//   binary digits; ReadPercent likewise for the double divided by 100;
// - a typed decimal with at most four decimals (two for a percentage) and
//   below 5 * 10^11 becomes exactly that Currency, never one off;
// - a number of days (ReadNumber, then DoubleToInteger) is the whole number
//   nearest to the double, or an overflow exactly where that lies outside the
//   16-bit range.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "numbers/DoubleSteps.h"
#include "numbers/NumberText.h"

namespace {

// The decimal at the start of a text, as a user typed it: after leading spaces
// and tabs, a sign, then digits with at most one point.
struct TypedDecimal {
  bool negative = false;
  std::string whole;
  std::string fraction;

  bool HasDigits() const { return !whole.empty() || !fraction.empty(); }
};

TypedDecimal LeadingDecimal(std::string_view text) {
  TypedDecimal typed;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) typed.negative = text[i++] == '-';
  while (i < text.size() && IsDigit(text[i])) typed.whole += text[i++];
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) typed.fraction += text[i];
  return typed;
}

// The double nearest to the typed decimal; none when it lies beyond the
// double range. The fuzzer never sets a locale, so strtod reads the point.
std::optional<double> NearestDouble(const TypedDecimal& typed) {
  const std::string decimal = (typed.negative ? "-0" : "0") + typed.whole + "." + typed.fraction;
  errno = 0;
  const double value = std::strtod(decimal.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

// x * 10000 to the nearest integer, worked exactly on the binary digits of x
// (x = m * 2^e with a 53-bit m); none when it lies outside the Currency range.
// Ties may go either way, so both neighbours of a tie come back as lo and hi.
struct Nearest {
  i128 lo, hi;
};

std::optional<Nearest> NearestTenThousandths(double x) {
  if (x == 0) return Nearest{0, 0};
  int exponent = 0;
  const double mantissa = std::frexp(x, &exponent);
  const i128 m = static_cast<i128>(std::ldexp(mantissa, 53));  // exact
  exponent -= 53;
  const i128 scaled = m * 10000;  // below 2^67 in magnitude
  Nearest n{};
  if (exponent >= 0) {
    if (exponent > 40) return std::nullopt;
    n.lo = n.hi = scaled * (i128{1} << exponent);
  } else if (exponent < -100) {
    n.lo = n.hi = 0;  // far below half a ten-thousandth
  } else {
    const int shift = -exponent;
    const i128 below = scaled >> shift;  // floor
    const i128 rest = scaled - below * (i128{1} << shift);
    const i128 half = i128{1} << (shift - 1);
    n.lo = n.hi = rest > half ? below + 1 : below;
    if (rest == half) n.hi = below + 1;
  }
  if (n.hi < kCurrencyMin || n.lo > kCurrencyMax) return std::nullopt;
  return n;
}

void CheckNumber(std::string_view text, const TypedDecimal& typed, const Outcome<double>& number) {
  const std::string shown = "text |" + std::string(text) + "|, " + number.Describe();
  if (!typed.HasDigits()) {
    FUZZ_EXPECT(number.value && *number.value == 0, shown);
    return;
  }
  const std::optional<double> nearest = NearestDouble(typed);
  if (!nearest) {
    FUZZ_EXPECT(number.fault == FaultKind::Overflow, shown);
    return;
  }
  FUZZ_EXPECT(number.value && std::isfinite(*number.value), shown);
  FUZZ_EXPECT(*number.value == *nearest, shown + ", " + std::to_string(*number.value) +
                                             " instead of " + std::to_string(*nearest));
}

void CheckAgainstYardstick(const char* what, double x, const Outcome<Currency>& read) {
  const std::optional<Nearest> nearest = NearestTenThousandths(x);
  const std::string shown =
      std::string(what) + " of a text read as " + std::to_string(x) + ", " + read.Describe();
  if (!nearest) {
    FUZZ_EXPECT(read.fault == FaultKind::Overflow, shown);
    return;
  }
  // Where the neighbours of a tie straddle the range's end, either is right.
  if (nearest->hi > kCurrencyMax || nearest->lo < kCurrencyMin) {
    if (read.fault) FUZZ_EXPECT(read.fault == FaultKind::Overflow, shown);
    return;
  }
  FUZZ_EXPECT(read.value, shown);
  FUZZ_EXPECT(read.value->n >= nearest->lo && read.value->n <= nearest->hi,
              shown + " " + std::to_string(read.value->n) + " instead of " + ToString(nearest->lo));
}

void CheckCurrency(const Outcome<double>& number, const Outcome<Currency>& currency) {
  if (number.fault) {
    FUZZ_EXPECT(currency.fault == number.fault, currency.Describe());
    return;
  }
  const Outcome<Currency> fromDouble = Attempt([&] { return CurrencyFromDouble(*number.value); });
  FUZZ_EXPECT(currency.fault == fromDouble.fault,
              currency.Describe() + " / " + fromDouble.Describe());
  FUZZ_EXPECT(!currency.value || currency.value->n == fromDouble.value->n,
              std::to_string(currency.value->n));
  CheckAgainstYardstick("ReadCurrency", *number.value, currency);
}

void CheckPercent(const Outcome<double>& number, const Outcome<Currency>& percent) {
  if (number.fault) {
    FUZZ_EXPECT(percent.fault == number.fault, percent.Describe());
    return;
  }
  CheckAgainstYardstick("ReadPercent", *number.value / 100.0, percent);
}

// A decimal as typed into a field, in ten-thousandths, when it has at most
// four decimals and lies below 5 * 10^11: the range in which a double still
// tells every ten-thousandth apart.
std::optional<i128> TypedTenThousandths(const TypedDecimal& typed) {
  std::string whole = typed.whole;
  std::string fraction = typed.fraction;
  whole.erase(0, whole.find_first_not_of('0'));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (whole.size() > 12 || fraction.size() > 4) return std::nullopt;
  i128 units = 0;
  for (char c : whole) units = units * 10 + (c - '0');
  fraction.resize(4, '0');
  for (char c : fraction) units = units * 10 + (c - '0');
  if (units >= 5'000'000'000'000'000) return std::nullopt;
  return typed.negative ? -units : units;
}

void CheckTypedDecimalsStayExact(std::string_view text, const TypedDecimal& typed,
                                 const Outcome<Currency>& currency,
                                 const Outcome<Currency>& percent) {
  const std::optional<i128> units = TypedTenThousandths(typed);
  if (!units) return;
  const std::string shown = "text |" + std::string(text) + "|";
  FUZZ_EXPECT(currency.value && currency.value->n == *units, shown);
  // With two decimals or fewer, the percentage divided by 100 still has four.
  if (*units % 100 == 0) FUZZ_EXPECT(percent.value && percent.value->n == *units / 100, shown);
}

void CheckDays(const Outcome<double>& number) {
  if (!number.value) return;
  const double x = *number.value;
  const Outcome<std::int16_t> days = Attempt([&] { return DoubleToInteger(x); });
  // The neighbours of a tie may both be nearest.
  const double lo = std::ceil(x - 0.5), hi = std::floor(x + 0.5);
  const std::string shown = "days of " + std::to_string(x) + ", " + days.Describe();
  if (hi < -32768 || lo > 32767) {
    FUZZ_EXPECT(days.fault == FaultKind::Overflow, shown);
  } else if (lo >= -32768 && hi <= 32767) {
    FUZZ_EXPECT(days.value && (*days.value == lo || *days.value == hi), shown);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TypedDecimal typed = LeadingDecimal(text);

  const Outcome<double> number = Attempt([&] { return ReadNumber(text); });
  const Outcome<Currency> currency = Attempt([&] { return ReadCurrency(text); });
  const Outcome<Currency> percent = Attempt([&] { return ReadPercent(text); });

  CheckNumber(text, typed, number);
  CheckCurrency(number, currency);
  CheckPercent(number, percent);
  CheckTypedDecimalsStayExact(text, typed, currency, percent);
  CheckDays(number);
  return 0;
}
