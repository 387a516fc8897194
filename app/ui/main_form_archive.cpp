// The main window and the test archive: the archive window and the connection window of the File
// menu, an archived test shown in its workbook, and the presses' records (Seçenekler menu).
#include "app/ui/main_form.h"

#include "app/ui/arsiv_baglanti_form.h"
#include "app/ui/arsiv_form.h"
#include "app/ui/cihaz_kayitlari_form.h"
#include "archive/archive.h"
#include "model/test_types.h"
#include "platform/dialogs.h"

#include <QTabBar>

namespace kts::app::ui {

void TKTS812AppForm::ArsivKur() {
    ArsivForm = new TArsivForm(d_, dialogs_, klasor_, this);
    ArsivBaglantiForm = new TArsivBaglantiForm(d_, dialogs_, klasor_, this);
    ArsivForm->DeneyiAc = [this](const archive::TestEntry& e) { return ArsivdenAc(e); };
    ArsivForm->BaglantiAyarlari = [this] { ArsivBaglantiForm->Goster(); };
    connect(Arsiv, &QAction::triggered, this, [this] { ArsivClick(); });
    connect(ArsivBaglantisi, &QAction::triggered, this, [this] { ArsivBaglantisiClick(); });
    CihazKayitlariForm = new TCihazKayitlariForm(d_, dialogs_, klasor_, this);
    connect(CihazKayitlari, &QAction::triggered, this, [this] { CihazKayitlariClick(); });
}

void TKTS812AppForm::CihazKayitlariClick() {
    CihazKayitlariForm->Goster();
}

void TKTS812AppForm::ArsivClick() {
    ArsivForm->Goster();
}

void TKTS812AppForm::ArsivBaglantisiClick() {
    ArsivBaglantiForm->Goster();
}

bool TKTS812AppForm::ArsivdenAc(const archive::TestEntry& e) {
    if (!AcmadanOnceKaydet()) return false;
    if (!DosyayiAc(e.workbook)) return false;
    // The test is looked for by its identity: the workbook may have been changed since it was archived.
    int sayfa = 0, slot = 0;
    for (int p = 1; p <= 2 && !sayfa; ++p)
        for (int s = 1; s <= KullanilanSlot && !sayfa; ++s) {
            const KayitData& R = d_.KTSKayit[p][s];
            if ((R.KayitDolu & KayitBitti) && archive::testIdentity(R) == e.identity) {
                sayfa = p;
                slot = s;
            }
        }
    if (!sayfa) {
        dialogs_.Mesaj(
            e.workbook +
            (Turkce() ? QStringLiteral("\rBu çalışma kitabında %1 numunesinin deneyi (sayfa %2, deney %3) "
                                       "artık yok.")
                      : QStringLiteral("\rThis workbook no longer holds the test of specimen %1 (page %2, "
                                       "test %3)."))
                .arg(e.specimen)
                .arg(e.page)
                .arg(e.slot));
        return false;
    }
    if (sayfa == 2 && !TekSayfaTipi(d_)) TabControl1Tabs->setCurrentIndex(1); // redraws the page
    SecilenBelirt(slot + 1);
    return true;
}

} // namespace kts::app::ui
