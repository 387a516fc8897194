#pragma once
// The welded-mesh report: the tension tests of page 1 and the weld-strength tests of page 2 on one
// page, with two stress-extension charts and one force-time chart.
#include "model/definitions.h"
#include "model/numbers.h"
#include "reports/report_page.h"
#include "run/uygunluk.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace kts::reports {

// Column positions in 280ths of XGen (Kolon1 ..) of the tension and the weld tables.
inline constexpr std::array<int, 14> HasirCekmeKonumlari{11,  29,  47,  89,  106, 123, 140,
                                                         157, 174, 192, 210, 228, 245, 262};
// With the verdicts the place-of-use column gives up the room of the verdict column at the right.
inline constexpr std::array<int, 15> HasirCekmeKararliKonumlari{11,  29,  47,  76,  93,  110, 127, 144,
                                                                161, 179, 197, 215, 232, 249, 266};
// With the uncertainties (and the verdict column, when printed, last): the mass, Re, Rm and A take
// "453.60 ±5.41"; the names, the place of use, the sizes and the lengths give up the room.
inline constexpr std::array<int, 15> HasirCekmeUluKonumlari{11,  25,  39,  55,  68,  92,  105, 118,
                                                            131, 156, 181, 204, 218, 232, 246};
inline constexpr std::array<int, 12> HasirKaynakKonumlari{12,  30,  50,  140, 155, 170,
                                                          185, 200, 215, 230, 245, 260};
// The weld table fills Kolon1 .. Kolon6 and Kolon10 (0-based 0..5 and 9); the verdict, when printed,
// stands in Kolon12.
inline constexpr std::array<int, 7> HasirKaynakDoluKolonlar{0, 1, 2, 3, 4, 5, 9};

// Three title lines of each tension column and the cells of one tension test.
std::array<std::array<QString, 3>, 14> HasirCekmeBasliklari(int dil);
std::array<QString, 14> HasirCekmeSatiri(const KayitData& R, const Ayiraclar& a);
// The same for the filled weld columns (Kolon1 .. Kolon6, Kolon10).
std::array<std::array<QString, 3>, 7> HasirKaynakBasliklari(int dil);
std::array<QString, 7> HasirKaynakSatiri(const KayitData& R, const Ayiraclar& a);

// The standard line's value: the mesh standard, the junction and the rig surface.
QString HasirStandartMetni(const Definitions& d);

// The curves of the three mesh charts: tension groups 1 and 2 by nominal diameter of the chosen
// page-1 tests, the weld group (chart group 5) of every chosen page-2 test. A group draws at most
// nine curves, as on the other reports.
struct HasirGruplama {
    CapGrubu cekme1, cekme2, kaynak;
    std::vector<int> capDisi; // chosen page-1 slots of a third or later diameter
    std::vector<int> fazla1;  // chosen page-1 slots beyond the ninth of their group
    std::vector<int> fazla2;  // chosen page-2 slots beyond the ninth
};
HasirGruplama HasirGruplari(const Definitions& d, Cardinal sayfa1, Cardinal sayfa2);

// The weld chart's scales: force in N (the next multiple of 50 above the largest force, 50 without
// a test) and time in samples (the largest SonIndex).
struct KaynakOlcegi {
    int kuvvet = 0;
    int sure = 0;
};
KaynakOlcegi HasirKaynakOlcegi(const Sayfa& sayfa2, const CapGrubu& grup);

// The tension table (page 1) and the weld table (page 2) from Y. With `kararlar` (the verdicts of
// that page's printed tests) each test's mark in a last column and under the table the legend and,
// for the tension tests, the lots' lines (a weld joint is judged on its own); `aciklama` false leaves
// the legend out when the table above has printed it. With `uler` (the same verdicts) ± U beside the
// judged values. Under each table the footnotes of its tests' warnings.
void HasirCekmeTablosu(ReportPage& p, Secim secim, const run::SayfaUygunlugu* kararlar = nullptr,
                       const run::SayfaUygunlugu* uler = nullptr);
void HasirKaynakTablosu(ReportPage& p, Secim secim, const run::SayfaUygunlugu* kararlar = nullptr,
                        bool aciklama = true, const run::SayfaUygunlugu* uler = nullptr);
// The report-number line and the sample block of the mesh page from Y, with the tests' date.
void HasirNumuneBlogu(ReportPage& p, const QString& deneyTarihi);
// The three charts from Y (tension groups 1 and 2, the weld group), shrunk to end above `altSinir`.
void HasirGrafikleri(ReportPage& p, int altSinir);

} // namespace kts::reports
