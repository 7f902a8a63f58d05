// Linked into every test program of the windows: each test starts, and ends,
// with the cost sheet of a fresh process.

#include "engine_support/WindowTest.h"
#include "model_support/Folhas.h"

namespace {

[[maybe_unused]] const bool added = (WindowTest::alsoReset(FolhaZerada), true);

}  // namespace
