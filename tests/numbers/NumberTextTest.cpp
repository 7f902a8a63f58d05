#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "numbers/NumberText.h"

namespace {

struct ReadRow {
  const char* text;
  double value;
};

// Each row is labelled by its literal text, as the user would type it.
const ReadRow kReadRows[] = {
    {"", 0},
    {"abc", 0},
    {"12abc", 12},
    {"1,5", 1},
    {"2.65", 2.65},
    {".5", 0.5},
    {"-3", -3},
    {"3 %", 3},
    {"  7", 7},
    {"\t7", 7},
    {"+4", 4},
    {"-", 0},
    {".", 0},
    {"2.", 2},
    {"1.2.3", 1.2},
    {"1 000", 1},
    {"1E3", 1},
    {"- 5", 0},
    {"$5", 0},
    {"--5", 0},
    {"0.1", 0.1},
    {"007.50", 7.5},
    {"-.25", -0.25},
    {"5x", 5},
    {"123456789012345678901234567890", 1.2345678901234568e29},
};

void ExpectAllRows() {
  for (const auto& row : kReadRows)
    EXPECT_EQ(ReadNumber(row.text), row.value) << "|" << row.text << "|";
}

// Brazil's comma locale and a point one, as each C runtime names them.
#ifdef _WIN32
constexpr const char* CommaLocale = "Portuguese_Brazil.1252";
constexpr const char* PointLocale = "English_United States.1252";
#else
constexpr const char* CommaLocale = "pt_BR.UTF-8";
constexpr const char* PointLocale = "C.UTF-8";
#endif

TEST(ReadNumber, ReadsByTheRuleInAnyLocale) {
  ExpectAllRows();
  // The reading never depends on the process locale: a comma locale must
  // neither make the comma a separator nor break the point.
  ASSERT_NE(std::setlocale(LC_ALL, CommaLocale), nullptr)
      << "no " << CommaLocale << " locale: scripts/setup.sh makes one";
  EXPECT_EQ(*std::localeconv()->decimal_point, ',');  // the locale is really a comma one
  for (const char* locale : {CommaLocale, PointLocale}) {
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
    ExpectAllRows();
    EXPECT_EQ(SingleToText(1234.5678f), "1234.568") << locale;
    EXPECT_EQ(CurrencyToText(Currency{-32500}), "-3.25") << locale;
  }
  std::setlocale(LC_ALL, "C");
}

TEST(ReadNumber, IsCorrectlyRoundedForLongDigitStrings) {
  // Just past the midpoint between the double of 0.1 and the next one: only
  // the 58th digit tips it upwards.
  const std::string midpoint = "0.100000000000000012490009027033011079765856266021728515625";
  EXPECT_EQ(ReadNumber(midpoint + "1"), std::nextafter(0.1, 1.0));
  EXPECT_EQ(ReadNumber(midpoint), 0.1);  // the tie itself goes to the even one
  EXPECT_EQ(ReadNumber("9007199254740993"), 9007199254740992.0);   // tie to even
  EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1"), 0.0);  // too small: 0
}

TEST(ReadNumber, BeyondTheDoubleRangeIsAnOverflow) {
  try {
    ReadNumber(std::string(400, '9'));
    ADD_FAILURE() << "no fault";
  } catch (const ArithmeticFault& f) {
    EXPECT_EQ(f.kind(), FaultKind::Overflow);
  }
}

// What the reading takes from a text, and whether it left digits unread:
// the difference between a number typed with a comma or a grouping and one
// followed by a unit or a word.
TEST(ReadPart, IsWhatTheNumberWasReadFromAndTheRestHoldsNoDigit) {
  const struct {
    const char* text;
    const char* read;
    bool digitsLeft;
  } rows[] = {
      {"9,90", "9", true},
      {"R$ 9,90", "", true},
      {"1.234,56", "1.234", true},
      {"1 000", "1", true},
      {"1E3", "1", true},
      {"1.2.3", "1.2", true},
      {",5", "", true},
      {"-,5", "", true},
      {"3 %", "3", false},
      {"12abc", "12", false},
      {"  -1.5 %", "-1.5", false},
      {"+4", "+4", false},
      {"2.", "2.", false},
      {".5", ".5", false},
      {"9.90", "9.90", false},
      {"", "", false},
      {"abc", "", false},
      {"-", "", false},
      {"R$", "", false},
      {"\xd9\xa1\xd9\xa2", "", false},  // Arabic-Indic digits are not the reading's digits
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ReadPart(row.text), row.read) << "|" << row.text << "|";
    EXPECT_EQ(DigitsLeftUnread(row.text), row.digitsLeft) << "|" << row.text << "|";
  }
  // A long text is looked at whole: the digit at its end counts.
  EXPECT_TRUE(DigitsLeftUnread("1" + std::string(40000, ' ') + "5"));
  EXPECT_FALSE(DigitsLeftUnread(std::string(40000, '9') + " %"));
}

