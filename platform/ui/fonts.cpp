#include "platform/ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace kts::platform::ui {
namespace {

struct Mapping {
    const char* windows;
    const char* candidates[4]; // the first installed one wins
    QFont::StyleHint hint;
};

// Liberation Sans (Arial widths) stands in for Tahoma and MS Sans Serif: close enough in width
// that texts fit the cells and panels laid out for them. A monospaced family for Courier New.
const Mapping kMappings[] = {
    {"Tahoma", {"Liberation Sans", "DejaVu Sans", "Noto Sans", "Arial"}, QFont::SansSerif},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans", "Noto Sans", "Arial"}, QFont::SansSerif},
    {"Arial", {"Liberation Sans", "DejaVu Sans", "Noto Sans", "Arial"}, QFont::SansSerif},
    {"Courier New",
     {"Liberation Mono", "DejaVu Sans Mono", "Noto Sans Mono", "Courier New"},
     QFont::TypeWriter},
    // The reports name the Turkish-code-page variant of Courier New, and some texts plain Courier.
    {"Courier New tur",
     {"Liberation Mono", "DejaVu Sans Mono", "Noto Sans Mono", "Courier New"},
     QFont::TypeWriter},
    {"Courier", {"Liberation Mono", "DejaVu Sans Mono", "Noto Sans Mono", "Courier New"}, QFont::TypeWriter},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif", "Noto Serif", "Times New Roman"}, QFont::Serif},
};

const Mapping& mappingFor(const QString& windowsFamily) {
    for (const Mapping& m : kMappings)
        if (windowsFamily.compare(QLatin1String(m.windows), Qt::CaseInsensitive) == 0) return m;
    return kMappings[0];
}

} // namespace

QString FontFamily(const QString& windowsFamily) {
    const Mapping& m = mappingFor(windowsFamily);
    const QStringList installed = QFontDatabase::families();
    for (const char* c : m.candidates) {
        const QString name = QLatin1String(c);
        if (installed.contains(name, Qt::CaseInsensitive)) return name;
    }
    return QLatin1String(m.candidates[0]); // Qt's own matching picks the nearest then
}

static QFont makeFont(const QString& windowsFamily, bool bold) {
    QFont f(FontFamily(windowsFamily));
    f.setStyleHint(mappingFor(windowsFamily).hint);
    f.setBold(bold);
    return f;
}

QFont PixelFont(const QString& windowsFamily, int pixelSize, bool bold) {
    QFont f = makeFont(windowsFamily, bold);
    f.setPixelSize(pixelSize > 0 ? pixelSize : 11);
    return f;
}

QFont PointFont(const QString& windowsFamily, int pointSize, bool bold) {
    QFont f = makeFont(windowsFamily, bold);
    f.setPointSize(pointSize > 0 ? pointSize : 8);
    return f;
}

} // namespace kts::platform::ui
