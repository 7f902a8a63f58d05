#pragma once

#include "forms/FormEngine.h"

// The price dialog: the price per litre that reaches a target margin or a
// target profit, at every keystroke.
class frmPreco : public Forms::Form {
  Q_OBJECT
 public:
  frmPreco();
};
