#pragma once
// Workbooks of finished rebar tests whose answers are known by construction, for the archive tests
// and the window's save with the archive.
#include "model/workbook.h"
#include "run/sonuclar.h"
#include "tests/eval/curves.h"

#include <gtest/gtest.h>

#include <memory>

namespace kts::archive::test {

// A finished rebar test in page 1, slot `slot`: a hot-rolled curve of known ReH (S0 100 mm², L0
// 200 mm) ending in a fracture, final length `Lu` (elongation (Lu - 200) / 200 · 100 %).
inline void finishedTest(Definitions& d, int slot, const QString& specimen, double Lu, int serial = 4711,
                         const QString& owner = QStringLiteral("AYŞE YILMAZ")) {
    d.Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    KayitData& R = d.KTSKayit[1][slot];
    eval::test::RebarShape shape;
    shape.ReH = 470 + slot; // each slot's curve its own
    eval::test::CurveShape c = eval::test::rebar(shape);
    c.residualAfterEnd = true;
    eval::test::intoRecord(R, eval::test::sample(c));
    VersionTagYaz(R);
    R.TestTab = 1;
    R.TestIndex = Byte(slot);
    R.TestTipi = TestTipleri::TS708_Demir;
    R.TSE_Standardi = QStringLiteral("TS 708 DEMİR ÇEKME");
    R.NumunePaketNo = specimen;
    R.CSeriNo = serial;
    R.CTarih = QStringLiteral("12.03.2024");
    R.CZaman = QStringLiteral("10:%1:00").arg(slot, 2, 10, QLatin1Char('0'));
    R.KesitB = 100;
    R.AnmaCapiB = 12;
    R.IlkBoy = 200;
    R.SonBoy = Lu;
    R.Sahibi = owner;
    R.Adresi = QStringLiteral("Cumhuriyet Cad. 5");
    R.Pafta = QStringLiteral("F21");
    R.Ada = QStringLiteral("104");
    R.Parsel = QStringLiteral("7");
    R.YIBF_NU = QStringLiteral("998877");
    R.RaporNumarasi = QStringLiteral("R-2024/15");
    R.Mlz.MalzemeAdi = QStringLiteral("B420C");
    R.Mlz.Akma = QStringLiteral("420");
    R.Mlz.Cekme = QStringLiteral("500");
    run::SonuclariYaz(d, 1, slot, run::AkmaPolitikasi::Otomatik, ResultCause::TestEnd);
}

// A workbook of `n` finished tests written to `file`; the state after the save.
inline std::unique_ptr<Definitions> savedWorkbook(const QString& file, int n,
                                                  const QString& prefix = QStringLiteral("N")) {
    auto d = std::make_unique<Definitions>();
    for (int k = 1; k <= n; ++k)
        finishedTest(*d, k, prefix + QString::number(k), 240);
    DosyaHatasi h;
    EXPECT_TRUE(Dosyakaydet(*d, file, {}, &h)) << h.metin().toStdString();
    return d;
}

} // namespace kts::archive::test
