/*
 * Checks which fields of a record the clearing methods zero and which they keep. Each record is
 * first filled with one repeated byte, so a field that still holds that byte afterwards was kept,
 * and a field that holds zero was cleared. A debug-only test checks that an Array1 only accepts
 * the indices from 1 up to its size.
 */
#include "model/definitions.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kts;

namespace {

// Fills every byte of a record with a pattern so that a kept field shows its old bytes.
void fill(KayitData& r, unsigned char v) { std::memset(static_cast<void*>(&r), v, sizeof r); }

// True when all n bytes equal v; true for n of zero.
bool allBytes(const void* p, std::size_t n, unsigned char v) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i] != v) return false;
    return true;
}
// Checks every byte of a field's storage, so arrays and strings are tested whole.
#define ALL(field, v) allBytes(&(field), sizeof(field), v)

} // namespace

// Slot [2][7] is filled with 0x41 bytes. After KayitSil, the flag, indices, string lengths, forces
// and the listed results must be zero.
TEST(KayitSil, EmptiesTheSlotAndKeepsTheUnlistedFields) {
    Definitions d;
    KayitData& k = d.KTSKayit[2][7];
    fill(k, 0x41);
    d.KayitSil(2, 7);

    EXPECT_TRUE(ALL(k.PVersion, 0));
    EXPECT_EQ(k.KayitDolu, 0);
    EXPECT_EQ(k.TestTab, 0);
    EXPECT_EQ(k.TestIndex, 0);
    for (auto len : {k.NumunePaketNo.Len, k.TestSekmeAdi.Len, k.CTarih.Len, k.CZaman.Len, k.RaporNumarasi.Len,
                     k.RaporTarihi.Len, k.TSE_Standardi.Len, k.TestSayfa1.Len, k.TestSayfa2.Len,
                     k.TestSayfa3.Len, k.Sahibi.Len, k.Adresi.Len, k.Muteahhit.Len, k.Pafta.Len, k.Ada.Len,
                     k.Parsel.Len, k.DenetimFirmasi.Len, k.KullanimYeri.Len, k.Mlz.MalzemeAdi.Len,
                     k.DeneyTarihi.Len, k.AlinmaTarihi.Len, k.NotSatiri.Len})
        EXPECT_EQ(len, 0);
    EXPECT_TRUE(ALL(k.Kuvvet, 0));
    EXPECT_EQ(k.SonIndex, 0);
    EXPECT_EQ(k.KKuvveti, 0);
    EXPECT_EQ(k.Kirilma, 0u);
    EXPECT_EQ(k.SilindirBoyutlari, 0);
    EXPECT_EQ(k.Dayanim, 0.0);
    EXPECT_EQ(k.Sicaklik, 0.0);

    // Kept: company strings, test type, transverse wire, results not listed, the other channels.
    EXPECT_TRUE(ALL(k.FirmaAdi1, 0x41));
    EXPECT_TRUE(ALL(k.Y3_Adi, 0x41));
    EXPECT_EQ(k.TestTipi, 0x41);
    EXPECT_TRUE(ALL(k.AnmaCapiE, 0x41));
    EXPECT_TRUE(ALL(k.MaxYukUzama, 0x41));
    EXPECT_TRUE(ALL(k.KaynakDayanimi, 0x41));
    EXPECT_TRUE(ALL(k.Boyut12, 0x41));
    EXPECT_TRUE(ALL(k.Mlz.Akma, 0x41));
    EXPECT_TRUE(ALL(k.Malzeme_KopmaUzama, 0x41));
    EXPECT_TRUE(ALL(k.BRN_1, 0x41));
    EXPECT_TRUE(ALL(k.YIBF_NU, 0x41));
    EXPECT_TRUE(ALL(k.Kanal2, 0x41));
    EXPECT_TRUE(ALL(k.Kanal4, 0x41));
    // Neighbouring slots untouched.
    EXPECT_EQ(d.KTSKayit[2][6].KayitDolu, 0);
    EXPECT_EQ(d.KTSKayit[2][8].KayitDolu, 0);
}

