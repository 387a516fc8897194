// BAŞLA and the press's verification record: the missing record told once, the overdue press
// refused without a reason and the reason kept with the test, a specimen below the verified range
// warned and marked. The forces are worked by hand: a 12 mm bar of 113.1 mm² of a grade with
// Rm ≥ 550 N/mm² is expected to reach 113.1 · 550 = 62 205 N; a 6 mm bar of 28.3 mm², 15 565 N.
#include "platform/scripted_dialogs.h"
#include "run/cihaz_denetimi.h"
#include "tests/support/presses.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kts;

namespace {

eval::Equipment pres(QDate due) {
    eval::Equipment eq = fixtures::Press4711();
    eq.ranges[0].verified = due.addYears(-1);
    eq.ranges[0].due = due;
    return eq;
}

struct Zemin {
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    std::vector<eval::Equipment> kayitlar;
    QString secilen;
    run::CihazDenetimi denetim{dialogs, [this] { return kayitlar; }, [this] { return secilen; }};

    explicit Zemin(double kesit = 113.1) {
        d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
        d->DecimalSeparator = u'.';
        d->Test.Tab = 1;
        d->Test.Index = 3;
        KayitData& R = d->KTSKayit[1][3];
        R.KayitDolu = KayitKuruldu;
        R.TestTipi = TestTipleri::TS708_Demir;
        R.KesitB = kesit;
        R.Mlz.Cekme = QStringLiteral("550");
    }
    KayitData& R() { return d->KTSKayit[1][3]; }
};

const QDate Bugun(2027, 3, 10);

} // namespace

TEST(CihazDenetimi, NoRecordIsToldOnceAndTheTestStarts) {
    Zemin z;
    // A test the run then refuses (Basladi is not called) tells nothing.
    ASSERT_TRUE(z.denetim.BaslamadanOnce(*z.d, Bugun));
    EXPECT_TRUE(z.dialogs.shown.isEmpty());
    for (int i = 0; i < 3; ++i) {
        const auto k = z.denetim.BaslamadanOnce(*z.d, Bugun);
        ASSERT_TRUE(k);
        EXPECT_TRUE(k->check.noRecord);
        z.denetim.Basladi(*z.d, 1, 3, *k, 0);
    }
    ASSERT_EQ(z.dialogs.shown.size(), 1) << z.dialogs.shown.join(u'\n').toStdString();
    EXPECT_TRUE(z.dialogs.shown[0].contains(QString::fromUtf8("Sonuçlar belirsizlik taşımayacak")));
    EXPECT_TRUE(z.R().Malzeme_KutleMin.str().isEmpty());
    EXPECT_TRUE(z.d->ResultChanges.empty());

    // A press chosen for the station but not in the records: still told, and its number kept.
    Zemin y;
    y.kayitlar = {pres(QDate(2027, 6, 1))};
    y.secilen = QStringLiteral("815");
    const auto k = y.denetim.BaslamadanOnce(*y.d, Bugun);
    ASSERT_TRUE(k && k->check.noRecord);
    y.denetim.Basladi(*y.d, 1, 3, *k, 0);
    EXPECT_TRUE(y.dialogs.shown.value(0).contains(QStringLiteral("815")));
    EXPECT_EQ(y.R().CSeriNo, 815);
}

TEST(CihazDenetimi, OverdueIsRefusedWithoutAReasonAndKeepsIt) {
    Zemin z;
    z.kayitlar = {pres(QDate(2027, 3, 1))}; // the only press: the station's
    z.R().Malzeme_KutleMin = QStringLiteral("x");

    // Cancelled, then a blank reason: refused, and nothing of the record changes.
    z.dialogs.metinler = {std::nullopt, QStringLiteral("   ")};
    EXPECT_FALSE(z.denetim.BaslamadanOnce(*z.d, Bugun));
    EXPECT_FALSE(z.denetim.BaslamadanOnce(*z.d, Bugun));
    ASSERT_EQ(z.dialogs.shown.size(), 3) << z.dialogs.shown.join(u'\n').toStdString();
    EXPECT_TRUE(z.dialogs.shown[0].startsWith(QString::fromUtf8("Metin: Cihaz doğrulaması süresi geçmiş|")));
    EXPECT_TRUE(z.dialogs.shown[0].contains(QStringLiteral("2027-03-01")));
    EXPECT_TRUE(z.dialogs.shown[2].contains(QString::fromUtf8("Neden yazılmadan deney başlatılmaz")));
    EXPECT_EQ(z.R().Malzeme_KutleMin.str(), QStringLiteral("x"));
    EXPECT_TRUE(z.d->ResultChanges.empty());

    // With a reason: it starts, the record keeps the press and the mark, the reason waits for the
    // archive with the test.
    z.dialogs.metinler = {QString::fromUtf8(" Yeni doğrulama 20 Mart'ta ")};
    const auto k = z.denetim.BaslamadanOnce(*z.d, Bugun);
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->check.overdue);
    EXPECT_FALSE(k->check.belowLowerLimit) << "62 kN lies above 20 kN";
    z.denetim.Basladi(*z.d, 1, 3, *k, 1234);
    EXPECT_EQ(z.R().CSeriNo, 4711);
    EXPECT_EQ(z.R().Malzeme_KutleMin.str(), QStringLiteral("G20"));
    ASSERT_EQ(z.d->ResultChanges.size(), 1u);
    const ResultChange& c = z.d->ResultChanges[0];
    EXPECT_EQ(std::tuple(c.page, c.slot, c.field, c.newValue, c.cause, c.atMs),
              std::tuple(1, 3, QStringLiteral("press-verification-overdue"),
                         QString::fromUtf8("Yeni doğrulama 20 Mart'ta"), ResultCause::PressOverdue,
                         qint64(1234)));
    EXPECT_EQ(eval::pressMarkTexts(eval::readPressMark(z.R()), 62205, false),
              QStringList{QString::fromUtf8("Cihaz doğrulaması süresi geçmiş")});

    // In date again: no question, and a restart clears the mark.
    z.kayitlar = {pres(QDate(2028, 3, 1))};
    const auto again = z.denetim.BaslamadanOnce(*z.d, Bugun);
    ASSERT_TRUE(again);
    z.denetim.Basladi(*z.d, 1, 3, *again, 0);
    EXPECT_EQ(z.R().Malzeme_KutleMin.str(), QStringLiteral("-20"));
    EXPECT_EQ(z.dialogs.shown.size(), 4);
}

