#include "forms/frmLucro.h"

using namespace Forms;

frmLucro::frmLucro() : Form("frmLucro", "Cálculo do lucro", 5385, 5550) {
  // Its controls and handlers come next.
}
