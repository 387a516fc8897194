#include "model/definitions.h"
#include "model/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace kts;

namespace {

// Writes a little-endian value at a byte offset of a raw record image.
template <typename T>
void put(std::vector<unsigned char>& img, std::size_t off, T v) {
    std::memcpy(img.data() + off, &v, sizeof v);
}
void putStr(std::vector<unsigned char>& img, std::size_t off, const char* cp1254) {
    const std::size_t n = std::strlen(cp1254);
    img[off] = static_cast<unsigned char>(n);
    std::memcpy(img.data() + off + 1, cp1254, n);
}

} // namespace

TEST(Records, RawRecordWrittenAndReadBackIsByteIdenticalIncludingGaps) {
    std::vector<unsigned char> img(sizeof(KayitData));
    std::mt19937 rng(7);
    for (auto& b : img) b = static_cast<unsigned char>(rng());
    auto r = std::make_unique<KayitData>();
    std::memcpy(static_cast<void*>(r.get()), img.data(), img.size());
    std::vector<unsigned char> back(sizeof(KayitData));
    std::memcpy(back.data(), r.get(), back.size());
    EXPECT_EQ(img, back);
}

TEST(Records, FieldsBuiltFromByteOffsetsReadBackThroughTheStruct) {
    std::vector<unsigned char> img(sizeof(KayitData), 0);
    std::memcpy(img.data(), "KTS812 V7.2.11_", 15);
    img[15] = 7;  // KayitDolu
    img[16] = 2;  // TestTab
    img[17] = 30; // TestIndex
    putStr(img, 18, "N\xDD-12");             // NumunePaketNo "Nİ-12"
    put<std::int32_t>(img, 52, 600000);      // PresKapasite
    putStr(img, 1085, "\xDE" "ahin \xC7" "elik"); // Sahibi "Şahin Çelik"
    putStr(img, 1872, "B420C");              // Mlz.MalzemeAdi
    put<std::uint32_t>(img, 1872 + 100, 3);  // Mlz.NumuneTip
    put<double>(img, 1872 + 136 + 32 * 39 + 24, 12.5); // Mlz.Cap[40].Boy
    put<std::uint32_t>(img, 3296, 30);       // Kirilma
    img[3332] = 'S';                         // TestTipi
    put<double>(img, 3376, 12.0);            // AnmaCapiB
    put<double>(img, 3512, 113.097);         // KesitB
    put<std::int32_t>(img, 3548, -45000);    // KKuvveti
    put<std::uint16_t>(img, 3560, 5000);     // SonIndex
    put<std::int32_t>(img, 3564, 11);        // Kuvvet[1]
    put<std::int32_t>(img, 3564 + 4 * 4999, 99); // Kuvvet[5000]
    put<std::int32_t>(img, 23564 + 4 * 4999, 98); // Kanal2[5000]
    put<std::int32_t>(img, 63564, -4);       // Kanal4[1]
    putStr(img, 83564, "not sat\xFDr\xFD");  // NotSatiri "not satırı"

    auto r = std::make_unique<KayitData>();
    std::memcpy(static_cast<void*>(r.get()), img.data(), img.size());
    EXPECT_EQ(r->PVersion[1], 'K');
    EXPECT_EQ(r->PVersion[15], '_');
    EXPECT_EQ(r->KayitDolu, 7);
    EXPECT_EQ(r->TestTab, 2);
    EXPECT_EQ(r->TestIndex, 30);
    EXPECT_EQ(r->NumunePaketNo.str(), QString::fromUtf8("Nİ-12"));
    EXPECT_EQ(r->PresKapasite, 600000);
    EXPECT_EQ(r->Sahibi.str(), QString::fromUtf8("Şahin Çelik"));
    EXPECT_EQ(r->Mlz.MalzemeAdi.str(), "B420C");
    EXPECT_EQ(r->Mlz.NumuneTip, 3u);
    EXPECT_DOUBLE_EQ(r->Mlz.Cap[40].Boy, 12.5);
    EXPECT_EQ(r->Kirilma, 30u);
    EXPECT_EQ(r->TestTipi, 'S');
    EXPECT_DOUBLE_EQ(r->AnmaCapiB, 12.0);
    EXPECT_DOUBLE_EQ(r->KesitB, 113.097);
    EXPECT_EQ(r->KKuvveti, -45000);
    EXPECT_EQ(r->SonIndex, 5000);
    EXPECT_EQ(r->Kuvvet[1], 11);
    EXPECT_EQ(r->Kuvvet[5000], 99);
    EXPECT_EQ(r->Kanal2[5000], 98);
    EXPECT_EQ(r->Kanal4[1], -4);
    EXPECT_EQ(r->NotSatiri.str(), QString::fromUtf8("not satırı"));
}

TEST(ShortStringText, TurkishTextCrossesWindows1254AndIsCutAtCapacity) {
    struct Two {
        ShortString<10> a;
        ShortString<10> b;
    } t{};
    t.b = QString("SONRAKI");
    t.a = QString::fromUtf8("ĞÜŞİÖÇğüşıöç-uzun");
    EXPECT_EQ(t.a.Len, 10);
    EXPECT_EQ(t.a.str(), QString::fromUtf8("ĞÜŞİÖÇğüşı"));
    EXPECT_EQ(static_cast<unsigned char>(t.a.Ch[0]), 0xD0);  // capital G with breve in Windows-1254
    EXPECT_EQ(static_cast<unsigned char>(t.a.Ch[9]), 0xFD);  // dotless i
    EXPECT_EQ(t.b.str(), "SONRAKI") << "the next field is untouched";

    ShortString<5> s{};
    s = QString::fromUtf8("a€b✓c");  // € has a code, the check mark does not
    EXPECT_EQ(s.Len, 5);
    EXPECT_EQ(s.str(), QString::fromUtf8("a€b?c"));

    s.Len = 200;  // a foreign file's length byte past the capacity reads no further than the field
    EXPECT_EQ(s.length(), 5u);
}

TEST(VersionTag, FifteenBytesWithoutTerminator) {
    Definitions d;
    d.KTSKayit[1][1].PVersion[15] = 0;
    std::memset(&d.KTSKayit[1][2], 0xEE, 1);  // the next record's first byte must stay
    d.ProgVersionYaz(1, 1);
    EXPECT_EQ(std::memcmp(d.KTSKayit[1][1].PVersion.data(), "KTS812 V7.2.11_", 15), 0);
    EXPECT_EQ(d.KTSKayit[1][1].KayitDolu, 0);
    EXPECT_EQ(d.KTSKayit[1][2].PVersion[1], 0xEE);
}
