#pragma once

#include "engine/FormEngine.h"

// The expenses dialog: the commission on the invoice and the freight; its OK
// stores both once each is below 100 per cent.
class frmDespesas : public Engine::Form {
  Q_OBJECT
 public:
  frmDespesas();

  Engine::Label* Label1;
  Engine::Label* lblComissao;
  Engine::TextBox* txtComissao;
  Engine::Label* lblFrete;
  Engine::TextBox* txtFrete;
  Engine::CommandButton* cmdOk;

 private:
  void cmdOk_Click();
};
