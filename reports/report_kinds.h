#pragma once
// The report of each test type: one function per report, each drawing one whole page (begin to end)
// on the canvas for a request whose selection RaporCiz has already cut to existing tests and whose
// notes to what a page prints; its ReportPage is built from the request. Each lives in its own file:
//   tensile_report.cpp      CekmeRaporu    (TS 708 / ASTM A615M rebar tension)
//   rectangular_report.cpp  DortgenRaporu  (flat specimens)
//   anchor_bolt_report.cpp  IbobRaporu     (TS 708 anchor bolt)
//   mesh_report.cpp         HasirRaporu    (TS 4559 welded mesh)
//   iso898_1_report.cpp     ISO8981Raporu  (ISO 898-1)
//   iso898_2_report.cpp     ISO8982Raporu  (ISO 898-2)
//   bend_report.cpp         BukmeRaporu    (bend test)
#include "reports/report_dispatch.h"

namespace kts::reports {

RaporSonucu CekmeRaporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek);
RaporSonucu DortgenRaporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek);
RaporSonucu IbobRaporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek);
RaporSonucu HasirRaporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek);
RaporSonucu ISO8981Raporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek);
RaporSonucu ISO8982Raporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek);
RaporSonucu BukmeRaporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek);

} // namespace kts::reports