// A number written with thousands points, as a spreadsheet in Portuguese
// writes it: the flag then says to drop them as well as to use the point.
TEST(ThousandsPoints, CountsOnlyPointsThatCannotBeTheDecimalPoint) {
  const struct {
    const char* text;
    int points;
  } rows[] = {
      {"1.234,56", 1},    {"12.345,6", 1},
      {"-999.000,00", 1}, {"  +1.234,5 %", 1},
      {"1.234,56 kg", 1}, {"1.234.567,89", 2},
      {"1.234.567", 2},   {"1.000.000.000,01", 3},
      {"1.234", 0},       // read whole, as a decimal
      {"1234,56", 0},     // no grouping, only the comma
      {"1234.567,8", 0},  // the point stands after four digits: a decimal point
      {"0.500,5", 0},     // no grouping is led by a 0
      {"1.23,4", 0},      // a group of two
      {"1.2345,6", 0},    // a group of four
      {"1.234,", 0},      // a comma with no decimals
      {"1.234,56,7", 0},  {"1.234,56.7", 0},
      {"1.234.56", 0},    {"R$ 1.234,56", 0},  // the number does not lead
      {".234,5", 0},      {"", 0},
      {"9,90", 0},        {"1 000", 0},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ThousandsPoints(row.text), row.points) << "|" << row.text << "|";
}

// A number written with spaces between its thousands, as a document or a
// web page writes it, often with a no-break or a thin space; the reading stops
// at the first.
TEST(ThousandsSpaces, CountsSpacesBetweenGroupsOfThree) {
  const struct {
    const char* text;
    int spaces;
  } rows[] = {
      {"1 234,56", 1},
      {"1 000", 1},
      {"12 345 678", 2},
      {"  -999 000,5 %", 1},
      {"1 234.56", 1},             // the decimal point after the groups
      {"1 234 kg", 1},             // a word after the number
      {"1\u00a0234,56", 1},        // U+00A0, the no-break space
      {"1\u202f234\u202f567", 2},  // U+202F, the narrow no-break space
      {"1\u2009000", 1},           // U+2009, the thin space
      {"1 234\u00a0567,8", 2},     // mixed
      {"1234 567", 0},             // four digits before the first space
      {"0 500", 0},                // no grouping is led by a 0
      {"1 23", 0},                 // a group of two
      {"1 2345", 0},               // a group of four
      {"1 234 5", 0},              // a space before a digit: perhaps two numbers
      {"10 000 20 000", 0},
      {"1 234,", 0},  // a comma with no decimals
      {"1 234,5,6", 0},
      {"1 234.5.6", 0},
      {"1 234.567,8", 0},  // spaces and a point
      {"1\t234", 0},       // a tab parts two numbers
      {"1\u00a1234", 0},   // U+00A1, not a space
      {"1\xc2", 0},        // cut in the middle of a character
      {"R$ 1 234,56", 0},  // the number does not lead
      {"1.234,56", 0},
      {"1 ", 0},
      {"3 %", 0},
      {"", 0},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ThousandsSpaces(row.text), row.spaces) << "|" << row.text << "|";
}

