#include "run/kosu.h"

#include "eval/press_check.h"
#include "eval/warning_texts.h"

#include "link/command_frames.h"
#include "link/frame_codec.h"
#include "link/serial_session.h"
#include "model/bukme_muayenesi.h"
#include "model/numbers.h"
#include "model/test_types.h"
#include "platform/serial_port.h"
#include "run/kapasite.h"
#include "run/kosu_etiketleri.h"
#include "run/results.h"
#include "run/sonuclar.h"

#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace kts::run {

using link::Cerceve;
namespace VT = link::VeriTipleri;

namespace {
// The row of the run's test type (the pair as it was when the run was set up).
const TestTuru& KosuTuru(Byte tip, bool hasir) {
    return TurBul(tip, hasir ? TestTipleri::Hasir_Kaynak : Byte(0));
}
} // namespace

TestKosusu::TestKosusu(Definitions& d, platform::SerialPort& port, KosuPenceresi& pencere)
    : d_(d), port_(port), pencere_(pencere), cozucu_(d, this) {
    // The nut test takes its frames from the idle handler: the run decides which frames wait.
    cozucu_.setBekletmeKurali([this] { return SomunTesti(d_); });
    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(&port_, &platform::SerialPort::RxChar, this, [this](int n) {
        {
            const QScopedValueRollback alimda(alimda_, true);
            cozucu_.ComPortRxChar(port_, n);
        }
        // Frames held for the idle handler: run it once the receive event has returned.
        if (cozucu_.BekleyenSayisi() > 0 && !idleSirada_) {
            idleSirada_ = true;
            QTimer::singleShot(0, this, [this] {
                idleSirada_ = false;
                ApplicationEvents1Idle();
            });
        }
    });
    connect(&port_, &platform::SerialPort::lineLost, this, [this] {
        const QScopedValueRollback alimda(alimda_, true);
        HatKoptu();
    });
}

TestKosusu::~TestKosusu() = default;

KayitData& TestKosusu::kayit() {
    return ayriKayitta() ? *ayri_ : d_.KTSKayit[sayfa_][slot_];
}

QString TestKosusu::etiket(int satir) const {
    return KosuEtiketleri(satir, d_.DilSecenek);
}

namespace {
std::optional<Okuma> iki(double v) {
    return Okuma{v, Basamak::Iki};
}
std::optional<Okuma> uc(double v) {
    return Okuma{v, Basamak::Uc};
}
std::optional<Okuma> iki(std::optional<double> v) {
    return v ? iki(*v) : std::nullopt;
}
} // namespace

void TestKosusu::uyar(const QString& metin) {
    if (alimda_)
        sonraBildir(metin);
    else
        pencere_.Uyari(etiket(KosuEtiketi::Uyari), metin);
}

void TestKosusu::durumYaz(DurumMesaji m, int sayi) {
    devamYazildi_ = m == DurumMesaji::DevamEdiyor;
    pencere_.DurumYaz(m, sayi);
}

Ayiraclar TestKosusu::ayiraclar() const {
    return Ayiraclar{d_.DecimalSeparator, d_.ThousandSeparator};
}

void TestKosusu::gec(Olay olay) {
    const std::optional<Evre> yeni = SonrakiEvre(evre_, olay);
    Q_ASSERT_X(yeni, "TestKosusu::gec", "an event outside its state");
    if (!yeni) return;
    const KosuDurumu once = durum();
    evre_ = *yeni;
    if (durum() != once) pencere_.KontrolDurumu(durum());
}

void TestKosusu::bitir(Sonuc s) {
    sonuc_ = s;
    emit bitti();
}

void TestKosusu::sonraBildir(const QString& metin, bool uyari) {
    QTimer::singleShot(0, this, [this, metin, uyari] {
        if (uyari)
            pencere_.Uyari(etiket(KosuEtiketi::Uyari), metin);
        else
            pencere_.Bilgi(metin);
    });
}

// ---- start --------------------------------------------------------------------------------------

