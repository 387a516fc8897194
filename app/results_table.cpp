#include "app/results_table.h"

#include "app/evaluation_texts.h"
#include "eval/press_check.h"
#include "i18n/labels.h"
#include "model/numbers.h"
#include "model/test_types.h"
#include "run/kosu_etiketleri.h"
#include "run/results.h"
#include "run/sonuclar.h"
#include "run/uygunluk.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace kts::app {

using namespace kts::i18n;

QString& Izgara::operator()(int sutun, int satir) {
    return h_.at(std::size_t(sutun) * TabloSatirSayisi + std::size_t(satir));
}
const QString& Izgara::operator()(int sutun, int satir) const {
    return h_.at(std::size_t(sutun) * TabloSatirSayisi + std::size_t(satir));
}
const std::optional<HucreKarari>& Izgara::karar(int sutun, int satir) const {
    return k_.at(std::size_t(sutun) * TabloSatirSayisi + std::size_t(satir));
}
void Izgara::KararYaz(int sutun, int satir, std::optional<HucreKarari> k) {
    k_.at(std::size_t(sutun) * TabloSatirSayisi + std::size_t(satir)) = std::move(k);
}
void Izgara::SutunBosalt(int sutun, int r1, int r2) {
    for (int r = r1; r <= r2; ++r) {
        (*this)(sutun, r).clear();
        KararYaz(sutun, r, std::nullopt);
    }
}
void Izgara::Temizle() {
    for (auto& s : h_)
        s.clear();
    for (auto& k : k_)
        k.reset();
}

QString YuzeyMetni(int techizatTipi) {
    switch (techizatTipi) {
    case 1:
        return QStringLiteral("Düz");
    case 2:
        return QStringLiteral("Nervürlü");
    // The mesh-weld window stores 3 for a profiled rig, older records 4: both read "Profilli".
    case 3:
    case 4:
        return QStringLiteral("Profilli");
    default:
        return {};
    }
}

QString BirlesimMetni(int numuneSekli) {
    switch (numuneSekli) {
    case 1:
        return QStringLiteral("Kayn. Bir.(KY)");
    case 2:
        return QStringLiteral("Kel. Bir.(KL)");
    default:
        return {};
    }
}

SonucTablosu::SonucTablosu(Definitions& d, Izgara& izgara, TabloBaglantisi& baglanti)
    : d_(d), g_(izgara), b_(baglanti) {}

QString SonucTablosu::F(const char* desen, const StoredValue& v) const {
    return v ? F(desen, *v) : QString();
}

QString SonucTablosu::F(const char* desen, double v) const {
    return FormatFloat(QString::fromLatin1(desen), v, Ayiraclar{d_.DecimalSeparator, d_.ThousandSeparator});
}
QString SonucTablosu::MainFormEtiketi(int r) const {
    return MainFormEtiketleri(r, d_.DilSecenek);
}
QString SonucTablosu::DemirCekmeEtiketi(int r) const {
    return DemirCekmeEtiketleri(r, d_.DilSecenek);
}

bool SonucTablosu::HasirTipi() const {
    return HasirTesti(d_);
}

void SonucTablosu::Ekle(int satir, const QString& baslik, const QString& birim) {
    g_(0, satir) = baslik;
    g_(1, satir) = birim;
}

void SonucTablosu::KararBasligi(bool var) {
    Ekle(KararSatiri, var ? QString::fromUtf8(d_.DilSecenek == 2 ? "Verdict" : "Uygunluk") : QString(), {});
}

// ---- header routines --------------------------------------------------------------------------

namespace {
void BaslikOrtak(Izgara& g, const QString& sekme, const QString& birim) {
    g(0, 0) = sekme;
    g(1, 0) = birim;
}
} // namespace

BaslikAyarlari SonucTablosu::TMCelikCekme() {
    BaslikOrtak(g_, sekmeBasligi_, MainFormEtiketi(6));
    Ekle(1, DemirCekmeEtiketi(6), MainFormEtiketi(8));
    Ekle(2, DemirCekmeEtiketi(7), MainFormEtiketi(96));
    Ekle(3, DemirCekmeEtiketi(8), {});
    Ekle(4, DemirCekmeEtiketi(9), MainFormEtiketi(46));
    Ekle(5, DemirCekmeEtiketi(10), MainFormEtiketi(46));
    Ekle(6, DemirCekmeEtiketi(11), MainFormEtiketi(81));
    Ekle(7, DemirCekmeEtiketi(12), MainFormEtiketi(79));
    Ekle(8, DemirCekmeEtiketi(13), MainFormEtiketi(46));
    Ekle(9, DemirCekmeEtiketi(14), MainFormEtiketi(46));
    Ekle(10, DemirCekmeEtiketi(15), QStringLiteral("%"));
    Ekle(11, DemirCekmeEtiketi(16), MainFormEtiketi(10));
    Ekle(12, DemirCekmeEtiketi(17), MainFormEtiketi(10));
    Ekle(13, DemirCekmeEtiketi(18), {});
    Ekle(14, DemirCekmeEtiketi(19), {});
    // Agt in per cent, as the grade limits it and the certificate prints it (under that name).
    Ekle(15, QStringLiteral("Agt"), QStringLiteral("%"));
    Ekle(16, DemirCekmeEtiketi(26), {});
    Ekle(17, DemirCekmeEtiketi(27), {});
    KararBasligi(true);

    return CekmeAyarlari();
}

