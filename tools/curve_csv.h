#pragma once
// A force-extension curve recorded elsewhere (another press, a spreadsheet), as kts-tool
// evaluate-curve reads it: two numeric columns, force in N and extension in mm, one sample a line.
// The separator is a comma, a semicolon or a tab, taken from the first data line; with a semicolon
// or a tab the numbers may use a decimal comma, as spreadsheets in a Turkish or German locale write
// them. A first line that is not two numbers is a heading. Blank lines are skipped.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace kts::tools {

// More data lines than this are refused: the stored curves hold 5000 samples, and a file many
// times longer is more likely a wrong file than a test.
inline constexpr int CurveCsvMaxLines = 100000;

struct CurveCsv {
    std::vector<std::int32_t> force;     // N, rounded
    std::vector<std::int32_t> extension; // µm, rounded
    // When the content was refused: the 1-based line it was refused at (0 for the file as a whole)
    // and why.
    int errorLine = 0;
    QString error;

    bool ok() const { return error.isEmpty(); }
    // "FILE:LINE: why" (or "FILE: why"), for the one message line.
    QString message(const QString& file) const;
};

CurveCsv ReadCurveCsv(const QByteArray& content);

} // namespace kts::tools
