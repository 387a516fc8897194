#pragma once
// What the archive window shows of the test archive, without widgets: the cells of the result list
// and of a test's history in the program's language, the list as a CSV file in the locale's
// separators, and the data of a grade's plot of Re and Rm over time with the grade's limits.
// The archive stores names ("conforms", "final-length", "manual-yield"); the words are made here.
#include "archive/archive.h"
#include "model/definitions.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kts::app {

// ---- the result list --------------------------------------------------------------------------------

// The columns of the result list, in their order.
enum class ArsivSutunu { Tarih, Tip, Numune, Sinif, Cap, Sahip, RaporNo, Karar, Dosya };
inline constexpr int ArsivSutunSayisi = 9;
QStringList ArsivBasliklari(int dil);
// The cells of one test: the test date (dd.MM.yyyy), its type, specimen, grade, nominal diameter
// (the locale's decimal separator), owner, report number, verdict and the workbook's file name
// ("(silindi)"/"(deleted)" after it when the test has left its workbook).
QStringList ArsivSatiri(const archive::TestEntry& e, const Definitions& d);

// The test types the archive knows, in the order of the test-type selection: the type code of the
// record and its name in the language `dil`.
struct DeneyTipi {
    QString kod;
    QString ad;
};
std::vector<DeneyTipi> DeneyTipleri(int dil);
// The name of the type with code `kod` in the language `dil`; empty for a code no type has.
QString DeneyTipiAdi(const QString& kod, int dil);

// The verdict names of the archive ("conforms", "does-not-conform", "cannot-decide") and their words.
QStringList KararAdlari();
QString KararMetni(const QString& karar, int dil); // "" for a type without a verdict

// ---- the history of a test --------------------------------------------------------------------------

// Time, value, old value, new value, cause, user, program version.
QStringList GecmisBasliklari(int dil);
QStringList GecmisSatiri(const archive::HistoryEntry& h, const Definitions& d);
QString AlanAdi(const QString& alan, int dil);   // "final-length" -> "Son boy"; unknown names as they are
QString NedenAdi(const QString& neden, int dil); // "manual-yield" -> "elle akma"; likewise

// ---- the archive's trouble ------------------------------------------------------------------------

// What kind of trouble the archive had ("the archive is locked by another station"); "" for
// Fault::None and Fault::Other, whose details only the archive's own text gives.
QString ArizaMetni(archive::Fault ariza, int dil);
// A message about the archive: the title, the kind of trouble, and the archive's own text as the
// details ("Test arşivi açılamadı:\rarşiv kilitli: ...\rAyrıntı: ...").
QString ArsivHataMesaji(const QString& baslik, archive::Fault ariza, const QString& ayrinti, int dil);
// Why an import could not take a file, in the language `dil`.
QString IceAktarmaNedeni(const archive::Archive::ImportProblem& p, int dil);

// ---- measured values ----------------------------------------------------------------------------------

// A property of the test as its certificate prints it and its verdict judged it ("Re", "Rm", "A":
// the measured value of the verdicts, else the evaluator's value), and the grade's limit of it.
std::optional<double> OlculenDeger(const archive::TestEntry& e, const QString& ozellik);
std::optional<double> SinirDegeri(const archive::TestEntry& e, const QString& ozellik);

// ---- CSV -------------------------------------------------------------------------------------------------

// The tests as CSV: UTF-8 with a byte-order mark (spreadsheets then read the Turkish letters), CR LF
// line ends, the list's columns (the workbook's whole path) followed by Re, Rm and A. Numbers take
// `d.DecimalSeparator`; the fields are put apart with ';' when that is ',' and with ',' otherwise.
QByteArray ArsivCsv(const std::vector<archive::TestEntry>& testler, const Definitions& d);

// ---- the plot of a grade ---------------------------------------------------------------------------------

struct GrafikNoktasi {
    QDateTime an; // the test's date and time
    std::optional<double> Re, Rm;
    QString numune;
};
struct SinifGrafigi {
    QString sinif;
    std::vector<GrafikNoktasi> noktalar; // oldest first; only tests with a date and a Re or an Rm
    std::optional<double> ReMin, RmMin;  // the grade's minimum yield and tensile strength
    // A grade that gives no minimum tensile strength but a minimum yield and a minimum ratio Rm/Re
    // (TS 708 B420C: 420 and 1.15) bounds Rm by their product; the plot then says how it was found.
    std::optional<double> RmReMin;
    double altDeger = 0, ustDeger = 0;   // the value axis: whole fifties around values and limits
    QDateTime ilkAn, sonAn;              // the time axis: half a day before the first test and after the last
};
// The tests of grade `sinif` among `testler` (others are passed over). The limits are those of the
// newest test that names them.
SinifGrafigi SinifGrafigiOf(const std::vector<archive::TestEntry>& testler, const QString& sinif);

// The dates written under the time axis: noon of days between ilkAn and sonAn, each day at most
// once, at most `enCok` of them evenly spread (the first and the last day of the plot kept).
struct TarihEtiketi {
    QDateTime an;
    QString metin; // dd.MM.yyyy
};
std::vector<TarihEtiketi> TarihEtiketleri(const SinifGrafigi& g, int enCok = 6);

} // namespace kts::app