BaslikAyarlari SonucTablosu::CekmeAyarlari() const {
    BaslikAyarlari a;
    a.etiketler = std::array<QString, 5>{MainFormEtiketi(1), MainFormEtiketi(2), MainFormEtiketi(3),
                                         MainFormEtiketi(4), MainFormEtiketi(5)};
    const KayitData& C = d_.Cekme_Calisan;
    const bool dolu = C.KayitDolu != 0;
    a.bilgi = {dolu ? C.Sahibi.str() : QString(), dolu ? C.Adresi.str() : QString(), C.TSE_Standardi.str(),
               QString(), QString()};
    a.solEksen = MainFormEtiketi(97);
    a.altEksen = MainFormEtiketi(88);
    a.sagEksen = QString();
    return a;
}

BaslikAyarlari SonucTablosu::TMIbobulon() {
    BaslikOrtak(g_, sekmeBasligi_, MainFormEtiketi(6));
    auto IBOBEtiketi = [&](int r) { return IBOBEtiketleri(r, d_.DilSecenek); };
    Ekle(1, DemirCekmeEtiketi(6), MainFormEtiketi(8));
    Ekle(2, DemirCekmeEtiketi(7), MainFormEtiketi(96));
    Ekle(3, DemirCekmeEtiketi(8), {});
    Ekle(4, IBOBEtiketi(10), MainFormEtiketi(46));
    Ekle(5, IBOBEtiketi(11), MainFormEtiketi(46));
    Ekle(6, IBOBEtiketi(9), MainFormEtiketi(79));
    Ekle(7, IBOBEtiketi(12), MainFormEtiketi(46));
    Ekle(8, IBOBEtiketi(30), MainFormEtiketi(46));
    Ekle(9, IBOBEtiketi(31), QStringLiteral("%"));
    Ekle(10, IBOBEtiketi(32), MainFormEtiketi(8));
    Ekle(11, IBOBEtiketi(33), MainFormEtiketi(8));
    Ekle(12, IBOBEtiketi(34), QStringLiteral("mm"));
    // Agt in per cent, as in the rebar table.
    Ekle(13, QStringLiteral("Agt"), QStringLiteral("%"));
    Ekle(14, IBOBEtiketi(28), {});
    Ekle(15, IBOBEtiketi(29), {});
    // Rows another type's layout filled stay empty here.
    for (int r = 16; r < KararSatiri; ++r)
        Ekle(r, {}, {});
    KararBasligi(true);

    BaslikAyarlari a = CekmeAyarlari();
    a.solEksen = MainFormEtiketi(76);
    // The anchor bolt's "strength" is its force in N (the window sets both factors to 1).
    a.dayanimBaslik = MainFormEtiketi(76);
    return a;
}

BaslikAyarlari SonucTablosu::TMHCekme() {
    BaslikOrtak(g_, sekmeBasligi_, MainFormEtiketi(6));
    Ekle(1, MainFormEtiketi(95), MainFormEtiketi(8));
    Ekle(2, MainFormEtiketi(38), MainFormEtiketi(96));
    Ekle(3, MainFormEtiketi(93), MainFormEtiketi(46));
    Ekle(4, MainFormEtiketi(94), MainFormEtiketi(46));
    Ekle(5, MainFormEtiketi(15), MainFormEtiketi(79));
    Ekle(6, MainFormEtiketi(82), MainFormEtiketi(46));
    Ekle(7, MainFormEtiketi(83), MainFormEtiketi(46));
    Ekle(8, MainFormEtiketi(89), QStringLiteral("%"));
    Ekle(9, MainFormEtiketi(84), MainFormEtiketi(10));
    Ekle(10, MainFormEtiketi(90), MainFormEtiketi(10));
    Ekle(11, MainFormEtiketi(30), {});
    Ekle(12, MainFormEtiketi(101), {});
    for (int r = 13; r < KararSatiri; ++r)
        Ekle(r, {}, {});
    KararBasligi(true);

    BaslikAyarlari a;
    a.etiketler = std::array<QString, 5>{MainFormEtiketi(1), MainFormEtiketi(2), MainFormEtiketi(3),
                                         MainFormEtiketi(4), MainFormEtiketi(5)};
    const KayitData& C = d_.Cekme_Calisan;
    a.bilgi = {C.Sahibi.str(), C.Adresi.str(), C.TSE_Standardi.str(), QString(), C.DenetimFirmasi.str()};
    a.solEksen = MainFormEtiketi(97);
    a.altEksen = MainFormEtiketi(88);
    a.sagEksen = QString();
    return a;
}

BaslikAyarlari SonucTablosu::TMHKaynak() {
    BaslikOrtak(g_, sekmeBasligi_, MainFormEtiketi(6));
    auto HasirEtiketi = [&](int r) { return HasirEtiketleri(r, d_.DilSecenek); };
    Ekle(1, HasirEtiketi(1), HasirEtiketi(2));
    Ekle(2, HasirEtiketi(4), HasirEtiketi(5));
    Ekle(3, HasirEtiketi(6), MainFormEtiketi(46));
    Ekle(4, HasirEtiketi(9), MainFormEtiketi(46));
    Ekle(5, HasirEtiketi(12), {});
    Ekle(6, MainFormEtiketi(101), {});
    for (int r = 7; r < KararSatiri; ++r)
        Ekle(r, {}, {});
    KararBasligi(true);

    BaslikAyarlari a;
    a.akmaTikla = false;
    a.dayanimGoster = false;
    a.etiketler = std::array<QString, 5>{MainFormEtiketi(1), MainFormEtiketi(2), MainFormEtiketi(3),
                                         MainFormEtiketi(4), MainFormEtiketi(5)};
    const KayitData& C = d_.Cekme_Calisan;
    a.bilgi = {C.Sahibi.str(), C.Adresi.str(), d_.Hasir_Calisan.TSE_Standardi.str(), QString(),
               C.DenetimFirmasi.str()};
    // The weld curves are drawn in newtons (force over sample index): the axis says so.
    a.solEksen = MainFormEtiketi(76);
    a.altEksen = MainFormEtiketi(31);
    a.sagEksen = QString();
    return a;
}

