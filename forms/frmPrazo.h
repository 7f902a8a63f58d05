#pragma once

#include "engine/FormEngine.h"

// The instalment dialog: a cash price grown by a monthly rate over a number
// of days. It uses nothing of the cost sheet; the result follows the rate
// box, on each change of its text and whenever the focus moves into it.
class frmPrazo : public Forms::Form {
  Q_OBJECT
 public:
  frmPrazo();

  Forms::Label* Label1;
  Forms::Label* lblVista;
  Forms::TextBox* txtVista;
  Forms::Label* lblDias;
  Forms::TextBox* txtDias;
  Forms::Label* lblTaxa;
  Forms::TextBox* txtTaxa;
  Forms::Frame* fraFrame1;
  Forms::Label* lblPrazo;
  Forms::Label* lblPrazo1;
  Forms::CommandButton* cmdOk;

 private:
  void txtTaxa_Change();
  void txtTaxa_GotFocus();
  void cmdOk_Click();

  void MostraPrecoAPrazo();
};
