#include "model/exports.h"

#include "i18n/labels.h"
#include "model/numbers.h"
#include "model/stored_results.h"

#include <QFileInfo>
#include <algorithm>
#include <charconv>

namespace kts {

namespace {

// One export file being built: Windows-1254 bytes, cells separated by tabs, lines ending CR LF.
class Yazici {
public:
    explicit Yazici(const Definitions& d)
        : a_{d.DecimalSeparator, d.ThousandSeparator}, ondalik_(toCp1254(QString(d.DecimalSeparator))) {}

    Yazici& metin(const QString& s) {
        out_ += toCp1254(s);
        return *this;
    }
    Yazici& ham(std::string_view s) {
        out_.append(s.data(), qsizetype(s.size()));
        return *this;
    }
    Yazici& tam(long long v) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, qsizetype(r.ptr - buf));
        return *this;
    }
    // v / 10 in the pattern "0.0"; exact for an integer, so no rounding is involved.
    Yazici& onda(long long v) {
        if (v < 0) out_ += '-';
        const unsigned long long m =
            v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, m / 10);
        out_.append(buf, qsizetype(r.ptr - buf));
        out_ += ondalik_;
        out_ += char('0' + m % 10);
        return *this;
    }
    Yazici& sayi(const char* desen, double v) {
        return metin(FormatFloat(QString::fromLatin1(desen), v, a_));
    }
    Yazici& tab() {
        out_ += '\t';
        return *this;
    }
    Yazici& satirSonu() {
        out_ += "\r\n";
        return *this;
    }
    QByteArray& sonuc() { return out_; }

private:
    Ayiraclar a_;
    QByteArray ondalik_;
    QByteArray out_;
};

int numuneAdedi(const KayitData& r) {
    return std::min<int>(r.SonIndex, NumuneSayisi);
}

const ShortString<50>& sayfaAdi(const ConfigData& c, int sayfa) {
    switch (sayfa) {
    case 2:
        return c.TestSekme1;
    case 3:
        return c.TestSekme2;
    default:
        return c.TestSekme0;
    }
}

// The dimension cell of the text export: by the specimen shape, empty for shapes without one.
void boyutlar(Yazici& y, const KayitData& r) {
    if (r.NumuneSekli == 1) {
        y.sayi("0.0", r.AnmaCapiB).ham("x").sayi("0.0", r.IlkBoy);
    } else if (r.NumuneSekli == 2) {
        y.sayi("0.0", r.AnmaCapiB).ham("x").sayi("0.0", r.NumuneCapiB).ham("x").sayi("0.0", r.IlkBoy);
    }
}

} // namespace

QByteArray TextDosyaIcerigi(const Definitions& d, int sayfa, SlotSecimi secim,
                            const SlotMetinleri* kararlar) {
    QList<int> slotlar;
    if (sayfa >= 1 && sayfa <= SayfaSayisi)
        for (int r = 1; r <= KullanilanSlot; ++r)
            if (secim & (SlotSecimi(1) << (r - 1))) slotlar << r;

    Yazici y(d);
    const int dil = d.DilSecenek;
    const std::string_view ad = slotlar.isEmpty() ? std::string_view() : sayfaAdi(d.CfgKayit, sayfa).bytes();
    int M = 0;
    for (int r : slotlar) {
        y.ham("Test[").ham(ad).ham(",").tam(r).ham("]").tab();
        if (kararlar) y.metin((*kararlar)[std::size_t(r)]);
        y.tab().tab().ham("--").tab();
        M = std::max(M, numuneAdedi(d.KTSKayit[sayfa][r]));
    }
    y.satirSonu();
    for (int r : slotlar)
        y.metin(i18n::DemirCekmeEtiketleri(32, dil))
            .tab()
            .ham(d.KTSKayit[sayfa][r].Mlz.MalzemeAdi.bytes())
            .tab()
            .tab()
            .ham("--")
            .tab();
    y.satirSonu();
    for (int r : slotlar) {
        y.metin(i18n::YaziciEtiketleri(48, dil)).tab();
        boyutlar(y, d.KTSKayit[sayfa][r]);
        y.tab().tab().ham("--").tab();
    }
    y.satirSonu();
    for (std::size_t i = 0; i < std::size_t(slotlar.size()); ++i)
        y.metin(i18n::YaziciEtiketleri(82, dil))
            .tab()
            .metin(i18n::YaziciEtiketleri(83, dil))
            .tab()
            .metin(i18n::YaziciEtiketleri(84, dil))
            .tab()
            .ham("Sensor3")
            .tab()
            .ham("Sensor4")
            .tab()
            .ham("--")
            .tab();
    y.satirSonu();

    for (int k = 1; k <= M; ++k) {
        for (int r : slotlar) {
            const KayitData& rec = d.KTSKayit[sayfa][r];
            if (k <= numuneAdedi(rec)) {
                y.onda(k)
                    .tab()
                    .tam(rec.Kuvvet[k])
                    .tab()
                    .tam(rec.Kanal2[k])
                    .tab()
                    .onda(rec.Kanal3[k])
                    .tab()
                    .onda(rec.Kanal4[k])
                    .tab();
            } else {
                y.tab().tab().tab().tab().tab();
            }
            y.ham("--").tab();
        }
        y.satirSonu();
    }
    return std::move(y.sonuc());
}