BaslikAyarlari SonucTablosu::TMISO8981() {
    BaslikOrtak(g_, sekmeBasligi_, MainFormEtiketi(6));
    auto ISO8981Etiketi = [&](int r) { return ISO8981Etiketleri(r, d_.DilSecenek); };
    const bool en = d_.DilSecenek == 2;
    auto T = [en](const char* tr, const char* e) { return QString::fromUtf8(en ? e : tr); };
    Ekle(1, ISO8981Etiketi(6), QStringLiteral("kN"));
    Ekle(2, T("Maks. yükte uzama", "Elongation at max. load"), QStringLiteral("mm"));
    Ekle(3, ISO8981Etiketi(7), MainFormEtiketi(96));
    Ekle(4, ISO8981Etiketi(45), {});
    Ekle(5, ISO8981Etiketi(24), {});
    Ekle(6, ISO8981Etiketi(10), QStringLiteral("mm"));
    Ekle(7, T("Kesit", "Area"), QStringLiteral("mm2"));
    Ekle(8, ISO8981Etiketi(17), QStringLiteral("N/mm2"));
    Ekle(9, ISO8981Etiketi(18), QStringLiteral("N/mm2"));
    Ekle(10, T("İlk boy", "First length"), QStringLiteral("mm"));
    Ekle(11, T("Son boy", "Last length"), QStringLiteral("mm"));
    Ekle(12, T("Kopma uzaması", "Elongation at breaking"), QStringLiteral("%"));
    for (int r = 13; r < KararSatiri; ++r)
        Ekle(r, {}, {});
    KararBasligi(true);

    BaslikAyarlari a;
    a.yapiVeNumune = false;
    a.yapiBaslik = ISO8981Etiketi(43);
    a.bilgi[2] = d_.Cekme_Calisan.TSE_Standardi.str();
    a.solEksen = MainFormEtiketi(97);
    a.altEksen = MainFormEtiketi(88);
    a.sagEksen = QString();
    return a;
}

BaslikAyarlari SonucTablosu::TMISO8982() {
    BaslikOrtak(g_, sekmeBasligi_, MainFormEtiketi(6));
    auto ISO8981Etiketi = [&](int r) { return ISO8981Etiketleri(r, d_.DilSecenek); };
    auto ISO8982Etiketi = [&](int r) { return ISO8982Etiketleri(r, d_.DilSecenek); };
    Ekle(1, ISO8982Etiketi(6), QStringLiteral("kN"));
    Ekle(2, ISO8982Etiketi(7) + ISO8981Etiketi(8), MainFormEtiketi(96));
    Ekle(3, ISO8982Etiketi(48), QStringLiteral("kN"));
    Ekle(4, ISO8982Etiketi(47), ISO8982Etiketi(49));
    Ekle(5, ISO8982Etiketi(24), {});
    for (int r = 6; r < KararSatiri; ++r)
        Ekle(r, {}, {});
    KararBasligi(true);

    BaslikAyarlari a;
    a.edit1Duzenlenebilir = true;
    a.etiketler = std::array<QString, 5>{MainFormEtiketi(1), MainFormEtiketi(2), MainFormEtiketi(3),
                                         MainFormEtiketi(4), MainFormEtiketi(5)};
    a.yapiVeNumune = false;
    a.akmaTikla = false;
    a.yapiBaslik = ISO8982Etiketi(43);
    a.bilgi[2] = d_.Cekme_Calisan.TSE_Standardi.str();
    d_.Cekme_Calisan.TSE_Standardi = ISO8982Etiketi(20);
    a.solEksen = ISO8982Etiketi(36); // "Kuvvet(kN)" / "Force(kN)"
    // The curve's x is the sample number / 10: seconds at the press's ten samples a second.
    a.altEksen = ISO8982Etiketi(37);
    a.sagEksen = std::nullopt;
    return a;
}

BaslikAyarlari SonucTablosu::TMBaslik(TabloTuru tur) {
    switch (tur) {
    case TabloTuru::Ibobulon:
        return TMIbobulon();
    case TabloTuru::ISO8981:
        return TMISO8981();
    case TabloTuru::ISO8982:
        return TMISO8982();
    case TabloTuru::CelikBukme:
        return TMCelikBukme();
    case TabloTuru::HCekme:
        return TMHCekme();
    case TabloTuru::HKaynak:
        return TMHKaynak();
    case TabloTuru::CelikCekme:
    case TabloTuru::Yok:
        break;
    }
    return TMCelikCekme();
}