TEST(CihazDenetimi, BelowTheVerifiedRangeIsWarnedAndMarked) {
    Zemin z(28.3); // a 6 mm bar: 15.6 kN expected, below 20 kN
    z.kayitlar = {pres(QDate(2028, 1, 1)), pres(QDate(2028, 1, 1))};
    z.kayitlar[1].serial = QStringLiteral("815");
    z.secilen = QStringLiteral("0815"); // two presses: the station's choice decides
    z.kayitlar[1].ranges[0].lowerLimitKN = 10;
    auto k = z.denetim.BaslamadanOnce(*z.d, Bugun);
    ASSERT_TRUE(k);
    EXPECT_FALSE(k->check.belowLowerLimit) << "press 815 is verified from 10 kN";
    EXPECT_TRUE(z.dialogs.shown.isEmpty());

    z.secilen = QStringLiteral("4711");
    k = z.denetim.BaslamadanOnce(*z.d, Bugun);
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->check.belowLowerLimit);
    ASSERT_EQ(z.dialogs.shown.size(), 1);
    EXPECT_TRUE(z.dialogs.shown[0].contains(QStringLiteral("(15.6 kN)"))) << z.dialogs.shown[0].toStdString();
    EXPECT_TRUE(z.dialogs.shown[0].contains(QStringLiteral("(20.0 kN)")));
    z.denetim.Basladi(*z.d, 1, 3, *k, 0);
    // The measured maximum force decides afterwards: a bar that broke at 16 kN is flagged.
    EXPECT_EQ(eval::pressMarkFlags(eval::readPressMark(z.R()), 16000),
              QStringList{QStringLiteral("below-verified-lower-limit")});
}

// Started at the press's own panel: nobody was asked, the specimen is already under load. The record
// keeps the press and the check as at BAŞLA, the overdue verification gets its history row with the
// reason that none was asked, and the text to tell comes back instead of a window.
TEST(CihazDenetimi, APanelStartIsCheckedAndMarkedWithoutAsking) {
    Zemin z(28.3); // 15.6 kN expected, below the 20 kN of class 1
    z.kayitlar = {pres(QDate(2027, 3, 1))};
    const QString m = z.denetim.PaneldenBasladi(*z.d, 1, 3, Bugun, 99);
    EXPECT_TRUE(z.dialogs.shown.isEmpty()) << z.dialogs.shown.join(u'\n').toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("2027-03-01"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QString::fromUtf8("presin panelinden başlatıldı"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QString::fromUtf8("doğrulanmış aralığının altında"))) << m.toStdString();
    EXPECT_EQ(z.R().CSeriNo, 4711);
    EXPECT_EQ(z.R().Malzeme_KutleMin.str(), QStringLiteral("G20"));
    ASSERT_EQ(z.d->ResultChanges.size(), 1u);
    EXPECT_EQ(z.d->ResultChanges[0].newValue, QString::fromLatin1(run::PaneldenNedeni));
    EXPECT_EQ(z.d->ResultChanges[0].cause, ResultCause::PressOverdue);

    // A slot that is not set up (the run records such a start aside): nothing.
    Zemin y;
    y.kayitlar = {pres(QDate(2027, 3, 1))};
    y.R().KayitDolu = 0;
    EXPECT_TRUE(y.denetim.PaneldenBasladi(*y.d, 1, 3, Bugun, 0).isEmpty());
    EXPECT_TRUE(y.d->ResultChanges.empty());
}
