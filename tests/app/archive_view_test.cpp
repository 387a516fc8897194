// What the archive window shows, without the window: the CSV of a list in both kinds of locale, the
// history's rows in the locale's numbers and the program's words, and the data of a grade's plot
// (points, limits and axes) from entries whose values are written here by hand.
#include "app/archive_view.h"

#include <gtest/gtest.h>

#include <set>

#include <pwd.h>
#include <unistd.h>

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
         "12.03.2024,TS 708 STEEL TENSION,N1,B420C,12.5,\"KAYA, AYŞE; "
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

// The type of a test in the list is named as the type selection names it, in the program's
// language, also for a type whose records carry no standard text (the bend test); the nut test
// shows no diameter.
TEST(ArchiveViewTest, TypesAreNamedFromTheTestTypesAndOnlyTypesWithADiameterShowOne) {
    struct Durum {
        const char* kod;
        int dil;
        const char* ad;
        double cap;
        const char* capMetni;
    };
    const Durum durumlar[] = {
        {"@", 1, "TS 708 DEMİR ÇEKME", 12, "12"},
        {"@", 2, "TS 708 STEEL TENSION", 12, "12"},
        {"B", 1, "Demir Bükme", 16, "16"},
        {"B", 2, "STEEL BENDING", 16, "16"},
        {"C", 2, "TS 708 ANCHOR BOLT", 20, "20"},
        {"R", 1, "ISO 898-2 SOMUN", 1, ""},
        {"R", 2, "ISO 898-2 NUTS", 1, ""},
        {"P", 1, "TS 4559 HASIR KAYNAK DAYANIMI", 8, "8"},
        {"Z", 1, "Z", 5, "5"}, // a code no type has is shown as it is
    };
    for (const Durum& c : durumlar) {
        archive::TestEntry e;
        e.testType = QString::fromLatin1(c.kod);
        e.diameter = c.cap;
        Definitions d;
        d.DilSecenek = c.dil;
        const QStringList satir = ArsivSatiri(e, d);
        EXPECT_EQ(satir[int(ArsivSutunu::Tip)], QString::fromUtf8(c.ad)) << c.kod << c.dil;
        EXPECT_EQ(satir[int(ArsivSutunu::Cap)], QString::fromUtf8(c.capMetni)) << c.kod << c.dil;
    }
    // The search offers every type of the selection and the mesh test's weld page.
    std::set<QString> kodlar;
    for (const DeneyTipi& t : DeneyTipleri(2)) {
        EXPECT_FALSE(t.ad.isEmpty()) << t.kod.toStdString();
        kodlar.insert(t.kod);
    }
    EXPECT_EQ(kodlar, (std::set<QString>{"@", "C", "S", "B", "A", "P", "Q", "R"}));
}

// History values are rounded as the tables show them: three decimals for a mass, two otherwise,
// without trailing zeros, in the locale's separator; texts stay as they are.
TEST(ArchiveViewTest, HistoryValuesAreRoundedForReading) {
    struct Durum {
        const char* alan;
        const char* deger;
        const char* gosterilen;
    };
    const Durum durumlar[] = {
        {"tensile", "15.8333333333", "15,83"},
        {"tensile", "2.125", "2,13"}, // half away from zero (2.125 is exact in binary)
        {"final-length", "240", "240"},
        {"final-length", "250.50", "250,5"},
        {"mass", "0.88849", "0,888"},
        {"yield", "-0.001", "0"},
        {"specimen", "W-12", "W-12"},
        {"grade", "8.8", "8,8"},
    };
    Definitions d;
    d.DecimalSeparator = u',';
    for (const Durum& c : durumlar) {
        archive::HistoryEntry h;
        h.at = QDateTime(QDate(2024, 3, 12), QTime(9, 30, 5));
        h.field = QString::fromLatin1(c.alan);
        h.oldValue = QString::fromLatin1(c.deger);
        const QStringList satir = GecmisSatiri(h, d);
        EXPECT_EQ(satir[2], QString::fromUtf8(c.gosterilen)) << c.alan << " " << c.deger;
    }
}

// The dates under the plot's time axis: each day once, at most six, the first and last kept.
TEST(ArchiveViewTest, PlotDatesNameEachDayOnce) {
    struct Durum {
        const char* ad;
        QDateTime ilk, son;
        QStringList tarihler;
    };
    const QTime on(10, 0);
    const Durum durumlar[] = {
        // one test day: half a day each side reaches into the day before, which is not named
        {"one day",
         QDateTime(QDate(2024, 3, 11), QTime(22, 0)),
         QDateTime(QDate(2024, 3, 12), QTime(22, 0)),
         {"12.03.2024"}},
        {"three days",
         QDateTime(QDate(2024, 2, 29), QTime(22, 0)),
         QDateTime(QDate(2024, 3, 2), QTime(22, 0)),
         {"01.03.2024", "02.03.2024"}},
        {"four days",
         QDateTime(QDate(2024, 2, 29), on),
         QDateTime(QDate(2024, 3, 3), QTime(22, 0)),
         {"29.02.2024", "01.03.2024", "02.03.2024", "03.03.2024"}},
        // 21 noons: the 1st, 5th, 9th, 13th, 17th and 21st (i * 20 / 5)
        {"three weeks",
         QDateTime(QDate(2024, 3, 1), on),
         QDateTime(QDate(2024, 3, 21), QTime(22, 0)),
         {"01.03.2024", "05.03.2024", "09.03.2024", "13.03.2024", "17.03.2024", "21.03.2024"}},
    };
    for (const Durum& c : durumlar) {
        SinifGrafigi g;
        g.ilkAn = c.ilk;
        g.sonAn = c.son;
        QStringList t;
        for (const TarihEtiketi& e : TarihEtiketleri(g)) {
            t << e.metin;
            EXPECT_GE(e.an, c.ilk) << c.ad;
            EXPECT_LE(e.an, c.son) << c.ad;
        }
        EXPECT_EQ(t, c.tarihler) << c.ad;
    }
}

