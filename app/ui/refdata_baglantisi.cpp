#include "app/ui/refdata_baglantisi.h"

#include "app/ui/setup_windows.h"

#include "model/test_types.h"

#include <QLineEdit>

namespace kts::app::ui {

void RefdataBagla(TKTS812AppForm& form, refdata::ui::ReferansPencereleri& pencereler) {
    form.RefData = &pencereler;
    pencereler.MalzemeAdiGoster = [f = &form](const QString& ad) { f->NCalisan_Edit[4]->setText(ad); };
    pencereler.YapiGoster = [f = &form](const QString& sahibi, const QString& adresi,
                                        const QString& denetim) {
        // The bend page names its information lines otherwise and takes no building.
        if (SecilenTur(f->definitions()).yapi == YapiBilgisi::Yok) return;
        f->NCalisan_Edit[1]->setText(sahibi);
        f->NCalisan_Edit[2]->setText(adresi);
        f->NCalisan_Edit[5]->setText(denetim);
    };
    pencereler.TabDegisti = [f = &form] { f->TabDegisti(); };
    // The type's own captions (DeneyTipiYaz reads them from the configuration); before a type is
    // chosen there is nothing to name.
    pencereler.SekmeleriYaz = [f = &form] { f->DeneyTipiYaz(); };
    // The new-test flow asks for building and material data with DeneyYaz false.
    form.kurulum().YapiPenceresi = [p = &pencereler] { return p->YapiBilgileriAl(false); };
    form.kurulum().MalzemePenceresi = [p = &pencereler] { return p->MalzemeBilgileriAl(false); };
}

} // namespace kts::app::ui
