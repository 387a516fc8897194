#include "app/ui/program_windows.h"

#include "app/chart_page.h"
#include "app/ui/arsiv_form.h"
#include "app/ui/graph_sec.h"
#include "app/ui/refdata_baglantisi.h"
#include "i18n/ui/about_box.h"
#include "i18n/ui/dil_form.h"
#include "link/ui/com_dialog.h"
#include "platform/serial_port.h"
#include "platform/sim_link.h"
#include "platform/ui/chart_qt.h"
#include "sign/key.h"

#include <QtGlobal>
#include <QStatusBar>
#include <QTimer>

namespace kts::app::ui {

QString ProgramBasligi() {
    // The tag is "KTS812 V7.2.11_": the version ends at the underscore.
    const QString etiket = QString::fromLatin1(ProgramKimligi, VersionTagLength);
    return QStringLiteral("KELVO ") + etiket.section(u'_', 0, 0);
}

ProgramPencereleri::ProgramPencereleri(Definitions& d, platform::Dialogs& dialogs,
                                       std::unique_ptr<platform::SerialPort> port,
                                       const QString& calismaKlasoru)
    : form(std::make_unique<TKTS812AppForm>(d, dialogs, std::move(port), calismaKlasoru)) {
    auto* ComDialog = new link::TComDialog(d, form.get());
    auto* AboutBox = new i18n::TAboutBox(d, form.get());
    auto* GraphSec = new TGraphSec(form.get());
    auto* DilForm = new i18n::TDilForm(d, dialogs, form.get());
    refData = std::make_unique<refdata::ui::ReferansPencereleri>(d, dialogs, form.get());

    form->setPortDialogu(ComDialog);
    form->AboutBox = [AboutBox] { AboutBox->exec(); };
    QtDiliniUygula(d.DilSecenek);
    form->DilForm = [this, DilForm, &d] {
        DilForm->exec();
        QtDiliniUygula(d.DilSecenek);
    };
    form->GraphSec = [GraphSec, f = form.get()] { BGraphSecenekClick(*GraphSec, *f->Chart1); };
    RefdataBagla(*form, *refData);
    // The port window always offers the press simulator's link.
    form->session().setSimulatorLink(platform::SimulatorLinkPath());

    // The archive follows the configuration read by the main window; what waits in its outbox is
    // retried once the window runs. Its trouble is told once in the status line: a save never
    // waits for the archive, nor for a window about it.
    archive = std::make_unique<archive::ArchiveRecorder>(
        calismaKlasoru,
        [&d, calismaKlasoru] { return archive::configuredConnection(d.CfgKayit, calismaKlasoru); },
        [f = form.get()](const QString& m) {
            f->statusBar()->showMessage(QString(m).replace(u'\r', u' '));
        });
    archive->setEnglish([&d] { return d.DilSecenek == 2; });
    form->ArchiveHook = archive.get();
    form->ArsivForm->Kaydedici = archive.get(); // the archive window imports on its thread
    // Each save signs the archive's newest links with the laboratory key, when the key file can be
    // used; until then the links wait for the next save or certificate that has it. The key is read
    // once it is there and kept for the program's run.
    archive->setSigner([&d, imzaci = std::shared_ptr<const archive::ChainSigner>()]() mutable {
        if (!imzaci) {
            auto k = sign::SigningKey::Load(sign::KeyPath(d.CfgKayit.KeyFile));
            if (k.key) imzaci = archive::signerOf(std::shared_ptr<const sign::SigningKey>(std::move(k.key)));
        }
        return imzaci;
    });
    QTimer::singleShot(0, form.get(), [a = archive.get()] {
        a->retryOutbox();
        a->refreshEquipmentCopy();
    });
}

void ProgramPencereleri::QtDiliniUygula(int dil) {
    // Without the catalogue Qt's windows stay English; the program itself is unaffected.
    if (!qtCevirileri->Uygula(dil))
        qWarning("Qt's Turkish texts were not found (%s): its file and print windows stay English",
                 qPrintable(qtCevirileri->hata()));
}

} // namespace kts::app::ui
