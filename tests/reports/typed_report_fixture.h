#pragma once
// A workbook in memory, a recording canvas and the checks every report test of the anchor-bolt, mesh
// and ISO 898 pages makes: the cell a text stands in, the row of a slot, and that nothing lies
// outside the frame.
#include "platform/recording_canvas.h"
#include "reports/report_dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kts::reports::test {

class RaporOrtami {
public:
    RaporOrtami() {
        d->KtsDosyaAdi = QStringLiteral("/tmp/is.kts");
        d->CfgKayit.FirmaAdi1 = QStringLiteral("KTS Yapı Laboratuvarı");
        d->CfgKayit.FirmaAdi2 = QStringLiteral("Malzeme Deney Birimi");
        d->Cekme_Calisan.Sahibi = QStringLiteral("Deneme İnşaat A.Ş.");
        d->Cekme_Calisan.Y1_Unvan = QStringLiteral("Deney sorumlusu");
        d->Cekme_Calisan.Y1_Adi = QStringLiteral("Ayşe Yılmaz");
        for (int k = 1; k <= 31; ++k)
            d->Graph.Renk[k] = 0x0000FF * (k % 2) + 0x00AA00 * (k % 3 == 0);
    }

    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::RecordingCanvas c;
    // The notes handed in with every request (the notes memo's lines).
    QStringList notlar;

    // The frame of every report: 15 mm to 200 mm across, 13 mm to 287 mm down.
    static QRect Cerceve() {
        using platform::Canvas;
        return QRect(QPoint(Canvas::Mm(15), Canvas::Mm(13)), QPoint(Canvas::Mm(200), Canvas::Mm(287)));
    }
    static int X0() { return Cerceve().left(); }
    static int XGen() { return Cerceve().right() - Cerceve().left(); }

    // A set-up slot with a curve rising linearly to `tepe` N at extension `uzama` um over `n`
    // samples, then falling to 60 % over ten samples.
    KayitData& Slot(int sayfa, int k, double cap, Integer tepe = 0, Integer uzama = 0, int n = 400) {
        KayitData& r = d->KTSKayit[sayfa][k];
        r.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
        // A record carries the type it was set up with: the mesh's second page is its weld test.
        r.TestTipi = sayfa == 2 && d->Hasir_Calisan.TestTipi ? d->Hasir_Calisan.TestTipi : d->Cekme_Calisan.TestTipi;
        r.TestTab = Byte(sayfa);
        r.TestIndex = Byte(k);
        r.AnmaCapiB = cap;
        r.KKuvveti = tepe;
        if (tepe > 0) {
            for (int i = 1; i <= n; ++i) {
                r.Kuvvet[i] = Integer((long long)tepe * i / n);
                r.Kanal2[i] = Integer((long long)uzama * i / n);
            }
            for (int i = 1; i <= 10; ++i) {
                r.Kuvvet[n + i] = Integer(tepe * (1.0 - 0.04 * i));
                r.Kanal2[n + i] = uzama + i * 100;
            }
            r.SonIndex = Word(n + 10);
        }
        return r;
    }

    // Without the verdicts unless asked: the layout tests check the page as it was before them.
    RaporSonucu Ciz(Secim s1, Secim s2 = 0, bool kararlar = false) {
        RaporIstegi istek;
        istek.kararlar = kararlar;
        istek.secim[1] = s1;
        istek.secim[2] = s2;
        istek.notlar = notlar;
        c.clear();
        return RaporCiz(c, *d, istek);
    }

    // Every text, line and curve lies inside the frame (its edges included).
    void CerceveIcinde() const {
        const QRect f = Cerceve();
        for (const auto& op : c.ops()) {
            using K = platform::CanvasOp::Kind;
            if (op.kind != K::Text && op.kind != K::Line && op.kind != K::Polyline && op.kind != K::Picture)
                continue;
            // The version tag is set into the bottom edge of the frame.
            if (op.text == QString::fromLatin1(ProgramKimligi)) continue;
            const QRect b = op.bounds();
            EXPECT_TRUE(b.left() >= f.left() && b.right() <= f.right() && b.top() >= f.top() &&
                        b.bottom() <= f.bottom())
                << "outside the frame: " << op.text.toStdString() << " at " << b.x() << "," << b.y() << " "
                << b.width() << "x" << b.height();
        }
    }

    // The only text equal to `metin`; fails the test when there is none or more than one.
    platform::CanvasOp Tek(const QString& metin) const {
        const auto v = c.textsEqual(metin);
        EXPECT_EQ(v.size(), 1) << metin.toStdString() << " in\n" << c.allText().toStdString();
        return v.isEmpty() ? platform::CanvasOp{} : v.front();
    }

    // The cell texts of the table row whose first cell is `ilk` at x `ilkX`: every text on its line
    // (a cell whose text was set smaller to fit its column sits lower but within the line), keyed
    // by x.
    QVector<platform::CanvasOp> Satir(const platform::CanvasOp& ilk) const {
        QVector<platform::CanvasOp> s;
        for (const auto& op : c.texts())
            if (op.fontSize <= ilk.fontSize && op.rect.top() >= ilk.rect.top() &&
                op.rect.bottom() <= ilk.rect.bottom())
                s.append(op);
        std::sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.rect.x() < b.rect.x(); });
        return s;
    }
    // The table row of slot k: its number written at `x` in the table's size.
    QVector<platform::CanvasOp> SlotSatiri(int k, int x, int punto = 6) const {
        for (const auto& op : c.texts())
            if (op.text == QString::number(k) && op.rect.x() == x && op.fontSize == punto) return Satir(op);
        ADD_FAILURE() << "no row for slot " << k;
        return {};
    }
    // How many texts equal `metin`.
    int Sayi(const QString& metin) const { return int(c.textsEqual(metin).size()); }
    int Egriler() const {
        int n = 0;
        for (const auto& op : c.ops())
            n += op.kind == platform::CanvasOp::Kind::Polyline;
        return n;
    }
    // The texts of a row as a list, left to right.
    static QStringList Metinler(const QVector<platform::CanvasOp>& s) {
        QStringList l;
        for (const auto& op : s)
            l << op.text;
        return l;
    }
};

} // namespace kts::reports::test
