#include "model/definitions.h"

#include <cstring>

namespace kts {

Definitions::Definitions() : KTSKayitPtr(std::make_unique<Kitap>()), KTSKayit(*KTSKayitPtr) {
    std::memset(static_cast<void*>(KTSKayitPtr.get()), 0, sizeof(Kitap));
}

void VersionTagYaz(KayitData& r) {
    for (int i = 1; i <= VersionTagLength; ++i) r.PVersion[i] = Byte(ProgramKimligi[i - 1]);
}

void Definitions::ProgVersionYaz(int Grup, int Index) { VersionTagYaz(KTSKayit[Grup][Index]); }

void Definitions::KayitSil(int GrupIndex, int DeneyIndex) {
    KayitData& k = KTSKayit[GrupIndex][DeneyIndex];
    for (Byte& b : k.PVersion) b = 0;
    k.KayitDolu = 0;
    k.TestTab = 0;
    k.TestIndex = 0;

    for (auto* s : {&k.TestSekmeAdi, &k.CTarih, &k.CZaman, &k.RaporTarihi, &k.DeneyTarihi, &k.AlinmaTarihi})
        s->clear();
    k.NumunePaketNo.clear();
    k.RaporNumarasi.clear();
    k.TSE_Standardi.clear();
    k.TestSayfa1.clear();
    k.TestSayfa2.clear();
    k.TestSayfa3.clear();
    for (auto* s : {&k.Sahibi, &k.Adresi, &k.Muteahhit, &k.Pafta, &k.Ada, &k.Parsel, &k.DenetimFirmasi,
                    &k.KullanimYeri})
        s->clear();
    k.Mlz.MalzemeAdi.clear();
    k.NotSatiri.clear();

    k.CSeriNo = 0;
    k.PresKapasite = 0;
    k.Yasi = 0;
    k.TestStandardi = 0;
    k.KuvvetBirimi = 0;
    for (double* d : {&k.YuklemeHizi, &k.YuklemeKuvveti, &k.DayanimCarpani, &k.DayanimBoleni})
        *d = 0;
    k.NumuneSekli = 0;
    k.TechizatTipi = 0;
    k.SilindirBoyutlari = 0;
    k.Piston = 0;
    k.Kanal = 0;
    k.Kirilma = 0;
    k.Tercih = 0;
    for (double* d : {&k.AnmaCapiB, &k.NumuneCapiB, &k.KutleB, &k.IlkBoy, &k.SonBoy, &k.KopmaUzamasi, &k.Akma,
                      &k.Cekme, &k.CekmeAkma, &k.DAkmaKakma, &k.Katsayi, &k.KesitB, &k.YuklemeKuvveti2,
                      &k.Yogunluk, &k.Sicaklik, &k.Dayanim})
        *d = 0;
    k.Testsuresi = 0;
    k.KKuvveti = 0;
    k.SonIndex = 0;
    for (Integer& v : k.Kuvvet) v = 0;
}

namespace {

// Zeroes a working record but for the fields that survive a reset: company and signatory texts,
// registration codes, a few material texts, the break ratio, the test type and the transverse-wire data.
void CalisanSil(KayitData& r) {
    struct Kept {
        ShortString<75> firma[11];
        ShortString<30> YIBF_NU;
        ShortString<10> BRN_1, BRN_2, LABKOD_1, LABKOD_2, KopmaUzama, MaxYukteUzama, KutleMin;
        Cardinal Kirilma;
        Byte TestTipi, TestStandardi;
        double AnmaCapiE, NumuneCapiE, KutleE, KaynakDayanimi, Boyut12;
    };
    auto kept = std::make_unique<Kept>();
    auto cap = std::make_unique<decltype(r.Mlz.Cap)>(r.Mlz.Cap);
    ShortString<75>* firma[11] = {&r.FirmaAdi1, &r.FirmaAdi2, &r.FirmaAdres, &r.FirmaTelefon, &r.FirmaWebMail,
                                  &r.Y1_Unvan,  &r.Y1_Adi,    &r.Y2_Unvan,   &r.Y2_Adi,       &r.Y3_Unvan,
                                  &r.Y3_Adi};
    for (int i = 0; i < 11; ++i) kept->firma[i] = *firma[i];
    kept->YIBF_NU = r.YIBF_NU;
    kept->BRN_1 = r.BRN_1;
    kept->BRN_2 = r.BRN_2;
    kept->LABKOD_1 = r.LABKOD_1;
    kept->LABKOD_2 = r.LABKOD_2;
    kept->KopmaUzama = r.Malzeme_KopmaUzama;
    kept->MaxYukteUzama = r.Malzeme_MaxYukteUzama;
    kept->KutleMin = r.Malzeme_KutleMin;
    kept->Kirilma = r.Kirilma;
    kept->TestTipi = r.TestTipi;
    kept->TestStandardi = r.TestStandardi;
    kept->AnmaCapiE = r.AnmaCapiE;
    kept->NumuneCapiE = r.NumuneCapiE;
    kept->KutleE = r.KutleE;
    kept->KaynakDayanimi = r.KaynakDayanimi;
    kept->Boyut12 = r.Boyut12;

    std::memset(static_cast<void*>(&r), 0, sizeof r);

    for (int i = 0; i < 11; ++i) *firma[i] = kept->firma[i];
    r.YIBF_NU = kept->YIBF_NU;
    r.BRN_1 = kept->BRN_1;
    r.BRN_2 = kept->BRN_2;
    r.LABKOD_1 = kept->LABKOD_1;
    r.LABKOD_2 = kept->LABKOD_2;
    r.Malzeme_KopmaUzama = kept->KopmaUzama;
    r.Malzeme_MaxYukteUzama = kept->MaxYukteUzama;
    r.Malzeme_KutleMin = kept->KutleMin;
    r.Kirilma = kept->Kirilma;
    r.TestTipi = kept->TestTipi;
    r.TestStandardi = kept->TestStandardi;
    r.AnmaCapiE = kept->AnmaCapiE;
    r.NumuneCapiE = kept->NumuneCapiE;
    r.KutleE = kept->KutleE;
    r.KaynakDayanimi = kept->KaynakDayanimi;
    r.Boyut12 = kept->Boyut12;
    r.Mlz.Cap = *cap;
}

} // namespace

void Definitions::Cekme_CalisanSil() {
    YapiBilgisiAlindi = false;
    NumuneBilgisiAlindi = false;
    MalzemeBilgisiAlindi = false;
    CalisanSil(Cekme_Calisan);
}

void Definitions::Hasir_CalisanSil() {
    YapiBilgisiAlindi = false;
    NumuneBilgisiAlindi = false;
    MalzemeBilgisiAlindi = false;
    CalisanSil(Hasir_Calisan);
    KayitData& h = Hasir_Calisan;
    for (auto* s : {&h.FirmaAdi1, &h.FirmaAdi2, &h.FirmaAdres, &h.FirmaTelefon, &h.FirmaWebMail, &h.Y1_Unvan,
                    &h.Y1_Adi, &h.Y2_Unvan, &h.Y2_Adi, &h.Y3_Unvan, &h.Y3_Adi})
        s->clear();
    h.TestStandardi = 0;
}

void Definitions::TumKayitlariSil() {
    for (int p = 1; p <= SayfaSayisi; ++p)
        for (int t = 1; t <= SlotSayisi; ++t) KayitSil(p, t);
}

} // namespace kts
