#include "run/manual_yield.h"

#include "model/test_types.h"
#include "run/sonuclar.h"

#include <cmath>

namespace kts::run {

namespace {
constexpr int AkmaSerisi = platform::Chart::YieldLineSeries;
constexpr int EslikSerisi = platform::Chart::YieldCompanionSeries;
} // namespace

void ElleAkma::Birak() {
    sayfa_ = slot_ = 0;
}

bool ElleAkma::AkmaTiklaClick(Definitions& d, platform::Chart& chart) {
    chart.clearSeries(AkmaSerisi);
    chart.setSeriesVisible(AkmaSerisi, true);
    chart.setSeriesVisible(EslikSerisi, true);
    const int index = d.Test.Index;
    const int tab = d.Test.Tab;
    if (index < 1 || index > KullanilanSlot || tab < 1 || tab > SayfaSayisi) return false;
    const KayitData& R = d.KTSKayit[tab][index];
    if (!(R.KayitDolu & (KayitBasladi | KayitBitti))) return false;
    for (int s = 1; s <= KullanilanSlot; ++s)
        if (s != index) chart.setSeriesVisible(s, false);
    sayfa_ = tab;
    slot_ = index;
    return true;
}

bool ElleAkma::SeriTiklandi(Definitions& d, platform::Chart& chart, int seri, int ValueIndex) {
    // Only the curve of the armed test counts, on the page it was armed on.
    if (slot_ == 0 || seri != slot_ || d.Test.Index != slot_ || d.Test.Tab != sayfa_) return false;
    if (ValueIndex < 0 || ValueIndex >= chart.pointCount(seri)) return false;
    AkmaOrtakProcedure(d, chart, ValueIndex);
    return true;
}

void ElleAkma::AkmaOrtakProcedure(Definitions& d, platform::Chart& chart, int ValueIndex) {
    const QPointF p = chart.point(slot_, ValueIndex);
    const double X = p.x(), Y = p.y();
    chart.clearSeries(AkmaSerisi);
    chart.setSeriesVisible(AkmaSerisi, true);
    chart.setSeriesVisible(EslikSerisi, true);
    chart.setSeriesColor(AkmaSerisi, chart.seriesColor(slot_));
    // A horizontal line at the yield level from 0 to about three times X: its two ends are enough.
    const double n = std::floor(std::floor(X * 1000) / 10) * 30;
    chart.addPoint(AkmaSerisi, 0, Y);
    chart.addPoint(AkmaSerisi, n / 1000, Y);
    for (int s = 1; s <= KullanilanSlot; ++s)
        chart.setSeriesVisible(s, d.Visible_dizi[s - 1]);
    // The chart draws in the curve's units: force in N where the live curve is a force.
    const bool kuvvetEgrisi = SecilenTur(d).sayfa(sayfa_).egri == CanliEgri::Kuvvet;
    ElleAkmaYaz(d, sayfa_, slot_, kuvvetEgrisi ? Y / 1000 : Y);
    d.DosyaDegisti = true;
    Birak();
}

} // namespace kts::run
