#include "setup/specimen_table.h"

#include "i18n/labels.h"
#include "setup/specimen_math.h"
#include "setup/specimen_shapes.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kts::setup {

namespace {

struct Sutun {
    const char* baslik;
    const char* birim;
};
constexpr Sutun Sutunlar[NumuneSutunSayisi] = {
    {"Nu", ""},         {"Numune tanımı", ""}, {"Sınıfı", ""},
    {"Genişlik", "mm"}, {"Kalınlık", "mm"},    {"Anma çapı", "mm"},
    {"Kesit", "mm2"},   {"Boyu (L0)", "mm"},   {"Numune boyu", "mm"},
    {"Kütle", "kg/mt"}, {"Akma", "N/mm2"},     {"Çekme", "N/mm2"},
    {"Çekme/akma", ""}, {"Kopma uzama", ""},   {"Max.yükte uzama", ""},
};

constexpr int SonSutun = 15;  // column 15 does not exist and is stored empty
constexpr int EkSekmeler = 6; // further tabs after the last column

} // namespace

QString NumuneBasligi(int sutun) {
    return sutun >= 0 && sutun < NumuneSutunSayisi ? QString::fromUtf8(Sutunlar[sutun].baslik) : QString();
}

QString NumuneBirimi(int sutun) {
    return sutun >= 0 && sutun < NumuneSutunSayisi ? QString::fromUtf8(Sutunlar[sutun].birim) : QString();
}

std::optional<QByteArray> SatirMetni(const NumuneSatiri& satir) {
    QByteArray kisa;
    for (const QString& h : satir) {
        // A tab inside a cell would move every later cell one column on.
        QString metin = h;
        metin.replace(u'\t', u' ');
        kisa += toCp1254(metin);
        kisa += '\t';
    }
    QByteArray tam = kisa;
    tam += '\t'; // column 15
    tam += QByteArray(EkSekmeler, '\t');
    if (tam.size() <= NumuneSatirSiniri) return tam;
    if (kisa.size() <= NumuneSatirSiniri) return kisa;
    return std::nullopt;
}

NumuneSatiri SatiriAyir(const QByteArray& metin) {
    NumuneSatiri s;
    qsizetype bas = 0;
    for (int c = 0; c < NumuneSutunSayisi && bas < metin.size(); ++c) {
        qsizetype sekme = metin.indexOf('\t', bas);
        if (sekme < 0) sekme = metin.size();
        s[std::size_t(c)] = fromCp1254(metin.constData() + bas, std::size_t(sekme - bas));
        bas = sekme + 1;
    }
    return s;
}

bool NumuneDosyasiMi(const QByteArray& veri) {
    if (veri.size() % NumuneKayitBoyu != 0) return false;
    for (qsizetype k = 0; k < veri.size(); k += NumuneKayitBoyu) {
        const auto uzunluk = static_cast<unsigned char>(veri[k]);
        if (uzunluk > NumuneSatirSiniri) return false;
        if (uzunluk > 0 && QByteArray::fromRawData(veri.constData() + k + 1, uzunluk).indexOf('\t') < 0)
            return false;
    }
    return true;
}

NumuneOkumaSonucu NumuneTablosuOku(const QString& dosya, NumuneTablosu& tablo) {
    NumuneOkumaSonucu s;
    s.hata.dosya = dosya;
    QFile f(dosya);
    if (!f.exists()) {
        s.durum = NumuneOkuma::Bulunamadi;
        s.hata.neden = QStringLiteral("dosya bulunamadı");
        return s;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        s.durum = NumuneOkuma::Okunamadi;
        s.hata.neden = f.errorString();
        return s;
    }
    // A table is at most 50 kB; a larger file is not one and is not read whole.
    constexpr qint64 EnBuyuk = qint64(NumuneKayitBoyu) * NumuneSatirSayisi * 4;
    if (f.size() > EnBuyuk) {
        s.durum = NumuneOkuma::BaskaTurDosya;
        s.hata.neden = QStringLiteral("numune tablosu değil");
        return s;
    }
    const QByteArray veri = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        s.durum = NumuneOkuma::Okunamadi;
        s.hata.neden = f.errorString();
        return s;
    }
    if (!NumuneDosyasiMi(veri)) {
        s.durum = NumuneOkuma::BaskaTurDosya;
        s.hata.neden = QStringLiteral("numune tablosu değil");
        return s;
    }
    const int kayit = int(std::min<qsizetype>(veri.size() / NumuneKayitBoyu, NumuneSatirSayisi));
    for (int k = 0; k < NumuneSatirSayisi; ++k) {
        if (k < kayit) {
            const char* r = veri.constData() + qsizetype(k) * NumuneKayitBoyu;
            tablo.satirlar[std::size_t(k)] = SatiriAyir(QByteArray(r + 1, static_cast<unsigned char>(r[0])));
        } else {
            tablo.satirlar[std::size_t(k)] = NumuneSatiri{};
        }
    }
    s.durum = NumuneOkuma::Okundu;
    s.kayitSayisi = kayit;
    return s;
}

