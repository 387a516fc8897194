// The material, building, company and report-number windows, offscreen, driven as an operator
// would: menu commands, typed cells, the buttons and the frame's close.
#include "../model/workbook_fixtures.h"
#include "app/ui/main_form.h"
#include "app/ui/refdata_baglantisi.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "refdata/baslangic_malzemeleri.h"
#include "refdata/ui/firma_bilgi.h"
#include "refdata/ui/malzeme_bilgi_al.h"
#include "refdata/ui/yapi_bilgi.h"
#include "setup/ui/cekme_bilgi_al.h"
#include "setup/ui/ibo_bilgi_al.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace kts;
using namespace kts::refdata;
using namespace kts::refdata::ui;
using kts::test::dosyaOku;
using kts::test::dosyaYaz;
using kts::test::KayitBayt;

namespace {

// Runs `action` on the modal window once it is up; the window must be closed by the action.
void whenShown(QWidget* w, std::function<void()> action) {
    QTimer::singleShot(0, w, [w, action] {
        ASSERT_TRUE(w->isVisible());
        action();
        if (w->isVisible()) {
            ADD_FAILURE() << "window left open";
            w->close();
        }
    });
}

QByteArray mlzBaslik() {
    return KayitBayt(1416).str(0, "Malzeme V1");
}
QByteArray malzeme(std::string_view ad, double cap1) {
    KayitBayt r(1416);
    r.str(0, ad).str(31, "420").u32(100, 1).f64(136, cap1).f64(136 + 24, 5 * cap1);
    r.f64(136 + 32 * 35, 77); // a row the window does not show (36)
    return r;
}
QByteArray yapi(std::string_view sahibi, std::string_view adresi, std::string_view denetim = {}) {
    return KayitBayt(207)
        .str(0, sahibi)
        .str(51, adresi)
        .str(102, "P")
        .str(135, "M")
        .str(156, denetim)
        .bytes();
}

class RefdataPencereTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Definitions d;
    platform::ScriptedDialogs dialogs;
    QString yaz(const QString& ad, const QByteArray& b) {
        EXPECT_TRUE(dosyaYaz(dir.filePath(ad), b));
        return dir.filePath(ad);
    }
};

} // namespace

