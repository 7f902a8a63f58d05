#include "forms/frmMateriaPrima.h"

using namespace Forms;

frmMateriaPrima::frmMateriaPrima()
    : Form("frmMateriaPrima", "Custos de matéria-prima", 4785, 3780) {
  // Its controls and handlers come next.
}
