// The readers of the earlier workbook versions 5.0, 5.1, 6.g, 6.h, 7.0 and 7.1. Their records are
// read field by field from byte offsets into the slots of the workbook.
#include "model/workbook.h"
#include "model/workbook_internal.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace kts {

namespace {

using detail::KayitBaytlari;

enum Surum { S50, S51, S6g, S6h, S70, S71, SurumSayisi };

enum class Tip : std::uint8_t { Yok, U8, U16, U32, I32, F64, Str };

// Where a field lies in the old record: offset, type and (for strings) capacity.
struct Hucre {
    int ofs = -1;
    Tip tip = Tip::Yok;
    int n = 0;
};

// A KayitData field fed from the old record in each version.
struct Alan {
    std::size_t hedef; // offset in KayitData
    Tip hedefTip;
    int hedefN; // capacity of a string target
    Hucre kaynak[SurumSayisi];
};

constexpr Hucre NA{};
constexpr Hucre u8(int o) {
    return {o, Tip::U8, 0};
}
constexpr Hucre u16(int o) {
    return {o, Tip::U16, 0};
}
constexpr Hucre u32(int o) {
    return {o, Tip::U32, 0};
}
constexpr Hucre i32(int o) {
    return {o, Tip::I32, 0};
}
constexpr Hucre f64(int o) {
    return {o, Tip::F64, 0};
}
constexpr Hucre s(int o, int n) {
    return {o, Tip::Str, n};
}

#define KD(f) offsetof(KayitData, f)
constexpr std::size_t MlzAdi = offsetof(KayitData, Mlz) + offsetof(MalzemeRecord, MalzemeAdi);
constexpr std::size_t BoyutAlan(std::size_t i) {
    return offsetof(KayitData, Malzeme_Boyut) + 8 * i;
}

// The layout table: one row per field, offsets for 5.0, 5.1, 6.g, 6.h, 7.0, 7.1.
// (A cell NA: the version has no such field, or the reader ignores it.)
const Alan AlanTablosu[] = {
    {KD(KayitDolu), Tip::U8, 0, {u8(15), u8(15), u8(15), u8(15), u8(15), u8(15)}},
    {KD(TestTab), Tip::U8, 0, {u8(16), u8(16), u8(16), u8(16), u8(16), u8(16)}},
    {KD(TestIndex), Tip::U8, 0, {u8(17), u8(17), u8(17), u8(17), u8(17), u8(17)}},
    {KD(NumunePaketNo), Tip::Str, 30, {s(18, 30), s(18, 30), s(18, 30), s(18, 30), s(18, 30), s(18, 30)}},
    {KD(PresKapasite), Tip::I32, 0, {i32(52), i32(52), i32(52), i32(52), i32(52), i32(52)}},
    {KD(TestSekmeAdi), Tip::Str, 10, {s(56, 10), s(56, 10), s(56, 10), s(56, 10), s(56, 10), s(56, 10)}},
    {KD(CSeriNo), Tip::I32, 0, {i32(68), i32(68), i32(68), i32(68), i32(68), i32(68)}},
    {KD(CTarih), Tip::Str, 10, {s(72, 10), s(72, 10), s(72, 10), s(72, 10), s(72, 10), s(72, 10)}},
    {KD(CZaman), Tip::Str, 10, {s(83, 10), s(83, 10), s(83, 10), s(83, 10), s(83, 10), s(83, 10)}},
    {KD(RaporNumarasi), Tip::Str, 29, {s(94, 29), s(94, 29), s(94, 29), s(94, 29), s(94, 29), s(94, 29)}},
    {KD(RaporTarihi), Tip::Str, 10, {s(124, 10), s(124, 10), s(124, 10), s(124, 10), s(124, 10), s(124, 10)}},
    {KD(TSE_Standardi),
     Tip::Str,
     50,
     {s(135, 30), s(135, 30), s(135, 30), s(135, 30), s(135, 50), s(135, 50)}},
    {KD(FirmaAdi1), Tip::Str, 75, {s(166, 50), s(166, 50), s(166, 50), s(166, 50), s(186, 50), s(186, 50)}},
    {KD(FirmaAdi2), Tip::Str, 75, {s(217, 50), s(217, 50), s(217, 50), s(217, 50), s(237, 50), s(237, 50)}},
    {KD(FirmaAdres), Tip::Str, 75, {s(268, 50), s(268, 50), s(268, 50), s(268, 50), s(288, 50), s(288, 50)}},
    {KD(FirmaTelefon),
     Tip::Str,
     75,
     {s(319, 50), s(319, 50), s(319, 50), s(319, 50), s(339, 50), s(339, 50)}},
    {KD(FirmaWebMail),
     Tip::Str,
     75,
     {s(370, 50), s(370, 50), s(370, 50), s(370, 50), s(390, 50), s(390, 50)}},
    {KD(Y1_Unvan), Tip::Str, 75, {s(421, 50), s(421, 50), s(421, 50), s(421, 50), s(441, 50), s(441, 50)}},
    {KD(Y1_Adi), Tip::Str, 75, {s(472, 50), s(472, 50), s(472, 50), s(472, 50), s(492, 50), s(492, 50)}},
    {KD(Y2_Unvan), Tip::Str, 75, {s(523, 50), s(523, 50), s(523, 50), s(523, 50), s(543, 50), s(543, 50)}},
    {KD(Y2_Adi), Tip::Str, 75, {s(574, 50), s(574, 50), s(574, 50), s(574, 50), s(594, 50), s(594, 50)}},
    {KD(Y3_Unvan), Tip::Str, 75, {s(625, 50), s(625, 50), s(625, 50), s(625, 50), s(645, 50), s(645, 50)}},
    {KD(Y3_Adi), Tip::Str, 75, {s(676, 50), s(676, 50), s(676, 50), s(676, 50), s(696, 50), s(696, 50)}},
    {KD(TestSayfa1), Tip::Str, 20, {s(727, 20), s(727, 20), s(727, 20), s(727, 20), s(747, 20), s(747, 20)}},
    {KD(TestSayfa2), Tip::Str, 20, {s(748, 20), s(748, 20), s(748, 20), s(748, 20), s(768, 20), s(768, 20)}},
    {KD(TestSayfa3), Tip::Str, 20, {s(769, 20), s(769, 20), s(769, 20), s(769, 20), s(789, 20), s(789, 20)}},
    {KD(Sahibi), Tip::Str, 75, {s(790, 50), s(790, 50), s(790, 50), s(790, 50), s(810, 50), s(810, 50)}},
    {KD(Adresi), Tip::Str, 75, {s(841, 50), s(841, 50), s(841, 50), s(841, 50), s(861, 50), s(861, 50)}},
    // KatBolum
    {KD(Muteahhit), Tip::Str, 75, {s(892, 25), s(892, 25), s(892, 25), s(892, 25), s(912, 25), s(912, 25)}},
    {KD(Pafta), Tip::Str, 75, {s(918, 15), s(918, 15), s(918, 15), s(918, 15), s(938, 15), s(938, 15)}},
    {KD(Ada), Tip::Str, 75, {s(934, 15), s(934, 15), s(934, 15), s(934, 15), s(954, 15), s(954, 15)}},
    {KD(Parsel), Tip::Str, 75, {s(950, 15), s(950, 15), s(950, 15), s(950, 15), s(970, 15), s(970, 15)}},
    {KD(DenetimFirmasi),
     Tip::Str,
     75,
     {s(966, 20), s(966, 20), s(966, 20), s(966, 20), s(986, 20), s(986, 20)}},
    // KullanimYeri; in 5.0 the field BetonKatki takes its place, 5.1 ignores it.
    {KD(KullanimYeri), Tip::Str, 75, {s(987, 20), NA, s(987, 20), s(987, 20), s(1007, 50), s(1007, 50)}},
    // MalzemeCinsi of 5.0 becomes the material name.
    {MlzAdi, Tip::Str, 30, {s(1008, 20), NA, NA, NA, NA, NA}},
    // Malzeme_Boyut of 6.g (Boyut1, Kut, Boy) and 6.h (Boyut1, Boyut2 ignored, Kut, Boy).
    {BoyutAlan(0), Tip::F64, 0, {NA, NA, f64(1152), f64(1152), NA, NA}},
    {BoyutAlan(2), Tip::F64, 0, {NA, NA, f64(1160), f64(1168), NA, NA}},
    {BoyutAlan(3), Tip::F64, 0, {NA, NA, f64(1168), f64(1176), NA, NA}},
    {KD(Piston), Tip::U32, 0, {u32(1032), u32(1032), u32(1176), u32(1184), u32(1232), u32(2648)}},
    {KD(Kanal), Tip::U32, 0, {u32(1036), u32(1036), u32(1180), u32(1188), u32(1236), u32(2652)}},
    {KD(Kirilma), Tip::U32, 0, {u32(1040), u32(1040), u32(1184), u32(1192), u32(1240), u32(2656)}},
    {KD(Tercih), Tip::U32, 0, {u32(1044), u32(1044), u32(1188), u32(1196), u32(1244), u32(2660)}},
    {KD(DeneyTarihi),
     Tip::Str,
     10,
     {s(1048, 10), s(1048, 10), s(1192, 10), s(1200, 10), s(1248, 10), s(2664, 10)}},
    {KD(AlinmaTarihi),
     Tip::Str,
     10,
     {s(1059, 10), s(1059, 10), s(1203, 10), s(1211, 10), s(1259, 10), s(2675, 10)}},
    {KD(Yasi), Tip::I32, 0, {i32(1072), i32(1072), i32(1216), i32(1224), i32(1272), i32(2688)}},
    {KD(TestTipi), Tip::U8, 0, {u8(1076), u8(1076), u8(1220), u8(1228), u8(1276), u8(2692)}},
    {KD(TestStandardi), Tip::U8, 0, {u8(1077), u8(1077), u8(1221), u8(1229), u8(1277), u8(2693)}},
    {KD(KuvvetBirimi), Tip::U8, 0, {u8(1078), u8(1078), u8(1222), u8(1230), u8(1278), u8(2694)}},
    {KD(YuklemeHizi), Tip::F64, 0, {f64(1080), f64(1080), f64(1224), f64(1232), f64(1280), f64(2696)}},
    {KD(YuklemeKuvveti), Tip::F64, 0, {f64(1088), f64(1088), f64(1232), f64(1240), f64(1288), f64(2704)}},
    {KD(DayanimCarpani), Tip::F64, 0, {f64(1096), f64(1096), f64(1240), f64(1248), f64(1296), f64(2712)}},
    {KD(DayanimBoleni), Tip::F64, 0, {f64(1104), f64(1104), f64(1248), f64(1256), f64(1304), f64(2720)}},
    {KD(NumuneSekli), Tip::I32, 0, {i32(1112), i32(1112), i32(1256), i32(1264), i32(1312), i32(2728)}},
    // KupBoyutlari
    {KD(TechizatTipi), Tip::U8, 0, {u8(1116), u8(1116), u8(1260), u8(1268), u8(1316), u8(2732)}},
    {KD(SilindirBoyutlari), Tip::U8, 0, {u8(1117), u8(1117), u8(1261), u8(1269), u8(1317), u8(2733)}},
    {KD(AnmaCapiB), Tip::F64, 0, {i32(1120), f64(1120), f64(1264), f64(1272), f64(1320), f64(2736)}},
    {KD(NumuneCapiB), Tip::F64, 0, {i32(1124), f64(1128), f64(1272), f64(1280), f64(1328), f64(2744)}},
    {KD(IlkBoy), Tip::F64, 0, {i32(1128), f64(1144), f64(1288), f64(1296), f64(1344), f64(2760)}},
    {KD(SonBoy), Tip::F64, 0, {i32(1132), f64(1152), f64(1296), f64(1304), f64(1352), f64(2768)}},
    {KD(AnmaCapiE), Tip::F64, 0, {NA, NA, NA, NA, f64(1360), f64(2776)}},
    {KD(NumuneCapiE), Tip::F64, 0, {NA, NA, NA, NA, f64(1368), f64(2784)}},
    {KD(KutleE), Tip::F64, 0, {NA, NA, NA, NA, f64(1376), f64(2792)}},
    {KD(KopmaUzamasi), Tip::F64, 0, {i32(1136), i32(1184), i32(1328), i32(1336), f64(1384), f64(2800)}},
    {KD(Akma), Tip::F64, 0, {i32(1140), i32(1188), i32(1332), i32(1340), f64(1392), f64(2808)}},
    {KD(Cekme), Tip::F64, 0, {i32(1144), i32(1192), i32(1336), i32(1344), f64(1400), f64(2816)}},
    {KD(CekmeAkma), Tip::F64, 0, {i32(1148), i32(1196), i32(1340), i32(1348), f64(1408), f64(2824)}},
    {KD(DAkmaKakma), Tip::F64, 0, {i32(1152), i32(1200), i32(1344), i32(1352), f64(1416), f64(2832)}},
    {KD(MaxYukUzama), Tip::F64, 0, {i32(1156), i32(1204), i32(1348), i32(1356), f64(1424), f64(2840)}},
    // Boyut11
    {KD(KaynakDayanimi), Tip::F64, 0, {i32(1160), i32(1208), i32(1352), i32(1360), f64(1432), f64(2848)}},
    {KD(Boyut12), Tip::F64, 0, {i32(1164), i32(1212), i32(1356), i32(1364), f64(1440), f64(2856)}},
    {KD(Katsayi), Tip::F64, 0, {f64(1168), f64(1216), f64(1360), f64(1368), f64(1448), f64(2864)}},
    // Kesit
    {KD(KesitB), Tip::F64, 0, {f64(1176), NA, f64(1368), f64(1376), f64(1456), f64(2872)}},
    // Hacim
    {KD(YuklemeKuvveti2), Tip::F64, 0, {f64(1184), NA, f64(1376), f64(1384), f64(1464), f64(2880)}},
    {KD(KutleB), Tip::F64, 0, {i32(1192), f64(1136), f64(1280), f64(1288), f64(1336), f64(2752)}},
    {KD(Yogunluk), Tip::F64, 0, {f64(1200), f64(1240), f64(1384), f64(1392), f64(1472), f64(2888)}},
    {KD(Sicaklik), Tip::F64, 0, {i32(1208), i32(1248), i32(1392), i32(1400), f64(1480), f64(2896)}},
    {KD(Testsuresi), Tip::U32, 0, {u32(1212), u32(1252), u32(1396), u32(1404), u32(1488), u32(2904)}},
    {KD(KKuvveti), Tip::I32, 0, {i32(1216), i32(1256), i32(1400), i32(1408), i32(1492), i32(2908)}},
    {KD(Dayanim), Tip::F64, 0, {f64(1224), f64(1264), f64(1408), f64(1416), f64(1496), f64(2912)}},
    {KD(SonIndex), Tip::U16, 0, {u16(1232), u16(1272), u16(1416), u16(1424), u16(1504), u16(2920)}},
    {KD(NotSatiri),
     Tip::Str,
     110,
     {s(81236, 110), s(81276, 110), s(81420, 110), s(81428, 110), s(81508, 110), s(82924, 110)}},
};
#undef KD

// The sample arrays: force and Kanal2 in every version, Kanal3 and Kanal4 from 7.0 on.
struct Kanallar {
    int kuvvet, kanal2, kanal3, kanal4; // -1: not read
};
constexpr Kanallar KanalTablosu[SurumSayisi] = {
    {1236, 21236, -1, -1}, {1276, 21276, -1, -1},       {1420, 21420, -1, -1},
    {1428, 21428, -1, -1}, {1508, 21508, 41508, 61508}, {2924, 22924, 42924, 62924},
};

constexpr int SurumKodu[SurumSayisi] = {VersionKodu::V50, VersionKodu::V51, VersionKodu::V6g,
                                        VersionKodu::V6h, VersionKodu::V70, VersionKodu::V71};

void alanOku(KayitData& k, const Alan& a, const Hucre& h, const KayitBaytlari& r) {
    auto* hedef = reinterpret_cast<std::uint8_t*>(&k) + a.hedef;
    switch (a.hedefTip) {
    case Tip::U8:
        *hedef = r.u8(h.ofs);
        break;
    case Tip::U16: {
        const std::uint16_t v = r.u16(h.ofs);
        std::memcpy(hedef, &v, sizeof v);
        break;
    }
    case Tip::U32: {
        const std::uint32_t v = r.u32(h.ofs);
        std::memcpy(hedef, &v, sizeof v);
        break;
    }
    case Tip::I32: {
        const std::int32_t v = r.i32(h.ofs);
        std::memcpy(hedef, &v, sizeof v);
        break;
    }
    case Tip::F64: {
        // An old integer field keeps its value as a double (12 becomes 12.0).
        const double v = h.tip == Tip::I32 ? double(r.i32(h.ofs)) : r.f64(h.ofs);
        std::memcpy(hedef, &v, sizeof v);
        break;
    }
    case Tip::Str: {
        const std::string_view t = r.str(h.ofs, h.n);
        const std::size_t n = std::min<std::size_t>(t.size(), std::size_t(a.hedefN));
        hedef[0] = std::uint8_t(n);
        if (n) std::memcpy(hedef + 1, t.data(), n);
        break;
    }
    case Tip::Yok:
        break;
    }
}

void kanalOku(Array1<Integer, NumuneSayisi>& hedef, int ofs, int adet, const KayitBaytlari& r) {
    if (ofs < 0 || adet <= 0) return;
    std::memcpy(hedef.data(), r.p + ofs, std::size_t(adet) * sizeof(Integer));
}

void calisanKayitlari(Definitions& d, detail::CalisanKayitlari& c, Surum v, const KayitData& s) {
    if (v == S71) {
        detail::CalisanKayitlariV7x(d, c, s, false);
        return;
    }
    if (v == S50) {
        // The first test read becomes the working record, whatever its type.
        if (d.Cekme_Calisan.KayitDolu == 0) d.Cekme_Calisan = s;
        if (s.KayitDolu & KayitBitti) d.Cekme_Calisan.KayitDolu |= KayitBitti;
        return;
    }
    if (s.TestTipi == TestTipleri::Hasir_Kaynak)
        c.hasirKopyala(s);
    else if (s.TestTipi == TestTipleri::TS708_Demir)
        c.cekmeKopyala(s);
}

int eskiDosyaOku(Definitions& d, const QByteArray& icerik, Surum v) {
    const int boy = KayitBoyu(SurumKodu[v]);
    const qsizetype n = icerik.size() / boy;
    d.KayitSayisi = Integer(n);
    if (n <= 0) return 0;
    detail::CalisanKayitlari calisan(d);
    int yerlesen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const KayitBaytlari r{reinterpret_cast<const std::uint8_t*>(icerik.constData()) + i * boy};
        const int tab = r.u8(detail::TestTabOfseti);
        const int index = r.u8(detail::TestIndexOfseti);
        if (tab == 0 || index == 0) continue;
        if (!detail::SlotGecerli(tab, index)) continue;
        if (v == S71)
            detail::EtiketNormallestir(d);
        else if (r.u8(15) & KayitBitti)
            d.Dosya_CekmeKirilma = true;

        // Fields this version does not carry are empty or zero, never left from an earlier workbook.
        KayitData& s = d.KTSKayit[tab][index];
        calisan.slotDegisecek(s);
        std::memset(static_cast<void*>(&s), 0, sizeof s);
        for (const Alan& a : AlanTablosu) {
            const Hucre& h = a.kaynak[v];
            if (h.tip != Tip::Yok) alanOku(s, a, h, r);
        }
        if (v == S71 && detail::EskiSekilKodlari(d)) detail::NumuneSekliEsle(s);
        s.SonIndex = std::min<Word>(s.SonIndex, NumuneSayisi);
        const Kanallar& k = KanalTablosu[v];
        kanalOku(s.Kuvvet, k.kuvvet, s.SonIndex, r);
        kanalOku(s.Kanal2, k.kanal2, s.SonIndex, r);
        kanalOku(s.Kanal3, k.kanal3, s.SonIndex, r);
        kanalOku(s.Kanal4, k.kanal4, s.SonIndex, r);
        ++yerlesen;

        calisanKayitlari(d, calisan, v, s);
        if (!s.Sahibi.empty() || !s.Adresi.empty()) d.YapiBilgisiAlindi = true;
        if (s.AnmaCapiB != 0 || s.NumuneCapiB != 0) {
            d.NumuneBilgisiAlindi = true;
            if (v == S70 || v == S71) d.MalzemeBilgisiAlindi = true;
        }
    }
    return yerlesen;
}

} // namespace

int DosyaV50_Ac(Definitions& d, const QByteArray& icerik) {
    return eskiDosyaOku(d, icerik, S50);
}
int DosyaV51_Ac(Definitions& d, const QByteArray& icerik) {
    return eskiDosyaOku(d, icerik, S51);
}
int DosyaV6g_Ac(Definitions& d, const QByteArray& icerik) {
    return eskiDosyaOku(d, icerik, S6g);
}
int DosyaV6h_Ac(Definitions& d, const QByteArray& icerik) {
    return eskiDosyaOku(d, icerik, S6h);
}
int DosyaV70_Ac(Definitions& d, const QByteArray& icerik) {
    return eskiDosyaOku(d, icerik, S70);
}
int DosyaV71_Ac(Definitions& d, const QByteArray& icerik) {
    return eskiDosyaOku(d, icerik, S71);
}

} // namespace kts
