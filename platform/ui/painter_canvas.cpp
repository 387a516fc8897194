#include "platform/ui/painter_canvas.h"

#include "platform/ui/fonts.h"

#include <QBuffer>
#include <QColor>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPolygon>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace kts::platform::ui {
namespace {

QColor fromWindows(int c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QPageLayout a4Portrait() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

PainterCanvas::PainterCanvas() {
    applyFont();
}
PainterCanvas::~PainterCanvas() {
    if (painter_.isActive()) painter_.end();
}

QString PainterCanvas::InstalledFamily(const QString& reportFamily) {
    return FontFamily(reportFamily.trimmed());
}

void PainterCanvas::applyFont() {
    font_ = QFont(InstalledFamily(family_));
    font_.setStyleHint(family_.startsWith(QLatin1String("Courier"), Qt::CaseInsensitive) ? QFont::TypeWriter
                                                                                         : QFont::SansSerif);
    font_.setHintingPreference(QFont::PreferNoHinting);
    font_.setKerning(false);
    font_.setPixelSize(std::max(1, static_cast<int>(std::lround(size_ * double(Dpi) / 72.0))));
    font_.setBold(bold_);
    if (painter_.isActive()) painter_.setFont(font_);
}

void PainterCanvas::applyPen() {
    if (!painter_.isActive()) return;
    QPen p(fromWindows(penColor_));
    // A width of one dot is drawn as two (0.085 mm, one dot of a 300 dpi printer): a hairline of a
    // 1200 dpi printer or a PDF viewer would be too faint for the rules of a certificate.
    p.setWidth(std::max(2, penWidth_));
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(p);
    painter_.setBrush(brushSolid_ ? QBrush(fromWindows(brushColor_)) : QBrush(Qt::NoBrush));
}

void PainterCanvas::setFont(const QString& family, int pointSize, bool bold) {
    family_ = family;
    size_ = std::max(1, pointSize);
    bold_ = bold;
    applyFont();
}
void PainterCanvas::setFontSize(int pointSize) {
    size_ = std::max(1, pointSize);
    applyFont();
}
void PainterCanvas::setFontBold(bool bold) {
    bold_ = bold;
    applyFont();
}
void PainterCanvas::setFontColor(int windowsColor) {
    fontColor_ = windowsColor;
}

void PainterCanvas::setPen(int windowsColor, int width) {
    penColor_ = windowsColor;
    penWidth_ = std::max(1, width);
    applyPen();
}
void PainterCanvas::setBrush(int windowsColor, bool solid) {
    brushColor_ = windowsColor;
    brushSolid_ = solid;
    applyPen();
}

int PainterCanvas::textWidth(const QString& text) const {
    return static_cast<int>(std::ceil(QFontMetricsF(font_).horizontalAdvance(text)));
}
int PainterCanvas::textHeight(const QString&) const {
    const QFontMetricsF m(font_);
    return static_cast<int>(std::ceil(m.ascent() + m.descent()));
}

void PainterCanvas::text(int x, int y, const QString& text) {
    if (!painter_.isActive()) return;
    painter_.save();
    painter_.setPen(fromWindows(fontColor_));
    painter_.setFont(font_);
    painter_.drawText(QPointF(x, y + QFontMetricsF(font_).ascent()), text);
    painter_.restore();
}

void PainterCanvas::line(int x0, int y0, int x1, int y1) {
    if (painter_.isActive()) painter_.drawLine(x0, y0, x1, y1);
}

void PainterCanvas::polyline(const QList<QPoint>& points) {
    if (painter_.isActive() && points.size() >= 2) painter_.drawPolyline(QPolygon(points));
}

void PainterCanvas::rectangle(const QRect& rect) {
    if (painter_.isActive()) painter_.drawRect(rect);
}

bool PainterCanvas::picture(const QRect& target, const QString& fileName) {
    if (!painter_.isActive() || !QFileInfo(fileName).isFile()) return false;
    QImageReader reader(fileName);
    const QImage img = reader.read();
    if (img.isNull()) return false;
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    painter_.drawImage(target, img);
    painter_.restore();
    return true;
}

bool PainterCanvas::startPainter(QPaintDevice* device, const QString& cannotStart) {
    error_.clear();
    if (!painter_.begin(device)) {
        error_ = cannotStart;
        return false;
    }
    const double sx = device->logicalDpiX() / double(Dpi);
    const double sy = device->logicalDpiY() / double(Dpi);
    painter_.scale(sx, sy);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setFont(font_);
    applyPen();
    return true;
}

bool PainterCanvas::stopPainter() {
    return !painter_.isActive() || painter_.end();
}

// --- printer

PrinterCanvas::PrinterCanvas(QPrinter& printer) : printer_(printer) {}

void PrinterCanvas::PreparePrinter(QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(a4Portrait());
}

QString PrinterCanvas::printerName() const {
    return printer_.printerName();
}

bool PrinterCanvas::beginPage(const QString& title) {
    printer_.setDocName(title);
    PreparePrinter(printer_);
    const QString name = printerName().isEmpty() ? QStringLiteral("the printer") : printerName();
    failure_ = Failure::None;
    if (!startPainter(&printer_, name + QStringLiteral(": the print job could not be started"))) {
        failure_ = Failure::NotStarted;
        return false;
    }
    return true;
}

bool PrinterCanvas::endPage() {
    const bool ok = stopPainter();
    if (!ok || printer_.printerState() == QPrinter::Error) {
        setError((printerName().isEmpty() ? QStringLiteral("the printer") : printerName()) +
                 QStringLiteral(": the page could not be sent to the printer"));
        failure_ = Failure::NotSent;
        return false;
    }
    return true;
}

// --- PDF

PdfCanvas::PdfCanvas(const QString& fileName) : fileName_(fileName) {}
PdfCanvas::~PdfCanvas() {
    stopPainter();
    writer_.reset();
    if (file_) file_->cancelWriting();
}

bool PdfCanvas::beginPage(const QString& title) {
    file_ = std::make_unique<QSaveFile>(fileName_);
    if (!file_->open(QIODevice::WriteOnly)) {
        setError(fileName_ + QStringLiteral(": ") + file_->errorString());
        file_.reset();
        return false;
    }
    // The document is made in memory so that texts known only at its end can still be added.
    buffer_ = std::make_unique<QBuffer>();
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    writer_->setResolution(Dpi);
    writer_->setPageLayout(a4Portrait());
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("KTS812"));
    return startPainter(writer_.get(), fileName_ + QStringLiteral(": the PDF could not be started"));
}

bool PdfCanvas::endPage() {
    if (!file_) return false;
    const bool painted = stopPainter();
    writer_.reset(); // flushes the document into the buffer
    QByteArray pdf = buffer_->data();
    buffer_.reset();
    for (const auto& [key, value] : texts_)
        if (painted && !AppendDocumentText(pdf, key, value)) {
            setError(fileName_ + QStringLiteral(": the document information could not be added"));
            file_->cancelWriting();
            file_.reset();
            return false;
        }
    if (painted && file_->write(pdf) != pdf.size()) file_->cancelWriting();
    if (!painted || file_->error() != QFileDevice::NoError) {
        setError(fileName_ + QStringLiteral(": ") + file_->errorString());
        file_->cancelWriting();
        file_.reset();
        return false;
    }
    if (!file_->commit()) {
        setError(fileName_ + QStringLiteral(": ") + file_->errorString());
        file_.reset();
        return false;
    }
    file_.reset();
    return true;
}

void PdfCanvas::setDocumentText(const QByteArray& key, const QByteArray& value) {
    texts_.append({key, value});
}

bool PdfCanvas::AppendDocumentText(QByteArray& pdf, const QByteArray& key, const QByteArray& value) {
    for (const char c : key + value)
        if (c < 0x20 || c > 0x7E || c == '(' || c == ')' || c == '\\') return false;
    for (const char c : key)
        if (c == ' ' || c == '/' || c == '<' || c == '>') return false;
    // The last trailer: its size, root and information dictionary, and where its xref starts.
    const qsizetype t = pdf.lastIndexOf("trailer");
    const qsizetype s = pdf.lastIndexOf("startxref");
    if (t < 0 || s < t) return false;
    const QByteArray trailer = pdf.mid(t, s - t);
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    static const QRegularExpression info(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
    static const QRegularExpression start(QStringLiteral("startxref\\s+(\\d+)"));
    const QString tr = QString::fromLatin1(trailer);
    const auto mSize = size.match(tr), mRoot = root.match(tr), mInfo = info.match(tr);
    const auto mStart = start.match(QString::fromLatin1(pdf.mid(s, 40)));
    if (!mSize.hasMatch() || !mRoot.hasMatch() || !mStart.hasMatch()) return false;
    const int n = mSize.captured(1).toInt();
    if (n <= 0) return false;
    // The entries of the old information dictionary are kept.
    QByteArray eski;
    if (mInfo.hasMatch()) {
        const QByteArray bas = "\n" + mInfo.captured(1).toLatin1() + " 0 obj";
        const qsizetype o = pdf.indexOf(bas);
        const qsizetype a = o < 0 ? -1 : pdf.indexOf("<<", o);
        const qsizetype b = a < 0 ? -1 : pdf.indexOf("endobj", a);
        const qsizetype z = b < 0 ? -1 : pdf.lastIndexOf(">>", b);
        if (a >= 0 && z > a) eski = pdf.mid(a + 2, z - a - 2);
    }
    if (!pdf.endsWith('\n')) pdf += '\n';
    const qsizetype nesne = pdf.size();
    pdf += QByteArray::number(n) + " 0 obj\n<<" + eski + "\n/" + key + " (" + value + ")\n>>\nendobj\n";
    const qsizetype xref = pdf.size();
    pdf += "xref\n" + QByteArray::number(n) + " 1\n" + QByteArray::number(nesne).rightJustified(10, '0') +
           " 00000 n\r\ntrailer\n<< /Size " + QByteArray::number(n + 1) + " /Root " +
           mRoot.captured(1).toLatin1() + " /Info " + QByteArray::number(n) + " 0 R /Prev " +
           mStart.captured(1).toLatin1() + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return true;
}

// --- image

ImageCanvas::ImageCanvas(int dpi) : dpi_(std::max(30, dpi)) {}
ImageCanvas::~ImageCanvas() {
    stopPainter();
}

bool ImageCanvas::beginPage(const QString&) {
    const int w = static_cast<int>(std::lround(PageWidth * double(dpi_) / Dpi));
    const int h = static_cast<int>(std::lround(PageHeight * double(dpi_) / Dpi));
    image_ = std::make_unique<QImage>(w, h, QImage::Format_RGB32);
    image_->setDotsPerMeterX(static_cast<int>(std::lround(dpi_ / 0.0254)));
    image_->setDotsPerMeterY(static_cast<int>(std::lround(dpi_ / 0.0254)));
    image_->fill(Qt::white);
    return startPainter(image_.get(), QStringLiteral("the page image could not be drawn"));
}

bool ImageCanvas::endPage() {
    return stopPainter();
}

const QImage& ImageCanvas::image() const {
    static const QImage empty;
    return image_ ? *image_ : empty;
}

} // namespace kts::platform::ui
