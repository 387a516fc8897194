#include "model/workbook.h"

#include "model/exports.h"
#include "model/test_types.h"
#include "model/workbook_internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

namespace kts {

namespace {

struct TabloSatiri {
    const char* etiket;
    int kod;
};

// In this order: the first match wins.
constexpr TabloSatiri VersionTablosu[] = {
    {"KTS812 V7.2", VersionKodu::V72}, {"KTS812 V7.1", VersionKodu::V71}, {"KTS812 V7.0", VersionKodu::V70},
    {"KTS812 V6.h", VersionKodu::V6h}, {"KTS812 V6.g", VersionKodu::V6g}, {"KTS812 V5.1", VersionKodu::V51},
    {"KTS812 V5.0", VersionKodu::V50}, {"KTS812 V4.1", VersionKodu::V41}, {"KTS812 V4.0", VersionKodu::V40},
    {"KTS812 V3.1", VersionKodu::V31}, {"KTS812 V3.0", VersionKodu::V30},
};

constexpr int EtiketUzunlugu = 11;
// A workbook holds at most 93 records; a file is read up to this many and the rest ignored, so
// that a huge or endless file cannot exhaust the memory.
constexpr qint64 EnFazlaKayit = 1024;
constexpr int OkunanUzunluk = 16;

DosyaHatasi okumaHatasi(const QFile& f, const QString& dosya) {
    QString neden;
    DosyaHatasiTuru tur = DosyaHatasiTuruBul(f);
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        neden = QStringLiteral("erişim engellendi (access denied)");
        break;
    case QFileDevice::OpenError:
        neden = QFileInfo::exists(dosya) ? QStringLiteral("açılamadı (cannot open): ") + f.errorString()
                                         : QStringLiteral("dosya bulunamadı (file not found)");
        if (!QFileInfo::exists(dosya)) tur = DosyaHatasiTuru::Bulunamadi;
        break;
    default:
        neden = f.errorString();
    }
    return DosyaHatasi{QFileInfo(dosya).absoluteFilePath(), neden, tur};
}

bool dosyaOku(const QString& dosya, QByteArray* icerik, qint64 enFazla, DosyaHatasi* hata) {
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        if (hata) *hata = okumaHatasi(f, dosya);
        return false;
    }
    *icerik = enFazla < 0 ? f.readAll() : f.read(std::min(enFazla, f.size()));
    if (f.error() != QFileDevice::NoError) {
        if (hata) *hata = okumaHatasi(f, dosya);
        return false;
    }
    return true;
}

} // namespace

bool OkunabilirVersion(int kod) {
    return KayitBoyu(kod) > 0;
}

bool EskiVersion(int kod) {
    return OkunabilirVersion(kod) && kod != VersionKodu::V72;
}

VersionBilgisi VersionTespit(const QByteArray& ilkBaytlar) {
    VersionBilgisi v;
    v.okunan = ilkBaytlar.left(OkunanUzunluk);
    QByteArray metin = v.okunan;
    const qsizetype sifir = metin.indexOf('\0');
    if (sifir >= 0)
        metin.truncate(sifir);
    else
        metin.truncate(EtiketUzunlugu);
    v.etiket = fromCp1254(metin);
    // A text before the zero byte that is longer than a tag is compared by its first 11 characters:
    // a current file whose first record carries only a note line starts "KTS812 V7.2.11_" + zero.
    const QString karsilastirilan = v.etiket.left(EtiketUzunlugu);
    for (const TabloSatiri& s : VersionTablosu) {
        if (karsilastirilan.compare(QLatin1String(s.etiket), Qt::CaseInsensitive) == 0) {
            v.kod = s.kod;
            break;
        }
    }
    return v;
}

