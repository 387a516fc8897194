// The archive window and the archive connection window offscreen, over a real SQLite archive in a
// temporary working folder that the main window's saves record into: searching what a save
// recorded, opening a found test in its workbook through the open command's question, the history
// of a corrected final length, the CSV of the list, a grade's plot, importing a folder (progress,
// cancel, unreadable files), the connection's settings, and an archive that cannot be used.
#include "app/ui/arsiv_baglanti_form.h"
#include "app/ui/arsiv_form.h"
#include "app/ui/arsiv_grafigi.h"
#include "app/ui/main_form.h"
#include "app/ui/results_grid.h"
#include "archive/archive.h"
#include "model/workbook.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "reports/ui/print_options.h"
#include "reports/ui/yazici.h"
#include "run/sonuclar.h"
#include "sign/key.h"
#include "sign/payload.h"
#include "tests/archive/finished_tests.h"
#include "tests/model/workbook_fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <pwd.h>
#include <set>
#include <unistd.h>

using namespace kts;
using namespace kts::app::ui;
using Cevap = kts::platform::Dialogs::Cevap;

namespace {

class ArsivFormTest : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<archive::ArchiveRecorder> kaydedici;
    std::unique_ptr<TKTS812AppForm> form;
    TArsivForm* arsiv = nullptr;

    void SetUp() override {
        ASSERT_TRUE(klasor.isValid());
        form = std::make_unique<TKTS812AppForm>(*d, dialogs, std::make_unique<platform::MemoryPort>(),
                                                klasor.path());
        form->FormActivate();
        dialogs.shown.clear();
        // The program's recorder: the archive the configuration names, told of every save.
        kaydedici = std::make_unique<archive::ArchiveRecorder>(
            klasor.path(), [this] { return archive::configuredConnection(d->CfgKayit, klasor.path()); },
            [this](const QString& m) { dialogs.Hata(m); });
        form->ArchiveHook = kaydedici.get();
        arsiv = form->ArsivForm;
        arsiv->Kaydedici = kaydedici.get();
    }

    // Runs the window's event loop until `bitti` holds (at most a minute).
    static bool Bekle(const std::function<bool()>& bitti) {
        QElapsedTimer t;
        t.start();
        while (!bitti() && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return bitti();
    }

    // Another station holds the archive file: whoever opens it waits (at most the archive's bound).
    std::unique_ptr<QSqlDatabase> Kilitle(const QString& dosya) {
        auto k = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase("QSQLITE", "kilit"));
        k->setDatabaseName(dosya);
        EXPECT_TRUE(k->open());
        // An exclusive hold (a file without a write-ahead log): a reader waits, then is told.
        EXPECT_TRUE(QSqlQuery(*k).exec("BEGIN EXCLUSIVE"));
        EXPECT_TRUE(QSqlQuery(*k).exec("CREATE TABLE t (x)"));
        return k;
    }
    static void Birak(std::unique_ptr<QSqlDatabase>& k) {
        QSqlQuery(*k).exec("ROLLBACK");
        k->close();
        k.reset();
        QSqlDatabase::removeDatabase("kilit");
    }

    QString yol(const QString& ad) const { return klasor.filePath(ad); }

    // A new workbook in the main window with finished tests in the given slots, saved as `ad`.
    QString Kaydet(const QString& ad, std::initializer_list<int> slotlar, const QString& sahip) {
        form->YeniDosya(true);
        for (int s : slotlar)
            archive::test::finishedTest(*d, s, QStringLiteral("W%1").arg(s), 240, 4711, sahip);
        const QString dosya = yol(ad);
        EXPECT_TRUE(form->Dosyakaydet(dosya));
        EXPECT_TRUE(kaydedici->waitIdle()); // the recorder's thread has it in the archive
        return dosya;
    }

    std::set<QString> Numuneler() const {
        std::set<QString> n;
        for (int r = 0; r < arsiv->Sonuclar->rowCount(); ++r)
            n.insert(arsiv->Sonuclar->item(r, int(app::ArsivSutunu::Numune))->text());
        return n;
    }
    QStringList Satir(const QTableWidget* t, int r) const {
        QStringList c;
        for (int k = 0; k < t->columnCount(); ++k)
            c << (t->item(r, k) ? t->item(r, k)->text() : QString());
        return c;
    }
    int SatirBul(const QString& numune) const {
        for (int r = 0; r < arsiv->Sonuclar->rowCount(); ++r)
            if (arsiv->Sonuclar->item(r, int(app::ArsivSutunu::Numune))->text() == numune) return r;
        return -1;
    }
};

} // namespace

