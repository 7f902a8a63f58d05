#include "forms/frmPreco.h"

using namespace Forms;

frmPreco::frmPreco() : Form("frmPreco", "Calcule o preço", 4680, 3120) {
  // Its controls and handlers come next.
}
