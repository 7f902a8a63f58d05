#pragma once

// What the fuzz targets share: running one operation under the only failure it
// may have, reporting a broken invariant, and exact integer yardsticks.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/ArithmeticFault.h"
#include "numbers/Currency.h"

__extension__ using i128 = __int128;  // exact products of two 64-bit values

inline constexpr i128 kCurrencyMin = std::numeric_limits<std::int64_t>::min();
inline constexpr i128 kCurrencyMax = std::numeric_limits<std::int64_t>::max();

inline std::string ToString(i128 v) {
  if (v == 0) return "0";
  const bool negative = v < 0;
  std::string digits;
  for (; v != 0; v /= 10)
    digits.insert(digits.begin(), char('0' + (negative ? -(v % 10) : v % 10)));
  return negative ? "-" + digits : digits;
}

// A broken invariant: says which and with what, then aborts, so that libFuzzer
// keeps the input that broke it.
[[noreturn]] inline void Broken(const char* file, int line, const char* what,
                                const std::string& detail) {
  std::fprintf(stderr, "%s:%d: broken: %s\n  %s\n", file, line, what, detail.c_str());
  std::abort();
}

#define FUZZ_EXPECT(condition, detail) \
  ((condition) ? (void)0 : Broken(__FILE__, __LINE__, #condition, (detail)))

// What one operation did: a value, or the kind of its ArithmeticFault.
template <class T>
struct Outcome {
  std::optional<T> value;
  std::optional<FaultKind> fault;

  std::string Describe() const {
    if (fault) return std::string("fault: ") + FaultKindName(*fault);
    return "a value";
  }
};

// Runs one operation. An ArithmeticFault is an outcome; any other exception
// is a finding.
template <class F>
auto Attempt(F&& operation) -> Outcome<decltype(operation())> {
  try {
    return {operation(), std::nullopt};
  } catch (const ArithmeticFault& fault) {
    return {std::nullopt, fault.kind()};
  } catch (const std::exception& other) {
    Broken(__FILE__, __LINE__, "an exception other than ArithmeticFault", other.what());
  } catch (...) {
    Broken(__FILE__, __LINE__, "an exception other than ArithmeticFault", "not a std::exception");
  }
}

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The exact value of a plain decimal text "[-]digits[.digits]" in units of
// 10^-decimals; none when the text is not one or has more decimals than that.
inline std::optional<i128> ExactUnits(std::string_view text, int decimals) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  i128 units = 0;
  int whole = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++whole) {
    if (whole > 30) return std::nullopt;
    units = units * 10 + (text[i] - '0');
  }
  if (whole == 0) return std::nullopt;
  int fraction = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++fraction) {
      if (fraction == decimals) return std::nullopt;
      units = units * 10 + (text[i] - '0');
    }
    if (fraction == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  for (; fraction < decimals; ++fraction) units *= 10;
  return negative ? -units : units;
}

// Whether a text is a number as the calculator writes it: a minus only before
// a value other than zero, a whole part without leading zeros, and a fraction
// (after a point) only when it has a digit other than zero, with no trailing
// zero.
inline bool IsWrittenDecimal(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  const std::size_t wholeStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::string_view whole = text.substr(wholeStart, i - wholeStart);
  if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
  std::string_view fraction;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    fraction = text.substr(fractionStart, i - fractionStart);
    if (fraction.empty() || fraction.back() == '0') return false;
  }
  if (i != text.size()) return false;
  return !(negative && whole == "0" && fraction.empty());
}
