#pragma once

#include "engine/FormEngine.h"

// The price dialog: the price per litre that reaches a target margin or a
// target profit, at every keystroke.
class frmPreco : public Engine::Form {
  Q_OBJECT
 public:
  frmPreco();

  Engine::Label* lblInfo;
  Engine::Label* lblMC;
  Engine::TextBox* txtMC;
  Engine::Label* lblPreco;
  Engine::Label* lblPreco1;
  Engine::Label* lblLucro;
  Engine::TextBox* txtLucro;
  Engine::CommandButton* cmdOk;

 private:
  void txtMC_Change();
  void txtLucro_Change();
  void cmdOk_Click();
};