BaslikAyarlari SonucTablosu::TMCelikBukme() {
    BaslikOrtak(g_, sekmeBasligi_, MainFormEtiketi(6));
    auto BukmeEtiketi = [&](int r) { return BukmeBilgiEtiketleri(r, d_.DilSecenek); };
    Ekle(1, BukmeEtiketi(6), MainFormEtiketi(8));
    Ekle(2, BukmeEtiketi(12), MainFormEtiketi(96));
    Ekle(3, BukmeEtiketi(23), QStringLiteral("mm"));
    Ekle(4, BukmeEtiketi(17), MainFormEtiketi(46));
    Ekle(5, BukmeEtiketi(18), MainFormEtiketi(46));
    Ekle(6, BukmeEtiketi(13), {});
    KararBasligi(false);

    BaslikAyarlari a;
    // The fourth line shows the grade (as on every page), so it is captioned as the grade.
    a.etiketler = std::array<QString, 5>{BukmeEtiketi(1), BukmeEtiketi(2), BukmeEtiketi(3), BukmeEtiketi(15),
                                         BukmeEtiketi(5)};
    a.solEksen = MainFormEtiketi(97);
    a.altEksen = MainFormEtiketi(88);
    a.sagEksen = QString();
    return a;
}

// Where each type's header routine puts the values a grade limits. Kept beside the header routines:
// a row moved there moves here too.
std::optional<int> KararSatiriBul(TabloTuru tur, eval::Property p) {
    using P = eval::Property;
    switch (tur) {
    case TabloTuru::CelikCekme:
        switch (p) {
        case P::Mass:
            return 7;
        case P::A:
            return 10;
        case P::Re:
            return 11;
        case P::Rm:
            return 12;
        case P::RmRe:
            return 13;
        case P::ReActNom:
            return 14;
        case P::Agt:
            return 15;
        default:
            return std::nullopt;
        }
    case TabloTuru::Ibobulon:
        switch (p) {
        case P::Mass:
            return 6;
        case P::A:
            return 9;
        case P::Re:
            return 10;
        case P::Rm:
            return 11;
        case P::Agt:
            return 13;
        default:
            return std::nullopt;
        }
    case TabloTuru::HCekme:
        switch (p) {
        case P::Mass:
            return 5;
        case P::A:
            return 8;
        case P::Re:
            return 9;
        case P::Rm:
            return 10;
        default:
            return std::nullopt;
        }
    case TabloTuru::ISO8981:
        switch (p) {
        case P::Re:
            return 8;
        case P::Rm:
            return 9;
        case P::A:
            return 12;
        default:
            return std::nullopt;
        }
    // The force the joint bore; the nut's verdict sits on its proof load.
    case TabloTuru::HKaynak:
        return p == P::WeldShear ? std::optional<int>(1) : std::nullopt;
    case TabloTuru::ISO8982:
        return p == P::ProofLoad ? std::optional<int>(3) : std::nullopt;
    case TabloTuru::CelikBukme:
    case TabloTuru::Yok:
        break;
    }
    return std::nullopt;
}

QString KararIpucu(const eval::Judgement& j, const QString& birim, const QString& malzeme, int dil,
                   const Ayiraclar& a) {
    const bool en = dil == 2;
    auto t = [en](const char* tr, const char* e) { return QString::fromUtf8(en ? e : tr); };
    // Lower case inside a sentence (spelled out: toLower would not keep the Turkish dotted İ).
    QString karar;
    switch (j.verdict) {
    case eval::Verdict::Conforms:
        karar = t("uygun", "conforms");
        break;
    case eval::Verdict::DoesNotConform:
        karar = t("uygun değil", "does not conform");
        break;
    case eval::Verdict::CannotDecide:
        karar = t("karar verilemedi", "cannot decide");
        break;
    case eval::Verdict::ConditionallyConforms:
        karar = t("koşullu uygun", "conditionally conforms");
        break;
    case eval::Verdict::ConditionallyDoesNotConform:
        karar = t("koşullu uygun değil", "conditionally does not conform");
        break;
    }
    const QString grade =
        malzeme.trimmed().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(malzeme.trimmed());
    const QString limitText = j.limit.text.trimmed();
    switch (j.undecided) {
    case eval::Undecided::LimitEmpty:
        return t("Sınır yok: malzeme%1 bunun için sınır vermiyor → %2",
                 "No limit: the grade%1 gives none for it → %2")
            .arg(grade, karar);
    case eval::Undecided::LimitUnreadable:
        return t("Sınır \"%1\" okunamadı%2 → %3", "Limit \"%1\" cannot be read%2 → %3")
            .arg(limitText, grade, karar);
    default:
        break;
    }
    const bool min = j.bound == eval::Bound::Min;
    QString sinir = limitText;
    if (!birim.isEmpty()) sinir += QLatin1Char(' ') + birim;
    // The nut is held to its proof load less the controller's wobble: the number compared shows.
    if (j.property == eval::Property::ProofLoad && j.limit.value)
        sinir += QStringLiteral(" × %1 = %2")
                     .arg(FormatFloat(QStringLiteral("0.00"), eval::NutHoldShare, a),
                          FormatFloat(QStringLiteral("0.00"), *j.limit.value, a));
    const QString bas = (min ? t("Sınır: en az %1%2", "Limit: at least %1%2")
                             : t("Sınır: en çok %1%2", "Limit: at most %1%2"))
                            .arg(sinir, grade);
    if (!j.measured)
        return t("%1; değer yok: %2 → %3", "%1; no value: %2 → %3")
            .arg(bas, ReasonText(j.reason, dil), karar);
    // The sign compares the value with the limit; the verdict may still differ from it where the
    // decision rule weighs the value's U (guarded acceptance, the four outcomes).
    const bool icinde = !j.limit.value || (min ? *j.measured >= *j.limit.value : *j.measured <= *j.limit.value);
    const QString isaret = min ? (icinde ? QStringLiteral("≥") : QStringLiteral("<"))
                               : (icinde ? QStringLiteral("≤") : QStringLiteral(">"));
    const QString limitSayi = j.property == eval::Property::ProofLoad && j.limit.value
                                  ? FormatFloat(QStringLiteral("0.00"), *j.limit.value, a)
                                  : limitText;
    QString deger = FormatFloat(QStringLiteral("0.00"), *j.measured, a);
    if (j.U) deger += QStringLiteral(" ± ") + FormatFloat(QStringLiteral("0.00"), *j.U, a);
    return QStringLiteral("%1; %2 %3 %4 → %5").arg(bas, deger, isaret, limitSayi, karar);
}

