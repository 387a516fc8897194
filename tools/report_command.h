#pragma once
// kts-tool report WORKBOOK OUT.pdf [--config CFG] [--slots LIST] [--page P]
//   Draws the report of the workbook's test type, exactly as the Print command does, into a one-page
//   A4 PDF. Company lines, logos and the chart choice come from CFG (default: kts812.cfg in the
//   current folder, when there is one). --slots LIST (slot numbers 1..30, commas) selects the tests of
//   page P (default 1); without it every filled slot of the report's pages is printed. Numbers use the
//   locale's decimal separator. What did not fit on the page is said on stderr as a warning.
//   The page is issued as a certificate signed with the laboratory key (--key FILE, else kts812.key
//   of the working folder, made on first use); --replaces ID names the certificate it corrects;
//   --unsigned prints it without signature and QR code. --db DB (a SQLite file or a PostgreSQL URI)
//   issues it through that archive: the id's counter from the archive, the same certificate again
//   for a page printed before, and the new certificate kept there as a link of its chain.
//   --uncertainties prints ± U beside the judged values ("Belirsizlikleri yazdır"), from the
//   equipment records beside CFG (kts812-equipment.json); the verdicts follow CFG's decision rule.
//   Exit 0 done; 1 the workbook or configuration cannot be read, the type has no report or the PDF
//   cannot be written; 2 usage.
#include "model/definitions.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QStringList>

#include <memory>
#include <vector>

namespace kts::reports {
struct ArsivKaydi;
}
namespace kts::sign {
struct SignedCertificate;
}

namespace kts::tools {

int ReportCommand(const QStringList& args, QIODevice& out, QIODevice& err);

// The certificate of one test from its record alone (as the archive keeps it), in page `page`, slot
// `slot` of an otherwise empty workbook whose working records take the record's type; company lines
// and logos from `cfg` (empty: kts812.cfg in the current folder, when there is one). Exit codes as
// the report command's.
int CertificateOfRecord(const KayitData& R, int page, int slot, const QString& out, const QString& cfg,
                        QIODevice& err);
// The same for several records of one page (an issued certificate's tests). With `verilmis` the page
// carries that certificate, the one the archive keeps, when the page drawn is the page it signed;
// otherwise nothing is written and the reason is told (exit 1).
int CertificateOfRecords(const std::vector<reports::ArsivKaydi>& kayitlar, const QString& out, const QString& cfg,
                         QIODevice& err, const sign::SignedCertificate* verilmis);

// The application object of kts-tool: a GUI application without a screen (offscreen, unless the
// environment names a platform) for the report command, which needs fonts; a core application else.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv);

} // namespace kts::tools
