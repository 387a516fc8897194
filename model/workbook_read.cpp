// The reader of the current file version and the helpers every reader shares.
#include "model/workbook.h"
#include "model/workbook_internal.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace kts::detail {

int NotSatiriOfseti(int kod) {
    switch (kod) {
    case VersionKodu::V72:
        return int(offsetof(KayitData, NotSatiri));
    case VersionKodu::V71:
        return 82924;
    case VersionKodu::V70:
        return 81508;
    case VersionKodu::V6h:
        return 81428;
    case VersionKodu::V6g:
        return 81420;
    case VersionKodu::V51:
        return 81276;
    case VersionKodu::V50:
        return 81236;
    default:
        return -1;
    }
}

QStringList NotSatirlari(const QByteArray& icerik, int kayitBoyu, int ofs) {
    QStringList satirlar;
    if (kayitBoyu <= 0 || ofs < 0) return satirlar;
    const qsizetype n = icerik.size() / kayitBoyu;
    qsizetype sonDolu = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const KayitBaytlari r{reinterpret_cast<const std::uint8_t*>(icerik.constData()) + i * kayitBoyu};
        const std::string_view s = r.str(ofs, 110);
        satirlar << fromCp1254(s.data(), s.size());
        if (!s.empty()) sonDolu = satirlar.size();
    }
    satirlar.resize(sonDolu);
    return satirlar;
}

QList<SlotAdresi> DolanSlotlar(const QByteArray& icerik, int kayitBoyu) {
    QList<SlotAdresi> slotlar;
    if (kayitBoyu <= 0) return slotlar;
    const qsizetype n = icerik.size() / kayitBoyu;
    for (qsizetype i = 0; i < n; ++i) {
        const KayitBaytlari r{reinterpret_cast<const std::uint8_t*>(icerik.constData()) + i * kayitBoyu};
        const SlotAdresi a{r.u8(TestTabOfseti), r.u8(TestIndexOfseti)};
        if (SlotGecerli(a.sayfa, a.slot) && !slotlar.contains(a)) slotlar << a;
    }
    return slotlar;
}

void EtiketNormallestir(Definitions& d) {
    const std::string_view v = d.OkunanVersion.bytes();
    const std::size_t sifir = v.find('\0');
    if (sifir == std::string_view::npos) return;
    d.OkunanVersion.setBytes(std::string_view(sifir + 1 <= 12 ? "55" : "AA"));
}

bool EskiSekilKodlari(const Definitions& d) {
    return d.OkunanVersion.bytes() == "55";
}

void NumuneSekliEsle(KayitData& r) {
    switch (r.NumuneSekli) {
    case 0:
        r.NumuneSekli = 1;
        break;
    case 1:
        r.NumuneSekli = 2;
        break;
    case 2:
        r.NumuneSekli = 32768;
        break;
    case 3:
        r.NumuneSekli = 32770;
        break;
    default:
        break; // 4 stays 4, as every other value
    }
}

void CalisanKayitlariV7x(Definitions& d, CalisanKayitlari& c, const KayitData& s, bool v72) {
    const bool bitti = (s.KayitDolu & KayitBitti) != 0;
    switch (s.TestTipi) {
    case TestTipleri::TS708_IBOB:
        c.cekmeKopyala(s);
        c.hasirTipi(0);
        break;
    case TestTipleri::Hasir_Kaynak:
        if (!v72 || !s.Mlz.MalzemeAdi.empty()) c.cekmeKopyala(s);
        c.cekmeTipi(TestTipleri::Hasir_Cekme);
        c.hasirKopyala(s);
        if (bitti) d.Dosya_KaynakKirilma = true;
        break;
    case TestTipleri::Hasir_Cekme:
        c.cekmeKopyala(s);
        c.hasirKopyala(s);
        c.hasirTipi(TestTipleri::Hasir_Kaynak);
        if (bitti) d.Dosya_CekmeKirilma = true;
        break;
    case TestTipleri::ISO898_2:
        if (!v72) break;
        [[fallthrough]];
    case TestTipleri::TS708_Demir:
    case TestTipleri::ASTM_A615M:
    case TestTipleri::ISO898_1:
        c.cekmeKopyala(s);
        if (bitti) d.Dosya_CekmeKirilma = true;
        c.hasirTipi(0);
        break;
    default:
        break;
    }
}

} // namespace kts::detail

namespace kts {

int DosyaV72_Ac(Definitions& d, const QByteArray& icerik) {
    using namespace detail;
    const qsizetype n = icerik.size() / qsizetype(KayitDataSize);
    d.KayitSayisi = Integer(n);
    if (n <= 0) return 0;
    int yerlesen = 0;
    Byte tasiyiciTip = 0; // the type carried by the first record without a test
    CalisanKayitlari calisan(d);
    // Every record is read (not only the first N mod 256).
    for (qsizetype i = 0; i < n; ++i) {
        const char* kayit = icerik.constData() + i * qsizetype(KayitDataSize);
        const KayitBaytlari r{reinterpret_cast<const std::uint8_t*>(kayit)};
        const int tab = r.u8(TestTabOfseti);
        const int index = r.u8(TestIndexOfseti);
        if (tab == 0 || index == 0) {
            if (i == 0) tasiyiciTip = r.u8(int(offsetof(KayitData, TestTipi)));
            continue;
        }
        if (!SlotGecerli(tab, index)) continue;
        EtiketNormallestir(d);
        KayitData& s = d.KTSKayit[tab][index];
        calisan.slotDegisecek(s);
        std::memcpy(static_cast<void*>(&s), kayit, KayitDataSize);
        if (EskiSekilKodlari(d)) NumuneSekliEsle(s);
        s.SonIndex = std::min<Word>(s.SonIndex, NumuneSayisi);
        ++yerlesen;
        CalisanKayitlariV7x(d, calisan, s, true);
        if (!s.Sahibi.empty() || !s.Adresi.empty()) d.YapiBilgisiAlindi = true;
        if (!s.Mlz.MalzemeAdi.empty()) {
            d.NumuneBilgisiAlindi = true;
            d.MalzemeBilgisiAlindi = true;
        }
    }
    // A workbook saved without tests names its type in its first record (no record was copied
    // into the working records, so nothing of them is pending).
    if (yerlesen == 0 && tasiyiciTip != 0) {
        d.Cekme_Calisan.TestTipi = tasiyiciTip;
        d.Hasir_Calisan.TestTipi =
            tasiyiciTip == TestTipleri::Hasir_Cekme ? TestTipleri::Hasir_Kaynak : Byte(0);
    }
    return yerlesen;
}

} // namespace kts