bool TestKosusu::baslatmaKontrolleri(int tab, int index, bool sessiz) {
    const auto bilgi = [&](const QString& m) {
        if (!sessiz) pencere_.Bilgi(m);
        return false;
    };
    const auto uyari = [&](const QString& m) {
        if (!sessiz) uyar(m);
        return false;
    };
    if (index < 1 || index > KullanilanSlot || tab < 1 || tab > SayfaSayisi)
        return bilgi(etiket(KosuEtiketi::TestSecilmedi));
    const KayitData& R = d_.KTSKayit[tab][index];
    if (R.KayitDolu & KayitBitti) return bilgi(etiket(KosuEtiketi::DeneyKirilmis).arg(index));
    if (!(R.KayitDolu & KayitKuruldu)) return bilgi(etiket(KosuEtiketi::NumuneGirilmedi));
    if (!port_.isOpen()) return uyari(etiket(KosuEtiketi::BagliDegil));
    if (KesitliTest(d_, tab) && !(R.KesitB > 0 && R.DayanimBoleni > 0))
        return uyari(etiket(KosuEtiketi::KesitSifir));
    if (SomunTesti(d_) && !(R.DayanimBoleni > 0 && R.DayanimCarpani > 0))
        return uyari(etiket(KosuEtiketi::SomunEksik));
    // A specimen the press cannot break, or a proof load it cannot apply, is not started.
    const auto kapasite = PresKapasitesi(d_);
    const auto beklenen = BeklenenKuvvet(d_, tab, R);
    if (kapasite && beklenen && *beklenen > *kapasite)
        return uyari(KapasiteMesaji(d_, KosuEtiketi::BeklenenKapasiteyiAsar, *beklenen, *kapasite));
    return true;
}

bool TestKosusu::NBaslaClick(int tab, int index) {
    if (durum() != KosuDurumu::Bosta) return false;
    if (!baslatmaKontrolleri(tab, index)) return false;
    if (!sifirKuvvetKontrolu(tab, index)) return false;
    if (const platform::WriteResult y = link::V2_BaslatmaVerisiGonder(d_, port_, tab, index); !y) {
        uyar(link::NedeniyleBirlikte(etiket(KosuEtiketi::BaslatmaGitmedi), y, d_.DilSecenek));
        return false;
    }

    kosuyuKur(tab, index);
    pencere_.GostergeYaz(Gosterge::Dayanim, {});
    pencere_.GostergeYaz(Gosterge::Kanal2, {});
    durumYaz(DurumMesaji::TestBaslatildi);
    gec(Olay::Basladi);
    return true;
}

bool TestKosusu::sifirKuvvetKontrolu(int tab, int index) {
    if (!bostaKuvvet_) return true;
    const auto beklenen = BeklenenKuvvet(d_, tab, d_.KTSKayit[tab][index]);
    if (!beklenen) return true;
    const double sinir = SifirKuvvetPayi * *beklenen;
    if (std::abs(double(*bostaKuvvet_)) <= sinir) return true;
    const auto kN = [this](double n) { return FormatFloat(QStringLiteral("0.00"), n / 1000, ayiraclar()); };
    return pencere_.EvetHayir(
        etiket(KosuEtiketi::SifirKuvvetBaslik),
        etiket(KosuEtiketi::SifirKuvvetSorusu).arg(kN(*bostaKuvvet_), kN(*beklenen), kN(sinir)));
}

void TestKosusu::kosuyuKur(int tab, int index) {
    bostaKuvvet_.reset();
    sayfa_ = tab;
    slot_ = index;
    tip_ = d_.Cekme_Calisan.TestTipi;
    hasir_ = HasirTesti(d_);
    kaynak_ = KaynakSayfasi(d_, tab);
    somun_ = SomunTesti(d_);
    hatKoptu_ = false;
    hatNotu_.clear();
    sonuc_ = Sonuc::Yok;
    kapasite_ = PresKapasitesi(d_);

    kirilmaSayaci_ = KaynakKirilmaSayisi;
    if (ayriKayitta()) {
        // What the press measures goes into a record of its own, shaped like a test of the page
        // set up from the working record, until the operator gives it a slot.
        if (!ayri_) ayri_ = std::make_unique<KayitData>();
        *ayri_ = CalisanKayit(d_, tab);
        if (ayri_->Kirilma == 0 || ayri_->Kirilma >= 100) ayri_->Kirilma = 40;
    }
    KayitData& R = kayit();
    // A stopped slot starts again from nothing: its old samples and peak would end the new run, and
    // its yield follows the new curve.
    R.SonIndex = 0;
    R.KKuvveti = 0;
    std::fill(R.Kuvvet.begin(), R.Kuvvet.end(), 0);
    std::fill(R.Kanal2.begin(), R.Kanal2.end(), 0);
    std::fill(R.Kanal3.begin(), R.Kanal3.end(), 0);
    std::fill(R.Kanal4.begin(), R.Kanal4.end(), 0);
    if (AkmaKaynagiOku(R) != AkmaKaynagi::Elle) {
        R.Akma = 0;
        AkmaKaynagiYaz(R, AkmaKaynagi::Otomatik);
    }
    if (!ayriKayitta()) pencere_.EgriBosalt(index);

    R.DeneyTarihi = pencere_.BugunKisaTarih().left(10);
    R.KayitDolu = Byte(R.KayitDolu | KayitBasladi);
    ornekNo_ = 0;
    devamYazildi_ = false;
    gostergeSayaci_ = 0;
    tutmaSaniyesi_ = 0;
    somunGostergesi_ = 0;
    d_.DosyaDegisti = true;
}

