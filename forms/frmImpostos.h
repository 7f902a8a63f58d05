#pragma once

#include "engine/FormEngine.h"

// The taxes dialog: ICMS, PIS/COFINS and CPMF in per cent; its OK stores
// their sum while it stays below 100 per cent.
class frmImpostos : public Forms::Form {
  Q_OBJECT
 public:
  frmImpostos();

  Forms::Label* lblLabel1;
  Forms::Label* lblICMS;
  Forms::TextBox* txtICMS;
  Forms::Label* lblPISC;
  Forms::TextBox* txtPISC;
  Forms::Label* lblCPMF;
  Forms::TextBox* txtCPMF;
  Forms::CommandButton* cmdOk;

 private:
  void cmdOk_Click();
};
