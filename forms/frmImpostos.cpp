#include "forms/frmImpostos.h"

using namespace Forms;

frmImpostos::frmImpostos() : Form("frmImpostos", "Impostos", 4680, 2985) {
  // Its controls and handlers come next.
}
