#pragma once

#include "engine/FormEngine.h"

// The raw-material dialog: cost per kilogram, specific weight, process loss and
// packaging; its OK stores the cost per litre and opens the objective commands.
class frmMateriaPrima : public Forms::Form {
  Q_OBJECT
 public:
  frmMateriaPrima();

  Forms::Label* lblLabel1;
  Forms::Label* lblMP;
  Forms::TextBox* txtMP;
  Forms::Label* lblPE;
  Forms::TextBox* txtPE;
  Forms::Label* lblPerda;
  Forms::TextBox* txtPerda;
  Forms::Label* lblEmbalagem;
  Forms::TextBox* txtEmbalagem;
  Forms::CommandButton* cmdOk;

 private:
  void cmdOk_Click();
};
