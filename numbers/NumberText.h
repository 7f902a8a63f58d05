#pragma once

#include <string>
#include <string_view>

#include "numbers/Currency.h"

// Reading typed text. Texts are UTF-8. The reading never refuses a text:
// wrong text simply reads as a number, often 0.
//
// The rule: leading spaces (and tabs) are skipped; an optional sign; then
// digits with at most one point among or before them. Reading stops at the
// first character that cannot continue the number, so a comma, a percent
// sign, a letter, an inner space or an exponent ("1E3" reads as 1) all end
// it. No digit read gives 0. The result is the double nearest to the decimal
// read, whatever its length and whatever the process locale. A number beyond
// the double range is an overflow; one too small to hold reads as 0.
double ReadNumber(std::string_view text);
Currency ReadCurrency(std::string_view text);  // CurrencyFromDouble(ReadNumber)
Currency ReadPercent(std::string_view text);   // ReadNumber / 100, one rounding

// What the reading takes from a text: the sign, digits and point it reads
// the number from, after the leading spaces ("9" of "9,90", "-1.5" of
// "  -1.5 %"); empty when no digit is read ("R$ 9,90", "abc").
std::string_view ReadPart(std::string_view text);
// Whether a digit stands in what the reading left: it stopped short of a
// number the user typed ("9,90", "1 000", "R$ 9,90", "1.234,56"), not at a
// unit or a word after one ("3 %", "12abc").
bool DigitsLeftUnread(std::string_view text);
// How many points a text's number is written with between its thousands, as
// a Brazilian writes 1234567,89: "1.234.567,89" has 2, "1.234,56" 1. A point
// counts so only where the reading cannot have taken it as the decimal
// point: the whole part is 1 to 3 digits, not led by a 0, then groups of
// ".ddd", and either a decimal comma or more than one group follows
// ("1.234" alone reads whole, as a decimal, and gives 0). Leading spaces and a sign come first;
// after the number stands anything but a digit, point or comma. 0 for any other shape.
int ThousandsPoints(std::string_view text);
// How many spaces a text's number is written with between its thousands, as
// a document or a web page writes 1234567,89: "1 234 567,89" has 2, "1 000"
// 1. A space is the plain one or one that such a text puts there: the
// no-break space (U+00A0), the thin space (U+2009) or the narrow no-break
// space (U+202F). The whole part is 1 to 3 digits, not led by a 0, then groups
// of a space and three digits, then a decimal comma or point or nothing.
// Leading spaces and a sign come first; after the number stands anything but a
// digit, point or comma, or a space before a digit, since the spaces may then
// part two numbers. 0 for any other shape.
int ThousandsSpaces(std::string_view text);
// What the flag of a text read in part tells the user to do, so that the
// whole text reads: "use o ponto para decimais", and before it "tire o ponto
// dos milhares e" for one point (ThousandsPoints), "os pontos" for more,
// "o espaço" for one space (ThousandsSpaces), "os espaços" for more. The
// advice holds as far as the number goes: digits of the text's own after it
// ("1.234,56 kg 2") stay unread.
std::string PartReadingAdvice(std::string_view text);

// Showing numbers. Both always write the point, so that a written-back field
// reads back to the same value.
std::string CurrencyToText(Currency c);        // exact: "-3.25", "0.0001", "18"
std::string PercentToText(Currency fraction);  // 0.0265 -> "2.65"

// Seven significant digits, written like a Currency value ("1234.568",
// "0.5"). Magnitudes of 10^7 and above, or below 10^-5, take an exponent
// form with a signed two-digit (or longer) exponent: "1.234568E+14",
// "-2.5E-07".
std::string SingleToText(single x);
