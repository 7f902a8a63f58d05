#pragma once

#include "engine/FormEngine.h"

// The taxes dialog: ICMS, PIS/COFINS and CPMF in per cent; its OK stores
// their sum while it stays below 100 per cent.
class frmImpostos : public Engine::Form {
  Q_OBJECT
 public:
  frmImpostos();

  Engine::Label* lblLabel1;
  Engine::Label* lblICMS;
  Engine::TextBox* txtICMS;
  Engine::Label* lblPISC;
  Engine::TextBox* txtPISC;
  Engine::Label* lblCPMF;
  Engine::TextBox* txtCPMF;
  Engine::CommandButton* cmdOk;

 private:
  void cmdOk_Click();
};
