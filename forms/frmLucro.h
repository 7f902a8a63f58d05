#pragma once

#include "forms/FormEngine.h"

// The profit dialog: for a price and a volume it shows, at every keystroke,
// the price factor, the profit, the margin and the totals.
class frmLucro : public Forms::Form {
  Q_OBJECT
 public:
  frmLucro();
};
