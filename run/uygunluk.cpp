#include "run/uygunluk.h"

#include "model/test_types.h"
#include "run/kosu_etiketleri.h"
#include "run/results.h"
#include "run/sonuclar.h"

#include <cmath>

namespace kts::run {

eval::TestVerdict TestUygunlugu(const Definitions& d, int sayfa, int slot) {
    // The nut and the weld joint are judged without an evaluation of their curve.
    if (SomunTesti(d) || KaynakSayfasi(d, sayfa)) return TestUygunlugu(d, sayfa, slot, eval::Evaluation{});
    const eval::Kind k = DegerlendirmeTuru(d, sayfa);
    return TestUygunlugu(d, sayfa, slot, eval::evaluate(DegerlendirmeGirdisi(d.KTSKayit[sayfa][slot], k)));
}

QString DurdurulduIsareti(int dil) {
    return KosuEtiketleri(KosuEtiketi::Durduruldu, dil);
}

eval::TestVerdict TestUygunlugu(const Definitions& d, int sayfa, int slot, const eval::Evaluation& ev) {
    const KayitData& R = d.KTSKayit[sayfa][slot];
    if (SomunTesti(d)) return eval::judgeNut(R);
    if (KaynakSayfasi(d, sayfa)) return eval::judgeWeld(R);
    return eval::judgeTest(R, ev, DegerlendirmeTuru(d, sayfa));
}

SayfaUygunlugu SayfaUygunlugunuBul(const Definitions& d, int sayfa, const std::vector<int>& slotlar) {
    SayfaUygunlugu s;
    std::vector<int> hangi = slotlar;
    if (hangi.empty())
        for (int k = 1; k <= KullanilanSlot; ++k)
            hangi.push_back(k);
    for (int k : hangi) {
        if (k < 1 || k > KullanilanSlot) continue;
        const KayitData& R = d.KTSKayit[sayfa][k];
        s.durdurulan[std::size_t(k)] = DeneyDurduruldu(R);
        if (!(R.KayitDolu & KayitBitti)) continue;
        eval::TestVerdict t = TestUygunlugu(d, sayfa, k);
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
