/*
 * Records each drawing call as a CanvasOp that captures the font and pen state in force, and
 * offers queries over the recorded list for tests. Drawing calls are recorded only between a
 * successful beginPage and the next endPage, and are dropped otherwise. The page markers
 * themselves are recorded even when a scripted failure makes them return false. Text is measured
 * from the point size alone, not from any real font.
 */
#include "platform/recording_canvas.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace kts::platform {

QRect CanvasOp::bounds() const {
    // Lines and polylines take the box of their points, so (5, 9) and (2, 3) give the rectangle
    // from (2, 3) to (5, 9). Other kinds return their stored rect, and a line without points gives
    // a null rect.
    if (kind == Kind::Line || kind == Kind::Polyline) {
        if (points.isEmpty()) return {};
        int l = points[0].x(), r = l, t = points[0].y(), b = t;
        for (const QPoint& p : points) {
            l = std::min(l, p.x());
            r = std::max(r, p.x());
            t = std::min(t, p.y());
            b = std::max(b, p.y());
        }
        return QRect(QPoint(l, t), QPoint(r, b));
    }
    return rect;
}

bool RecordingCanvas::beginPage(const QString& title) {
    CanvasOp op = current(CanvasOp::Kind::BeginPage);
    op.text = title;
    ops_.push_back(op);
    // The op is recorded before the scripted failure, and on failure begun_ is left as it was.
    if (!failBegin_.isEmpty()) {
        error_ = failBegin_;
        return false;
    }
    // A successful begin clears the error of any earlier failure.
    error_.clear();
    begun_ = true;
    return true;
}

bool RecordingCanvas::endPage() {
    ops_.push_back(current(CanvasOp::Kind::EndPage));
    // The page ends even when endPage reports a failure.
    begun_ = false;
    if (!failEnd_.isEmpty()) {
        error_ = failEnd_;
        return false;
    }
    return true;
}

void RecordingCanvas::setFont(const QString& family, int pointSize, bool bold) {
    family_ = family;
    // Point sizes below 1 are stored as 1.
    size_ = std::max(1, pointSize);
    bold_ = bold;
}
void RecordingCanvas::setFontSize(int pointSize) {
    size_ = std::max(1, pointSize);
}
void RecordingCanvas::setFontBold(bool bold) {
    bold_ = bold;
}
void RecordingCanvas::setFontColor(int windowsColor) {
    fontColor_ = windowsColor;
}
void RecordingCanvas::setPen(int windowsColor, int width) {
    penColor_ = windowsColor;
    penWidth_ = std::max(1, width);
}
// The brush is neither kept nor recorded.
void RecordingCanvas::setBrush(int, bool) {}

int RecordingCanvas::textWidth(const QString& text) const {
    // em is the font size in logical dots: 10 pt at 600 dpi gives about 83.3, so "abc" measures
    // round(3 * 0.6 * 83.3) = 150.
    const double em = size_ * double(Dpi) / 72.0;
    return static_cast<int>(std::lround(text.size() * CharWidth * em));
}

// The height ignores the text; 10 pt at 600 dpi gives round(1.133 * 83.3) = 94 for every string.
int RecordingCanvas::textHeight(const QString&) const {
    const double em = size_ * double(Dpi) / 72.0;
    return static_cast<int>(std::lround(LineHeight * em));
}

// Copies the current font and pen state so that each op keeps what was in force when it was drawn.
CanvasOp RecordingCanvas::current(CanvasOp::Kind kind) const {
    CanvasOp op;
    op.kind = kind;
    op.fontFamily = family_;
    op.fontSize = size_;
    op.fontBold = bold_;
    op.fontColor = fontColor_;
    op.penColor = penColor_;
    op.penWidth = penWidth_;
    return op;
}

void RecordingCanvas::text(int x, int y, const QString& text) {
    if (!begun_) return;
    CanvasOp op = current(CanvasOp::Kind::Text);
    op.text = text;
    // The box uses the measured width and height, so the tests' coordinates follow the measuring
    // model.
    op.rect = QRect(x, y, textWidth(text), textHeight(text));
    ops_.push_back(op);
}

void RecordingCanvas::line(int x0, int y0, int x1, int y1) {
    if (!begun_) return;
    CanvasOp op = current(CanvasOp::Kind::Line);
    op.points = {QPoint(x0, y0), QPoint(x1, y1)};
    ops_.push_back(op);
}

void RecordingCanvas::polyline(const QList<QPoint>& points) {
    // A polyline with fewer than two points is dropped.
    if (!begun_ || points.size() < 2) return;
    CanvasOp op = current(CanvasOp::Kind::Polyline);
    op.points = points;
    ops_.push_back(op);
}

void RecordingCanvas::rectangle(const QRect& rect) {
    if (!begun_) return;
    CanvasOp op = current(CanvasOp::Kind::Rectangle);
    op.rect = rect;
    ops_.push_back(op);
}

bool RecordingCanvas::picture(const QRect& target, const QString& fileName) {
    if (!begun_) return false;
    CanvasOp op = current(CanvasOp::Kind::Picture);
    op.rect = target;
    op.text = fileName;
    // The op is recorded either way; pictureDrawn is true only for an existing regular file that
    // QImageReader can read.
    op.pictureDrawn = QFileInfo(fileName).isFile() && QImageReader(fileName).canRead();
    ops_.push_back(op);
    return op.pictureDrawn;
}

QVector<CanvasOp> RecordingCanvas::texts() const {
    QVector<CanvasOp> out;
    for (const CanvasOp& op : ops_)
        if (op.kind == CanvasOp::Kind::Text) out.push_back(op);
    return out;
}

QVector<CanvasOp> RecordingCanvas::textsEqual(const QString& text, bool trimmed) const {
    QVector<CanvasOp> out;
    for (const CanvasOp& op : ops_)
        if (op.kind == CanvasOp::Kind::Text &&
            (trimmed ? op.text.trimmed() == text.trimmed() : op.text == text))
            out.push_back(op);
    return out;
}

const CanvasOp* RecordingCanvas::findText(const QString& part) const {
    // The returned pointer points into ops_ and is only valid until ops_ changes.
    for (const CanvasOp& op : ops_)
        if (op.kind == CanvasOp::Kind::Text && op.text.contains(part)) return &op;
    return nullptr;
}

QString RecordingCanvas::allText() const {
    QStringList lines;
    for (const CanvasOp& op : ops_)
        if (op.kind == CanvasOp::Kind::Text) lines << op.text;
    // Texts are joined with newlines in drawing order, without a trailing newline.
    return lines.join(QLatin1Char('\n'));
}

} // namespace kts::platform