TEST_F(ArsivFormTest, SearchFindsWhatSavesRecordedByEveryFilter) {
    const QString is = Kaydet(QStringLiteral("is.kts"), {1, 2}, QStringLiteral("AYŞE YILMAZ"));
    Kaydet(QStringLiteral("diger.kts"), {3}, QStringLiteral("MEHMET KAYA"));
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();

    arsiv->FormActivate();
    EXPECT_EQ(Numuneler(), (std::set<QString>{"W1", "W2", "W3"}));
    EXPECT_EQ(arsiv->LSayi->text(), "3 deney bulundu");
    // The grades found are offered, none chosen: the next search still finds every test.
    EXPECT_TRUE(arsiv->NSinif->currentText().isEmpty()) << arsiv->NSinif->currentText().toStdString();
    EXPECT_GE(arsiv->NSinif->findText(QStringLiteral("B420C")), 0);
    arsiv->BAra->click();
    EXPECT_EQ(Numuneler(), (std::set<QString>{"W1", "W2", "W3"}));
    const int r = SatirBul(QStringLiteral("W2"));
    ASSERT_GE(r, 0);
    // B420C (Re ≥ 420, Rm ≥ 500): ReH 472, Rm 540 and A 20 % by construction.
    EXPECT_EQ(Satir(arsiv->Sonuclar, r), (QStringList{"12.03.2024", "TS 708 DEMİR ÇEKME", "W2", "B420C", "12",
                                                      "AYŞE YILMAZ", "R-2024/15", "UYGUN", "is.kts"}));
    EXPECT_EQ(arsiv->Sonuclar->item(r, int(app::ArsivSutunu::Dosya))->toolTip(), is);

    struct Durum {
        const char* ad;
        std::function<void()> ayarla;
        std::set<QString> beklenen;
    };
    auto tip = [&](Byte b) { arsiv->NTip->setCurrentIndex(arsiv->NTip->findData(QString(QChar(b)))); };
    const Durum durumlar[] = {
        {"owner without its Turkish letters", [&] { arsiv->NMetin->setText("ayse"); }, {"W1", "W2"}},
        {"owner", [&] { arsiv->NMetin->setText("Kaya"); }, {"W3"}},
        {"YİBF", [&] { arsiv->NMetin->setText("998877"); }, {"W1", "W2", "W3"}},
        {"specimen", [&] { arsiv->NMetin->setText("W3"); }, {"W3"}},
        {"address", [&] { arsiv->NMetin->setText("cumhuriyet"); }, {"W1", "W2", "W3"}},
        {"from the test day", [&] { arsiv->NBaslangic->setText("12.03.2024"); }, {"W1", "W2", "W3"}},
        {"from the day after", [&] { arsiv->NBaslangic->setText("13.03.2024"); }, {}},
        {"until the day before", [&] { arsiv->NBitis->setText("2024-03-11"); }, {}},
        {"grade", [&] { arsiv->NSinif->setCurrentText("B420C"); }, {"W1", "W2", "W3"}},
        {"other grade", [&] { arsiv->NSinif->setCurrentText("B500C"); }, {}},
        {"diameter", [&] { arsiv->NCap->setText("12"); }, {"W1", "W2", "W3"}},
        {"other diameter", [&] { arsiv->NCap->setText("14"); }, {}},
        {"type", [&] { tip(TestTipleri::TS708_Demir); }, {"W1", "W2", "W3"}},
        {"other type", [&] { tip(TestTipleri::ISO898_1); }, {}},
        {"verdict",
         [&] { arsiv->NKarar->setCurrentIndex(arsiv->NKarar->findData(QStringLiteral("conforms"))); },
         {"W1", "W2", "W3"}},
        {"other verdict",
         [&] { arsiv->NKarar->setCurrentIndex(arsiv->NKarar->findData(QStringLiteral("does-not-conform"))); },
         {}},
        {"owner and date",
         [&] {
             arsiv->NMetin->setText("ayşe");
             arsiv->NBitis->setText("12.3.2024");
         },
         {"W1", "W2"}},
    };
    for (const Durum& c : durumlar) {
        for (QLineEdit* e : {arsiv->NMetin, arsiv->NBaslangic, arsiv->NBitis, arsiv->NCap})
            e->clear();
        arsiv->NSinif->setCurrentText(QString());
        arsiv->NTip->setCurrentIndex(0);
        arsiv->NKarar->setCurrentIndex(0);
        c.ayarla();
        arsiv->BAra->click();
        EXPECT_EQ(Numuneler(), c.beklenen) << c.ad;
    }
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();

    // A date or a diameter that is not one is told, naming the field, and the list stays.
    for (QLineEdit* e : {arsiv->NMetin, arsiv->NBaslangic, arsiv->NBitis, arsiv->NCap})
        e->clear();
    arsiv->NTip->setCurrentIndex(0);
    arsiv->NKarar->setCurrentIndex(0);
    arsiv->BAra->click();
    arsiv->NBaslangic->setText("31.02.2024");
    arsiv->BAra->click();
    arsiv->NBaslangic->clear();
    arsiv->NCap->setText("on iki");
    arsiv->BAra->click();
    EXPECT_EQ(dialogs.shown,
              (QStringList{"Hata: Başlangıç tarihi: \"31.02.2024\" bir tarih değil (gg.aa.yyyy)",
                           "Hata: Çap: \"on iki\" bir sayı değil (mm)"}));
    EXPECT_EQ(Numuneler(), (std::set<QString>{"W1", "W2", "W3"}));
}

