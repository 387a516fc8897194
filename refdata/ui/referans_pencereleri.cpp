#include "refdata/ui/referans_pencereleri.h"

#include "refdata/ui/firma_bilgi.h"
#include "refdata/ui/malzeme_bilgi_al.h"
#include "refdata/ui/yapi_bilgi.h"

namespace kts::refdata::ui {

ReferansPencereleri::ReferansPencereleri(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : FirmaBilgi(new TFirmaBilgi(d, dialogs, parent)), YapiBilgi(new TYapiBilgi(d, dialogs, parent)),
      MalzemeBilgiAl(new TMalzemeBilgiAl(d, dialogs, parent)), RapTar(new TRapTar(d, dialogs, parent)), d_(d),
      dialogs_(dialogs) {}

bool ReferansPencereleri::YapiBilgileriAl(bool DeneyYaz) {
    if (!ui::YapiBilgileriAl(*YapiBilgi, d_, DeneyYaz)) return false;
    // The operator sees at once whose specimens the next tests are, not only after a page change.
    if (YapiGoster)
        YapiGoster(d_.Cekme_Calisan.Sahibi.str(), d_.Cekme_Calisan.Adresi.str(),
                   d_.Cekme_Calisan.DenetimFirmasi.str());
    return true;
}

bool ReferansPencereleri::MalzemeBilgileriAl(bool DeneyYaz) {
    bool yenile = false;
    if (!ui::MalzemeBilgileriAl(*MalzemeBilgiAl, d_, dialogs_, DeneyYaz, &yenile)) return false;
    if (MalzemeAdiGoster) MalzemeAdiGoster(d_.Malzeme_Calisan.MalzemeAdi.str());
    if (yenile && TabDegisti) TabDegisti();
    return true;
}

bool ReferansPencereleri::FirmaBilgileri1Click() {
    const bool ok = ui::FirmaBilgileri1Click(*FirmaBilgi, d_);
    if (ok && SekmeleriYaz) SekmeleriYaz();
    return ok;
}

bool ReferansPencereleri::RapNumClick() {
    return ui::RapNumClick(*RapTar, d_);
}

} // namespace kts::refdata::ui