// What a flagged text's flag says to do: the advice after "Lido como ...".
TEST(PartReadingAdvice, NamesTheThousandsSeparatorsAsWritten) {
  const char* const decimals = "use o ponto para decimais";
  const char* const point = "tire o ponto dos milhares e use o ponto para decimais";
  const char* const points = "tire os pontos dos milhares e use o ponto para decimais";
  const char* const space = "tire o espaço dos milhares e use o ponto para decimais";
  const char* const spaces = "tire os espaços dos milhares e use o ponto para decimais";
  const struct {
    const char* text;
    const char* advice;
  } rows[] = {
      {"9,90", decimals},       {"R$ 9,90", decimals},
      {"1E3", decimals},        {"1.2.3", decimals},
      {"1 2345", decimals},     {"1.234,56", point},
      {"1.234.567", points},    {"1.234.567,89", points},
      {"1 234,56", space},      {"1 000", space},
      {"1\u00a0234,56", space}, {"1\u202f234", space},
      {"1 234 567,89", spaces}, {"-12\u00a0345\u00a0678.9", spaces},
  };
  for (const auto& row : rows) {
    EXPECT_TRUE(DigitsLeftUnread(row.text)) << "|" << row.text << "| is not flagged";
    EXPECT_EQ(PartReadingAdvice(row.text), row.advice) << "|" << row.text << "|";
  }
}

TEST(ReadCurrencyAndPercent, RoundOnceToFourDecimals) {
  const struct {
    const char* text;
    std::int64_t currency;
    std::int64_t percent;
  } rows[] = {
      {"2.65", 26500, 265},    {"18", 180000, 1800},
      {"0.38", 3800, 38},      {"", 0, 0},
      {"100", 1000000, 10000}, {"1.23456", 12346, 123},
      {"99.99", 999900, 9999}, {"12.345", 123450, 1235},
      {"0.00005", 1, 0},       {"99.999", 999990, 10000},
      {"-5", -50000, -500},    {"3.456", 34560, 346},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ReadCurrency(row.text).n, row.currency) << row.text;
    EXPECT_EQ(ReadPercent(row.text).n, row.percent) << row.text;
  }
}

TEST(CurrencyToText, WritesTheExactValueWithAPoint) {
  const struct {
    std::int64_t n;
    const char* text;
  } rows[] = {
      {0, "0"},
      {5000, "0.5"},
      {180000, "18"},
      {-32500, "-3.25"},
      {1, "0.0001"},
      {20500, "2.05"},
      {12345678, "1234.5678"},
      {-1, "-0.0001"},
      {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
      {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
  };
  for (const auto& row : rows) EXPECT_EQ(CurrencyToText(Currency{row.n}), row.text);
  EXPECT_EQ(PercentToText(Currency{265}), "2.65");
  EXPECT_EQ(PercentToText(Currency{1800}), "18");
}

TEST(SingleToText, WritesSevenSignificantDigits) {
  const struct {
    single value;
    const char* text;
  } rows[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {0.5f, "0.5"},
      {18.0f, "18"},
      {-3.25f, "-3.25"},
      {2.05f, "2.05"},  // the single lies just below; seven digits give 2.050000
      {1234.5678f, "1234.568"},
      {5.0f / 3.0f, "1.666667"},
      {2.449f, "2.449"},
      {144.9f, "144.9"},
      {55.04622f, "55.04622"},
      {9999999.0f, "9999999"},
      {0.0001f, "0.0001"},
      {0.00001234567f, "0.00001234567"},
      // Past seven whole digits, and below 10^-5, the exponent form.
      {10000000.0f, "1E+07"},
      {922337203685477.5807f, "9.223372E+14"},
      {-0.0000025f, "-2.5E-06"},
      {3.4028235e38f, "3.402823E+38"},
  };
  for (const auto& row : rows) EXPECT_EQ(SingleToText(row.value), row.text) << row.value;
  EXPECT_EQ(SingleToText(std::numeric_limits<single>::infinity()), "Infinito");
  EXPECT_EQ(SingleToText(-std::numeric_limits<single>::infinity()), "-Infinito");
  EXPECT_EQ(SingleToText(std::numeric_limits<single>::quiet_NaN()), "NaN");
}

TEST(SingleToText, PlainTextReadsBackToTheSeventhDigit) {
  for (single x : {1.0f / 3.0f, 2.05f, 4.123293f, -61.0f, 102.5f, 1025.844f}) {
    const double back = ReadNumber(SingleToText(x));
    EXPECT_NEAR(back, x, std::fabs(x) * 1e-6) << x;
  }
}

}  // namespace
