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
std::string InputBox(std::string_view message, std::string_view title);

}  // namespace Engine
