#pragma once

#include "forms/FormEngine.h"

// The About box: the version, its dates and where to write or download.
class frmSobre : public Forms::Form {
  Q_OBJECT
 public:
  frmSobre();
};
