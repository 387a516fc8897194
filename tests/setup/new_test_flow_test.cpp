// The new-test flow through scripted windows and questions: what each type loads, clears and
// commits for each slot state and each answer, the deletes, the codes, the standard text.
#include "setup/new_test_flow.h"

#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace kts;
using namespace kts::setup;
using Cevap = kts::platform::Dialogs::Cevap;

namespace {

bool Ayni(const KayitData& a, const KayitData& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The program's windows as a test scripts them. A confirmed specimen window writes its working
// record as the real windows do: specimen number and the set-up bit.
struct SahteBaglanti : KurulumBaglantisi {
    explicit SahteBaglanti(Definitions& d) : d(d) {}
    Definitions& d;
    bool yapiAlinir = true, malzemeAlinir = true, onayla = true;
    int yapiSorusu = 0, malzemeSorusu = 0, aktifSayfa = 1, silmedenSonra = 0;
    std::vector<NumunePenceresi> acilanlar;
    std::vector<std::pair<int, int>> setEdilenler;

    bool YapiBilgileriAl() override {
        ++yapiSorusu;
        d.YapiBilgisiAlindi = yapiAlinir;
        return yapiAlinir;
    }
    bool MalzemeBilgileriAl() override {
        ++malzemeSorusu;
        d.MalzemeBilgisiAlindi = malzemeAlinir;
        return malzemeAlinir;
    }
    bool NumuneBilgiAl(NumunePenceresi p, int, int) override {
        acilanlar.push_back(p);
        KayitData& r = p == NumunePenceresi::HasirKaynak ? d.Hasir_Calisan : d.Cekme_Calisan;
        // A window that changes its record and is then cancelled leaves nothing behind.
        r.NumunePaketNo = onayla ? QStringLiteral("N-onay") : QStringLiteral("N-iptal");
        if (onayla) r.KayitDolu |= KayitKuruldu;
        return onayla;
    }
    int AktifSayfa() const override { return aktifSayfa; }
    void DeneySetEt(int g, int i) override {
        d.KTSKayit[g][i].KayitDolu |= KayitKuruldu;
        setEdilenler.emplace_back(g, i);
    }
    void SilmedenSonra() override { ++silmedenSonra; }
    void Bip() override {}
};

class NewTestFlow : public ::testing::Test {
protected:
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    SahteBaglanti pencereler{*d};
    YeniTest akis{*d, dialogs, pencereler};

    void SetUp() override {
        d->YapiBilgisiAlindi = true;
        d->MalzemeBilgisiAlindi = true;
    }
    void Tip(Byte cekme, Byte hasir = 0) {
        d->Cekme_Calisan.TestTipi = cekme;
        d->Hasir_Calisan.TestTipi = hasir;
    }
    void Sec(int tab, int index) {
        d->Test.Tab = Byte(tab);
        d->Test.Index = Byte(index);
        pencereler.aktifSayfa = tab;
    }
    // A slot with the given state, results, samples and a customer of its own.
    KayitData& Dolu(int tab, int index, Byte durum, Byte tip) {
        KayitData& R = d->KTSKayit[tab][index];
        Doldur(R, tab, index, durum, tip);
        return R;
    }
    static void Doldur(KayitData& R, int tab, int index, Byte durum, Byte tip) {
        R.KayitDolu = durum;
        R.TestTipi = tip;
        R.TestTab = Byte(tab);
        R.TestIndex = Byte(index);
        R.KKuvveti = 45000;
        R.SonBoy = 212.5;
        R.KopmaUzamasi = 14.2;
        R.Sahibi = QStringLiteral("Slot sahibi");
        R.NumunePaketNo = QStringLiteral("eski");
        for (int i = 1; i <= 3; ++i) {
            R.Kuvvet[i] = 1000 * i;
            R.Kanal2[i] = R.Kanal3[i] = R.Kanal4[i] = 10 * i;
        }
    }
    static bool OrnekVar(const KayitData& R) { return R.Kuvvet[2] != 0 && R.Kanal4[3] != 0; }
    static bool SonucVar(const KayitData& R) {
        return R.KKuvveti != 0 && R.SonBoy != 0 && R.KopmaUzamasi != 0;
    }
};

TEST_F(NewTestFlow, WithoutASelectionNothingHappens) {
    Tip('@');
    Sec(1, 0);
    akis.BYeniTestClick();
    akis.BTestSilClick();
    EXPECT_EQ(dialogs.shown, QStringList({"Mesaj: TEST SEÇİLMEDİ", "Bilgi: ||Test seçilmedi|"}));
    EXPECT_TRUE(pencereler.acilanlar.empty());
    d->DilSecenek = 2;
    akis.BYeniTestClick();
    EXPECT_EQ(dialogs.shown.last(), "Mesaj: TEST IS NOT SELECTED");
}

// Each type over each slot state with each answer: what the slot holds afterwards.
TEST_F(NewTestFlow, OverwriteAnswersAndWhatAChangeKeeps) {
    struct Durum {
        const char* ne;
        Byte cekme, hasir;
        int tab;
        Byte durum;
        Cevap cevap;
        bool sonucKalir, ornekKalir; // after a confirmed change
        NumunePenceresi pencere;
        const char* soru; // start of the question's text; nullptr: none asked
    };
    using P = NumunePenceresi;
    const Durum durumlar[] = {
        {"rebar, empty slot", '@', 0, 1, 0, Cevap::Evet, false, false, P::Cekme, nullptr},
        {"rebar, complete, yes", '@', 0, 1, 7, Cevap::Evet, true, true, P::Cekme, " Tamamlanmış"},
        {"rebar, complete, no", '@', 0, 1, 7, Cevap::Hayir, true, true, P::Cekme, " Tamamlanmış"},
        {"rebar, complete, cancel", 'S', 0, 1, 7, Cevap::Vazgec, true, true, P::Cekme, " Tamamlanmış"},
        {"rebar, started, yes", '@', 0, 1, 3, Cevap::Evet, false, true, P::Cekme, " Yarım"},
        {"rebar, set up, yes", 'S', 0, 1, 1, Cevap::Evet, false, false, P::Cekme, " Deney Verisi"},
        {"anchor, started, yes", 'C', 0, 1, 3, Cevap::Evet, false, true, P::Ibo, " Yarım"},
        {"bend, complete, yes", 'B', 0, 1, 7, Cevap::Evet, false, false, P::Bukme, " Tamamlanmış"},
        {"bend, started, yes", 'B', 0, 1, 3, Cevap::Evet, false, false, P::Bukme, " Yarım"},
        {"mesh tension, complete, yes", 'A', 'P', 1, 7, Cevap::Evet, true, true, P::Cekme, " Tamamlanmış"},
        {"mesh tension, started, yes", 'A', 'P', 1, 3, Cevap::Evet, false, false, P::Cekme, " Yarım"},
        {"mesh weld, complete, yes", 'A', 'P', 2, 7, Cevap::Evet, true, true, P::HasirKaynak, " Tamamlanmış"},
        {"mesh weld, started, yes", 'A', 'P', 2, 3, Cevap::Evet, false, true, P::HasirKaynak, " Yarım"},
        {"mesh weld, set up, no", 'A', 'P', 2, 1, Cevap::Hayir, false, false, P::HasirKaynak,
         " Deney Verisi"},
        {"ISO 898-1, complete, yes", 'Q', 0, 1, 7, Cevap::Evet, true, true, P::ISO8981, " Tamamlanmış"},
        {"ISO 898-1, set up, yes", 'Q', 0, 1, 1, Cevap::Evet, false, false, P::ISO8981, " Deney Verisi"},
        {"ISO 898-2, started, cancel", 'R', 0, 1, 3, Cevap::Vazgec, false, false, P::ISO8982, " Yarım"},
    };
    for (const Durum& t : durumlar) {
        SCOPED_TRACE(t.ne);
        auto d = std::make_unique<Definitions>();
        platform::ScriptedDialogs dialogs;
        SahteBaglanti pencereler(*d);
        YeniTest akis(*d, dialogs, pencereler);
        d->YapiBilgisiAlindi = d->MalzemeBilgisiAlindi = true;
        d->Cekme_Calisan.TestTipi = t.cekme;
        d->Hasir_Calisan.TestTipi = t.hasir;
        d->Test.Tab = Byte(t.tab);
        d->Test.Index = 5;
        pencereler.aktifSayfa = t.tab;
        KayitData& S = d->KTSKayit[t.tab][5];
        if (t.durum) Doldur(S, t.tab, 5, t.durum, t.tab == 2 ? 'P' : t.cekme);
        auto once = std::make_unique<KayitData>(S);
        if (t.soru) dialogs.ucluCevaplar.push_back(t.cevap);

        akis.BYeniTestClick();

        if (t.soru) {
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_TRUE(dialogs.shown[0].startsWith(QStringLiteral("EvetHayirVazgec: Uyarı|") + t.soru))
                << dialogs.shown[0].toStdString();
        } else {
            EXPECT_TRUE(dialogs.shown.isEmpty());
        }
        if (t.cevap != Cevap::Evet) {
            EXPECT_TRUE(Ayni(S, *once));
            EXPECT_TRUE(pencereler.acilanlar.empty());
            continue;
        }
        ASSERT_EQ(pencereler.acilanlar.size(), 1u);
        EXPECT_EQ(pencereler.acilanlar[0], t.pencere);
        EXPECT_EQ(S.NumunePaketNo.str(), "N-onay");
        EXPECT_TRUE(S.KayitDolu & KayitKuruldu);
        EXPECT_EQ(S.TestTab, t.tab);
        EXPECT_EQ(S.TestIndex, 5);
        if (t.durum) {
            EXPECT_EQ(SonucVar(S), t.sonucKalir);
            EXPECT_EQ(OrnekVar(S), t.ornekKalir);
        }
        if (t.cekme == 'B') {
            EXPECT_EQ(S.TestTipi, 'B');
        }
        EXPECT_TRUE(d->DosyaDegisti);
        EXPECT_EQ(pencereler.setEdilenler, (std::vector<std::pair<int, int>>{{t.tab, 5}}));
    }
}

// Every certificate names its customer: the building window is asked before the first test of
// every type (bolts, nuts and bends as the rebar), the material after it where the type asks one; a
// refused building stops before anything else.
TEST_F(NewTestFlow, BuildingIsAskedForEveryTypeAndARefusalStopsTheFlow) {
    struct Durum {
        Byte tip;
        int malzemeSorusu; // the ISO windows take their class from their own table
        NumunePenceresi pencere;
    } const durumlar[] = {
        {'@', 1, NumunePenceresi::Cekme},   {'C', 1, NumunePenceresi::Ibo},
        {'B', 1, NumunePenceresi::Bukme},   {'Q', 0, NumunePenceresi::ISO8981},
        {'R', 0, NumunePenceresi::ISO8982},
    };
    int slot = 0;
    for (const Durum& t : durumlar) {
        SCOPED_TRACE(char(t.tip));
        ++slot;
        pencereler.yapiSorusu = pencereler.malzemeSorusu = 0;
        pencereler.acilanlar.clear();
        d->YapiBilgisiAlindi = false;
        d->MalzemeBilgisiAlindi = false;
        pencereler.yapiAlinir = true;
        Tip(t.tip);
        Sec(1, slot);
        // What the building window leaves in the working record goes with the test.
        d->Cekme_Calisan.Sahibi = QStringLiteral("Müşteri %1").arg(slot);
        d->KTSKayit[1][slot].Sahibi = QStringLiteral("eski");
        akis.BYeniTestClick();
        EXPECT_EQ(d->KTSKayit[1][slot].Sahibi.str(), QStringLiteral("Müşteri %1").arg(slot));
        EXPECT_EQ(pencereler.yapiSorusu, 1);
        EXPECT_EQ(pencereler.malzemeSorusu, t.malzemeSorusu);
        EXPECT_EQ(pencereler.acilanlar, std::vector<NumunePenceresi>{t.pencere});
        EXPECT_EQ(d->KTSKayit[1][slot].KayitDolu, KayitKuruldu);

        // A refused building stops before the material and the window.
        d->YapiBilgisiAlindi = false;
        pencereler.yapiAlinir = false;
        pencereler.acilanlar.clear();
        ++slot;
        Sec(1, slot);
        akis.BYeniTestClick();
        EXPECT_EQ(pencereler.yapiSorusu, 2);
        EXPECT_TRUE(pencereler.acilanlar.empty());
        EXPECT_EQ(d->KTSKayit[1][slot].KayitDolu, 0);
    }
}

// A cancelled window leaves the slot and both working records exactly as they were.
TEST_F(NewTestFlow, ACancelledWindowChangesNothing) {
    for (Byte tip : {Byte('@'), Byte('B'), Byte('Q'), Byte('R')}) {
        SCOPED_TRACE(tip);
        Tip(tip);
        Sec(1, 4);
        Dolu(1, 4, 3, tip);
        d->Cekme_Calisan.Sahibi = QStringLiteral("Çalışan sahibi");
        d->Cekme_Calisan.KayitDolu = 1;
        auto slot = std::make_unique<KayitData>(d->KTSKayit[1][4]);
        auto cekme = std::make_unique<KayitData>(d->Cekme_Calisan);
        auto hasir = std::make_unique<KayitData>(d->Hasir_Calisan);
        pencereler.onayla = false;
        dialogs.ucluCevaplar.push_back(Cevap::Evet);
        akis.BYeniTestClick();
        EXPECT_FALSE(pencereler.acilanlar.empty());
        EXPECT_TRUE(Ayni(d->KTSKayit[1][4], *slot));
        EXPECT_TRUE(Ayni(d->Cekme_Calisan, *cekme));
        EXPECT_TRUE(Ayni(d->Hasir_Calisan, *hasir));
        EXPECT_FALSE(d->DosyaDegisti);
        pencereler.acilanlar.clear();
    }
}

TEST_F(NewTestFlow, IsoTestsOpenTheirWindowAndCommitOnConfirmation) {
    Tip('Q');
    Sec(1, 3);
    KayitData& S = Dolu(1, 3, 3, 'Q');
    d->Cekme_Calisan.Sahibi = QStringLiteral("Yeni müşteri");
    d->Cekme_Calisan.Mlz.MalzemeAdi = QStringLiteral("8.8");
    d->Cekme_Calisan.Malzeme_yedek3 = QStringLiteral("x");
    d->CfgKayit.FirmaAdi1 = QStringLiteral("Lab A.Ş.");
    dialogs.ucluCevaplar.push_back(Cevap::Evet);
    akis.BYeniTestClick();
    ASSERT_EQ(pencereler.acilanlar, std::vector<NumunePenceresi>{NumunePenceresi::ISO8981});
    // A started test keeps its samples and takes the working record's customer and material.
    EXPECT_TRUE(OrnekVar(S));
    EXPECT_EQ(S.Sahibi.str(), "Yeni müşteri");
    EXPECT_EQ(S.Mlz.MalzemeAdi.str(), "8.8");
    EXPECT_EQ(S.FirmaAdi1.str(), "Lab A.Ş.");
    EXPECT_TRUE(S.Malzeme_yedek3.empty());
    EXPECT_EQ(S.KayitDolu, 3);

    // The nut test gets its window too; an empty slot takes the working record, cleared.
    Tip('R');
    Sec(1, 6);
    d->Cekme_Calisan.KKuvveti = 5;
    d->Cekme_Calisan.Kuvvet[1] = 5;
    akis.BYeniTestClick();
    EXPECT_EQ(pencereler.acilanlar.back(), NumunePenceresi::ISO8982);
    EXPECT_EQ(d->KTSKayit[1][6].TestTipi, 'R');
    EXPECT_EQ(d->KTSKayit[1][6].KayitDolu, KayitKuruldu);
    EXPECT_EQ(d->KTSKayit[1][6].KKuvveti, 0);
    EXPECT_EQ(d->KTSKayit[1][6].Kuvvet[1], 0);
}

TEST_F(NewTestFlow, RebarCodesAreSplitIntoBothWorkingRecords) {
    d->CfgKayit.BRNNU = QStringLiteral("BRN45678901");
    d->CfgKayit.LABKODNU = QStringLiteral("LAB4567890");
    d->CfgKayit.YIBFNU = QStringLiteral("YIBF-1");
    Tip('@');
    Sec(1, 1);
    akis.BYeniTestClick();
    for (const KayitData* r : {&d->Cekme_Calisan, &d->Hasir_Calisan, &d->KTSKayit[1][1]}) {
        EXPECT_EQ(r->BRN_1.str(), "BRN4567890");
        EXPECT_EQ(r->BRN_2.str(), "1");
        EXPECT_EQ(r->LABKOD_1.str(), "LAB4567890");
        EXPECT_EQ(r->LABKOD_2.str(), "");
        EXPECT_EQ(r->YIBF_NU.str(), "YIBF-1");
    }
}

TEST_F(NewTestFlow, EditingOpensTheWindowOfTheTypeAndWritesBack) {
    using P = NumunePenceresi;
    struct Durum {
        Byte cekme, hasir;
        int tab;
        P pencere;
    };
    const Durum durumlar[] = {{'@', 0, 1, P::Cekme},   {'C', 0, 1, P::Ibo},           {'B', 0, 1, P::Bukme},
                              {'A', 'P', 1, P::Cekme}, {'A', 'P', 2, P::HasirKaynak}, {'Q', 0, 1, P::ISO8981},
                              {'R', 0, 1, P::ISO8982}};
    for (const Durum& t : durumlar) {
        SCOPED_TRACE(t.cekme);
        Tip(t.cekme, t.hasir);
        Sec(t.tab, 9);
        KayitData& S = Dolu(t.tab, 9, 7, t.tab == 2 ? 'P' : t.cekme);
        pencereler.acilanlar.clear();
        akis.NumuneBilgileriClick();
        ASSERT_EQ(pencereler.acilanlar, std::vector<P>{t.pencere});
        EXPECT_EQ(S.NumunePaketNo.str(), "N-onay");
        EXPECT_TRUE(OrnekVar(S)); // an edit keeps the samples of the test
        EXPECT_TRUE(SonucVar(S));
    }
    // A tubular material opens the anchor-bolt window for a tension test.
    Tip('@');
    Sec(1, 9);
    d->KTSKayit[1][9].Mlz.NumuneTip = 4;
    pencereler.acilanlar.clear();
    akis.NumuneBilgileriClick();
    EXPECT_EQ(pencereler.acilanlar, std::vector<P>{P::Ibo});
}

TEST_F(NewTestFlow, DeleteAsksByStateAndTheLastDeleteResetsTheWorkingRecords) {
    Tip('@');
    Dolu(1, 1, 7, '@');
    Dolu(1, 2, 1, '@');
    d->Cekme_Calisan.AnmaCapiB = 12;
    d->Cekme_Calisan.TSE_Standardi = QStringLiteral("TS 708");

    Sec(1, 1);
    dialogs.soruCevaplari = {1}; // HAYIR
    akis.BTestSilClick();
    EXPECT_EQ(dialogs.shown.last(), "Soru: Tamamlanmış||Silmek istiyormusunuz!?");
    EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, 7);

    dialogs.soruCevaplari = {0};
    akis.BTestSilClick();
    EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, 0);
    EXPECT_TRUE(d->YapiBilgisiAlindi); // slot 2 is still in use
    EXPECT_EQ(d->Cekme_Calisan.AnmaCapiB, 12);