void TestKosusu::panelBaslangici(const Cerceve& c) {
    // The press runs a test the program did not start: the specimen in the grips is being
    // destroyed, so its readings are recorded, into the selected slot when it could have been
    // started with BAŞLA, otherwise aside.
    const auto [tab, index] = pencere_.SeciliSlot();
    const bool secili = baslatmaKontrolleri(tab, index, true);
    kosuyuKur(secili ? tab : std::clamp<int>(tab, 1, SayfaSayisi), secili ? index : 0);
    d_.DosyaDegisti = true;
    pencere_.GostergeYaz(Gosterge::Dayanim, {});
    pencere_.GostergeYaz(Gosterge::Kanal2, {});
    gec(Olay::Basladi);
    sonraBildir(secili ? etiket(KosuEtiketi::PanelBaslatti).arg(slot_) : etiket(KosuEtiketi::PanelAyriKayit));
    if (secili) {
        const QString pres = pencere_.PaneldenBasladi(sayfa_, slot_);
        if (!pres.isEmpty()) sonraBildir(pres, true);
    }
    baslamaRaporu(c);
}

// ---- frames -------------------------------------------------------------------------------------

void TestKosusu::CerceveGeldi(const Cerceve& c) {
    switch (c.DataType) {
    case VT::TestBasladi:
        baslamaRaporu(c);
        break;
    case VT::Ornek:
        ornek(c);
        break;
    case VT::TestBitti:
        tamamlanmaRaporu(c);
        break;
    case VT::CihazDurdu:
        cihazDurdu();
        break;
    case VT::AsiriYuk:
        pencere_.GostergeYaz(Gosterge::Kanal1, iki(c.Kanal1 / 1000.0));
        pencere_.GostergeYaz(Gosterge::Dayanim, {});
        durumYaz(DurumMesaji::AsiriYuk);
        // A press that reports an overload has left its safe range: the test stops here.
        if (calisiyor())
            kapasiteDurdur(
                etiket(KosuEtiketi::AsiriYukDurdu).arg(OkumaMetni(iki(c.Kanal1 / 1000.0), ayiraclar())));
        break;
    case VT::AsiriUzama:
        pencere_.GostergeYaz(Gosterge::Kanal1, {});
        pencere_.GostergeYaz(Gosterge::Dayanim, {});
        pencere_.GostergeYaz(Gosterge::Kanal2, iki(c.Kanal2 / 1000.0));
        durumYaz(DurumMesaji::AsiriUzama);
        break;
    case VT::ZamanKarakteri:
        if (calisiyor()) {
            const char ch = char(Byte(c.D1 - 48));
            kayit().CZaman.setBytes(std::string_view(&ch, 1));
        }
        break;
    case VT::CanliDegerler:
        if (durum() == KosuDurumu::Bosta) bostaKuvvet_ = c.Kanal1;
        if (++gostergeSayaci_ > 3) {
            gostergeSayaci_ = 0;
            pencere_.GostergeYaz(Gosterge::Kanal1, iki(c.Kanal1 / 1000.0));
            pencere_.GostergeYaz(Gosterge::Kanal2, uc(c.Kanal2 / 1000.0));
            pencere_.GostergeYaz(Gosterge::Kanal3, {});
            pencere_.GostergeYaz(Gosterge::Kanal4, {});
        }
        break;
    default: // 4 and 8 carry nothing for the program
        break;
    }
}

void TestKosusu::baslamaRaporu(const Cerceve& c) {
    // A start report that answers no start of ours: the press was started from its own panel.
    if (durum() == KosuDurumu::Bosta) {
        panelBaslangici(c);
        return;
    }
    if (!calisiyor()) return;
    KayitData& R = kayit();
    R.Testsuresi = c.DataWord;
    R.PresKapasite =
        Integer(std::clamp(std::floor(c.Kanal1 * d_.KuvvetKatsayisi), -2147483648.0, 2147483647.0));
    d_.Graph.AktifY = d_.Graph.MaxY;
    d_.Graph.Sure = Integer(c.DataWord);
    d_.Graph.Kapasite = R.PresKapasite;
    durumYaz(DurumMesaji::TestBasladi);
    if (R.PresKapasite > 0) {
        kapasite_ = double(R.PresKapasite);
        KapasiteyiHatirla(d_, R.PresKapasite);
        // The capacity is now known for certain: a specimen above it is not tested.
        if (const auto f = BeklenenKuvvet(d_, sayfa_, R); f && *f > *kapasite_) {
            sonraBildir(KapasiteMesaji(d_, KosuEtiketi::BaslayanKapasiteyiAsar, *f, *kapasite_));
            kosuDurdu();
        }
    }
}

