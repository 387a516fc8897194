#pragma once
// A test run over the in-memory port with a recording window: frames are scripted by the test.
#include "link/frame_codec.h"
#include "model/definitions.h"
#include "platform/memory_port.h"
#include "run/kosu.h"

#include <QCoreApplication>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kts::runtest {

struct KayitliPencere : run::KosuPenceresi {
    // The state whose language and separators the texts take (set with the run).
    const Definitions* d = nullptr;
    std::array<QString, 5> gostergeler;
    QStringList durumlar;
    std::vector<run::DurumMesaji> durumMesajlari;
    QStringList mesajlar; // "Bilgi: ..." and "Uyari: caption|text"
    struct Nokta {
        run::Egri tur;
        int slot;
        double x, y;
    };
    std::vector<Nokta> noktalar;
    std::vector<run::KosuDurumu> kontrol;
    QList<double> oneriler;
    std::optional<double> cevap = 0.0; // the end-of-test answer; 0: take the proposal
    std::function<void()> soruAcikken; // runs while the question is "open"
    QList<std::pair<int, int>> sutunlar;
    QList<int> bosaltilan;
    int akmaCizgisi = 0;
    int akmaCizgisiSilindi = 0;
    int idleIzni = 1;
    std::function<bool(const QString&, const QString&)> evetHayir; // unset: No
    QList<std::pair<int, int>> paneldenBaslayanlar;
    QString panelMetni; // what the window has to tell of a start at the press's panel
    QString PaneldenBasladi(int sayfa, int slot) override {
        paneldenBaslayanlar << std::pair{sayfa, slot};
        return panelMetni;
    }

    void GostergeYaz(run::Gosterge g, std::optional<run::Okuma> o) override {
        EXPECT_NE(d, nullptr);
        gostergeler[std::size_t(g)] =
            run::OkumaMetni(o, d ? Ayiraclar{d->DecimalSeparator, d->ThousandSeparator} : Ayiraclar{});
    }
    void DurumYaz(run::DurumMesaji m, int sayi) override {
        EXPECT_NE(d, nullptr);
        durumMesajlari.push_back(m);
        durumlar << run::DurumMetni(m, d ? d->DilSecenek : 1, sayi);
    }
    void GrafikNoktasi(run::Egri t, int s, double x, double y) override { noktalar.push_back({t, s, x, y}); }
    void EgriBosalt(int s) override { bosaltilan << s; }
    void AkmaCizgisi(int, double, double) override { ++akmaCizgisi; }
    void AkmaCizgisiniSil() override { ++akmaCizgisiSilindi; }
    void KontrolDurumu(run::KosuDurumu d) override { kontrol.push_back(d); }
    std::optional<double> SonBoySor(double oneri) override {
        oneriler << oneri;
        if (soruAcikken) soruAcikken();
        if (cevap && *cevap == 0.0) return oneri;
        return cevap;
    }
    void Bilgi(const QString& m) override { mesajlar << QStringLiteral("Bilgi: ") + m; }
    void Uyari(const QString& b, const QString& m) override {
        mesajlar << QStringLiteral("Uyari: %1|%2").arg(b, m);
    }
    void SutunYaz(int p, int s) override { sutunlar << std::pair{p, s}; }
    QString BugunKisaTarih() override { return QStringLiteral("13.12.2026 long"); }
    // The window's selection, as a start at the press's panel asks for it.
    std::pair<int, int> SeciliSlot() override {
        EXPECT_NE(d, nullptr);
        return d ? std::pair<int, int>{d->Test.Tab, d->Test.Index} : std::pair<int, int>{1, 0};
    }
    bool BostaIslemeIzni() override { return idleIzni == 1; }
    bool EvetHayir(const QString& b, const QString& m) override {
        return evetHayir ? evetHayir(b, m) : false;
    }
    // The bend's visual question: the answer (cracks?) and what it was asked with.
    std::optional<bool> bukmeCevap;
    QList<std::pair<int, std::optional<double>>> bukmeSorulari;
    std::optional<bool> BukmeCatlakSor(int slot, std::optional<double> aci) override {
        bukmeSorulari << std::pair{slot, aci};
        return bukmeCevap;
    }
};

inline std::string cerceve(std::uint8_t tip, std::uint16_t no, std::int32_t k1, std::int32_t k2 = 0) {
    const auto b = link::packSample(no, k1, k2, 0, 0);
    return link::buildFrame(tip, b.data(), b.size());
}

inline void olaylariIsle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class KosuTest : public ::testing::Test {
public:
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::MemoryPort port;
    KayitliPencere pencere;
    std::unique_ptr<run::TestKosusu> kosu;

    void SetUp() override {
        port.systemPorts = {QStringLiteral("COM1")};
        port.setPortName(QStringLiteral("COM1"));
        ASSERT_TRUE(port.open({}));
        yeniKosu();
    }
    // A run over `d` and `pencere` as they are now (after a test replaced them).
    void yeniKosu() {
        pencere.d = d.get();
        kosu = std::make_unique<run::TestKosusu>(*d, port, pencere);
    }
    // A TS 708 rebar of 12 mm on page 1, slot `slot`, set up.
    KayitData& demir(int slot = 1, Byte tip = TestTipleri::TS708_Demir) {
        d->Cekme_Calisan.TestTipi = tip;
        d->Test.Tab = 1;
        d->Test.Index = Byte(slot);
        KayitData& R = d->KTSKayit[1][slot];
        R.KayitDolu = KayitKuruldu;
        R.AnmaCapiB = 12;
        R.KesitB = 113.1;
        R.DayanimCarpani = 1;
        R.DayanimBoleni = 113.1;
        R.IlkBoy = 200;
        R.Kirilma = 40;
        R.YuklemeHizi = 10;
        return R;
    }
    // BAŞLA on the window's selection.
    bool basla() { return kosu->NBaslaClick(d->Test.Tab, d->Test.Index); }
    void gonder(const std::string& s) { port.deliver(QByteArray::fromStdString(s)); }
    void ornek(int no, int kuvvet, int uzama = 0) {
        gonder(cerceve(link::VeriTipleri::Ornek, std::uint16_t(no), kuvvet, uzama));
    }
    // Commands written since the start frame, as their command bytes ("07" stop, "08" release).
    QStringList komutlar() const {
        QStringList k;
        for (const QByteArray& w : port.writes)
            k << QString::fromLatin1(w.mid(3, 2));
        return k;
    }
};

} // namespace kts::runtest
