#pragma once
// The printed page as the reports see it: an A4 portrait sheet in fixed logical dots.
//
// Every report lays its page out in `Canvas::Dpi` dots per inch, counted from the top-left corner of
// the paper (full-page coordinates, no printer margins). The implementation that draws to a printer,
// a PDF file or a preview scales its painter to the device, so a page looks the same at 300, 600 or
// 1200 dpi and in the PDF, and fixed-dot offsets in the layout keep their size in millimetres.
//
// Colours are Windows colour numbers (blue * 65536 + green * 256 + red), as the chart and `Graph.Renk`
// keep them. Font sizes are in points. Text is placed by the top-left corner of its line box (the
// line's full height, ascent plus descent, from `y`).
//
// Implementations: `PainterCanvas` (platform/painter_canvas.h: QPainter on a printer, a PDF writer or
// an image) and `RecordingCanvas` (platform/recording_canvas.h: the list of operations, for tests).
#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace kts::platform {

class Canvas {
public:
    // The one logical resolution of every report page.
    static constexpr int Dpi = 600;
    // A4 portrait, 210 mm x 297 mm, in logical dots (whole dots, rounded down).
    static constexpr int PageWidth = 4960;
    static constexpr int PageHeight = 7015;

    // Millimetres to logical dots, rounded down (the frame and logo sizes of the reports).
    static constexpr int Mm(double mm) { return static_cast<int>(mm * Dpi / 25.4); }

    static constexpr int Black = 0x000000;
    static constexpr int White = 0xFFFFFF;

    virtual ~Canvas() = default;

    // Dots per inch of the page layout: always `Dpi`, whatever the device.
    int dpiX() const { return Dpi; }
    int dpiY() const { return Dpi; }
    int pageWidth() const { return PageWidth; }
    int pageHeight() const { return PageHeight; }

    // --- the page
    // Starts the (one-page) job with its title. False when the device cannot be started (no printer,
    // PDF file not writable); `errorText()` says why. Drawing before a successful begin is ignored.
    virtual bool beginPage(const QString& title) = 0;
    // Ends the job and sends it out. False when the output failed; `errorText()` says why.
    virtual bool endPage() = 0;
    // The cause of the last failure, in plain words (empty when none).
    virtual QString errorText() const = 0;

    // --- font: family as the reports name it ("Courier New tur", "Courier New"); the implementation
    // maps it to an installed family. Size in points, at least 1.
    virtual void setFont(const QString& family, int pointSize, bool bold) = 0;
    virtual void setFontSize(int pointSize) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setFontColor(int windowsColor) = 0;
    virtual QString fontFamily() const = 0;
    virtual int fontSize() const = 0;
    virtual bool fontBold() const = 0;
    virtual int fontColor() const = 0;

    // --- pen (lines) and brush (picture and rectangle backgrounds); width in logical dots, at least 1
    virtual void setPen(int windowsColor, int width) = 0;
    virtual int penColor() const = 0;
    virtual int penWidth() const = 0;
    // A clear brush leaves what is below; a solid one fills rectangles.
    virtual void setBrush(int windowsColor, bool solid) = 0;

    // --- measuring, in logical dots with the current font
    virtual int textWidth(const QString& text) const = 0;
    virtual int textHeight(const QString& text) const = 0;

    // --- drawing
    // Text with its line box's top-left corner at (x, y), in the font colour, on no background.
    virtual void text(int x, int y, const QString& text) = 0;
    virtual void line(int x0, int y0, int x1, int y1) = 0;
    // Connected segments through the points in order (nothing for fewer than two points).
    virtual void polyline(const QList<QPoint>& points) = 0;
    // A rectangle outlined with the pen and filled with the brush.
    virtual void rectangle(const QRect& rect) = 0;
    // The picture in `fileName` stretched into `target`. False, drawing nothing, when the file is
    // missing or not a readable picture.
    virtual bool picture(const QRect& target, const QString& fileName) = 0;

    // --- the document: a named text that a PDF keeps in its document information (a signed
    // certificate's QR text, under "KTS812Certificate"); the other outputs have no place for it. The
    // value is printable ASCII without parentheses or backslashes.
    virtual void setDocumentText(const QByteArray& key, const QByteArray& value) {
        (void)key;
        (void)value;
    }
};

} // namespace kts::platform
