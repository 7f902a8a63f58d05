#pragma once

#include "engine/FormEngine.h"

// The instalment dialog: a cash price grown by a monthly rate over a number
// of days. It uses nothing of the cost sheet; the result follows the rate
// box, on each change of its text and whenever the focus moves into it.
class frmPrazo : public Engine::Form {
  Q_OBJECT
 public:
  frmPrazo();

  Engine::Label* Label1;
  Engine::Label* lblVista;
  Engine::TextBox* txtVista;
  Engine::Label* lblDias;
  Engine::TextBox* txtDias;
  Engine::Label* lblTaxa;
  Engine::TextBox* txtTaxa;
  Engine::Frame* fraFrame1;
  Engine::Label* lblPrazo;
  Engine::Label* lblPrazo1;
  Engine::CommandButton* cmdOk;

 private:
  void txtTaxa_Change();
  void txtTaxa_GotFocus();
  void cmdOk_Click();

  void MostraPrecoAPrazo();
};
