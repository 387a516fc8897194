#include "app/ui/refdata_baglantisi.h"

#include <QLineEdit>

namespace kts::app::ui {

void RefdataBagla(TKTS812AppForm& form, refdata::ui::ReferansPencereleri& pencereler) {
    form.RefData = &pencereler;
    pencereler.MalzemeAdiGoster = [f = &form](const QString& ad) { f->NCalisan_Edit[4]->setText(ad); };
    pencereler.TabDegisti = [f = &form] { f->TabDegisti(); };
    // The type's own captions (DeneyTipiYaz reads them from the configuration); before a type is
    // chosen there is nothing to name.
    pencereler.SekmeleriYaz = [f = &form] { f->DeneyTipiYaz(); };
}

} // namespace kts::app::ui
