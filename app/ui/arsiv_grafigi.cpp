#include "app/ui/arsiv_grafigi.h"

#include <QPainter>
#include <QPainterPath>

namespace kts::app::ui {

namespace {
// Room around the plotting area: the value labels at the left, the dates below, the legend above.
constexpr double SolBosluk = 56, SagBosluk = 16, UstBosluk = 28, AltBosluk = 36;
const QColor ReRengi(0, 90, 200);
const QColor RmRengi(200, 40, 30);
} // namespace

TArsivGrafigi::TArsivGrafigi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Grafik"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TArsivGrafigi::Goster(const SinifGrafigi& g, int dil) {
    veri_ = g;
    dil_ = dil;
    update();
}

QRectF TArsivGrafigi::alan() const {
    return QRectF(SolBosluk, UstBosluk, std::max(1.0, width() - SolBosluk - SagBosluk),
                  std::max(1.0, height() - UstBosluk - AltBosluk));
}

QPointF TArsivGrafigi::konum(const QDateTime& an, double deger) const {
    const QRectF a = alan();
    const double sure = double(veri_.ilkAn.msecsTo(veri_.sonAn));
    const double x = sure > 0 ? double(veri_.ilkAn.msecsTo(an)) / sure : 0.5;
    const double aralik = veri_.ustDeger - veri_.altDeger;
    const double y = aralik > 0 ? (deger - veri_.altDeger) / aralik : 0.5;
    return {a.left() + x * a.width(), a.bottom() - y * a.height()};
}

void TArsivGrafigi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF a = alan();
    const QFontMetrics fm(font());
    auto metin = [&](const char* tr, const char* en) { return QString::fromUtf8(dil_ == 2 ? en : tr); };

    if (veri_.noktalar.empty()) {
        p.setPen(Qt::darkGray);
        p.drawText(rect(), Qt::AlignCenter,
                   veri_.sinif.isEmpty()
                       ? metin("Listeden bir malzeme sınıfı seçin", "Choose a grade of the list")
                       : metin("Bu sınıfın listede tarihli bir deneyi yok",
                               "The list has no dated test of this grade"));
        return;
    }

    // Value grid every fifty, dates at the ends and in the middle of the time axis.
    p.setPen(QColor(225, 225, 225));
    for (double v = veri_.altDeger; v <= veri_.ustDeger + 1e-9; v += 50) {
        const double y = konum(veri_.ilkAn, v).y();
        p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
    }
    p.setPen(Qt::black);
    p.drawRect(a);
    for (double v = veri_.altDeger; v <= veri_.ustDeger + 1e-9; v += 50) {
        const double y = konum(veri_.ilkAn, v).y();
        p.drawText(QRectF(0, y - 8, SolBosluk - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(v, 'f', 0));
    }
    for (const TarihEtiketi& e : TarihEtiketleri(veri_)) {
        const QString& t = e.metin;
        const double x = konum(e.an, veri_.altDeger).x();
        const double w = fm.horizontalAdvance(t);
        p.drawText(QPointF(std::clamp(x - w / 2, 0.0, double(width()) - w), a.bottom() + fm.height() + 4), t);
    }
    p.drawText(QRectF(0, 0, SolBosluk, UstBosluk - 4), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("N/mm²"));

    auto sinir = [&](const std::optional<double>& s, const QColor& renk, const char* ad) {
        if (!s) return;
        p.setPen(QPen(renk, 1.5, Qt::DashLine));
        const double y = konum(veri_.ilkAn, *s).y();
        p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
        QString t = QStringLiteral("%1 min %2").arg(QLatin1String(ad)).arg(*s, 0, 'f', 0);
        if (renk == RmRengi && veri_.RmReMin)
            t += QStringLiteral(" (%1 × Re min)").arg(*veri_.RmReMin, 0, 'g', 4);
        p.drawText(QPointF(a.right() - fm.horizontalAdvance(t) - 4, y - 3), t);
    };
    sinir(veri_.ReMin, ReRengi, "Re");
    sinir(veri_.RmMin, RmRengi, "Rm");

    auto seri = [&](std::optional<double> GrafikNoktasi::*deger, const QColor& renk, bool kare) {
        QPainterPath yol;
        bool ilk = true;
        for (const GrafikNoktasi& n : veri_.noktalar) {
            if (!(n.*deger)) continue;
            const QPointF q = konum(n.an, *(n.*deger));
            if (ilk)
                yol.moveTo(q);
            else
                yol.lineTo(q);
            ilk = false;
        }
        p.setPen(QPen(renk, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(yol);
        p.setBrush(renk);
        for (const GrafikNoktasi& n : veri_.noktalar) {
            if (!(n.*deger)) continue;
            const QPointF q = konum(n.an, *(n.*deger));
            if (kare)
                p.drawRect(QRectF(q.x() - 3, q.y() - 3, 6, 6));
            else
                p.drawEllipse(q, 3.5, 3.5);
        }
    };
    seri(&GrafikNoktasi::Re, ReRengi, false);
    seri(&GrafikNoktasi::Rm, RmRengi, true);

    // Legend: the grade, then the two series with their marks.
    double x = a.left();
    const double y = UstBosluk / 2 + 2;
    p.setPen(Qt::black);
    const QString baslik = veri_.sinif + QStringLiteral("   ");
    p.drawText(QPointF(x, y + fm.ascent() / 2 - 1), baslik);
    x += fm.horizontalAdvance(baslik);
    for (const auto& [ad, renk, kare] : {std::tuple{QStringLiteral("Re"), ReRengi, false},
                                         std::tuple{QStringLiteral("Rm"), RmRengi, true}}) {
        p.setPen(renk);
        p.setBrush(renk);
        if (kare)
            p.drawRect(QRectF(x, y - 3, 6, 6));
        else
            p.drawEllipse(QPointF(x + 3, y), 3.5, 3.5);
        p.drawText(QPointF(x + 10, y + fm.ascent() / 2 - 1), ad);
        x += 10 + fm.horizontalAdvance(ad) + 16;
    }
}

} // namespace kts::app::ui
