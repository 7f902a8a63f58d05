#pragma once

#include "forms/FormEngine.h"

// The instalment dialog: a cash price grown by a monthly rate over a number
// of days.
class frmPrazo : public Forms::Form {
  Q_OBJECT
 public:
  frmPrazo();
};
