/*
 * Places, edits and deletes tests in the slots of Definitions. BYeniTestClick asks for building
 * and material data first. It then prepares one of the two working records (Cekme_Calisan or
 * Hasir_Calisan) from the selected slot, according to the slot's KayitDolu bits and the page's
 * specimen window, and hands it to Cekme, Hasir or ISO. Only a confirmed window leads to a commit
 * into the slot. A CalisanYedegi snapshot of both working records is taken before each window and
 * restored when it is cancelled. The selected slot is d_.Test.Tab/Index, and SlotSecili checks it
 * before each access.
 */
#include "setup/new_test_flow.h"

#include "i18n/labels.h"
#include "model/bukme_muayenesi.h"
#include "model/test_types.h"
#include "platform/dialogs.h"
#include "setup/specimen_math.h"

#include <memory>

namespace kts::setup {

using platform::Dialogs;

// Zeroes the result fields only. Specimen, customer and sample data stay, which lets a started
// test keep its set-up while its results are redone.
void SonuclariSil(KayitData& r) {
    r.KKuvveti = 0;
    r.SonBoy = 0.0;
    r.KopmaUzamasi = 0.0;
    r.Akma = 0.0;
    r.Cekme = 0.0;
    r.DAkmaKakma = 0.0;
    r.CekmeAkma = 0.0;
    r.MaxYukUzama = 0.0;
}

// Sets every element of the four channels to 0 in place; no channel is resized.
void OrnekleriSil(KayitData& r) {
    for (auto* kanal : {&r.Kuvvet, &r.Kanal2, &r.Kanal3, &r.Kanal4})
        for (Integer& v : *kanal)
            v = 0;
}

namespace {

// Both working records as they were before a command, put back when its window is cancelled: a
// cancelled command leaves the working records, like the slot, as it found them.
struct CalisanYedegi {
    // Copies both working records at construction, before the command changes anything, so
    // GeriYukle returns exactly to that state.
    explicit CalisanYedegi(Definitions& d)
        : d_(d), cekme_(std::make_unique<KayitData>(d.Cekme_Calisan)),
          hasir_(std::make_unique<KayitData>(d.Hasir_Calisan)) {}
    // The copies are not consumed, so this may be called more than once.
    void GeriYukle() {
        d_.Cekme_Calisan = *cekme_;
        d_.Hasir_Calisan = *hasir_;
    }
    // The tension working record as it was at construction; it carries the customer data back
    // after the working record has been overwritten from the slot.
    const KayitData& cekme() const { return *cekme_; }

private:
    Definitions& d_;
    std::unique_ptr<KayitData> cekme_, hasir_;
};

} // namespace

YeniTest::YeniTest(Definitions& d, Dialogs& dialogs, KurulumBaglantisi& baglanti)
    : d_(d), dialogs_(dialogs), b_(baglanti) {}

// Both are 1-based: Index is bounded by KullanilanSlot and Tab by SayfaSayisi, so 0 in either
// means nothing is selected.
bool YeniTest::SlotSecili() const {
    return d_.Test.Index >= 1 && d_.Test.Index <= KullanilanSlot && d_.Test.Tab >= 1 &&
           d_.Test.Tab <= SayfaSayisi;
}

// A reference into KTSKayit, valid only when SlotSecili holds.
KayitData& YeniTest::Slot() {
    return d_.KTSKayit[d_.Test.Tab][d_.Test.Index];
}

// ---- new test -------------------------------------------------------------------------------------

void YeniTest::BYeniTestClick() {
    if (!SlotSecili()) {
        dialogs_.Mesaj(Turkce() ? QStringLiteral("TEST SEÇİLMEDİ") : QStringLiteral("TEST IS NOT SELECTED"));
        return;
    }
    const TestTuru& tur = SecilenTur(d_);
    // Every type's certificate names its customer (building owner) and address: the building
    // window is asked first, as long as it has not been filled, for bolts, nuts and bends too.
    if (!d_.YapiBilgisiAlindi) b_.YapiBilgileriAl();
    // The window sets the flag itself; if it is still false the window was left without data, and
    // the command stops.
    if (!d_.YapiBilgisiAlindi) return;
    // The ISO windows place their test on their own.
    switch (tur.sayfa(1).pencere) {
    // The ISO windows are chosen by the type's first page, and ISO() reads the active tab and asks
    // its own overwrite question.
    case NumunePenceresi::ISO8981:
        ISO8981BilgileriAl();
        return;
    case NumunePenceresi::ISO8982:
        ISO8982BilgileriAl();
        return;
    default:
        break;
    }
    if (!d_.MalzemeBilgisiAlindi) b_.MalzemeBilgileriAl();
    // As with the building data, the material window's own flag decides whether to go on.
    if (!d_.MalzemeBilgisiAlindi) return;

    // The page follows the active tab while the index stays as selected; a tab outside
    // 1..SayfaSayisi ends the command silently.
    d_.Test.Tab = Byte(b_.AktifSayfa());
    if (!SlotSecili()) return;
    const KayitData& S = Slot();
    if (!UzerineYazilsinmi(S.KayitDolu)) return;

    // Taken after the questions and before any working record is touched.
    CalisanYedegi yedek(d_);
    KayitData& C = d_.Cekme_Calisan;
    KayitData& H = d_.Hasir_Calisan;
    // The slot's flags are read once, because C or H may be overwritten from S below; later
    // branches therefore test dolu, not the working record's flags.
    const Byte dolu = S.KayitDolu;
    const Byte tab = d_.Test.Tab, index = d_.Test.Index;
    bool onay = false;
    // Cekme_Calisan is committed unless the mesh branch switches this to Hasir_Calisan.
    KayitData* calisan = &C;
    const NumunePenceresi pencere = tur.sayfa(tab).pencere;

    // A bend always starts from a full copy of the slot, even an empty one.
    if (pencere == NumunePenceresi::Bukme) {
        C = S;
        // The building (customer) data just taken stay with the test: its certificate names them.
        const KayitData& eski = yedek.cekme();
        C.Sahibi = eski.Sahibi;
        C.Adresi = eski.Adresi;
        C.Muteahhit = eski.Muteahhit;
        C.Pafta = eski.Pafta;
        C.Ada = eski.Ada;
        C.Parsel = eski.Parsel;
        C.DenetimFirmasi = eski.DenetimFirmasi;
        C.TestTipi = tur.kod;
        C.TestTab = tab;
        C.TestIndex = index;
        // A complete or started bend loses its results and samples, and only a started one also
        // has its flags reset to 0 here. A merely set-up slot keeps everything.
        if (dolu & KayitBitti) {
            SonuclariSil(C);
            OrnekleriSil(C);
        } else if (dolu & KayitBasladi) {
            C.KayitDolu = 0;
            SonuclariSil(C);
            OrnekleriSil(C);
        }
        // A new bend has no visual verdict yet (the angle it is to reach stays).
        BukmeMuayenesi muayene = BukmeMuayenesiOku(C);
        muayene.sonuc = BukmeSonucu::Yok;
        BukmeMuayenesiYaz(C, muayene);
        // With DeneyYaz false, Cekme does not reload the slot, so the window edits the C prepared
        // here.
        onay = Cekme(false, NumunePenceresi::Bukme, Kaynak::YeniTest);
    } else if (HasirTesti(d_) && KaynakSayfasi(d_, tab)) {
        // H = S below replaces these with the slot's own values; Hasir sets them again before its
        // window.
        H.TestTab = tab;
        H.TestIndex = index;
        // For a set-up slot copied whole, a complete test keeps its results and samples, a started
        // one keeps its samples, and a merely set-up one loses both. For an empty slot the working
        // record's own data stay, with flags and results zeroed, and samples cleared unless
        // KayitBasladi is set.
        if (dolu & KayitKuruldu) {
            H = S;
            H.TestTipi = tur.hasirKodu;
            if (dolu & KayitBitti) {
            } else if (dolu & KayitBasladi) {
                SonuclariSil(H);
            } else {
                SonuclariSil(H);
                OrnekleriSil(H);
            }
        } else {
            H.KayitDolu = 0;
            SonuclariSil(H);
            if (!(dolu & KayitBasladi)) OrnekleriSil(H);
        }
        calisan = &H;
        // Called with DeneyYaz true and Kaynak::YeniTest, Hasir does not reload the slot but does
        // copy TechizatTipi to every occupied slot. The commit itself is DeneyiYaz below.
        onay = Hasir(true, Kaynak::YeniTest);
    } else if (HasirTesti(d_)) {
        // The tension page of the mesh test. A set-up test is loaded first, so that a change of a
        // complete test commits its own results and samples, not those of the working record.
        if (dolu & KayitKuruldu) C = S;
        C.TestTab = tab;
        C.TestIndex = index;
        C.TestTipi = tur.kod;
        // Unless complete, the slot's flags are carried over and results and samples are cleared.
        // A complete test keeps them, so a change commits the slot's own data.
        if (!(dolu & KayitBitti)) {
            C.KayitDolu = dolu;
            SonuclariSil(C);
            OrnekleriSil(C);
        }
        onay = Cekme(false, NumunePenceresi::Cekme, Kaynak::YeniTest);
    } else {
        // Anchor bolt and the rebar tensions.
        C.KayitDolu = dolu;
        C.TestTab = tab;
        C.TestIndex = index;
        // The same cases as the mesh page: a set-up slot is copied and then trimmed by its flags,
        // while an empty slot keeps the working record's data.
        if (dolu & KayitKuruldu) {
            C = S;
            if (dolu & KayitBitti) {
            } else if (dolu & KayitBasladi) {
                SonuclariSil(C);
            } else {
                SonuclariSil(C);
                OrnekleriSil(C);
            }
        } else {
            C.KayitDolu = 0;
            SonuclariSil(C);
            if (!(dolu & KayitBasladi)) OrnekleriSil(C);
        }
        // pencere is the page's own window; Cekme may still switch a tubular tension specimen to
        // Ibo.
        onay = Cekme(false, pencere, Kaynak::YeniTest);
    }

    // On cancel both working records are restored; the slot was never written.
    if (!onay) {
        yedek.GeriYukle();
        return;
    }
    DeneyiYaz(*calisan);
}

// The most advanced flag is tested first: complete, then started, then set up. A slot with none of
// these bits gets no question.
bool YeniTest::UzerineYazilsinmi(Byte kayitDolu) {
    QString soru;
    const bool tr = Turkce();
    if (kayitDolu & KayitBitti)
        soru = tr ? QStringLiteral(" Tamamlanmış bir Deney İçeriyor !\rDeğişiklik yapmak istiyormusunuz?")
                  : QStringLiteral(" Contain a complete test!\rDo you want to change?");
    else if (kayitDolu & KayitBasladi)
        soru = tr ? QStringLiteral(" Yarım Kalmış Deney İçeriyor !\rDevam etmek istiyormusunuz ?")
                  : QStringLiteral(" Test data is set !\rDo you want to continue?");
    else if (kayitDolu & KayitKuruldu)
        soru = tr ? QStringLiteral(" Deney Verisi Set Edilmiş !\rDevam etmek istiyormusunuz ?")
                  : QStringLiteral(" Test data is set !\rDo you want to continue ?");
    else
        return true;
    // Only Evet goes on; every other answer stops the command.
    return dialogs_.EvetHayirVazgec(tr ? QStringLiteral("Uyarı") : QStringLiteral("Warning"), soru) ==
           Dialogs::Cevap::Evet;
}

void YeniTest::DeneyiYaz(KayitData& calisan) {
    // The set-up bit is ORed onto the working record before the copy, so both the record and the
    // slot carry it and earlier bits stay.
    calisan.KayitDolu |= KayitKuruldu;
    Slot() = calisan;
    d_.DosyaDegisti = true;
    // Called after the slot is written, so the redraw shows the new content.
    b_.DeneySetEt(d_.Test.Tab, d_.Test.Index);
}

// ---- per-type routines ---------------------------------------------------------------------------

bool YeniTest::CelikCekmeBilgileriAl(bool DeneyYaz) {
    return Cekme(DeneyYaz, NumunePenceresi::Cekme, Kaynak::Duzenleme);
}

bool YeniTest::IBOBULONBilgileriAl(bool DeneyYaz) {
    return Cekme(DeneyYaz, NumunePenceresi::Ibo, Kaynak::Duzenleme);
}

bool YeniTest::BukmeBilgilerial(bool DeneyYaz) {
    return Cekme(DeneyYaz, NumunePenceresi::Bukme, Kaynak::Duzenleme);
}

bool YeniTest::HasirCekmeBilgileriAl(bool DeneyYaz) {
    return Hasir(DeneyYaz, Kaynak::Duzenleme);
}

bool YeniTest::Cekme(bool DeneyYaz, NumunePenceresi pencere, Kaynak kaynak) {
    KayitData& C = d_.Cekme_Calisan;
    std::unique_ptr<CalisanYedegi> yedek;
    // Only an edit takes its own snapshot; the new-test flow already holds one.
    if (kaynak == Kaynak::Duzenleme) yedek = std::make_unique<CalisanYedegi>(d_);
    // With DeneyYaz an occupied slot is loaded into C; for an empty slot C stays as the working
    // record stands.
    if (DeneyYaz && SlotSecili() && Slot().KayitDolu != 0) C = Slot();
    C.TestTab = d_.Test.Tab;
    C.TestIndex = d_.Test.Index;

    const bool celikCekme = pencere == NumunePenceresi::Cekme;
    // A tension test of a tubular material is entered in the anchor-bolt window.
    if (celikCekme && (C.Mlz.NumuneTip & 4)) pencere = NumunePenceresi::Ibo;
    if (!b_.NumuneBilgiAl(pencere, d_.Test.Tab, d_.Test.Index)) {
        if (yedek) yedek->GeriYukle();
        return false;
    }
    // If no valid slot is selected after the window, the call reports success without copying
    // company data or writing.
    if (!SlotSecili()) return true;
    d_.NumuneBilgisiAlindi = true;
    d_.DosyaDegisti = true;
    FirmaBilgileriniKopyala(C);
    // celikCekme was computed before the tubular switch, so a tubular tension specimen also gets
    // the registration codes.
    if (celikCekme) KodlariKopyala();
    if (DeneyYaz) {
        // Writes C without ORing KayitKuruldu itself; the bit comes from the loaded slot or from
        // DeneySetEt.
        Slot() = C;
        b_.DeneySetEt(d_.Test.Tab, d_.Test.Index);
    }
    return true;
}

bool YeniTest::Hasir(bool DeneyYaz, Kaynak kaynak) {
    KayitData& H = d_.Hasir_Calisan;
    std::unique_ptr<CalisanYedegi> yedek;
    if (kaynak == Kaynak::Duzenleme) {
        yedek = std::make_unique<CalisanYedegi>(d_);
        // The new-test flow has prepared the working record from the slot itself.
        if (DeneyYaz && SlotSecili() && Slot().KayitDolu != 0) H = Slot();
    }
    H.TestTab = d_.Test.Tab;
    H.TestIndex = d_.Test.Index;
    if (!b_.NumuneBilgiAl(NumunePenceresi::HasirKaynak, d_.Test.Tab, d_.Test.Index)) {
        if (yedek) yedek->GeriYukle();
        return false;
    }
    if (!SlotSecili()) return true;
    d_.NumuneBilgisiAlindi = true;
    d_.DosyaDegisti = true;
    FirmaBilgileriniKopyala(H);
    // The tension working record takes the rig surface and specimen shape chosen in the mesh
    // window.
    d_.Cekme_Calisan.TechizatTipi = H.TechizatTipi;
    d_.Cekme_Calisan.NumuneSekli = H.NumuneSekli;
    // Without DeneyYaz nothing is written to any slot.
    if (!DeneyYaz) return true;

    if (kaynak == Kaynak::Duzenleme) {
        KayitData& S = Slot();
        if (S.KayitDolu == 0) {
            S = H; // nothing in the slot to keep
        } else {
            // The specimen fields only; the slot's results and samples stay.
            S.RaporNumarasi = H.RaporNumarasi;
            S.RaporTarihi = H.RaporTarihi;
            S.KuvvetBirimi = H.KuvvetBirimi;
            S.YuklemeHizi = H.YuklemeHizi;
            S.NumunePaketNo = H.NumunePaketNo;
            S.YuklemeKuvveti = H.YuklemeKuvveti;
            S.Kirilma = H.Kirilma;
            S.NumuneSekli = H.NumuneSekli;
            S.Mlz.MalzemeAdi = H.Mlz.MalzemeAdi;
            S.KullanimYeri = H.KullanimYeri;
            S.AnmaCapiB = H.AnmaCapiB;
            S.KutleB = H.KutleB;
            S.NumuneCapiB = H.NumuneCapiB;
            S.KesitB = H.KesitB;
            S.AnmaCapiE = H.AnmaCapiE;
            S.KutleE = H.KutleE;
            S.NumuneCapiE = H.NumuneCapiE;
            S.DenetimFirmasi = H.DenetimFirmasi;
        }
    }
    // The rig's bar surface is one for the whole mesh test.
    for (int p = 1; p <= KullanilanSayfaSayisi(d_); ++p)
        for (int t = 1; t <= KullanilanSlot; ++t)
            if (d_.KTSKayit[p][t].KayitDolu != 0) d_.KTSKayit[p][t].TechizatTipi = H.TechizatTipi;
    // The new-test flow reaches DeneySetEt through DeneyiYaz instead.
    if (kaynak == Kaynak::Duzenleme) b_.DeneySetEt(d_.Test.Tab, d_.Test.Index);
    return true;
}

// ---- ISO 898 --------------------------------------------------------------------------------------

bool YeniTest::ISO8981BilgileriAl() {
    return ISO(NumunePenceresi::ISO8981, false);
}

bool YeniTest::ISO8982BilgileriAl() {
    return ISO(NumunePenceresi::ISO8982, true);
}

bool YeniTest::ISO(NumunePenceresi pencere, bool somun) {
    // Like BYeniTestClick, this reads the active tab itself, and the index stays as selected.
    d_.Test.Tab = Byte(b_.AktifSayfa());
    if (!SlotSecili()) return false;
    const KayitData& S = Slot();
    if (!UzerineYazilsinmi(S.KayitDolu)) return false;

    // Nothing reaches the slot before the window is confirmed: a cancel leaves it byte for byte.
    CalisanYedegi yedek(d_);
    KayitData& C = d_.Cekme_Calisan;
    // A started or complete slot's C = S below replaces TestTipi, TestTab and TestIndex with the
    // slot's own values.
    C.TestTipi = somun ? TestTipleri::ISO898_2 : TestTipleri::ISO898_1;
    C.TestTab = d_.Test.Tab;
    C.TestIndex = d_.Test.Index;
    if (S.KayitDolu & (KayitBasladi | KayitBitti)) {
        // A started or complete test keeps its data and takes the customer, material and standard
        // of the working record.
        const KayitData& eski = yedek.cekme();
        C = S;
        C.Sahibi = eski.Sahibi;
        C.Muteahhit = eski.Muteahhit;
        C.Adresi = eski.Adresi;
        // Pafta is carried over only for the nut test.
        if (somun) C.Pafta = eski.Pafta;
        C.Mlz = eski.Mlz;
        C.TSE_Standardi = eski.TSE_Standardi;
    } else {
        C.KayitDolu = 0;
        SonuclariSil(C);
        OrnekleriSil(C);
    }
    if (!b_.NumuneBilgiAl(pencere, d_.Test.Tab, d_.Test.Index)) {
        yedek.GeriYukle();
        return false;
    }
    d_.NumuneBilgisiAlindi = true;
    d_.DosyaDegisti = true;
    FirmaBilgileriniKopyala(C);
    // These two material fields are emptied on every ISO commit.
    C.Malzeme_yedek3.clear();
    C.Malzeme_CeneUzunlugu.clear();
    DeneyiYaz(C);
    return true;
}

// Edits an ISO test without an overwrite question. An occupied slot is loaded and edited, and a
// confirmed window is committed through DeneyiYaz, so KayitKuruldu is ORed in.
bool YeniTest::ISODuzenle(NumunePenceresi pencere) {
    CalisanYedegi yedek(d_);
    KayitData& C = d_.Cekme_Calisan;
    if (SlotSecili() && Slot().KayitDolu != 0) C = Slot();
    C.TestTab = d_.Test.Tab;
    C.TestIndex = d_.Test.Index;
    if (!b_.NumuneBilgiAl(pencere, d_.Test.Tab, d_.Test.Index)) {
        yedek.GeriYukle();
        return false;
    }
    if (!SlotSecili()) return true;
    d_.NumuneBilgisiAlindi = true;
    d_.DosyaDegisti = true;
    FirmaBilgileriniKopyala(C);
    DeneyiYaz(C);
    return true;
}

// ---- editing, deleting, the standard text -------------------------------------------------------

void YeniTest::NumuneBilgileriClick() {
    // Each type is edited in its own window.
    switch (SecilenTur(d_).sayfa(d_.Test.Tab).pencere) {
    case NumunePenceresi::Ibo:
        IBOBULONBilgileriAl(true);
        return;
    case NumunePenceresi::Bukme:
        BukmeBilgilerial(true);
        return;
    case NumunePenceresi::ISO8981:
        ISODuzenle(NumunePenceresi::ISO8981);
        return;
    case NumunePenceresi::ISO8982:
        ISODuzenle(NumunePenceresi::ISO8982);
        return;
    case NumunePenceresi::HasirKaynak:
        HasirCekmeBilgileriAl(true);
        return;
    // Cekme, and any value the switch does not name, reach the steel tension window below.
    case NumunePenceresi::Cekme:
        break;
    }
    CelikCekmeBilgileriAl(true);
}

void YeniTest::BTestSilClick() {
    b_.Bip();
    const auto M = [this](int r) { return i18n::MainFormEtiketleri(r, d_.DilSecenek); };
    // Nothing selected: only a notice is shown.
    if (!SlotSecili()) {
        dialogs_.Bilgi(QString(), QString(), M(64), QString());
        return;
    }
    const Byte dolu = Slot().KayitDolu;
    int cevap = 1;
    // Complete and set-up slots get different questions. A slot with neither KayitBitti nor
    // KayitKuruldu, even a started one, is left as it is.
    if (dolu & KayitBitti)
        cevap = dialogs_.Soru(M(73), QString(), M(74), 1);
    else if (dolu & KayitKuruldu)
        cevap = dialogs_.Soru(M(75), QString(), M(74), 1);
    else
        return;
    // Only answer 0 deletes.
    if (cevap != 0) return;

    d_.KayitSil(d_.Test.Tab, d_.Test.Index);
    d_.DosyaDegisti = true;
    // When no slot of any page is occupied any more, both working records are cleared too, so the
    // next test starts from empty records.
    bool kullanimda = false;
    for (int p = 1; p <= SayfaSayisi && !kullanimda; ++p)
        for (int t = 1; t <= KullanilanSlot && !kullanimda; ++t)
            kullanimda = d_.KTSKayit[p][t].KayitDolu != 0;
    if (!kullanimda) {
        d_.Cekme_CalisanSil();
        d_.Hasir_CalisanSil();
    }
    b_.SilmedenSonra();
}

bool YeniTest::NCalisan_Edit3Exit(const QString& metin, bool duzenlendi) {
    if (!duzenlendi) return false;
    // A tab outside 1..SayfaSayisi falls back to page 1.
    const int tab = d_.Test.Tab >= 1 && d_.Test.Tab <= SayfaSayisi ? d_.Test.Tab : 1;
    // The page's working record takes the text even when no slot is set up; DosyaDegisti is set
    // only when a set-up slot is changed.
    CalisanKayit(d_, tab).TSE_Standardi = metin;
    for (int t = 1; t <= KullanilanSlot; ++t) {
        KayitData& R = d_.KTSKayit[tab][t];
        if (!(R.KayitDolu & KayitKuruldu)) continue;
        R.TSE_Standardi = metin;
        d_.DosyaDegisti = true;
    }
    return true;
}

// ---- copies from the configuration ----------------------------------------------------------------

void YeniTest::FirmaBilgileriniKopyala(KayitData& r) const {
    const ConfigData& c = d_.CfgKayit;
    r.FirmaAdi1 = c.FirmaAdi1.str();
    r.FirmaAdi2 = c.FirmaAdi2.str();
    r.FirmaAdres = c.FirmaAdres.str();
    r.FirmaTelefon = c.FirmaTelefon.str();
    r.FirmaWebMail = c.FirmaWebMail.str();
    r.Y1_Unvan = c.Yetkili1_Unvan.str();
    r.Y1_Adi = c.Yetkili1_Adi.str();
    r.Y2_Unvan = c.Yetkili2_Unvan.str();
    r.Y2_Adi = c.Yetkili2_Adi.str();
    r.Y3_Unvan = c.Yetkili3_Unvan.str();
    r.Y3_Adi = c.Yetkili3_Adi.str();
    // Configuration tabs 0..2 go to the record's TestSayfa1..3.
    r.TestSayfa1 = c.TestSekme0.str();
    r.TestSayfa2 = c.TestSekme1.str();
    r.TestSayfa3 = c.TestSekme2.str();
}

void YeniTest::KodlariKopyala() {
    KayitData& C = d_.Cekme_Calisan;
    // For example, a 14-character code goes as its first 10 characters into the first field and
    // its last 4 into the second.
    const auto [brn1, brn2] = KodBol(d_.CfgKayit.BRNNU.str());
    const auto [lab1, lab2] = KodBol(d_.CfgKayit.LABKODNU.str());
    C.BRN_1 = brn1;
    C.BRN_2 = brn2;
    C.LABKOD_1 = lab1;
    C.LABKOD_2 = lab2;
    C.YIBF_NU = d_.CfgKayit.YIBFNU.str();
    // Hasir_Calisan takes the same codes, so both working records carry them.
    KayitData& H = d_.Hasir_Calisan;
    H.BRN_1 = C.BRN_1;
    H.BRN_2 = C.BRN_2;
    H.LABKOD_1 = C.LABKOD_1;
    H.LABKOD_2 = C.LABKOD_2;
    H.YIBF_NU = C.YIBF_NU;
}

} // namespace kts::setup
