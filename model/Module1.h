#pragma once

#include "numbers/Currency.h"

// The cost sheet: six plain shared values of the one user-interface thread,
// all zero when the process starts. Each has exactly one writer: the OK flow
// of its cost dialog, or the profit analysis for the last two.
namespace Module1 {
inline Currency CustoLitro;    // direct cost of one litre
inline Currency TaxaImpostos;  // ICMS + PIS/COFINS + CPMF, a fraction of the price
inline Currency TaxaComissao;  // sales commission, a fraction of the gross price
inline Currency FreteLitro;    // freight, an amount per litre added to the cost
inline Currency FaturaLitro;   // net invoice per litre for the last price analysed
inline Currency ContribLitro;  // contribution per litre for that same price
}  // namespace Module1

// Validity rules, exact on the rounded values.
bool PerdaValida(Currency perda);          // 0 <= loss < 1
bool PesoEspecificoValido(Currency peso);  // 0 < weight <= 10
bool CustoKgValido(Currency custoKg);      // cost > 0
bool TaxaValida(Currency taxa);            // 0 <= rate < 1
bool PrecoValido(Currency preco);          // price > 0

// What the raw-material dialog asks for, by name: four amounts of one type,
// which a call in order would let change places unseen.
struct MateriaPrima {
  Currency custoKg;         // cost of a kilogram
  Currency pesoEspecifico;  // kilograms a litre
  Currency perda;           // the share the process loses, a fraction
  Currency embalagem;       // packaging and label, a litre
};

// Cost per litre: raw material corrected for loss, plus packaging and label.
Currency CalculaCustoLitro(const MateriaPrima& materia);
Currency SomaImpostos(Currency icms, Currency pisCofins, Currency cpmf);
