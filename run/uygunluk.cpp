#include "run/uygunluk.h"

#include "eval/equipment_file.h"
#include "model/test_types.h"
#include "run/kosu_etiketleri.h"
#include "run/results.h"
#include "run/sonuclar.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace kts::run {

const eval::Equipment* KararAyari::techizatOf(const KayitData& R) const {
    return eval::findEquipment(techizat, QString::number(R.CSeriNo));
}

eval::DecisionRule KararKurali(const Definitions& d) {
    const QByteArray ad = d.CfgKayit.DecisionRule.trimmed().toLatin1();
    return eval::ruleFromName(ad.constData()).value_or(eval::DecisionRule::Simple);
}

// ---- the equipment records' source: the working folder's copy of the archive's records ----
std::vector<eval::Equipment> TechizatKayitlari(const Definitions& d) {
    const QString klasor = QFileInfo(d.CfgFileName).absolutePath();
    return eval::equipmentIn(klasor);
}

KararAyari KararAyariniBul(const Definitions& d) {
    return {KararKurali(d), TechizatKayitlari(d)};
}

eval::ResultUncertainty DegerlerinBelirsizligi(const Definitions& d, int sayfa, const KayitData& R,
                                               const eval::Evaluation& ev, const KararAyari& ayar) {
    const eval::Input in = DegerlendirmeGirdisi(R, DegerlendirmeTuru(d, sayfa));
    const eval::Specimen sp = ev.kind == eval::Kind::Rebar ? eval::specimenOf(R) : eval::Specimen{};
    return eval::evaluateUncertainty(ev, in, ayar.techizatOf(R), sp);
}

eval::TestVerdict TestUygunlugu(const Definitions& d, int sayfa, int slot, const KararAyari* ayar) {
    // The nut and the weld joint are judged without an evaluation of their curve.
    if (SomunTesti(d) || KaynakSayfasi(d, sayfa))
        return TestUygunlugu(d, sayfa, slot, eval::Evaluation{}, ayar);
    const eval::Kind k = DegerlendirmeTuru(d, sayfa);
    return TestUygunlugu(d, sayfa, slot, eval::evaluate(DegerlendirmeGirdisi(d.KTSKayit[sayfa][slot], k)),
                         ayar);
}

QString DurdurulduIsareti(int dil) {
    return KosuEtiketleri(KosuEtiketi::Durduruldu, dil);
}

eval::TestVerdict TestUygunlugu(const Definitions& d, int sayfa, int slot, const eval::Evaluation& ev,
                                const KararAyari* ayar) {
    std::optional<KararAyari> kendi;
    if (!ayar) ayar = &kendi.emplace(KararAyariniBul(d));
    const KayitData& R = d.KTSKayit[sayfa][slot];
    eval::Judging how;
    how.rule = ayar->kural;
    how.equipment = ayar->techizatOf(R);
    if (SomunTesti(d)) return eval::judgeNut(R, how);
    if (KaynakSayfasi(d, sayfa)) return eval::judgeWeld(R, how);
    const eval::Kind k = DegerlendirmeTuru(d, sayfa);
    how.proof = eval::proofPoint(ev, DegerlendirmeGirdisi(R, k));
    return eval::judgeTest(R, ev, k, how);
}

SayfaUygunlugu SayfaUygunlugunuBul(const Definitions& d, int sayfa, const std::vector<int>& slotlar,
                                   const KararAyari* ayar) {
    // The records are read once for the page.
    std::optional<KararAyari> kendi;
    if (!ayar) ayar = &kendi.emplace(KararAyariniBul(d));
    SayfaUygunlugu s;
    s.kural = ayar->kural;
    std::vector<int> hangi = slotlar;
    if (hangi.empty())
        for (int k = 1; k <= KullanilanSlot; ++k)
            hangi.push_back(k);
    for (int k : hangi) {
        if (k < 1 || k > KullanilanSlot) continue;
        const KayitData& R = d.KTSKayit[sayfa][k];
        s.durdurulan[std::size_t(k)] = DeneyDurduruldu(R);
        if (!(R.KayitDolu & KayitBitti)) continue;
        eval::TestVerdict t = TestUygunlugu(d, sayfa, k, ayar);
        if (t.items.empty()) continue;
        s.testler[std::size_t(k)] = std::move(t);
        // A lot: one diameter (to the tenth of a millimetre, as the table shows it) and one grade.
        const double cap = std::round(R.AnmaCapiB * 10) / 10;
        const QString malzeme = R.Mlz.MalzemeAdi.str();
        Parti* p = nullptr;
        for (Parti& q : s.partiler)
            if (q.cap == cap && q.malzeme == malzeme) p = &q;
        if (!p) {
            s.partiler.push_back({cap, malzeme, {}, {}});
            p = &s.partiler.back();
        }
        p->slotlar.push_back(k);
    }
    for (Parti& p : s.partiler) {
        std::vector<const eval::TestVerdict*> ts;
        for (int k : p.slotlar)
            ts.push_back(&*s.testler[std::size_t(k)]);
        p.karar = eval::judgeLot(ts);
    }
    return s;
}

} // namespace kts::run
