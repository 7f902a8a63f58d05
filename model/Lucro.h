#pragma once

#include "numbers/Currency.h"

// Profit analysis of a selling price per litre against the cost sheet.
struct AnaliseDoPreco {
  single Fator;      // 1 + contribution / cost
  single LucroPct;   // profit on cost, per cent
  single MargemPct;  // margin on the net invoice, per cent
};

struct TotaisDoVolume {
  Currency FaturaTotal;
  Currency ContribTotal;
};

// Stores FaturaLitro and ContribLitro into the cost sheet, then forms the
// ratios; a ratio that cannot be formed does not undo what was stored.
AnaliseDoPreco AnaliseLucro(Currency preco);

// Totals for a volume from the per-litre values stored by the last analysis.
TotaisDoVolume TotaisVolume(Currency volume);
