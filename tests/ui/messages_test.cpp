// The question and notice windows, the about box, the language window and the desktop Dialogs,
// offscreen.
#include "i18n/ui/about_box.h"
#include "i18n/ui/bilgi_mesaj.h"
#include "i18n/ui/dialogs_qt.h"
#include "i18n/ui/dil_form.h"
#include "i18n/ui/mesaj_kutusu.h"
#include "platform/scripted_dialogs.h"
#include "platform/ui/fonts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QMessageBox>
#include <QAbstractButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kts;
using namespace kts::i18n;

namespace {

// Runs `action` on the modal window once it is up.
void whenShown(QWidget* w, std::function<void()> action) {
    QTimer::singleShot(0, w, [w, action] {
        ASSERT_TRUE(w->isVisible());
        action();
    });
}

// ------------------------------------------------------------------------------------ question window

TEST(MesajKutusuHesaplaTest, WidthAndButtonsFollowTheWidestLine) {
    struct Case {
        int w1, w2, w3;
        int W, client, evet, hayir;
        int left1;
    };
    const Case cases[] = {
        {100, 179, 50, 280, 380, 70, 210, 90}, // short lines: the 280 minimum
        {0, 0, 0, 280, 380, 70, 210, 140},     // no text
        {400, 10, 0, 500, 600, 180, 320, 50},  // one 400 px line
        {180, 0, 0, 280, 380, 70, 210, 50},    // 180 + 100 is exactly the minimum
        {181, 0, 0, 281, 381, 70, 210, 50},    // (381 div 2) - 120
    };
    for (const Case& c : cases) {
        const MesajKutusuYerlesimi y = MesajKutusuHesapla(c.w1, c.w2, c.w3);
        EXPECT_EQ(y.W, c.W) << c.w1;
        EXPECT_EQ(y.istemciGenisligi, c.client) << c.w1;
        EXPECT_EQ(y.evetSol, c.evet) << c.w1;
        EXPECT_EQ(y.hayirSol, c.hayir) << c.w1;
        EXPECT_EQ(y.etiketSol[0], c.left1) << c.w1;
        EXPECT_EQ(y.etiketSol[1], (c.W - c.w2) / 2);
        EXPECT_EQ(y.etiketSol[2], (c.W - c.w3) / 2);
    }
}

TEST(MesajKutusuTest, ShortLinesGiveA380WideWindowWithCentredLines) {
    TMesajKutusu m;
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Mesaj"));
    m.Label1->setText(QStringLiteral("Yeni.kts"));
    m.Label2->setText(QString());
    m.Label3->setText(QStringLiteral("Silmek istiyormusunuz!?"));
    m.Yerlestir();
    const QFontMetrics fm(platform::ui::Tahoma(11));
    ASSERT_LT(fm.horizontalAdvance(m.Label3->text()), 180);
    EXPECT_EQ(m.width(), 380);
    EXPECT_EQ(m.height(), 220);
    EXPECT_EQ(m.MEvetButon->geometry(), QRect(70, 120, 75, 33));
    EXPECT_EQ(m.MHayirButon->geometry(), QRect(210, 120, 75, 33));
    EXPECT_EQ(m.Label1->pos(), QPoint((280 - fm.horizontalAdvance(QStringLiteral("Yeni.kts"))) / 2, 20));
    EXPECT_EQ(m.Label2->pos(), QPoint(140, 50));
    EXPECT_EQ(m.Label3->pos(), QPoint((280 - fm.horizontalAdvance(m.Label3->text())) / 2, 80));
}

TEST(MesajKutusuTest, ALongLineIsNeverCut) {
    TMesajKutusu m;
    m.Label1->setText(
        QStringLiteral("/home/laboratuvar/deneyler/2024/hasır kaynak/Şantiye-Büyükçekmece-12.kts"));
    m.Label3->setText(QStringLiteral("Dosya mevcut ütüne yazmak istiyor musunuz"));
    m.Yerlestir();
    for (QLabel* l : {m.Label1, m.Label3}) {
        EXPECT_GE(l->x(), 0);
        EXPECT_LE(l->x() + l->width(), m.width());
    }
    EXPECT_EQ(m.MHayirButon->x() - m.MEvetButon->x(), 140);
    EXPECT_EQ(m.MEvetButon->x(), m.width() / 2 - 120);
}

class DialogsQtTest : public ::testing::Test {
protected:
    QWidget ana;
    DialogsQt dlg{&ana};
};

TEST_F(DialogsQtTest, TheAnswerIsTheButtonOrThePresetWhenClosedOtherwise) {
    struct Case {
        const char* how;
        int preset;
        int expected;
    };
    const Case cases[] = {
        {"EVET", 1, 0},
        {"HAYIR", 0, 1},
        {"close", 1, 1}, // the delete question keeps the test
        {"close", 0, 0}, // the overwrite question overwrites
    };
    for (const Case& c : cases) {
        TMesajKutusu* m = dlg.MesajKutusu();
        whenShown(m, [m, c] {
            const QString how = QString::fromLatin1(c.how);
            if (how == QLatin1String("EVET"))
                QTest::mouseClick(m->MEvetButon, Qt::LeftButton);
            else if (how == QLatin1String("HAYIR"))
                QTest::mouseClick(m->MHayirButon, Qt::LeftButton);
            else
                m->close();
        });
        EXPECT_EQ(
            dlg.Soru(QStringLiteral("Tamamlanmış"), {}, QStringLiteral("Silmek istiyormusunuz!?"), c.preset),
            c.expected)
            << c.how << " preset " << c.preset;
        EXPECT_EQ(m->Label1->text(), QStringLiteral("Tamamlanmış"));
        EXPECT_TRUE(m->Label2->text().isEmpty());
    }
}

TEST_F(DialogsQtTest, ACaptionSetOnceStaysForLaterQuestions) {
    TMesajKutusu* m = dlg.MesajKutusu();
    whenShown(m, [m] { m->close(); });
    dlg.Soru(QStringLiteral("eski.kts"), QStringLiteral("Önceki bir Versiyon ile oluşturulmuş"),
             QStringLiteral("Dosya yeni formata dönüştürülecek"), 0, QStringLiteral("Bilgi"));
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Bilgi"));
    whenShown(m, [m] {
        EXPECT_EQ(m->windowTitle(), QStringLiteral("Bilgi"));
        QTest::mouseClick(m->MHayirButon, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.Soru(QStringLiteral("a"), {}, QStringLiteral("b"), 0), 1);
}

// The question window's buttons speak the program's language, also in the crash-recovery
// question, which comes before any other window.
TEST(DialogsQtLanguageTest, QuestionButtonsFollowTheLanguage) {
    struct Case {
        int dil;
        const char *evet, *hayir;
    };
    const Case cases[] = {{1, "EVET", "HAYIR"}, {2, "YES", "NO"}, {1, "EVET", "HAYIR"}};
    QWidget ana;
    DialogsQt dlg{&ana};
    int dil = 1;
    dlg.setDilSecenek(&dil);
    for (const Case& c : cases) {
        dil = c.dil;
        TMesajKutusu* m = dlg.MesajKutusu();
        QString evet, hayir, baslik;
        whenShown(m, [m, &evet, &hayir, &baslik] {
            evet = m->MEvetButon->text();
            hayir = m->MHayirButon->text();
            baslik = m->windowTitle();
            QTest::mouseClick(m->MEvetButon, Qt::LeftButton);
        });
        EXPECT_EQ(dlg.Soru(QStringLiteral("a"), {}, QStringLiteral("b"), 1), 0);
        EXPECT_EQ(evet, QLatin1String(c.evet)) << c.dil;
        EXPECT_EQ(hayir, QLatin1String(c.hayir)) << c.dil;
        EXPECT_EQ(baslik, c.dil == 2 ? QStringLiteral("Message") : QStringLiteral("Mesaj"));
    }
}

TEST_F(DialogsQtTest, NoticeShowsItsFourLinesAndCloses) {
    TBilgiMesaj* b = dlg.BilgiMesaj();
    EXPECT_EQ(b->windowTitle(), QStringLiteral("mesaj1"));
    whenShown(b, [b] {
        EXPECT_EQ(b->Label3->text(), QStringLiteral("Test seçilmedi"));
        QTest::mouseClick(b->Button1, Qt::LeftButton);
    });
    dlg.Bilgi({}, {}, QStringLiteral("Test seçilmedi"), {});
    EXPECT_FALSE(b->isVisible());
}

TEST_F(DialogsQtTest, NoticeIsCentredOnTheMainWindowGivenLater) {
    // The dialogs exist before the main window; once it is handed over they belong to it.
    QWidget ana;
    ana.setGeometry(100, 80, 900, 600);
    ana.show();
    dlg.setMainWindow(&ana);
    TBilgiMesaj* b = dlg.BilgiMesaj();
    EXPECT_EQ(b->parentWidget(), &ana);
    EXPECT_TRUE(b->isWindow());
    QPoint merkez;
    whenShown(b, [b, &merkez] {
        merkez = b->frameGeometry().center();
        QTest::mouseClick(b->Button1, Qt::LeftButton);
    });
    dlg.Bilgi({}, {}, QStringLiteral("Test seçilmedi"), {});
    EXPECT_LE((merkez - ana.frameGeometry().center()).manhattanLength(), 2);
}

// ------------------------------------------------------------------------------------ notice window

TEST(BilgiMesajTest, WidthFollowsTheWidestLineAndTheButtonIsCentredOnIt) {
    const BilgiMesajYerlesimi y = BilgiMesajHesapla(0, 120, 300, 0, 80);
    EXPECT_EQ(y.W, 400);
    EXPECT_EQ(y.istemciGenisligi, 450);
    EXPECT_EQ(y.etiketSol[1], 140);
    EXPECT_EQ(y.etiketSol[2], 50);
    EXPECT_EQ(y.etiketSol[0], 200);
    EXPECT_EQ(y.butonSol, 160);
    const BilgiMesajYerlesimi bos = BilgiMesajHesapla(0, 0, 0, 0, 80);
    EXPECT_EQ(bos.istemciGenisligi, 150);
    EXPECT_EQ(bos.butonSol, 10);

    TBilgiMesaj b;
    b.Label3->setText(QStringLiteral("Test seçilmedi"));
    b.Yerlestir();
    const int w = QFontMetrics(b.font()).horizontalAdvance(b.Label3->text());
    EXPECT_EQ(b.width(), w + 150);
    EXPECT_EQ(b.Button1->geometry(), QRect((w + 100 - 80) / 2, 145, 80, 38));
    EXPECT_EQ(b.Label3->pos(), QPoint(50, 60));
    EXPECT_EQ(b.Button1->text(), QStringLiteral("TAMAM"));
    EXPECT_LE(b.Label3->x() + b.Label3->width(), b.width());
}

// ------------------------------------------------------------------------------------ about box

TEST(AboutBoxTest, TextsFollowTheLanguageAndSitWhereTheyShould) {
    auto d = std::make_unique<Definitions>();
    TAboutBox box(*d);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Hakkında"));
    EXPECT_EQ(box.size(), QSize(500, 350));
    EXPECT_EQ(box.Panel1->geometry(), QRect(0, 5, 500, 250));
    EXPECT_EQ(box.ProgramIcon->geometry(), QRect(170, 15, 160, 100));
    EXPECT_FALSE(box.ProgramIcon->pixmap().isNull());

    box.FormShow();
    const QFontMetrics fm(box.font());
    EXPECT_EQ(box.Version->text(), QStringLiteral("KTS812 V7.2.11_Cekme"));
    EXPECT_EQ(box.Version->x(), 250 - fm.horizontalAdvance(box.Version->text()) / 2);
    EXPECT_EQ(box.ProductName->text(), QStringLiteral("Çelik çekme, hasır kaynak test programı"));
    EXPECT_EQ(box.ProductName->x(), 250 - fm.horizontalAdvance(box.ProductName->text()) / 2);
    EXPECT_EQ(box.OKButton->pos(), QPoint(250 - ((75 / 2) * 13) / 10, 275));
    EXPECT_EQ(box.Label2->text(), QStringLiteral("Bilgilerin doğruluğu kullanıcının sorumluluğundadır."));
    EXPECT_EQ(box.Label2->y(), 210);

    d->DilSecenek = 2;
    box.FormShow();
    EXPECT_EQ(box.ProductName->text(), QStringLiteral("Steel tension, Steel mesh welding test program"));
    EXPECT_EQ(box.Label1->text(),
              QStringLiteral(
                  "The KTS812 program produces results according to the information provided by the user."));
    // Every line stays inside the box, long English ones included.
    for (QLabel* l : {box.Version, box.ProductName, box.LMail, box.Label1, box.Label2}) {
        EXPECT_GE(l->x(), 0) << l->text().toStdString();
        EXPECT_LE(l->x() + l->width(), 500) << l->text().toStdString();
    }
}

// ------------------------------------------------------------------------------------ language window

class DilFormTest : public ::testing::Test {
protected:
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
};

TEST_F(DilFormTest, CaptionsComeFromTheTableInTheLanguageOfCreation) {
    d->DilSecenek = 2;
    TDilForm f(*d, dialogs);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Select language"));
    EXPECT_EQ(f.TurkceSec->text(), QStringLiteral("Turkish"));
    EXPECT_EQ(f.DilVazgec->text(), QStringLiteral("CANCEL"));
    EXPECT_EQ(f.GroupBox1->pos(), QPoint(50, 25));
    EXPECT_EQ(f.ingilizceSec->pos(), QPoint(30, 40));
    EXPECT_EQ(f.DilTamam->pos(), QPoint(50, 120));
    EXPECT_EQ(f.size(), QSize(248, 178));
}

TEST_F(DilFormTest, ChoiceRestartMessageAndConfigurationText) {
    struct Case {
        int from;
        const char* choose; // "tr", "en" or "cancel"
        int to;
        const char* message; // nullptr: no message
    };
    const Case cases[] = {
        {1, "en", 2, "Mesaj: Restart the program to activate the changes"},
        {2, "tr", 1, "Mesaj: Değişikliğin etkin olabilmesi için programı yeniden başlatınız"},
        {1, "tr", 1, nullptr},
        {2, "en", 2, nullptr},
        {2, "tr-cancel", 2, nullptr},
    };
    for (const Case& c : cases) {
        d->DilSecenek = c.from;
        d->CfgKayit.DilSecStr = QStringLiteral("x");
        dialogs.shown.clear();
        TDilForm f(*d, dialogs);
        whenShown(&f, [&f, c] {
            EXPECT_EQ(f.ingilizceSec->isChecked(), c.from == 2);
            EXPECT_EQ(f.TurkceSec->isChecked(), c.from == 1);
            const QString how = QString::fromLatin1(c.choose);
            QTest::mouseClick(how.startsWith(u't') ? f.TurkceSec : f.ingilizceSec, Qt::LeftButton);
            QTest::mouseClick(how.endsWith(QLatin1String("cancel")) ? f.DilVazgec : f.DilTamam,
                              Qt::LeftButton);
        });
        DilSecimi(f, *d);
        EXPECT_EQ(d->DilSecenek, c.to) << c.choose;
        EXPECT_EQ(f.OncekiDil, c.from);
        EXPECT_EQ(d->CfgKayit.DilSecStr.str(), QString::number(c.to)) << c.choose;
        if (c.message)
            EXPECT_EQ(dialogs.shown, QStringList{QString::fromUtf8(c.message)}) << c.choose;
        else
            EXPECT_TRUE(dialogs.shown.isEmpty()) << c.choose;
    }
}

// ------------------------------------------------------------------------------------ file filters

TEST(QtDosyaFiltresiTest, ProgramFiltersBecomeQtNameFilters) {
    struct Case {
        const char* in;
        QStringList out;
    };
    const Case cases[] = {
        {"KTS dosyası|*.kts", {QStringLiteral("KTS dosyası (*.kts)")}},
        {"Text|*.txt|Tüm dosyalar|*.*",
         {QStringLiteral("Text (*.txt)"), QStringLiteral("Tüm dosyalar (*.*)")}},
        {"Eski dosyalar|*.kts;*.ktx", {QStringLiteral("Eski dosyalar (*.kts *.ktx)")}},
        {"Malzeme (*.mlz)|*.mlz", {QStringLiteral("Malzeme (*.mlz)")}},
        {"|*.dat", {QStringLiteral("*.dat (*.dat)")}},
        {"yarım|", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtDosyaFiltresi(QString::fromUtf8(c.in)), c.out) << c.in;
}

TEST_F(DialogsQtTest, FileDialogsTakeTheProgramFilterAndTheDefaultExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile existing(dir.filePath(QStringLiteral("eski.kts")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    QTimer::singleShot(0, [&] {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(fd, nullptr);
        EXPECT_EQ(fd->windowTitle(), QStringLiteral("Farklı kaydet"));
        EXPECT_EQ(fd->nameFilters(), QStringList{QStringLiteral("KTS dosyası (*.kts)")});
        EXPECT_EQ(fd->defaultSuffix(), QStringLiteral("kts"));
        EXPECT_TRUE(fd->testOption(QFileDialog::DontConfirmOverwrite));
        fd->selectFile(dir.filePath(QStringLiteral("rapor")));
        static_cast<QDialog*>(fd)->accept(); // as the Save or Open button does
    });
    EXPECT_EQ(dlg.KaydedilecekDosya(QStringLiteral("Farklı kaydet"), QStringLiteral("KTS dosyası|*.kts"),
                                    QStringLiteral("Yeni.kts"), QStringLiteral(".kts")),
              dir.filePath(QStringLiteral("rapor.kts")));

    QTimer::singleShot(0, [&] {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(fd, nullptr);
        EXPECT_EQ(fd->fileMode(), QFileDialog::ExistingFile);
        fd->selectFile(dir.filePath(QStringLiteral("eski.kts")));
        static_cast<QDialog*>(fd)->accept(); // as the Save or Open button does
    });
    EXPECT_EQ(dlg.AcilacakDosya(QStringLiteral("Aç"), QStringLiteral("KTS dosyası|*.kts|Tüm dosyalar|*.*"),
                                dir.path(), QStringLiteral("kts")),
              dir.filePath(QStringLiteral("eski.kts")));

    QTimer::singleShot(0, [&] { QApplication::activeModalWidget()->close(); });
    EXPECT_TRUE(dlg.AcilacakDosya(QStringLiteral("Aç"), QStringLiteral("KTS dosyası|*.kts"), dir.path(), {})
                    .isEmpty());
}

TEST(FontsTest, WindowsFamiliesMapToInstalledOnes) {
    const QString sans = platform::ui::FontFamily(QStringLiteral("Tahoma"));
    const QString mono = platform::ui::FontFamily(QStringLiteral("Courier New"));
    EXPECT_EQ(sans, platform::ui::FontFamily(QStringLiteral("MS Sans Serif")));
    EXPECT_NE(sans, mono);
    EXPECT_TRUE(QFontInfo(platform::ui::CourierNew(12)).fixedPitch());
    EXPECT_EQ(platform::ui::Tahoma(16).pixelSize(), 16);
    EXPECT_EQ(platform::ui::PointFont(QStringLiteral("Tahoma"), 10).pointSize(), 10);
}

} // namespace

TEST(PlatformQuestionTest, ButtonsSpeakTheProgramsLanguage) {
    i18n::DialogsQt dlg(nullptr);
    int dil = 1;
    dlg.setDilSecenek(&dil);
    struct Case {
        int dil;
        const char* tiklanan;
        platform::Dialogs::Cevap beklenen;
    };
    const Case cases[] = {
        {1, "Evet", platform::Dialogs::Cevap::Evet},
        {1, "Hayır", platform::Dialogs::Cevap::Hayir},
        {1, "Vazgeç", platform::Dialogs::Cevap::Vazgec},
        {2, "No", platform::Dialogs::Cevap::Hayir},
        {2, "Cancel", platform::Dialogs::Cevap::Vazgec},
    };
    for (const Case& c : cases) {
        dil = c.dil;
        QStringList gorulen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) gorulen << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8(c.tiklanan)) b->click();
        });
        EXPECT_EQ(dlg.EvetHayirVazgec(QStringLiteral("Mesaj"), QStringLiteral("Kaydedilsin mi?")), c.beklenen)
            << c.tiklanan;
        EXPECT_EQ(gorulen.size(), 3);
        EXPECT_TRUE(gorulen.contains(QString::fromUtf8(c.tiklanan))) << gorulen.join(',').toStdString();
    }

    // Closed with the close box: a Yes/No question answers No.
    dil = 2;
    QTimer::singleShot(0, [&] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(dlg.EvetHayir(QStringLiteral("Mesaj"), QStringLiteral("?")));
}

// A plausibility question is answered Yes only deliberately: Enter takes its default, No. The other
// Yes/No questions keep Yes as their default.
TEST(PlatformQuestionTest, APlausibilityQuestionDefaultsToNo) {
    i18n::DialogsQt dlg(nullptr);
    int dil = 1;
    dlg.setDilSecenek(&dil);
    const auto enter = [] {
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
    };
    enter();
    EXPECT_FALSE(dlg.EvetHayirVarsayilanHayir(
        QStringLiteral("Kontrol"), QStringLiteral("Numune çapı 4028.72 mm\rYine de kaydedilsin mi?")));
    enter();
    EXPECT_TRUE(dlg.EvetHayir(QStringLiteral("Mesaj"), QStringLiteral("?")));
}