// ---- column routines --------------------------------------------------------------------------

bool SonucTablosu::Ortak(const KayitData& R, int sutun) {
    if (R.KayitDolu == 0) {
        g_.SutunBosalt(sutun, 1, KararSatiri);
        return false;
    }
    g_(0, 0) = sekmeBasligi_;
    return true;
}

void SonucTablosu::Egri(const KayitData& R, int slot, EgriTuru tur) {
    const int son = std::min<int>(R.SonIndex, NumuneSayisi);
    for (int i = 1; i <= son; ++i) {
        if (R.Kuvvet[i] <= 0 || i >= R.SonIndex) continue;
        switch (tur) {
        case EgriTuru::Cetvel:
            // Without a cross-section the stress is undefined: the curve is left out.
            if (R.KesitB != 0) b_.EgriNoktasi(tur, slot, R.Kanal2[i] / 1000.0, R.Kuvvet[i] / R.KesitB);
            break;
        case EgriTuru::Zaman:
            b_.EgriNoktasi(tur, slot, i, R.Kuvvet[i]);
            break;
        case EgriTuru::ISO8982:
            b_.EgriNoktasi(tur, slot, i / 10.0, R.Kuvvet[i] / 1000.0);
            break;
        }
    }
}

void SonucTablosu::NotVeEgri(const KayitData& R, int slot, EgriTuru tur, bool notEkle) {
    if (notEkle && !R.NotSatiri.empty()) b_.NotEkle(R.NotSatiri.str());
    Egri(R, slot, tur);
}

void SonucTablosu::CekmeSatiri(const KayitData& R, int c) {
    g_(c, 1) = F("0.00", ReadStoredResults(R).maxForce);
}

void SonucTablosu::CelikCekmeTablosuYaz(int Grup, int GrupIndex) {
    const KayitData& R = d_.KTSKayit[Grup][GrupIndex];
    const int c = GrupIndex + 1;
    if (!Ortak(R, c)) return;

    CekmeSatiri(R, c);
    g_(c, 2) = F("0.0", R.YuklemeHizi);
    g_(c, 3) = R.Mlz.MalzemeAdi.str();
    const Cardinal tip = d_.Malzeme_Calisan.NumuneTip;
    if (tip & 1) {
        b_.BilgiYaz(4, DemirCekmeEtiketi(33));
        g_(0, 4) = MainFormEtiketi(93);
        g_(0, 5) = MainFormEtiketi(94);
        g_(c, 7) = F("0.000", R.KutleB);
    } else if (tip & 2) {
        b_.BilgiYaz(4, DemirCekmeEtiketi(34));
        g_(0, 4) = DemirCekmeEtiketi(45);
        g_(0, 5) = DemirCekmeEtiketi(46);
        g_(c, 7).clear();
    }
    b_.BilgiYaz(5, R.DenetimFirmasi.str());
    g_(c, 4) = F("0.00", R.AnmaCapiB);
    g_(c, 5) = F("0.00", R.NumuneCapiB);
    g_(c, 6) = F("0.00", R.KesitB);
    g_(c, 8) = F("0.00", R.IlkBoy);
    g_(c, 9) = F("0.00", R.SonBoy);
    const StoredResults S = ReadStoredResults(R);
    g_(c, 10) = F("0.00", S.elongation);
    g_(c, 11) = F("0.00", S.yield);
    g_(c, 12) = F("0.00", S.tensile);
    g_(c, 13) = F("0.00", S.tensileYield);
    g_(c, 14) = F("0.00", S.yieldRatio);
    const eval::Value agt = run::Degerlendir(d_, Grup, R).Agt;
    g_(c, 15) = agt ? F("0.00", *agt) : QString();
    g_(c, 16) = R.NumunePaketNo.str();
    g_(c, 17) = R.KullanimYeri.str();

    const bool zaman = HasirTipi() && Grup != 1;
    NotVeEgri(R, GrupIndex, zaman ? EgriTuru::Zaman : EgriTuru::Cetvel, true);
}

