#include "model/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kts;

TEST(FormatFloat, PatternsRoundingAndSeparators) {
    const Ayiraclar dot{u'.', u','};
    const Ayiraclar comma{u',', u'.'};
    struct Case {
        const char* pattern;
        double v;
        const char* withDot;
        const char* withComma;
    };
    const Case cases[] = {
        {"0.00", 572.9577, "572.96", "572,96"},
        {"0.00", 1.3642, "1.36", "1,36"},
        {"0.0", 2.25, "2.3", "2,3"},       // half away from zero
        {"0.0", -2.25, "-2.3", "-2,3"},
        {"0.00", 1.005, "1.01", "1,01"},   // as it reads, not its binary neighbour
        {"0.000", 0.0005, "0.001", "0,001"},
        {"0", 2.5, "3", "3"},
        {"0", -0.4, "0", "0"},             // no "-0"
        {"0.00", 0, "0.00", "0,00"},
        {"0.0", 99.96, "100.0", "100,0"},
        {"0.00", 1234567.891, "1234567.89", "1234567,89"},
        {"#,##0.00", 1234567.891, "1,234,567.89", "1.234.567,89"},
        {"#,##0", 999.5, "1,000", "1.000"},
        {"0.000", 45000.0 / 78.54, "572.956", "572,956"},
        {"00.00", 8, "08.00", "08,00"},    // every 0 before the point is a digit shown
        {"00.00", 12.5, "12.50", "12,50"},
        {"00.00", 125.5, "125.50", "125,50"},
        {"00.0", -3.25, "-03.3", "-03,3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFloat(c.pattern, c.v, dot), c.withDot) << c.pattern << " " << c.v;
        EXPECT_EQ(FormatFloat(c.pattern, c.v, comma), c.withComma) << c.pattern << " " << c.v;
    }
}

TEST(RoundAsFormatted, GivesTheWholeNumberThatThePatternZeroShows) {
    const Ayiraclar dot{u'.', u','};
    // Halves as they read, including those a double holds just below the half.
    for (double v : {25603.0 / 200 * 100, 402.0 / 400 * 100, 30653.0 / 100 / (302.0 / 100) * 100, 2.5,
                     -2.5, 0.4, -0.4, 1e15 + 0.5, 57295.7797, 0.0}) {
        const double r = RoundAsFormatted(v);
        EXPECT_EQ(QString::number(r, 'f', 0), FormatFloat("0", v, dot)) << v;
        EXPECT_EQ(r, std::trunc(r)) << v;
    }
    EXPECT_EQ(RoundAsFormatted(25603.0 / 200 * 100), 12802);
    EXPECT_EQ(RoundAsFormatted(402.0 / 400 * 100), 101);
    EXPECT_EQ(RoundAsFormatted(-2.5), -3);
    EXPECT_TRUE(std::isnan(RoundAsFormatted(std::nan(""))));
}

TEST(StrToFloat, ReadsTheLocalesDecimalMarkAndRefusesTheRest) {
    const Ayiraclar dot{u'.', u','};
    const Ayiraclar comma{u',', u'.'};
    EXPECT_EQ(StrToFloat("12.5", dot), 12.5);
    EXPECT_EQ(StrToFloat(" -12.5 ", dot), -12.5);
    EXPECT_EQ(StrToFloat("12,5", comma), 12.5);
    EXPECT_EQ(StrToFloat("7", comma), 7.0);
    EXPECT_EQ(StrToFloat("1e3", dot), 1000.0);
    for (const char* bad : {"", "  ", "abc", "12a", "1.000,5", "--1", ".", "1,5"})
        EXPECT_FALSE(StrToFloat(bad, dot).has_value()) << bad;
    for (const char* bad : {"12.5", "1.000", "x"}) EXPECT_FALSE(StrToFloat(bad, comma).has_value()) << bad;

    EXPECT_EQ(StrToInt(" 22 "), 22);
    EXPECT_EQ(StrToInt("-3"), -3);
    EXPECT_FALSE(StrToInt("2.0").has_value());
    EXPECT_FALSE(StrToInt("").has_value());
}

// A record keeps 10 characters of a date: a locale whose short date is longer gets dd.MM.yyyy
// instead of a date cut in the middle of its year.
TEST(KisaTarih, FitsTheTenCharactersOfARecord) {
    const QDate gun(2026, 12, 13);
    EXPECT_EQ(KisaTarih(gun, QLocale(QLocale::Turkish, QLocale::Turkey)), "13.12.2026");
    EXPECT_EQ(KisaTarih(gun, QLocale(QLocale::English, QLocale::UnitedKingdom)), "13/12/2026");
    const QLocale c = QLocale::c();
    ASSERT_GT(c.toString(gun, QLocale::ShortFormat).size(), 10); // "13 Dec 2026"
    EXPECT_EQ(KisaTarih(gun, c), "13.12.2026");
}
