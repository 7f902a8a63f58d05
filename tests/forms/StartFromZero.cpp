// Linked into every test program of the windows: each test starts, and ends,
// with the cost sheet of a fresh process.

#include "fixture/WindowTest.h"
#include "support/Folhas.h"

namespace {

[[maybe_unused]] const bool added = (WindowTest::alsoReset(FolhaZerada), true);

}  // namespace
