/*
 * Shared helpers for the working-day tests: they start kts-press-sim and, once it is stopped, read
 * its error log into one record per test it ran. They also stub the building and material windows,
 * and drive YENİ TEST and BAŞLA through zero or short timers so each window is answered from the
 * event loop while it is open. Saved workbooks are reopened in a fresh window and compared with
 * the stored record, and reports are printed with kts-tool and read back with pdftotext.
 * Simulator::baslat must come before IsGunu::ac, which needs its link, and bitir only after the
 * run, because the log is read once the process has ended.
 */
#include "tests/working_day/working_day.h"

#include "app/ui/setup_windows.h"
#include "model/numbers.h"
#include "model/test_types.h"
#include "platform/serial_port_qt.h"
#include "run/results.h"
#include "run/kosu.h"
#include "setup/ui/cekme_son_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>

namespace kts::working_day {

using app::ui::TKTS812AppForm;

QString F2(double v) {
    return Bicim("0.00", v);
}

// Goes through the program's own FormatFloat with the system separators, so the text matches the
// grid cell character for character.
QString Bicim(const char* bicim, double v) {
    return FormatFloat(QString::fromLatin1(bicim), v, SistemAyiraclari());
}

bool Simulator::baslat(const QString& klasor, const QString& hatalar, QStringList ek) {
    link = klasor + QStringLiteral("/press");
    // The seed is the same on every run, so the clean and the damaged day can be compared sample
    // by sample in AyniOrnekler.
    QStringList a{"--link", link, "--speed", QString::number(Hiz), "--seed", "7", "--slack", "2"};
    if (!hatalar.isEmpty()) a << "--faults" << hatalar;
    p.start(QStringLiteral(KTS_PRESS_SIM), a + ek);
    if (!p.waitForStarted(10000)) return false;
    // The simulator's first stdout line is its link path; the device is taken as ready only when
    // that line arrives and equals `link`.
    if (!bekle([&] { return p.canReadLine(); }, 10000)) return false;
    return QString::fromLocal8Bit(p.readLine()).trimmed() == link;
}

bool Simulator::bitir() {
    // The log is read only after the process has exited, so every summary and truth line it wrote
    // is in it.
    p.terminate();
    if (!p.waitForFinished(10000)) return false;
    const QString log = QString::fromLocal8Bit(p.readAllStandardError());
    if (qEnvironmentVariableIsSet("KTS_SIM_LOG")) fprintf(stderr, "%s\n", qPrintable(log));
    static const QRegularExpression bad(
        QStringLiteral("^kts-press-sim: test (\\d+): bad checksum in sample (\\d+)$"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression son(
        QStringLiteral(
            "^kts-press-sim: test (\\d+): (\\d+) samples, peak (-?\\d+) N at (-?\\d+) um in sample (\\d+)$"),
        QRegularExpression::MultilineOption);
    testler.clear();
    for (auto it = son.globalMatch(log); it.hasNext();) {
        const auto m = it.next();
        // Summary lines must number the tests 1, 2, 3 in order; a gap or repeat fails the whole
        // parse.
        if (m.captured(1).toInt() != int(testler.size()) + 1) return false;
        Test t;
        t.ornekler = m.captured(2).toInt();
        t.tepe = m.captured(3).toDouble();
        t.tepeUzama = m.captured(4).toDouble();
        t.tepeOrnegi = m.captured(5).toInt();
        testler.push_back(t);
    }
    // The last truth line of each test (the simulator also repeats them at exit).
    static const QRegularExpression dogru(
        QStringLiteral("^truth test=(\\d+) slot=\\d+ area=(\\S+) gauge=(\\S+) E=\\S+ ReH=(\\S+) ReL=(\\S+) "
                       "Rp0.2=(\\S+) Rm=(\\S+) Agt=(\\S+)$"),
        QRegularExpression::MultilineOption);
    // When the same test has several truth lines, each later line overwrites the fields, so the
    // last one wins; a field that does not parse becomes -1.
    for (auto it = dogru.globalMatch(log); it.hasNext();) {
        const auto m = it.next();
        const int n = m.captured(1).toInt();
        // A truth line for a test with no summary is skipped, while a bad-checksum line for one
        // (below) fails the parse.
        if (n < 1 || n > int(testler.size())) continue;
        auto sayi = [&](int k) {
            bool ok = false;
            const double v = m.captured(k).toDouble(&ok);
            return ok ? v : -1.0;
        };
        Test& t = testler[std::size_t(n - 1)];
        t.alan = sayi(2);
        t.olcuBoyu = sayi(3);
        t.ReH = sayi(4);
        t.ReL = sayi(5);
        t.Rp02 = sayi(6);
        t.Rm = sayi(7);
        t.Agt = sayi(8);
    }
    for (auto it = bad.globalMatch(log); it.hasNext();) {
        const auto m = it.next();
        const int n = m.captured(1).toInt();
        if (n < 1 || n > int(testler.size())) return false;
        testler[std::size_t(n - 1)].bozuk.insert(m.captured(2).toInt());
    }
    if (testler.empty()) return false;
    // The last test is copied into the top-level fields, which a one-test day reads directly.
    const Test& t = testler.back();
    bozuk = t.bozuk;
    tepe = t.tepe;
    tepeUzama = t.tepeUzama;
    ornekler = t.ornekler;
    tepeOrnegi = t.tepeOrnegi;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void CihazaGore(const Simulator::Test& s, const KayitData& R) {
    const run::Tepe t = run::TepeBul(R);
    // When the peak's frame was damaged, that sample was not stored, so the stored peak must fall
    // below the device's; otherwise it matches within 1 N and 1 µm at the same sample.
    if (s.bozuk.count(s.tepeOrnegi)) {
        EXPECT_LT(R.KKuvveti, s.tepe);
    } else {
        EXPECT_NEAR(R.KKuvveti, s.tepe, 1.0);
        EXPECT_EQ(t.imax, s.tepeOrnegi);
        EXPECT_NEAR(R.MaxYukUzama, s.tepeUzama, 1.0);
    }
    EXPECT_LE(R.SonIndex, s.ornekler);
}

Simulator::~Simulator() {
    // Covers a day that returned through a failed ASSERT before bitir() ran.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
}

void MalzemeKoy(Definitions& d, const QString& ad) {
    MalzemeRecord& m = d.Malzeme_Calisan;
    // Resetting first leaves no field from an earlier grade. The yield of 420 is the grade the
    // mesh test's hand-worked weld strength uses.
    m = MalzemeRecord{};
    m.MalzemeAdi = ad;
    m.Akma = QStringLiteral("420");
    m.Cekme = QStringLiteral("500");
    m.Cekme_Akma = QStringLiteral("1.15");
    m.KopmaUzama = QStringLiteral("10");
    m.NumuneTip = 1;
    m.Cap[1] = {10, 0, 0.617, 0};
    m.Cap[2] = {12, 0, 0.888, 0};
    m.Cap[3] = {16, 0, 1.578, 0};
    // Both working records get the grade, so the tension and weld pages of a mesh workbook share
    // it.
    d.Cekme_Calisan.Mlz = m;
    d.Hasir_Calisan.Mlz = m;
    d.MalzemeBilgisiAlindi = true;
}

void IsGunu::acGercekPencerelerle(const QString& link) {
    form = std::make_unique<TKTS812AppForm>(*d, dialogs, std::make_unique<platform::QtSerialPort>(),
                                            klasor.path());
    // The port name must be in the configuration before PortAdiniYukle reads it, or the session
    // would not open the simulator's link.
    d->CfgKayit.CommPort = link;
    form->session().PortAdiniYukle();
    form->FormActivate();
}

void IsGunu::ac(const QString& link) {
    acGercekPencerelerle(link);
    // The building and the material windows: they leave their data in the working records.
    // The building window writes both working records, the mesh weld's too.
    form->kurulum().YapiPenceresi = [this] {
        for (KayitData* r : {&d->Cekme_Calisan, &d->Hasir_Calisan}) {
            r->Sahibi = QStringLiteral("Deniz Yapı");
            r->Adresi = QStringLiteral("Liman Cad. 7");
        }
        return d->YapiBilgisiAlindi = true;
    };
    form->kurulum().MalzemePenceresi = [this] {
        // `malzeme` is read when the window is called, not when ac() runs.
        MalzemeKoy(*d, malzeme);
        return true;
    };
}

void IsGunu::tipSec(QRadioButton* r) {
    r->setChecked(true);
    form->BTestSecClick();
}

void IsGunu::yeniTest(int sutun, std::function<void()> doldur) {
    form->SecilenBelirt(sutun);
    // Queued before the click, so it runs from the event loop while the window the click opens is
    // shown.
    QTimer::singleShot(0, form.get(), doldur);
    form->BYeniTestClick();
}

bool IsGunu::calistir() {
    // Polls every 10 ms until the end-of-test window appears, and stops polling once the run is
    // idle, which is how a test without that window (the weld) ends with sonPencere unchanged.
    std::function<void()> sonForm = [&] {
        if (!form->CekmeSonForm->isVisible()) {
            if (form->kosu().durum() != run::KosuDurumu::Bosta) QTimer::singleShot(10, form.get(), sonForm);
            return;
        }
        ++sonPencere;
        // The proposal is kept before any typed value replaces it, so tests can check it against
        // the extensions.
        oneri = form->CekmeSonForm->NSonBoy->text();
        if (!sonBoyYaz.isEmpty()) form->CekmeSonForm->NSonBoy->setText(sonBoyYaz);
        form->CekmeSonForm->Button1Click();
    };
    form->NBaslaClick();
    // If BAŞLA did not start a run, no wait is made.
    if (!form->kosu().calisiyor()) return false;
    QTimer::singleShot(0, form.get(), sonForm);
    return bekle([&] { return form->kosu().durum() == run::KosuDurumu::Bosta; });
}

void PencereAdimlari::baslat() {
    sira_ = 0;
    saat_.start();
    QTimer::singleShot(0, this, [this] { tik(); });
}

// Each tick either runs the current step once its window is visible or, after SinirMs, closes the
// active modal window; steps never run after the limit.
void PencereAdimlari::tik() {
    if (sira_ >= adimlar_.size()) return;
    if (saat_.elapsed() > SinirMs) {
        QWidget* w = QApplication::activeModalWidget();
        // With no modal window left after the limit, the ticks stop.
        if (!w) return;
        w->close();
    } else if (adimlar_[sira_].first->isVisible()) {
        adimlar_[sira_++].second();
    }
    QTimer::singleShot(10, this, [this] { tik(); });
}

QString PdfMetni(const QString& pdf) {
    QProcess p;
    // `-layout` keeps table columns on their lines; `-` sends the text to stdout. On a 20 s
    // timeout the text is empty, so every value check fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int RaporYaz(const QString& dosya, const QString& pdf, const QStringList& ek, QString* hata) {
    QProcess tool;
    tool.start(QStringLiteral(KTS_TOOL), QStringList{QStringLiteral("report"), dosya, pdf} + ek);
    if (!tool.waitForFinished(30000)) return -1;
    if (hata) *hata = QString::fromUtf8(tool.readAllStandardError());
    // A crash or a timeout is -1, which no success check accepts.
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

void RapordaOlmali(const QString& dosya, const QString& pdf, const QStringList& ek,
                   const QStringList& degerler) {
    QString hata;
    // This ASSERT leaves only this function; the caller goes on.
    ASSERT_EQ(RaporYaz(dosya, pdf, ek, &hata), 0) << hata.toStdString();
    const QString metin = PdfMetni(pdf);
    for (const QString& deger : degerler)
        EXPECT_TRUE(metin.contains(deger)) << deger.toStdString() << " not in the report:\n"
                                           << metin.toStdString();
}

void GunuBitir(IsGunu& g, const KayitData& R, const std::set<int>& bozuk, const QString& hatalar,
               GunSonucu& sonuc) {
    sonuc.R = std::make_unique<KayitData>(R);
    sonuc.bozuk = bozuk;
    // Damaged samples must appear exactly on the days whose fault list has badsum.
    EXPECT_EQ(!bozuk.empty(), hatalar.contains(QStringLiteral("badsum")));
    g.d->DosyaDegisti = false;
}

void AcVeKarsilastir(const QString& dosya, int tab, int slot, const KayitData& R) {
    IsGunu ikinci;
    // A second IsGunu gives its own folder and Definitions; it never gets a link, as opening a
    // file needs no device.
    ikinci.form = std::make_unique<TKTS812AppForm>(
        *ikinci.d, ikinci.dialogs, std::make_unique<platform::QtSerialPort>(), ikinci.klasor.path());
    ikinci.form->FormActivate();
    ASSERT_TRUE(ikinci.form->DosyayiAc(dosya)) << ikinci.gosterilenler().toStdString();
    const KayitData& A = ikinci.d->KTSKayit[tab][slot];
    EXPECT_EQ(A.SonIndex, R.SonIndex);
    EXPECT_EQ(A.KKuvveti, R.KKuvveti);
    EXPECT_EQ(A.SonBoy, R.SonBoy);
    EXPECT_EQ(std::memcmp(A.Kuvvet.data(), R.Kuvvet.data(), sizeof R.Kuvvet), 0);
    EXPECT_EQ(std::memcmp(A.Kanal2.data(), R.Kanal2.data(), sizeof R.Kanal2), 0);
    EXPECT_EQ(std::memcmp(&A, &R, sizeof R), 0) << "the record opened differs from the record saved";
    // The window opened the workbook as a workbook of its type and shows the test on its first page.
    const Byte tip = R.TestTipi == TestTipleri::Hasir_Kaynak ? TestTipleri::Hasir_Cekme : R.TestTipi;
    EXPECT_EQ(ikinci.d->Cekme_Calisan.TestTipi, tip) << "the type of the workbook opened";
    // Only page 1 has a grid row checked here: row slot + 1.
    if (tab == 1) {
        EXPECT_EQ(ikinci.form->izgara()(slot + 1, 1), F2(R.KKuvveti / 1000.0));
    }
}

void AyniOrnekler(const KayitData& temiz, const KayitData& hatali, const std::set<int>& bozuk) {
    // The last samples of the clean run may be missing when their frames came damaged.
    int son = temiz.SonIndex;
    // Example: clean SonIndex 400, damaged {398, 400}. Sample 400 is damaged, so son becomes 399,
    // which is intact, and the damaged run must end at 399.
    while (son > 0 && bozuk.count(son))
        --son;
    EXPECT_EQ(hatali.SonIndex, son);
    int farkli = 0;
    // The loop runs to the clean run's end, so a damaged sample beyond the damaged run's SonIndex
    // must also read 0.
    for (int i = 1; i <= temiz.SonIndex; ++i) {
        if (bozuk.count(i)) {
            EXPECT_EQ(hatali.Kuvvet[i], 0) << "sample " << i << " came with a bad checksum";
            EXPECT_EQ(hatali.Kanal2[i], 0) << "sample " << i;
            continue;
        }
        if (hatali.Kuvvet[i] != temiz.Kuvvet[i] || hatali.Kanal2[i] != temiz.Kanal2[i] ||
            hatali.Kanal3[i] != temiz.Kanal3[i])
            ++farkli;
    }
    EXPECT_EQ(farkli, 0);
}

} // namespace kts::working_day