namespace {

// Names the file and the cause; the bytes the file starts with mean nothing to the operator.
QString taninmayanMesaji(const QString& dosya, int dil) {
    return dil == 2 ? QStringLiteral("The file you tried to open\r") + dosya +
                          QStringLiteral("\rUnrecognised file format")
                    : QStringLiteral("Açmaya çalıştığınız dosya\r") + dosya +
                          QStringLiteral("\rTanınmayan Dosya Formatı");
}

} // namespace

int VersionKontrol(Definitions& d, const QString& dosya, DosyaHatasi* hata, QString* mesaj) {
    QByteArray bas;
    if (!dosyaOku(dosya, &bas, OkunanUzunluk, hata)) return VersionKodu::Taninmayan;
    d.KayitSayisi = Integer(QFileInfo(dosya).size());
    d.OkunanVersion.setBytes(bas);
    const VersionBilgisi v = VersionTespit(bas);
    if (v.kod == VersionKodu::Taninmayan && mesaj) *mesaj = taninmayanMesaji(dosya, d.DilSecenek);
    return v.kod;
}

void YeniDosya(Definitions& d, bool yeni, const QString& klasor) {
    if (yeni) {
        const QString k = klasor.isEmpty() ? QDir::currentPath() : klasor;
        d.KtsDosyaAdi = QDir(k).filePath(QStringLiteral("Yeni.kts"));
    }
    d.Dosya_CekmeKirilma = false;
    d.Dosya_KaynakKirilma = false;
    d.Cekme_CalisanSil();
    d.Hasir_CalisanSil();
    d.TumKayitlariSil();
    d.ResultChanges.clear(); // they belonged to the tests just emptied
}

// ---- saving ----------------------------------------------------------------------------------

namespace {

// The record as it goes to the file: note line k (flag 8 while it is being placed), the flag cleared
// again and the version tag written. Returns whether the record is written at all: a slot with a
// test, a note line or (`tasiyici`) the test type of a workbook without tests.
bool kayitHazirla(KayitData& r, const QStringList& notlar, int m, int& k, bool tasiyici = false) {
    r.NotSatiri.clear();
    if (k < m) {
        r.NotSatiri.set(notlar[k]);
        r.KayitDolu |= KayitNotVar;
        ++k;
    }
    if (r.KayitDolu == 0 && !tasiyici) return false;
    r.KayitDolu &= Byte(~KayitNotVar);
    VersionTagYaz(r);
    return true;
}

bool testVar(const Definitions& d) {
    for (int p = 1; p <= SayfaSayisi; ++p)
        for (int t = 1; t <= KullanilanSlot; ++t)
            if (d.KTSKayit[p][t].KayitDolu != 0) return true;
    return false;
}

} // namespace

