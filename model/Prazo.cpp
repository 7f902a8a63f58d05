/*
 * Compounds a cash price over a term by turning days into months and the percentage into a growth
 * factor.
 */
#include "model/Prazo.h"

#include "numbers/DoubleSteps.h"

namespace {
constexpr single kDiasDoMes = 30.0f;
}

single PrecoAPrazo(Currency vista, std::int16_t dias, Currency taxaMensal) {
  // The months stay a double: 31 days are 1.0333333333333334 months.
  const double meses = DoubleDiv(static_cast<single>(dias), kDiasDoMes);
  const double base = DoubleAdd(DoubleDiv(CurrencyToDouble(taxaMensal), 100.0), 1.0);
  // 100 for 60 days at 10 per cent: 1.1 squared gives 121.
  const double crescimento = Power(base, meses);
  return DoubleToSingle(DoubleMul(CurrencyToDouble(vista), crescimento));
}