void TestKosusu::ornekSakla(const Cerceve& c) {
    KayitData& R = kayit();
    ornekNo_ = int(std::min<Cardinal>(c.DataWord, NumuneSayisi));
    const int i = ornekNo_;
    R.SonIndex = Word(i);
    R.Kuvvet[i] = c.Kanal1;
    R.Kanal2[i] = c.Kanal2;
    R.Kanal3[i] = c.Kanal3;
    R.Kanal4[i] = c.Kanal4;
}

void TestKosusu::ornek(const Cerceve& c) {
    if (!calisiyor() || somun_) return;
    // Sample numbers count from 1; a 0 would write before the first element of the channels.
    if (c.DataWord == 0) {
        ++sifirNumarali_;
        return;
    }
    ornekSakla(c);
    KayitData& R = kayit();
    if (kapasite_ && c.Kanal1 > *kapasite_) {
        kapasiteDurdur(KapasiteMesaji(d_, KosuEtiketi::KuvvetKapasiteyiAsti, c.Kanal1, *kapasite_));
        return;
    }
    // The bend ends at its set displacement (IlkBoy, mm), whether the press stops there or not.
    if (KosuTuru(tip_, hasir_).yolSonu && R.IlkBoy > 0 && c.Kanal2 >= R.IlkBoy * 1000) {
        deplasmanSonu();
        return;
    }
    const double gerilme = R.KesitB > 0 ? c.Kanal1 / R.KesitB : 0;
    const double gerilmeUst = std::ceil(gerilme);

    bool kirildi = false;
    if (R.KKuvveti < c.Kanal1) {
        R.KKuvveti = c.Kanal1;
    } else if (R.KKuvveti >= KirilmaKontrolEsigi) {
        const Integer esik = Integer(std::int64_t(R.KKuvveti) * std::int64_t(R.Kirilma) / 100);
        if (kaynak_) {
            if (c.Kanal1 < esik) kirildi = --kirilmaSayaci_ == 0;
        } else {
            kirildi = c.Kanal1 < esik;
        }
    }
    if (kirildi) {
        kirilmaSirasi();
        return;
    }
    grafikNoktasi(c, gerilmeUst);
    canliGostergeler(c);
}

void TestKosusu::grafikNoktasi(const Cerceve& c, double gerilmeUst) {
    if (ayriKayitta()) return; // no series of its own until it has a slot
    if (kaynak_) {
        pencere_.GrafikNoktasi(Egri::Zaman, slot_, ornekNo_, c.Kanal1);
        return;
    }
    switch (KosuTuru(tip_, hasir_).sayfa(sayfa_).egri) {
    case CanliEgri::Yok:
        return;
    case CanliEgri::Zaman:
        pencere_.GrafikNoktasi(Egri::Zaman, slot_, ornekNo_, c.Kanal1);
        return;
    case CanliEgri::Kuvvet:
        pencere_.GrafikNoktasi(Egri::Cetvel, slot_, c.Kanal2 / 1000.0, kayit().Kuvvet[ornekNo_]);
        return;
    case CanliEgri::Gerilme:
        // Rebar, ISO 898-1 bolts and the mesh's wire page: mm, as their stored curves are drawn.
        pencere_.GrafikNoktasi(Egri::Cetvel, slot_, c.Kanal2 / 1000.0, gerilmeUst);
        return;
    }
}

void TestKosusu::canliGostergeler(const Cerceve& c) {
    gostergeSayaci_ = ornekNo_ % 3;
    if (gostergeSayaci_ != 0) return;
    pencere_.GostergeYaz(Gosterge::Kanal1, iki(c.Kanal1 / 1000.0));
    if (KosuTuru(tip_, hasir_).canliDayanim) {
        pencere_.GostergeYaz(Gosterge::Dayanim, iki(NumuneDayanimi(kayit(), c.Kanal1)));
        pencere_.GostergeYaz(Gosterge::Kanal2, uc(c.Kanal2 / 1000.0));
        pencere_.GostergeYaz(Gosterge::Kanal3, uc(c.Kanal3 / 1000.0));
        pencere_.GostergeYaz(Gosterge::Kanal4, uc(c.Kanal4 / 1000.0));
    } else {
        pencere_.GostergeYaz(Gosterge::Kanal2, iki(c.Kanal2 / 1000.0));
    }
    if (!devamYazildi_) durumYaz(DurumMesaji::DevamEdiyor);
}

