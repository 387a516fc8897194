// TEST ONLY: the operator's clicks for the crash-recovery test (see test_actions.h).
#include "app/testhooks/test_actions.h"

#include "app/ui/main_form.h"
#include "i18n/ui/mesaj_kutusu.h"
#include "platform/serial_port.h"
#include "run/kosu.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <cstdio>

namespace kts::app::ui {

namespace {

void soyle(const QString& metin) {
    std::fprintf(stderr, "kts812 test actions: %s\n", qPrintable(metin));
    std::fflush(stderr);
}

} // namespace

void TestEylemleriniKur(TKTS812AppForm& form) {
    const QString liste = qEnvironmentVariable("KTS812_TEST_ACTIONS");
    if (liste.isEmpty()) return;
    QStringList eylemler = liste.split(u',', Qt::SkipEmptyParts);
    for (const QString& e : eylemler) {
        if (e != u"start" && e != u"yes" && e != u"save" && e != u"quit") {
            soyle(QStringLiteral("unknown action ") + e);
            QTimer::singleShot(0, [] { QCoreApplication::exit(2); });
            return;
        }
    }

    auto* saat = new QTimer(&form);
    saat->setInterval(50);
    // Each tick does the next action when the window is ready for it. The action is taken off the
    // list before its click: a click that opens a window runs this timer inside that window's loop.
    QObject::connect(saat, &QTimer::timeout, &form, [&form, saat, eylemler]() mutable {
        if (eylemler.isEmpty()) {
            saat->stop();
            return;
        }
        const QString e = eylemler.first();
        QWidget* modal = QApplication::activeModalWidget();
        Definitions& d = form.definitions();
        if (e == u"yes") {
            auto* soru = qobject_cast<i18n::TMesajKutusu*>(modal);
            if (!soru || !soru->isVisible()) return;
            eylemler.removeFirst();
            soyle(QStringLiteral("yes to \"%1\"").arg(soru->Label1->text()));
            soru->MEvetButon->click();
            return;
        }
        if (modal) return; // a window of the program waits for the operator
        if (e == u"start") {
            const KayitData& R = d.KTSKayit[1][1];
            if (!form.ComPort().isOpen() || !(R.KayitDolu & KayitKuruldu) || !form.NBasla->isEnabled() ||
                !form.NBasla->isVisible())
                return;
            eylemler.removeFirst();
            if (form.TabControl1Tabs->currentIndex() != 0) form.TabControl1Tabs->setCurrentIndex(0);
            form.DeneyTablosuMouseDown(Qt::LeftButton, 2, 0); // the header of slot 1's column
            soyle(QStringLiteral("BAŞLA on page %1 slot %2").arg(d.Test.Tab).arg(d.Test.Index));
            form.NBasla->click();
            if (!form.kosu().calisiyor()) {
                soyle(QStringLiteral("the test did not start"));
                QCoreApplication::exit(4);
            }
        } else if (e == u"save") {
            if (!form.FileSaveItem->isEnabled()) return;
            eylemler.removeFirst();
            soyle(QStringLiteral("save ") + d.KtsDosyaAdi);
            form.FileSaveItem->trigger();
            if (d.DosyaDegisti) {
                soyle(QStringLiteral("the workbook was not saved"));
                QCoreApplication::exit(3);
            }
        } else if (e == u"quit") {
            eylemler.removeFirst();
            soyle(QStringLiteral("quit"));
            form.FileExitItem->trigger();
        }
    });
    saat->start();
}

} // namespace kts::app::ui
