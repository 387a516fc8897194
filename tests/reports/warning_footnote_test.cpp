// A value that carries a warning is marked on the certificate and explained in a footnote: a bar
// sampled once a second rises by 10 N/mm² (2.1 % of its upper yield of 470) into the peak, so its
// yield may be under-read by as much.
#include "platform/recording_canvas.h"
#include "reports/report_dispatch.h"
#include "reports/warning_footnote.h"
#include "tests/eval/curves.h"
#include "tests/reports/report_fixtures.h"

#include <gtest/gtest.h>

namespace kts {
namespace {

std::unique_ptr<Definitions> SeyrekOlculu() {
    auto d = std::make_unique<Definitions>();
    test::Laboratuvar(*d);
    test::DemirTesti(*d, 1, 12, 552.62, 453.6, 14.2);
    test::DemirTesti(*d, 2, 12, 552.62, 453.6, 14.2);
    eval::test::CurveShape s = eval::test::rebar({});
    s.hz = 1;
    eval::test::intoRecord(d->KTSKayit[1][2], eval::test::sample(s));
    return d;
}

TEST(WarningFootnote, MarkAndFootnoteNameTheTestTheValueAndTheWarning) {
    auto d = SeyrekOlculu();
    const reports::Secim ikisi = test::Secili({1, 2}).secim[1];
    EXPECT_EQ(reports::UyariIsareti(*d, 1, 1), QString());
    EXPECT_EQ(reports::UyariIsareti(*d, 1, 2), QStringLiteral("*"));
    EXPECT_EQ(
        reports::UyariDipnotlari(*d, 1, ikisi, true),
        QStringList{QStringLiteral("* Test 2 — Re: sparse sampling: may be under-read by up to 2.1 %")});
    EXPECT_EQ(reports::UyariDipnotlari(*d, 1, ikisi, false),
              QStringList{QString::fromUtf8(
                  "* Deney 2 — Re: seyrek ölçüm: değer %2,1'e kadar eksik okunmuş olabilir")});
    // Only the selected tests.
    EXPECT_TRUE(reports::UyariDipnotlari(*d, 1, test::Secili({1}).secim[1], true).isEmpty());

    // On the printed page: the mark beside the test's number and the footnote under the table.
    d->DilSecenek = 2;
    platform::RecordingCanvas c;
    const reports::RaporSonucu r = reports::RaporCiz(c, *d, test::Secili({1, 2}));
    ASSERT_TRUE(r.cizildi) << r.hata.toStdString();
    EXPECT_FALSE(c.textsEqual(QStringLiteral("2*")).isEmpty());
    EXPECT_TRUE(c.textsEqual(QStringLiteral("1*")).isEmpty());
    EXPECT_FALSE(
        c.textsEqual(QStringLiteral("* Test 2 — Re: sparse sampling: may be under-read by up to 2.1 %"))
            .isEmpty());
}

// The press's verification as the start of each test found it: test 1 on an overdue press, test 2
// whose bar broke (KKuvveti) below the 100 kN the press was verified for in class 1.
TEST(WarningFootnote, ThePressOverdueOrBelowItsVerifiedRangeIsOnTheCertificate) {
    auto d = std::make_unique<Definitions>();
    test::Laboratuvar(*d);
    test::DemirTesti(*d, 1, 12, 552.62, 453.6, 14.2);
    test::DemirTesti(*d, 2, 12, 552.62, 453.6, 14.2);
    d->KTSKayit[1][1].Malzeme_KutleMin = QStringLiteral("G20");
    d->KTSKayit[1][2].Malzeme_KutleMin = QStringLiteral("-100");
    const int kirilma = d->KTSKayit[1][2].KKuvveti;
    ASSERT_GT(kirilma, 20000);
    ASSERT_LT(kirilma, 100000);
    const reports::Secim ikisi = test::Secili({1, 2}).secim[1];
    EXPECT_EQ(reports::UyariDipnotlari(*d, 1, ikisi, false),
              (QStringList{QString::fromUtf8("* Deney 1 — Cihaz doğrulaması süresi geçmiş"),
                           QString::fromUtf8(
                               "* Deney 2 — En büyük kuvvet doğrulanmış alt sınırın (100 kN) altında")}));

    d->DilSecenek = 2;
    platform::RecordingCanvas c;
    const reports::RaporSonucu r = reports::RaporCiz(c, *d, test::Secili({1, 2}));
    ASSERT_TRUE(r.cizildi) << r.hata.toStdString();
    EXPECT_FALSE(c.textsEqual(QStringLiteral("1*")).isEmpty());
    EXPECT_FALSE(c.textsEqual(QStringLiteral("* Test 1 — press verification overdue")).isEmpty());
    EXPECT_FALSE(
        c.textsEqual(QStringLiteral("* Test 2 — maximum force below the verified lower limit (100 kN)"))
            .isEmpty());
}

} // namespace
} // namespace kts
