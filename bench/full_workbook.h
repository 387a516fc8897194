#pragma once
// A full workbook for the benchmarks: 90 finished tests of 5000 samples each. Only the welded-mesh
// test fills all three pages (page 1 wire tension, pages 2 and 3 weld shear); the other types keep
// their tests in page 1. Saved with the program's own save, as a laboratory's file is.
#include "model/test_types.h"
#include "model/workbook.h"
#include "tests/reports/report_fixtures.h"

#include <QDir>
#include <QString>

#include <memory>

namespace kts::bench {

inline void TamHasirKitabi(Definitions& d) {
    test::Laboratuvar(d, TestTipleri::Hasir_Cekme);
    d.Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    d.Hasir_Calisan.TechizatTipi = 2;
    for (int p = 1; p <= SayfaSayisi; ++p) {
        for (int k = 1; k <= KullanilanSlot; ++k) {
            KayitData& r = d.KTSKayit[p][k];
            r = p == 1 ? d.Cekme_Calisan : d.Hasir_Calisan;
            r.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
            r.TestTab = Byte(p);
            r.TestIndex = Byte(k);
            r.TestTipi = p == 1 ? TestTipleri::Hasir_Cekme : TestTipleri::Hasir_Kaynak;
            r.Mlz.MalzemeAdi = QStringLiteral("B500A");
            r.NumunePaketNo = QStringLiteral("H-%1-%2").arg(p).arg(k);
            r.KullanimYeri = QStringLiteral("Temel");
            const double cap = 6 + (k - 1) % 5;
            r.AnmaCapiB = cap;
            r.NumuneCapiB = cap;
            r.KesitB = std::round(3.14159265 * cap * cap / 4 * 100) / 100;
            r.KutleB = std::round(0.00617 * cap * cap * 1000) / 1000;
            if (p == 1) {
                r.IlkBoy = 200;
                r.Akma = 520 + k;
                r.Cekme = std::round((600 + k) * 100);
                r.KopmaUzamasi = 7 + 0.1 * k;
                r.SonBoy = r.IlkBoy * (1 + r.KopmaUzamasi / 100);
                r.KKuvveti = Integer(std::lround((600 + k) * r.KesitB));
                test::CekmeEgrisi(r, r.KesitB, 520 + k, 600 + k, 10 + 0.1 * k, NumuneSayisi);
            } else {
                // A weld gives way at about a third of the wire's strength, after little extension.
                r.AnmaCapiE = cap - 2;
                r.KKuvveti = Integer(std::lround(200 * r.KesitB));
                r.KaynakDayanimi = 0.6 * r.KKuvveti;
                test::CekmeEgrisi(r, r.KesitB, 150 + k, 200 + k, 2 + 0.05 * k, NumuneSayisi);
            }
        }
    }
}

// Writes the full mesh workbook into `klasor` and returns its path (empty when the save failed).
inline QString TamHasirKitabiYaz(const QString& klasor) {
    auto d = std::make_unique<Definitions>();
    TamHasirKitabi(*d);
    const QString yol = QDir(klasor).filePath(QStringLiteral("tam_hasir.kts"));
    if (!Dosyakaydet(*d, yol, {QStringLiteral("Numuneler 12.12.2026 tarihinde teslim alındı.")}, nullptr))
        return {};
    return yol;
}

} // namespace kts::bench