void TestKosusu::kirilmaSirasi() {
    KayitData& R = kayit();
    d_.Dosya_CekmeKirilma = false;
    R.KayitDolu = Byte(R.KayitDolu | KayitBitti);
    durdur(Olay::TestSonu, DurmaNedeni::Kirilma);
    // The peak's force and strength, as the results path stores them.
    pencere_.GostergeYaz(Gosterge::Kanal1, iki(R.KKuvveti / 1000.0));
    pencere_.GostergeYaz(Gosterge::Dayanim, iki(NumuneDayanimi(R, R.KKuvveti)));
    degerlendirmeyiSirala();
}

void TestKosusu::tamamlanmaRaporu(const Cerceve& c) {
    // Only the completion of our own running test counts: after our stop (a break found by the
    // program) the device's answer must not evaluate the test a second time, and with no run of
    // ours it must not mark whatever slot is selected. A completion that answers nothing of ours
    // is a test run at the press that the program never saw start: the operator is told.
    if (!calisiyor()) {
        if (evre_ == Evre::Bosta) {
            durumYaz(DurumMesaji::TestBitti);
            sonraBildir(
                etiket(KosuEtiketi::SahipsizBitis).arg(OkumaMetni(iki(c.Kanal1 / 1000.0), ayiraclar())));
            gec(Olay::Bildirildi); // once
        }
        return;
    }
    if (somun_) return; // the nut test's frames come through the idle handler
    KayitData& R = kayit();
    R.KayitDolu = Byte(R.KayitDolu | KayitBitti);
    R.KKuvveti = c.Kanal1;
    if (kaynak_) {
        d_.Dosya_KaynakKirilma = true;
        pencere_.GostergeYaz(Gosterge::Kanal1, iki(c.Kanal1 / 1000.0));
        pencere_.GostergeYaz(Gosterge::Dayanim, {});
        pencere_.GostergeYaz(Gosterge::Kanal2, {});
    } else if (KosuTuru(tip_, hasir_).degerlendirilir) {
        d_.Dosya_CekmeKirilma = true;
        pencere_.GostergeYaz(Gosterge::Kanal1, iki(c.Kanal1 / 1000.0));
        pencere_.GostergeYaz(Gosterge::Dayanim, iki(NumuneDayanimi(R, R.KKuvveti)));
        pencere_.GostergeYaz(Gosterge::Kanal2, uc(c.Kanal2 / 1000.0));
    }
    durumYaz(DurumMesaji::TestBitti);
    // Stop first, then evaluate after this handler has returned.
    durdur(Olay::TestSonu, DurmaNedeni::CihazBitirdi);
    degerlendirmeyiSirala();
}

void TestKosusu::deplasmanSonu() {
    KayitData& R = kayit();
    R.KayitDolu = Byte(R.KayitDolu | KayitBitti);
    durdur(Olay::TestSonu, DurmaNedeni::Deplasman);
    degerlendirmeyiSirala();
}

void TestKosusu::kapasiteDurdur(const QString& mesaj) {
    sonraBildir(mesaj);
    kosuDurdu(DurmaNedeni::AsiriYuk);
}

void TestKosusu::kosuDurdu(DurmaNedeni neden, bool sessiz) {
    if (!calisiyor()) return;
    // A test recorded aside asks for its slot after this handler; its controls stay locked till then.
    if (ayriKayitta()) {
        durdur(Olay::AyriDurdu, neden, sessiz);
        degerlendirmeyiSirala();
        return;
    }
    durdur(Olay::Durdu, neden, sessiz);
    // The values of the readings so far, as reopening or restoring the workbook shows them.
    sutunYaz();
    bitir(Sonuc::Durdu);
}

void TestKosusu::cihazDurdu() {
    durumYaz(DurumMesaji::CihazDurdu);
    kosuDurdu(DurmaNedeni::CihazDurdu);
}

void TestKosusu::HatKoptu() {
    if (durum() == KosuDurumu::Bosta) return;
    hatKoptu_ = true;
    if (durum() == KosuDurumu::Degerlendiriyor) {
        // The end-of-test question may be open: the release that follows it cannot go out.
        if (!ayriKayitta()) hatNotu_ = etiket(KosuEtiketi::HatKoptuDegerlendirme);
        return;
    }
    hatNotu_ = etiket(KosuEtiketi::HatKoptuKosuyordu);
    kosuDurdu(DurmaNedeni::Operator, true);
}