NumuneYazmaSonucu NumuneTablosuYaz(const QString& dosya, const NumuneTablosu& tablo) {
    NumuneYazmaSonucu s;
    s.hata.dosya = dosya;
    QByteArray veri;
    veri.reserve(qsizetype(NumuneKayitBoyu) * NumuneSatirSayisi);
    for (int k = 0; k < NumuneSatirSayisi; ++k) {
        const std::optional<QByteArray> satir = SatirMetni(tablo.satirlar[std::size_t(k)]);
        if (!satir) {
            s.uzunSatirlar << k + 1;
            continue;
        }
        QByteArray kayit(NumuneKayitBoyu, '\0');
        kayit[0] = char(satir->size());
        std::copy(satir->begin(), satir->end(), kayit.begin() + 1);
        veri += kayit;
    }
    if (!s.uzunSatirlar.isEmpty()) {
        s.durum = NumuneYazma::UzunSatir;
        s.hata.neden = QStringLiteral("satır 100 karakteri aşıyor");
        return s;
    }
    if (QFileInfo::exists(dosya)) {
        QFile f(dosya);
        const bool okundu =
            f.open(QIODevice::ReadOnly) && f.size() <= qint64(NumuneKayitBoyu) * NumuneSatirSayisi * 4;
        if (!okundu || !NumuneDosyasiMi(f.readAll())) {
            s.durum = NumuneYazma::BaskaTurDosya;
            s.hata.neden = QStringLiteral("numune tablosu değil; üzerine yazılmadı");
            return s;
        }
    }
    if (!GuvenliYaz(dosya, veri, &s.hata)) {
        s.durum = NumuneYazma::YazmaHatasi;
        return s;
    }
    s.durum = NumuneYazma::Yazildi;
    return s;
}

QString SatiriAl(const NumuneSatiri& satir, KayitData& TC, const Ayiraclar& a, int dil) {
    const auto E = [dil](int r) { return i18n::ISO8981Etiketleri(r, dil).trimmed(); };
    QString hata;
    const auto oku = [&](const QString& metin, const QString& alan) -> double {
        if (!hata.isEmpty()) return 0;
        const SayiOkumasi o = SayiOku(metin, a, AlanMesajlari(alan, dil));
        hata = o.hata;
        return o.deger.value_or(0);
    };
    const double anmaCapi = oku(satir[5], E(10));
    const double kesit = oku(satir[6], E(12));
    const double ilkBoy = oku(TanimdanBoyMetni(satir[1]),
                              E(14) + QStringLiteral(" (") + satir[1].trimmed() + QStringLiteral(")"));
    const bool kutleVar = !satir[9].trimmed().isEmpty() && !satir[8].trimmed().isEmpty();
    const double kutle = kutleVar ? oku(satir[9], E(13)) : 0;
    if (!hata.isEmpty()) return hata;

    TC.AnmaCapiB = anmaCapi;
    TC.KesitB = kesit;
    TC.DayanimCarpani = 1.0;
    TC.DayanimBoleni = TC.KesitB;
    TC.IlkBoy = ilkBoy;
    if (kutleVar) TC.KutleB = kutle;
    TC.Malzeme_KopmaUzama = satir[13];
    TC.Malzeme_MaxYukteUzama = satir[14];
    // The row's description (M12x80), property class and limits go with the test, so that its
    // certificate and its verdict name the bolt and the limits it was tested against.
    TC.KullanimYeri = satir[1].trimmed();
    TC.Mlz.MalzemeAdi = satir[2].trimmed();
    TC.Mlz.Akma = satir[10].trimmed();
    TC.Mlz.Cekme = satir[11].trimmed();
    TC.Mlz.Cekme_Akma = satir[12].trimmed();
    return {};
}

} // namespace kts::setup
