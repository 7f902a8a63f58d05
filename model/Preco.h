#pragma once

#include "numbers/Currency.h"

// The price per litre that reaches a target, from the cost sheet as it
// stands. Both targets are in per cent; nothing is stored.
single PrecoPorLucro(Currency lucroAlvo);    // profit on cost
single PrecoPorMargem(Currency margemAlvo);  // margin on the net invoice
