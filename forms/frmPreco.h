#pragma once

#include "engine/FormEngine.h"

// The price dialog: the price per litre that reaches a target margin or a
// target profit, at every keystroke.
class frmPreco : public Forms::Form {
  Q_OBJECT
 public:
  frmPreco();

  Forms::Label* lblInfo;
  Forms::Label* lblMC;
  Forms::TextBox* txtMC;
  Forms::Label* lblPreco;
  Forms::Label* lblPreco1;
  Forms::Label* lblLucro;
  Forms::TextBox* txtLucro;
  Forms::CommandButton* cmdOk;

 private:
  void txtMC_Change();
  void txtLucro_Change();
  void cmdOk_Click();
};