bool TextDosyaKaydet(const Definitions& d, const QString& dosya, int sayfa, SlotSecimi secim,
                     DosyaHatasi* hata, const SlotMetinleri* kararlar) {
    return GuvenliYaz(dosya, TextDosyaIcerigi(d, sayfa, secim, kararlar), hata);
}

QByteArray DruDosyaIcerigi(const Definitions& d) {
    Yazici y(d);
    const char* const basliklar[] = {"Test no", "Test tipi",  "Anma çapı",    "Sınıfı",
                                     "İlk boy", "Kütle",      "Birim Kütle",  "Akma",
                                     "Çekme",   "Çekme/Akma", "Kopma uzaması"};
    const char* const birimler[] = {"( )",    "( )",     "(mm)",    "",    "(mm)", "(kg)",
                                    "(kg/M)", "(N/mm2)", "(N/mm2)", "( )", " (%)"};
    for (int i = 0; i < 11; ++i) {
        if (i) y.tab();
        y.metin(QString::fromUtf8(basliklar[i]));
    }
    y.satirSonu();
    for (int i = 0; i < 11; ++i) {
        if (i) y.tab();
        y.metin(QString::fromUtf8(birimler[i]));
    }
    y.satirSonu();

    for (int i = 1; i <= SayfaSayisi; ++i) {
        bool satirVar = false;
        for (int j = 1; j <= KullanilanSlot; ++j) {
            const KayitData& r = d.KTSKayit[i][j];
            if (r.KayitDolu == 0) continue;
            satirVar = true;
            y.tam(i).ham(" / ").tam(j).tab();
            y.metin(QStringLiteral("Demir çekme")).tab();
            y.sayi("0.00", r.AnmaCapiB).tab();
            y.ham(r.Mlz.MalzemeAdi.bytes()).tab();
            y.sayi("0.00", r.IlkBoy).tab();
            y.sayi("0.00", r.IlkBoy * r.KutleB).tab();
            y.sayi("0.00", r.KutleB).tab();
            // The stored results as the table shows them; a value that does not exist (an elongation
            // without a measured final length, what a stopped test never reached) leaves its cell empty.
            const StoredResults s = ReadStoredResults(r);
            for (const StoredValue* v : {&s.yield, &s.tensile, &s.tensileYield, &s.elongation}) {
                if (*v) y.sayi("0.00", **v);
                y.tab();
            }
            y.satirSonu();
        }
        if (!satirVar) continue;
        y.ham("Grafik").satirSonu();
        y.ham("Test no")
            .tab()
            .ham("Zaman")
            .tab()
            .ham("Kuvvet(N)")
            .tab()
            .ham("Cetvel(mm)")
            .tab()
            .ham("Kanal3")
            .tab()
            .ham("Kanal4")
            .tab()
            .satirSonu();
        for (int j = 1; j <= KullanilanSlot; ++j) {
            const KayitData& r = d.KTSKayit[i][j];
            if (r.KayitDolu == 0) continue;
            const int n = numuneAdedi(r);
            for (int k = 1; k <= n; ++k) {
                y.tam(i)
                    .ham(" / ")
                    .tam(j)
                    .tab()
                    .onda(k)
                    .tab()
                    .tam(r.Kuvvet[k])
                    .tab()
                    .tam(r.Kanal2[k])
                    .tab()
                    .tam(r.Kanal3[k])
                    .tab()
                    .tam(r.Kanal4[k])
                    .satirSonu();
            }
        }
    }
    return std::move(y.sonuc());
}

QString DruDosyaAdi(const QString& ktsDosyaAdi) {
    const QFileInfo fi(ktsDosyaAdi);
    const QString ad = fi.fileName();
    const qsizetype nokta = ad.lastIndexOf(u'.');
    const QString kok = nokta > 0 ? ad.left(nokta) : ad;
    const QString klasor = ktsDosyaAdi.left(ktsDosyaAdi.size() - ad.size());
    return klasor + kok + QStringLiteral(".dru");
}

bool DruDosyaKaydet(const Definitions& d, const QString& ktsDosyaAdi, DosyaHatasi* hata) {
    return GuvenliYaz(DruDosyaAdi(ktsDosyaAdi), DruDosyaIcerigi(d), hata);
}

} // namespace kts
