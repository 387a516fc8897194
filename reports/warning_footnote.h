#pragma once
// The warnings the printed values of a report carry (the evaluator's: sparse sampling, no straight
// elastic part, an unloading left out, implausible input; eval/warning_texts.h): a mark beside the
// test's number and a footnote under the table that names the test, the value and the warning. A
// certificate never prints a value that carries a warning without saying so.
//
// The values looked at are those the page prints from the curve (YazilanDeger): the yield (unless
// the operator set it by hand), the tensile strength and Agt; and on every page the press: "Cihaz doğrulaması süresi
// geçmiş" / "press verification overdue", or a maximum force below its verified range
// (eval/press_check.h).
#include "model/definitions.h"
#include "reports/report_page.h"

#include <QString>
#include <QStringList>

namespace kts::reports {

// The mark beside a test whose printed values carry a warning.
inline constexpr char UyariIsaretMetni[] = "*";

// The curve's values a page prints, whose warnings it must carry (the press's marks are carried by
// every page). The rebar page prints all three; the mesh wire, the anchor bolt and the ISO 898-1 bolt
// their yield and strength; the weld, the nut and the bend page none.
enum YazilanDeger : unsigned { YazilanYok = 0, YazilanRe = 1, YazilanRm = 2, YazilanAgt = 4 };
inline constexpr unsigned YazilanHepsi = YazilanRe | YazilanRm | YazilanAgt;

// The mark for page `sayfa`, slot `slot`: UyariIsaretMetni, or empty.
QString UyariIsareti(const Definitions& d, int sayfa, int slot, unsigned yazilan = YazilanHepsi);
// One line per selected test that has a warning: "* Deney 3 — Re: seyrek ölçüm: ...; Agt: ...".
QStringList UyariDipnotlari(const Definitions& d, int sayfa, Secim secim, bool english,
                            unsigned yazilan = YazilanHepsi);
// The footnote lines at 6 pt from Y, each clipped to the frame; leaves Y below the last one.
// Nothing is drawn when no test has a warning.
void UyariDipnotlariniYaz(ReportPage& p, int sayfa, Secim secim, unsigned yazilan = YazilanHepsi);

} // namespace kts::reports
