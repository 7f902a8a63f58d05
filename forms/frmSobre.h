#pragma once

#include "engine/FormEngine.h"

// The About box: the version, its dates and where to write or download. It
// takes no input and changes nothing; its OK only hides it.
class frmSobre : public Forms::Form {
  Q_OBJECT
 public:
  frmSobre();

  Forms::Frame* fraSobre;
  Forms::Label* lblVersao;
  Forms::Picture* Image1;
  Forms::Label* Label1;
  Forms::Label* lblDownload;
  Forms::CommandButton* cmdOk;

 private:
  void cmdOk_Click();
};