void SonucTablosu::IbobulonTablosuYaz(int Grup, int GrupIndex) {
    const KayitData& R = d_.KTSKayit[Grup][GrupIndex];
    const int c = GrupIndex + 1;
    if (!Ortak(R, c)) return;

    const StoredResults S = ReadStoredResults(R);
    g_(c, 1) = F("0.00", S.maxForce);
    g_(c, 2) = F("0.0", R.YuklemeHizi);
    g_(c, 3) = R.Mlz.MalzemeAdi.str();
    b_.BilgiYaz(4, d_.DilSecenek == 2 ? QStringLiteral("Anchor bolt") : QStringLiteral("Ibobulon"));
    g_(c, 6) = F("0.000", R.KutleB);
    b_.BilgiYaz(5, R.DenetimFirmasi.str());
    g_(c, 4) = F("0.00", R.AnmaCapiB);
    g_(c, 5) = F("0.00", R.NumuneCapiB);
    g_(c, 7) = F("0.00", R.IlkBoy);
    g_(c, 8) = F("0.00", R.SonBoy);
    g_(c, 9) = F("0.00", S.elongation);
    g_(c, 10) = F("0.00", S.yield);
    g_(c, 11) = F("0.00", S.tensile);
    // The extension at the maximum force and Agt as the evaluation window shows them: from the
    // evaluator, not from a stored copy.
    const eval::Evaluation ev = run::Degerlendir(d_, Grup, R);
    g_(c, 12) = ev.extensionAtFm ? F("0.00", *ev.extensionAtFm) : QString();
    g_(c, 13) = ev.Agt ? F("0.00", *ev.Agt) : QString();
    g_(c, 14) = R.NumunePaketNo.str();
    g_(c, 15) = R.KullanimYeri.str();
    g_.SutunBosalt(c, 16, KararSatiri - 1);

    if (!R.NotSatiri.empty()) b_.NotEkle(R.NotSatiri.str());
    const int son = std::min<int>(R.SonIndex, NumuneSayisi);
    for (int i = 1; i <= son; ++i)
        if (R.Kuvvet[i] > 0 && i < R.SonIndex)
            b_.EgriNoktasi(EgriTuru::Cetvel, GrupIndex, R.Kanal2[i] / 1000.0, R.Kuvvet[i]);
}

void SonucTablosu::HCekmeTablosuYaz(int Grup, int GrupIndex) {
    const KayitData& R = d_.KTSKayit[Grup][GrupIndex];
    const int c = GrupIndex + 1;
    if (R.KayitDolu == 0) {
        g_.SutunBosalt(c, 1, KararSatiri);
        return;
    }
    g_(0, 0) = sekmeBasligi_;

    CekmeSatiri(R, c);
    g_(c, 2) = F("0.0", R.YuklemeHizi);
    const KayitData& C = d_.Cekme_Calisan;
    b_.BilgiYaz(4, R.Mlz.MalzemeAdi.str() + QStringLiteral(" - ") + YuzeyMetni(C.TechizatTipi) +
                       QStringLiteral(" - ") + BirlesimMetni(C.NumuneSekli));
    if (R.NumuneSekli == 1) {
        g_(0, 3) = MainFormEtiketi(93);
    } else {
        g_(0, 3) = QStringLiteral("Boyut1");
        g_(0, 4) = QStringLiteral("Boyut2");
    }
    g_(c, 5) = F("0.000", R.KutleB);
    b_.BilgiYaz(5, R.DenetimFirmasi.str());
    g_(c, 3) = F("0.0", R.AnmaCapiB);
    g_(c, 4) = F("0.0", R.NumuneCapiB);
    g_(c, 6) = F("0.00", R.IlkBoy);
    g_(c, 7) = F("0.00", R.SonBoy);
    const StoredResults S = ReadStoredResults(R);
    g_(c, 8) = F("0.00", S.elongation);
    g_(c, 9) = F("0.00", S.yield);
    g_(c, 10) = F("0.00", S.tensile);
    g_(c, 11) = R.NumunePaketNo.str();
    g_(c, 12) = R.KullanimYeri.str();

    NotVeEgri(R, GrupIndex, Grup == 1 ? EgriTuru::Cetvel : EgriTuru::Zaman, true);
}

void SonucTablosu::HKaynakTablosuYaz(int Grup, int GrupIndex) {
    const KayitData& R = d_.KTSKayit[Grup][GrupIndex];
    const int c = GrupIndex + 1;
    if (R.KayitDolu == 0) {
        g_.SutunBosalt(c, 1, KararSatiri);
        return;
    }
    g_(0, 0) = sekmeBasligi_;

    g_(c, 1) = F("0.00", ReadStoredResults(R).maxForce);
    g_(c, 2) = F("0.0", R.YuklemeHizi);
    const KayitData& H = d_.Hasir_Calisan;
    b_.BilgiYaz(4, R.Mlz.MalzemeAdi.str() + QStringLiteral(" - ") + YuzeyMetni(H.TechizatTipi) +
                       QStringLiteral(" - ") + BirlesimMetni(H.NumuneSekli));
    b_.BilgiYaz(5, R.DenetimFirmasi.str());
    g_(c, 3) = F("0.0", R.AnmaCapiB);
    g_(c, 4) = F("0.0", R.AnmaCapiE);
    g_(c, 5) = R.NumunePaketNo.str();
    g_(c, 6) = R.KullanimYeri.str();
    g_.SutunBosalt(c, 7, 13);

    Egri(R, GrupIndex, EgriTuru::Zaman);
}

