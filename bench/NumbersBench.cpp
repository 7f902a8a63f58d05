// The cost of each number and model operation, one call per iteration, on
// the values a user types and sees. Where the standard library converts the
// same values, its figure follows under the name "<operation>/floor:...": no
// reading or writing of a number can be cheaper than that.
//
//   bench_numbers                               every figure
//   bench_numbers --benchmark_filter=ToText     one group, with its floors

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Lucro.h"
#include "model/Module1.h"
#include "model/Prazo.h"
#include "model/Preco.h"
#include "model_support/Folhas.h"
#include "numbers/DoubleSteps.h"
#include "numbers/NumberText.h"

namespace {

// Texts as they are typed into the dialogs: a price, a rate, a whole number,
// all four decimals, a price just below a round one.
constexpr std::array<std::string_view, 5> kTyped = {"2.50", "0.0265", "18", "1234.5678", "99.99"};

// Results as the dialogs show them: factor, profit and margin at a price of 10
// on FolhaCusto3, its break-even price and an instalment price.
constexpr std::array<single, 5> kShown = {2.449f, 144.9f, 55.04622f, 4.123293f, 1025.844f};

// One entry a call, round the table, so that no call sees a constant.
template <class T, std::size_t N>
const T& Next(const std::array<T, N>& table, std::size_t& i) {
  const T& entry = table[i];
  i = i + 1 == N ? 0 : i + 1;
  return entry;
}

std::array<Currency, kTyped.size()> TypedAmounts() {
  std::array<Currency, kTyped.size()> amounts{};
  for (std::size_t i = 0; i < kTyped.size(); ++i) amounts[i] = ReadCurrency(kTyped[i]);
  return amounts;
}

// Reading

void ReadCurrencyOfTypedText(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    Currency c = ReadCurrency(Next(kTyped, i));
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(ReadCurrencyOfTypedText)->Name("ReadCurrency");

void FromCharsOfTypedText(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string_view text = Next(kTyped, i);
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(FromCharsOfTypedText)->Name("ReadCurrency/floor:std::from_chars");

// Writing

void CurrencyToTextOfTypedAmounts(benchmark::State& state) {
  const auto amounts = TypedAmounts();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = CurrencyToText(Next(amounts, i));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(CurrencyToTextOfTypedAmounts)->Name("CurrencyToText");

void ToCharsOfTypedAmounts(benchmark::State& state) {
  const auto amounts = TypedAmounts();
  std::size_t i = 0;
  for (auto _ : state) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, Next(amounts, i).n);
    benchmark::DoNotOptimize(buf);
    benchmark::DoNotOptimize(r.ptr);
  }
}
BENCHMARK(ToCharsOfTypedAmounts)->Name("CurrencyToText/floor:std::to_chars(int64)");

void SingleToTextOfShownResults(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = SingleToText(Next(kShown, i));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(SingleToTextOfShownResults)->Name("SingleToText");

void ToCharsOfShownResults(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    char buf[32];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, Next(kShown, i), std::chars_format::scientific, 6);
    benchmark::DoNotOptimize(buf);
    benchmark::DoNotOptimize(r.ptr);
  }
}
BENCHMARK(ToCharsOfShownResults)->Name("SingleToText/floor:std::to_chars(float,scientific,6)");

// The model, on FolhaCusto3

void AnaliseLucroOnFolhaCusto3(benchmark::State& state) {
  FolhaCusto3();
  Currency preco = ReadCurrency("10");
  for (auto _ : state) {
    benchmark::DoNotOptimize(preco);
    AnaliseDoPreco a = AnaliseLucro(preco);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(AnaliseLucroOnFolhaCusto3)->Name("AnaliseLucro");

void PrecoPorMargemOnFolhaCusto3(benchmark::State& state) {
  FolhaCusto3();
  Currency margem = ReadCurrency("55.0462");
  for (auto _ : state) {
    benchmark::DoNotOptimize(margem);
    single preco = PrecoPorMargem(margem);
    benchmark::DoNotOptimize(preco);
  }
}
BENCHMARK(PrecoPorMargemOnFolhaCusto3)->Name("PrecoPorMargem");

// Cash price, days and monthly rate in per cent, as typed into the
// instalment dialog; none a whole number of months.
struct Prazo {
  Currency vista;
  std::int16_t dias;
  Currency taxa;
};

std::array<Prazo, 4> TypedPrazos() {
  return {{{ReadCurrency("1000"), 31, ReadCurrency("2.5")},
           {ReadCurrency("100"), 45, ReadCurrency("2")},
           {ReadCurrency("12.5"), 15, ReadCurrency("2.5")},
           {ReadCurrency("250"), 75, ReadCurrency("1.8")}}};
}

void PrecoAPrazoOfTypedTerms(benchmark::State& state) {
  const auto prazos = TypedPrazos();
  std::size_t i = 0;
  for (auto _ : state) {
    const Prazo& p = Next(prazos, i);
    single preco = PrecoAPrazo(p.vista, p.dias, p.taxa);
    benchmark::DoNotOptimize(preco);
  }
}
BENCHMARK(PrecoAPrazoOfTypedTerms)->Name("PrecoAPrazo");

// The one power of the same terms, unchecked: the formula's own cost is that.
void PowOfTypedTerms(benchmark::State& state) {
  const auto prazos = TypedPrazos();
  std::size_t i = 0;
  for (auto _ : state) {
    const Prazo& p = Next(prazos, i);
    const double base = 1.0 + static_cast<double>(p.taxa.n) / 1000000.0;
    double crescimento = std::pow(base, p.dias / 30.0);
    benchmark::DoNotOptimize(crescimento);
  }
}
BENCHMARK(PowOfTypedTerms)->Name("PrecoAPrazo/floor:std::pow");

// Power alone, correctly rounded, beside the C library's pow of the same
// growth bases and months: those of the terms above, and whole months (30,
// 60, 510 and 540 days), which MPFR works out another way.
struct Growth {
  double base, months;
};

std::array<Growth, 4> Growths(bool wholeMonths) {
  const std::array<std::int16_t, 4> whole = {30, 60, 510, 540};
  const auto prazos = TypedPrazos();
  std::array<Growth, 4> growths{};
  for (std::size_t i = 0; i < growths.size(); ++i) {
    const std::int16_t dias = wholeMonths ? whole[i] : prazos[i].dias;
    growths[i] = {CurrencyToDouble(prazos[i].taxa) / 100.0 + 1.0, dias / 30.0};
  }
  return growths;
}

void PowerOfGrowths(benchmark::State& state) {
  const auto growths = Growths(state.range(0) != 0);
  std::size_t i = 0;
  for (auto _ : state) {
    const Growth& g = Next(growths, i);
    double crescimento = Power(g.base, g.months);
    benchmark::DoNotOptimize(crescimento);
  }
}
BENCHMARK(PowerOfGrowths)->Name("Power")->ArgName("whole")->Arg(0)->Arg(1);

void PowOfGrowths(benchmark::State& state) {
  const auto growths = Growths(state.range(0) != 0);
  std::size_t i = 0;
  for (auto _ : state) {
    const Growth& g = Next(growths, i);
    double crescimento = std::pow(g.base, g.months);
    benchmark::DoNotOptimize(crescimento);
  }
}
BENCHMARK(PowOfGrowths)->Name("Power/floor:std::pow")->ArgName("whole")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
