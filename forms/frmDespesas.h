#pragma once

#include "engine/FormEngine.h"

// The expenses dialog: the commission on the invoice and the freight; its OK
// stores both once each is below 100 per cent.
class frmDespesas : public Forms::Form {
  Q_OBJECT
 public:
  frmDespesas();

  Forms::Label* Label1;
  Forms::Label* lblComissao;
  Forms::TextBox* txtComissao;
  Forms::Label* lblFrete;
  Forms::TextBox* txtFrete;
  Forms::CommandButton* cmdOk;

 private:
  void cmdOk_Click();
};
