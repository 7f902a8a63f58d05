#include "forms/frmDespesas.h"

using namespace Forms;

frmDespesas::frmDespesas() : Form("frmDespesas", "Despesas", 4545, 2220) {
  // Its controls and handlers come next.
}