TEST_F(RefdataPencereTest, ANewGradeIsCheckedWholeStartsEmptyAndIsSavedAfterTheHeader) {
    const QByteArray once = mlzBaslik() + malzeme("B420C", 8) + malzeme("B500C", 10);
    const QString f = yaz("celik.mlz", once);
    d.CfgKayit.MalzemeDosyaAdi = QStringLiteral("celik.mlz");
    d.MalzemeDosyaAdi = f;
    d.DecimalSeparator = u',';
    TMalzemeBilgiAl w(d, dialogs);
    whenShown(&w, [&] {
        EXPECT_EQ(w.NMalzemeAdi->count(), 3);
        EXPECT_EQ(w.LMesaj->text(), QStringLiteral("Kayıt sayısı : 2"));
        w.YapistirClick();
        EXPECT_EQ(dialogs.shown.last(), QStringLiteral("Mesaj: Kopya buffer boş"));
        w.YeniKayit->trigger();
        EXPECT_EQ(w.KayitDurum, 1);
        EXPECT_EQ(w.BTamam->text(), QStringLiteral("KAYDET"));
        w.NMalzemeAdi->setEditText(QStringLiteral("S420"));
        w.NBoyutTablosu->item(0, 0)->setText(QStringLiteral("1,5x"));
        QTest::mouseClick(w.BTamam, Qt::LeftButton);
        EXPECT_EQ(dialogs.shown.last(), QStringLiteral("Mesaj: Sıra: 1, Boyut1: Geçersiz Sayı"));
        EXPECT_EQ(w.KayitDurum, 1);
        EXPECT_EQ(dosyaOku(f), once);
        w.NBoyutTablosu->item(0, 0)->setText(QStringLiteral("1,5"));
        // Beside the stored minimum mass, the nominal mass of a round bar follows its diameter
        // (7.85 kg/dm³ × π/4 × 1.5² mm² = 0.0139 kg/m); it is not stored and cannot be typed.
        const auto* nominal = w.NBoyutTablosu->item(0, TMalzemeBilgiAl::NominalKutleSutunu);
        EXPECT_EQ(nominal->text(), QStringLiteral("0,014"));
        EXPECT_FALSE(nominal->flags() & Qt::ItemIsEditable);
        w.NBoyutTablosu->item(0, 0)->setText(QStringLiteral("12"));
        EXPECT_EQ(nominal->text(), QStringLiteral("0,888"));
        w.NBoyutTablosu->item(0, 0)->setText(QStringLiteral("1,5"));
        QTest::mouseClick(w.BTamam, Qt::LeftButton);
        EXPECT_EQ(w.KayitDurum, 0);
        EXPECT_EQ(w.NMalzemeAdi->currentIndex(), 3);
        // Entry 0 is not a grade: SEÇ does nothing there.
        w.NMalzemeAdi->setCurrentIndex(0);
        QTest::mouseClick(w.BTamam, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        w.NMalzemeAdi->setCurrentIndex(3);
        QTest::mouseClick(w.BTamam, Qt::LeftButton);
    });
    ASSERT_TRUE(MalzemeBilgileriAl(w, d, dialogs, false));
    const QByteArray sonra = dosyaOku(f);
    ASSERT_EQ(sonra.size(), 4 * 1416);
    EXPECT_EQ(sonra.left(3 * 1416), once);
    EXPECT_EQ(d.Malzeme_Calisan.MalzemeAdi.str(), QStringLiteral("S420"));
    EXPECT_EQ(d.Malzeme_Calisan.Cap[1].Boyut1, 1.5);
    EXPECT_EQ(d.Malzeme_Calisan.Cap[36].Boyut1, 0.0); // nothing inherited from another grade
    EXPECT_EQ(d.Cekme_Calisan.Mlz.MalzemeAdi.str(), QStringLiteral("S420"));
    EXPECT_TRUE(d.MalzemeBilgisiAlindi);
}

TEST_F(RefdataPencereTest, AChangeThatFailsItsCheckIsDroppedByCancelAndTheFrameCloseIsCancel) {
    const QByteArray once = mlzBaslik() + malzeme("B420C", 8);
    const QString f = yaz("celik.mlz", once);
    d.CfgKayit.MalzemeDosyaAdi = QStringLiteral("celik.mlz");
    d.MalzemeDosyaAdi = f;
    TMalzemeBilgiAl w(d, dialogs);
    w.MalzemeSonuc = true; // an earlier pick must not count for this showing
    dialogs.acilacaklar = {dir.filePath("BASKA.MLZ")};
    whenShown(&w, [&] {
        w.DosyaAc->trigger(); // capital extension: ignored
        EXPECT_EQ(w.DosyaAdi, f);
        w.NMalzemeAdi->setCurrentIndex(0);
        w.Degistir->trigger();
        EXPECT_EQ(w.KayitDurum, 0); // entry 0 cannot be changed
        w.KayitSil->trigger();
        EXPECT_EQ(dosyaOku(f), once);
        w.NMalzemeAdi->setCurrentIndex(1);
        w.Degistir->trigger();
        ASSERT_EQ(w.KayitDurum, 2);
        w.NAkma->setText(QStringLiteral("999"));
        w.NBoyutTablosu->item(4, 3)->setText(QStringLiteral("x"));
        QTest::mouseClick(w.BTamam, Qt::LeftButton);
        EXPECT_EQ(dialogs.shown.last(), QStringLiteral("Mesaj: Sıra: 5, Uzunluk: Geçersiz Sayı"));
        QTest::mouseClick(w.BVazgec, Qt::LeftButton);
        EXPECT_EQ(w.KayitDurum, 0);
        EXPECT_EQ(w.NAkma->text(), QStringLiteral("420"));
        EXPECT_EQ(w.dosya().kayitlar[1].Akma.str(), QStringLiteral("420"));
        w.close();
    });
    EXPECT_FALSE(MalzemeBilgileriAl(w, d, dialogs, true));
    EXPECT_EQ(dosyaOku(f), once);
    EXPECT_FALSE(d.MalzemeBilgisiAlindi);
}

// The message line counts the buildings of the file (its header record is none), and the
// contractor's caption is in the program's language.
TEST_F(RefdataPencereTest, TheBuildingWindowCountsBuildingsInItsLanguage) {
    struct Case {
        int dil;
        int binalar;
        const char *sayi, *muteahhit;
    };
    const Case cases[] = {
        {1, 2, "Kayıt sayısı : 2", "Müteahhit"},
        {2, 2, "Record number : 2", "Contractor"},
        {1, 1, "Kayıt sayısı : 1", "Müteahhit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sayi);
        QByteArray dosya = KayitBayt(207).str(0, "KTS812_V5_Config").bytes();
        const char* sahipler[] = {"Ahmet", "Zeynep"};
        for (int i = 0; i < c.binalar; ++i)
            dosya += yapi(sahipler[i], "Yol");
        const QString f = yaz(QStringLiteral("bina%1%2.dat").arg(c.dil).arg(c.binalar), dosya);
        d.DilSecenek = c.dil;
        d.CfgKayit.DatDosyaAdi = QFileInfo(f).fileName();
        TYapiBilgi w(d, dialogs);
        w.DatDosyaAdi = f;
        whenShown(&w, [&] {
            EXPECT_EQ(w.LYapiMesaj->text(), QString::fromUtf8(c.sayi));
            EXPECT_EQ(w.LMuteahhit->text(), QString::fromUtf8(c.muteahhit));
            w.close();
        });
        YapiBilgileriAl(w, d, true);
    }
}

TEST_F(RefdataPencereTest, TheBuildingWindowListsOwnersAddsAndHandsTheChoiceOver) {
    const QString f =
        yaz("bina.dat", KayitBayt(207).str(0, "KTS812_V5_Config").bytes() + yapi("Ahmet", "Yol 1") +
                            yapi("Zeynep", "Yol 2") + yapi("Ahmet", "Yol 3"));
    d.CfgKayit.DatDosyaAdi = QStringLiteral("bina.dat");
    d.KTSKayit[2][7].KayitDolu = 4;
    TYapiBilgi w(d, dialogs);
    w.DatDosyaAdi = f;
    whenShown(&w, [&] {
        EXPECT_EQ(w.LYapiMesaj->text(), QStringLiteral("Kayıt sayısı : 3")); // three buildings
        ASSERT_EQ(w.NSahibi->count(), 3);
        EXPECT_EQ(w.NSahibi->itemText(0), QString());
        EXPECT_EQ(w.NSahibi->itemText(1), QStringLiteral("Ahmet"));
        EXPECT_EQ(w.NSahibi->itemText(2), QStringLiteral("Zeynep"));
        w.DbDegistirClick(); // the empty entry is the header: not changed
        EXPECT_EQ(w.KayitDurum, 0);
        w.NSahibi->setCurrentIndex(1);
        ASSERT_EQ(w.NAdresi->count(), 2);
        EXPECT_EQ(w.NAdresi->itemText(1), QStringLiteral("Yol 3"));
        w.NAdresi->setCurrentIndex(1);
        EXPECT_EQ(w.SecilenAltKayit, 3);

        QTest::mouseClick(w.DbYeniKayit, Qt::LeftButton);
        ASSERT_EQ(w.KayitDurum, 1);
        EXPECT_EQ(w.NPafta->maxLength(), 10);
        EXPECT_EQ(w.NMuteahhit->maxLength(), 20);
        w.NSahibi->setEditText(QStringLiteral("Can"));
        w.NAdresi->setEditText(QStringLiteral("Yol 4"));
        w.NMuteahhit->setText(QStringLiteral("Müteahhit A.Ş."));
        QTest::mouseClick(w.DbTamam, Qt::LeftButton);
        EXPECT_EQ(w.KayitDurum, 0);
        EXPECT_EQ(w.NSahibi->count(), 4);
        w.NSahibi->setCurrentIndex(w.NSahibi->findText(QStringLiteral("Can")));
        EXPECT_EQ(w.NMuteahhit->text(), QStringLiteral("Müteahhit A.Ş."));
        QTest::mouseClick(w.DbTamam, Qt::LeftButton);
    });
    ASSERT_TRUE(YapiBilgileriAl(w, d, true));
    EXPECT_EQ(dosyaOku(f).size(), 5 * 207);
    EXPECT_EQ(d.Cekme_Calisan.Sahibi.str(), QStringLiteral("Can"));
    EXPECT_EQ(d.KTSKayit[2][7].Muteahhit.str(), QStringLiteral("Müteahhit A.Ş."));
    EXPECT_TRUE(d.YapiBilgisiAlindi);

    // Closing by the frame is VAZGEÇ, whatever the last answer was.
    whenShown(&w, [&] { w.close(); });
    EXPECT_FALSE(YapiBilgileriAl(w, d, true));
    EXPECT_EQ(d.CfgKayit.DatDosyaAdi.str(), QStringLiteral("bina.dat"));
}

TEST_F(RefdataPencereTest, TheCompanyWindowAndTheReportNumber) {
    d.CfgKayit.CokluGrafik = QStringLiteral("1");
    d.CfgKayit.FirmaAdi1 = QStringLiteral("Lab");
    TFirmaBilgi w(d, dialogs);
    whenShown(&w, [&] {
        EXPECT_EQ(w.NFirmaAdi1->text(), QStringLiteral("Lab"));
        EXPECT_TRUE(w.NCokluGrafik->isChecked());
        EXPECT_EQ(w.NBRNNU->maxLength(), 20);
        w.NFirmaAdi1->setText(QStringLiteral("Yeni Lab"));
        w.NBRNNU->setText(QStringLiteral("12345678901"));
        w.NCokluGrafik->setChecked(false);
        QTest::mouseClick(w.FVazgec, Qt::LeftButton);
    });
    EXPECT_FALSE(FirmaBilgileri1Click(w, d));
    EXPECT_EQ(d.CfgKayit.FirmaAdi1.str(), QStringLiteral("Lab"));
    EXPECT_EQ(d.CfgKayit.CokluGrafik.str(), QStringLiteral("0"));
    whenShown(&w, [&] {
        w.NBRNNU->setText(QStringLiteral("12345678901"));
        QTest::mouseClick(w.FTamam, Qt::LeftButton);
    });
    EXPECT_TRUE(FirmaBilgileri1Click(w, d));
    EXPECT_EQ(d.Cekme_Calisan.BRN_2.str(), QStringLiteral("1"));
    whenShown(&w, [&] { w.close(); });
    EXPECT_FALSE(FirmaBilgileri1Click(w, d));

    TRapTar r(d, dialogs);
    d.KTSKayit[1][2].KayitDolu = 1;
    d.KTSKayit[2][2].KayitDolu = 1;
    d.KTSKayit[3][2].KayitDolu = 1;
    whenShown(&r, [&] {
        r.RaporNumarasi->setText(QStringLiteral("2024/77"));
        QTest::mouseClick(r.RapTamam, Qt::LeftButton);
    });
    EXPECT_TRUE(RapNumClick(r, d));
    EXPECT_EQ(d.KTSKayit[1][2].RaporNumarasi.str(), QStringLiteral("2024/77"));
    EXPECT_EQ(d.KTSKayit[2][2].RaporNumarasi.str(), QStringLiteral("2024/77"));
    EXPECT_TRUE(d.KTSKayit[3][2].RaporNumarasi.empty());
    whenShown(&r, [&] { r.close(); });
    EXPECT_FALSE(RapNumClick(r, d));
}

// The row highlighted in the material window at SEÇ is the one the specimen window starts with,
// not the table's first row: 12.7 of A615M Grade 420 (0.994 kg/m nominal, 94 % of it the minimum
// 0.934), 16.0 of a tube grade for the anchor-bolt window (its inner diameter 10.0 with it).
TEST_F(RefdataPencereTest, TheRowPickedInTheMaterialWindowIsTheSpecimenWindowsRow) {
    MalzemeDosyasi m = BaslangicMalzemeleri({u'.', u','});
    MalzemeRecord boru = BosMalzeme();
    boru.MalzemeAdi = QStringLiteral("Ankraj");
    boru.NumuneTip = NumuneTipBit::Ibobulon;
    boru.Cap[1] = {12, 8, 0.5, 0};
    boru.Cap[2] = {16, 10, 0.9, 0};
    m.kayitlar.push_back(boru);
    const QString yol = yaz(QStringLiteral("celik.mlz"), MalzemeDosyasiIcerigi(m));
    struct Durum {
        const char* malzeme;
        int satir; // 0-based row of the window's table
        Byte tip;
        QString cap, ikinci;
    };
    const Durum durumlar[] = {
        {"A615M Grade 420", 1, TestTipleri::ASTM_A615M, "12.7", "0.934"},
        {"Ankraj", 1, TestTipleri::TS708_IBOB, "16.0", "10.0"},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.malzeme);
        auto d2 = std::make_unique<Definitions>();
        d2->CfgKayit.MalzemeDosyaAdi = QStringLiteral("celik.mlz");
        d2->MalzemeDosyaAdi = yol;
        d2->Cekme_Calisan.TestTipi = c.tip;
        TMalzemeBilgiAl w(*d2, dialogs);
        whenShown(&w, [&] {
            w.NMalzemeAdi->setCurrentIndex(w.NMalzemeAdi->findText(QString::fromLatin1(c.malzeme)));
            w.NBoyutTablosu->setCurrentCell(c.satir, 0);
            QTest::mouseClick(w.BTamam, Qt::LeftButton);
        });
        ASSERT_TRUE(MalzemeBilgileriAl(w, *d2, dialogs, false));
        if (c.tip == TestTipleri::TS708_IBOB) {
            setup::ui::TIboBilgiAl n(*d2, dialogs);
            n.FormActivate();
            EXPECT_EQ(n.NDisCap->currentText(), c.cap);
            EXPECT_EQ(n.NIcCap->text(), c.ikinci);
        } else {
            setup::ui::TCekmeBilgiAl n(*d2, dialogs);
            n.FormActivate();
            EXPECT_EQ(n.NAnmaCapiB->currentText(), c.cap);
            EXPECT_EQ(n.NStdKutlemin->text(), c.ikinci);
        }
        // Shown again, the material window highlights the row the working record holds.
        whenShown(&w, [&] {
            EXPECT_EQ(w.NBoyutTablosu->currentRow(), c.satir);
            w.close();
        });
        EXPECT_FALSE(MalzemeBilgileriAl(w, *d2, dialogs, false));
    }
}

// The report date is checked at Tamam: a day that does not exist keeps the window open with a
// message naming the field.
TEST_F(RefdataPencereTest, TheReportWindowRefusesADayThatDoesNotExist) {
    TRapTar r(d, dialogs);
    whenShown(&r, [&] {
        r.RaporTarihi->setText(QStringLiteral("32.13.2026"));
        QTest::mouseClick(r.RapTamam, Qt::LeftButton);
        EXPECT_TRUE(r.isVisible());
        EXPECT_EQ(dialogs.shown.last(), QStringLiteral("Mesaj: Rapor tarihi: geçersiz tarih (gün.ay.yıl)"));
        r.RaporTarihi->setText(QStringLiteral("31.12.2026"));
        QTest::mouseClick(r.RapTamam, Qt::LeftButton);
    });
    EXPECT_TRUE(RapNumClick(r, d));
    EXPECT_EQ(d.Cekme_Calisan.RaporTarihi.str(), QStringLiteral("31.12.2026"));
}

// The report window speaks the program's language: caption, labels, buttons and the date message.
TEST_F(RefdataPencereTest, TheReportWindowSpeaksTheProgramsLanguage) {
    struct Case {
        int dil;
        const char *baslik, *numara, *tarih, *tamam, *vazgec, *mesaj;
    };
    const Case cases[] = {
        {1, "Rapor", "Rapor numarası", "Rapor tarihi", "Tamam", "Vazgeç",
         "Mesaj: Rapor tarihi: geçersiz tarih (gün.ay.yıl)"},
        {2, "Report", "Report number", "Report date", "Ok", "Cancel",
         "Mesaj: Report date: invalid date (day.month.year)"},
    };
    TRapTar r(d, dialogs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dil);
        d.DilSecenek = c.dil;
        whenShown(&r, [&] {
            EXPECT_EQ(r.windowTitle(), QString::fromUtf8(c.baslik));
            EXPECT_EQ(r.LRaporNumarasi->text(), QString::fromUtf8(c.numara));
            EXPECT_EQ(r.LRaporTarihi->text(), QString::fromUtf8(c.tarih));
            EXPECT_EQ(r.RapTamam->text(), QString::fromUtf8(c.tamam));
            EXPECT_EQ(r.RapVazgec->text(), QString::fromUtf8(c.vazgec));
            r.RaporTarihi->setText(QStringLiteral("32.13.2026"));
            QTest::mouseClick(r.RapTamam, Qt::LeftButton);
            EXPECT_EQ(dialogs.shown.last(), QString::fromUtf8(c.mesaj));
            QTest::mouseClick(r.RapVazgec, Qt::LeftButton);
        });
        EXPECT_FALSE(RapNumClick(r, d));
    }
}