    Sec(1, 3); // an empty slot is neither asked about nor deleted
    akis.BTestSilClick();
    EXPECT_EQ(dialogs.shown.last(), "Soru: Tamamlanmış||Silmek istiyormusunuz!?");

    Sec(1, 2);
    dialogs.soruCevaplari = {0};
    akis.BTestSilClick();
    EXPECT_EQ(dialogs.shown.last(), "Soru: Veri alınmış||Silmek istiyormusunuz!?");
    EXPECT_FALSE(d->YapiBilgisiAlindi);
    EXPECT_FALSE(d->MalzemeBilgisiAlindi);
    EXPECT_EQ(d->Cekme_Calisan.AnmaCapiB, 0);
    EXPECT_EQ(d->Cekme_Calisan.TestTipi, '@');
    EXPECT_EQ(pencereler.silmedenSonra, 2);
    EXPECT_TRUE(d->DosyaDegisti);

    // The next new test asks for the building again.
    akis.BYeniTestClick();
    EXPECT_EQ(pencereler.yapiSorusu, 1);
}

TEST_F(NewTestFlow, StandardTextGoesOnlyToThePageInViewAndOnlyWhenEdited) {
    Tip('A', 'P');
    Dolu(1, 1, 1, 'A');
    Dolu(2, 1, 1, 'P');
    d->KTSKayit[1][1].TSE_Standardi = QStringLiteral("TS 708");
    Sec(2, 0);
    EXPECT_FALSE(akis.NCalisan_Edit3Exit(QStringLiteral("TS 4559 yeni"), false));
    EXPECT_TRUE(d->KTSKayit[2][1].TSE_Standardi.empty());
    EXPECT_TRUE(akis.NCalisan_Edit3Exit(QStringLiteral("TS 4559 yeni"), true));
    EXPECT_EQ(d->KTSKayit[2][1].TSE_Standardi.str(), "TS 4559 yeni");
    EXPECT_EQ(d->Hasir_Calisan.TSE_Standardi.str(), "TS 4559 yeni");
    EXPECT_EQ(d->KTSKayit[1][1].TSE_Standardi.str(), "TS 708");
    EXPECT_TRUE(d->Cekme_Calisan.TSE_Standardi.empty());
}

} // namespace
