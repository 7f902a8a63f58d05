#pragma once

#include "engine/FormEngine.h"

// The profit dialog: for a price and a volume it shows, at every keystroke,
// the price factor, the profit, the margin and the totals.
class frmLucro : public Engine::Form {
  Q_OBJECT
 public:
  frmLucro();

  Engine::Label* Label1;
  Engine::Label* lblPreco;
  Engine::TextBox* txtPreco;
  Engine::Frame* fraFrame1;
  Engine::Label* lblK;
  Engine::Label* lblK1;
  Engine::Label* lblLucro;
  Engine::Label* lblLucro1;
  Engine::Label* lblMC;
  Engine::Label* lblMC1;
  Engine::Label* lblVolume;
  Engine::TextBox* txtVolume;
  Engine::Frame* fraFrame2;
  Engine::Label* lblFatura;
  Engine::Label* lblFatura1;
  Engine::Label* lblContrib;
  Engine::Label* lblContrib1;
  Engine::CommandButton* cmdOk;

 private:
  void txtPreco_Change();
  void txtVolume_Change();
  void cmdOk_Click();
};
