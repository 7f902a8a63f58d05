/*
 * Splits a selling price per litre into net invoice and contribution, leaves both in the shared
 * cost sheet and derives three ratios from them. TotaisVolume multiplies whatever the last
 * analysis left there, so AnaliseLucro has to run first.
 */
#include "model/Lucro.h"

#include "model/Module1.h"
#include "numbers/DoubleSteps.h"

AnaliseDoPreco AnaliseLucro(Currency preco) {
  using namespace Module1;
  const Currency fatorLiquido = CurrencySub(CurrencyFromInteger(1), TaxaImpostos);
  FaturaLitro = CurrencyMul(preco, fatorLiquido);

  const Currency comissao = CurrencyMul(TaxaComissao, preco);
  const Currency desembolso = CurrencyAdd(CurrencyAdd(CustoLitro, FreteLitro), comissao);
  ContribLitro = CurrencySub(FaturaLitro, desembolso);

  // The ratios read the stored values; a ratio that faults leaves them stored.
  const double custo = CurrencyToDouble(CustoLitro);
  AnaliseDoPreco a{};
  // With cost 5, freight 0.5, taxes 0.2, commission 0.05 and price 10, the invoice is 8 and the
  // contribution 2: Fator 1.4, LucroPct 40, MargemPct 25. A zero cost faults here.
  a.Fator = DoubleToSingle(DoubleAdd(DoubleDiv(CurrencyToDouble(ContribLitro), custo), 1.0));
  a.LucroPct =
      DoubleToSingle(DoubleDiv(CurrencyToDouble(CurrencyMulInteger(ContribLitro, 100)), custo));
  a.MargemPct = DoubleToSingle(DoubleDiv(CurrencyToDouble(CurrencyMulInteger(ContribLitro, 100)),
                                         CurrencyToDouble(FaturaLitro)));
  return a;
}

TotaisDoVolume TotaisVolume(Currency volume) {
  const Currency faturaTotal = CurrencyMul(Module1::FaturaLitro, volume);
  const Currency contribTotal = CurrencyMul(Module1::ContribLitro, volume);
  return {faturaTotal, contribTotal};
}
