// Every model operation on arbitrary amounts, rates, days and cost-sheet
// contents, a few operations per input. For every call:
// - it returns, or fails with an ArithmeticFault and nothing else; no result
//   is infinite or undefined;
// - it fails exactly where its own arithmetic can leave the Currency or
//   double range or divide by zero, with that kind, and returns a value
//   within the roundings its steps allow: each is worked out here with exact
//   integers for the Currency steps and with bounds on long doubles for the
//   double steps, wide enough for every rounding the formula makes;
// - the cost sheet holds what the rules say: the cost computations, the
//   totals, the price targets and the instalment price never write it; the
//   profit analysis writes only FaturaLitro and ContribLitro, each only once
//   its value is complete, so that after a fault the sheet holds the old
//   values, the new FaturaLitro alone, or both new values (a ratio faulted).
// The validity rules are checked against the integers they compare.

#include <fuzzer/FuzzedDataProvider.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "model/Lucro.h"
#include "model/Module1.h"
#include "model/Prazo.h"
#include "model/Preco.h"
#include "numbers/DoubleSteps.h"

namespace {

// ---- The inputs.

// Everyday values, any magnitude, and the edges of the range, alike.
Currency AnyCurrency(FuzzedDataProvider& in) {
  static const std::int64_t kEdges[] = {0,
                                        1,
                                        -1,
                                        5000,
                                        9999,
                                        10000,
                                        -10000,
                                        20000,
                                        1000000,
                                        -1000000,
                                        -1500000,
                                        std::numeric_limits<std::int64_t>::max(),
                                        std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max() / 100,
                                        std::numeric_limits<std::int64_t>::min() / 100};
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      return Currency{in.ConsumeIntegralInRange<std::int64_t>(-2'000'000, 2'000'000)};
    case 1: {
      const std::int64_t raw = in.ConsumeIntegral<std::int64_t>();
      return Currency{raw >> in.ConsumeIntegralInRange<int>(0, 63)};
    }
    case 2:
      return Currency{in.PickValueInArray(kEdges)};
    default:
      return Currency{in.ConsumeIntegral<std::int64_t>()};
  }
}

struct Sheet {
  Currency CustoLitro, TaxaImpostos, TaxaComissao, FreteLitro, FaturaLitro, ContribLitro;

  static Sheet Now() {
    return {Module1::CustoLitro, Module1::TaxaImpostos, Module1::TaxaComissao,
            Module1::FreteLitro, Module1::FaturaLitro,  Module1::ContribLitro};
  }
  void Store() const {
    Module1::CustoLitro = CustoLitro;
    Module1::TaxaImpostos = TaxaImpostos;
    Module1::TaxaComissao = TaxaComissao;
    Module1::FreteLitro = FreteLitro;
    Module1::FaturaLitro = FaturaLitro;
    Module1::ContribLitro = ContribLitro;
  }
  bool CostsEqual(const Sheet& o) const {
    return CustoLitro == o.CustoLitro && TaxaImpostos == o.TaxaImpostos &&
           TaxaComissao == o.TaxaComissao && FreteLitro == o.FreteLitro;
  }
  bool operator==(const Sheet& o) const {
    return CostsEqual(o) && FaturaLitro == o.FaturaLitro && ContribLitro == o.ContribLitro;
  }
  std::string Describe() const {
    auto n = [](Currency c) { return std::to_string(c.n); };
    return "sheet {custo " + n(CustoLitro) + ", impostos " + n(TaxaImpostos) + ", comissao " +
           n(TaxaComissao) + ", frete " + n(FreteLitro) + ", fatura " + n(FaturaLitro) +
           ", contrib " + n(ContribLitro) + "}";
  }
};

// ---- What a formula may do, step by step.

// The kinds of fault a formula may end with, and whether it may return.
class Expected {
 public:
  // A step that faults for sure: the formula ends here.
  void Faults(FaultKind kind) {
    MayFault(kind);
    mayReturn_ = false;
  }
  void MayFault(FaultKind kind) { kinds_ |= 1u << static_cast<unsigned>(kind); }
  // A power without a real value: its kind is the implementation's choice.
  void PowerFaults(bool surely) {
    for (FaultKind k :
         {FaultKind::Overflow, FaultKind::DivisionByZero, FaultKind::InvalidOperation})
      MayFault(k);
    if (surely) mayReturn_ = false;
  }
  void ValueUnknown() { valueKnown_ = false; }