TEST_F(ArsivFormTest, OpeningAFoundTestAsksAsTheOpenCommandAndSelectsItsColumn) {
    const QString is = Kaydet(QStringLiteral("is.kts"), {1, 2}, QStringLiteral("AYŞE YILMAZ"));
    form->YeniDosya(true);
    d->DosyaDegisti = true; // unsaved work in the window
    arsiv->FormActivate();
    const int r = SatirBul(QStringLiteral("W2"));
    ASSERT_GE(r, 0);
    arsiv->Sonuclar->setCurrentCell(r, 0);

    // Cancel keeps the unsaved workbook.
    dialogs.ucluCevaplar = {Cevap::Vazgec};
    arsiv->BAc->click();
    EXPECT_EQ(dialogs.shown, (QStringList{"EvetHayirVazgec: Çıkış|Çıkmadan önce\r kaydedilsinmi ? "}));
    EXPECT_EQ(QFileInfo(d->KtsDosyaAdi).fileName(), "Yeni.kts");
    EXPECT_TRUE(d->DosyaDegisti);
    EXPECT_NE(arsiv->result(), QDialog::Accepted);

    // No (do not save): the workbook opens at the test, and the archive window closes. (The open
    // also asks for the grade's material file, which this working folder does not have.)
    dialogs.shown.clear();
    dialogs.ucluCevaplar = {Cevap::Hayir};
    arsiv->BAc->click();
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.filter("EvetHayirVazgec").size(), 1);
    EXPECT_EQ(dialogs.shown[0], "EvetHayirVazgec: Çıkış|Çıkmadan önce\r kaydedilsinmi ? ");
    EXPECT_EQ(d->KtsDosyaAdi, is);
    EXPECT_EQ(d->KTSKayit[1][2].NumunePaketNo.str(), "W2");
    EXPECT_EQ(d->Test.Tab, 1);
    EXPECT_EQ(d->Test.Index, 2);
    EXPECT_EQ(form->TabControl1Tabs->currentIndex(), 0);
    // Column 0 and 1 hold the row names: slot 2 is column 3, selected from top to bottom.
    EXPECT_TRUE(form->DeneyTablosu->selectionModel()->isColumnSelected(3));
    EXPECT_FALSE(form->DeneyTablosu->selectionModel()->isColumnSelected(2));
    EXPECT_EQ(arsiv->result(), QDialog::Accepted);

    // A test that has since left its workbook is told, and nothing is selected in its place.
    d->KayitSil(1, 2);
    ASSERT_TRUE(form->Dosyakaydet(is));
    ASSERT_TRUE(kaydedici->waitIdle());
    dialogs.shown.clear();
    arsiv->setResult(0);
    arsiv->BAc->click(); // the list still shows the old entry
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown.last().endsWith(
        "Bu çalışma kitabında W2 numunesinin deneyi (sayfa 1, deney 2) artık yok."))
        << dialogs.shown.last().toStdString();
    EXPECT_FALSE(form->DeneyTablosu->selectionModel()->hasSelection());
    EXPECT_NE(arsiv->result(), QDialog::Accepted);
}

TEST_F(ArsivFormTest, OpeningAWeldTestOfAMeshWorkbookShowsItsSecondPage) {
    form->YeniDosya(true);
    archive::test::finishedTest(*d, 1, QStringLiteral("H1"), 240);
    d->Cekme_Calisan.TestTipi = TestTipleri::Hasir_Cekme;
    d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    d->KTSKayit[1][1].TestTipi = TestTipleri::Hasir_Cekme;
    KayitData& K = d->KTSKayit[2][3];
    K = d->KTSKayit[1][1];
    K.TestTab = 2;
    K.TestIndex = 3;
    K.TestTipi = TestTipleri::Hasir_Kaynak;
    K.NumunePaketNo = QStringLiteral("K3");
    const QString is = yol("hasir.kts");
    ASSERT_TRUE(form->Dosyakaydet(is));
    ASSERT_TRUE(kaydedici->waitIdle());
    form->YeniDosya(true);

    arsiv->FormActivate();
    const int r = SatirBul(QStringLiteral("K3"));
    ASSERT_GE(r, 0) << arsiv->Sonuclar->rowCount();
    arsiv->Sonuclar->setCurrentCell(r, 0);
    arsiv->BAc->click();
    EXPECT_EQ(d->KtsDosyaAdi, is);
    EXPECT_EQ(form->TabControl1Tabs->currentIndex(), 1);
    EXPECT_EQ(d->Test.Tab, 2);
    EXPECT_EQ(d->Test.Index, 3);
    EXPECT_TRUE(form->DeneyTablosu->selectionModel()->isColumnSelected(4));
}

