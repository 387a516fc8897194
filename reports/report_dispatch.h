#pragma once
// Which report a workbook prints and the one entry that draws it. The Print command, the PDF and
// preview buttons of the print-options window and `kts-tool report` all come through here, so every
// output shows the same page.
//
// Stable interface: the reports of each test type are entries of the dispatch (report_kinds.h).
#include "model/definitions.h"
#include "model/test_types.h"
#include "platform/canvas.h"
#include "reports/report_page.h"

#include <QStringList>
#include <array>

namespace kts::reports {

class SertifikaVeren;

// The report kinds: the table of test types names each type's report.
using kts::RaporTuru;

// The report of the working records' test type and specimen shape.
RaporTuru RaporTuruBul(const Definitions& d);
// The pages whose tests the report prints (the mesh report: 1 and 2; the others: 1).
QVector<int> RaporSayfalari(RaporTuru tur);

// Why the working test type prints no report (no type chosen), in the operator's language; empty
// when it has a report.
QString RaporYokMesaji(const Definitions& d);

// A print request.
struct RaporIstegi {
    // The selected tests of pages 1..3 (index 0 unused), bit k-1 for slot k.
    std::array<Secim, 4> secim{};
    // The job title; empty: the workbook file name followed by " Rapor sayfası" / " Report page".
    QString baslik;
    // "Uygunluk kararlarını yazdır": each test's verdict in the table and each lot's under it. The
    // print-options window keeps this for the session only (the configuration file has no line the
    // older program leaves alone for it), so every start prints them.
    bool kararlar = true;
    // "Belirsizlikleri yazdır": each judged value with its expanded uncertainty beside it (± U, k = 2)
    // where the press's equipment record gives one. Off unless ticked, for the session only.
    bool belirsizlikler = false;
    // "İmzalı karekod": the page is issued as a signed certificate by this issuer and carries its QR
    // code; null: no signature, no code.
    SertifikaVeren* veren = nullptr;
    // The notes printed under the tables and charts, one entry a line: the notes memo's lines (the
    // print command), the workbook's notes (kts-tool). RaporCiz keeps what RaporNotlari keeps of them.
    QStringList notlar;
};

// The notes a page prints at most: lines, and characters of a line.
inline constexpr int RaporNotSatiri = 20;
inline constexpr int RaporNotUzunlugu = 110;
// The notes as the page prints them: the first RaporNotSatiri lines, each cut to RaporNotUzunlugu
// characters.
QStringList RaporNotlari(const QStringList& satirlar);

// Draws the report of the workbook's test type for the request onto the canvas (begins and ends the
// page). The selection is first cut to the tests that exist and the notes to what a page prints
// (RaporNotlari); the diameter groups are reset. Without a test type nothing is drawn, and `hata`
// says so.
RaporSonucu RaporCiz(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek);

} // namespace kts::reports
