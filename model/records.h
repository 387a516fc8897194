#pragma once
// The file records. Each struct's layout is the layout of its file, byte for byte; the offsets and
// sizes are pinned below so that a wrong field type or order fails the build.
#include "model/array1.h"
#include "model/short_string.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace kts {

static_assert(std::endian::native == std::endian::little, "the file formats are little-endian");
static_assert(sizeof(double) == 8 && sizeof(int) == 4);

using Byte = std::uint8_t;
using Word = std::uint16_t;
using Integer = std::int32_t;
using Cardinal = std::uint32_t;

// One dimension row of a material's table: diameter(s), mass and length.
struct CapKutleBoy {
    double Boyut1;
    double Boyut2;
    double Kut;
    double Boy;
};

// A steel grade with its limits and its table of 40 dimension rows.
struct MalzemeRecord {
    ShortString<30> MalzemeAdi;
    ShortString<10> Akma;
    ShortString<10> Cekme;
    ShortString<10> Cekme_Akma;
    ShortString<10> DakmaKakma;
    ShortString<10> KopmaUzama;
    ShortString<10> MaxYukteUzama;
    Byte gap97[3];
    Cardinal NumuneTip;
    ShortString<10> SertlikSinifi;
    ShortString<10> Kutle;
    Byte gap126[2];
    double CeneUzunlugu;
    Array1<CapKutleBoy, 40> Cap;
};

// One test: identity and state, specimen, company, building and material data, device settings,
// results, four channels of 5000 samples and one note line. Also the record of the workbook file.
struct KayitData {
    Array1<Byte, 15> PVersion;
    Byte KayitDolu;
    Byte TestTab;
    Byte TestIndex;
    ShortString<30> NumunePaketNo;
    Byte gap49[3];
    Integer PresKapasite;
    ShortString<10> TestSekmeAdi;
    Byte gap67[1];
    Integer CSeriNo;
    ShortString<10> CTarih;
    ShortString<10> CZaman;
    ShortString<29> RaporNumarasi;
    ShortString<10> RaporTarihi;
    ShortString<50> TSE_Standardi;
    ShortString<75> FirmaAdi1;
    ShortString<75> FirmaAdi2;
    ShortString<75> FirmaAdres;
    ShortString<75> FirmaTelefon;
    ShortString<75> FirmaWebMail;
    ShortString<75> Y1_Unvan;
    ShortString<75> Y1_Adi;
    ShortString<75> Y2_Unvan;
    ShortString<75> Y2_Adi;
    ShortString<75> Y3_Unvan;
    ShortString<75> Y3_Adi;
    ShortString<20> TestSayfa1;
    ShortString<20> TestSayfa2;
    ShortString<20> TestSayfa3;
    ShortString<75> Sahibi;
    ShortString<75> Adresi;
    ShortString<75> Muteahhit;
    ShortString<75> Pafta;
    ShortString<75> Ada;
    ShortString<75> Parsel;
    ShortString<75> DenetimFirmasi;
    ShortString<75> KullanimYeri;
    ShortString<30> YIBF_NU;
    ShortString<10> BRN_1;
    ShortString<10> BRN_2;
    ShortString<10> LABKOD_1;
    ShortString<10> LABKOD_2;
    ShortString<10> Malzeme_KopmaUzama;
    ShortString<10> Malzeme_MaxYukteUzama;
    ShortString<10> Malzeme_KutleMin;
    ShortString<10> Malzeme_yedek2;
    ShortString<10> Malzeme_yedek3;
    ShortString<10> Malzeme_CeneUzunlugu;
    Byte gap1834[6];
    CapKutleBoy Malzeme_Boyut;
    MalzemeRecord Mlz;
    Cardinal Piston;
    Cardinal Kanal;
    Cardinal Kirilma;
    Cardinal Tercih;
    ShortString<10> DeneyTarihi;
    ShortString<10> AlinmaTarihi;
    Byte gap3326[2];
    Integer Yasi;
    Byte TestTipi;
    Byte TestStandardi;
    Byte KuvvetBirimi;
    Byte gap3335[1];
    double YuklemeHizi;
    double YuklemeKuvveti;
    double DayanimCarpani;
    double DayanimBoleni;
    Integer NumuneSekli;
    Byte TechizatTipi;
    Byte SilindirBoyutlari;
    Byte gap3374[2];
    double AnmaCapiB;
    double NumuneCapiB;
    double KutleB;
    double IlkBoy;
    double SonBoy;
    double AnmaCapiE;
    double NumuneCapiE;
    double KutleE;
    double KopmaUzamasi;
    double Akma;
    double Cekme;
    double CekmeAkma;
    double DAkmaKakma;
    double MaxYukUzama;
    double KaynakDayanimi;
    double Boyut12;
    double Katsayi;
    double KesitB;
    double YuklemeKuvveti2;
    double Yogunluk;
    double Sicaklik;
    Cardinal Testsuresi;
    Integer KKuvveti;
    double Dayanim;
    Word SonIndex;
    Byte gap3562[2];
    Array1<Integer, 5000> Kuvvet;
    Array1<Integer, 5000> Kanal2;
    Array1<Integer, 5000> Kanal3;
    Array1<Integer, 5000> Kanal4;
    ShortString<110> NotSatiri;
    Byte gap83675[5];
};

