/*
 * Range checks for cost inputs, and the arithmetic that condenses such inputs into a cost per
 * litre and one tax rate. The calculations do not call the checks, so values have to be tested
 * before they are passed in.
 */
#include "model/Module1.h"

#include "numbers/DoubleSteps.h"

namespace {

// A share of a whole: from 0 up to, but not including, all of it.
bool FracaoValida(Currency fracao) {
  return CurrencyCompare(fracao, 0) >= 0 && CurrencyCompare(fracao, 1) < 0;
}

}  // namespace

bool PerdaValida(Currency perda) {
  return FracaoValida(perda);
}

bool PesoEspecificoValido(Currency peso) {
  return CurrencyCompare(peso, 0) > 0 && CurrencyCompare(peso, 10) <= 0;
}

bool CustoKgValido(Currency custoKg) {
  return CurrencyCompare(custoKg, 0) > 0;
}

bool TaxaValida(Currency taxa) {
  return FracaoValida(taxa);
}

bool PrecoValido(Currency preco) {
  return CurrencyCompare(preco, 0) > 0;
}

Currency CalculaCustoLitro(const MateriaPrima& materia) {
  const Currency custoMateria = CurrencyMul(materia.custoKg, materia.pesoEspecifico);
  // A loss of 1 would make this divisor zero; PerdaValida excludes it.
  const Currency aproveitamento = CurrencySub(CurrencyFromInteger(1), materia.perda);
  // At 10 a kilogram, weight 0.9 and loss 0.1, 9 / 0.9 gives 10; packaging of 2 makes 12.
  const double corrigido =
      DoubleDiv(CurrencyToDouble(custoMateria), CurrencyToDouble(aproveitamento));
  return CurrencyAdd(materia.embalagem, CurrencyFromDouble(corrigido));
}

Currency SomaImpostos(Currency icms, Currency pisCofins, Currency cpmf) {
  return CurrencyAdd(CurrencyAdd(icms, pisCofins), cpmf);
}
