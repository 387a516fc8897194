// Reading a curve from elsewhere: the separators and number forms spreadsheets write, and the line
// each refused file is refused at.
#include "tools/curve_csv.h"

#include <gtest/gtest.h>

using namespace kts::tools;

// A heading line, a UTF-8 mark and blank lines yield no samples, as the expected lists show;
// "1234,5" is read as 1234.5 N and expected as 1235.
TEST(CurveCsv, ReadsTheFormsSpreadsheetsWrite) {
    struct Case {
        const char* name;
        QByteArray text;
        // Force in newtons, extension in whole micrometres from the file's millimetres: 0.0026 mm
        // is 2.6 µm and is expected as 3, and −0.001 mm as −1.
        std::vector<std::int32_t> force, extension; // N, µm
    } cases[] = {
        {"commas, no heading", "1000,0.01\n2000,0.02\n", {1000, 2000}, {10, 20}},
        {"semicolons with decimal commas, heading, CRLF",
         "Kuvvet (N);Uzama (mm)\r\n1234,5;0,125\r\n2000;1,0004\r\n",
         {1235, 2000},
         {125, 1000}},
        {"semicolons with decimal points", "5;0.5\n7;0.75\n", {5, 7}, {500, 750}},
        {"tabs with a heading", "F\tdL\n10\t0.0026\n20\t2\n", {10, 20}, {3, 2000}},
        {"tabs with decimal commas, UTF-8 mark, blank lines",
         "\xEF\xBB\xBF"
         "F\tE\n\n1,4\t0,0014\n\n\n",
         {1},
         {1}},
        {"spaces around numbers, a sign, a negative", " -3 , -0.001\n+4,1e-3\n", {-3, 4}, {-1, 1}},
        {"no line end after the last line", "1,2", {1}, {2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveCsv r = ReadCurveCsv(c.text);
        // ASSERT returns from the whole test, so the first case that fails to read ends it; the
        // message, given a file name, tells why.
        ASSERT_TRUE(r.ok()) << r.message("f.csv").toStdString();
        EXPECT_EQ(r.force, c.force);
        EXPECT_EQ(r.extension, c.extension);
    }
}

TEST(CurveCsv, RefusesBadContentAtItsLine) {
    QByteArray uzun = "F,E\n";
    for (int i = 0; i <= CurveCsvMaxLines; ++i)
        uzun += "1,0.001\n";
    struct Case {
        const char* name;
        QByteArray text;
        int line; // 0: the file as a whole
        const char* why;
    } cases[] = {
        {"empty", "", 0, "empty"},
        {"only blank lines", "\r\n \n", 0, "empty"},
        {"only a heading", "Force,Extension\r\n", 0, "no data lines"},
        {"a word among the numbers", "1,2\n3,x\n", 2, "\"x\" is not a number"},
        {"not a number", "1,2\nnan,3\n", 2, "not a number"},
        {"three columns", "1,2\n3,4,5\n", 2, "found 3"},
        {"one column after a heading and a blank line", "F;E\n1;2\n\n3\n", 4, "found 1"},
        {"a comma in a semicolon file", "1;2\r\n3,5\r\n", 2, "found 1"},
        {"a decimal comma in a comma file", "1,2\n3,5,0,5\n", 2, "found 4"},
        {"no separator in the first data line", "heading\n1 2\n", 2, "separated by"},
        {"beyond a sample", "1,2\n1e12,3\n", 2, "beyond"},
        {"extension beyond a sample", "1,2\n1,3e6\n", 2, "beyond"},
        {"too many lines", uzun, CurveCsvMaxLines + 2, "more than 100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveCsv r = ReadCurveCsv(c.text);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.errorLine, c.line);
        EXPECT_TRUE(r.error.contains(QLatin1String(c.why))) << r.error.toStdString();
        // Only a refusal tied to a line puts its number after the file name, as "e.csv:2: "; a
        // refusal of the whole file gives "e.csv: ".
        const QString prefix =
            c.line > 0 ? QStringLiteral("e.csv:%1: ").arg(c.line) : QStringLiteral("e.csv: ");
        EXPECT_TRUE(r.message("e.csv").startsWith(prefix)) << r.message("e.csv").toStdString();
    }
}