// Slot state flags (KayitDolu).
enum KayitDoluBit : Byte {
    KayitKuruldu = 1,  // specimen data confirmed
    KayitBasladi = 2,  // started on the press
    KayitBitti = 4,    // finished
    KayitNotVar = 8,   // transient: carries a note line while the workbook is saved
};

// Test type codes (TestTipi).
namespace TestTipleri {
constexpr Byte TS708_Demir = '@';
constexpr Byte TS708_IBOB = 'C';
constexpr Byte ASTM_A615M = 'S';
constexpr Byte Bukme = 'B';
constexpr Byte Hasir_Cekme = 'A';
constexpr Byte Hasir_Kaynak = 'P';
constexpr Byte ISO898_1 = 'Q';
constexpr Byte ISO898_2 = 'R';
} // namespace TestTipleri

constexpr std::size_t KayitDataSize = 83680;
constexpr int NumuneSayisi = 5000;  // samples per channel
constexpr int SayfaSayisi = 3;      // pages of the workbook
constexpr int SlotSayisi = 31;      // slots per page, 1..30 used
constexpr int KullanilanSlot = 30;

// --- layout pins -------------------------------------------------------------------------------
#define KTS_AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f " offset")

static_assert(sizeof(CapKutleBoy) == 32);
KTS_AT(CapKutleBoy, Boyut1, 0);
KTS_AT(CapKutleBoy, Boyut2, 8);
KTS_AT(CapKutleBoy, Kut, 16);
KTS_AT(CapKutleBoy, Boy, 24);

static_assert(sizeof(MalzemeRecord) == 1416);
KTS_AT(MalzemeRecord, MalzemeAdi, 0);
KTS_AT(MalzemeRecord, Akma, 31);
KTS_AT(MalzemeRecord, Cekme, 42);
KTS_AT(MalzemeRecord, Cekme_Akma, 53);
KTS_AT(MalzemeRecord, DakmaKakma, 64);
KTS_AT(MalzemeRecord, KopmaUzama, 75);
KTS_AT(MalzemeRecord, MaxYukteUzama, 86);
KTS_AT(MalzemeRecord, gap97, 97);
KTS_AT(MalzemeRecord, NumuneTip, 100);
KTS_AT(MalzemeRecord, SertlikSinifi, 104);
KTS_AT(MalzemeRecord, Kutle, 115);
KTS_AT(MalzemeRecord, gap126, 126);
KTS_AT(MalzemeRecord, CeneUzunlugu, 128);
KTS_AT(MalzemeRecord, Cap, 136);
static_assert(sizeof(MalzemeRecord::Cap) == 1280);