// A grade without a minimum tensile strength but with a minimum yield and a minimum ratio Rm/Re
// (B420C: 420 and 1.15) draws its Rm limit at their product, 1.15 × 420 = 483.
TEST(ArchiveViewTest, PlotBoundsRmByTheRatioWhenTheGradeGivesNoMinimum) {
    archive::TestEntry e = Giris(QStringLiteral("N1"), QStringLiteral("B420C"), {2024, 3, 1},
                                 QStringLiteral("10:00:00"), 450, 560);
    e.verdicts = R"([{"property":"Re","measured":450,"limit":"420"},)"
                 R"({"property":"Rm","measured":560,"limit":""},)"
                 R"({"property":"Rm/Re","measured":1.24,"limit":"1.15"}])";
    const SinifGrafigi g = SinifGrafigiOf({e}, QStringLiteral("B420C"));
    ASSERT_TRUE(g.RmMin.has_value());
    EXPECT_NEAR(*g.RmMin, 483.0, 1e-9);
    EXPECT_EQ(g.RmReMin, 1.15);
    EXPECT_EQ(g.ReMin, 420);
    EXPECT_EQ(g.altDeger, 400);

    // A grade with its own minimum keeps it.
    const SinifGrafigi h = SinifGrafigiOf({Giris(QStringLiteral("N2"), QStringLiteral("B420C"), {2024, 3, 1},
                                                 QStringLiteral("10:00:00"), 450, 560)},
                                          QStringLiteral("B420C"));
    EXPECT_EQ(h.RmMin, 500);
    EXPECT_FALSE(h.RmReMin.has_value());
}

// The user of a history row is the system's account name, also when no user variable is set (a
// service, a kiosk session).
TEST(ArchiveViewTest, TheArchiveTakesTheAccountNameWithoutUserVariables) {
    const char* adlar[] = {"USER", "USERNAME", "LOGNAME"};
    QByteArray eski[3];
    for (int i = 0; i < 3; ++i) {
        eski[i] = qgetenv(adlar[i]);
        qunsetenv(adlar[i]);
    }
    Definitions d;
    const archive::WorkbookUpdate u = archive::collectUpdate(d, QStringLiteral("/tmp/x.kts"), nullptr);
    for (int i = 0; i < 3; ++i)
        if (!eski[i].isNull()) qputenv(adlar[i], eski[i]);
    const passwd* pw = getpwuid(geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(u.osUser, QString::fromLocal8Bit(pw->pw_name));
}

// The archive's reasons in the window's language, with what they name: the numbers, the fields,
// the kind of the archive's trouble and its own text as the details.
TEST(ArchiveViewTest, ImportReasonsAndArchiveTroubleInBothLanguages) {
    using P = archive::Archive::ImportProblem;
    P kesik;
    kesik.kind = P::Kind::CutShort;
    kesik.numbers = {812, 27};
    P bozuk;
    bozuk.kind = P::Kind::DamagedText;
    bozuk.numbers = {2, 14};
    bozuk.fields = {QStringLiteral("specimen"), QStringLiteral("owner")};
    P yazilamadi;
    yazilamadi.kind = P::Kind::NotApplied;
    yazilamadi.fault = archive::Fault::Locked;
    yazilamadi.detail = QStringLiteral("begin: database is locked");
    P surum;
    surum.kind = P::Kind::Unsupported;
    surum.numbers = {41};
    struct Durum {
        const P* p;
        const char* tr;
        const char* en;
    };
    const Durum durumlar[] = {
        {&kesik, "dosya eksik: son tam kayıttan sonra 812 bayt var; ondan önceki 27 tam kayıt içe aktarıldı",
         "cut short: 812 bytes after the last whole record; the 27 whole records before them were imported"},
        {&bozuk, "sayfa 2 deney 14: numune, yapı sahibi metni bozuk (okunduğu gibi içe aktarıldı)",
         "page 2 slot 14: damaged text in specimen, owner (imported as read)"},
        {&yazilamadi,
         "arşive yazılamadı: arşiv başka bir istasyonca kilitli; biraz sonra yeniden deneyin: begin: "
         "database "
         "is locked",
         "not written to the archive: the archive is locked by another station; try again shortly: begin: "
         "database is locked"},
        {&surum, "41 sürüm kodlu çalışma kitapları okunamıyor", "version code 41 is not supported"},
    };
    for (const Durum& c : durumlar) {
        EXPECT_EQ(IceAktarmaNedeni(*c.p, 1), QString::fromUtf8(c.tr));
        EXPECT_EQ(IceAktarmaNedeni(*c.p, 2), QString::fromUtf8(c.en));
    }
    // A trouble of no known kind is told by the archive's text alone.
    EXPECT_EQ(ArsivHataMesaji(QStringLiteral("Test arşivi açılamadı"), archive::Fault::Other,
                              QStringLiteral("x: y"), 1),
              "Test arşivi açılamadı:\rx: y");
    EXPECT_EQ(ArsivHataMesaji(QStringLiteral("The test archive could not be opened"),
                              archive::Fault::NewerSchema, QStringLiteral("x: version 9"), 2),
              "The test archive could not be opened:\rthe archive was written by a newer version of the "
              "program\rDetails: x: version 9");
}
