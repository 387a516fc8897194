#pragma once
// The main window's side of the test run: what the run shows and asks through the window.
#include "app/ui/main_form.h"
#include "run/kosu.h"
#include "run/manual_yield.h"

namespace kts::app::ui {

class TKTS812AppForm::KosuBaglantisi : public run::KosuPenceresi {
public:
    explicit KosuBaglantisi(TKTS812AppForm& f) : f_(f) {}

    void GostergeYaz(run::Gosterge g, std::optional<run::Okuma> okuma) override;
    void DurumYaz(run::DurumMesaji m, int sayi) override;
    void GrafikNoktasi(run::Egri tur, int slot, double x, double y) override;
    void EgriBosalt(int slot) override;
    void AkmaCizgisi(int slot, double xSon, double y) override;
    void AkmaCizgisiniSil() override;
    void KontrolDurumu(run::KosuDurumu durum) override;
    std::optional<double> SonBoySor(double oneri) override;
    void Bilgi(const QString& metin) override;
    void Uyari(const QString& baslik, const QString& metin) override;
    void SutunYaz(int sayfa, int slot) override;
    QString BugunKisaTarih() override;
    std::pair<int, int> SeciliSlot() override;
    bool BostaIslemeIzni() override;
    bool EvetHayir(const QString& baslik, const QString& metin) override;
    std::optional<bool> BukmeCatlakSor(int slot, std::optional<double> aci) override;
    QString PaneldenBasladi(int sayfa, int slot) override;

private:
    TKTS812AppForm& f_;
};

} // namespace kts::app::ui