QString TestKosusu::HatKopmaNotu() {
    return std::exchange(hatNotu_, QString());
}

// ---- stop ---------------------------------------------------------------------------------------

void TestKosusu::NDurClick() {
    if (calisiyor())
        kosuDurdu();
    else
        durdur(Olay::Durdu);
}

void TestKosusu::durdur(Olay sonra, DurmaNedeni neden, bool sessiz) {
    const platform::WriteResult yazma = link::DurKomutu(d_, port_);
    const bool gitti = yazma.ok();
    if (!calisiyor()) return;
    DurumMesaji m = DurumMesaji::TestDurduruldu;
    switch (neden) {
    case DurmaNedeni::Kirilma:
        m = DurumMesaji::KirildiProgram;
        break;
    case DurmaNedeni::Deplasman:
        m = DurumMesaji::MaksDeplasman;
        break;
    case DurmaNedeni::CihazBitirdi:
        m = DurumMesaji::KirildiCihaz;
        break;
    case DurmaNedeni::CihazDurdu:
        m = DurumMesaji::CihazDurduruldu;
        break;
    case DurmaNedeni::AsiriYuk:
        m = DurumMesaji::AsiriYuk;
        break;
    case DurmaNedeni::Operator:
        break;
    }
    durumYaz(m);
    if (somun_) timer1_.stop();
    // The run ends here whether the press heard the stop or not: the samples stay, the slot keeps
    // its flags (started; finished only after a break or a completion), the controls come back
    // (after the evaluation when one follows).
    gec(sonra);
    if (!gitti && !sessiz)
        uyar(link::NedeniyleBirlikte(etiket(KosuEtiketi::DurdurmaGitmedi), yazma, d_.DilSecenek));
}

// ---- evaluation ---------------------------------------------------------------------------------

void TestKosusu::degerlendirmeyiSirala() {
    // The end-of-test question is modal: it must not open inside the receive handler.
    QTimer::singleShot(0, this, [this] { Degerlendir(); });
}

void TestKosusu::Degerlendir() {
    // One evaluation per run, whatever arrives meanwhile.
    if (evre_ != Evre::DegerlendirmeSirada && evre_ != Evre::YerSorulacak) return;
    const bool bitti = evre_ == Evre::DegerlendirmeSirada;
    gec(Olay::SiraGeldi);
    if (ayriKayitta() && !ayriKaydiYerlestir(bitti)) {
        sayfa_ = slot_ = 0;
        gec(Olay::Tamamlandi);
        bitir(Sonuc::Durdu);
        return;
    }
    if (!bitti) {
        sutunYaz();
        gec(Olay::Tamamlandi);
        bitir(Sonuc::Durdu);
        return;
    }
    KayitData& R = kayit();
    // The part after the fracture is cut once, here, not at every redraw of the table.
    KuyrukKirp(R, TepeBul(R).fmax, KirpmaYuzdesi(hasir_));
    if (kaynak_) {
        HasirKaynakSonuMesaji();
    } else if (!KosuTuru(tip_, hasir_).degerlendirilir) {
        BukmeMuayenesiAl(); // the bend is judged by eye, not evaluated
        sutunYaz();
    } else {
        DayanimHesapla();
        CelikCekmeSonuMesaji();
    }
    d_.DosyaDegisti = true;
    gec(Olay::Tamamlandi);
    bitir(Sonuc::Degerlendi);
}

void TestKosusu::BukmeMuayenesiAl() {
    KayitData& R = kayit();
    BukmeMuayenesi m = BukmeMuayenesiOku(R); // the angle set in the bend window stays
    const std::optional<bool> catlak = pencere_.BukmeCatlakSor(slot_, m.aci);
    if (!catlak) return;
    m.sonuc = *catlak ? BukmeSonucu::Catlakli : BukmeSonucu::Catlaksiz;
    BukmeMuayenesiYaz(R, m);
}

