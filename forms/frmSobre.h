#pragma once

#include "engine/FormEngine.h"

// The About box: the version, its dates and where to write or download. It
// takes no input and changes nothing; its OK only hides it.
class frmSobre : public Engine::Form {
  Q_OBJECT
 public:
  frmSobre();

  Engine::Frame* fraSobre;
  Engine::Label* lblVersao;
  Engine::Picture* Image1;
  Engine::Label* Label1;
  Engine::Label* lblDownload;
  Engine::CommandButton* cmdOk;

 private:
  void cmdOk_Click();
};
