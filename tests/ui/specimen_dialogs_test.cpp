// The specimen windows offscreen: their worked examples, their refusals, the result flag, and the
// specimen table's file commands.
#include "platform/scripted_dialogs.h"
#include "setup/specimen_table.h"
#include "setup/ui/bukme_bilgi_al.h"
#include "setup/ui/cekme_bilgi_al.h"
#include "setup/ui/hasir_kaynak_d_bilgi_al.h"
#include "setup/ui/ibo_bilgi_al.h"
#include "setup/ui/iso8981_bilgi_al.h"
#include "setup/ui/iso8982_bilgi_al.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace kts;
using namespace kts::setup::ui;
using Cevap = kts::platform::Dialogs::Cevap;

namespace {

template <typename Pencere> std::unique_ptr<NumuneDialogu> Yap(Definitions& d, platform::Dialogs& dialogs) {
    return std::make_unique<Pencere>(d, dialogs);
}

class SpecimenDialogs : public ::testing::Test {
protected:
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;

    // A round-bar grade whose table has a gap: rows 1, 2 and 4 in use.
    void SetUp() override {
        MalzemeRecord& m = d->Malzeme_Calisan;
        m.MalzemeAdi = QStringLiteral("B420C");
        m.Akma = QStringLiteral("420");
        m.Cekme = QStringLiteral("500");
        m.NumuneTip = 1;
        m.Cap[1] = {10, 0, 0.617, 0};
        m.Cap[2] = {12, 0, 0.888, 0};
        m.Cap[4] = {20, 16, 2.466, 0};
        d->Cekme_Calisan.Mlz = m;
        d->Hasir_Calisan.Mlz = m;
    }
    bool CekmeAyni(const KayitData& k) const { return std::memcmp(&k, &d->Cekme_Calisan, sizeof k) == 0; }

