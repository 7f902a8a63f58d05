#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The input prompt: a modal box with the message, one empty answer field, OK
// and Cancel. Returns the typed text on OK and an empty text on Cancel or on
// its close box, so the caller cannot tell Cancel from an empty answer. A
// message of two lines joined by "\r\n" shows as two lines. Texts are UTF-8.
//
// Its parts, for tests: the box "inputBox", its message label
// "inputBoxMessage", the answer field "inputBoxAnswer" and the buttons
// "inputBoxOk" and "inputBoxCancel".
//
// The message and the title each say what they are at the call, so that the
// two texts cannot change places unseen:
//   InputBox(Mensagem{"0 <= ICMS < 100% !"}, Titulo{"ICMS"})
struct Mensagem {
  constexpr explicit Mensagem(std::string_view text) : texto(text) {}
  std::string_view texto;
};
struct Titulo {
  constexpr explicit Titulo(std::string_view text) : texto(text) {}
  std::string_view texto;
};
std::string InputBox(Mensagem mensagem, Titulo titulo);

}  // namespace Engine
