// The print-options windows and the print and text-export commands: captions by use and language,
// availability, select all, stale ticks, and the outputs (printer, PDF, text file) with their failures.
#include "model/bukme_muayenesi.h"
#include "platform/scripted_dialogs.h"
#include "reports/ui/print_options.h"
#include "reports/ui/yazici.h"
#include "tests/reports/report_fixtures.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kts {
namespace {

using reports::ui::Cikti;
using reports::ui::THYSecenekleri;
using reports::ui::TYazici;
using reports::ui::TYSecenekleri;

QByteArray Oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(YSecenekleriTest, CaptionsFollowTheUseAndTheLanguage) {
    struct {
        int dil;
        QString cagiran, baslik, tamam;
        bool yazici;
    } const durumlar[] = {
        {1, QStringLiteral("Yazici"), QStringLiteral("Yazdırma seçenekleri"), QStringLiteral("Yazdır"), true},
        {2, QStringLiteral("Yazici"), QStringLiteral("Print preferences"), QStringLiteral("Print"), true},
        {1, QStringLiteral("TextKaydet"), QStringLiteral("Text dosya seçenekleri"), QStringLiteral("Tamam"),
         false},
        {2, QStringLiteral("TextKaydet"), QStringLiteral("Text file preferences"), QStringLiteral("Ok"),
         false},
    };
    for (const auto& t : durumlar) {
        Definitions d;
        d.DilSecenek = t.dil;
        TYSecenekleri w(d, nullptr);
        w.Cagiran = t.cagiran;
        w.FormActivate();
        EXPECT_EQ(w.windowTitle(), t.baslik);
        EXPECT_EQ(w.ydTamam->text(), t.tamam);
        EXPECT_EQ(w.ydYaziciSec->isVisibleTo(&w), t.yazici);
        EXPECT_EQ(w.ydPdf->isVisibleTo(&w), t.yazici);
        EXPECT_EQ(w.ydOnizleme->isVisibleTo(&w), t.yazici);
        EXPECT_EQ(w.D[30]->text(), QStringLiteral("Test 30"));
    }
}

TEST(YSecenekleriTest, SelectAllTakesOnlyExistingTestsAndAnOldTickOfAGoneTestIsDropped) {
    auto d = test::UcDemirTesti();
    TYSecenekleri w(*d, nullptr);
    w.YazdirGr = 0b101; // tests 1 and 3
    w.FormActivate();
    w.NTumunuSec->setChecked(true);
    w.NTumunuSecClick();
    EXPECT_TRUE(w.D[1]->isChecked() && w.D[3]->isChecked());
    EXPECT_FALSE(w.D[2]->isChecked() || w.D[30]->isChecked());
    w.ydTamamClick();
    EXPECT_EQ(w.Sonuc, 1);
    EXPECT_EQ(w.YazdirGr, 0b101u);
    // Test 3 is deleted before the next opening: its old tick does not select it.
    w.YazdirGr = 0b001;
    w.FormActivate();
    EXPECT_FALSE(w.D[3]->isEnabled());
    w.ydTamamClick(Cikti::Pdf);
    EXPECT_EQ(w.YazdirGr, 0b001u);
    EXPECT_EQ(w.cikti, Cikti::Pdf);
    // Clearing select-all clears every box.
    w.NTumunuSec->setChecked(false);
    w.NTumunuSecClick();
    for (int k = 1; k <= 30; ++k)
        EXPECT_FALSE(w.D[k]->isChecked());
}

TEST(HYSecenekleriTest, NothingChosenKeepsTheWindowOpenAndBothPagesAreReturned) {
    Definitions d;
    d.CfgKayit.TestSekme1 = QStringLiteral("Hasır çekme");
    d.CfgKayit.TestSekme2 = QStringLiteral("Kaynak");
    THYSecenekleri w(d, nullptr);
    w.Cagiran = QStringLiteral("TextKaydet");
    w.YazdirGr1 = 0b11;
    w.YazdirGr2 = 0b100;
    w.FormActivate();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Text olarak kaydet"));
    EXPECT_EQ(w.ydTamam->text(), QStringLiteral("KAYDET"));
    EXPECT_FALSE(w.ydYaziciSec->isVisibleTo(&w));
    EXPECT_FALSE(w.NYapiBilgileri->isVisibleTo(&w));
    EXPECT_EQ(w.GroupBox1->title(), QStringLiteral("Sayfa 1: çekme testleri (Hasır çekme)"));
    w.show();
    w.ydTamamClick();
    EXPECT_EQ(w.Sonuc, 0);
    EXPECT_TRUE(w.isVisible());
    w.NTumunuSec->setChecked(true);
    w.NTumunuSecClick();
    w.ydTamamClick();
    EXPECT_EQ(w.Sonuc, 3);
    EXPECT_EQ(w.YazdirGr1, 0b11u);
    EXPECT_EQ(w.YazdirGr2, 0b100u);
    EXPECT_FALSE(w.isVisible());
}

// For a report the mesh window ticks every finished test of both pages (the weld tests of page 2
// as well as the tension tests), leaves unfinished ones as they were, and names both groups.
TEST(HYSecenekleriTest, EveryFinishedTestOfBothPagesIsTickedAndTheGroupsAreNamed) {
    struct Durum {
        int dil;
        const char* tab1;
        const char* baslik1;
        const char* baslik2;
    } const durumlar[] = {
        {1, "", "Sayfa 1: çekme testleri", "Sayfa 2: kaynak testleri"},
        {2, "", "Page 1: tension tests", "Page 2: weld tests"},
        {1, "Hasır", "Sayfa 1: çekme testleri (Hasır)", "Sayfa 2: kaynak testleri"},
    };
    for (const Durum& t : durumlar) {
        SCOPED_TRACE(t.baslik1);
        auto d = std::make_unique<Definitions>();
        d->DilSecenek = Byte(t.dil);
        d->CfgKayit.TestSekme1 = QString::fromUtf8(t.tab1);
        const Byte bitti = KayitKuruldu | KayitBasladi | KayitBitti;
        d->KTSKayit[1][1].KayitDolu = bitti;
        d->KTSKayit[1][2].KayitDolu = KayitKuruldu; // set up, not run
        d->KTSKayit[2][1].KayitDolu = bitti;
        d->KTSKayit[2][4].KayitDolu = bitti;
        THYSecenekleri w(*d, nullptr);
        w.Cagiran = QStringLiteral("Yazici");
        w.YazdirGr1 = 0b11;
        w.YazdirGr2 = 0b1001;
        w.FormActivate();
        EXPECT_EQ(w.GroupBox1->title(), QString::fromUtf8(t.baslik1));
        EXPECT_EQ(w.GroupBox2->title(), QString::fromUtf8(t.baslik2));
        w.ydTamamClick();
        EXPECT_EQ(w.Sonuc, 3);
        EXPECT_EQ(w.YazdirGr1, 0b1u);
        EXPECT_EQ(w.YazdirGr2, 0b1001u);
    }
    // The text export ticks nothing of itself.
    auto d = std::make_unique<Definitions>();
    d->KTSKayit[2][1].KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
    THYSecenekleri w(*d, nullptr);
    w.Cagiran = QStringLiteral("TextKaydet");
    w.YazdirGr2 = 0b1;
    w.FormActivate();
    EXPECT_FALSE(w.D2[1]->isChecked());
}

TEST(YSecenekleriTest, AnEmptySelectionIsRefusedWithAMessage) {
    // Print, PDF and preview alike: a page of empty axes is not a report.
    for (const Cikti cikti : {Cikti::Yazici, Cikti::Pdf, Cikti::Onizleme}) {
        auto d = test::UcDemirTesti();
        platform::ScriptedDialogs dialogs;
        TYSecenekleri w(*d, nullptr, nullptr, &dialogs);
        w.YazdirGr = 0b111;
        w.FormActivate();
        for (int k = 1; k <= 30; ++k)
            w.D[k]->setChecked(false);
        w.show();
        w.ydTamamClick(cikti);
        EXPECT_EQ(w.Sonuc, 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Mesaj: Yazdırmak için en az bir test seçin.")})
            << int(cikti);
    }
    // The mesh window stayed open before too; now it says why.
    Definitions d;
    d.DilSecenek = 2;
    platform::ScriptedDialogs dialogs;
    THYSecenekleri w(d, nullptr, nullptr, &dialogs);
    w.YazdirGr1 = 0b1;
    w.FormActivate();
    w.show();
    w.ydTamamClick(Cikti::Pdf);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Mesaj: Choose at least one test to print.")});
}

class YaziciTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<Definitions> d = test::UcDemirTesti();
    platform::ScriptedDialogs dialogs;
    TYazici yazici{*d, dialogs, nullptr};
    QString yol(const char* ad) { return dir.filePath(QString::fromLatin1(ad)); }
    void SetUp() override { yazici.AnahtarDosyasi = yol("kts812.key"); }
    // The text of a written PDF, read back with pdftotext.
    QString PdfMetni(const char* ad) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol(ad), QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The options window answers by ticking `secim` and pressing `dugme`.
    void Cevap(std::uint32_t secim, Cikti cikti) {
        yazici.goster = [secim, cikti](QDialog& w) {
            if (auto* y = qobject_cast<TYSecenekleri*>(&w)) {
                for (int k = 1; k <= 30; ++k)
                    y->D[k]->setChecked((secim >> (k - 1)) & 1u);
                y->ydTamamClick(cikti);
            }
            return 0;
        };
    }
};

TEST_F(YaziciTest, PdfGoesToTheChosenFileWithTheNotes) {
    d->KtsDosyaAdi = yol("is.kts");
    Cevap(0b011, Cikti::Pdf);
    dialogs.kaydedilecekler.push_back(yol("rapor"));
    yazici.PrintButonClick({QStringLiteral("Numuneler teslim edildi.")});
    EXPECT_TRUE(Oku(yol("rapor.pdf")).startsWith("%PDF")) << dialogs.shown.join(u'\n').toStdString();
    EXPECT_TRUE(PdfMetni("rapor.pdf").contains(QStringLiteral("Numuneler teslim edildi.")));
    EXPECT_FALSE(dialogs.shown.join(u'\n').contains(QStringLiteral("Hata")));

    // A folder that does not exist: one message naming the file; nothing claimed.
    Cevap(0b001, Cikti::Pdf);
    dialogs.kaydedilecekler.push_back(yol("yok/rapor.pdf"));
    dialogs.shown.clear();
    yazici.PrintButonClick({});
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[1].startsWith(QStringLiteral("Hata: ")) &&
                dialogs.shown[1].contains(QStringLiteral("rapor.pdf")))
        << dialogs.shown[1].toStdString();
    // Cancelled options window: nothing at all.
    yazici.goster = [](QDialog&) { return 0; };
    dialogs.shown.clear();
    yazici.PrintButonClick({});
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The operator's tick of "Uygunluk kararlarını yazdır" reaches the page: on by default, the printed
// page then carries the verdicts' legend; cleared, it prints none, and the next opening keeps it
// cleared for the session.
TEST_F(YaziciTest, TheVerdictsTickDecidesWhetherThePagePrintsThem) {
    auto metin = [](const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    std::vector<bool> gorulen;
    for (bool isaretli : {true, false, true}) {
        yazici.goster = [&, isaretli](QDialog& w) {
            if (auto* y = qobject_cast<TYSecenekleri*>(&w)) {
                gorulen.push_back(y->NKararlar->isChecked());
                y->D[1]->setChecked(true);
                y->NKararlar->setChecked(isaretli);
                y->ydTamamClick(Cikti::Pdf);
            }
            return 0;
        };
        const QString pdf = yol(isaretli ? "acik.pdf" : "kapali.pdf");
        QFile::remove(pdf);
        dialogs.kaydedilecekler.push_back(pdf);
        yazici.PrintButonClick({});
        EXPECT_EQ(metin(pdf).contains(QStringLiteral("Karar: U = UYGUN")), isaretli) << isaretli;
    }
    EXPECT_EQ(gorulen, (std::vector<bool>{true, true, false})); // on at first, then as left
}

// Every print opens alike, the first of the session too: the test selected in the results table is
// ticked and nothing else, whatever the previous print chose.
TEST_F(YaziciTest, EveryPrintOpensWithTheSelectedTestTicked) {
    struct Durum {
        int secili;            // Test.Index
        std::uint32_t gorulen; // the ticks at opening
        std::uint32_t secim;   // what the operator then prints
    };
    const Durum durumlar[] = {
        {2, 0b010, 0b011}, // the first print of the session
        {3, 0b100, 0b100}, // the tests of the last print are not carried over
        {0, 0b000, 0b001}, // no test selected
        {5, 0b000, 0b001}, // an empty slot selected
        {1, 0b001, 0b001},
    };
    int sira = 0;
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.secili);
        d->Test.Tab = 1;
        d->Test.Index = Byte(c.secili);
        std::uint32_t gorulen = 0xffffffff;
        bool hepsi = true;
        yazici.goster = [&](QDialog& w) {
            if (auto* y = qobject_cast<TYSecenekleri*>(&w)) {
                gorulen = 0;
                for (int k = 1; k <= 30; ++k)
                    if (y->D[k]->isChecked()) gorulen |= std::uint32_t(1) << (k - 1);
                hepsi = y->NTumunuSec->isChecked();
                for (int k = 1; k <= 30; ++k)
                    y->D[k]->setChecked((c.secim >> (k - 1)) & 1u);
                y->NTumunuSec->setChecked(true);
                y->ydTamamClick(Cikti::Pdf);
            }
            return 0;
        };
        dialogs.kaydedilecekler.push_back(yol(QStringLiteral("r%1.pdf").arg(sira++).toLatin1().constData()));
        yazici.PrintButonClick({});
        EXPECT_EQ(gorulen, c.gorulen);
        EXPECT_FALSE(hepsi);
    }
}