void SonucTablosu::ISO8981TablosuYaz(int Grup, int GrupIndex) {
    const KayitData& R = d_.KTSKayit[Grup][GrupIndex];
    const int c = GrupIndex + 1;
    if (!Ortak(R, c)) return;

    CekmeSatiri(R, c);
    g_(c, 3) = F("0.0", R.YuklemeHizi);
    // The specimen description the bolt window keeps in KullanimYeri (M12x80 ...).
    g_(c, 4) = R.KullanimYeri.str();
    g_(c, 5) = R.NumunePaketNo.str();
    g_(c, 6) = F("0.00", R.AnmaCapiB);
    g_(c, 7) = F("0.00", R.KesitB);
    const StoredResults S = ReadStoredResults(R);
    g_(c, 8) = F("0.00", S.yield);
    g_(c, 9) = F("0.00", S.tensile);
    g_(c, 10) = F("0.0", R.IlkBoy);
    g_(c, 11) = F("0.0", R.SonBoy);
    g_(c, 2) = F("0.0", S.extensionAtMax);
    g_(c, 12) = F("0.0", S.elongation);

    if (!R.NotSatiri.empty()) b_.NotEkle(R.NotSatiri.str());
    if (R.KesitB == 0) return;
    const int son = std::min<int>(R.SonIndex, NumuneSayisi);
    for (int i = 1; i <= son; ++i)
        if (R.Kuvvet[i] > 0 && i < R.SonIndex)
            b_.EgriNoktasi(EgriTuru::Cetvel, GrupIndex, R.Kanal2[i] / 1000.0, R.Kuvvet[i] / R.KesitB);
}

void SonucTablosu::ISO8982TablosuYaz(int Grup, int GrupIndex) {
    const KayitData& R = d_.KTSKayit[Grup][GrupIndex];
    const int c = GrupIndex + 1;
    if (!Ortak(R, c)) return;

    CekmeSatiri(R, c);
    g_(c, 2) = F("0.0", R.YuklemeHizi);
    g_(c, 3) = F("0.00", R.DayanimBoleni / 1000);
    g_(c, 4) = F("0", R.DayanimCarpani);
    g_(c, 5) = R.NumunePaketNo.str();

    NotVeEgri(R, GrupIndex, EgriTuru::ISO8982, true);
}

void SonucTablosu::CelikBukmeTablosuYaz(int Grup, int GrupIndex) {
    const KayitData& R = d_.KTSKayit[Grup][GrupIndex];
    const int c = GrupIndex + 1;
    if (!Ortak(R, c)) return;

    CekmeSatiri(R, c);
    g_(c, 2) = F("0.0", R.YuklemeHizi);
    switch (R.NumuneSekli) {
    case 1:
        b_.BilgiYaz(4, R.Mlz.MalzemeAdi.str());
        g_(0, 4) = MainFormEtiketi(93);
        g_(0, 5) = MainFormEtiketi(94);
        break;
    case 2:
        g_(0, 4) = QStringLiteral("Boyut1");
        g_(0, 5) = QStringLiteral("Boyut2");
        break;
    case 4:
        g_(0, 4) = d_.DilSecenek == 2 ? QStringLiteral("outer dia.") : QStringLiteral("dış çap");
        g_(0, 5) = d_.DilSecenek == 2 ? QStringLiteral("inner dia.") : QStringLiteral("iç çap");
        break;
    default:
        break;
    }
    g_(c, 4) = F("0.00", R.AnmaCapiB);
    g_(c, 5) = F("0.00", R.NumuneCapiB);
    g_(c, 6) = R.NumunePaketNo.str();
    g_(c, 3) = F("0", R.IlkBoy);

    NotVeEgri(R, GrupIndex, EgriTuru::Cetvel, true);
}

TabloTuru TabloTuruBul(const Definitions& d, int Grup) {
    return SecilenTur(d).sayfa(Grup).sonuc;
}

void SonucTablosu::DeneyTablosuYaz(int Grup, int GrupIndex) {
    // The mesh pages follow the page in view, as they always have.
    const TabloTuru tur = TabloTuruBul(d_, HasirTesti(d_) ? d_.Test.Tab : Grup);
    switch (tur) {
    case TabloTuru::Ibobulon:
        IbobulonTablosuYaz(Grup, GrupIndex);
        break;
    case TabloTuru::ISO8981:
        ISO8981TablosuYaz(Grup, GrupIndex);
        break;
    case TabloTuru::ISO8982:
        ISO8982TablosuYaz(Grup, GrupIndex);
        break;
    case TabloTuru::CelikBukme:
        CelikBukmeTablosuYaz(Grup, GrupIndex);
        break;
    case TabloTuru::CelikCekme:
        CelikCekmeTablosuYaz(Grup, GrupIndex);
        break;
    case TabloTuru::HCekme:
        HCekmeTablosuYaz(Grup, GrupIndex);
        break;
    case TabloTuru::HKaynak:
        HKaynakTablosuYaz(Grup, GrupIndex);
        break;
    case TabloTuru::Yok:
        return;
    }
    KararlariYaz(Grup, GrupIndex, tur);
}

