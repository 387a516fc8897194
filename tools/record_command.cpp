// kts-tool record: one test on the press without a window. The run is the program's own test run
// and writes the slot's results itself (run/sonuclar.h), so the saved slot is what the window would
// have saved; there is no results table to draw.
#include "tools/record_command.h"

#include "tools/archive_command.h"

#include "link/serial_session.h"
#include "model/numbers.h"
#include "model/workbook.h"
#include "platform/serial_port_qt.h"
#include "run/kosu.h"
#include "run/sonuclar.h"
#include "tools/tool_output.h"

#include <QDate>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

namespace kts::tools {

namespace {

const char Kullanim[] = "usage: kts-tool record WORKBOOK --port PATH --page P --slot N [--final-length MM]\n";

int kullanim(QIODevice& err, const QString& neden) {
    HataSatiri(err, neden);
    err.write(Kullanim);
    return 2;
}

// The run's view of the window: the final length answered from the command line (or the
// proposal), messages kept for stderr, progress on a terminal.
class KomutPenceresi : public run::KosuPenceresi {
public:
    KomutPenceresi(Definitions& d, QIODevice& err, std::optional<double> sonBoy)
        : d_(d), err_(err), sonBoy_(sonBoy), terminal_(isatty(STDERR_FILENO) != 0) {}
    run::TestKosusu* kosu = nullptr;
    QStringList mesajlar;
    QString durum;
    bool ilerlemeYazildi = false;

    void GostergeYaz(run::Gosterge g, std::optional<run::Okuma> okuma) override {
        if (!terminal_ || g != run::Gosterge::Kanal1 || !okuma) return;
        const QString kuvvet = run::OkumaMetni(okuma, Ayiraclar{d_.DecimalSeparator, d_.ThousandSeparator});
        err_.write(QStringLiteral("\rsample %1  force %2 kN   ")
                       .arg(kosu ? kosu->ornekNo() : 0)
                       .arg(kuvvet)
                       .toUtf8());
        ilerlemeYazildi = true;
    }
    void DurumYaz(run::DurumMesaji m, int sayi) override { durum = run::DurumMetni(m, d_.DilSecenek, sayi); }
    void GrafikNoktasi(run::Egri, int, double, double) override {}
    void EgriBosalt(int) override {}
    void AkmaCizgisi(int, double, double) override {}
    void AkmaCizgisiniSil() override {}
    void KontrolDurumu(run::KosuDurumu) override {}
    std::optional<double> SonBoySor(double oneri) override { return sonBoy_ ? *sonBoy_ : oneri; }
    void Bilgi(const QString& metin) override { mesajlar << metin; }
    void Uyari(const QString&, const QString& metin) override { mesajlar << metin; }
    void SutunYaz(int, int) override {} // the results are in the slot; no table shows them
    QString BugunKisaTarih() override { return KisaTarih(QDate::currentDate()); }
    // The test the command starts is the one a start at the press's panel goes into.
    std::pair<int, int> SeciliSlot() override { return secili; }
    std::pair<int, int> secili{1, 0};

private:
    Definitions& d_;
    QIODevice& err_;
    std::optional<double> sonBoy_;
    bool terminal_;
};

} // namespace

int RecordCommand(const QStringList& args, QIODevice& /*out*/, QIODevice& err) {
    QString dosya, portYolu;
    int sayfa = 0, slot = 0;
    std::optional<double> sonBoy;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto deger = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == u"--port" || a == u"--page" || a == u"--slot" || a == u"--final-length") {
            const auto v = deger();
            if (!v) return kullanim(err, a + QStringLiteral(" needs a value"));
            bool ok = false;
            if (a == u"--port") {
                portYolu = *v;
                ok = !v->isEmpty();
            } else if (a == u"--page") {
                sayfa = v->toInt(&ok);
                ok = ok && sayfa >= 1 && sayfa <= SayfaSayisi;
            } else if (a == u"--slot") {
                slot = v->toInt(&ok);
                ok = ok && slot >= 1 && slot <= KullanilanSlot;
            } else {
                const double mm = v->toDouble(&ok);
                ok = ok && mm > 0 && mm < 1e6;
                sonBoy = mm;
            }
            if (!ok) return kullanim(err, QStringLiteral("bad value for %1: \"%2\"").arg(a, *v));
        } else if (a.startsWith(u'-') || !dosya.isEmpty()) {
            return kullanim(err, QStringLiteral("unexpected argument \"%1\"").arg(a));
        } else {
            dosya = a;
        }
    }
    if (dosya.isEmpty() || portYolu.isEmpty() || sayfa == 0 || slot == 0)
        return kullanim(err, QStringLiteral("record needs WORKBOOK, --port, --page and --slot"));

    auto d = std::make_unique<Definitions>();
    const Ayiraclar ayirac = SistemAyiraclari();
    d->DecimalSeparator = ayirac.ondalik;
    d->ThousandSeparator = ayirac.binler;
    const AcmaSonucu acma = run::CalismaKitabiAc(*d, dosya, [](const QString&) { return true; });
    if (!acma.ok()) {
        HataSatiri(err, dosya + QStringLiteral(": ") +
                            (acma.durum == AcmaDurumu::Okunamadi ? acma.hata.metin()
                             : acma.mesaj.isEmpty()              ? QStringLiteral("cannot be opened")
                                                                 : acma.mesaj));
        return 1;
    }
    d->Test.Tab = Byte(sayfa);
    d->Test.Index = Byte(slot);

    platform::QtSerialPort port;
    port.setPortName(portYolu);
    if (const platform::OpenResult r = port.open(platform::LineSettings{}); !r) {
        HataSatiri(err, QStringLiteral("cannot open the port: ") + link::AcilmamaNedeni(2, r, portYolu));
        return 1;
    }
    KomutPenceresi pencere(*d, err, sonBoy);
    run::TestKosusu kosu(*d, port, pencere);
    pencere.kosu = &kosu;
    pencere.secili = {sayfa, slot};
    QEventLoop dongu;
    QObject::connect(&kosu, &run::TestKosusu::bitti, &dongu, [&] {
        // The evaluation may still be due; it ends with its own signal.
        if (kosu.durum() == run::KosuDurumu::Bosta) dongu.quit();
    });
    if (!kosu.NBaslaClick(sayfa, slot)) {
        HataSatiri(err, pencere.mesajlar.isEmpty() ? QStringLiteral("the test did not start")
                                                   : pencere.mesajlar.join(u' '));
        return 1;
    }
    dongu.exec();
    if (pencere.ilerlemeYazildi) err.write("\n");
    // Let the last command (stop or release) leave before the port closes.
    QTimer::singleShot(100, &dongu, &QEventLoop::quit);
    dongu.exec();
    port.close();

    DosyaHatasi hata;
    if (!Dosyakaydet(*d, dosya, acma.notlar, &hata)) {
        HataSatiri(err, hata.metin());
        return 1;
    }
    // Every save is recorded in the archive, as the window's is.
    RecordSave(*d, dosya, err);
    if (kosu.sonuc() != run::TestKosusu::Sonuc::Degerlendi) {
        QString neden = pencere.durum;
        if (!pencere.mesajlar.isEmpty()) neden += QStringLiteral(": ") + pencere.mesajlar.join(u' ');
        HataSatiri(err,
                   QStringLiteral("the test ended without a result (%1); its samples are saved").arg(neden));
        return 1;
    }
    return 0;
}

} // namespace kts::tools
