// The equipment records window offscreen over a real SQLite archive in a temporary working folder:
// a range saved reaches the archive and the folder's copy, the station's press is chosen, and BAŞLA
// in the main window then refuses a test on the overdue press without a reason.
#include "app/ui/cihaz_kayitlari_form.h"
#include "app/ui/main_form.h"
#include "archive/archive.h"
#include "eval/equipment_file.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "run/kosu.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace kts;
using namespace kts::app::ui;

TEST(CihazKayitlariForm, SavesToTheArchiveAndTheFolderAndBaslaAsksForAReason) {
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    auto d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    auto form = std::make_unique<TKTS812AppForm>(*d, dialogs, std::make_unique<platform::MemoryPort>(),
                                                 klasor.path());
    form->FormActivate();
    dialogs.shown.clear();
    TCihazKayitlariForm& w = *form->CihazKayitlariForm;
    w.FormActivate();
    EXPECT_EQ(w.Liste->rowCount(), 0);

    w.NSeri->setText(QStringLiteral("4711"));
    w.NAd->setText(QStringLiteral("Pres 1"));
    w.NSinif->setCurrentIndex(w.NSinif->findData(1.0));
    w.NAltSinir->setText(QStringLiteral("20"));
    w.NUstSinir->setText(QStringLiteral("1000"));
    w.NCozunurluk->setText(QStringLiteral("100"));
    w.NBelirsizlik->setText(QStringLiteral("0.3"));
    w.NSertifika->setText(QStringLiteral("K-118"));
    w.NDogrulama->setText(QStringLiteral("01.01.2020"));
    w.NGecerlilik->setText(QStringLiteral("xx"));
    w.BKaydetClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].contains(QString::fromUtf8("Geçerlilik tarihi")))
        << dialogs.shown[0].toStdString();
    w.NGecerlilik->setText(QStringLiteral("01.01.2021"));
    w.BKaydetClick();
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join(u'\n').toStdString();
    ASSERT_EQ(w.Liste->rowCount(), 1);
    EXPECT_EQ(w.Liste->item(0, 4)->text(), QStringLiteral("01.01.2021"));

    // The archive has it, and so has the working folder's copy, which BAŞLA reads.
    QString error;
    auto a = archive::Archive::open(archive::configuredConnection(d->CfgKayit, klasor.path()), &error);
    ASSERT_TRUE(a) << error.toStdString();
    ASSERT_EQ(a->equipment(&error)->size(), 1u);
    const auto kopya = eval::readEquipmentFile(QDir(klasor.path()).filePath(eval::EquipmentFileName));
    ASSERT_TRUE(kopya && kopya->size() == 1);
    EXPECT_EQ(kopya->front().ranges.front().due, QDate(2021, 1, 1));

    w.Liste->setCurrentCell(0, 0);
    w.BIstasyonClick();
    EXPECT_EQ(eval::readStationPress(klasor.path()), QStringLiteral("4711"));

    // A set-up slot on the overdue press: BAŞLA asks for a reason; cancelled, nothing starts.
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    d->Test.Tab = 1;
    d->Test.Index = 2;
    KayitData& R = d->KTSKayit[1][2];
    R.KayitDolu = KayitKuruldu;
    R.TestTipi = TestTipleri::TS708_Demir;
    R.KesitB = 113.1;
    dialogs.shown.clear();
    dialogs.metinler = {std::nullopt};
    form->NBaslaClick();
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.shown[0].startsWith(QString::fromUtf8("Metin: Cihaz doğrulaması süresi geçmiş|")));
    EXPECT_EQ(form->kosu().durum(), run::KosuDurumu::Bosta);
    EXPECT_FALSE(R.KayitDolu & KayitBasladi);
}
