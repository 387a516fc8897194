#pragma once
// The page canvas drawn with QPainter: on a printer (also the print preview's), into a PDF file, or
// onto an image. The page is laid out in Canvas::Dpi logical dots and the painter is scaled to the
// device, so every device shows the same page. Fonts are sized in logical dots (points * Dpi / 72)
// without hinting, so text widths measured for the layout do not depend on the device either.
#include "platform/canvas.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QPen>

#include <memory>

class QPrinter;
class QPdfWriter;
class QImage;
class QSaveFile;
class QBuffer;

namespace kts::platform::ui {

// The painter part shared by the three outputs.
class PainterCanvas : public Canvas {
public:
    ~PainterCanvas() override;

    QString errorText() const override { return error_; }

    void setFont(const QString& family, int pointSize, bool bold) override;
    void setFontSize(int pointSize) override;
    void setFontBold(bool bold) override;
    void setFontColor(int windowsColor) override;
    QString fontFamily() const override { return family_; }
    int fontSize() const override { return size_; }
    bool fontBold() const override { return bold_; }
    int fontColor() const override { return fontColor_; }

    void setPen(int windowsColor, int width) override;
    int penColor() const override { return penColor_; }
    int penWidth() const override { return penWidth_; }
    void setBrush(int windowsColor, bool solid) override;

    int textWidth(const QString& text) const override;
    int textHeight(const QString& text) const override;

    void text(int x, int y, const QString& text) override;
    void line(int x0, int y0, int x1, int y1) override;
    void polyline(const QList<QPoint>& points) override;
    void rectangle(const QRect& rect) override;
    bool picture(const QRect& target, const QString& fileName) override;

    // The installed family the canvas uses for a report's family name.
    static QString InstalledFamily(const QString& reportFamily);

protected:
    PainterCanvas();
    // Starts painting on `device` and scales the painter from logical dots to the device.
    bool startPainter(QPaintDevice* device, const QString& cannotStart);
    bool stopPainter();
    bool painting() const { return painter_.isActive(); }
    void setError(const QString& e) { error_ = e; }

private:
    void applyFont();
    void applyPen();

    QPainter painter_;
    QFont font_;
    QString family_ = QStringLiteral("Courier New");
    int size_ = 10;
    bool bold_ = false;
    int fontColor_ = Black;
    int penColor_ = Black;
    int penWidth_ = 1;
    int brushColor_ = Black;
    bool brushSolid_ = false;
    QString error_;
};

// A4 portrait, full page, on a printer or on the printer of a print preview.
class PrinterCanvas : public PainterCanvas {
public:
    explicit PrinterCanvas(QPrinter& printer);
    bool beginPage(const QString& title) override;
    bool endPage() override;

    // Sets the printer to A4 portrait with full-page coordinates (no margins).
    static void PreparePrinter(QPrinter& printer);

    // What went wrong, for a message in the program's language (errorText() stays in English for
    // the logs and the tools).
    enum class Failure { None, NotStarted, NotSent };
    Failure failure() const { return failure_; }
    // The printer's name, empty when none was chosen.
    QString printerName() const;

private:
    QPrinter& printer_;
    Failure failure_ = Failure::None;
};

// A one-page A4 PDF file, written through a temporary file that replaces `fileName` only when the
// whole document was written (a failed write leaves an earlier file as it was).
class PdfCanvas : public PainterCanvas {
public:
    explicit PdfCanvas(const QString& fileName);
    ~PdfCanvas() override;
    bool beginPage(const QString& title) override;
    bool endPage() override;
    void setDocumentText(const QByteArray& key, const QByteArray& value) override;

    // Adds `key` with `value` to the document information of a complete PDF as an incremental
    // update (a new information dictionary, an xref section and a trailer appended to the file).
    // False, leaving `pdf` as it was, when its trailer cannot be read.
    static bool AppendDocumentText(QByteArray& pdf, const QByteArray& key, const QByteArray& value);

private:
    QString fileName_;
    QList<QPair<QByteArray, QByteArray>> texts_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
};

// The page onto an image of the given resolution (white page), for looking at a report.
class ImageCanvas : public PainterCanvas {
public:
    explicit ImageCanvas(int dpi);
    ~ImageCanvas() override;
    bool beginPage(const QString& title) override;
    bool endPage() override;
    const QImage& image() const;

private:
    int dpi_;
    std::unique_ptr<QImage> image_;
};

} // namespace kts::platform::ui