    // The window up and active, so that the focus moves as the operator moves it.
    static void Ac(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // The operator leaves the focused field for `hedef`; the check of the field left has run.
    static void Gec(QWidget* hedef, Qt::FocusReason neden = Qt::TabFocusReason) {
        hedef->setFocus(neden);
        QCoreApplication::processEvents();
    }
    // Types `metin` into the window's field named `ad`.
    static void Yaz(QWidget& w, const char* ad, const char* metin) {
        QWidget* alan = w.findChild<QWidget*>(QString::fromLatin1(ad));
        ASSERT_NE(alan, nullptr) << ad;
        if (auto* e = qobject_cast<QLineEdit*>(alan)) e->setText(QString::fromUtf8(metin));
        if (auto* k = qobject_cast<QComboBox*>(alan)) k->setEditText(QString::fromUtf8(metin));
    }
    // Valid entries in every checked field of the tensile window (nominal 12: table row 2).
    static void GecerliDoldur(TCekmeBilgiAl& w) {
        w.NAnmaCapiB->setCurrentIndex(1);
        w.NKutleB->setText("0.888");
        w.NIlkBoy->setText("200");
        w.NSonBoy->setText("");
    }
};

TEST_F(SpecimenDialogs, TensileWindowComputesAndRefuses) {
    TCekmeBilgiAl w(*d, dialogs);
    d->Cekme_Calisan.Kirilma = 7;
    w.BIndex = 4;
    w.FormActivate();
    EXPECT_EQ(w.windowTitle(), "Çelik çekme bilgi al   Test 4");
    EXPECT_EQ(w.NKirilmaAlgilama->currentText(), "30");
    EXPECT_EQ(w.NAnmaCapiB->count(), 3);
    w.NAnmaCapiB->setCurrentIndex(2); // 20.0: table row 4, not 3
    EXPECT_EQ(w.NStdKutlemin->text(), "2.466");

    // An empty nominal diameter is refused; the working record and the grade stay as they were.
    auto once = std::make_unique<KayitData>(d->Cekme_Calisan);
    w.NAnmaCapiB->setEditText("");
    w.NKutleB->setText("0.617");
    w.NIlkBoy->setText("200");
    w.BTamamClick();
    EXPECT_FALSE(w.Sonuc);
    EXPECT_EQ(dialogs.shown.last(), "Mesaj: Anma çapı Geçersiz Sayı");
    EXPECT_TRUE(CekmeAyni(*once));
    w.NAnmaCapiB->setEditText("0");
    w.BTamamClick();
    EXPECT_EQ(dialogs.shown.last(), "Mesaj: Anma çapı: sıfır´dan büyük olmalıdır");
    w.NIlkBoy->setText("");
    w.NAnmaCapiB->setCurrentIndex(1);
    w.BTamamClick();
    EXPECT_EQ(dialogs.shown.last(), "Mesaj: İlk boy boş bırakılamaz");
    EXPECT_FALSE(w.Sonuc);

    w.NIlkBoy->setText("200");
    w.NStdAkma->setText("999");
    dialogs.evetHayirCevaplari = {true}; // 10.01 mm from 0.617 kg/m is 17 % under the nominal 12: asked
    w.BTamamClick();
    ASSERT_TRUE(w.Sonuc);
    const KayitData& C = d->Cekme_Calisan;
    EXPECT_NEAR(C.KesitB, 113.09724, 1e-9);
    EXPECT_EQ(C.DayanimBoleni, C.KesitB);
    EXPECT_EQ(w.NNumuneCapiB->text(), "10.01");
    EXPECT_EQ(C.Kirilma, 30u);
    EXPECT_EQ(C.YuklemeHizi, 10.0); // the rate shown is the rate stored
    EXPECT_EQ(C.IlkBoy, 200);
    EXPECT_EQ(C.Mlz.Akma.str(), "999");
    EXPECT_EQ(d->Malzeme_Calisan.Akma.str(), "420"); // the chosen grade keeps its limit
    EXPECT_EQ(C.KayitDolu, KayitKuruldu);

    // A new showing starts unconfirmed; a close by the frame is VAZGEÇ.
    w.FormActivate();
    w.show();
    w.close();
    EXPECT_FALSE(w.Sonuc);
}

TEST_F(SpecimenDialogs, RectangularSectionTakesItsMassFromAAndB) {
    d->Malzeme_Calisan.NumuneTip = 2 | 0x8000;
    TCekmeBilgiAl w(*d, dialogs);
    w.FormActivate();
    w.NAnmaCapiB->setEditText("20"); // a first, b after it
    w.NNumuneCapiB->setText("5");
    w.NIlkBoy->setText("100");
    w.BTamamClick();
    ASSERT_TRUE(w.Sonuc) << dialogs.shown.join("\n").toStdString();
    EXPECT_EQ(d->Cekme_Calisan.KesitB, 100);
    EXPECT_NEAR(d->Cekme_Calisan.KutleB, 0.785, 1e-12);
    EXPECT_EQ(d->Cekme_Calisan.NumuneSekli, 2);
}

TEST_F(SpecimenDialogs, AnchorBoltAndTubeSections) {
    TIboBilgiAl w(*d, dialogs);
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_IBOB;
    w.FormActivate();
    w.NDisCap->setCurrentIndex(2);
    EXPECT_EQ(w.NIcCap->text(), "16.0");
    w.NKutleB->setText("2.5");
    w.NIlkBoy->setText("300");
    w.BTamamClick();
    ASSERT_TRUE(w.Sonuc);
    EXPECT_NEAR(d->Cekme_Calisan.KesitB, 314.159, 1e-9);
    EXPECT_EQ(d->Cekme_Calisan.DayanimBoleni, 1.0);

    // A tension test of a tubular grade is stressed over the ring.
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    d->Cekme_Calisan.Mlz.NumuneTip = 4;
    w.FormActivate();
    w.NDisCap->setCurrentIndex(2);
    w.NKutleB->setText("2.5");
    w.NIlkBoy->setText("300");
    w.BTamamClick();
    ASSERT_TRUE(w.Sonuc);
    EXPECT_NEAR(d->Cekme_Calisan.KesitB, 3.14159 / 4 * (400 - 256), 1e-9);
    EXPECT_EQ(d->Cekme_Calisan.DayanimBoleni, d->Cekme_Calisan.KesitB);
}

TEST_F(SpecimenDialogs, BendAndMeshWeldWindows) {
    TBukmeBilgiAl b(*d, dialogs);
    b.FormActivate();
    b.NMaxDeplasman->setText("");
    b.BTamamClick();
    EXPECT_EQ(dialogs.shown.last(), "Mesaj: Max. Deplasman boş bırakılamaz");
    b.NMaxDeplasman->setText("on iki");
    b.BTamamClick();
    EXPECT_EQ(dialogs.shown.last(), "Mesaj: Max. Deplasman: Geçersiz Sayı");
    b.NMaxDeplasman->setText("12");
    b.NAnmaCapiB->setCurrentIndex(1);
    b.BTamamClick();
    ASSERT_TRUE(b.Sonuc);
    EXPECT_EQ(d->Cekme_Calisan.IlkBoy, 12.0);
    EXPECT_EQ(d->Cekme_Calisan.KullanimYeri.str(), "12");
    EXPECT_EQ(d->Cekme_Calisan.NumuneCapiB, 12);
    EXPECT_NEAR(d->Cekme_Calisan.KesitB, 113.09724, 1e-9);

    THasirKaynakDBilgiAl h(*d, dialogs);
    d->Hasir_Calisan.YuklemeHizi = 25;
    d->Hasir_Calisan.Kirilma = 90;
    h.FormActivate();
    EXPECT_EQ(h.NYuklemeHizi->currentText(), "80");
    EXPECT_EQ(h.NKirilmaAlgilama->currentText(), "30");
    h.NYuklemeHizi->setCurrentText("50");
    h.NAnmaCapiB->setCurrentIndex(0);
    d->Malzeme_Calisan.Cap[1].Boyut1 = 8;
    h.NMalzemeSinifiChange();
    EXPECT_EQ(h.NAnmaCapiB->currentText(), "8.0");
    h.BTamamClick();
    ASSERT_TRUE(h.Sonuc);
    EXPECT_NEAR(d->Hasir_Calisan.KesitB, 50.265482448, 1e-8);
    EXPECT_EQ(d->Hasir_Calisan.YuklemeHizi, 50);
    EXPECT_NEAR(d->Hasir_Calisan.YuklemeKuvveti, 41.88790204, 1e-8);
}

TEST_F(SpecimenDialogs, NutWindowNeedsItsProofLoadAndHoldTime) {
    TISO8982BilgiAl w(*d, dialogs);
    w.BIndex = 2;
    w.FormActivate();
    EXPECT_EQ(w.windowTitle(), "ISO 898-2 SOMUN BİLGİLERİ   Test 2");
    EXPECT_EQ(w.NBeklemeSuresi->text(), "15");
    EXPECT_EQ(w.NYuklemeHizi->currentText(), "3");
    w.BTamamClick();
    EXPECT_EQ(dialogs.shown.last(), "Mesaj: Test kuvveti boş bırakılamaz");
    w.NTestKuvveti->setText("0");
    w.BTamamClick();
    EXPECT_EQ(dialogs.shown.last(), "Mesaj: Test kuvveti: sıfır´dan büyük olmalıdır");
    EXPECT_FALSE(w.Sonuc);
    w.NTestKuvveti->setText("52.5");
    w.BTamamClick();
    ASSERT_TRUE(w.Sonuc);
    EXPECT_EQ(d->Cekme_Calisan.DayanimBoleni, 52500);
    EXPECT_EQ(d->Cekme_Calisan.DayanimCarpani, 15);
    EXPECT_EQ(d->Cekme_Calisan.YuklemeHizi, 3);
    w.FormActivate();
    EXPECT_EQ(w.NTestKuvveti->text(), "52.50");
}

TEST_F(SpecimenDialogs, SpecimenTableWindowAndItsButtonsStayOnA1366By768Screen) {
    TISO8981BilgiAl w(*d, dialogs);
    w.show();
    const QRect ekran(0, 0, 1366, 768);
    // The window with room for its title bar, and each button where the laid-out window puts it.
    EXPECT_TRUE(ekran.contains(w.geometry().adjusted(0, -30, 0, 0)))
        << w.geometry().x() << "," << w.geometry().y() << " " << w.width() << "x" << w.height();
    for (QPushButton* b : {w.yTamam, w.yVazgec})
        EXPECT_TRUE(ekran.contains(
            QRect(b->mapToGlobal(QPoint(0, 0)) - w.mapToGlobal(QPoint(0, 0)) + w.pos(), b->size())))
            << b->text().toStdString();
}

TEST_F(SpecimenDialogs, SpecimenTableWindowTakesARowAndSavesOnlyWhereItMay) {
    QTemporaryDir klasor;
    d->CfgFileName = klasor.filePath("kts812.cfg");
    TISO8981BilgiAl w(*d, dialogs);
    w.FormActivate();
    EXPECT_EQ(w.NYuklemeHizi->currentText(), "15");
    const QStringList satir = {"1",  "M12x80", "8.8", "", "", "12", "84.3", "",
                               "80", "0.888",  "",    "", "", "12", "9"};
    for (int c = 0; c < 15; ++c)
        w.NumuneTablosu_->item(3, c)->setText(satir[c]);
    EXPECT_TRUE(w.yDosyaDegisti);

    // TAMAM asks to save the edited table; a cancelled save dialog writes nothing.
    dialogs.ucluCevaplar = {Cevap::Evet};
    dialogs.kaydedilecekler = {""};
    w.yTamamClick();
    EXPECT_EQ(dialogs.shown.last(), "Mesaj: Tablodan bir numune satırı seçin");
    EXPECT_TRUE(QDir(klasor.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(w.Sonuc);

    w.Mouse_sat = 3 + 2;
    dialogs.ucluCevaplar = {Cevap::Hayir};
    w.yTamamClick();
    ASSERT_TRUE(w.Sonuc) << dialogs.shown.join("\n").toStdString();
    EXPECT_EQ(d->Cekme_Calisan.IlkBoy, 80);
    EXPECT_DOUBLE_EQ(d->Cekme_Calisan.KesitB, 84.3);
    EXPECT_EQ(d->Cekme_Calisan.YuklemeHizi, 15);

    // Saving over a material file is refused; a new name gets the table's own extension.
    const QString malzeme = klasor.filePath("celik.mlz");
    QFile f(malzeme);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(QByteArray(1416, 'M')) == 1416);
    f.close();
    dialogs.kaydedilecekler = {malzeme};
    dialogs.ucluCevaplar = {Cevap::Evet};
    EXPECT_FALSE(w.DosyaKaydet());
    EXPECT_TRUE(dialogs.shown.last().startsWith("Hata: " + malzeme));
    EXPECT_EQ(QFileInfo(malzeme).size(), 1416);
    dialogs.kaydedilecekler = {klasor.filePath("tablo")};
    ASSERT_TRUE(w.DosyaKaydet());
    EXPECT_EQ(QFileInfo(klasor.filePath("tablo.nmt")).size(), 500 * 101);

    // VAZGEÇ with an unsaved edit asks; Vazgeç keeps the window open.
    w.NumuneTablosu_->item(7, 1)->setText("M8x40");
    w.Sonuc = true;
    dialogs.ucluCevaplar = {Cevap::Vazgec};
    w.yVazgecClick();
    EXPECT_TRUE(w.Sonuc);
    dialogs.ucluCevaplar = {Cevap::Hayir};
    w.yVazgecClick();
    EXPECT_FALSE(w.Sonuc);
    EXPECT_TRUE(dialogs.ucluCevaplar.empty());

    TISO8981BilgiAl yeni(*d, dialogs);
    ASSERT_TRUE(yeni.DosyaAc(klasor.filePath("tablo.nmt")));
    EXPECT_EQ(yeni.NumuneTablosu_->item(3, 1)->text(), "M12x80");
    EXPECT_FALSE(yeni.yDosyaDegisti);
}

// Each checked field of the tensile window is checked when the operator leaves it, with its message,
// and the focus goes back to it; moving to TAMAM or VAZGEÇ does not check (TAMAM checks them all).
TEST_F(SpecimenDialogs, LeavingATensileFieldChecksIt) {
    TCekmeBilgiAl w(*d, dialogs);
    w.FormActivate();
    Ac(w);
    struct Durum {
        const char* ne;
        QWidget* alan;
        std::function<void()> yaz;
        QStringList mesajlar;
    };
    const auto metin = [](QLineEdit* e, const char* t) {
        return [e, t] { e->setText(QString::fromUtf8(t)); };
    };
    const Durum durumlar[] = {
        {"mass not a number", w.NKutleB, metin(w.NKutleB, "abc"), {"Mesaj: Kütle: Geçersiz Sayı"}},
        {"mass empty", w.NKutleB, metin(w.NKutleB, ""), {"Mesaj: Kütle: Boş bırakılamaz"}},
        {"mass zero", w.NKutleB, metin(w.NKutleB, "0"), {"Mesaj: Kütle: sıfır´dan büyük olmalıdır"}},
        {"mass valid", w.NKutleB, metin(w.NKutleB, "0.900"), {}},
        // 12.74 × √99999 = 4028.72 mm against a nominal 12 mm: accepted with a warning.
        {"mass implausible",
         w.NKutleB,
         metin(w.NKutleB, "99999"),
         {"Mesaj: Numune çapı 4028.72 mm, Anma çapı 12.0 mm değerinden yüzde 10'dan fazla farklı: Kütle "
          "değerini kontrol edin."}},
        {"first length empty", w.NIlkBoy, metin(w.NIlkBoy, ""), {"Mesaj: İlk boy boş bırakılamaz"}},
        {"first length not a number", w.NIlkBoy, metin(w.NIlkBoy, "2oo"), {"Mesaj: İlk boy: Geçersiz Sayı"}},
        {"final length not a number", w.NSonBoy, metin(w.NSonBoy, "x"), {"Mesaj: Son boy: Geçersiz Sayı"}},
        {"final length below the first",
         w.NSonBoy,
         metin(w.NSonBoy, "150"),
         {"Mesaj: Son boy: ilk boydan kısa olamaz"}},
        {"final length above the first", w.NSonBoy, metin(w.NSonBoy, "230"), {}},
        {"nominal diameter empty",
         w.NAnmaCapiB,
         [&w] { w.NAnmaCapiB->setEditText(""); },
         {"Mesaj: Anma çapı Geçersiz Sayı"}},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ne);
        GecerliDoldur(w);
        Gec(c.alan);
        dialogs.shown.clear();
        c.yaz();
        Gec(w.NKullanimYeri);
        EXPECT_EQ(dialogs.shown, c.mesajlar);
        const bool reddedildi = !c.mesajlar.isEmpty() && !QByteArray(c.ne).endsWith("implausible");
        EXPECT_EQ(c.alan->hasFocus(), reddedildi);
    }

    // Towards TAMAM or VAZGEÇ nothing is checked on the way.
    for (QWidget* dugme : {static_cast<QWidget*>(w.BTamam), static_cast<QWidget*>(w.BVazgec)}) {
        GecerliDoldur(w);
        Gec(w.NKutleB);
        dialogs.shown.clear();
        w.NKutleB->setText("abc");
        Gec(dugme, Qt::MouseFocusReason);
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("\n").toStdString();
    }
    w.close();
}

// The implausible and the impossible at TAMAM: a final length below the first one is refused, an
// implausible mass needs the operator's yes.
TEST_F(SpecimenDialogs, TamamRefusesTheImpossibleAndAsksAboutTheImplausible) {
    TCekmeBilgiAl w(*d, dialogs);
    w.FormActivate();
    GecerliDoldur(w);
    w.NSonBoy->setText("150");
    w.BTamamClick();
    EXPECT_FALSE(w.Sonuc);
    EXPECT_EQ(dialogs.shown.last(), "Mesaj: Son boy: ilk boydan kısa olamaz");

    w.NSonBoy->setText("");
    w.NKutleB->setText("99999");
    dialogs.evetHayirCevaplari = {false, true};
    w.BTamamClick();
    EXPECT_FALSE(w.Sonuc);
    EXPECT_TRUE(dialogs.shown.last().startsWith("EvetHayir: Uyarı|Numune çapı 4028.72 mm"));
    EXPECT_TRUE(dialogs.shown.last().endsWith("\rYine de kaydedilsin mi?"));
    EXPECT_EQ(d->Cekme_Calisan.KutleB, 0.0);
    w.BTamamClick();
    ASSERT_TRUE(w.Sonuc);
    EXPECT_EQ(d->Cekme_Calisan.KutleB, 99999.0);
}

// A prefilled field is selected when the operator enters it: typing replaces the previous
// specimen's text instead of appending to it ("W1W2").
TEST_F(SpecimenDialogs, EnteringAPrefilledFieldSelectsItsText) {
    d->Cekme_Calisan.KayitDolu = KayitKuruldu; // a test set up before: its fields are filled
    d->Cekme_Calisan.NumunePaketNo = QStringLiteral("W1");
    d->Cekme_Calisan.KullanimYeri = QStringLiteral("Kolon");
    TCekmeBilgiAl w(*d, dialogs);
    w.FormActivate();
    Ac(w);
    for (QLineEdit* e : {w.NNumunePaketNo, w.NKullanimYeri}) {
        SCOPED_TRACE(e->objectName().toStdString());
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        QCoreApplication::processEvents();
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClicks(e, "W2");
        EXPECT_EQ(e->text(), "W2");
    }
    w.close();
}

// A finished test's dimensions can be corrected; only its loading rate stays as the press ran it.
TEST_F(SpecimenDialogs, AFinishedTestKeepsOnlyItsLoadingRate) {
    for (const Byte dolu : {Byte(KayitKuruldu), Byte(KayitKuruldu | KayitBasladi | KayitBitti)}) {
        SCOPED_TRACE(int(dolu));
        d->Cekme_Calisan.KayitDolu = dolu;
        d->Cekme_Calisan.AnmaCapiB = 12;
        d->Cekme_Calisan.KutleB = 0.888;
        d->Cekme_Calisan.IlkBoy = 100;
        TCekmeBilgiAl w(*d, dialogs);
        w.FormActivate();
        EXPECT_TRUE(w.NIlkBoy->isEnabled());
        EXPECT_TRUE(w.NKutleB->isEnabled());
        EXPECT_TRUE(w.NAnmaCapiB->isEnabled());
        EXPECT_TRUE(w.NSonBoy->isEnabled());
        EXPECT_EQ(w.NYuklemeHizi->isEnabled(), !(dolu & KayitBitti));
    }
}

// A new test takes the last test's settings but not its specimen: the number and the mass start
// empty, and the window opens with the focus on the specimen number. A test set up before keeps
// its own.
TEST_F(SpecimenDialogs, ANewTestStartsWithoutTheLastSpecimenAndFocusesItsNumber) {
    struct Durum {
        const char* pencere;
        Byte dolu;
        const char *numara, *kutle;
    };
    const Durum durumlar[] = {
        {"tensile", 0, "", ""},
        {"tensile", KayitKuruldu, "W7", "0.900"},
        {"anchor bolt", 0, "", ""},
        {"anchor bolt", KayitKuruldu, "W7", "0.900"},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(std::string(c.pencere) + " " + std::to_string(c.dolu));
        d->Cekme_Calisan.KayitDolu = c.dolu;
        d->Cekme_Calisan.NumunePaketNo = QStringLiteral("W7");
        d->Cekme_Calisan.KutleB = 0.9;
        d->Cekme_Calisan.AnmaCapiB = 12;
        const bool ibo = std::string(c.pencere) == "anchor bolt";
        std::unique_ptr<NumuneDialogu> w;
        QLineEdit *numara = nullptr, *kutle = nullptr;
        if (ibo) {
            auto* p = new TIboBilgiAl(*d, dialogs);
            numara = p->NNumunePaketNo;
            kutle = p->NKutleB;
            w.reset(p);
        } else {
            auto* p = new TCekmeBilgiAl(*d, dialogs);
            numara = p->NNumunePaketNo;
            kutle = p->NKutleB;
            w.reset(p);
        }
        QString gorulenNumara, gorulenKutle;
        QWidget* odak = nullptr;
        QTimer::singleShot(0, w.get(), [&] {
            QCoreApplication::processEvents();
            gorulenNumara = numara->text();
            gorulenKutle = kutle->text();
            odak = w->focusWidget();
            w->BVazgecClick();
        });
        EXPECT_FALSE(w->Goster(1, 3));
        EXPECT_EQ(gorulenNumara, QString::fromLatin1(c.numara));
        EXPECT_EQ(gorulenKutle, QString::fromLatin1(c.kutle));
        EXPECT_EQ(odak, numara) << (odak ? odak->objectName().toStdString() : std::string("none"));
        EXPECT_EQ(d->Cekme_Calisan.NumunePaketNo.str(), "W7"); // a cancelled window changes nothing
    }
}

// Every number field a window's TAMAM reads: a refusal there shows that field's message, puts the
// focus on that field, and neither the working record nor the result flag changes.
TEST_F(SpecimenDialogs, EachRefusedFieldTakesTheFocusAndNothingIsStored) {
    using Girdiler = std::vector<std::pair<const char*, const char*>>; // field, text
    struct Pencere {
        std::unique_ptr<NumuneDialogu> (*yap)(Definitions&, platform::Dialogs&);
        Girdiler gecerli; // valid entries in every checked field
        Cardinal numuneTip = 1;
        bool hasir = false;
    };
    const Pencere cekme{&Yap<TCekmeBilgiAl>,
                        {{"NAnmaCapiB", "12.0"}, {"NKutleB", "0.888"}, {"NIlkBoy", "200"}}};
    const Pencere dortgen{
        &Yap<TCekmeBilgiAl>, {{"NAnmaCapiB", "20"}, {"NNumuneCapiB", "5"}, {"NIlkBoy", "100"}}, 2 | 0x8000};
    const Pencere ibo{&Yap<TIboBilgiAl>, {{"NDisCap", "20.0"}, {"NKutleB", "2.5"}, {"NIlkBoy", "300"}}};
    const Pencere bukme{&Yap<TBukmeBilgiAl>, {{"NMaxDeplasman", "12"}, {"NAnmaCapiB", "12.0"}}};
    const Pencere hasir{&Yap<THasirKaynakDBilgiAl>, {}, 1, true};
    const Pencere somun{&Yap<TISO8982BilgiAl>, {{"NTestKuvveti", "52.5"}}};
    struct Durum {
        const Pencere& pencere;
        const char* alan; // the field's object name
        const char* metin;
        const char* mesaj;
    };
    const Durum durumlar[] = {
        {cekme, "NKutleB", "", "Kütle: Boş bırakılamaz"},
        {cekme, "NKutleB", "0,9", "Kütle: Geçersiz Sayı"},
        {cekme, "NIlkBoy", "0", "İlk boy: sıfır´dan büyük olmalıdır"},
        {cekme, "NSonBoy", "x", "Son boy: Geçersiz Sayı"},
        {cekme, "NSonBoy", "150", "Son boy: ilk boydan kısa olamaz"},
        {cekme, "NAnmaCapiB", "", "Anma çapı Geçersiz Sayı"},
        {dortgen, "NAnmaCapiB", "a", "Boyut Boyut1: Geçersiz Sayı"},
        {dortgen, "NNumuneCapiB", "", "Boyut Boyut2  boş bırakılamaz"},
        {dortgen, "NNumuneCapiB", "-5", "Boyut2: sıfır´dan büyük olmalıdır"},
        {ibo, "NDisCap", "abc", "Dış çap: Geçersiz Sayı"},
        {ibo, "NKutleB", "0", "Kütle: sıfır´dan büyük olmalıdır"},
        {ibo, "NIlkBoy", "", "İlk boy boş bırakılamaz"},
        {bukme, "NMaxDeplasman", "", "Max. Deplasman boş bırakılamaz"},
        {bukme, "NAnmaCapiB", "0", "Anma çapı: sıfır´dan büyük olmalıdır"},
        {bukme, "NMandrelCapi", "x", "Mandrel çapı: Geçersiz Sayı"},
        {bukme, "NBukmeAcisi", "200", "Bükme açısı: 180'e kadar bir derece"},
        {hasir, "NAnmaCapiB", "", "Boyuna teçhizat Anma çapı: boş bırakılamaz"},
        {somun, "NTestKuvveti", "abc", "Test Kuvveti: Geçersiz Sayı"},
        {somun, "NBeklemeSuresi", "0", "Bekleme süresi: sıfır´dan büyük olmalıdır"},
    };
    // A window of kind `p` with valid entries in every checked field.
    const auto hazirla = [this](const Pencere& p) {
        d = std::make_unique<Definitions>();
        SetUp();
        d->Malzeme_Calisan.NumuneTip = p.numuneTip;
        if (p.hasir) // a grade with no diameters: the lists stay empty
            for (CapKutleBoy& r : d->Malzeme_Calisan.Cap)
                r.Boyut1 = 0;
        std::unique_ptr<NumuneDialogu> w = p.yap(*d, dialogs);
        w->FormActivate();
        for (const auto& [alan, metin] : p.gecerli)
            Yaz(*w, alan, metin);
        return w;
    };
    const auto tamam = [this](NumuneDialogu& w) {
        Ac(w);
        Gec(w.findChild<QWidget*>(QStringLiteral("NNumunePaketNo")));
        dialogs.shown.clear();
        w.findChild<QPushButton*>(QStringLiteral("BTamam"))->click();
        QCoreApplication::processEvents();
    };
    // Without the bad entry each window is confirmed (the case's field alone refuses).
    for (const Pencere* p : {&cekme, &dortgen, &ibo, &bukme, &somun}) {
        std::unique_ptr<NumuneDialogu> w = hazirla(*p);
        tamam(*w);
        EXPECT_TRUE(w->Sonuc) << dialogs.shown.join(u'\n').toStdString();
        w->close();
    }
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(std::string(c.alan) + " \"" + c.metin + "\"");
        std::unique_ptr<NumuneDialogu> w = hazirla(c.pencere);
        const KayitData* calisan = c.pencere.hasir ? &d->Hasir_Calisan : &d->Cekme_Calisan;
        auto once = std::make_unique<KayitData>(*calisan);
        Yaz(*w, c.alan, c.metin);
        tamam(*w);
        EXPECT_EQ(dialogs.shown.join(u'\n').toStdString(), std::string("Mesaj: ") + c.mesaj);
        QWidget* odak = QApplication::focusWidget();
        EXPECT_EQ(odak ? odak->objectName().toStdString() : std::string("none"), c.alan);
        EXPECT_FALSE(w->Sonuc);
        EXPECT_EQ(std::memcmp(once.get(), calisan, sizeof *once), 0);
        w->close();
    }
}

// The English refusals of the bend window read as English (the rectangular bar's sides are its
// dimensions "a" and "b").
TEST_F(SpecimenDialogs, BendWindowRefusesInEnglish) {
    struct Durum {
        Cardinal numuneTip;
        bool ikinci; // the second dimension's field
        const char* metin;
        const char* mesaj;
    };
    const Durum durumlar[] = {
        {1, false, "", "Mesaj: Nominal diameter cannot be blank"},
        {1, false, "abc", "Mesaj: Nominal diameter: invalid number"},
        {2, false, "", "Mesaj: Dimension \"a\" cannot be blank"},
        {2, false, "abc", "Mesaj: Invalid dimension \"a\""},
        {2, true, "", "Mesaj: Dimension \"b\" cannot be blank"},
        {2, true, "abc", "Mesaj: Invalid dimension \"b\""},
    };
    d->DilSecenek = 2;
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.mesaj);
        d->Malzeme_Calisan.NumuneTip = c.numuneTip;
        d->Cekme_Calisan.Mlz.NumuneTip = c.numuneTip;
        TBukmeBilgiAl b(*d, dialogs);
        b.FormActivate();
        if (c.ikinci) {
            b.NNumuneCapiB->setEnabled(true);
            b.NNumuneCapiB->setText(QString::fromLatin1(c.metin));
            EXPECT_FALSE(b.NNumuneCapiBExit());
        } else {
            b.NAnmaCapiB->setEditText(QString::fromLatin1(c.metin));
            EXPECT_FALSE(b.NAnmaCapiBExit());
        }
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_EQ(dialogs.shown.last(), QString::fromUtf8(c.mesaj));
    }
}

} // namespace
