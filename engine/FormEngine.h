#pragma once

// The form engine: what the window units stand on. A unit derives its window
// from Engine::Form, states its controls in twips with their design-time
// values and connects its handlers through Form::on; other windows reach it
// through Engine::instance<T>().

#include "engine/Controls.h"     // IWYU pragma: export
#include "engine/FaultReport.h"  // IWYU pragma: export
#include "engine/Form.h"         // IWYU pragma: export
#include "engine/InputBox.h"     // IWYU pragma: export
