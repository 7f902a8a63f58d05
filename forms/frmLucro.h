#pragma once

#include "engine/FormEngine.h"

// The profit dialog: for a price and a volume it shows, at every keystroke,
// the price factor, the profit, the margin and the totals.
class frmLucro : public Forms::Form {
  Q_OBJECT
 public:
  frmLucro();

  Forms::Label* Label1;
  Forms::Label* lblPreco;
  Forms::TextBox* txtPreco;
  Forms::Frame* fraFrame1;
  Forms::Label* lblK;
  Forms::Label* lblK1;
  Forms::Label* lblLucro;
  Forms::Label* lblLucro1;
  Forms::Label* lblMC;
  Forms::Label* lblMC1;
  Forms::Label* lblVolume;
  Forms::TextBox* txtVolume;
  Forms::Frame* fraFrame2;
  Forms::Label* lblFatura;
  Forms::Label* lblFatura1;
  Forms::Label* lblContrib;
  Forms::Label* lblContrib1;
  Forms::CommandButton* cmdOk;

 private:
  void txtPreco_Change();
  void txtVolume_Change();
  void cmdOk_Click();
};