TEST_F(YaziciTest, ThePrinterGetsTheA4PortraitPage) {
    yazici.printer().setOutputFormat(QPrinter::PdfFormat);
    yazici.printer().setOutputFileName(yol("yazici.pdf"));
    Cevap(0b111, Cikti::Yazici);
    yazici.PrintButonClick({});
    const QByteArray pdf = Oku(yol("yazici.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595")) << "A4 portrait";
}

// A printer that cannot start the job (no printer installed, or here a file the printer cannot
// make) is told in the program's language, with the way out.
TEST_F(YaziciTest, APrinterThatCannotStartIsToldInTheProgramsLanguage) {
    for (int dil : {1, 2}) {
        d->DilSecenek = dil;
        yazici.printer().setOutputFormat(QPrinter::PdfFormat);
        yazici.printer().setOutputFileName(yol("yok/klasor/yazici.pdf"));
        Cevap(0b111, Cikti::Yazici);
        dialogs.shown.clear();
        yazici.PrintButonClick({});
        ASSERT_EQ(dialogs.shown.size(), 1) << dil;
        const QString beklenen = dil == 1 ? QStringLiteral("Hata: Yazdırma başlatılamadı")
                                          : QStringLiteral("Hata: Printing could not be started");
        EXPECT_TRUE(dialogs.shown[0].startsWith(beklenen)) << dialogs.shown[0].toStdString();
        EXPECT_TRUE(dialogs.shown[0].contains(QStringLiteral("PDF"))) << "the way out";
    }
}

