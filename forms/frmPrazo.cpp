#include "forms/frmPrazo.h"

using namespace Forms;

frmPrazo::frmPrazo() : Form("frmPrazo", "Parcelamento", 4575, 4530) {
  // Its controls and handlers come next.
}