TEST_F(ArsivFormTest, HistoryOfACorrectedFinalLengthShowsOldAndNew) {
    Kaydet(QStringLiteral("is.kts"), {1}, QStringLiteral("AYŞE YILMAZ"));
    d->KTSKayit[1][1].SonBoy = 250.5;
    run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Koru, ResultCause::FinalLength);
    ASSERT_TRUE(form->Dosyakaydet(d->KtsDosyaAdi));
    ASSERT_TRUE(kaydedici->waitIdle());
    d->DecimalSeparator = u',';

    arsiv->FormActivate();
    ASSERT_EQ(arsiv->Sonuclar->rowCount(), 1);
    EXPECT_EQ(arsiv->LGecmis->text(), "Geçmiş: W1 (sayfa 1, deney 1)");
    std::map<QString, QStringList> satirlar;
    for (int r = 0; r < arsiv->Gecmis->rowCount(); ++r) {
        const QStringList s = Satir(arsiv->Gecmis, r);
        satirlar[s[1]] = s;
    }
    // Elongation (Lu − L0) / L0: (240 − 200) / 200 = 20 %, (250.5 − 200) / 200 = 25.25 %.
    ASSERT_EQ(satirlar.size(), 2u);
    const QStringList& son = satirlar["Son boy"];
    const QStringList& uzama = satirlar["Kopma uzaması"];
    EXPECT_EQ(son.mid(2, 3), (QStringList{"240", "250,5", "son boy girildi"}));
    EXPECT_EQ(uzama.mid(2, 3), (QStringList{"20", "25,25", "son boy girildi"}));
    EXPECT_EQ(son[6], QString::fromLatin1(ProgramKimligi));
    // The user variable, or without it the account's name.
    const passwd* hesap = getpwuid(geteuid());
    EXPECT_EQ(son[5], qEnvironmentVariableIsEmpty("USER") && hesap ? QString::fromLocal8Bit(hesap->pw_name)
                                                                   : qEnvironmentVariable("USER"));
    EXPECT_TRUE(QDateTime::fromString(son[0], "dd.MM.yyyy HH:mm:ss").isValid()) << son[0].toStdString();
}

TEST_F(ArsivFormTest, CsvOfTheListWithADecimalCommaPutsFieldsApartWithSemicolons) {
    const QString is = Kaydet(QStringLiteral("is.kts"), {1}, QStringLiteral("YILMAZ; AYŞE"));
    d->DecimalSeparator = u',';
    arsiv->FormActivate();
    const QString csv = yol("liste"); // the extension is added
    dialogs.kaydedilecekler = {csv};
    arsiv->BCsv->click();
    const QByteArray b = test::dosyaOku(csv + ".csv");
    ASSERT_TRUE(b.startsWith("\xEF\xBB\xBF")) << b.left(20).toStdString();
    const QStringList satirlar = QString::fromUtf8(b.mid(3)).split("\r\n");
    ASSERT_EQ(satirlar.size(), 3); // header, the test, and the last line's end
    EXPECT_EQ(satirlar[0], "Tarih;Deney;Numune;Sınıf;Çap (mm);Yapı sahibi;Rapor no;Karar;Çalışma kitabı;"
                           "Re (N/mm²);Rm (N/mm²);A (%)");
    // ReH 471, Rm 540 and A 20 % by construction.
    EXPECT_EQ(satirlar[1], "12.03.2024;TS 708 DEMİR ÇEKME;W1;B420C;12;\"YILMAZ; AYŞE\";R-2024/15;UYGUN;" +
                               is + ";471,00;540,00;20,00");
    EXPECT_EQ(satirlar[2], "");
    EXPECT_EQ(dialogs.shown, (QStringList{"Kaydet: CSV olarak kaydet|CSV (*.csv)|*.csv|Tüm dosyalar|*.*"}));

    // The same name again: replaced only after a yes.
    dialogs.shown.clear();
    ASSERT_TRUE(test::dosyaYaz(csv + ".csv", "eski"));
    dialogs.kaydedilecekler = {csv + ".csv"};
    dialogs.evetHayirCevaplari = {false};
    arsiv->BCsv->click();
    EXPECT_EQ(test::dosyaOku(csv + ".csv"), "eski");
    EXPECT_EQ(dialogs.shown.size(), 2);
}

