// The main window's save with the test archive behind it: a damaged archive never stops the save,
// is told once through the dialogs, and its updates reach the archive once it can be written.
#include "app/ui/main_form.h"
#include "archive/archive.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "tests/archive/finished_tests.h"
#include "tests/model/workbook_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kts;

TEST(ArchiveSaveTest, ADamagedArchiveLeavesTheSaveToldOnceAndTheNextSaveDelivers) {
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    auto d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    app::ui::TKTS812AppForm form(*d, dialogs, std::make_unique<platform::MemoryPort>(), klasor.path());
    form.FormActivate();
    dialogs.shown.clear();

    const QString arsiv = klasor.filePath("archive.sqlite");
    const QByteArray bozuk(4096, 'x');
    ASSERT_TRUE(test::dosyaYaz(arsiv, bozuk));
    const archive::Connection c = *archive::Connection::parse(arsiv, {}, nullptr);
    archive::ArchiveRecorder recorder(
        klasor.path(), [&] { return c; }, [&](const QString& m) { dialogs.Hata(m); });
    form.ArchiveHook = &recorder;

    archive::test::finishedTest(*d, 1, "W1", 240);
    d->DosyaDegisti = true;
    const QString is = klasor.filePath("job.kts");
    ASSERT_TRUE(form.Dosyakaydet(is));
    ASSERT_TRUE(recorder.waitIdle()); // the archive is the recorder thread's: the save did not wait
    EXPECT_FALSE(d->DosyaDegisti);
    EXPECT_EQ(test::dosyaOku(is).size(), 83680); // the workbook: its one record
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Hata: Test arşivi güncellenemedi"))
        << dialogs.shown[0].toStdString();
    ASSERT_TRUE(form.Dosyakaydet(is));
    ASSERT_TRUE(recorder.waitIdle());
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(test::dosyaOku(arsiv), bozuk);

    ASSERT_TRUE(QFile::rename(arsiv, arsiv + ".bad"));
    ASSERT_TRUE(form.Dosyakaydet(is));
    ASSERT_TRUE(recorder.waitIdle());
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_FALSE(QFile::exists(recorder.outboxPath()));
    QString error;
    auto a = archive::Archive::open(c, &error);
    ASSERT_TRUE(a) << error.toStdString();
    const auto found = a->search({}, &error);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->front().specimen, "W1");
}
