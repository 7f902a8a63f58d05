#pragma once

#include <cstdint>

#include "numbers/Currency.h"

// Cash price grown by a monthly rate (in per cent, as typed) compounded over
// months of 30 days, fractional months included.
single PrecoAPrazo(Currency vista, std::int16_t dias, Currency taxaMensal);