  bool Going() const { return mayReturn_; }
  bool Allows(FaultKind kind) const { return (kinds_ >> static_cast<unsigned>(kind)) & 1u; }
  bool ValueKnown() const { return valueKnown_; }

 private:
  unsigned kinds_ = 0;
  bool mayReturn_ = true;
  bool valueKnown_ = true;
};

// A Currency step's possible results in ten-thousandths, exactly: a product
// rounded to the nearest may take either neighbour of a tie.
struct Units {
  i128 lo, hi;
  bool Contains(i128 v) const { return lo <= v && v <= hi; }
};

Units Exactly(Currency c) {
  return {c.n, c.n};
}

i128 FloorDiv(i128 a, i128 b) {
  const i128 q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

i128 CeilDiv(i128 a, i128 b) {
  return -FloorDiv(-a, b);
}

// A result leaves the Currency range for sure, may leave it, or stays in it;
// one that may leave it is narrowed to the range, since only then it goes on.
bool InRange(Expected& e, Units& u) {
  if (u.hi < kCurrencyMin || u.lo > kCurrencyMax) {
    e.Faults(FaultKind::Overflow);
    return false;
  }
  if (u.lo < kCurrencyMin || u.hi > kCurrencyMax) {
    e.MayFault(FaultKind::Overflow);
    u.lo = std::max(u.lo, kCurrencyMin);
    u.hi = std::min(u.hi, kCurrencyMax);
  }
  return true;
}

// The product of two amounts to the nearest ten-thousandth. The factors are
// exact (a single value each) wherever this is used.
Units Product(Currency a, Currency b) {
  const i128 exact = i128{a.n} * b.n;  // in 10^-8
  return {CeilDiv(exact - 5000, 10000), FloorDiv(exact + 5000, 10000)};
}

Units Sum(Units a, Units b) {
  return {a.lo + b.lo, a.hi + b.hi};
}

Units Difference(Units a, Units b) {
  return {a.lo - b.hi, a.hi - b.lo};
}

// A double step's possible results: bounds on long doubles, widened by far
// more than one double rounding.
using real = long double;
constexpr real kDoubleRounding = 0x1p-50L;

struct Span {
  real lo, hi;
  real Magnitude() const { return std::max(std::fabs(lo), std::fabs(hi)); }
  bool Contains(real v) const { return lo <= v && v <= hi; }
  bool HasZero() const { return lo <= 0 && hi >= 0; }
  bool IsZero() const { return lo == 0 && hi == 0; }
};

Span Widened(Span s, real magnitude, real relative = kDoubleRounding) {
  const real m = magnitude * relative;
  return {s.lo - m, s.hi + m};
}

Span Point(real v) {
  return {v, v};
}

// CurrencyToDouble.
Span AsDouble(Units u) {
  const Span s{static_cast<real>(u.lo) / 10000, static_cast<real>(u.hi) / 10000};
  return Widened(s, s.Magnitude());
}

Span Plus(Span a, Span b) {
  return Widened({a.lo + b.lo, a.hi + b.hi}, a.Magnitude() + b.Magnitude());
}

Span Minus(Span a, Span b) {
  return Widened({a.lo - b.hi, a.hi - b.lo}, a.Magnitude() + b.Magnitude());
}

Span Hull(real a, real b, real c, real d) {
  return {std::min({a, b, c, d}), std::max({a, b, c, d})};
}

Span Times(Span a, Span b) {
  const Span s = Hull(a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi);
  return Widened(s, s.Magnitude());
}

// A double result beyond the double range is an overflow.
bool InDoubleRange(Expected& e, Span& s, real limit = DBL_MAX) {
  const real least = s.HasZero() ? 0 : std::min(std::fabs(s.lo), std::fabs(s.hi));
  if (least > limit) {
    e.Faults(FaultKind::Overflow);
    return false;
  }
  if (s.Magnitude() > limit) {
    e.MayFault(FaultKind::Overflow);
    s.lo = std::max(s.lo, -limit);
    s.hi = std::min(s.hi, limit);
  }
  return true;
}

// The tested double division: by zero it is a division-by-zero fault, or an
// invalid operation when the numerator is zero too.
bool Quotient(Expected& e, Span num, Span den, Span& result) {
  if (den.IsZero()) {
    if (num.IsZero()) {
      e.Faults(FaultKind::InvalidOperation);
    } else if (!num.HasZero()) {
      e.Faults(FaultKind::DivisionByZero);
    } else {
      e.MayFault(FaultKind::InvalidOperation);
      e.Faults(FaultKind::DivisionByZero);
    }
    return false;
  }
  if (den.HasZero()) {  // the divisor may be zero, or next to it
    e.MayFault(FaultKind::InvalidOperation);
    e.MayFault(FaultKind::DivisionByZero);
    e.MayFault(FaultKind::Overflow);
    e.ValueUnknown();
    result = {-DBL_MAX, DBL_MAX};
    return true;
  }
  const Span s = Hull(num.lo / den.lo, num.lo / den.hi, num.hi / den.lo, num.hi / den.hi);
  result = Widened(s, s.Magnitude());
  return InDoubleRange(e, result);
}

// CurrencyFromDouble: to the nearest ten-thousandth.
bool ToCurrency(Expected& e, Span s, Units& result) {
  constexpr real kFar = 0x1p100L;
  const real lo = std::clamp(std::ceil(s.lo * 10000 - 0.5L), -kFar, kFar);
  const real hi = std::clamp(std::floor(s.hi * 10000 + 0.5L), -kFar, kFar);
  result = {static_cast<i128>(lo), static_cast<i128>(hi)};
  return InRange(e, result);
}

// DoubleToSingle: an overflow past the largest single, then one more rounding
// (relative, or absolute among the subnormals).
bool ToSingle(Expected& e, Span s, Span& result) {
  if (!InDoubleRange(e, s, FLT_MAX)) return false;
  result = Widened(s, s.Magnitude(), 0x1p-23L);
  result = Widened(result, 1, FLT_TRUE_MIN);
  return true;
}

// ---- Checking one call. Each call's description is built only when one of
// its invariants breaks.

template <class T>
std::string Shown(const Outcome<T>& outcome, const Sheet& before) {
  return outcome.Describe() + ", " + before.Describe();
}

// A fault of an allowed kind, or a value where returning is allowed.
template <class T, class Text>
void CheckOutcome(const Expected& e, const Outcome<T>& outcome, const Text& shown) {
  if (outcome.fault) {
    FUZZ_EXPECT(e.Allows(*outcome.fault), shown());
  } else {
    FUZZ_EXPECT(e.Going(), shown());
  }
}

template <class Text>
void CheckSingle(const Expected& e, const Outcome<single>& outcome, const Span& span,
                 const Text& shown) {
  CheckOutcome(e, outcome, shown);
  if (!outcome.value) return;
  FUZZ_EXPECT(std::isfinite(*outcome.value), shown());
  FUZZ_EXPECT(!e.ValueKnown() || span.Contains(*outcome.value),
              shown() + ": " + std::to_string(*outcome.value) + " outside [" +
                  std::to_string(static_cast<double>(span.lo)) + ", " +
                  std::to_string(static_cast<double>(span.hi)) + "]");
}

template <class Text>
void CheckUnchanged(const Sheet& before, const Text& shown) {
  FUZZ_EXPECT(Sheet::Now() == before, shown() + ", after: " + Sheet::Now().Describe());
}

void FuzzCalculaCustoLitro(FuzzedDataProvider& in, const Sheet& before) {
  const Currency custoKg = AnyCurrency(in), peso = AnyCurrency(in), perda = AnyCurrency(in),
                 embalagem = AnyCurrency(in);
  MateriaPrima entrada;
  entrada.custoKg = custoKg;
  entrada.pesoEspecifico = peso;
  entrada.perda = perda;
  entrada.embalagem = embalagem;
  const auto outcome = Attempt([&] { return CalculaCustoLitro(entrada); });
  const auto shown = [&] {
    return "CalculaCustoLitro(" + std::to_string(custoKg.n) + ", " + std::to_string(peso.n) + ", " +
           std::to_string(perda.n) + ", " + std::to_string(embalagem.n) +
           "): " + Shown(outcome, before);
  };
  CheckUnchanged(before, shown);

  // Raw material corrected for loss, plus packaging: K * W / (1 - L) + E.
  Expected e;
  Units materia = Product(custoKg, peso),
        aproveitamento = Difference(Units{10000, 10000}, Exactly(perda));
  Span corrigido{};
  Units custo{}, total{};
  const bool going = InRange(e, materia) && InRange(e, aproveitamento) &&
                     Quotient(e, AsDouble(materia), AsDouble(aproveitamento), corrigido) &&
                     ToCurrency(e, corrigido, custo) &&
                     InRange(e, total = Sum(Exactly(embalagem), custo));
  CheckOutcome(e, outcome, shown);
  if (going && outcome.value && e.ValueKnown())
    FUZZ_EXPECT(total.Contains(outcome.value->n),
                shown() + ": " + std::to_string(outcome.value->n));
}

void FuzzSomaImpostos(FuzzedDataProvider& in, const Sheet& before) {
  const Currency icms = AnyCurrency(in), pis = AnyCurrency(in), cpmf = AnyCurrency(in);
  const auto outcome = Attempt([&] { return SomaImpostos(icms, pis, cpmf); });
  const auto shown = [&] {
    return "SomaImpostos(" + std::to_string(icms.n) + ", " + std::to_string(pis.n) + ", " +
           std::to_string(cpmf.n) + "): " + Shown(outcome, before);
  };
  CheckUnchanged(before, shown);

  // Exact, and an overflow only where a partial sum leaves the range.
  Expected e;
  Units partial = Sum(Exactly(icms), Exactly(pis)), total{};
  const bool going = InRange(e, partial) && InRange(e, total = Sum(partial, Exactly(cpmf)));
  CheckOutcome(e, outcome, shown);
  if (going && outcome.value) FUZZ_EXPECT(total.Contains(outcome.value->n), shown());
}

void FuzzValidityRules(FuzzedDataProvider& in) {
  const Currency v = AnyCurrency(in);
  const auto shown = [&] { return "rules of " + std::to_string(v.n); };
  FUZZ_EXPECT(PerdaValida(v) == (v.n >= 0 && v.n < 10000), shown());
  FUZZ_EXPECT(PesoEspecificoValido(v) == (v.n > 0 && v.n <= 100000), shown());
  FUZZ_EXPECT(CustoKgValido(v) == (v.n > 0), shown());
  FUZZ_EXPECT(TaxaValida(v) == (v.n >= 0 && v.n < 10000), shown());
}

void FuzzTotaisVolume(FuzzedDataProvider& in, const Sheet& before) {
  const Currency volume = AnyCurrency(in);
  const auto outcome = Attempt([&] { return TotaisVolume(volume); });
  const auto shown = [&] {
    return "TotaisVolume(" + std::to_string(volume.n) + "): " + Shown(outcome, before);
  };
  CheckUnchanged(before, shown);

  // The stored per-litre values times the volume, each to the nearest.
  Expected e;
  Units fatura = Product(before.FaturaLitro, volume),
        contrib = Product(before.ContribLitro, volume);
  const bool going = InRange(e, fatura) && InRange(e, contrib);
  CheckOutcome(e, outcome, shown);
  if (going && outcome.value) {
    FUZZ_EXPECT(fatura.Contains(outcome.value->FaturaTotal.n), shown());
    FUZZ_EXPECT(contrib.Contains(outcome.value->ContribTotal.n), shown());
  }
}

// The ratios of the profit analysis, from the per-litre values it stored:
// the fault they end with, if any, and the bounds of each ratio.
struct Ratios {
  std::optional<FaultKind> fault;
  Span fator, lucro, margem;
};

Ratios RatiosOf(Currency custo, Currency fatura, Currency contrib) {
  Ratios r{};
  const i128 contrib100 = i128{contrib.n} * 100;
  if (custo.n == 0) {
    r.fault = contrib.n == 0 ? FaultKind::InvalidOperation : FaultKind::DivisionByZero;
  } else if (contrib100 < kCurrencyMin || contrib100 > kCurrencyMax) {
    r.fault = FaultKind::Overflow;
  } else if (fatura.n == 0) {
    r.fault = contrib.n == 0 ? FaultKind::InvalidOperation : FaultKind::DivisionByZero;
  }
  if (r.fault) return r;
  Expected e;
  Span q{}, lucro{}, margem{};
  const Span c = AsDouble(Exactly(custo)), n100 = AsDouble(Units{contrib100, contrib100});
  const bool going =
      Quotient(e, AsDouble(Exactly(contrib)), c, q) && ToSingle(e, Plus(q, Point(1)), r.fator) &&
      Quotient(e, n100, c, lucro) && ToSingle(e, lucro, r.lucro) &&
      Quotient(e, n100, AsDouble(Exactly(fatura)), margem) && ToSingle(e, margem, r.margem);
  FUZZ_EXPECT(going && e.Going() && e.ValueKnown(), "ratios cannot fault here");
  return r;
}

void FuzzAnaliseLucro(FuzzedDataProvider& in, const Sheet& before) {
  const Currency preco = AnyCurrency(in);
  const auto outcome = Attempt([&] { return AnaliseLucro(preco); });
  const Sheet after = Sheet::Now();
  const auto shown = [&] {
    return "AnaliseLucro(" + std::to_string(preco.n) + "): " + Shown(outcome, before) +
           ", after: " + after.Describe();
  };
  FUZZ_EXPECT(after.CostsEqual(before), shown());

  // Steps 1-2: the net invoice per litre, price * (1 - taxes) to the nearest.
  Expected toFatura;
  Units fatorLiquido = Difference(Units{10000, 10000}, Exactly(before.TaxaImpostos)), fatura{};
  const bool faturaMayBeStored =
      InRange(toFatura, fatorLiquido) &&
      InRange(toFatura,
              fatura = Product(preco, Currency{static_cast<std::int64_t>(fatorLiquido.lo)}));

  // Steps 3-5 from a stored net invoice: the contribution is the net invoice
  // less cost, freight and the commission on the price (to the nearest).
  auto toContrib = [&](Currency storedFatura, Units& contrib, Units& commission) {
    Expected e;
    commission = Product(before.TaxaComissao, preco);
    Units outlay = Sum(Exactly(before.CustoLitro), Exactly(before.FreteLitro));
    const bool going = InRange(e, commission) && InRange(e, outlay) &&
                       InRange(e, outlay = Sum(outlay, commission)) &&
                       InRange(e, contrib = Difference(Exactly(storedFatura), outlay));
    if (!going) contrib = Units{1, 0};  // no contribution can be stored
    return e;
  };

  const bool faturaStored = faturaMayBeStored && fatura.Contains(after.FaturaLitro.n);
  Units contrib{1, 0}, commission{};
  Expected toContribLitro;
  if (faturaStored) toContribLitro = toContrib(after.FaturaLitro, contrib, commission);
  // Both stored: the contribution must be the net invoice less the outlay.
  const bool contribStored = faturaStored && contrib.Contains(after.ContribLitro.n) &&
                             commission.Contains(i128{after.FaturaLitro.n} - after.ContribLitro.n -
                                                 before.CustoLitro.n - before.FreteLitro.n);

  if (!outcome.fault) {
    FUZZ_EXPECT(toFatura.Going() && faturaStored, shown());
    FUZZ_EXPECT(toContribLitro.Going() && contribStored, shown());
    const Ratios r = RatiosOf(before.CustoLitro, after.FaturaLitro, after.ContribLitro);
    FUZZ_EXPECT(!r.fault, shown());
    const AnaliseDoPreco& a = *outcome.value;
    for (single v : {a.Fator, a.LucroPct, a.MargemPct}) FUZZ_EXPECT(std::isfinite(v), shown());
    FUZZ_EXPECT(r.fator.Contains(a.Fator), shown() + " Fator " + std::to_string(a.Fator));
    FUZZ_EXPECT(r.lucro.Contains(a.LucroPct), shown() + " LucroPct " + std::to_string(a.LucroPct));
    FUZZ_EXPECT(r.margem.Contains(a.MargemPct),
                shown() + " MargemPct " + std::to_string(a.MargemPct));
    return;
  }

  // After a fault the sheet shows where it arose: before the net invoice was
  // stored, between the two stores, or in a ratio after both.
  const FaultKind kind = *outcome.fault;
  const bool unchanged = after == before;
  const bool beforeFatura = unchanged && toFatura.Allows(kind);
  const bool beforeContrib =
      faturaStored && after.ContribLitro == before.ContribLitro && toContribLitro.Allows(kind);
  bool inRatio = false;
  if (contribStored) {
    const Ratios r = RatiosOf(before.CustoLitro, after.FaturaLitro, after.ContribLitro);
    inRatio = r.fault == kind;
  }
  FUZZ_EXPECT(beforeFatura || beforeContrib || inRatio, shown());
}

void FuzzPrecoPorLucro(FuzzedDataProvider& in, const Sheet& s) {
  const Currency alvo = AnyCurrency(in);
  const auto outcome = Attempt([&] { return PrecoPorLucro(alvo); });
  const auto shown = [&] {
    return "PrecoPorLucro(" + std::to_string(alvo.n) + "): " + Shown(outcome, s);
  };
  CheckUnchanged(s, shown);

  // (cost * (1 + L / 100), to the nearest, + freight) / (1 - taxes - commission).
  Expected e;
  const Span crescimento = Plus(Times(AsDouble(Exactly(alvo)), Point(0.01L)), Point(1));
  Units marcado{}, numerador{}, divisor = Difference(Units{10000, 10000}, Exactly(s.TaxaImpostos));
  Span preco{};
  const bool going =
      ToCurrency(e, Times(AsDouble(Exactly(s.CustoLitro)), crescimento), marcado) &&
      InRange(e, numerador = Sum(Exactly(s.FreteLitro), marcado)) && InRange(e, divisor) &&
      InRange(e, divisor = Difference(divisor, Exactly(s.TaxaComissao))) &&
      Quotient(e, AsDouble(numerador), AsDouble(divisor), preco) && ToSingle(e, preco, preco);
  (void)going;
  CheckSingle(e, outcome, preco, shown);
}

void FuzzPrecoPorMargem(FuzzedDataProvider& in, const Sheet& s) {
  const Currency alvo = AnyCurrency(in);
  const auto outcome = Attempt([&] { return PrecoPorMargem(alvo); });
  const auto shown = [&] {
    return "PrecoPorMargem(" + std::to_string(alvo.n) + "): " + Shown(outcome, s);
  };
  CheckUnchanged(s, shown);

  // (cost + freight) / ((1 - M / 100) * (1 - taxes), to the nearest, - commission).
  Expected e;
  Units numerador = Sum(Exactly(s.CustoLitro), Exactly(s.FreteLitro));
  Units fatorLiquido = Difference(Units{10000, 10000}, Exactly(s.TaxaImpostos));
  Units parte{}, divisor{};
  Span preco{};
  const bool going = InRange(e, numerador) && InRange(e, fatorLiquido) &&
                     ToCurrency(e,
                                Times(Minus(Point(1), Times(AsDouble(Exactly(alvo)), Point(0.01L))),
                                      AsDouble(fatorLiquido)),
                                parte) &&
                     InRange(e, divisor = Difference(parte, Exactly(s.TaxaComissao))) &&
                     Quotient(e, AsDouble(numerador), AsDouble(divisor), preco) &&
                     ToSingle(e, preco, preco);
  (void)going;
  CheckSingle(e, outcome, preco, shown);
}

// The growth factor base ^ months. Months that are not whole have no real
// power of a negative base, and a base of zero has none to negative months.
bool Growth(Expected& e, Span base, std::int16_t dias, Span& growth) {
  if (dias == 0) {  // any base to the power 0 is 1
    growth = Point(1);
    return true;
  }
  const real months = static_cast<real>(dias) / 30;
  if (dias % 30 != 0 && base.lo < 0) {
    e.PowerFaults(base.hi < 0);
    if (base.hi < 0) return false;
    base.lo = 0;
  }
  if (months < 0 && base.HasZero()) {
    e.PowerFaults(base.IsZero());
    if (base.IsZero()) return false;
    e.ValueUnknown();  // a base next to zero: any growth, up to an overflow
    growth = {-DBL_MAX, DBL_MAX};
    return true;
  }
  // For a base of one sign the power is monotonic in it (negative bases only
  // with whole months); a base either side of zero adds zero itself.
  const real atLo = std::pow(base.lo, months), atHi = std::pow(base.hi, months);
  Span s{std::min(atLo, atHi), std::max(atLo, atHi)};
  if (base.HasZero()) s = {std::min<real>(s.lo, 0), std::max<real>(s.hi, 0)};
  // Beyond the double range the power is a fault of the implementation's kind.
  const real least = s.HasZero() ? 0 : std::min(std::fabs(s.lo), std::fabs(s.hi));
  if (least > DBL_MAX) {
    e.PowerFaults(true);
    return false;
  }
  if (s.Magnitude() > DBL_MAX) {
    e.PowerFaults(false);
    s = {std::max<real>(s.lo, -DBL_MAX), std::min<real>(s.hi, DBL_MAX)};
  }
  // The months are a rounded double, which a large power feels.
  growth = Widened(s, s.Magnitude(), 0x1p-30L);
  return true;
}

void FuzzPrecoAPrazo(FuzzedDataProvider& in, const Sheet& s) {
  const Currency vista = AnyCurrency(in), taxa = AnyCurrency(in);
  const std::int16_t dias = in.ConsumeIntegral<std::int16_t>();
  const auto outcome = Attempt([&] { return PrecoAPrazo(vista, dias, taxa); });
  const auto shown = [&] {
    return "PrecoAPrazo(" + std::to_string(vista.n) + ", " + std::to_string(dias) + ", " +
           std::to_string(taxa.n) + "): " + Shown(outcome, s);
  };
  CheckUnchanged(s, shown);

  // vista * (1 + rate / 100) ^ (days / 30).
  Expected e;
  const Span base = Plus(Times(AsDouble(Exactly(taxa)), Point(0.01L)), Point(1));
  Span growth{}, amount{}, preco{};
  const bool going = Growth(e, base, dias, growth) &&
                     InDoubleRange(e, amount = Times(AsDouble(Exactly(vista)), growth)) &&
                     ToSingle(e, amount, preco);
  (void)going;
  CheckSingle(e, outcome, preco, shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Sheet sheet{};
  for (Currency* c : {&sheet.CustoLitro, &sheet.TaxaImpostos, &sheet.TaxaComissao,
                      &sheet.FreteLitro, &sheet.FaturaLitro, &sheet.ContribLitro})
    *c = AnyCurrency(in);
  sheet.Store();

  // A few operations in a row, as a user's session would run them.
  for (int i = 0; i < 8 && in.remaining_bytes() > 0; ++i) {
    const Sheet before = Sheet::Now();
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
      case 0:
        FuzzCalculaCustoLitro(in, before);
        break;
      case 1:
        FuzzSomaImpostos(in, before);
        break;
      case 2:
        FuzzAnaliseLucro(in, before);
        break;
      case 3:
        FuzzTotaisVolume(in, before);
        break;
      case 4:
        FuzzPrecoPorLucro(in, before);
        break;
      case 5:
        FuzzPrecoPorMargem(in, before);
        break;
      case 6:
        FuzzPrecoAPrazo(in, before);
        break;
      default:
        FuzzValidityRules(in);
        break;
    }
  }
  return 0;
}