void SonucTablosu::KararlariYaz(int Grup, int GrupIndex, TabloTuru tur) {
    const int c = GrupIndex + 1;
    for (int r = 1; r <= KararSatiri; ++r)
        g_.KararYaz(c, r, std::nullopt);
    g_(c, KararSatiri).clear();
    const KayitData& R = d_.KTSKayit[Grup][GrupIndex];
    if (run::DeneyDurduruldu(R)) {
        // Its values are those of the readings it has: the mark says they are not a test's result.
        g_(c, KararSatiri) = run::DurdurulduIsareti(d_.DilSecenek);
        g_.KararYaz(c, KararSatiri,
                    HucreKarari{eval::Verdict::CannotDecide,
                                run::KosuEtiketleri(run::KosuEtiketi::DurdurulduIpucu, d_.DilSecenek)});
        return;
    }
    if (tur == TabloTuru::CelikBukme || !(R.KayitDolu & KayitBitti)) return;
    const eval::TestVerdict v = run::TestUygunlugu(d_, Grup, GrupIndex);
    if (v.items.empty()) return;
    const Ayiraclar a{d_.DecimalSeparator, d_.ThousandSeparator};
    const QString malzeme = R.Mlz.MalzemeAdi.str();
    // A value judged with a warning says so under its verdict (a yield set by hand is the
    // operator's, not the curve's).
    const eval::Evaluation ev = run::Degerlendir(d_, Grup, R);
    const bool elle = run::AkmaKaynagiOku(R) == run::AkmaKaynagi::Elle;
    auto uyarilar = [&](eval::Property p) {
        QStringList u;
        auto ekle = [&](const eval::Value& v) {
            const QString t = WarningsText(v, d_.DilSecenek);
            if (!t.isEmpty() && !u.contains(t)) u << t;
        };
        if ((p == eval::Property::Re || p == eval::Property::RmRe || p == eval::Property::ReActNom) && !elle)
            ekle(ev.Re);
        if (p == eval::Property::Rm || p == eval::Property::RmRe) ekle(ev.Rm);
        if (p == eval::Property::Agt) ekle(ev.Agt);
        return u.isEmpty() ? QString() : QStringLiteral("\n⚠ ") + u.join(QStringLiteral("; "));
    };
    QStringList satirlar;
    // The press as the test's start found it: overdue, or the test's force below its verified range.
    for (const QString& m : eval::pressMarkTexts(eval::readPressMark(R), R.KKuvveti, d_.DilSecenek == 2))
        satirlar << QStringLiteral("⚠ ") + m;
    const QString girdi = PlausibilityText(ev, d_.DilSecenek);
    if (!girdi.isEmpty()) satirlar << QStringLiteral("⚠ ") + girdi;
    // A row may carry two limits (a bar's mass from below and above): its cell shows the worse.
    std::map<int, HucreKarari> hucreler;
    for (const eval::Judgement& j : v.items) {
        const std::optional<int> r = KararSatiriBul(tur, j.property);
        const QString birim = r ? g_(1, *r) : QString();
        const QString ipucu = KararIpucu(j, birim, malzeme, d_.DilSecenek, a) + uyarilar(j.property);
        if (r) {
            auto [h, yeni] = hucreler.try_emplace(*r, HucreKarari{j.verdict, ipucu});
            if (!yeni) {
                h->second.karar = eval::worst(h->second.karar, j.verdict);
                h->second.ipucu += QLatin1Char('\n') + ipucu;
            }
        }
        satirlar << QStringLiteral("%1: %2").arg(eval::propertyText(j.property, d_.DilSecenek == 2), ipucu);
    }
    // A rule other than the product standards' own is named.
    if (v.rule != eval::DecisionRule::Simple) satirlar << eval::ruleText(v.rule, d_.DilSecenek == 2);
    for (const auto& [r, h] : hucreler)
        g_.KararYaz(c, r, h);
    g_(c, KararSatiri) = eval::verdictText(v.overall, d_.DilSecenek == 2);
    g_.KararYaz(c, KararSatiri, HucreKarari{v.overall, satirlar.join(QLatin1Char('\n'))});
}

void SonucTablosu::SayfaSutunlariniYaz(int sayfa) {
    if (TekSayfaTipi(d_)) {
        for (int t = 1; t <= KullanilanSlot; ++t) {
            const KayitData& R = d_.KTSKayit[1][t];
            if (R.KayitDolu == 0) {
                g_.SutunBosalt(t + 1, 1, KararSatiri);
                continue;
            }
            DeneyTablosuYaz(1, t);
        }
    } else if (HasirTesti(d_) && sayfa == 1) {
        for (int t = 1; t <= KullanilanSlot; ++t) {
            const KayitData& R = d_.KTSKayit[1][t];
            if (R.KayitDolu == 0) continue;
            DeneyTablosuYaz(1, t);
        }
    } else if (HasirTesti(d_)) {
        for (int t = 1; t <= KullanilanSlot; ++t)
            DeneyTablosuYaz(2, t);
    }
}

QString SonucTablosu::BaslikSatiriniYaz(int sutun) {
    const QString test = MainFormEtiketi(71);
    if (sutun < 2 || sutun > 31) {
        for (int k = 2; k <= 31; ++k)
            g_(k, 0) = test + QLatin1Char(' ') + QString::number(k - 1);
        return {};
    }
    for (int k = 2; k <= 31; ++k) {
        const QString ad = test + QString::number(k - 1);
        g_(k, 0) = k == sutun ? QLatin1Char('[') + ad + QLatin1Char(']') : ad;
    }
    return test + QString::number(sutun - 1) + MainFormEtiketi(72);
}

void SonucTablosu::DeneySetEt(int Grup, int GrupIndex, const QString& sayfaBasligi, const QString& tarih) {
    KayitData& R = d_.KTSKayit[Grup][GrupIndex];
    if (!(R.KayitDolu & KayitBitti)) {
        d_.Cekme_Calisan.DeneyTarihi = tarih.left(10);
        R.DeneyTarihi = tarih.left(10);
    }
    d_.Cekme_Calisan.TestSekmeAdi = sayfaBasligi.left(10);
    R.KayitDolu |= KayitKuruldu;
    d_.ProgVersionYaz(Grup, GrupIndex);
    // New or corrected specimen data: the results follow through the one path that writes them.
    run::SonuclariYaz(d_, Grup, GrupIndex, run::AkmaPolitikasi::Koru, ResultCause::SpecimenData);
    DeneyTablosuYaz(Grup, GrupIndex);
}

} // namespace kts::app
