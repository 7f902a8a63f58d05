// What a text box flags, and the price rule, on arbitrary bytes. A box shows
// its frame in red when DigitsLeftUnread, saying what ReadPart took; the
// profit dialog asks again for a price that fails PrecoValido. For every text:
// - ReadPart is a piece of the text itself: the leading spaces and tabs, then
//   the part, then the rest, with nothing between;
// - the part is empty when the text holds no number, and otherwise a sign or
//   none, then digits with at most one point, at least one digit among them;
// - the reading stops at the part's end: the rest does not begin with a digit,
//   nor with a point when the part has none;
// - the part alone reads as the whole text does, to the bit or to the same
//   fault, and is its own part;
// - DigitsLeftUnread holds exactly when the text has more digits than its part;
// - where ThousandsPoints or ThousandsSpaces counts separators, the text is
//   flagged, the advice names them in the right number, and its promise holds:
//   with that many separators taken out after the sign and the point for the
//   comma after them, the reading takes every group and the decimals and stops
//   at a character that ends any number. Digits after it are the rest's own:
//   where the rest holds none, the text then reads whole, and only there;
// and for every amount, each validity rule of the cost sheet and of the price
// holds exactly within its bounds, on ten-thousandths: an amount taken from
// the first eight bytes, and the amount the text reads as.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "model/Module1.h"
#include "numbers/NumberText.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::size_t Digits(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsDigit));
}

std::string Shown(std::string_view text) {
  return "text |" + std::string(text) + "|";
}

// A part as the reading takes one: a sign or none, then digits and at most
// one point, with a digit among them.
bool IsNumberPart(std::string_view part) {
  std::size_t i = 0;
  if (i < part.size() && (part[i] == '-' || part[i] == '+')) ++i;
  int points = 0;
  for (; i < part.size(); ++i)
    if (part[i] == '.')
      ++points;
    else if (!IsDigit(part[i]))
      return false;
  return points <= 1 && Digits(part) > 0;
}

// Two readings agree: the same double to the bit (the sign of a zero too),
// or the same fault.
bool SameReading(const Outcome<double>& a, const Outcome<double>& b) {
  if (a.fault || b.fault) return a.fault == b.fault;
  return std::memcmp(&*a.value, &*b.value, sizeof(double)) == 0;
}

void CheckPart(std::string_view text) {
  const std::string shown = Shown(text);
  const std::string_view part = ReadPart(text);
  std::size_t blanks = 0;
  while (blanks < text.size() && IsBlank(text[blanks])) ++blanks;

  if (!part.empty()) {
    // A view into the text, right after its leading blanks.
    FUZZ_EXPECT(part.data() == text.data() + blanks && blanks + part.size() <= text.size(), shown);
    FUZZ_EXPECT(IsNumberPart(part), shown + ", part |" + std::string(part) + "|");
    const std::string_view rest = text.substr(blanks + part.size());
    const bool point = part.find('.') != std::string_view::npos;
    FUZZ_EXPECT(rest.empty() || !(IsDigit(rest[0]) || (rest[0] == '.' && !point)),
                shown + ", part |" + std::string(part) + "|");
    FUZZ_EXPECT(ReadPart(part) == part, shown);
  }

  const Outcome<double> whole = Attempt([&] { return ReadNumber(text); });
  const Outcome<double> alone = Attempt([&] { return ReadNumber(part); });
  FUZZ_EXPECT(SameReading(whole, alone), shown + ", part |" + std::string(part) + "|, whole " +
                                             whole.Describe() + ", part " + alone.Describe());

  FUZZ_EXPECT(DigitsLeftUnread(text) == (Digits(text) > Digits(part)),
              shown + ", part |" + std::string(part) + "|");
}

// The bytes of a thousands separator of the kind at `at`, 0 for none: a
// point, or a space as documents write one (U+0020, U+00A0, U+2009, U+202F).
std::size_t SeparatorAt(std::string_view text, std::size_t at, bool spaces) {
  const std::string_view rest = text.substr(std::min(at, text.size()));
  if (!spaces) return rest.substr(0, 1) == "." ? 1 : 0;
  for (const std::string_view space : {" ", "\u00a0", "\u2009", "\u202f"})
    if (rest.substr(0, space.size()) == space) return space.size();
  return 0;
}

