#include "model/Module1.h"

#include "numbers/DoubleSteps.h"

namespace {
const Currency kUm = CurrencyFromInteger(1);
}

bool PerdaValida(Currency perda) {
  return CurrencyCompare(perda, 0) >= 0 && CurrencyCompare(perda, 1) < 0;
}

bool PesoEspecificoValido(Currency peso) {
  return CurrencyCompare(peso, 0) > 0 && CurrencyCompare(peso, 10) <= 0;
}

bool CustoKgValido(Currency custoKg) {
  return CurrencyCompare(custoKg, 0) > 0;
}

bool TaxaValida(Currency taxa) {
  return CurrencyCompare(taxa, 0) >= 0 && CurrencyCompare(taxa, 1) < 0;
}

bool PrecoValido(Currency preco) {
  return CurrencyCompare(preco, 0) > 0;
}

Currency CalculaCustoLitro(Currency custoKg, Currency pesoEspecifico, Currency perda,
                           Currency embalagem) {
  const Currency custoMateria = CurrencyMul(custoKg, pesoEspecifico);
  const Currency aproveitamento = CurrencySub(kUm, perda);
  const double corrigido =
      DoubleDiv(CurrencyToDouble(custoMateria), CurrencyToDouble(aproveitamento));
  return CurrencyAdd(embalagem, CurrencyFromDouble(corrigido));
}

Currency SomaImpostos(Currency icms, Currency pisCofins, Currency cpmf) {
  return CurrencyAdd(CurrencyAdd(icms, pisCofins), cpmf);
}
