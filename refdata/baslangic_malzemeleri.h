#pragma once
// The material file a new working folder starts with: the reinforcing-steel grades of the program's
// standards with the values those standards state, so that a first test can be set up at once.
#include "model/numbers.h"
#include "refdata/malzeme.h"

namespace kts::refdata {

inline constexpr char BaslangicMalzemeDosyasi[] = "celik.mlz";

// The grades; the limit texts use `a`'s decimal separator, as the operator would type them.
MalzemeDosyasi BaslangicMalzemeleri(const Ayiraclar& a);

} // namespace kts::refdata