void TestKosusu::DayanimHesapla() {
    // The evaluator's results replace the stored ones, the yield included (Re as the product
    // standard reports it; a yield set by hand later wins).
    degerlendirme_ = SonuclariYaz(d_, sayfa_, slot_, AkmaPolitikasi::Otomatik, ResultCause::TestEnd);
    // A recorded curve that gives values impossible or unusual for steel (a force channel in kN,
    // swapped channels, a wrong cross-section) is said to the operator at once.
    const QString girdi = eval::plausibilityText(degerlendirme_, d_.DilSecenek == 2);
    if (!girdi.isEmpty()) uyar(girdi);
    const KayitData& R = kayit();
    // The press was verified in the class these results ask only from its lower limit: a test whose
    // maximum force stayed below it is told now, as the certificate will flag it. (An overdue
    // verification was asked about at the start.)
    eval::PressMark pres = eval::readPressMark(R);
    pres.overdue = false;
    const QStringList altinda = eval::pressMarkTexts(pres, R.KKuvveti, d_.DilSecenek == 2);
    if (!altinda.isEmpty())
        uyar(altinda.join(QStringLiteral("; ")) +
             (d_.DilSecenek == 2 ? QStringLiteral(": the results are flagged on the certificate.")
                                 : QString::fromUtf8(": sonuçlar sertifikada işaretlenir.")));
    if (R.KKuvveti == 0) return;
    pencere_.GostergeYaz(Gosterge::Kanal1, iki(R.KKuvveti / 1000.0));
    pencere_.GostergeYaz(Gosterge::Dayanim, iki(R.Dayanim));
    pencere_.GostergeYaz(Gosterge::Kanal2, iki(R.MaxYukUzama / 1000));
}

void TestKosusu::CelikCekmeSonuMesaji() {
    KayitData& R = kayit();
    const eval::Evaluation& ev = degerlendirme_;
    if (ev.Re) {
        const int son = OkunabilirSonIndex(R);
        const double xSon = son > 0 ? R.Kanal2[son] : 0;
        // In the live curve's units: mm; force in N for the anchor bolt.
        const double y = KosuTuru(tip_, hasir_).sayfa(sayfa_).egri == CanliEgri::Kuvvet ? *ev.Re * 1000 : *ev.Re;
        pencere_.AkmaCizgisi(slot_, xSon / 1000, y);
    }
    // The proposal is the plastic extension at fracture read from the curve; without one, the
    // extension at the peak as before.
    const double oneri = ev.proposedLu ? *ev.proposedLu : R.MaxYukUzama / 1000 + R.IlkBoy;
    if (const auto son = pencere_.SonBoySor(oneri)) {
        d_.Dosya_CekmeKirilma = true;
        R.SonBoy = *son;
    }
    sutunYaz();
    PistonuBirak();
}

void TestKosusu::HasirKaynakSonuMesaji() {
    d_.Dosya_KaynakKirilma = true;
    sutunYaz();
    PistonuBirak();
}

void TestKosusu::sutunYaz() {
    SonuclariYaz(d_, sayfa_, slot_, AkmaPolitikasi::Koru, ResultCause::TestEnd);
    pencere_.SutunYaz(sayfa_, slot_);
}

bool TestKosusu::ayriKaydiYerlestir(bool bitti) {
    const int sayfa = sayfa_;
    int bos = 0;
    for (int k = 1; k <= KullanilanSlot && bos == 0; ++k)
        if (d_.KTSKayit[sayfa][k].KayitDolu == 0) bos = k;
    durumYaz(DurumMesaji::PanelDurdu);
    const int n = OkunabilirSonIndex(*ayri_);
    if (n == 0) return false; // nothing measured: nothing to keep
    if (bos == 0) {
        uyar(etiket(KosuEtiketi::BosDeneyYok));
        return false;
    }
    if (!pencere_.EvetHayir(etiket(KosuEtiketi::SaklamaBaslik),
                            etiket(KosuEtiketi::SaklansinMi).arg(n).arg(bos)))
        return false;
    // The working record's specimen data with the readings: the operator corrects the specimen
    // with "Numune bilgileri" before the results mean anything.
    KayitData& R = d_.KTSKayit[sayfa][bos];
    R = *ayri_;
    R.KayitDolu = Byte(KayitKuruldu | KayitBasladi | (bitti ? KayitBitti : 0));
    d_.ProgVersionYaz(sayfa, bos);
    slot_ = bos;
    d_.DosyaDegisti = true;
    return true;
}

void TestKosusu::PistonuBirak() {
    if (hatKoptu_) return; // the line-lost message says it
    if (const platform::WriteResult y = link::PistonCoz(d_, port_); !y)
        uyar(link::NedeniyleBirlikte(etiket(KosuEtiketi::PistonGitmedi), y, d_.DilSecenek));
}

// ---- tare and refresh ---------------------------------------------------------------------------

