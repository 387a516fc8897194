#include "app/journal_keeper.h"

#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kts::app {

JournalKeeper::JournalKeeper(Definitions& d, platform::Dialogs& dialogs, const QString& folder,
                             std::function<void()> workbookReplaced)
    : d_(d), dialogs_(dialogs), journal_(d, QDir(folder).filePath(QString::fromLatin1(JournalFileName))),
      lock_(QDir(folder).filePath(QString::fromLatin1(JournalFileName) + QStringLiteral(".lock"))),
      workbookReplaced_(std::move(workbookReplaced)) {
    // The lock belongs to this run of the program: a lock left by a dead process is taken over by
    // its process id alone, whatever its age.
    lock_.setStaleLockTime(0);
    timer_.setInterval(IntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

JournalKeeper::~JournalKeeper() = default;

bool JournalKeeper::turkish() const {
    return d_.DilSecenek != 2;
}

void JournalKeeper::tellError(const QString& text) {
    if (errorTold_) return;
    errorTold_ = true;
    dialogs_.Hata(text);
}

void JournalKeeper::start() {
    if (closed_ || timer_.isActive()) return;
    timer_.start();
    // Another KTS812 working in this folder keeps the journal there: this one leaves it alone, and
    // tells the operator as soon as it has unsaved tests that it cannot protect (tick).
    locked_ = lock_.tryLock(0);
    if (!locked_) return;
    askAboutLeftJournal();
    startTestSeam();
}

void JournalKeeper::askAboutLeftJournal() {
    QFile f(journal_.path());
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly)) {
        // Left in place: a later start may read it.
        tellError(f.fileName() + QStringLiteral(": ") + f.errorString());
        return;
    }
    const JournalContents c = readJournal(f.readAll());
    f.close();
    const QList<SlotAdresi> tests = c.tests();
    const QByteArray seam = qgetenv("KTS812_JOURNAL_TEST");
    bool yes = false;
    if (c.empty() || (tests.isEmpty() && !c.hasName)) {
        yes = false; // nothing worth asking about
    } else if (seam.startsWith("restore-to:")) {
        yes = true;
    } else {
        const QString name = QFileInfo(c.name).fileName();
        yes =
            dialogs_.Soru(turkish() ? QStringLiteral("Program son çalışmasında kaydetmeden kapandı.")
                                    : QStringLiteral("The program's last run ended without a save."),
                          turkish() ? QStringLiteral("%1: kaydedilmemiş %2 deney").arg(name).arg(tests.size())
                                    : QStringLiteral("Unsaved tests in %1: %2").arg(name).arg(tests.size()),
                          turkish() ? QStringLiteral("Deneyler geri getirilsin mi ?")
                                    : QStringLiteral("Bring the tests back ?"),
                          0, turkish() ? QStringLiteral("Uyarı") : QStringLiteral("Warning")) == 0;
    }
    if (yes) {
        journal_.restore(c);
        if (workbookReplaced_) workbookReplaced_();
        // The restored tests go into a new journal at once; the old one stays until it is written.
        tick();
    } else {
        DosyaHatasi h;
        if (!journal_.remove(&h)) tellError(h.metin());
    }

    if (seam.startsWith("restore-to:")) {
        // The crash test reads the restored workbook from the file the program's own save writes.
        DosyaHatasi h;
        const bool ok = yes && Dosyakaydet(d_, QString::fromLocal8Bit(seam.mid(11)), {}, &h);
        if (ok) saved();
        QTimer::singleShot(0, [ok] { QCoreApplication::exit(ok ? 0 : 3); });
    }
}

void JournalKeeper::tick() {
    if (closed_) return;
    if (!locked_) {
        if (d_.DosyaDegisti)
            tellError(turkish()
                          ? QStringLiteral("Bu klasörde çalışan başka bir KTS812 deney günlüğünü tutuyor:\r"
                                           "bu pencerenin kaydedilmemiş deneyleri çökmeye karşı "
                                           "korunmuyor.\r") +
                                QDir::toNativeSeparators(journal_.path())
                          : QStringLiteral("Another KTS812 working in this folder keeps the test journal:\r"
                                           "unsaved tests of this window are not protected against a "
                                           "crash.\r") +
                                QDir::toNativeSeparators(journal_.path()));
        return;
    }
    DosyaHatasi h;
    if (journal_.update(&h)) {
        errorTold_ = false; // a later failure is told again
        return;
    }
    tellError(turkish()
                  ? QStringLiteral("Deney günlüğü yazılamıyor: kaydedilmemiş deneyler çökmeye karşı "
                                   "korunmuyor.\r") +
                        h.metin()
                  : QStringLiteral("The test journal cannot be written: unsaved tests are not protected "
                                   "against a crash.\r") +
                        h.metin());
}

void JournalKeeper::saved() {
    if (!locked_) return;
    DosyaHatasi h;
    if (!journal_.remove(&h)) tellError(h.metin());
}

void JournalKeeper::closing() {
    saved();
    closed_ = true;
    timer_.stop();
    seamTimer_.reset();
}

// The journal's crash test drives a real kts812 process through this seam: without a press the
// program has no running test, and a process that is killed cannot be asked anything. With
// KTS812_JOURNAL_TEST=feed, slot 1 of page 1 runs a rebar test that gets one sample every 10 ms,
// the sample number i giving the values that the test expects.
void JournalKeeper::startTestSeam() {
    if (qgetenv("KTS812_JOURNAL_TEST") != "feed") return;
    d_.Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    KayitData& R = d_.KTSKayit[1][1];
    R = d_.Cekme_Calisan;
    R.KayitDolu = KayitKuruldu | KayitBasladi;
    R.TestTab = 1;
    R.TestIndex = 1;
    R.AnmaCapiB = 12;
    R.Kirilma = 40;
    d_.Test.Tab = 1;
    d_.Test.Index = 1;
    d_.Test.Basladi = true;
    d_.DosyaDegisti = true;
    seamTimer_ = std::make_unique<QTimer>();
    seamTimer_->setInterval(10);
    QObject::connect(seamTimer_.get(), &QTimer::timeout, [this] {
        KayitData& r = d_.KTSKayit[1][1];
        if (r.SonIndex >= NumuneSayisi) return;
        const int i = r.SonIndex + 1;
        r.Kuvvet[i] = 1000 + 37 * i;
        r.Kanal2[i] = 11 * i;
        r.Kanal3[i] = -i;
        r.Kanal4[i] = (i * i) % 9973;
        r.SonIndex = Word(i);
        r.KKuvveti = std::max(r.KKuvveti, r.Kuvvet[i]);
    });
    seamTimer_->start();
}

} // namespace kts::app
