#pragma once

// The edge of every event handler: an ArithmeticFault that escapes the
// handler stops it there and is shown to the user by a message naming its
// kind; what the handler already did stays, and the application goes on.

#include <QString>

#include "numbers/ArithmeticFault.h"

namespace Engine {

// The kind in words: "Estouro de capacidade", "Divisão por zero",
// "Operação inválida".
QString FaultText(FaultKind kind);

// Shows the fault in a modal message box (objectName "faultMessage") and
// returns when the user has closed it.
void ReportFault(const ArithmeticFault& fault);

template <class Handler>
void RunHandler(Handler&& handler) {
  try {
    handler();
  } catch (const ArithmeticFault& fault) {
    ReportFault(fault);
  }
}

}  // namespace Engine
