#include "i18n/labels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace kts::i18n;

TEST(LabelTables, EveryTableHasItsRowCount) {
    const std::map<std::string, int> expected = {{"MenuEtiketleri", 31},        {"MainFormEtiketleri", 105},
                                                 {"TestSecEtiketleri", 5},      {"DilEtiket", 8},
                                                 {"DemirCekmeEtiketleri", 50},  {"IBOBEtiketleri", 35},
                                                 {"BukmeBilgiEtiketleri", 25},  {"HasirEtiketleri", 35},
                                                 {"ISO8981Etiketleri", 50},     {"ISO8982Etiketleri", 50},
                                                 {"FirmaBilgiEtiketleri", 25},  {"YapiEtiketleri", 30},
                                                 {"YaziciEtiketleri", 103},     {"YSecenekEtiketleri", 22},
                                                 {"NumuneKontrolEtiketleri", 5}};
    std::size_t n = 0;
    const EtiketTablosu* const* all = TumTablolar(&n);
    ASSERT_EQ(n, expected.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto it = expected.find(all[i]->name());
        ASSERT_NE(it, expected.end()) << all[i]->name();
        EXPECT_EQ(all[i]->rowCount(), it->second) << all[i]->name();
    }
}

TEST(LabelTables, CellsInBothLanguages) {
    struct Case {
        const EtiketTablosu& t;
        int row;
        const char* tr;
        const char* en;
    };
    const Case cases[] = {
        {MenuEtiketleri, 1, "&Dosya", "&File"},
        {MenuEtiketleri, 8, "Çı&kış", "E&xit"},
        {MenuEtiketleri, 31, ".0-Çekme", ".0-Tension"},
        {MainFormEtiketleri, 1, "Numune sahibi", "Sample owner"},
        {MainFormEtiketleri, 65, "", ""},
        {TestSecEtiketleri, 3, "Hasır kaynak dayanımı", "Wire welding test"},
        {DilEtiket, 1, "Dil  seç", "Select language"},
        {DemirCekmeEtiketleri, 8, "Malzeme ", "Material"},  // the trailing space stays
        {FirmaBilgiEtiketleri, 25, "Resim Dosyaları|*.bmp|Tüm Dosyalar|*.*", "Bitmap files|*.bmp|All files|*.*"},
        {YapiEtiketleri, 1, "Müşteri Kayıt dosyaları|*.dat|Tüm Dosyalar|*.*",
         "Customer registration files|*.dat|All files|*.*"},
        {YapiEtiketleri, 9, "Bu kaydı silmek istiyormusunuz?", "Do you want to delete this record?"},
        // Texts mended: misspellings and Turkish left in the English column.
        {MenuEtiketleri, 24, "Malzeme bilgileri", "Material info"},
        {MainFormEtiketleri, 7, "Kırılma Kuvveti", "Breaking force"},
        {MainFormEtiketleri, 34, "Katsayı", "Coefficient"},
        {MainFormEtiketleri, 66, "Dosya mevcut, üstüne yazmak istiyor musunuz",
         "Already exists, do you want to replace it"},
        {MainFormEtiketleri, 79, "kg/mt", "kg/m"},
        {MainFormEtiketleri, 96, "mm/dk", "mm/min"},
        {DemirCekmeEtiketleri, 33, "Silindirik", "Cylindrical"},
        {DemirCekmeEtiketleri, 38, "D.Akma/K.Akma", "E.Yield/C.Yield"},
        {IBOBEtiketleri, 14, "Silindirik", "Cylindrical"},
        {BukmeBilgiEtiketleri, 19, "Silindirik", "Cylindrical"},
        {HasirEtiketleri, 12, "Numune numarası", "Specimen label"},
        {HasirEtiketleri, 22, "Kaynaklı Birleşim  (KY)", "Welded joint (KY)"},
        {HasirEtiketleri, 18, "Teçhizat tipi", "Rig type"},
        {ISO8981Etiketleri, 21, "CIVATA-VİDA-SAPLAMA BİLGİLERİ", "BOLTS-SCREWS-STUDS INFORMATION"},
        {ISO8981Etiketleri, 29, "Silindirik", "Cylindrical"},
        {ISO8982Etiketleri, 21, "ISO 898-2 SOMUN BİLGİLERİ", "ISO 898-2 NUTS INFORMATION"},
        {ISO8982Etiketleri, 29, "Silindirik", "Cylindrical"},
        {FirmaBilgiEtiketleri, 5, "Test sekmesi 3", "Test tab 3"},
        {YaziciEtiketleri, 13, "Yükleme", "Pace"},
        {YaziciEtiketleri, 20, "Kütle", "Mass"},
        {YaziciEtiketleri, 48, "Boyutlar", "Dimensions"},
        {YaziciEtiketleri, 57, "TS 4559 Hasır kaynak dayanımı", "TS 4559 Welding strength"},
        {YaziciEtiketleri, 59, "Standart değerler", "Standard values"},
        {YaziciEtiketleri, 80, "IBOBulon", "Anchor bolt"},
        {YaziciEtiketleri, 81, "Dörtgensel", "Rectangular"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.t(c.row, 1), QString::fromUtf8(c.tr)) << c.t.name() << " " << c.row;
        EXPECT_EQ(c.t(c.row, 2), QString::fromUtf8(c.en)) << c.t.name() << " " << c.row;
    }
}

TEST(LabelTables, EveryTableHasTextAndRowsOutsideAreEmpty) {
    std::size_t n = 0;
    const EtiketTablosu* const* all = TumTablolar(&n);
    for (std::size_t i = 0; i < n; ++i) {
        const EtiketTablosu& t = *all[i];
        int filled = 0;
        for (int r = 1; r <= t.rowCount(); ++r) filled += !t(r, 1).isEmpty();
        EXPECT_GT(filled, 0) << t.name();
        EXPECT_TRUE(t(0, 1).isEmpty());
        EXPECT_TRUE(t(t.rowCount() + 1, 2).isEmpty());
    }
}

// No cell carries a misspelling an operator found, and the English column has no Turkish letters
// (a Turkish text left untranslated).
TEST(LabelTables, NoKnownMisspellingsAndNoTurkishInTheEnglishColumn) {
    const char* const yanlislar[] = {"Cylindirical", "iemension",  "Allready",        "INFORMATIONS",
                                     "bilgleri",     "Kutle",      "Standart values", "K.Kakma",
                                     "Techizat",     "techizat",   "ütüne",           "Hasir ",
                                     "Yukleme",      "Dortgensel", "Coefficent"};
    const QString turkceHarfler = QStringLiteral("çğıİöşüÇĞÖŞÜ");
    std::size_t n = 0;
    const EtiketTablosu* const* all = TumTablolar(&n);
    for (std::size_t i = 0; i < n; ++i) {
        const EtiketTablosu& t = *all[i];
        for (int r = 1; r <= t.rowCount(); ++r) {
            for (int dil : {1, 2})
                for (const char* y : yanlislar)
                    EXPECT_FALSE(t(r, dil).contains(QString::fromUtf8(y)))
                        << t.name() << " " << r << " " << y;
            for (const QChar c : t(r, 2))
                EXPECT_FALSE(turkceHarfler.contains(c))
                    << t.name() << " " << r << ": " << t(r, 2).toStdString();
        }
    }
}