bool Dosyakaydet(Definitions& d, const QString& dosya, const QStringList& notlar, DosyaHatasi* hata,
                 DosyaHatasi* druHata) {
    const int m = int(std::min<qsizetype>(notlar.size(), EnFazlaNotSatiri));
    // Without a test no record would say which test the workbook is for (and without notes the
    // file would be empty, which no open recognises): the first slot's record carries the type.
    const bool tipTasiyici = !testVar(d);
    int yazilan = 0;
    const bool tamam = GuvenliYaz(
        dosya,
        [&](QIODevice& dev) {
            // A written record differs from its slot only in its first 16 bytes (tag and flags) and in
            // its note line: those parts are prepared aside, the rest is written from the slot itself.
            constexpr qint64 Bas = offsetof(KayitData, TestTab);
            constexpr qint64 Son = offsetof(KayitData, NotSatiri);
            constexpr qint64 Boy = qint64(sizeof(KayitData));
            auto yaz = [&dev](const void* p, qint64 n) {
                return dev.write(static_cast<const char*>(p), n) == n;
            };
            int k = 0;
            yazilan = 0;
            auto tampon = std::make_unique<KayitData>();
            KayitData* on = tampon.get();
            for (int p = 1; p <= SayfaSayisi; ++p) {
                for (int t = 1; t <= KullanilanSlot; ++t) {
                    const KayitData& slot = d.KTSKayit[p][t];
                    if (tipTasiyici && yazilan == 0) {
                        std::memcpy(static_cast<void*>(on), &slot, Boy);
                        kayitHazirla(*on, notlar, m, k, true);
                        on->TestTab = 0;
                        on->TestIndex = 0;
                        on->TestTipi = d.Cekme_Calisan.TestTipi;
                        if (!yaz(on, Boy)) return false;
                        ++yazilan;
                        continue;
                    }
                    std::memcpy(static_cast<void*>(on), &slot, Bas);
                    std::memcpy(reinterpret_cast<char*>(on) + Son, reinterpret_cast<const char*>(&slot) + Son,
                                Boy - Son);
                    if (!kayitHazirla(*on, notlar, m, k)) continue;
                    const auto* ham = reinterpret_cast<const char*>(&slot);
                    if (!yaz(on, Bas) || !yaz(ham + Bas, Son - Bas) ||
                        !yaz(reinterpret_cast<const char*>(on) + Son, Boy - Son))
                        return false;
                    ++yazilan;
                }
            }
            return true;
        },
        hata);
    if (!tamam) return false;

    // The file is in place: the slots now carry what was written.
    int k = 0;
    for (int p = 1; p <= SayfaSayisi; ++p)
        for (int t = 1; t <= KullanilanSlot; ++t)
            kayitHazirla(d.KTSKayit[p][t], notlar, m, k);
    d.KtsDosyaAdi = dosya;
    d.KayitSayisi = yazilan;
    d.DosyaDegisti = false;

    if (d.Cekme_Calisan.TestTipi != TestTipleri::Hasir_Cekme && d.CfgKayit.dru_dosya.bytes() == "1") {
        DosyaHatasi h;
        if (!DruDosyaKaydet(d, dosya, &h) && druHata) *druHata = h;
    }
    return true;
}

// ---- opening ---------------------------------------------------------------------------------

int KayitBoyu(int kod) {
    switch (kod) {
    case VersionKodu::V72:
        return int(KayitDataSize);
    case VersionKodu::V71:
        return 83040;
    case VersionKodu::V70:
        return 81624;
    case VersionKodu::V6h:
        return 81544;
    case VersionKodu::V6g:
        return 81536;
    case VersionKodu::V51:
        return 81392;
    case VersionKodu::V50:
        return 81352;
    default:
        return 0;
    }
}

namespace {

int okuyucuCalistir(Definitions& d, int kod, const QByteArray& icerik) {
    switch (kod) {
    case VersionKodu::V72:
        return DosyaV72_Ac(d, icerik);
    case VersionKodu::V71:
        return DosyaV71_Ac(d, icerik);
    case VersionKodu::V70:
        return DosyaV70_Ac(d, icerik);
    case VersionKodu::V6h:
        return DosyaV6h_Ac(d, icerik);
    case VersionKodu::V6g:
        return DosyaV6g_Ac(d, icerik);
    case VersionKodu::V51:
        return DosyaV51_Ac(d, icerik);
    case VersionKodu::V50:
        return DosyaV50_Ac(d, icerik);
    default:
        return 0;
    }
}

// The readers set up no working record from a bend record. A workbook whose tests are all bend
// tests is still a bend workbook: it opens as one, with its last test as the working record as the
// other types have it, instead of keeping whatever type was chosen before (its tests would be shown
// and printed as tests of that type) or none at all.
void bukmeKitabi(Definitions& d) {
    const KayitData* son = nullptr;
    for (int p = 1; p <= SayfaSayisi; ++p) {
        for (int t = 1; t <= KullanilanSlot; ++t) {
            const KayitData& r = d.KTSKayit[p][t];
            if (r.KayitDolu == 0) continue;
            if (r.TestTipi != TestTipleri::Bukme) return;
            son = &r;
        }
    }
    if (!son) return;
    d.Cekme_Calisan = *son;
    d.Hasir_Calisan.TestTipi = 0;
}

void firmaBilgisiYaz(const ConfigData& c, KayitData& r) {
    r.FirmaAdi1.setBytes(c.FirmaAdi1.bytes());
    r.FirmaAdi2.setBytes(c.FirmaAdi2.bytes());
    r.FirmaAdres.setBytes(c.FirmaAdres.bytes());
    r.FirmaTelefon.setBytes(c.FirmaTelefon.bytes());
    r.FirmaWebMail.setBytes(c.FirmaWebMail.bytes());
    r.Y1_Unvan.setBytes(c.Yetkili1_Unvan.bytes());
    r.Y1_Adi.setBytes(c.Yetkili1_Adi.bytes());
    r.Y2_Unvan.setBytes(c.Yetkili2_Unvan.bytes());
    r.Y2_Adi.setBytes(c.Yetkili2_Adi.bytes());
    r.Y3_Unvan.setBytes(c.Yetkili3_Unvan.bytes());
    r.Y3_Adi.setBytes(c.Yetkili3_Adi.bytes());
}

} // namespace