static_assert(sizeof(KayitData) == KayitDataSize);
KTS_AT(KayitData, PVersion, 0);
KTS_AT(KayitData, KayitDolu, 15);
KTS_AT(KayitData, TestTab, 16);
KTS_AT(KayitData, TestIndex, 17);
KTS_AT(KayitData, NumunePaketNo, 18);
KTS_AT(KayitData, gap49, 49);
KTS_AT(KayitData, PresKapasite, 52);
KTS_AT(KayitData, TestSekmeAdi, 56);
KTS_AT(KayitData, gap67, 67);
KTS_AT(KayitData, CSeriNo, 68);
KTS_AT(KayitData, CTarih, 72);
KTS_AT(KayitData, CZaman, 83);
KTS_AT(KayitData, RaporNumarasi, 94);
KTS_AT(KayitData, RaporTarihi, 124);
KTS_AT(KayitData, TSE_Standardi, 135);
KTS_AT(KayitData, FirmaAdi1, 186);
KTS_AT(KayitData, FirmaAdi2, 262);
KTS_AT(KayitData, FirmaAdres, 338);
KTS_AT(KayitData, FirmaTelefon, 414);
KTS_AT(KayitData, FirmaWebMail, 490);
KTS_AT(KayitData, Y1_Unvan, 566);
KTS_AT(KayitData, Y1_Adi, 642);
KTS_AT(KayitData, Y2_Unvan, 718);
KTS_AT(KayitData, Y2_Adi, 794);
KTS_AT(KayitData, Y3_Unvan, 870);
KTS_AT(KayitData, Y3_Adi, 946);
KTS_AT(KayitData, TestSayfa1, 1022);
KTS_AT(KayitData, TestSayfa2, 1043);
KTS_AT(KayitData, TestSayfa3, 1064);
KTS_AT(KayitData, Sahibi, 1085);
KTS_AT(KayitData, Adresi, 1161);
KTS_AT(KayitData, Muteahhit, 1237);
KTS_AT(KayitData, Pafta, 1313);
KTS_AT(KayitData, Ada, 1389);
KTS_AT(KayitData, Parsel, 1465);
KTS_AT(KayitData, DenetimFirmasi, 1541);
KTS_AT(KayitData, KullanimYeri, 1617);
KTS_AT(KayitData, YIBF_NU, 1693);
KTS_AT(KayitData, BRN_1, 1724);
KTS_AT(KayitData, BRN_2, 1735);
KTS_AT(KayitData, LABKOD_1, 1746);
KTS_AT(KayitData, LABKOD_2, 1757);
KTS_AT(KayitData, Malzeme_KopmaUzama, 1768);
KTS_AT(KayitData, Malzeme_MaxYukteUzama, 1779);
KTS_AT(KayitData, Malzeme_KutleMin, 1790);
KTS_AT(KayitData, Malzeme_yedek2, 1801);
KTS_AT(KayitData, Malzeme_yedek3, 1812);
KTS_AT(KayitData, Malzeme_CeneUzunlugu, 1823);
KTS_AT(KayitData, gap1834, 1834);
KTS_AT(KayitData, Malzeme_Boyut, 1840);
KTS_AT(KayitData, Mlz, 1872);
KTS_AT(KayitData, Piston, 3288);
KTS_AT(KayitData, Kanal, 3292);
KTS_AT(KayitData, Kirilma, 3296);
KTS_AT(KayitData, Tercih, 3300);
KTS_AT(KayitData, DeneyTarihi, 3304);
KTS_AT(KayitData, AlinmaTarihi, 3315);
KTS_AT(KayitData, gap3326, 3326);
KTS_AT(KayitData, Yasi, 3328);
KTS_AT(KayitData, TestTipi, 3332);
KTS_AT(KayitData, TestStandardi, 3333);
KTS_AT(KayitData, KuvvetBirimi, 3334);
KTS_AT(KayitData, gap3335, 3335);
KTS_AT(KayitData, YuklemeHizi, 3336);
KTS_AT(KayitData, YuklemeKuvveti, 3344);
KTS_AT(KayitData, DayanimCarpani, 3352);
KTS_AT(KayitData, DayanimBoleni, 3360);
KTS_AT(KayitData, NumuneSekli, 3368);
KTS_AT(KayitData, TechizatTipi, 3372);
KTS_AT(KayitData, SilindirBoyutlari, 3373);
KTS_AT(KayitData, gap3374, 3374);
KTS_AT(KayitData, AnmaCapiB, 3376);
KTS_AT(KayitData, NumuneCapiB, 3384);
KTS_AT(KayitData, KutleB, 3392);
KTS_AT(KayitData, IlkBoy, 3400);
KTS_AT(KayitData, SonBoy, 3408);
KTS_AT(KayitData, AnmaCapiE, 3416);
KTS_AT(KayitData, NumuneCapiE, 3424);
KTS_AT(KayitData, KutleE, 3432);
KTS_AT(KayitData, KopmaUzamasi, 3440);
KTS_AT(KayitData, Akma, 3448);
KTS_AT(KayitData, Cekme, 3456);
KTS_AT(KayitData, CekmeAkma, 3464);
KTS_AT(KayitData, DAkmaKakma, 3472);
KTS_AT(KayitData, MaxYukUzama, 3480);
KTS_AT(KayitData, KaynakDayanimi, 3488);
KTS_AT(KayitData, Boyut12, 3496);
KTS_AT(KayitData, Katsayi, 3504);
KTS_AT(KayitData, KesitB, 3512);
KTS_AT(KayitData, YuklemeKuvveti2, 3520);
KTS_AT(KayitData, Yogunluk, 3528);
KTS_AT(KayitData, Sicaklik, 3536);
KTS_AT(KayitData, Testsuresi, 3544);
KTS_AT(KayitData, KKuvveti, 3548);
KTS_AT(KayitData, Dayanim, 3552);
KTS_AT(KayitData, SonIndex, 3560);
KTS_AT(KayitData, gap3562, 3562);
KTS_AT(KayitData, Kuvvet, 3564);
KTS_AT(KayitData, Kanal2, 23564);
KTS_AT(KayitData, Kanal3, 43564);
KTS_AT(KayitData, Kanal4, 63564);
KTS_AT(KayitData, NotSatiri, 83564);
KTS_AT(KayitData, gap83675, 83675);

#undef KTS_AT

static_assert(std::is_standard_layout_v<KayitData> && std::is_trivially_copyable_v<KayitData>);
static_assert(std::is_standard_layout_v<MalzemeRecord> && std::is_trivially_copyable_v<MalzemeRecord>);

} // namespace kts
