#pragma once
// The yield picked by hand on the curve: the menu item arms the chart for the selected test (only
// its curve stays visible), a click on a point of that curve sets the yield and draws the yield
// line, and the chart is restored.
#include "model/definitions.h"
#include "platform/chart.h"

namespace kts::run {

class ElleAkma {
public:
    // AkmaTiklaClick: arms the chart for slot Test.Index of page Test.Tab when that test was
    // started or is finished. Returns whether it armed.
    bool AkmaTiklaClick(Definitions& d, platform::Chart& chart);
    // A click on point `ValueIndex` of series `seri` (Series1Click .. Series30Click). Sets the yield
    // only for the armed slot and page; returns whether it did (the caller rebuilds the column).
    bool SeriTiklandi(Definitions& d, platform::Chart& chart, int seri, int ValueIndex);
    // A change of slot or page, or a start: the pick is no longer armed.
    void Birak();
    bool silahli() const { return slot_ != 0; }

private:
    void AkmaOrtakProcedure(Definitions& d, platform::Chart& chart, int ValueIndex);

    // The armed test (slot 0: none). Only its curve takes a click.
    int sayfa_ = 0, slot_ = 0;
};

} // namespace kts::run
