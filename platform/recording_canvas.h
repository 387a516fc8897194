#pragma once
// A canvas that draws nothing and records every operation, for tests that check a page coordinate by
// coordinate.
//
// Text is measured as a monospaced font (the reports' Courier): each character is 0.6 of the font's
// size wide and a line is 1.133 of it high, the size being points converted to logical dots. So a
// 10 pt character is 50 dots wide and a 10 pt line 94 dots high at 600 dpi. A picture is "readable"
// when the file exists and Qt can read it as an image.
#include "platform/canvas.h"

#include <QStringList>
#include <QVector>

namespace kts::platform {

struct CanvasOp {
    enum class Kind { BeginPage, EndPage, Text, Line, Polyline, Rectangle, Picture };
    Kind kind = Kind::Text;
    // Text: the text; BeginPage: the title; Picture: the file name.
    QString text;
    // Text: the line box (x, y, measured width, measured height); Line: from top-left to
    // bottom-right as drawn (x0, y0) -> (x1, y1) stored in `points`; Rectangle/Picture: the target.
    QRect rect;
    QList<QPoint> points; // Line: two points; Polyline: all points
    // The state in force when the operation was drawn.
    QString fontFamily;
    int fontSize = 0;
    bool fontBold = false;
    int fontColor = 0;
    int penColor = 0;
    int penWidth = 1;
    bool pictureDrawn = false; // Picture: the file was readable and drawn

    // Bounding box of what was drawn (text: its line box; line/polyline: the points' box).
    QRect bounds() const;
};

class RecordingCanvas : public Canvas {
public:
    // Width and height factors of the measuring model (of the font size in logical dots).
    static constexpr double CharWidth = 0.6;
    static constexpr double LineHeight = 1.133;

    bool beginPage(const QString& title) override;
    bool endPage() override;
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

    // --- for tests
    // Makes the next beginPage (or endPage) fail with `cause`.
    void failBegin(const QString& cause) { failBegin_ = cause; }
    void failEnd(const QString& cause) { failEnd_ = cause; }

    const QVector<CanvasOp>& ops() const { return ops_; }
    // All text operations, in drawing order.
    QVector<CanvasOp> texts() const;
    // Text operations whose text equals `text` (after trimming spaces at both ends when `trimmed`).
    QVector<CanvasOp> textsEqual(const QString& text, bool trimmed = true) const;
    // The first text operation that contains `part`; nullptr when none.
    const CanvasOp* findText(const QString& part) const;
    // Every drawn text joined with new lines (for failure messages).
    QString allText() const;
    void clear() { ops_.clear(); }

private:
    CanvasOp current(CanvasOp::Kind kind) const;

    QVector<CanvasOp> ops_;
    QString family_ = QStringLiteral("Courier New");
    int size_ = 10;
    bool bold_ = false;
    int fontColor_ = Black;
    int penColor_ = Black;
    int penWidth_ = 1;
    bool begun_ = false;
    QString error_;
    QString failBegin_;
    QString failEnd_;
};

} // namespace kts::platform
