#pragma once
// Connects the reference-data windows to the main window: its menu items forward to them, and they
// reach back for the grade name display, the page redraw and the page captions.
#include "app/ui/main_form.h"
#include "refdata/ui/referans_pencereleri.h"

namespace kts::app::ui {

void RefdataBagla(TKTS812AppForm& form, refdata::ui::ReferansPencereleri& pencereler);

} // namespace kts::app::ui
