// The anchor-bolt report. Not drawn yet: the print says so instead of printing an incomplete page.
#include "reports/report_kinds.h"

namespace kts::reports {

RaporSonucu IbobRaporu(platform::Canvas&, Definitions& d, const RaporIstegi&) {
    RaporSonucu r;
    r.hata = d.DilSecenek == 2 ? QStringLiteral("The anchor-bolt report is not available in this version.")
                               : QStringLiteral("Bu sürümde anchor-bolt raporu basılamıyor.");
    return r;
}

} // namespace kts::reports
