/*
 * Checks the press's verification record when a test starts and stores the outcome in the test's
 * KayitData. denetle finds the station's equipment record and runs eval::checkPress.
 * BaslamadanOnce then asks for a reason when the press is overdue and warns when the expected
 * force is below the verified range; its Karar goes on to Basladi. Basladi and PaneldenBasladi
 * both call kaydet, which writes the serial and the press mark and, for an overdue press, a
 * ResultChanges row. The no-record notice is given at most once per object.
 */
#include "run/cihaz_denetimi.h"

#include "eval/equipment_file.h"
#include "model/numbers.h"
#include "model/test_types.h"
#include "platform/dialogs.h"
#include "run/kapasite.h"
#include "run/sonuclar.h"

namespace kts::run {

CihazDenetimi::CihazDenetimi(platform::Dialogs& dialogs, Kayitlar kayitlar, IstasyonPresi istasyonPresi)
    : dialogs_(dialogs), kayitlar_(std::move(kayitlar)), istasyonPresi_(std::move(istasyonPresi)) {}

QString CihazDenetimi::dil(const Definitions& d, const char* tr, const char* en) const {
    return QString::fromUtf8(d.DilSecenek == 2 ? en : tr);
}

CihazDenetimi::Karar CihazDenetimi::denetle(const Definitions& d, int tab, int index, const QDate& bugun) const {
    Karar k;
    // A page or slot out of range returns a Karar with denetlendi false.
    if (index < 1 || index > KullanilanSlot || tab < 1 || tab > SayfaSayisi) return k;
    const KayitData& R = d.KTSKayit[tab][index];
    // Only set-up slots that are not yet finished are checked, so a finished test keeps its
    // earlier mark.
    if ((R.KayitDolu & KayitBitti) || !(R.KayitDolu & KayitKuruldu)) return k;
    k.denetlendi = true;

    // The records and the station's choice are read again on every check, so an edit takes effect
    // at the next start.
    const std::vector<eval::Equipment> kayitlar = kayitlar_();
    const QString secilen = istasyonPresi_();
    const eval::Equipment* eq = eval::stationEquipment(kayitlar, secilen);
    // The press's number for the record: the record's, else the one chosen for the station.
    k.seri = Integer((eq ? eq->serial : secilen).trimmed().toInt());
    if (eq) k.pres = eq->name.isEmpty() ? eq->serial : eq->name;
    const double sinif =
        eval::requiredForceClass(DegerlendirmeTuru(d, tab), R.TestTipi == TestTipleri::Bukme);
    k.check = eval::checkPress(eq, bugun, BeklenenKuvvet(d, tab, R), sinif);
    if (k.check.noRecord) k.secilen = secilen;
    return k;
}

std::optional<CihazDenetimi::Karar> CihazDenetimi::BaslamadanOnce(const Definitions& d, const QDate& bugun) {
    const int tab = d.Test.Tab, index = d.Test.Index;
    Karar k = denetle(d, tab, index, bugun);
    // Told after the run has started the test (Basladi): a test the run refuses tells nothing more.
    if (!k.denetlendi || k.check.noRecord) return k;
    const KayitData& R = d.KTSKayit[tab][index];
    const Ayiraclar ay{d.DecimalSeparator, d.ThousandSeparator};
    if (k.check.overdue) {
        const QString baslik = dil(d, "Cihaz doğrulaması süresi geçmiş", "Press verification overdue");
        const auto neden = dialogs_.Metin(
            baslik,
            dil(d,
                "%1 presinin doğrulaması %2 tarihinde sona erdi.\rDeney yine de yapılacaksa nedenini yazın:",
                "The verification of press %1 was due on %2.\rTo test anyway, give the reason:")
                .arg(k.pres, k.check.passedDue.toString(Qt::ISODate)));
        // Cancelling the reason window, or giving a blank reason, returns nothing, so the test
        // does not start.
        if (!neden) return std::nullopt;
        if (neden->trimmed().isEmpty()) {
            dialogs_.Uyari(baslik, dil(d, "Neden yazılmadan deney başlatılmaz.",
                                       "The test is not started without a reason."));
            return std::nullopt;
        }
        k.neden = neden->trimmed();
    }
    if (k.check.belowLowerLimit) {
        const auto beklenen = BeklenenKuvvet(d, tab, R);
        // Converts the expected force from N to kN with one decimal; for example, 25340 N gives
        // "25.3". A missing expected force shows 0.0.
        const QString kN = FormatFloat(QStringLiteral("0.0"), beklenen.value_or(0) / 1000, ay);
        const QString sinifMetni = QString::number(k.check.requiredClass);
        // Only a warning: the Karar is still returned and the test starts.
        dialogs_.Uyari(
            dil(d, "Doğrulanmış aralığın altında", "Below the verified range"),
            k.check.lowerLimitKN
                ? dil(d,
                      "Beklenen en büyük kuvvet (%1 kN), presin sınıf %2 doğrulandığı alt sınırın (%3 kN) "
                      "altında: sonuçlar işaretlenecek.",
                      "The expected maximum force (%1 kN) lies below the lower limit (%3 kN) the press was "
                      "verified for in class %2: the results will be flagged.")
                      .arg(kN, sinifMetni, FormatFloat(QStringLiteral("0.0"), *k.check.lowerLimitKN, ay))
                : dil(d,
                      "Presin sınıf %2 doğrulanmış aralığı yok (beklenen kuvvet %1 kN): sonuçlar "
                      "işaretlenecek.",
                      "The press has no range verified in class %2 (expected force %1 kN): the results will "
                      "be flagged.")
                      .arg(kN, sinifMetni));
    }
    return k;
}

QString CihazDenetimi::kayitsizMetni(const Definitions& d, const Karar& k) {
    // The flag is set on the first press without a record, so every later call returns empty.
    if (!k.check.noRecord || kayitsizSoylendi_) return {};
    kayitsizSoylendi_ = true;
    return (k.secilen.isEmpty() ? dil(d, "Bu istasyonun presinin cihaz kaydı yok",
                                      "This station's press has no equipment record")
                                : dil(d, "%1 seri numaralı presin cihaz kaydı yok", "Press %1 has no equipment record")
                                      .arg(k.secilen)) +
           dil(d, " (Seçenekler > Cihaz kayıtları).\rSonuçlar belirsizlik taşımayacak.",
               " (Options > Equipment records).\rThe results will carry no uncertainty.");
}

QString CihazDenetimi::PaneldenBasladi(Definitions& d, int sayfa, int slot, const QDate& bugun, qint64 simdiMs) {
    Karar k = denetle(d, sayfa, slot, bugun);
    if (!k.denetlendi) return {};
    // A fixed reason stands in because nobody could be asked at the panel.
    if (k.check.overdue) k.neden = QString::fromLatin1(PaneldenNedeni);
    QStringList s;
    if (const QString m = kayitsizMetni(d, k); !m.isEmpty()) s << m;
    if (k.check.overdue)
        s << dil(d, "Presin doğrulamasının süresi %1 tarihinde geçti; deney presin panelinden başlatıldı: "
                    "sertifikada işaretlenir.",
                 "The press's verification was due on %1; the test was started at the press's panel: the "
                 "certificate will flag it.")
                 .arg(k.check.passedDue.toString(Qt::ISODate));
    if (k.check.belowLowerLimit)
        s << dil(d, "Beklenen en büyük kuvvet presin doğrulanmış aralığının altında: sonuçlar işaretlenecek.",
                 "The expected maximum force lies below the press's verified range: the results will be flagged.");
    // The record is written even when there is nothing to tell.
    kaydet(d, sayfa, slot, k, simdiMs);
    return s.join(QStringLiteral("\r"));
}

void CihazDenetimi::Basladi(Definitions& d, int sayfa, int slot, const Karar& k, qint64 simdiMs) {
    // The range is checked again here because the page and slot arrive separately from the Karar.
    if (!k.denetlendi || sayfa < 1 || sayfa > SayfaSayisi || slot < 1 || slot > KullanilanSlot) return;
    if (const QString m = kayitsizMetni(d, k); !m.isEmpty()) dialogs_.Mesaj(m);
    kaydet(d, sayfa, slot, k, simdiMs);
}

void CihazDenetimi::kaydet(Definitions& d, int sayfa, int slot, const Karar& k, qint64 simdiMs) {
    KayitData& R = d.KTSKayit[sayfa][slot];
    R.CSeriNo = k.seri;
    eval::writePressMark(R, k.check);
    // Only an overdue press adds a history row: the reason goes under GecikmeNedeniAlani with
    // cause PressOverdue and time simdiMs.
    if (k.check.overdue)
        d.ResultChanges.push_back({sayfa, slot, QString::fromLatin1(GecikmeNedeniAlani), QString(), k.neden,
                                   ResultCause::PressOverdue, simdiMs});
}

} // namespace kts::run