TEST_F(ArsivFormTest, PlotOfAGradeHasTheListsTestsAndTheGradesLimits) {
    Kaydet(QStringLiteral("is.kts"), {1, 2}, QStringLiteral("AYŞE YILMAZ"));
    arsiv->FormActivate();
    ASSERT_EQ(arsiv->NGrafikSinifi->currentText(), "B420C");
    const app::SinifGrafigi& g = arsiv->Grafik->veri();
    ASSERT_EQ(g.noktalar.size(), 2u);
    // Slot s: ReH 470 + s and Rm 540 by construction, tested 12.03.2024 at 10:0s:00; limits 420 and 500.
    EXPECT_EQ(g.noktalar[0].an, QDateTime(QDate(2024, 3, 12), QTime(10, 1)));
    EXPECT_NEAR(*g.noktalar[0].Re, 471, 0.005);
    EXPECT_NEAR(*g.noktalar[1].Re, 472, 0.005);
    EXPECT_NEAR(*g.noktalar[0].Rm, 540, 0.005);
    EXPECT_EQ(g.ReMin, 420);
    EXPECT_EQ(g.RmMin, 500);

    // Placed on a 500 × 300 widget: the plotting area is x 56..484, y 28..264; the time axis runs
    // from 11.03.2024 22:01 to 12.03.2024 22:02 (half a day around the tests), the value axis 400..550.
    arsiv->Grafik->resize(500, 300);
    EXPECT_EQ(arsiv->Grafik->alan(), QRectF(56, 28, 428, 236));
    EXPECT_EQ(g.altDeger, 400);
    EXPECT_EQ(g.ustDeger, 550);
    // The first test: 12 h of 24 h 1 min along, at 471 of 400..550.
    const QPointF p = arsiv->Grafik->konum(g.noktalar[0].an, 471);
    EXPECT_NEAR(p.x(), 56 + 428 * (720.0 / 1441.0), 1e-9);
    EXPECT_NEAR(p.y(), 264 - 236 * (71.0 / 150.0), 1e-9);
    // The minimum yield line.
    EXPECT_NEAR(arsiv->Grafik->konum(g.ilkAn, 420).y(), 264 - 236 * (20.0 / 150.0), 1e-9);
    arsiv->Grafik->grab(); // draws without fault
}

TEST_F(ArsivFormTest, ImportRunsBesideTheWindowWithProgressCancelAndTheFilesItCouldNotRead) {
    const QString kaynak = yol("eski");
    ASSERT_TRUE(QDir().mkpath(kaynak + "/a") && QDir().mkpath(kaynak + "/b"));
    auto yaz = [&](const QString& dosya, int slot) {
        Definitions w;
        archive::test::finishedTest(w, slot, QStringLiteral("I%1").arg(slot), 240);
        DosyaHatasi h;
        ASSERT_TRUE(Dosyakaydet(w, dosya, {}, &h)) << h.metin().toStdString();
    };
    yaz(kaynak + "/a/bir.kts", 1);
    yaz(kaynak + "/b/iki.kts", 2);
    ASSERT_TRUE(test::dosyaYaz(kaynak + "/bozuk.kts", QByteArray("bir çalışma kitabı değil")));

    arsiv->FormActivate();
    ASSERT_EQ(arsiv->Sonuclar->rowCount(), 0);
    auto* cubuk = arsiv->Ilerleme->findChild<QProgressBar*>();
    auto* vazgec = arsiv->Ilerleme->findChild<QPushButton*>();
    ASSERT_TRUE(cubuk && vazgec);
    QList<int> degerler;
    QObject::connect(cubuk, &QProgressBar::valueChanged, [&](int v) { degerler << v; });

    // The archive is held by another station: the recorder's thread waits for it, the window does
    // not. The command returns with the import under way, its progress shown.
    auto kilit = Kilitle(yol(archive::DefaultFileName));
    dialogs.klasorler = {kaynak};
    arsiv->BIceAktar->click();
    EXPECT_TRUE(arsiv->IceAktariyor());
    EXPECT_FALSE(arsiv->BIceAktar->isEnabled());
    EXPECT_TRUE(arsiv->Ilerleme->isVisible());
    EXPECT_EQ(arsiv->LIceAktarma->text(), kaynak + " içe aktarılıyor...");
    EXPECT_EQ(dialogs.shown, QStringList{"Klasor: İçe aktarılacak klasör"});
    // Cancel, pressed before the first file: nothing is imported.
    vazgec->click();
    EXPECT_EQ(arsiv->LIceAktarma->text(), "İçe aktarma durduruluyor...");
    Birak(kilit);
    ASSERT_TRUE(Bekle([&] { return !arsiv->IceAktariyor(); }));
    EXPECT_TRUE(arsiv->LIceAktarma->text().startsWith(
        "İçe aktarma durduruldu. " + kaynak + ": 3 dosya bulundu, 0 çalışma kitabı okundu; 0 deney eklendi"))
        << arsiv->LIceAktarma->text().toStdString();
    EXPECT_EQ(Numuneler(), std::set<QString>{});
    EXPECT_FALSE(arsiv->Ilerleme->isVisible());
    EXPECT_TRUE(arsiv->BIceAktar->isEnabled());

    // Again to the end: the progress of each file comes through the window's event loop, the
    // damaged file is listed with its reason in the window's language.
    degerler.clear();
    dialogs.shown.clear();
    dialogs.klasorler = {kaynak};
    arsiv->BIceAktar->click();
    ASSERT_TRUE(Bekle([&] { return !arsiv->IceAktariyor(); }));
    EXPECT_EQ(degerler.mid(0, 4), (QList<int>{0, 1, 2, 3})) << degerler.size();
    EXPECT_EQ(cubuk->maximum(), 3);
    EXPECT_EQ(Numuneler(), (std::set<QString>{"I1", "I2"}));
    ASSERT_EQ(arsiv->Sorunlar->rowCount(), 1);
    EXPECT_EQ(Satir(arsiv->Sorunlar, 0), (QStringList{kaynak + "/bozuk.kts", "tanınmayan dosya biçimi"}));
    const QString ozet =
        kaynak +
        ": 3 dosya bulundu, 2 çalışma kitabı okundu; 2 deney eklendi, 0 deney değişti. 1 dosya okunamadı:";
    EXPECT_EQ(arsiv->LIceAktarma->text(), ozet);
    EXPECT_EQ(arsiv->Sekmeler->currentIndex(), 2);
    EXPECT_EQ(dialogs.shown,
              (QStringList{"Klasor: İçe aktarılacak klasör",
                           "Mesaj: " + ozet + "\rDosyalar ve nedenleri \"İçe aktarma\" sekmesinde."}));

    // In English the same import says it in English; what it imported is not added twice.
    d->DilSecenek = 2;
    arsiv->FormActivate();
    dialogs.klasorler = {kaynak};
    arsiv->BIceAktar->click();
    ASSERT_TRUE(Bekle([&] { return !arsiv->IceAktariyor(); }));
    EXPECT_EQ(Satir(arsiv->Sorunlar, 0), (QStringList{kaynak + "/bozuk.kts", "unrecognised file format"}));
    EXPECT_EQ(arsiv->LIceAktarma->text(), kaynak + ": 3 files found, 2 workbooks read; 0 tests added, 0 "
                                                   "changed. 1 files could not be read:");
    EXPECT_EQ(Numuneler(), (std::set<QString>{"I1", "I2"}));
}