TEST_F(YaziciTest, ThePreviewDrawsTheOnePage) {
    int sayfa = -1;
    Cevap(0b111, Cikti::Onizleme);
    auto secenek = yazici.goster;
    yazici.goster = [&](QDialog& w) {
        if (auto* o = qobject_cast<QPrintPreviewDialog*>(&w)) {
            auto* onizleme = o->findChild<QPrintPreviewWidget*>();
            onizleme->updatePreview();
            sayfa = onizleme->pageCount();
            return 0;
        }
        return secenek(w);
    };
    yazici.PrintButonClick({});
    EXPECT_EQ(sayfa, 1);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(u'\n').toStdString();
}

// The bend test has a certificate of its own now: the print command offers its tests and prints
// the bend page (the operator's verdict included); without a test type it still says why not.
TEST_F(YaziciTest, TheBendTestPrintsItsCertificate) {
    d->Cekme_Calisan.TestTipi = TestTipleri::Bukme;
    for (int k = 1; k <= 3; ++k) {
        d->KTSKayit[1][k].TestTipi = TestTipleri::Bukme;
        BukmeMuayenesiYaz(d->KTSKayit[1][k], {BukmeSonucu::Catlaksiz, 180.0});
    }
    Cevap(0b001, Cikti::Pdf);
    dialogs.kaydedilecekler.push_back(yol("bukme"));
    yazici.PrintButonClick({});
    EXPECT_TRUE(Oku(yol("bukme.pdf")).startsWith("%PDF")) << dialogs.shown.join(u'\n').toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol("bukme.pdf"), QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString metin = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(metin.contains(QStringLiteral("ÇATLAK YOK"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("TS 708 Eğme deneyi"))) << metin.toStdString();

    d->Cekme_Calisan.TestTipi = 0;
    yazici.goster = [](QDialog&) -> int {
        ADD_FAILURE() << "no options window without a test type";
        return 0;
    };
    dialogs.shown.clear();
    yazici.PrintButonClick({});
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].contains(QStringLiteral("test türü")));
}