// The advice's promise for one kind of separator, `count` of them.
void CheckThousands(std::string_view text, int count, bool spaces) {
  const std::string shown =
      Shown(text) + (spaces ? ", spaces " : ", points ") + std::to_string(count);
  FUZZ_EXPECT(count >= 0, shown);
  if (count == 0) return;
  FUZZ_EXPECT(DigitsLeftUnread(text), shown);
  const std::string advice = PartReadingAdvice(text);
  const char* named =
      spaces ? (count == 1 ? "tire o espaço dos milhares e use o ponto para decimais"
                           : "tire os espaços dos milhares e use o ponto para decimais")
             : (count == 1 ? "tire o ponto dos milhares e use o ponto para decimais"
                           : "tire os pontos dos milhares e use o ponto para decimais");
  FUZZ_EXPECT(advice == named, shown + ", advice |" + advice + "|");

  // The text as the advice has the user write it.
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  if (start < text.size() && (text[start] == '-' || text[start] == '+')) ++start;
  std::string fixed(text.substr(0, start));
  std::size_t i = start, lastGroup = 0;
  for (int taken = 0; taken < count; ++i) {
    FUZZ_EXPECT(i < text.size(), shown + ": fewer separators in the text");
    const std::size_t bytes = SeparatorAt(text, i, spaces);
    if (bytes == 0) {
      fixed += text[i];
      continue;
    }
    ++taken;
    i += bytes - 1;
    lastGroup = fixed.size();
  }
  const std::size_t comma = text.find(',', i);
  fixed += text.substr(i);
  if (comma != std::string_view::npos) fixed[fixed.size() - (text.size() - comma)] = '.';

  const std::string_view part = ReadPart(fixed);
  const std::size_t end = static_cast<std::size_t>(part.data() + part.size() - fixed.data());
  const std::string detail = shown + ", fixed |" + fixed + "|, part |" + std::string(part) + "|";
  FUZZ_EXPECT(!part.empty() && end >= lastGroup + 3, detail + ": the reading stops in the groups");
  const std::string_view rest = std::string_view(fixed).substr(end);
  const std::size_t separator = SeparatorAt(rest, 0, spaces);
  FUZZ_EXPECT(
      rest.empty() || !(IsDigit(rest[0]) || rest[0] == '.' || rest[0] == ',' ||
                        (separator > 0 && separator < rest.size() && IsDigit(rest[separator]))),
      detail + ": the number goes on");
  FUZZ_EXPECT(DigitsLeftUnread(fixed) == (Digits(rest) > 0), detail);
}

// No number read means no digit stands where the reading could have begun:
// the text after its blanks holds a digit only past a character that ends it.
void CheckNothingRead(std::string_view text) {
  if (!ReadPart(text).empty()) return;
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  FUZZ_EXPECT(i == text.size() || !IsDigit(text[i]), Shown(text));
  const Outcome<double> number = Attempt([&] { return ReadNumber(text); });
  FUZZ_EXPECT(number.value && *number.value == 0.0, Shown(text) + ", " + number.Describe());
}

// Each rule against its bounds, in ten-thousandths.
void CheckRules(Currency c) {
  const std::string shown = "n = " + std::to_string(c.n);
  FUZZ_EXPECT(PrecoValido(c) == (c.n > 0), shown);
  FUZZ_EXPECT(CustoKgValido(c) == (c.n > 0), shown);
  FUZZ_EXPECT(PerdaValida(c) == (c.n >= 0 && c.n < 10000), shown);
  FUZZ_EXPECT(TaxaValida(c) == (c.n >= 0 && c.n < 10000), shown);
  FUZZ_EXPECT(PesoEspecificoValido(c) == (c.n > 0 && c.n <= 100000), shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckPart(text);
  CheckNothingRead(text);
  const int points = ThousandsPoints(text), spaces = ThousandsSpaces(text);
  FUZZ_EXPECT(points == 0 || spaces == 0, Shown(text));
  CheckThousands(text, points, false);
  CheckThousands(text, spaces, true);

  std::uint64_t bits = 0;
  std::memcpy(&bits, data, std::min(size, sizeof bits));
  CheckRules(Currency{static_cast<std::int64_t>(bits)});
  const Outcome<Currency> price = Attempt([&] { return ReadCurrency(text); });
  if (price.value) CheckRules(*price.value);
  return 0;
}
