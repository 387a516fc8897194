#include "reports/column_table.h"

#include <algorithm>

namespace kts::reports {

namespace {
// Room of column i up to the next column (or to the frame), less a small gap.
int HucreGenisligi(const ReportPage& p, const TabloTanimi& t, int i, int x) {
    const int sag = i + 1 < t.sollar.size() ? t.sollar[i + 1] : p.XGen;
    return sag - (x - p.X0) - p.CYuks / 4;
}
} // namespace

void SutunluTablo(ReportPage& p, const TabloTanimi& t, const QVector<QStringList>& satirlar) {
    platform::Canvas& c = p.c;
    p.font(t.punto, true);
    const int ust = p.Y;
    c.line(p.X0, ust, p.XMax, ust);

    for (const auto& g : t.grupBasliklari) {
        p.font(g.punto, true);
        const int y0 = ust + (t.grupBasligiYarimSatir ? p.CYuks / 2 : 0);
        // A group title runs to the next group title or to the frame.
        int sag = p.XGen;
        for (const auto& h : t.grupBasliklari)
            if (h.x > g.x) sag = std::min(sag, h.x);
        for (int j = 0; j < g.satirlar.size(); ++j)
            p.yazKucult(p.X0 + g.x, y0 + j * p.CYuks, g.satirlar[j], sag - g.x - p.CYuks / 4, 4);
    }
    p.font(t.punto, true);

    // Two lines of room for the group titles; a title of two lines gets a third.
    int grupSatiri = 1;
    for (const auto& g : t.grupBasliklari)
        grupSatiri = std::max(grupSatiri, int(g.satirlar.size()));
    p.Y = ust + (grupSatiri + 1) * p.CYuks;
    const int baslikY = p.Y;
    c.line(p.X0, baslikY, p.XMax, baslikY);
    c.line(p.X0, baslikY + 3 * p.CYuks, p.XMax, baslikY + 3 * p.CYuks);
    for (int i = 0; i < t.sollar.size() && i < t.basliklar.size(); ++i) {
        const int x = p.X0 + (i == 0 && t.ilkBaslikSol >= 0 ? t.ilkBaslikSol : t.sollar[i]);
        const int w = HucreGenisligi(p, t, i, x);
        for (int j = 0; j < t.basliklar[i].size(); ++j)
            p.yazKucult(x, baslikY + j * p.CYuks, t.basliklar[i][j], w, 4);
    }

    p.font(t.punto, false);
    int r = 4;
    for (const QStringList& satir : satirlar) {
        for (int i = 0; i < t.sollar.size() && i < satir.size(); ++i) {
            const int x = p.X0 + t.sollar[i];
            p.yazKucult(x, baslikY + r * p.CYuks, satir[i], HucreGenisligi(p, t, i, x), t.hucreEnKucuk);
        }
        ++r;
    }

    const int alt = baslikY + r * p.CYuks + p.CYuks / 2;
    for (const auto& a : t.ayiraclar)
        c.line(p.X0 + a.x, a.ustten ? ust : baslikY, p.X0 + a.x, alt);
    p.Y = alt;
    c.line(p.X0, alt, p.XMax, alt);
}

} // namespace kts::reports
