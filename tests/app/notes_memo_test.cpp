// The limits of the notes memo: what a save can keep, and the reasons shown for what it cannot.
#include "app/notes_memo.h"

#include <gtest/gtest.h>

using namespace kts;
using namespace kts::app;

TEST(NotSiniriTest, EachLimitIsFoundWithItsReasonInBothLanguages) {
    const NotSiniri usual;
    // The wider limit allows 30 lines, so the 21-line case below passes the line count and fails
    // only on its total: 21 × 95 characters plus 20 breaks is 2015, above 2000.
    NotSiniri genis;
    genis.satir = 30;
    genis.karakter = 2000;
    struct Durum {
        const char* ad;
        QString metin;
        NotSiniri sinir;
        NotSorunu sorun;
        QString tr, en;
    };
    const Durum durumlar[] = {
        {"ten lines", QStringList(10, "x").join('\n'), usual, NotSorunu::Yok, {}, {}},
        {"a break after line ten", QStringList(10, "x").join('\n') + '\n', usual, NotSorunu::CokSatir,
         "Notlar en çok 10 satır olabilir", "The notes take at most 10 lines"},
        {"110 characters", QString(110, 'a'), usual, NotSorunu::Yok, {}, {}},
        {"111 characters", QString(111, 'a'), usual, NotSorunu::UzunSatir,
         "Bir not satırı en çok 110 karakter olabilir", "A note line takes at most 110 characters"},
        {"more than 2000 characters", QStringList(21, QString(95, 'k')).join('\n'), genis,
         NotSorunu::CokKarakter, "Notlar en çok 2000 karakter olabilir",
         "The notes take at most 2000 characters"},
        {"Turkish letters and the euro", QStringLiteral("ğĞüÜşŞıİöÖçÇ €"), usual, NotSorunu::Yok, {}, {}},
        {"a letter outside the code page", QStringLiteral("abc ж"), usual, NotSorunu::KodDisi,
         QStringLiteral("\"ж\" karakteri dosyada saklanamaz"),
         QStringLiteral("The character \"ж\" cannot be stored in the file")},
        {"a character outside the plane", QStringLiteral("ok 😀 ok"), usual, NotSorunu::KodDisi,
         QStringLiteral("\"😀\" karakteri dosyada saklanamaz"),
         QStringLiteral("The character \"😀\" cannot be stored in the file")},
    };
    // Each case is checked for the problem found and for its message in language 1 (Turkish) and 2
    // (English); a text that passes gets an empty message in both.
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        const NotDenetimi n = NotlariDenetle(c.metin, c.sinir);
        EXPECT_EQ(n.sorun, c.sorun);
        EXPECT_EQ(NotSorunuMetni(n, c.sinir, 1), c.tr);
        EXPECT_EQ(NotSorunuMetni(n, c.sinir, 2), c.en);
    }
}

// Limits taken from loaded notes never fall below 10 lines and never rise above EnFazlaNotSatiri.
// The character limit matches the joined text exactly: 30 × 110 + 29 breaks = 3329, so that text
// passes.
TEST(NotSiniriTest, NotesFromAWorkbookRaiseTheLimitsUpToWhatASaveKeeps) {
    EXPECT_EQ(NotSiniri::Yuklenen({"a", "b"}).satir, 10);
    EXPECT_EQ(NotSiniri::Yuklenen(QStringList(15, "n")).satir, 15);
    EXPECT_EQ(NotSiniri::Yuklenen(QStringList(200, "n")).satir, EnFazlaNotSatiri);
    const QStringList uzun(30, QString(110, 'u'));
    EXPECT_EQ(NotSiniri::Yuklenen(uzun).karakter, 30 * 110 + 29);
    EXPECT_TRUE(NotlariDenetle(uzun.join('\n'), NotSiniri::Yuklenen(uzun)).ok());
    // The counter shows the lines used against the line limit, worded in the chosen language.
    EXPECT_EQ(NotSayaci(3, NotSiniri{}, 1), "3 / 10 satır");
    EXPECT_EQ(NotSayaci(3, NotSiniri{}, 2), "3 / 10 lines");
}

// A break at the end of the text adds no empty line, but an empty line between two others is kept.
TEST(NotSiniriTest, TheMemosTextAsLines) {
    EXPECT_TRUE(NotSatirlariOf({}).isEmpty());
    EXPECT_EQ(NotSatirlariOf("a\nb\n"), (QStringList{"a", "b"}));
    EXPECT_EQ(NotSatirlariOf("a\n\nb"), (QStringList{"a", "", "b"}));
}