TEST(RefdataAnaPencereTest, MenuItemsOpenTheWindowsAndTheMainWindowShowsWhatTheyTook) {
    QTemporaryDir klasor;
    auto d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    app::ui::TKTS812AppForm form(*d, dialogs, std::make_unique<platform::MemoryPort>(), klasor.path());
    form.FormActivate();
    ReferansPencereleri pencereler(*d, dialogs, &form);
    app::ui::RefdataBagla(form, pencereler);
    form.NTS708_DemirCekme->setChecked(true);
    form.BTestSecClick();

    TFirmaBilgi* f = pencereler.FirmaBilgi;
    whenShown(f, [&] {
        f->NDemirCekme_TabName->setText(QStringLiteral("Çekme Deneyleri"));
        QTest::mouseClick(f->FTamam, Qt::LeftButton);
    });
    form.FirmaBilgileri1->trigger();
    EXPECT_EQ(form.TabControl1Tabs->tabText(0), QStringLiteral("Çekme Deneyleri"));
    EXPECT_EQ(d->CfgKayit.TestSekme0.str(), QStringLiteral("Çekme Deneyleri"));

    ASSERT_TRUE(dosyaYaz(klasor.filePath("celik.mlz"), mlzBaslik() + malzeme("B420C", 8)));
    d->CfgKayit.MalzemeDosyaAdi = QStringLiteral("celik.mlz");
    d->MalzemeDosyaAdi = klasor.filePath("celik.mlz");
    TMalzemeBilgiAl* m = pencereler.MalzemeBilgiAl;
    whenShown(m, [&] { QTest::mouseClick(m->BTamam, Qt::LeftButton); });
    form.CelikBilgileri->trigger();
    EXPECT_EQ(form.NCalisan_Edit[4]->text(), QStringLiteral("B420C"));
    EXPECT_EQ(d->Cekme_Calisan.Mlz.Cap[1].Boyut1, 8.0);

    // A building chosen shows its owner and address at once, before any test is placed.
    ASSERT_TRUE(dosyaYaz(klasor.filePath("bina.dat"), KayitBayt(207).str(0, "KTS812_V5_Config").bytes() +
                                                          yapi("Ahmet", "Yol 1", "Denetim AS")));
    d->CfgKayit.DatDosyaAdi = QStringLiteral("bina.dat");
    TYapiBilgi* y = pencereler.YapiBilgi;
    y->DatDosyaAdi = klasor.filePath("bina.dat");
    whenShown(y, [&] {
        y->NSahibi->setCurrentIndex(1);
        y->NAdresi->setCurrentIndex(0);
        QTest::mouseClick(y->DbTamam, Qt::LeftButton);
    });
    form.YapiBilgileri->trigger();
    EXPECT_EQ(form.NCalisan_Edit[1]->text(), QStringLiteral("Ahmet"));
    EXPECT_EQ(form.NCalisan_Edit[2]->text(), QStringLiteral("Yol 1"));
    EXPECT_EQ(form.NCalisan_Edit[5]->text(), QStringLiteral("Denetim AS"));
}
