#pragma once

#include "engine/FormEngine.h"

// The raw-material dialog: cost per kilogram, specific weight, process loss and
// packaging; its OK stores the cost per litre and opens the objective commands.
class frmMateriaPrima : public Engine::Form {
  Q_OBJECT
 public:
  frmMateriaPrima();

  Engine::Label* lblLabel1;
  Engine::Label* lblMP;
  Engine::TextBox* txtMP;
  Engine::Label* lblPE;
  Engine::TextBox* txtPE;
  Engine::Label* lblPerda;
  Engine::TextBox* txtPerda;
  Engine::Label* lblEmbalagem;
  Engine::TextBox* txtEmbalagem;
  Engine::CommandButton* cmdOk;

 private:
  void cmdOk_Click();
};
