#include "model/numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>

namespace kts {

Ayiraclar SistemAyiraclari() {
    const QLocale loc = QLocale::system();
    Ayiraclar a;
    const QString dec = loc.decimalPoint();
    const QString grp = loc.groupSeparator();
    a.ondalik = dec.isEmpty() ? QChar(u'.') : dec.at(0);
    a.binler = grp.isEmpty() ? QChar(u',') : grp.at(0);
    return a;
}

namespace {

// The digits of |value| rounded to `decimals` places, half away from zero. The value is first taken
// to 15 significant digits, as a double holds them, so that 1.005 rounds to 1.01 as it reads, not to
// 1.00 as its binary neighbour would.
std::string roundedDigits(double value, int decimals, bool* negative) {
    *negative = std::signbit(value);
    const double mag = std::fabs(value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", mag);  // d.dddddddddddddde±XX
    std::string mant;
    mant += buf[0];
    mant.append(buf + 2, 14);
    const int exp = std::atoi(std::strchr(buf, 'e') + 1);
    // Integer digits: mant as a number times 10^(exp-14). Keep `decimals` places.
    const int point = exp + 1;  // digits before the decimal point in mant
    std::string intPart, fracPart;
    if (point > 0) {
        if (point >= int(mant.size())) {
            intPart = mant + std::string(point - mant.size(), '0');
        } else {
            intPart = mant.substr(0, point);
            fracPart = mant.substr(point);
        }
    } else {
        intPart = "0";
        fracPart = std::string(-point, '0') + mant;
    }
    std::string digits = intPart + fracPart.substr(0, std::min<std::size_t>(decimals, fracPart.size()));
    digits += std::string(decimals - (digits.size() - intPart.size()), '0');
    const bool up = int(fracPart.size()) > decimals && fracPart[decimals] >= '5';
    if (up) {
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0)
            ++digits[i];
        else
            digits.insert(digits.begin(), '1');
    }
    // digits holds intPart digits followed by `decimals` fraction digits; strip leading zeros.
    std::size_t lead = 0;
    while (lead + decimals + 1 < digits.size() && digits[lead] == '0') ++lead;
    return digits.substr(lead);
}

} // namespace

QString FormatFloat(const QString& pattern, double value, const Ayiraclar& a) {
    const qsizetype dot = pattern.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(std::count(pattern.begin() + dot + 1, pattern.end(), u'0'));
    const bool group = pattern.contains(u',');
    // Each 0 before the point is a digit always shown: "00.00" of 8 is "08.00".
    const int intZeros = int(std::count(pattern.begin(), dot < 0 ? pattern.end() : pattern.begin() + dot, u'0'));
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    bool negative = false;
    const std::string digits = roundedDigits(value, decimals, &negative);
    std::string intDigits = digits.substr(0, digits.size() - decimals);
    if (int(intDigits.size()) < intZeros) intDigits.insert(0, std::size_t(intZeros) - intDigits.size(), '0');
    const std::string frac = digits.substr(digits.size() - decimals);

    QString out;
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (negative && !zero) out += u'-';
    for (std::size_t i = 0; i < intDigits.size(); ++i) {
        if (group && i > 0 && (intDigits.size() - i) % 3 == 0) out += a.binler;
        out += QChar(intDigits[i]);
    }
    if (decimals > 0) {
        out += a.ondalik;
        out += QString::fromLatin1(frac.data(), qsizetype(frac.size()));
    }
    return out;
}

double RoundAsFormatted(double value) {
    if (!std::isfinite(value)) return value;
    bool negative = false;
    const std::string digits = roundedDigits(value, 0, &negative);
    const double v = std::strtod(digits.c_str(), nullptr);
    return negative && v != 0 ? -v : v;
}

QString IntToStr(long long value) { return QString::number(value); }

std::optional<double> StrToFloat(const QString& text, const Ayiraclar& a) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (a.ondalik != u'.') {
        if (t.contains(u'.')) return std::nullopt;  // a point is not this locale's decimal mark
        t.replace(a.ondalik, u'.');
    }
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!re.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);  // C locale
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> StrToInt(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const long long v = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

QString KisaTarih(const QDate& gun, const QLocale& yerel) {
    const QString s = yerel.toString(gun, QLocale::ShortFormat);
    if (s.size() <= 10) return s;
    return gun.toString(QStringLiteral("dd.MM.yyyy"));
}

QString KisaTarih(const QDate& gun) {
    return KisaTarih(gun, QLocale());
}

} // namespace kts
