#include "reports/archive_page.h"

#include "model/test_types.h"
#include "platform/chart.h"

namespace kts::reports {

std::optional<sign::SignedCertificate> SaklananSertifika::Ver(const sign::CertificateContent& icerik,
                                                              QString* hata) {
    sign::CertificateContent cizilen = icerik;
    cizilen.replaces = s_.content.replaces;
    cizilen.id = s_.content.id;
    cizilen.issued = s_.content.issued;
    if (cizilen == s_.content) {
        verdi_ = true;
        return s_;
    }
    if (hata)
        *hata = icerik.language == u"en"
                    ? QStringLiteral(
                          "the page drawn from the archive differs from certificate %1 as it was issued")
                          .arg(s_.content.id)
                    : QStringLiteral("arşivden çizilen sayfa, verildiği haliyle %1 sertifikasından farklı")
                          .arg(s_.content.id);
    return std::nullopt;
}

std::optional<RaporSonucu> ArsivSayfasiCiz(platform::Canvas& canvas, Definitions& d,
                                           const std::vector<ArsivKaydi>& kayitlar, SertifikaVeren* veren,
                                           QString* hata) {
    if (kayitlar.empty()) {
        *hata = QStringLiteral("no record to print");
        return std::nullopt;
    }
    for (const ArsivKaydi& k : kayitlar)
        if (k.page < 1 || k.page > SayfaSayisi || k.slot < 1 || k.slot > KullanilanSlot) {
            *hata = QStringLiteral("the record names page %1 slot %2, which no workbook has")
                        .arg(k.page)
                        .arg(k.slot);
            return std::nullopt;
        }
    for (const ArsivKaydi& k : kayitlar)
        d.KTSKayit[k.page][k.slot] = *k.record;
    // The working records of the first record's type: the mesh test is its tension and weld pages.
    const KayitData& R = *kayitlar.front().record;
    const bool mesh = R.TestTipi == TestTipleri::Hasir_Cekme || R.TestTipi == TestTipleri::Hasir_Kaynak;
    d.Cekme_Calisan = R;
    d.Cekme_Calisan.TestTipi = mesh ? TestTipleri::Hasir_Cekme : R.TestTipi;
    d.Hasir_Calisan.TestTipi = mesh ? TestTipleri::Hasir_Kaynak : 0;
    for (int t = 1; t <= 31; ++t)
        d.Graph.Renk[t] = platform::DefaultSeriesColor(t);
    const RaporTuru tur = RaporTuruBul(d);
    for (const ArsivKaydi& k : kayitlar)
        if (!RaporSayfalari(tur).contains(k.page)) {
            *hata = QStringLiteral("the test's type has no printed certificate");
            return std::nullopt;
        }
    RaporIstegi istek;
    for (const ArsivKaydi& k : kayitlar)
        istek.secim[k.page] |= Secim(1) << (k.slot - 1);
    istek.veren = veren;
    return RaporCiz(canvas, d, istek);
}

} // namespace kts::reports
