#pragma once
// The one path by which a test's stored results change. It evaluates the slot's curve and
// specimen data (eval/) and writes the record's result fields, which the tables, exports and
// reports then only read. The end of a test, a manual yield, a corrected specimen, an opened
// workbook and a restored journal all come through here.
#include "eval/evaluation.h"
#include "model/definitions.h"
#include "model/workbook.h"

#include <QString>
#include <utility>
#include <vector>

namespace kts::run {

// Where the stored yield (Akma) came from, kept in the record's spare text Malzeme_yedek2, which
// earlier versions never write (an older reader skips it): empty for a yield as read from an older
// file.
// Otomatik: a test run by this program whose curve has shown no yield yet; it follows the curve.
enum class AkmaKaynagi { Okunan, UstAkma, AltAkma, Rp02, Elle, Otomatik };
AkmaKaynagi AkmaKaynagiOku(const KayitData& R);
void AkmaKaynagiYaz(KayitData& R, AkmaKaynagi k);
QString AkmaKaynagiMetni(AkmaKaynagi k, int dil); // for the evaluation view, in the chosen language

// How the yield is treated.
enum class AkmaPolitikasi {
    Otomatik, // the evaluator's Re replaces the stored yield (the end of a test, re-evaluation)
    Koru,     // an automatic yield follows the data; a manual one, or one read from an older file, stays
};

// Which evaluation a slot of page `sayfa` gets, from the workbook's test type.
eval::Kind DegerlendirmeTuru(const Definitions& d, int sayfa);
// The slot's samples and specimen data as the evaluator takes them.
eval::Input DegerlendirmeGirdisi(const KayitData& R, eval::Kind k);
eval::Evaluation Degerlendir(const Definitions& d, int sayfa, const KayitData& R);

// Evaluates page `sayfa`, slot `slot` and writes its result fields. Returns the evaluation. Every
// stored value it changes is reported in d.ResultChanges with old and new value and `neden`.
eval::Evaluation SonuclariYaz(Definitions& d, int sayfa, int slot, AkmaPolitikasi p,
                              ResultCause neden = ResultCause::ReEvaluation);
// The stored results this path writes, by the stable names of ResultChange::field, as text.
std::vector<std::pair<QString, QString>> KayitliSonuclar(const KayitData& R);

// Every filled slot of the workbook, keeping manual and older yields: after opening a workbook
// or bringing a journal back.
void TumSonuclariYaz(Definitions& d);

// The open command of the window, kts-tool and the archive's import: reads the workbook (DosyaAc)
// and evaluates every test of it (TumSonuclariYaz), so that an older workbook's stored values read
// the same wherever it is opened. The changes of the evaluation are left in d.ResultChanges.
AcmaSonucu CalismaKitabiAc(Definitions& d, const QString& dosya, const EskiVersionSorusu& soru = {});

// A test that did not finish (DeneyDurduruldu) and whose curve the evaluator finds cut off before its
// maximum force: it stores no tensile strength, no extension at the maximum and no ratios.
bool MaksimumaUlasmadi(const KayitData& R, const eval::Evaluation& ev);
// The operator's own yield (chart click): stored as manual, ratios follow.
void ElleAkmaYaz(Definitions& d, int sayfa, int slot, double akma);

} // namespace kts::run