qint64 TestKosusu::NDaraClick() {
    if (!port_.isOpen()) return -1;
    const platform::WriteResult y = link::NDaraClick(d_, port_);
    if (y) bostaKuvvet_.reset(); // the reading before the tare no longer holds
    if (!y) uyar(link::NedeniyleBirlikte(etiket(KosuEtiketi::DaraGitmedi), y, d_.DilSecenek));
    return y ? y.written : -1;
}

void TestKosusu::BYenileClick(link::SerialSession& oturum) {
    pencere_.AkmaCizgisiniSil();
    if (port_.isOpen()) port_.close();
    // A missing port keeps its own words; any other cause (busy, no permission) is named.
    if (const platform::OpenResult r = oturum.PortuAc(); !r)
        uyar(r.error == platform::OpenError::NotFound ? port_.portName() + etiket(KosuEtiketi::PortBulunamadi)
                                                      : oturum.PortHatasi());
    oturum.ComMesajYaz();
    link::PistonCoz(d_, port_);
}

// ---- the nut test -------------------------------------------------------------------------------

void TestKosusu::Timer1Timer() {
    ++tutmaSaniyesi_;
}

void TestKosusu::ApplicationEvents1Idle() {
    if (!pencere_.BostaIslemeIzni()) return;
    if (SomunTesti(d_)) ISO8982_Idle();
}

void TestKosusu::ISO8982_Idle() {
    Cerceve c;
    while (cozucu_.SiradakiCerceve(c))
        somunCercevesi(c);
}

void TestKosusu::somunCercevesi(const Cerceve& c) {
    if (++somunGostergesi_ > 3) {
        somunGostergesi_ = 0;
        if (c.DataType != VT::TestBasladi) {
            pencere_.GostergeYaz(Gosterge::Kanal1, iki(c.Kanal1 / 1000.0));
            pencere_.GostergeYaz(Gosterge::Kanal2, uc(c.Kanal2 / 1000.0));
            pencere_.GostergeYaz(Gosterge::Kanal3, Okuma{0, Basamak::Tam});
            pencere_.GostergeYaz(Gosterge::Kanal4, Okuma{0, Basamak::Tam});
        }
    }
    // The start report (the press's capacity, or a start at its panel) and an overload report are
    // acted on as for every other type: the press's safety does not wait for the hold.
    if (c.DataType == VT::TestBasladi || c.DataType == VT::AsiriYuk) {
        CerceveGeldi(c);
        return;
    }
    if (!calisiyor() || !somun_) return;
    // The device's own end of the test ends the hold too.
    if (c.DataType == VT::TestBitti || c.DataType == VT::CihazDurdu) {
        // The device ended a test that was under its proof load: it is finished, and its curve
        // shows whether the nut held (the verdict reads it). A device stop is no end of the test.
        if (c.DataType == VT::TestBitti && evre_ == Evre::Tutuyor) kayit().KayitDolu |= KayitBitti;
        kosuDurdu(c.DataType == VT::TestBitti ? DurmaNedeni::CihazBitirdi : DurmaNedeni::CihazDurdu);
        return;
    }
    if (c.DataType != VT::Ornek || c.DataWord == 0) {
        if (c.DataType == VT::Ornek) ++sifirNumarali_;
        return;
    }
    ornekSakla(c);
    KayitData& R = kayit();
    if (R.KKuvveti < c.Kanal1) R.KKuvveti = c.Kanal1;
    if (kapasite_ && c.Kanal1 > *kapasite_) {
        kapasiteDurdur(KapasiteMesaji(d_, KosuEtiketi::KuvvetKapasiteyiAsti, c.Kanal1, *kapasite_));
        return;
    }
    if (ayriKayitta()) return; // no hold without the operator's proof load
    pencere_.GrafikNoktasi(Egri::ISO8982, slot_, ornekNo_ / 10.0, c.Kanal1 / 1000.0);
    // The proof load and the hold time of the slot's own record (the start frame sent them).
    if (evre_ == Evre::Calisiyor) {
        if (c.Kanal1 >= R.DayanimBoleni) {
            tutmaSaniyesi_ = 0;
            timer1_.start();
            gec(Olay::YukeUlasti);
        }
    } else {
        durumYaz(DurumMesaji::Bekliyor, tutmaSaniyesi_);
        if (tutmaSaniyesi_ >= R.DayanimCarpani) {
            R.KayitDolu |= KayitBitti; // held for its time: a finished test
            durdur(Olay::Tutuldu);
            durumYaz(DurumMesaji::YukTasindi);
            sutunYaz();
            bitir(Sonuc::Degerlendi);
        }
    }
}

} // namespace kts::run
