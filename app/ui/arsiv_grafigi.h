#pragma once
// The archive window's plot of a grade: Re and Rm of its tests over time, each a line through its
// points, and the grade's minimum yield and tensile strength as dashed lines across. The data
// comes whole from SinifGrafigiOf; the widget only places and draws it.
#include "app/archive_view.h"

#include <QWidget>

namespace kts::app::ui {

class TArsivGrafigi : public QWidget {
    Q_OBJECT
public:
    explicit TArsivGrafigi(QWidget* parent = nullptr);

    void Goster(const SinifGrafigi& g, int dil);
    const SinifGrafigi& veri() const { return veri_; }

    // The plotting area inside the widget (room for the axes' labels and the legend around it).
    QRectF alan() const;
    // Where a value at a time is drawn: the time axis runs from veri().ilkAn at the left edge of
    // alan() to veri().sonAn at its right, the value axis from altDeger at the bottom to ustDeger at
    // the top.
    QPointF konum(const QDateTime& an, double deger) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    SinifGrafigi veri_;
    int dil_ = 1;
};

} // namespace kts::app::ui
