// What the archive window shows, without the window: the CSV of a list in both kinds of locale, the
// history's rows in the locale's numbers and the program's words, and the data of a grade's plot
// (points, limits and axes) from entries whose values are written here by hand.
#include "app/archive_view.h"

#include <gtest/gtest.h>

using namespace kts;
using namespace kts::app;

namespace {

// An archived rebar test with its verdicts as the archive keeps them (measured value and limit per
// property).
archive::TestEntry Giris(const QString& numune, const QString& sinif, QDate gun, const QString& saat,
                         double Re, double Rm, const QString& ReSiniri = QStringLiteral("420"),
                         const QString& RmSiniri = QStringLiteral("500")) {
    archive::TestEntry e;
    e.identity = numune;
    e.workbook = QStringLiteral("/is/2024/mart.kts");
    e.testType = QStringLiteral("@");
    e.testTypeName = QStringLiteral("TS 708 DEMİR ÇEKME");
    e.testDate = gun;
    e.testTime = saat;
    e.specimen = numune;
    e.grade = sinif;
    e.diameter = 12;
    e.owner = QStringLiteral("AYŞE YILMAZ");
    e.reportNumber = QStringLiteral("R-15");
    e.verdict = QStringLiteral("conforms");
    e.verdicts =
        QStringLiteral("[{\"property\":\"Re\",\"bound\":\"min\",\"measured\":%1,\"limit\":\"%2\","
                       "\"verdict\":\"conforms\"},{\"property\":\"Rm\",\"bound\":\"min\",\"measured\":%3,"
                       "\"limit\":\"%4\",\"verdict\":\"conforms\"}]")
            .arg(Re)
            .arg(ReSiniri)
            .arg(Rm)
            .arg(RmSiniri)
            .toUtf8();
    // The elongation only in the evaluator's values: the CSV takes it from there.
    e.evaluation = R"({"A":{"value":20.5,"method":"final-length"}})";
    return e;
}

} // namespace

TEST(ArchiveViewTest, CsvTakesTheLocalesSeparatorsAndQuotesWhatHoldsThem) {
    archive::TestEntry e = Giris(QStringLiteral("N1"), QStringLiteral("B420C"), {2024, 3, 12},
                                 QStringLiteral("10:01:00"), 471.254, 540.5);
    e.diameter = 12.5;
    e.owner = QStringLiteral("KAYA, AYŞE; \"ORTAK\"");
    struct Durum {
        QChar ondalik;
        int dil;
        const char* baslik;
        const char* satir;
    };
    const Durum durumlar[] = {
        {u',', 1,
         "Tarih;Deney;Numune;Sınıf;Çap (mm);Yapı sahibi;Rapor no;Karar;Çalışma kitabı;Re (N/mm²);Rm "
         "(N/mm²);A (%)",
         "12.03.2024;TS 708 DEMİR ÇEKME;N1;B420C;12,5;\"KAYA, AYŞE; "
         "\"\"ORTAK\"\"\";R-15;UYGUN;/is/2024/mart.kts;"
         "471,25;540,50;20,50"},
        {u'.', 2,
         "Date,Test,Specimen,Grade,Diameter (mm),Owner,Report no.,Verdict,Workbook,Re (N/mm²),Rm (N/mm²),A "
         "(%)",
         "12.03.2024,TS 708 DEMİR ÇEKME,N1,B420C,12.5,\"KAYA, AYŞE; "
         "\"\"ORTAK\"\"\",R-15,CONFORMS,/is/2024/mart.kts,"
         "471.25,540.50,20.50"},
    };
    for (const Durum& c : durumlar) {
        Definitions d;
        d.DecimalSeparator = c.ondalik;
        d.DilSecenek = c.dil;
        const QByteArray csv = ArsivCsv({e}, d);
        ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
        const QString metin = QString::fromUtf8(csv.mid(3));
        EXPECT_EQ(metin, QString::fromUtf8(c.baslik) + QStringLiteral("\r\n") + QString::fromUtf8(c.satir) +
                             QStringLiteral("\r\n"))
            << c.dil;
    }
}

TEST(ArchiveViewTest, HistoryRowsInTheLocalesNumbersAndTheProgramsWords) {
    archive::HistoryEntry h;
    h.at = QDateTime(QDate(2024, 3, 12), QTime(9, 30, 5)).toUTC();
    h.field = QStringLiteral("final-length");
    h.oldValue = QStringLiteral("240");
    h.newValue = QStringLiteral("250.5");
    h.cause = QStringLiteral("final-length");
    h.osUser = QStringLiteral("ayse");
    h.programVersion = QStringLiteral("V5");
    Definitions d;
    d.DecimalSeparator = u',';
    EXPECT_EQ(GecmisSatiri(h, d), (QStringList{"12.03.2024 09:30:05", "Son boy", "240", "250,5",
                                               "son boy girildi", "ayse", "V5"}));
    d.DilSecenek = 2;
    d.DecimalSeparator = u'.';
    h.field = QStringLiteral("verdict");
    h.oldValue = QStringLiteral("conforms");
    h.newValue = QStringLiteral("does-not-conform");
    h.cause = QStringLiteral("manual-yield");
    EXPECT_EQ(GecmisSatiri(h, d), (QStringList{"12.03.2024 09:30:05", "Verdict", "CONFORMS",
                                               "DOES NOT CONFORM", "manual yield", "ayse", "V5"}));
    // A name this program does not know yet is shown as it is, not dropped.
    EXPECT_EQ(AlanAdi(QStringLiteral("hardness"), 1), "hardness");
}

TEST(ArchiveViewTest, PlotOfAGradeTakesItsDatedTestsInTimeOrderWithTheNewestLimits) {
    const std::vector<archive::TestEntry> liste = {
        Giris("N3", "B420C", {2024, 3, 3}, "10:00:00", 470, 590, "430", "510"),
        Giris("X1", "B500C", {2024, 3, 2}, "10:00:00", 700, 800), // another grade
        Giris("N1", "B420C", {2024, 3, 1}, "10:00:00", 450, 560),
        Giris("N2", "B420C", {}, "10:00:00", 999, 999), // no date: nowhere on a time axis
    };
    const SinifGrafigi g = SinifGrafigiOf(liste, QStringLiteral("B420C"));
    ASSERT_EQ(g.noktalar.size(), 2u);
    EXPECT_EQ(g.noktalar[0].numune, "N1");
    EXPECT_EQ(g.noktalar[0].an, QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    EXPECT_EQ(g.noktalar[0].Re, 450);
    EXPECT_EQ(g.noktalar[0].Rm, 560);
    EXPECT_EQ(g.noktalar[1].numune, "N3");
    EXPECT_EQ(g.noktalar[1].Re, 470);
    EXPECT_EQ(g.noktalar[1].Rm, 590);
    // The limits of the newest test (N3), not those of the first in the list's order.
    EXPECT_EQ(g.ReMin, 430);
    EXPECT_EQ(g.RmMin, 510);
    // Values 430..590 between whole fifties; half a day before the first test and after the last.
    EXPECT_EQ(g.altDeger, 400);
    EXPECT_EQ(g.ustDeger, 600);
    EXPECT_EQ(g.ilkAn, QDateTime(QDate(2024, 2, 29), QTime(22, 0)));
    EXPECT_EQ(g.sonAn, QDateTime(QDate(2024, 3, 3), QTime(22, 0)));

    // A grade the list does not hold: nothing to draw, no axes made up.
    EXPECT_TRUE(SinifGrafigiOf(liste, QStringLiteral("S420")).noktalar.empty());
}
