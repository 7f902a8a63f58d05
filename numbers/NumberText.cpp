#include "numbers/NumberText.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The scanned number, as the plain decimal std::from_chars reads.
struct Scanned {
  std::string decimal;       // sign, digits, at most one point
  bool wholeDigits = false;  // a non-zero digit stands before the point
  bool anyDigit = false;
};

Scanned Scan(std::string_view text) {
  Scanned s;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') s.decimal += '-';
    ++i;
  }
  s.decimal += '0';  // from_chars wants a digit before a leading point
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      s.anyDigit = true;
      if (!point && c != '0') s.wholeDigits = true;
      s.decimal += c;
    } else if (c == '.' && !point) {
      point = true;
      s.decimal += c;
    } else {
      break;
    }
  }
  return s;
}

void AppendUnsigned(std::string& out, unsigned long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Writes "[-]whole[.fraction]" with the fraction's trailing zeros dropped.
std::string Plain(bool negative, const std::string& whole, std::string fraction) {
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string out;
  if (negative && (whole != "0" || !fraction.empty())) out += '-';
  out += whole;
  if (!fraction.empty()) out += '.' + fraction;
  return out;
}

}  // namespace

double ReadNumber(std::string_view text) {
  const Scanned s = Scan(text);
  if (!s.anyDigit) return 0.0;
  double value = 0.0;
  const char* first = s.decimal.data();
  const char* last = first + s.decimal.size();
  // A trailing point ("2.") is a whole number: from_chars reads it as such.
  const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    // Either beyond the double range or too small to hold: only the first is
    // a fault, and a number with a whole digit cannot be too small.
    if (s.wholeDigits) Fault(FaultKind::Overflow);
    return s.decimal[0] == '-' ? -0.0 : 0.0;
  }
  (void)ptr;
  return value;
}

Currency ReadCurrency(std::string_view text) {
  return CurrencyFromDouble(ReadNumber(text));
}

Currency ReadPercent(std::string_view text) {
  return CurrencyFromDouble(DoubleDiv(ReadNumber(text), 100.0));
}

std::string CurrencyToText(Currency c) {
  const bool negative = c.n < 0;
  // The magnitude as unsigned, so that the most negative value has one too.
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(c.n) : static_cast<unsigned long long>(c.n);
  std::string whole;
  AppendUnsigned(whole, magnitude / 10000);
  std::string fraction;
  AppendUnsigned(fraction, magnitude % 10000);
  fraction.insert(0, 4 - fraction.size(), '0');
  return Plain(negative, whole, fraction);
}

std::string PercentToText(Currency fraction) {
  return CurrencyToText(CurrencyMulInteger(fraction, 100));
}

std::string SingleToText(single x) {
  if (x == 0) return "0";
  // Seven significant digits, rounded from the exact value of the single.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(x),
                               std::chars_format::scientific, 6);
  const std::string sci(buf, r.ptr);  // "-d.ddddddde[+-]XX"
  const std::size_t ePos = sci.find('e');
  const bool negative = sci[0] == '-';
  std::string digits = sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0));
  digits.erase(1, 1);  // the point after the first digit
  const int exponent = std::atoi(sci.c_str() + ePos + 1);

  if (exponent >= 7 || exponent < -5) {
    std::string mantissa = Plain(negative, digits.substr(0, 1), digits.substr(1));
    std::string out = mantissa + (exponent < 0 ? "E-" : "E+");
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    AppendUnsigned(out, static_cast<unsigned long long>(magnitude));
    return out;
  }
  if (exponent >= 0) {
    const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + 1;
    return Plain(negative, digits.substr(0, wholeDigits), digits.substr(wholeDigits));
  }
  return Plain(negative, "0", std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits);
}
