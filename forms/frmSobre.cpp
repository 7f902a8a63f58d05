#include "forms/frmSobre.h"

using namespace Forms;

frmSobre::frmSobre() : Form("frmSobre", "Sobre", 4680, 3195) {
  // Its controls and handlers come next.
}