TEST_F(ArsivFormTest, AnArchiveThatCannotBeUsedIsToldOncePerCommandWithItsCause) {
    struct Durum {
        const char* ad;
        std::function<void()> hazirla;
        const char* neden; // the archive's own text, among the details
        const char* tur;   // the kind of trouble in the window's language
    };
    std::unique_ptr<QSqlDatabase> kilit;
    const Durum durumlar[] = {
        {"damaged file",
         [&] {
             ASSERT_TRUE(test::dosyaYaz(yol("bozuk.sqlite"), QByteArray(4096, 'x')));
             d->CfgKayit.ArchiveConnection = "bozuk.sqlite";
         },
         "not a database", "dosya bir arşiv veritabanı değil ya da bozuk"},
        {"missing folder", [&] { d->CfgKayit.ArchiveConnection = "yok/arsiv.sqlite"; },
         "the folder does not exist", "arşiv dosyasının klasörü yok"},
        {"locked by another station",
         [&] {
             d->CfgKayit.ArchiveConnection = "kilitli.sqlite";
             QString e;
             ASSERT_TRUE(
                 archive::Archive::open(*archive::Connection::parse(yol("kilitli.sqlite"), {}, nullptr), &e))
                 << e.toStdString();
             kilit = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase("QSQLITE", "kilit"));
             kilit->setDatabaseName(yol("kilitli.sqlite"));
             ASSERT_TRUE(kilit->open());
             // An exclusive hold (a file without a write-ahead log): a reader waits, then is told.
             ASSERT_TRUE(QSqlQuery(*kilit).exec("BEGIN EXCLUSIVE"));
             ASSERT_TRUE(QSqlQuery(*kilit).exec("CREATE TABLE t (x)"));
         },
         "locked", "arşiv başka bir istasyonca kilitli; biraz sonra yeniden deneyin"},
    };
    for (const Durum& c : durumlar) {
        dialogs.shown.clear();
        c.hazirla();
        arsiv->FormActivate();
        ASSERT_EQ(dialogs.shown.size(), 1) << c.ad;
        EXPECT_TRUE(dialogs.shown[0].startsWith("Hata: Test arşivi açılamadı:\r" + QString::fromUtf8(c.tur) +
                                                "\rAyrıntı: "))
            << dialogs.shown[0].toStdString();
        EXPECT_TRUE(dialogs.shown[0].contains(QString::fromLatin1(c.neden)))
            << dialogs.shown[0].toStdString();
        EXPECT_TRUE(arsiv->LBaglanti->text().contains(QString::fromLatin1(c.neden))) << c.ad;
        EXPECT_EQ(arsiv->Sonuclar->rowCount(), 0);
        arsiv->BAra->click();
        EXPECT_EQ(dialogs.shown.size(), 2) << c.ad;
    }
    // An import on the recorder's thread tells the same, as soon as the archive's wait is over; in
    // English the window says it in English.
    d->DilSecenek = 2;
    arsiv->FormActivate();
    dialogs.shown.clear();
    dialogs.klasorler = {klasor.path()};
    arsiv->BIceAktar->click();
    ASSERT_TRUE(Bekle([&] { return !arsiv->IceAktariyor(); }));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(
        dialogs.shown[1].startsWith("Hata: The test archive could not be opened:\rthe archive is locked "
                                    "by another station; try again shortly\rDetails: "))
        << dialogs.shown[1].toStdString();
    EXPECT_EQ(arsiv->LIceAktarma->text(), klasor.path() + ": not imported.");
    d->DilSecenek = 1;
    // Once the other station lets go, the next search finds the archive.
    QSqlQuery(*kilit).exec("ROLLBACK");
    kilit->close();
    kilit.reset();
    QSqlDatabase::removeDatabase("kilit");
    dialogs.shown.clear();
    arsiv->BAra->click();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();
    EXPECT_EQ(arsiv->LSayi->text(), "0 deney bulundu");
}

