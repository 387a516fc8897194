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
        {YapiEtiketleri, 9, "Bu kaydı silmek istiyormusunuz?", "do you want to delete this record?"},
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
