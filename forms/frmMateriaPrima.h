#pragma once

#include "forms/FormEngine.h"

// The raw-material dialog: cost per kilogram, specific weight, process loss and
// packaging; its OK stores the cost per litre and opens the objective commands.
class frmMateriaPrima : public Forms::Form {
  Q_OBJECT
 public:
  frmMateriaPrima();
};