TEST_F(ArsivFormTest, ConnectionWindowRefusesAPasswordStoresTheRestAndTheNextSaveUsesIt) {
    TArsivBaglantiForm* b = form->ArsivBaglantiForm;
    struct Durum {
        bool pg;
        const char* metin;
        bool saklanir;
    };
    const Durum durumlar[] = {
        {true, "postgresql://kts:gizli@db.lab:5432/kts812", false},
        {true, "postgresql://kts@db.lab:5432/kts812?password=gizli", false},
        {true, "postgresql://kts@db.lab:5432/kts812", true},
        {false, "", true}, // the default file of the working folder
        {false, "ortak/arsiv.sqlite", true},
    };
    for (const Durum& c : durumlar) {
        d->CfgKayit.ArchiveConnection = "onceki.sqlite";
        dialogs.shown.clear();
        b->FormActivate();
        EXPECT_TRUE(b->RSqlite->isChecked());
        EXPECT_EQ(b->NDosya->text(), "onceki.sqlite");
        (c.pg ? b->RPostgre : b->RSqlite)->setChecked(true);
        (c.pg ? b->NUri : b->NDosya)->setText(QString::fromUtf8(c.metin));
        b->setResult(0);
        b->BTamam->click();
        if (c.saklanir) {
            EXPECT_EQ(d->CfgKayit.ArchiveConnection, QString::fromUtf8(c.metin)) << c.metin;
            EXPECT_TRUE(dialogs.shown.isEmpty()) << c.metin;
            EXPECT_EQ(b->result(), QDialog::Accepted) << c.metin;
        } else {
            EXPECT_EQ(d->CfgKayit.ArchiveConnection, "onceki.sqlite") << c.metin;
            EXPECT_EQ(dialogs.shown,
                      (QStringList{"Hata: archive connection: a password is never stored; give it in "
                                   "~/.pgpass, a service file or PGPASSWORD"}))
                << c.metin;
            EXPECT_NE(b->result(), QDialog::Accepted) << c.metin;
        }
    }

    // A stored URI comes back as the PostgreSQL choice.
    d->CfgKayit.ArchiveConnection = "postgresql://kts@db.lab:5432/kts812";
    b->FormActivate();
    EXPECT_TRUE(b->RPostgre->isChecked());
    EXPECT_EQ(b->NUri->text(), "postgresql://kts@db.lab:5432/kts812");

    // Testing: a server that is not there is told with the cause; a file is opened (made) and counted.
    dialogs.shown.clear();
    b->NUri->setText("postgresql:///kts812?host=" + yol("sunucu-yok"));
    b->BDene->click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The kind of trouble in the window's language, the database's own words after it.
    EXPECT_TRUE(dialogs.shown[0].startsWith("Hata: Bağlanılamadı:\rarşive ulaşılamıyor"))
        << dialogs.shown[0].toStdString();
    EXPECT_TRUE(dialogs.shown[0].contains("Ayrıntı: PostgreSQL")) << dialogs.shown[0].toStdString();
    b->RSqlite->setChecked(true);
    b->NDosya->setText("deneme.sqlite");
    b->BDene->click();
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1],
              "Mesaj: Bağlantı kuruldu: " + yol("deneme.sqlite") + ", 0 deney (şema sürümü 0).");

    // Stored through the window, the connection takes effect at the next save.
    b->NDosya->setText("yeni-arsiv.sqlite");
    b->BTamam->click();
    Kaydet(QStringLiteral("is.kts"), {1}, QStringLiteral("AYŞE YILMAZ"));
    QString e;
    auto a = archive::Archive::open(*archive::Connection::parse(yol("yeni-arsiv.sqlite"), {}, nullptr), &e);
    ASSERT_TRUE(a) << e.toStdString();
    EXPECT_EQ(a->count({}, &e), 1);
    EXPECT_FALSE(QFile::exists(yol(archive::DefaultFileName)));
}

