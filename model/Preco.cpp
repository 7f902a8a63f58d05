/*
 * Inverts the profit analysis: each function solves for the gross price at which the stored costs,
 * taxes and commission leave the wanted percentage.
 */
#include "model/Preco.h"

#include "model/Module1.h"
#include "numbers/DoubleSteps.h"

single PrecoPorLucro(Currency lucroAlvo) {
  using namespace Module1;
  const double crescimento = DoubleAdd(DoubleDiv(CurrencyToDouble(lucroAlvo), 100.0), 1.0);
  const Currency custoMarcado =
      CurrencyFromDouble(DoubleMul(CurrencyToDouble(CustoLitro), crescimento));
  const double numerador = CurrencyToDouble(CurrencyAdd(FreteLitro, custoMarcado));
  // Taxes and commission scale with the price, so they go into the divisor; rates adding up to 1
  // fault in the division. Cost 5, freight 0.5, taxes 0.2, commission 0.05 and target 40: 7.5 /
  // 0.75 = 10.
  const double divisor = CurrencyToDouble(
      CurrencySub(CurrencySub(CurrencyFromInteger(1), TaxaImpostos), TaxaComissao));
  return DoubleToSingle(DoubleDiv(numerador, divisor));
}

single PrecoPorMargem(Currency margemAlvo) {
  using namespace Module1;
  const double numerador = CurrencyToDouble(CurrencyAdd(CustoLitro, FreteLitro));
  const double fatorLiquido = CurrencyToDouble(CurrencySub(CurrencyFromInteger(1), TaxaImpostos));
  const double parteLiquida =
      DoubleMul(DoubleSub(1.0, DoubleDiv(CurrencyToDouble(margemAlvo), 100.0)), fatorLiquido);
  // On the same figures a margin of 25 gives 0.75 * 0.8 - 0.05 = 0.55, and 5.5 / 0.55 is again 10.
  const double divisor =
      CurrencyToDouble(CurrencySub(CurrencyFromDouble(parteLiquida), TaxaComissao));
  return DoubleToSingle(DoubleDiv(numerador, divisor));
}
