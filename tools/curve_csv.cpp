#include "tools/curve_csv.h"

#include <QByteArrayList>

#include <cmath>
#include <limits>
#include <optional>

namespace kts::tools {

namespace {

// The separator a line uses: a tab or a semicolon wins over a comma, which may then be a decimal
// comma. 0 when the line has none of them.
char separatorOf(const QByteArray& line) {
    if (line.contains('\t')) return '\t';
    if (line.contains(';')) return ';';
    if (line.contains(',')) return ',';
    return 0;
}

std::optional<double> number(QByteArray field, bool decimalComma) {
    field = field.trimmed();
    if (decimalComma) field.replace(',', '.');
    bool ok = false;
    const double v = field.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Both numbers of a line split at `sep`, or nothing when it has not exactly two numeric fields.
std::optional<std::pair<double, double>> pair(const QByteArray& line, char sep) {
    if (sep == 0) return std::nullopt;
    const QList<QByteArray> f = line.split(sep);
    if (f.size() != 2) return std::nullopt;
    const auto a = number(f[0], sep != ','), b = number(f[1], sep != ',');
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

std::optional<std::int32_t> sample(double v) {
    const double r = std::round(v);
    if (!(std::fabs(r) <= std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return std::int32_t(r);
}

QString separatorName(char sep) {
    switch (sep) {
    case '\t':
        return QStringLiteral("tabs");
    case ';':
        return QStringLiteral("semicolons");
    default:
        return QStringLiteral("commas");
    }
}

CurveCsv refused(int line, const QString& why) {
    CurveCsv c;
    c.errorLine = line;
    c.error = why;
    return c;
}

} // namespace

QString CurveCsv::message(const QString& file) const {
    return errorLine > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(errorLine).arg(error)
                         : QStringLiteral("%1: %2").arg(file, error);
}

CurveCsv ReadCurveCsv(const QByteArray& content) {
    QByteArray text = content;
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3); // a spreadsheet's UTF-8 mark
    if (text.trimmed().isEmpty()) return refused(0, QStringLiteral("the file is empty"));

    const QList<QByteArray> lines = text.split('\n');
    CurveCsv c;
    char sep = 0;
    bool first = true;
    int data = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QByteArray line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        if (first) {
            first = false;
            if (!pair(line, separatorOf(line))) continue; // the heading
        }
        if (sep == 0) {
            sep = separatorOf(line);
            if (sep == 0)
                return refused(lineNo, QStringLiteral("expected force and extension separated by a comma, "
                                                      "a semicolon or a tab"));
        }
        if (++data > CurveCsvMaxLines)
            return refused(lineNo, QStringLiteral("more than %1 data lines").arg(CurveCsvMaxLines));
        const QList<QByteArray> fields = line.split(sep);
        if (fields.size() != 2)
            return refused(lineNo, QStringLiteral("expected 2 columns (force N, extension mm) separated by "
                                                  "%1, found %2")
                                       .arg(separatorName(sep))
                                       .arg(fields.size()));
        for (const QByteArray& f : fields) {
            if (!number(f, sep != ','))
                return refused(lineNo,
                               QStringLiteral("\"%1\" is not a number").arg(QString::fromUtf8(f.trimmed())));
        }
        const auto v = pair(line, sep);
        const auto force = sample(v->first);
        const auto extension = sample(v->second * 1000); // mm to µm
        if (!force || !extension)
            return refused(lineNo, QStringLiteral("a value beyond what a sample holds"));
        c.force.push_back(*force);
        c.extension.push_back(*extension);
    }
    if (data == 0) return refused(0, QStringLiteral("no data lines, only a heading"));
    return c;
}

} // namespace kts::tools
