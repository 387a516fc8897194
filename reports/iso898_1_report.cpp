// The ISO 898-1 report. Not drawn yet: the print says so instead of printing an incomplete page.
#include "reports/report_kinds.h"

namespace kts::reports {

RaporSonucu ISO8981Raporu(platform::Canvas&, Definitions& d, const RaporIstegi&) {
    RaporSonucu r;
    r.hata = d.DilSecenek == 2 ? QStringLiteral("The ISO 898-1 report is not available in this version.")
                               : QStringLiteral("Bu sürümde ISO 898-1 raporu basılamıyor.");
    return r;
}

} // namespace kts::reports