AcmaSonucu DosyaAc(Definitions& d, const QString& dosya, const EskiVersionSorusu& soru) {
    AcmaSonucu s;
    if (!QFileInfo::exists(dosya)) {
        s.durum = AcmaDurumu::Bulunamadi;
        s.mesaj = dosya + QStringLiteral("\rDosyası bulunamadı\rDosya adının doğru olduğundan emin olun");
        return s;
    }
    if (!QFileInfo(dosya).isFile()) {
        s.durum = AcmaDurumu::Okunamadi;
        s.hata = DosyaHatasi{QFileInfo(dosya).absoluteFilePath(), QStringLiteral("dosya değil (not a file)")};
        s.mesaj = s.hata.metin();
        return s;
    }
    QByteArray icerik;
    if (!dosyaOku(dosya, &icerik, EnFazlaKayit * qint64(KayitDataSize), &s.hata)) {
        s.durum = AcmaDurumu::Okunamadi;
        s.mesaj = s.hata.metin();
        return s;
    }
    const VersionBilgisi v = VersionTespit(icerik.left(OkunanUzunluk));
    s.kod = v.kod;
    if (v.kod == VersionKodu::Taninmayan) {
        s.durum = AcmaDurumu::Taninmayan;
        s.mesaj = taninmayanMesaji(dosya, d.DilSecenek);
        return s;
    }
    if (!OkunabilirVersion(v.kod)) {
        s.durum = AcmaDurumu::Desteklenmeyen;
        s.mesaj = dosya + QStringLiteral("\rDosyası boş");
        return s;
    }
    if (EskiVersion(v.kod) && soru && !soru(dosya)) {
        s.durum = AcmaDurumu::Vazgecildi;
        return s;
    }

    d.KtsDosyaAdi = dosya;
    YeniDosya(d, false);
    d.OkunanVersion.setBytes(v.okunan);
    okuyucuCalistir(d, v.kod, icerik);
    bukmeKitabi(d);
    s.notlar = detail::NotSatirlari(icerik, KayitBoyu(v.kod), detail::NotSatiriOfseti(v.kod));
    s.slotlar = detail::DolanSlotlar(icerik, KayitBoyu(v.kod));
    s.eksikBayt = icerik.size() % KayitBoyu(v.kod);
    s.tamKayit = icerik.size() / KayitBoyu(v.kod);

    if (d.MalzemeBilgisiAlindi) d.Malzeme_Calisan.MalzemeAdi = d.Cekme_Calisan.Mlz.MalzemeAdi;
    firmaBilgisiYaz(d.CfgKayit, d.Cekme_Calisan);
    firmaBilgisiYaz(d.CfgKayit, d.Hasir_Calisan);
    s.durum = AcmaDurumu::Acildi;
    return s;
}

} // namespace kts
