#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace Engine {

// Texts cross the engine boundary as UTF-8 std::string, the form that the
// number text functions read and write.
QString ToQString(std::string_view utf8);
std::string ToUtf8(const QString& text);

// A caption without its access-key marks and trailing " = ", as a screen
// reader should say it: "Fator = " -> "Fator", "&OK" -> "OK".
QString SpokenName(const QString& caption);

}  // namespace Engine
