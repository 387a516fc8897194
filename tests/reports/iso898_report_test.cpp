// The ISO 898 reports: the nut chart's force and time scales, the row of each test and the date of
// the first printed test.
#include "reports/iso8981_report.h"
#include "reports/iso8982_report.h"

#include <gtest/gtest.h>

namespace kts::reports {
namespace {

TEST(SomunOlcekleri, ForceScaleCoversThePeakInWholeKilonewtons) {
    struct Durum {
        int tepe, olcek;
    };
    const Durum durumlar[] = {
        {8000, 10000},  // 10400 down to whole kN
        {20000, 22000}, // 11/10 above 10 kN
        {769, 1000},    // 999 would round down to 0
        {500, 1000},    {1, 1000}, {1000, 1000}, {9999, 12000}, {10950, 12000}, {0, 0}, {-5, 0},
    };
    for (const auto& d : durumlar) {
        const int o = SomunKuvvetOlcegi(d.tepe);
        EXPECT_EQ(o, d.olcek) << d.tepe;
        if (d.tepe > 0) {
            EXPECT_GE(o, d.tepe) << d.tepe;
            EXPECT_EQ(o % 1000, 0) << d.tepe;
        }
    }
}

TEST(SomunOlcekleri, TimeScaleIsTheNextMultipleOfTenAbove) {
    EXPECT_EQ(SomunZamanOlcegi(95), 100);
    EXPECT_EQ(SomunZamanOlcegi(100), 110);
    EXPECT_EQ(SomunZamanOlcegi(0), 10);
}

TEST(ISOSatirlari, RowsShowTheStoredValuesAndTheTestsOwnMaterial) {
    auto R = std::make_unique<KayitData>();
    R->NumunePaketNo = QStringLiteral("M16-3");
    R->YuklemeHizi = 3;
    R->AnmaCapiB = 16;
    R->NumuneCapiB = 15.95;
    R->Akma = 652.4;
    R->Cekme = 83412;
    R->Mlz.Akma = QStringLiteral("640");
    R->Mlz.Cekme = QStringLiteral("800");
    const Ayiraclar virgul{u',', u'.'};
    const auto s = ISO8981Satiri(*R, virgul);
    const std::array<QString, 8> beklenen{"M16-3", "3,0", "16,00", "15,95", "652,40", "834,12", "640", "800"};
    EXPECT_EQ(s, beklenen);

    R->DayanimBoleni = 45250;
    R->DayanimCarpani = 15;
    R->KKuvveti = 46012;
    const auto n = ISO8982Satiri(*R, Ayiraclar{});
    const std::array<QString, 5> nb{"M16-3", "3.0", "45.25", "15.0", "46.01"};
    EXPECT_EQ(n, nb);
}

TEST(ISOSatirlari, JoinedTitlesHaveOneSpace) {
    EXPECT_EQ(ISO8981Basliklari(1)[1][0], QStringLiteral("Yükleme hızı"));
    EXPECT_EQ(ISO8982Basliklari(2)[1][0], QStringLiteral("Pace rate"));
    EXPECT_EQ(ISO8981Basliklari(1)[2][0], QStringLiteral("Anma Çap"));
}

TEST(ISOTarihi, FirstPrintedSlot) {
    EXPECT_EQ(IlkYazilanSlot(0), 0);
    EXPECT_EQ(IlkYazilanSlot(0b10100), 3);
    EXPECT_EQ(IlkYazilanSlot(1u << 29), 30);
    EXPECT_EQ(IlkYazilanSlot(1u << 30), 0); // beyond slot 30
}

} // namespace
} // namespace kts::reports
