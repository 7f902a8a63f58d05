#pragma once

#include <string_view>

// Where the users of this build write to and download new versions from;
// the About box shows both. Change them here, and only here.
namespace Contato {

inline constexpr std::string_view Email = "contato@zorvan.example";
inline constexpr std::string_view Downloads = "https://zorvan.example/downloads";

}  // namespace Contato
