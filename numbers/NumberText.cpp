#include "numbers/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "numbers/DoubleSteps.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the number stands in the text: the digits with at most one point,
// after the spaces and the sign. It is read in place, with no copy.
struct Scanned {
  std::string_view number;   // the sign, digits and point, as typed
  std::string_view decimal;  // digits and at most one point, no sign
  bool negative = false;
  bool wholeDigits = false;  // a non-zero digit stands before the point
  bool anyDigit = false;
};

Scanned Scan(std::string_view text) {
  Scanned s;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    s.negative = text[i] == '-';
    ++i;
  }
  const std::size_t first = i;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      s.anyDigit = true;
      if (!point && c != '0') s.wholeDigits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  s.decimal = text.substr(first, i - first);
  s.number = text.substr(start, i - start);
  return s;
}

// Texts are written into a buffer on the stack and become a string once.
class TextBuffer {
 public:
  void Append(char c) { *end_++ = c; }
  void Append(std::string_view text) {
    for (const char c : text) Append(c);
  }
  void AppendUnsigned(unsigned long long v) {
    end_ = std::to_chars(end_, buf_ + sizeof buf_, v).ptr;
  }
  // "[-]whole[.fraction]" with the fraction's trailing zeros dropped.
  void AppendPlain(bool negative, std::string_view whole, std::string_view fraction) {
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (negative && (whole != "0" || !fraction.empty())) Append('-');
    Append(whole);
    if (!fraction.empty()) {
      Append('.');
      Append(fraction);
    }
  }
  std::string Text() const { return std::string(buf_, static_cast<std::size_t>(end_ - buf_)); }

 private:
  char buf_[48];  // the longest text, "-922337203685477.5808", has 21
  char* end_ = buf_;
};

// The signed exponent after the 'e' of std::to_chars's scientific form.
int Exponent(const char* first, const char* last) {
  const bool negative = first != last && *first == '-';
  if (first != last && (*first == '-' || *first == '+')) ++first;
  int magnitude = 0;
  std::from_chars(first, last, magnitude);
  return negative ? -magnitude : magnitude;
}

}  // namespace

double ReadNumber(std::string_view text) {
  const Scanned s = Scan(text);
  if (!s.anyDigit) return 0.0;
  double value = 0.0;
  const char* first = s.decimal.data();
  const char* last = first + s.decimal.size();
  // A leading point (".5") and a trailing one ("2.") both read as strtod reads
  // them. The sign is applied afterwards: rounding to the nearest is symmetric,
  // so the negated nearest double is the nearest double of the negated text.
  const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    // Either beyond the double range or too small to hold: only the first is
    // a fault, and a number with a whole digit cannot be too small.
    if (s.wholeDigits) RaiseFault(FaultKind::Overflow);
    return s.negative ? -0.0 : 0.0;
  }
  (void)ptr;
  return s.negative ? -value : value;
}

Currency ReadCurrency(std::string_view text) {
  return CurrencyFromDouble(ReadNumber(text));
}

Currency ReadPercent(std::string_view text) {
  return CurrencyFromDouble(DoubleDiv(ReadNumber(text), 100.0));
}

std::string_view ReadPart(std::string_view text) {
  const Scanned s = Scan(text);
  return s.anyDigit ? s.number : std::string_view();
}

bool DigitsLeftUnread(std::string_view text) {
  // What the reading passed over holds a digit only if it read one.
  const std::string_view number = Scan(text).number;
  const std::size_t end = static_cast<std::size_t>(number.data() + number.size() - text.data());
  return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(end), text.end(), IsDigit);
}

namespace {

// The bytes of a space that may stand between thousands at `at`, 0 for none.
std::size_t ThousandsSpaceAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const std::string_view rest = text.substr(at);
  if (rest[0] == ' ') return 1;
  for (const std::string_view space : {"\xc2\xa0", "\xe2\x80\x89", "\xe2\x80\xaf"})
    if (rest.substr(0, space.size()) == space) return space.size();
  return 0;
}

std::size_t ThousandsPointAt(std::string_view text, std::size_t at) {
  return at < text.size() && text[at] == '.' ? 1 : 0;
}

// A number written with a separator between its thousands.
struct Grouping {
  int separators = 0;
  bool decimals = false;  // a decimal comma or point and digits follow the groups
};

