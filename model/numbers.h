#pragma once
// Numbers as the operator reads and types them: the locale's decimal and thousands separators,
// fixed patterns "0", "0.0", "0.00", "0.000", rounding half away from zero.
#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace kts {

struct Ayiraclar {
    QChar ondalik = u'.';  // decimal separator
    QChar binler = u',';   // thousands separator
};

// The separators of the user's locale (QLocale::system()).
Ayiraclar SistemAyiraclari();

// Formats `value` by a pattern of the form "0", "0.0", "0.00", "0.000" (the number of zeros after
// the point is the number of decimals), or "#,##0.00" style patterns with a thousands group.
QString FormatFloat(const QString& pattern, double value, const Ayiraclar& a);
// The whole number that FormatFloat("0", value) shows, read back: half away from zero on the
// value's 15 significant digits, so that 12801.499999999998 (12801.5 as it reads) gives 12802.
// A value that is not finite is returned as it is.
double RoundAsFormatted(double value);
// Decimal text of an integer as the program writes it into files and frames ("-12", "5000").
QString IntToStr(long long value);

// Reads operator input: optional sign, digits and the locale's decimal separator, an optional
// exponent; surrounding blanks are ignored. Thousands separators are not accepted (so "1.000" in a
// decimal-comma locale is refused, not read as one). Returns nothing for empty or non-numeric text.
std::optional<double> StrToFloat(const QString& text, const Ayiraclar& a);
// Reads a whole decimal number ("  12", "-3"); nothing for other text.
std::optional<long long> StrToInt(const QString& text);

// A date as a record keeps it (10 characters): the locale's short date format when it fits, else
// "dd.MM.yyyy", so that no locale leaves a cut date ("13 Dec 202") on a test or a report.
QString KisaTarih(const QDate& gun, const QLocale& yerel);
QString KisaTarih(const QDate& gun); // in the user's locale

} // namespace kts
