// The welded-mesh report. Not drawn yet: the print says so instead of printing an incomplete page.
#include "reports/report_kinds.h"

namespace kts::reports {

RaporSonucu HasirRaporu(platform::Canvas&, Definitions& d, const RaporIstegi&) {
    RaporSonucu r;
    r.hata = d.DilSecenek == 2 ? QStringLiteral("The welded-mesh report is not available in this version.")
                               : QStringLiteral("Bu sürümde welded-mesh raporu basılamıyor.");
    return r;
}

} // namespace kts::reports
