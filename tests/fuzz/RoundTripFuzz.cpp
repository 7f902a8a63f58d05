// The texts the windows write back and show, read again. For every input:
// - CurrencyToText of any Currency is a plain decimal whose exact value is the
//   Currency, and ReadCurrency of it gives the same Currency back wherever a
//   double still tells ten-thousandths apart (below 5 * 10^11); beyond, it
//   comes back within the double's precision, or as an overflow at the very
//   end of the range; CurrencyToDouble and CurrencyToSingle give the double
//   and the single nearest to that exact text;
// - PercentToText of a fraction is an overflow exactly when 100 times the
//   fraction leaves the Currency range; otherwise its exact value is that
//   percent and ReadPercent of it gives the fraction back, within the same
//   bound;
// - SingleToText of any finite single never fails; it writes the single taken
//   to seven significant digits (the C library's printf and strtod are the
//   yardstick), in plain decimals from 10^-5 up to below 10^7 and in the
//   exponent form outside, and ReadNumber of the plain form gives that value.

#include <fuzzer/FuzzedDataProvider.h>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "numbers/NumberText.h"

namespace {

// Below this many ten-thousandths (5 * 10^11) a Currency survives its text.
constexpr i128 kRoundTripBound = 5'000'000'000'000'000;

// Any magnitude is as likely as any other: an arbitrary 64-bit value shifted
// right by an arbitrary count.
Currency AnyCurrency(FuzzedDataProvider& in) {
  const std::int64_t raw = in.ConsumeIntegral<std::int64_t>();
  return Currency{raw >> in.ConsumeIntegralInRange<int>(0, 63)};
}

i128 Magnitude(i128 v) {
  return v < 0 ? -v : v;
}

// Beyond the round-trip bound the text still comes back to within the
// double's precision, or, next to the end of the range, as an overflow.
void CheckCloseOrOverflow(const char* what, i128 expected, const Outcome<Currency>& back) {
  const std::string shown =
      std::string(what) + " of " + ToString(expected) + ", " + back.Describe();
  const long double tolerance = static_cast<long double>(Magnitude(expected)) * 0x1p-50L + 1;
  if (back.fault) {
    FUZZ_EXPECT(back.fault == FaultKind::Overflow, shown);
    FUZZ_EXPECT(Magnitude(expected) + static_cast<i128>(tolerance) > kCurrencyMax, shown);
    return;
  }
  const long double off = std::fabs(static_cast<long double>(back.value->n - expected));
  FUZZ_EXPECT(off <= tolerance, shown + ": " + std::to_string(back.value->n));
}

void CheckCurrencyText(Currency c) {
  const Outcome<std::string> text = Attempt([&] { return CurrencyToText(c); });
  const std::string shown = std::to_string(c.n) + " ten-thousandths";
  FUZZ_EXPECT(text.value, shown);
  FUZZ_EXPECT(IsWrittenDecimal(*text.value), shown + " as |" + *text.value + "|");
  FUZZ_EXPECT(ExactUnits(*text.value, 4) == i128{c.n}, shown + " as |" + *text.value + "|");

  FUZZ_EXPECT(CurrencyToDouble(c) == std::strtod(text.value->c_str(), nullptr), shown);
  FUZZ_EXPECT(CurrencyToSingle(c) == std::strtof(text.value->c_str(), nullptr), shown);

  const Outcome<Currency> back = Attempt([&] { return ReadCurrency(*text.value); });
  if (Magnitude(c.n) < kRoundTripBound) {
    FUZZ_EXPECT(back.value && *back.value == c, shown + " as |" + *text.value + "|, " +
                                                    back.Describe() + " " +
                                                    std::to_string(back.value ? back.value->n : 0));
  } else {
    CheckCloseOrOverflow("ReadCurrency", c.n, back);
  }
}

void CheckPercentText(Currency fraction) {
  const i128 percentUnits = i128{fraction.n} * 100;
  const bool overflows = percentUnits < kCurrencyMin || percentUnits > kCurrencyMax;
  const Outcome<std::string> text = Attempt([&] { return PercentToText(fraction); });
  const std::string shown = "fraction " + std::to_string(fraction.n) + ", " + text.Describe();
  if (overflows) {
    FUZZ_EXPECT(text.fault == FaultKind::Overflow, shown);
    return;
  }
  FUZZ_EXPECT(text.value, shown);
  FUZZ_EXPECT(IsWrittenDecimal(*text.value), shown + " |" + *text.value + "|");
  FUZZ_EXPECT(ExactUnits(*text.value, 4) == percentUnits, shown + " |" + *text.value + "|");

  const Outcome<Currency> back = Attempt([&] { return ReadPercent(*text.value); });
  if (Magnitude(percentUnits) < kRoundTripBound) {
    FUZZ_EXPECT(back.value && *back.value == fraction,
                shown + " |" + *text.value + "|, " + back.Describe());
  } else {
    CheckCloseOrOverflow("ReadPercent", fraction.n, back);
  }
}

// The single taken to seven significant digits, as a double.
double SevenDigits(single x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(x));
  return std::strtod(buffer, nullptr);
}

std::size_t SignificantDigits(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (IsDigit(c)) digits += c;
  digits.erase(0, digits.find_first_not_of('0'));
  return digits.size();
}

// "-d[.ddd]E+XX": one digit before the point, no trailing zero, a signed
// exponent of two digits or more.
bool IsExponentText(const std::string& text) {
  const std::size_t e = text.find('E');
  if (e == std::string::npos || e + 3 > text.size()) return false;
  const std::string mantissa = text.substr(0, e);
  const std::string exponent = text.substr(e + 1);
  if (exponent[0] != '+' && exponent[0] != '-') return false;
  for (std::size_t i = 1; i < exponent.size(); ++i)
    if (!IsDigit(exponent[i])) return false;
  const std::size_t start = mantissa[0] == '-' ? 1 : 0;
  return IsWrittenDecimal(mantissa) && mantissa.size() > start && mantissa[start] != '0' &&
         (mantissa.size() == start + 1 || mantissa[start + 1] == '.');
}

void CheckSingleText(single x) {
  if (!std::isfinite(x)) return;
  const Outcome<std::string> text = Attempt([&] { return SingleToText(x); });
  char shown[64];
  std::snprintf(shown, sizeof shown, "single %.9g", static_cast<double>(x));
  FUZZ_EXPECT(text.value, std::string(shown) + ", " + text.Describe());
  const std::string& written = *text.value;
  const std::string detail = std::string(shown) + " as |" + written + "|";

  const double seven = SevenDigits(x);
  const double magnitude = std::fabs(seven);
  const bool plain = seven == 0 || (magnitude >= 1e-5 && magnitude < 1e7);
  FUZZ_EXPECT(SignificantDigits(written.substr(0, written.find('E'))) <= 7, detail);
  if (plain) {
    FUZZ_EXPECT(IsWrittenDecimal(written), detail);
    const Outcome<double> read = Attempt([&] { return ReadNumber(written); });
    FUZZ_EXPECT(read.value && *read.value == seven, detail);
  } else {
    FUZZ_EXPECT(IsExponentText(written), detail);
    FUZZ_EXPECT(std::strtod(written.c_str(), nullptr) == seven, detail);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  CheckCurrencyText(AnyCurrency(in));
  CheckPercentText(AnyCurrency(in));

  const std::uint32_t bits = in.ConsumeIntegral<std::uint32_t>();
  single x;
  std::memcpy(&x, &bits, sizeof x);
  CheckSingleText(x);
  return 0;
}
