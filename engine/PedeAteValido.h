#pragma once

#include <string>
#include <string_view>

#include "engine/Controls.h"
#include "engine/InputBox.h"
#include "numbers/Currency.h"

namespace Forms {

// A figure that fails its rule is asked for again, the rule as the message,
// until an answer passes; that answer goes back into its field. A figure
// that passed as typed leaves its field exactly as the user wrote it.
inline Currency PedeAteValido(Currency valor, bool (*valido)(Currency),
                              Currency (*le)(std::string_view), std::string (*mostra)(Currency),
                              TextBox* campo, std::string_view regra, std::string_view titulo) {
  if (valido(valor)) return valor;
  do {
    valor = le(InputBox(regra, titulo));
  } while (!valido(valor));
  campo->setText(mostra(valor));
  return valor;
}

}  // namespace Forms