TEST_F(YaziciTest, TextExportWritesTheChosenTestsAndAsksBeforeOverwriting) {
    Cevap(0b101, Cikti::Yazici);
    dialogs.kaydedilecekler.push_back(yol("egriler"));
    yazici.TextkaydetClick();
    EXPECT_EQ(yazici.YSecenekleri->windowTitle(), QStringLiteral("Text dosya seçenekleri"));
    const QByteArray ilk = Oku(yol("egriler.txt"));
    ASSERT_FALSE(ilk.isEmpty());
    // Again into the same file: the question; No leaves the file as it was.
    Cevap(0b001, Cikti::Yazici);
    dialogs.kaydedilecekler.push_back(yol("egriler"));
    dialogs.ucluCevaplar.push_back(platform::Dialogs::Cevap::Hayir);
    yazici.TextkaydetClick();
    EXPECT_TRUE(dialogs.shown.last().contains(QStringLiteral("üstüne yazmak")));
    EXPECT_EQ(Oku(yol("egriler.txt")), ilk);
}

// "İmzalı karekod" is ticked when the window is made and signs the page with the laboratory key
// (made on first use, owner-only); cleared, the page is not signed; a key file that others may read
// is refused with a message and nothing is printed.
TEST_F(YaziciTest, TheSignedQrTickSignsThePageWithTheLaboratoryKey) {
    for (int dil : {1, 2}) {
        d->DilSecenek = dil;
        yazici.YSecenekleri->Cagiran = QStringLiteral("Yazici");
        yazici.YSecenekleri->FormActivate();
        EXPECT_EQ(yazici.YSecenekleri->NImzaliKarekod->text(),
                  dil == 2 ? QStringLiteral("Signed QR code") : QStringLiteral("İmzalı karekod"));
        EXPECT_TRUE(yazici.YSecenekleri->NImzaliKarekod->isVisibleTo(yazici.YSecenekleri));
        yazici.HYSecenekleri->Cagiran = QStringLiteral("Yazici");
        yazici.HYSecenekleri->FormActivate();
        EXPECT_EQ(yazici.HYSecenekleri->NImzaliKarekod->text(),
                  dil == 2 ? QStringLiteral("Signed QR code") : QStringLiteral("İmzalı karekod"));
        // "Belirsizlikleri yazdır" beside it in both windows, cleared until ticked.
        const QString belirsizlik =
            dil == 2 ? QStringLiteral("Print uncertainties") : QStringLiteral("Belirsizlikleri yazdır");
        for (QCheckBox* b : {yazici.YSecenekleri->NBelirsizlikler, yazici.HYSecenekleri->NBelirsizlikler}) {
            EXPECT_EQ(b->text(), belirsizlik);
            EXPECT_TRUE(b->isVisibleTo(b->parentWidget()));
            EXPECT_FALSE(b->isChecked());
        }
        EXPECT_FALSE(yazici.YSecenekleri->NBelirsizlikler->geometry().intersects(
            yazici.YSecenekleri->NImzaliKarekod->geometry()));
        EXPECT_FALSE(yazici.HYSecenekleri->NBelirsizlikler->geometry().intersects(
            yazici.HYSecenekleri->NImzaliKarekod->geometry()));
    }
    yazici.YSecenekleri->Cagiran = QStringLiteral("TextKaydet");
    yazici.YSecenekleri->FormActivate();
    EXPECT_FALSE(yazici.YSecenekleri->NImzaliKarekod->isVisibleTo(yazici.YSecenekleri));
    EXPECT_FALSE(yazici.YSecenekleri->NBelirsizlikler->isVisibleTo(yazici.YSecenekleri));
    d->DilSecenek = 1;

    std::vector<bool> gorulen;
    for (bool isaretli : {true, false}) {
        yazici.goster = [&, isaretli](QDialog& w) {
            if (auto* y = qobject_cast<TYSecenekleri*>(&w)) {
                gorulen.push_back(y->NImzaliKarekod->isChecked());
                y->D[1]->setChecked(true);
                y->NImzaliKarekod->setChecked(isaretli);
                y->ydTamamClick(Cikti::Pdf);
            }
            return 0;
        };
        const QString pdf = yol(isaretli ? "imzali.pdf" : "imzasiz.pdf");
        dialogs.kaydedilecekler.push_back(pdf);
        yazici.PrintButonClick({});
        const QByteArray b = Oku(pdf);
        ASSERT_TRUE(b.startsWith("%PDF")) << dialogs.shown.join(u'\n').toStdString();
        EXPECT_EQ(b.contains("/KTS812Certificate (KTS1:"), isaretli);
    }
    EXPECT_EQ(gorulen, (std::vector<bool>{true, true}));
    EXPECT_EQ(QFileInfo(yol("kts812.key")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // A key file that others may read: said, and no page.
    TYazici baska{*d, dialogs, nullptr};
    baska.AnahtarDosyasi = yol("kts812.key");
    QFile::setPermissions(yol("kts812.key"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    baska.goster = [](QDialog& w) {
        if (auto* y = qobject_cast<TYSecenekleri*>(&w)) {
            y->D[1]->setChecked(true);
            y->ydTamamClick(Cikti::Pdf);
        }
        return 0;
    };
    dialogs.shown.clear();
    dialogs.kaydedilecekler.push_back(yol("reddedildi.pdf"));
    baska.PrintButonClick({});
    EXPECT_FALSE(QFile::exists(yol("reddedildi.pdf")));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith(QStringLiteral("Hata: Laboratuvar anahtarı kullanılamıyor")) &&
                dialogs.shown[0].contains(QStringLiteral("chmod 600")))
        << dialogs.shown[0].toStdString();
}

} // namespace
} // namespace kts