// The two working records get different fill bytes, so a reset of one cannot pass for the other.
// The three info flags are set so their reset can be seen.
TEST(CalisanSil, WorkingRecordResetKeepsTypeBreakRatioAndCompany) {
    Definitions d;
    fill(d.Cekme_Calisan, 0x42);
    fill(d.Hasir_Calisan, 0x43);
    d.YapiBilgisiAlindi = d.NumuneBilgisiAlindi = d.MalzemeBilgisiAlindi = true;

    d.Cekme_CalisanSil();
    const KayitData& c = d.Cekme_Calisan;
    EXPECT_FALSE(d.YapiBilgisiAlindi || d.NumuneBilgisiAlindi || d.MalzemeBilgisiAlindi);
    EXPECT_EQ(c.TestTipi, 0x42);
    EXPECT_TRUE(ALL(c.Kirilma, 0x42));
    EXPECT_EQ(c.TestStandardi, 0x42);
    for (const auto* s : {&c.FirmaAdi1, &c.FirmaAdi2, &c.FirmaAdres, &c.FirmaTelefon, &c.FirmaWebMail,
                          &c.Y1_Unvan, &c.Y1_Adi, &c.Y2_Unvan, &c.Y2_Adi, &c.Y3_Unvan, &c.Y3_Adi})
        EXPECT_TRUE(ALL(*s, 0x42));
    EXPECT_TRUE(ALL(c.YIBF_NU, 0x42));
    EXPECT_TRUE(ALL(c.LABKOD_2, 0x42));
    EXPECT_TRUE(ALL(c.Malzeme_KutleMin, 0x42));
    EXPECT_TRUE(ALL(c.AnmaCapiE, 0x42));
    EXPECT_TRUE(ALL(c.KutleE, 0x42));
    EXPECT_TRUE(ALL(c.Boyut12, 0x42));
    EXPECT_TRUE(ALL(c.Mlz.Cap, 0x42));
    // Cleared.
    EXPECT_TRUE(ALL(c.PVersion, 0));
    EXPECT_EQ(c.NumunePaketNo.Len, 0);
    EXPECT_EQ(c.Malzeme_yedek2.Len, 0);
    EXPECT_EQ(c.Mlz.MalzemeAdi.Len, 0);
    EXPECT_EQ(c.Mlz.NumuneTip, 0u);
    EXPECT_EQ(c.Mlz.CeneUzunlugu, 0.0);
    EXPECT_TRUE(ALL(c.Malzeme_Boyut, 0));
    EXPECT_TRUE(ALL(c.Kanal3, 0));
    EXPECT_EQ(c.MaxYukUzama, 0.0);
    EXPECT_EQ(c.KesitB, 0.0);

    // The second reset differs: it also clears TestStandardi and the company strings, but keeps
    // TestTipi, Kirilma and BRN_2.
    d.Hasir_CalisanSil();
    const KayitData& h = d.Hasir_Calisan;
    EXPECT_EQ(h.TestTipi, 0x43);
    EXPECT_TRUE(ALL(h.Kirilma, 0x43));
    EXPECT_EQ(h.TestStandardi, 0);
    EXPECT_EQ(h.FirmaAdi1.Len, 0);
    EXPECT_EQ(h.Y3_Adi.Len, 0);
    EXPECT_TRUE(ALL(h.BRN_2, 0x43));
    EXPECT_EQ(h.SonIndex, 0);
}

#ifndef NDEBUG
// Array1<int, 5> accepts indices 1 to 5, so both 0 and 6 must stop with the message. The check is
// compiled only when NDEBUG is not defined.
TEST(RangeArrayDeathTest, OutOfRangeIndexIsCaught) {
    Array1<int, 5> a{};
    EXPECT_DEATH(a[0] = 1, "index 0 outside 1..5");
    EXPECT_DEATH(a[6] = 1, "index 6 outside 1..5");
}
#endif
