#pragma once
// The one place where the program's font families are chosen. The windows were laid out for
// Windows fonts (Tahoma, Courier New, MS Sans Serif) that a Linux desktop does not have; each is
// mapped to the nearest installed family, with fallbacks.
#include <QFont>
#include <QString>

namespace kts::platform::ui {

// The installed family to use for a Windows family name ("Tahoma", "Courier New",
// "MS Sans Serif", ...). Unknown names map to the program's sans-serif family.
QString FontFamily(const QString& windowsFamily);

// A font of the family for `windowsFamily`, sized in pixels (the windows give most sizes so).
QFont PixelFont(const QString& windowsFamily, int pixelSize, bool bold = false);
// The same, sized in points.
QFont PointFont(const QString& windowsFamily, int pointSize, bool bold = false);

// The fonts the windows use most.
inline QFont Tahoma(int pixelSize, bool bold = false) {
    return PixelFont(QStringLiteral("Tahoma"), pixelSize, bold);
}
inline QFont CourierNew(int pixelSize, bool bold = false) {
    return PixelFont(QStringLiteral("Courier New"), pixelSize, bold);
}
inline QFont MsSansSerif(int pixelSize, bool bold = false) {
    return PixelFont(QStringLiteral("MS Sans Serif"), pixelSize, bold);
}

} // namespace kts::platform::ui
