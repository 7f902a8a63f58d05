#pragma once

#include <string>
#include <string_view>

#include "engine/Controls.h"
#include "engine/InputBox.h"
#include "numbers/Currency.h"

namespace Engine {

// One figure's rule, declared once beside its window: how its field is read,
// the test it must pass, how an answer is written back into the field, and
// the prompt that asks again, its message stating the rule.
struct RegraDoCampo {
  Currency (*le)(std::string_view);
  bool (*valido)(Currency);
  std::string (*mostra)(Currency);
  Mensagem mensagem;
  Titulo titulo;
};

// A figure that fails its rule is asked for again, the rule as the message,
// until an answer passes; that answer goes back into its field. A figure
// that passed as typed leaves its field exactly as the user wrote it.
inline Currency PedeAteValido(Currency valor, const RegraDoCampo& regra, TextBox* campo) {
  if (regra.valido(valor)) return valor;
  do {
    valor = regra.le(InputBox(regra.mensagem, regra.titulo));
  } while (!regra.valido(valor));
  campo->setText(regra.mostra(valor));
  return valor;
}

}  // namespace Engine
