// The table of test types against the type codes, standard texts, pages, results, windows and
// reports that the program's documentation gives for each type.
#include "model/test_types.h"

#include <gtest/gtest.h>

#include <memory>

namespace kts {
namespace {

struct Beklenen {
    const char* ad;
    Byte kod, hasirKodu;
    Integer numuneSekli;
    const char* standartTr;
    const char* standartEn;
    const char* hasirStandardi;
    int sayfaSayisi;
    SonucTuru sonuc1, sonuc2;
    NumunePenceresi pencere1, pencere2;
    RaporTuru rapor;
};

// Written from the documented type list, the type selection and the specimen-window table.
const Beklenen kBeklenen[] = {
    {"TS 708 rebar", '@', 0, 64, "TS 708 DEMİR ÇEKME", "TS 708 STEEL TENSION", "", 1, SonucTuru::CelikCekme,
     SonucTuru::CelikCekme, NumunePenceresi::Cekme, NumunePenceresi::Cekme, RaporTuru::Cekme},
    {"anchor bolt", 'C', 0, 64, "TS 708 Ibobulon", "TS 708 Ibobulon", "", 1, SonucTuru::Ibobulon,
     SonucTuru::Ibobulon, NumunePenceresi::Ibo, NumunePenceresi::Ibo, RaporTuru::Ibob},
    {"ASTM A615M", 'S', 0, 64, "ASTM A615M DEMİR ÇEKME", "ASTM A615M STEEL TENSION", "", 1,
     SonucTuru::CelikCekme, SonucTuru::CelikCekme, NumunePenceresi::Cekme, NumunePenceresi::Cekme,
     RaporTuru::Cekme},
    {"bend", 'B', 0, 64, "Demir Bükme", "Demir Bükme", "", 1, SonucTuru::CelikBukme, SonucTuru::CelikBukme,
     NumunePenceresi::Bukme, NumunePenceresi::Bukme, RaporTuru::Bukme},
    {"welded mesh", 'A', 'P', 0, "TS 708 DEMİR ÇEKME(Hasır demiri)", "TS 708 DEMİR ÇEKME(Hasır demiri)",
     "TS 4559  HASIR KAYNAK DAYANIMI", 2, SonucTuru::HCekme, SonucTuru::HKaynak, NumunePenceresi::Cekme,
     NumunePenceresi::HasirKaynak, RaporTuru::Hasir},
    {"ISO 898-1", 'Q', 0, 0, "ISO 898-1 CIVATA-VİDA-SAPLAMA", "ISO 898-1 BOLTS-SCREWS-STUDS", "", 1,
     SonucTuru::ISO8981, SonucTuru::ISO8981, NumunePenceresi::ISO8981, NumunePenceresi::ISO8981,
     RaporTuru::ISO8981},
    {"ISO 898-2", 'R', 0, 0, "ISO 898-2 SOMUN", "ISO 898-2 NUTS", "", 1, SonucTuru::ISO8982,
     SonucTuru::ISO8982, NumunePenceresi::ISO8982, NumunePenceresi::ISO8982, RaporTuru::ISO8982},
};

TEST(TestTurleri, EveryDocumentedTypeHasItsRow) {
    for (const Beklenen& b : kBeklenen) {
        SCOPED_TRACE(b.ad);
        const TestTuru& t = TurBul(b.kod, b.hasirKodu);
        ASSERT_NE(&t, &TanimsizTur);
        EXPECT_EQ(t.kod, b.kod);
        EXPECT_EQ(t.hasirKodu, b.hasirKodu);
        EXPECT_EQ(t.numuneSekli, b.numuneSekli);
        EXPECT_EQ(StandartMetni(t, 1), QString::fromUtf8(b.standartTr));
        EXPECT_EQ(StandartMetni(t, 2), QString::fromUtf8(b.standartEn));
        EXPECT_EQ(QString::fromUtf8(t.hasirStandardi), QString::fromUtf8(b.hasirStandardi));
        EXPECT_EQ(t.sayfaSayisi, b.sayfaSayisi);
        EXPECT_EQ(t.sayfa(1).sonuc, b.sonuc1);
        EXPECT_EQ(t.sayfa(2).sonuc, b.sonuc2);
        EXPECT_EQ(t.sayfa(1).pencere, b.pencere1);
        // A page beyond those in use answers as the last page in use.
        EXPECT_EQ(t.sayfa(2).pencere, b.pencere2);
        EXPECT_EQ(t.sayfa(3).pencere, b.pencere2);
        EXPECT_EQ(t.rapor, b.rapor);
    }
}

TEST(TestTurleri, ATestSitsOnPageOneOrTwo) {
    EXPECT_EQ(EnFazlaSayfa, 2); // the mesh test's tension and weld pages
}

TEST(TestTurleri, EveryRowIsADocumentedType) {
    for (const TestTuru& t : TestTurleri) {
        SCOPED_TRACE(t.kod);
        bool bulundu = false;
        for (const Beklenen& b : kBeklenen)
            bulundu = bulundu || (b.kod == t.kod && b.hasirKodu == t.hasirKodu);
        EXPECT_TRUE(bulundu);
    }
}

TEST(TestTurleri, APairThatNamesNoTypeFindsNoRow) {
    struct Cift {
        Byte cekme, hasir;
    };
    // Nothing chosen, a weld code alone, the mesh code without its weld page, a rebar with a weld code.
    for (const Cift c : {Cift{0, 0}, Cift{'P', 0}, Cift{'A', 0}, Cift{'@', 'P'}, Cift{'Z', 0}}) {
        SCOPED_TRACE(c.cekme);
        const TestTuru& t = TurBul(c.cekme, c.hasir);
        EXPECT_EQ(&t, &TanimsizTur);
        EXPECT_EQ(t.sayfa(1).sonuc, SonucTuru::Yok);
        EXPECT_EQ(t.rapor, RaporTuru::Yok);
    }
}

// The questions every layer asks, answered from the working records' pair.
TEST(TestTurleri, QuestionsOfTheWorkingPair) {
    struct Durum {
        Byte cekme, hasir;
        bool hasir_, somun, demir, tekSayfa, kesitli1, kesitli2;
        int sayfalar; // pages in use
    };
    const Durum durumlar[] = {
        {'@', 0, false, false, true, true, true, true, 1},
        {'S', 0, false, false, true, true, true, true, 1},
        {'C', 0, false, false, false, true, false, false, 1},
        {'B', 0, false, false, false, true, false, false, 1},
        {'A', 'P', true, false, false, false, true, false, 2},
        {'Q', 0, false, false, false, true, true, true, 1},
        {'R', 0, false, true, false, true, false, false, 1},
        {0, 0, false, false, false, false, true, true, 1},
    };
    auto d = std::make_unique<Definitions>();
    for (const Durum& s : durumlar) {
        SCOPED_TRACE(s.cekme);
        d->Cekme_Calisan.TestTipi = s.cekme;
        d->Hasir_Calisan.TestTipi = s.hasir;
        EXPECT_EQ(HasirTesti(*d), s.hasir_);
        EXPECT_EQ(SomunTesti(*d), s.somun);
        EXPECT_EQ(DemirCekmeTesti(*d), s.demir);
        EXPECT_EQ(TekSayfaTipi(*d), s.tekSayfa);
        EXPECT_EQ(KesitliTest(*d, 1), s.kesitli1);
        EXPECT_EQ(KesitliTest(*d, 2), s.kesitli2);
        EXPECT_EQ(&CalisanKayit(*d, 2), s.hasir_ ? &d->Hasir_Calisan : &d->Cekme_Calisan);
        EXPECT_EQ(KullanilanSayfaSayisi(*d), s.sayfalar);
        EXPECT_LE(KullanilanSayfaSayisi(*d), EnFazlaSayfa);
        // The weld page is page 2 of the mesh test, and no other page of any type.
        for (int tab = 0; tab <= SayfaSayisi; ++tab)
            EXPECT_EQ(KaynakSayfasi(*d, tab), s.hasir_ && tab == 2) << tab;
    }
}

} // namespace
} // namespace kts
