#pragma once
// The main window's side of the test run: what the run shows and asks through the window.
#include "app/ui/main_form.h"
#include "run/manual_yield.h"
#include "run/kosu.h"

namespace kts::app::ui {

class TKTS812AppForm::KosuBaglantisi : public run::KosuPenceresi {
public:
    explicit KosuBaglantisi(TKTS812AppForm& f) : f_(f) {}

    void GostergeYaz(run::Gosterge g, const QString& metin) override;
    void DurumYaz(const QString& metin) override;
    void GrafikNoktasi(run::Egri tur, int slot, double x, double y) override;
    void SeriBosalt(int seri) override;
    void AkmaCizgisi(int slot, double xSon, double y) override;
    void KontrolDurumu(run::KosuDurumu durum) override;
    std::optional<double> SonBoySor(double oneri) override;
    void Bilgi(const QString& metin) override;
    void Uyari(const QString& baslik, const QString& metin) override;
    void SutunYaz(int sayfa, int slot) override;
    void Timer1(bool calissin) override;
    QString BugunKisaTarih() override;
    bool BostaIslemeIzni() override;
    bool EvetHayir(const QString& baslik, const QString& metin) override;

private:
    TKTS812AppForm& f_;
};

} // namespace kts::app::ui