namespace {

// The QR text a PDF keeps in its document information.
QString Karekod(const QString& pdf) {
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    const qsizetype i = b.indexOf("/KTS812Certificate (");
    if (i < 0) return {};
    const qsizetype bas = i + qsizetype(sizeof("/KTS812Certificate (")) - 1;
    return QString::fromLatin1(b.mid(bas, b.indexOf(')', bas) - bas));
}

QString SertifikaNo(const QString& karekod) {
    QString e;
    const auto p = sign::ParsePayload(karekod, &e);
    const auto c = p ? sign::CertificateContent::parse(p->canonical) : std::nullopt;
    return c ? c->id : QString();
}

} // namespace

// A certificate the print command signs is kept in the archive; the archive window lists it for
// each test it printed and prints it again, the workbook gone, with the same QR code. Seçenekler
// shows the key id and writes the public key that checks it.
TEST_F(ArsivFormTest, APrintedCertificateIsListedAndReprintedWithTheSameCode) {
    const QString is = Kaydet(QStringLiteral("is.kts"), {1, 2}, QStringLiteral("AYŞE YILMAZ"));
    // The working record holds the building's data, as the specimen window leaves it.
    d->Cekme_Calisan = d->KTSKayit[1][1];
    auto& y = form->yazici();
    y.AnahtarDosyasi = yol("lab.key");
    y.goster = [](QDialog& w) {
        if (auto* o = qobject_cast<reports::ui::TYSecenekleri*>(&w)) {
            o->D[1]->setChecked(true);
            o->D[2]->setChecked(true);
            o->NImzaliKarekod->setChecked(true);
            o->ydTamamClick(reports::ui::Cikti::Pdf);
        }
        return 0;
    };
    dialogs.kaydedilecekler.push_back(yol("ilk.pdf"));
    form->PrintButonClick();
    const QString ilk = Karekod(yol("ilk.pdf"));
    const QString no = SertifikaNo(ilk);
    ASSERT_FALSE(no.isEmpty()) << dialogs.shown.join('\n').toStdString();
    EXPECT_TRUE(no.startsWith(QStringLiteral("R-2024/15/")) && no.endsWith(QStringLiteral("/1")))
        << no.toStdString();
    // Printed again: the same certificate, not a new number.
    dialogs.kaydedilecekler.push_back(yol("yine.pdf"));
    form->PrintButonClick();
    EXPECT_EQ(Karekod(yol("yine.pdf")), ilk);

    ASSERT_TRUE(QFile::remove(is));
    arsiv->FormActivate();
    const int r = SatirBul(QStringLiteral("W2"));
    ASSERT_GE(r, 0);
    arsiv->Sonuclar->setCurrentCell(r, 0);
    ASSERT_EQ(arsiv->Sertifikalar->rowCount(), 1);
    EXPECT_EQ(arsiv->Sertifikalar->item(0, 0)->text(), no);
    const QString anahtar = arsiv->Sertifikalar->item(0, 3)->text();
    dialogs.shown.clear();
    dialogs.kaydedilecekler.push_back(yol("arsivden.pdf"));
    arsiv->BSertifika->click();
    EXPECT_EQ(Karekod(yol("arsivden.pdf")), ilk) << dialogs.shown.join('\n').toStdString();
    EXPECT_TRUE(arsiv->LSayi->text().contains(no)) << arsiv->LSayi->text().toStdString();
    // A page that no longer prints what was signed (another laboratory name) is refused, no file.
    const auto lab = d->CfgKayit.FirmaAdi1;
    d->CfgKayit.FirmaAdi1 = QStringLiteral("BAŞKA LABORATUVAR");
    dialogs.shown.clear();
    dialogs.kaydedilecekler.push_back(yol("farkli.pdf"));
    arsiv->BSertifika->click();
    EXPECT_FALSE(QFile::exists(yol("farkli.pdf")));
    ASSERT_EQ(dialogs.shown.size(), 2) << dialogs.shown.join('\n').toStdString();
    EXPECT_TRUE(dialogs.shown[1].startsWith(QStringLiteral("Hata: ")) && dialogs.shown[1].contains(no))
        << dialogs.shown[1].toStdString();
    d->CfgKayit.FirmaAdi1 = lab;

    dialogs.shown.clear();
    dialogs.evetHayirCevaplari.push_back(true);
    dialogs.kaydedilecekler.push_back(yol("lab.pub"));
    form->LaboratuvarAnahtariClick();
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown[0].contains(QStringLiteral("Anahtar kimliği: ") + anahtar))
        << dialogs.shown[0].toStdString();
    sign::PublicKeyFile pub;
    QString e;
    ASSERT_TRUE(sign::ReadPublicKeyFile(yol("lab.pub"), &pub, &e)) << e.toStdString();
    EXPECT_EQ(pub.keyId, anahtar);
    EXPECT_TRUE(sign::VerifyPayload(ilk, pub, false).valid());
}