// The grouping of the text's number, none when it is not of that shape:
// leading blanks, a sign, 1 to 3 digits not led by a 0, then groups of a
// separator and three digits, then decimals after a comma (or a point, where
// `decimalPoint`), and after that neither a digit, a point, a comma nor a
// separator before a digit. `separatorAt` gives the bytes of a separator at a
// place, 0 for none.
std::optional<Grouping> GroupingOf(std::string_view text,
                                   std::size_t (*separatorAt)(std::string_view, std::size_t),
                                   bool decimalPoint) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const auto digitsFrom = [&](std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return end - at;
  };
  const std::size_t lead = digitsFrom(i);
  if (lead < 1 || lead > 3 || text[i] == '0') return std::nullopt;
  i += lead;
  Grouping grouping;
  for (std::size_t bytes = separatorAt(text, i); bytes > 0 && digitsFrom(i + bytes) == 3;
       bytes = separatorAt(text, i)) {
    ++grouping.separators;
    i += bytes + 3;
  }
  if (i < text.size() && (text[i] == ',' || (decimalPoint && text[i] == '.'))) {
    const std::size_t fraction = digitsFrom(i + 1);
    if (fraction == 0) return std::nullopt;
    grouping.decimals = true;
    i += 1 + fraction;
  }
  if (i < text.size() && (IsDigit(text[i]) || text[i] == '.' || text[i] == ','))
    return std::nullopt;
  const std::size_t bytes = separatorAt(text, i);
  if (bytes > 0 && i + bytes < text.size() && IsDigit(text[i + bytes])) return std::nullopt;
  return grouping;
}

}  // namespace

int ThousandsPoints(std::string_view text) {
  // A point after the groups is another separator, not a decimal point; and
  // "1.234" alone reads whole, as a decimal.
  const std::optional<Grouping> grouping = GroupingOf(text, ThousandsPointAt, false);
  if (!grouping) return 0;
  return grouping->separators >= 2 || (grouping->separators == 1 && grouping->decimals)
             ? grouping->separators
             : 0;
}

int ThousandsSpaces(std::string_view text) {
  // The reading stops at a space, so a single group ("1 000") is already
  // read short; and a point after the groups is a decimal point.
  const std::optional<Grouping> grouping = GroupingOf(text, ThousandsSpaceAt, true);
  return grouping ? grouping->separators : 0;
}

std::string PartReadingAdvice(std::string_view text) {
  const int points = ThousandsPoints(text);
  const int spaces = points > 0 ? 0 : ThousandsSpaces(text);
  const char* drop = points == 1   ? "tire o ponto dos milhares e "
                     : points > 1  ? "tire os pontos dos milhares e "
                     : spaces == 1 ? "tire o espaço dos milhares e "
                     : spaces > 1  ? "tire os espaços dos milhares e "
                                   : "";
  return std::string(drop) + "use o ponto para decimais";
}

std::string CurrencyToText(Currency c) {
  const bool negative = c.n < 0;
  // The magnitude as unsigned, so that the most negative value has one too.
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(c.n) : static_cast<unsigned long long>(c.n);
  char whole[24];
  const char* wholeEnd = std::to_chars(whole, whole + sizeof whole, magnitude / 10000).ptr;
  char fraction[4];
  unsigned rest = static_cast<unsigned>(magnitude % 10000);
  for (int i = 3; i >= 0; --i, rest /= 10) fraction[i] = static_cast<char>('0' + rest % 10);
  TextBuffer out;
  out.AppendPlain(negative, std::string_view(whole, static_cast<std::size_t>(wholeEnd - whole)),
                  std::string_view(fraction, sizeof fraction));
  return out.Text();
}

std::string PercentToText(Currency fraction) {
  return CurrencyToText(CurrencyMulInteger(fraction, 100));
}

std::string SingleToText(single x) {
  if (x == 0) return "0";
  // The checked steps never hand on a non-finite value; should one arrive,
  // it is named rather than written as digits.
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinito" : "-Infinito";
  // Seven significant digits, rounded from the exact value of the single.
  char sci[32];
  const char* sciEnd =
      std::to_chars(sci, sci + sizeof sci, static_cast<double>(x), std::chars_format::scientific, 6)
          .ptr;  // "-d.ddddddde[+-]XX"
  const bool negative = sci[0] == '-';
  const char* mantissa = sci + (negative ? 1 : 0);
  const char* e = std::find(mantissa, sciEnd, 'e');
  // The digits without the point after the first one.
  char digitBuf[16];
  std::size_t count = 0;
  for (const char* p = mantissa; p != e; ++p)
    if (p != mantissa + 1) digitBuf[count++] = *p;
  const std::string_view digits(digitBuf, count);
  const int exponent = e == sciEnd ? 0 : Exponent(e + 1, sciEnd);

  TextBuffer out;
  if (exponent >= 7 || exponent < -5) {
    out.AppendPlain(negative, digits.substr(0, 1), digits.substr(1));
    out.Append(exponent < 0 ? "E-" : "E+");
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out.Append('0');
    out.AppendUnsigned(static_cast<unsigned long long>(magnitude));
  } else if (exponent >= 0) {
    const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + 1;
    out.AppendPlain(negative, digits.substr(0, wholeDigits), digits.substr(wholeDigits));
  } else {
    char fraction[16] = {'0', '0', '0', '0'};  // the zeros after the point
    const std::size_t zeros = static_cast<std::size_t>(-exponent - 1);
    std::copy(digits.begin(), digits.end(), fraction + zeros);
    out.AppendPlain(negative, "0", std::string_view(fraction, zeros + digits.size()));
  }
  return out.Text();
}
