/*
 * Builds and drives the test archive window: filter fields over three tabs (the results with the
 * selected test's history, a plot for one grade, and the last import's problems), filled by
 * searching the configured archive. Arsiv() opens the archive when needed and opens it again only
 * when the configured connection differs from the open one; every failed archive call goes through
 * ArsivHatasi, which drops the archive so the next command connects again. A search builds its
 * filter in Suzgec, then ListeyiDoldur rebuilds the table, the grade lists and the plot, and
 * selects the first row, which fills the history. Folder imports run on the recorder from
 * kaydedici(), report back through guarded callbacks, and end with a new search.
 */
#include "app/ui/arsiv_form.h"

#include "app/archive_view.h"
#include "app/ui/arsiv_grafigi.h"
#include "model/numbers.h"
#include "model/safe_file.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <set>

namespace kts::app::ui {

namespace {

// Makes a read-only table with no rows that selects one whole row at a time, hides the row numbers
// and stretches its last column to the table's width.
QTableWidget* Tablo(QWidget* ebeveyn, const QString& ad, int sutun) {
    auto* t = new QTableWidget(0, sutun, ebeveyn);
    t->setObjectName(ad);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(22);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Writes a row cell by cell; cells beyond the table's columns are dropped, and a shorter list
// leaves the remaining cells as they were. The caller must have set the row count first.
void SatirYaz(QTableWidget* t, int r, const QStringList& hucreler) {
    for (int k = 0; k < hucreler.size() && k < t->columnCount(); ++k)
        t->setItem(r, k, new QTableWidgetItem(hucreler[k]));
}

} // namespace

// Only references are kept, so the Definitions and the Dialogs must outlive the window.
TArsivForm::TArsivForm(Definitions& d, platform::Dialogs& dialogs, const QString& calismaKlasoru,
                       QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs), klasor_(calismaKlasoru) {
    FormCreate();
}

TArsivForm::~TArsivForm() {
    // A running import stops before its next file; what it imported stays.
    if (iceAktarma_) kaydedici().cancelImport();
}

// Language option 2 picks the English text and any other value the Turkish one; both literals are
// read as UTF-8.
QString TArsivForm::dil(const char* tr, const char* en) const {
    return QString::fromUtf8(d_.DilSecenek == 2 ? en : tr);
}

// Lays out every control with fixed geometry; the texts are left empty here and set by Yazilar,
// which runs on each FormActivate, so a changed language shows the next time the window opens.
void TArsivForm::FormCreate() {
    setObjectName(QStringLiteral("ArsivForm"));
    setFixedSize(1100, 740);
    auto etiket = [this](const QString& ad, QRect g) {
        auto* l = new QLabel(this);
        l->setObjectName(ad);
        l->setGeometry(g);
        return l;
    };
    auto kutu = [this](const QString& ad, QRect g) {
        auto* e = new QLineEdit(this);
        e->setObjectName(ad);
        e->setGeometry(g);
        // Return in any line edit runs the search directly, whatever button is the default.
        connect(e, &QLineEdit::returnPressed, this, [this] { BAraClick(); });
        return e;
    };
    auto secim = [this](const QString& ad, QRect g) {
        auto* c = new QComboBox(this);
        c->setObjectName(ad);
        c->setGeometry(g);
        return c;
    };
    auto dugme = [this](const QString& ad, QRect g) {
        auto* b = new QPushButton(this);
        b->setObjectName(ad);
        b->setGeometry(g);
        // With autoDefault off, only BAra (made the default below) reacts to Return among the
        // buttons.
        b->setAutoDefault(false);
        return b;
    };

    etiket(QStringLiteral("LMetin"), QRect(12, 12, 90, 24));
    NMetin = kutu(QStringLiteral("NMetin"), QRect(104, 12, 300, 24));
    etiket(QStringLiteral("LPres"), QRect(412, 12, 40, 24));
    NPres = kutu(QStringLiteral("NPres"), QRect(454, 12, 70, 24));
    etiket(QStringLiteral("LBaslangic"), QRect(540, 12, 70, 24));
    NBaslangic = kutu(QStringLiteral("NBaslangic"), QRect(612, 12, 100, 24));
    etiket(QStringLiteral("LBitis"), QRect(724, 12, 50, 24));
    NBitis = kutu(QStringLiteral("NBitis"), QRect(776, 12, 100, 24));

    etiket(QStringLiteral("LTip"), QRect(12, 44, 90, 24));
    NTip = secim(QStringLiteral("NTip"), QRect(104, 44, 250, 24));
    etiket(QStringLiteral("LSinif"), QRect(366, 44, 40, 24));
    NSinif = secim(QStringLiteral("NSinif"), QRect(408, 44, 116, 24));
    // Editable so any grade can be typed; NoInsert keeps typed text out of the item list, which
    // ListeyiDoldur fills from the results alone.
    NSinif->setEditable(true);
    NSinif->setInsertPolicy(QComboBox::NoInsert);
    etiket(QStringLiteral("LCap"), QRect(540, 44, 70, 24));
    NCap = kutu(QStringLiteral("NCap"), QRect(612, 44, 60, 24));
    etiket(QStringLiteral("LKarar"), QRect(684, 44, 50, 24));
    NKarar = secim(QStringLiteral("NKarar"), QRect(736, 44, 170, 24));
    CSilinenler = new QCheckBox(this);
    CSilinenler->setObjectName(QStringLiteral("CSilinenler"));
    CSilinenler->setGeometry(916, 44, 170, 24);
    BAra = dugme(QStringLiteral("BAra"), QRect(916, 10, 170, 28));
    BAra->setDefault(true);

    LBaglanti = etiket(QStringLiteral("LBaglanti"), QRect(12, 76, 700, 20));
    LBaglanti->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LSayi = etiket(QStringLiteral("LSayi"), QRect(720, 76, 366, 20));
    LSayi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Sekmeler = new QTabWidget(this);
    Sekmeler->setObjectName(QStringLiteral("Sekmeler"));
    Sekmeler->setGeometry(12, 100, 1076, 584);

    auto* sonucSayfasi = new QWidget;
    Sonuclar = Tablo(sonucSayfasi, QStringLiteral("Sonuclar"), ArsivSutunSayisi);
    Sonuclar->setGeometry(4, 4, 1064, 330);
    // One width per result column, in column order: a longer list fails to compile and a shorter
    // one leaves the missing widths at zero.
    const int genislik[ArsivSutunSayisi] = {80, 190, 90, 80, 70, 200, 100, 130, 100};
    for (int k = 0; k < ArsivSutunSayisi; ++k)
        Sonuclar->setColumnWidth(k, genislik[k]);
    LGecmis = new QLabel(sonucSayfasi);
    LGecmis->setObjectName(QStringLiteral("LGecmis"));
    LGecmis->setGeometry(4, 338, 1064, 20);
    Gecmis = Tablo(sonucSayfasi, QStringLiteral("Gecmis"), 7);
    Gecmis->setGeometry(4, 360, 1064, 190);
    // The history only shows; with no selection a click in it changes nothing.
    Gecmis->setSelectionMode(QAbstractItemView::NoSelection);
    const int gecmisGenislik[7] = {140, 170, 130, 130, 200, 100, 100};
    for (int k = 0; k < 7; ++k)
        Gecmis->setColumnWidth(k, gecmisGenislik[k]);
    Sekmeler->addTab(sonucSayfasi, QString());

    auto* grafikSayfasi = new QWidget;
    auto* lGrafikSinifi = new QLabel(grafikSayfasi);
    lGrafikSinifi->setObjectName(QStringLiteral("LGrafikSinifi"));
    lGrafikSinifi->setGeometry(4, 6, 110, 24);
    NGrafikSinifi = new QComboBox(grafikSayfasi);
    NGrafikSinifi->setObjectName(QStringLiteral("NGrafikSinifi"));
    NGrafikSinifi->setGeometry(116, 6, 160, 24);
    Grafik = new TArsivGrafigi(grafikSayfasi);
    Grafik->setGeometry(4, 36, 1064, 514);
    Sekmeler->addTab(grafikSayfasi, QString());

    auto* iceAktarmaSayfasi = new QWidget;
    LIceAktarma = new QLabel(iceAktarmaSayfasi);
    LIceAktarma->setObjectName(QStringLiteral("LIceAktarma"));
    LIceAktarma->setGeometry(4, 4, 1064, 40);
    LIceAktarma->setWordWrap(true);
    Sorunlar = Tablo(iceAktarmaSayfasi, QStringLiteral("Sorunlar"), 2);
    Sorunlar->setGeometry(4, 48, 1064, 502);
    Sorunlar->setColumnWidth(0, 600);
    Sekmeler->addTab(iceAktarmaSayfasi, QString());

    BAc = dugme(QStringLiteral("BAc"), QRect(12, 696, 200, 32));
    BCsv = dugme(QStringLiteral("BCsv"), QRect(220, 696, 170, 32));
    BIceAktar = dugme(QStringLiteral("BIceAktar"), QRect(398, 696, 200, 32));
    BBaglanti = dugme(QStringLiteral("BBaglanti"), QRect(606, 696, 190, 32));
    BKapat = dugme(QStringLiteral("BKapat"), QRect(986, 696, 100, 32));

    Ilerleme = new QProgressDialog(this);
    Ilerleme->setObjectName(QStringLiteral("Ilerleme"));
    Ilerleme->setWindowModality(Qt::WindowModal);
    // With autoClose and autoReset off, reaching the maximum neither hides nor resets the dialog;
    // IceAktarmaBitti alone does both.
    Ilerleme->setMinimumDuration(0);
    Ilerleme->setAutoClose(false);
    Ilerleme->setAutoReset(false);
    Ilerleme->reset(); // not shown until an import runs
    // Cancel only asks the recorder to stop; durduruluyor_ then makes IceAktarmaIlerledi ignore
    // the progress calls that still arrive, and the dialog stays until the finished callback.
    connect(Ilerleme, &QProgressDialog::canceled, this, [this] {
        if (!iceAktarma_) return;
        durduruluyor_ = true;
        kaydedici().cancelImport();
        LIceAktarma->setText(dil("İçe aktarma durduruluyor...", "Stopping the import..."));
    });

    connect(BAra, &QPushButton::clicked, this, [this] { BAraClick(); });
    connect(BAc, &QPushButton::clicked, this, [this] { BAcClick(); });
    connect(BCsv, &QPushButton::clicked, this, [this] { BCsvClick(); });
    connect(BIceAktar, &QPushButton::clicked, this, [this] { BIceAktarClick(); });
    connect(BBaglanti, &QPushButton::clicked, this, [this] { BBaglantiClick(); });
    connect(BKapat, &QPushButton::clicked, this, &QDialog::accept);
    // Each change of the current row, by keyboard or mouse, reloads the history; ListeyiDoldur
    // blocks this signal and calls GecmisiDoldur itself once.
    connect(Sonuclar, &QTableWidget::currentCellChanged, this, [this] { GecmisiDoldur(); });
    connect(Sonuclar, &QTableWidget::cellDoubleClicked, this, [this] { BAcClick(); });
    connect(NGrafikSinifi, &QComboBox::currentIndexChanged, this, [this] { GrafigiDoldur(); });
    SertifikaKur();
}

// Sets every visible text in the current language. The two combo boxes are rebuilt, so their
// current choice is saved by its item data first and chosen again afterwards.
void TArsivForm::Yazilar() {
    setWindowTitle(dil("Deney arşivi", "Test archive"));
    auto yaz = [this](const char* ad, const QString& t) {
        // findChild searches all descendants, so labels on the tab pages are found too; a name
        // with no label is skipped silently.
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(ad))) l->setText(t);
    };
    yaz("LMetin", dil("Aranan", "Search for"));
    yaz("LBaslangic", dil("Başlangıç", "From"));
    yaz("LBitis", dil("Bitiş", "To"));
    yaz("LPres", dil("Pres", "Press"));
    yaz("LTip", dil("Deney", "Test"));
    yaz("LSinif", dil("Sınıf", "Grade"));
    yaz("LCap", dil("Çap", "Diameter"));
    yaz("LKarar", dil("Karar", "Verdict"));
    yaz("LGrafikSinifi", dil("Malzeme sınıfı", "Grade"));
    NMetin->setPlaceholderText(dil("yapı sahibi, adres, YİBF, rapor no, numune no...",
                                   "owner, address, YİBF, report no., specimen..."));
    NBaslangic->setPlaceholderText(dil("gg.aa.yyyy", "dd.mm.yyyy"));
    NBitis->setPlaceholderText(NBaslangic->placeholderText());
    CSilinenler->setText(dil("Silinenleri de göster", "Show deleted tests"));
    BAra->setText(dil("Ara", "Search"));
    BAc->setText(dil("Çalışma kitabında aç", "Open in its workbook"));
    BCsv->setText(dil("CSV olarak kaydet...", "Save as CSV..."));
    BIceAktar->setText(dil("Klasörden içe aktar...", "Import a folder..."));
    BBaglanti->setText(dil("Arşiv bağlantısı...", "Archive connection..."));
    BKapat->setText(dil("Kapat", "Close"));
    Sekmeler->setTabText(0, dil("Deneyler", "Tests"));
    Sekmeler->setTabText(1, dil("Grafik", "Plot"));
    Sekmeler->setTabText(2, dil("İçe aktarma", "Import"));
    Sonuclar->setHorizontalHeaderLabels(ArsivBasliklari(d_.DilSecenek));
    Gecmis->setHorizontalHeaderLabels(GecmisBasliklari(d_.DilSecenek));
    Sorunlar->setHorizontalHeaderLabels(
        {dil("Dosya", "File"), dil("Neden okunamadı", "Why it was not read")});
    Ilerleme->setWindowTitle(dil("İçe aktarma", "Import"));
    Ilerleme->setCancelButtonText(dil("Vazgeç", "Cancel"));
    SertifikaYazilari();

    const QString tip = NTip->currentData().toString();
    NTip->clear();
    NTip->addItem(dil("Tümü", "All"), QString());
    for (const DeneyTipi& t : DeneyTipleri(d_.DilSecenek))
        NTip->addItem(t.ad, t.kod);
    // findData gives -1 when the saved code is no longer offered or nothing was chosen yet; max
    // turns that into item 0, "All".
    NTip->setCurrentIndex(std::max(0, NTip->findData(tip)));
    const QString karar = NKarar->currentData().toString();
    NKarar->clear();
    NKarar->addItem(dil("Tümü", "All"), QString());
    for (const QString& k : KararAdlari())
        NKarar->addItem(KararMetni(k, d_.DilSecenek), k);
    NKarar->setCurrentIndex(std::max(0, NKarar->findData(karar)));
}

void TArsivForm::Goster() {
    FormActivate();
    exec();
}

// Without an archive the list is emptied so no result of an earlier connection stays; otherwise
// the search runs with the fields as they stand.
void TArsivForm::FormActivate() {
    Yazilar();
    LSayi->clear();
    if (!Arsiv()) {
        sonuclar_.clear();
        ListeyiDoldur();
        return;
    }
    BAraClick();
}

// ---- the archive --------------------------------------------------------------------------------------

archive::Archive* TArsivForm::Arsiv() {
    QString ayarHatasi;
    // The configured connection is worked out again on every call, so a changed configuration
    // takes effect at the next command; a stored connection that cannot be used still yields a
    // connection, with its reason in ayarHatasi.
    const archive::Connection c = archive::configuredConnection(d_.CfgKayit, klasor_, &ayarHatasi);
    if (arsiv_ && arsiv_->connection() == c) return arsiv_.get();
    // The old archive is closed before the new one is opened, and a failed open leaves arsiv_
    // empty; the window only reads.
    arsiv_.reset();
    QString neden;
    archive::Fault ariza = archive::Fault::None;
    arsiv_ = archive::Archive::open(c, &neden, archive::Archive::Access::Read, &ariza);
    if (!arsiv_) {
        ArsivHatasi("Test arşivi açılamadı", "The test archive could not be opened", neden, ariza);
        return nullptr;
    }
    // Clears the red colour that ArsivHatasi may have left from an earlier failure.
    LBaglanti->setStyleSheet(QString());
    QString t = dil("Arşiv: ", "Archive: ") + c.describe();
    // A stored connection this program cannot use falls back to the default file: say so.
    if (!ayarHatasi.isEmpty())
        t += dil(" (ayardaki bağlantı kullanılamadı: ", " (the configured one cannot be used: ") +
             ayarHatasi + u')';
    LBaglanti->setText(t);
    LBaglanti->setToolTip(t);
    return arsiv_.get();
}

// The label shows the heading, then the fault's kind with the reason in parentheses, or the reason
// alone when the kind has no text; the same is told in an error dialog.
void TArsivForm::ArsivHatasi(const char* tr, const char* en, const QString& neden, archive::Fault ariza) {
    // The next command connects again: the archive may be back by then.
    arsiv_.reset();
    const QString baslik = dil(tr, en);
    const QString tur = ArizaMetni(ariza, d_.DilSecenek);
    LBaglanti->setStyleSheet(QStringLiteral("color: #b00000"));
    LBaglanti->setText(baslik + QStringLiteral(": ") +
                       (tur.isEmpty() ? neden : tur + QStringLiteral(" (") + neden + u')'));
    LBaglanti->setToolTip(LBaglanti->text());
    dialogs_.Hata(ArsivHataMesaji(baslik, ariza, neden, d_.DilSecenek));
}

// ---- searching ------------------------------------------------------------------------------------------

bool TArsivForm::Suzgec(archive::SearchFilter* f) {
    // An empty field leaves the date unset (an open end). The formats are tried in order: a
    // one-digit day or month fails the first and is read by the second, and the ISO form is read
    // by the third. A field none reads is told and focused.
    auto tarih = [&](QLineEdit* e, const char* tr, const char* en, QDate* t) {
        const QString s = e->text().trimmed();
        if (s.isEmpty()) return true;
        for (const char* bicim : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
            *t = QDate::fromString(s, QString::fromLatin1(bicim));
            if (t->isValid()) return true;
        }
        dialogs_.Hata(dil(tr, en).arg(s));
        e->setFocus();
        return false;
    };
    // The start date is checked first; the first bad field stops the search before any archive
    // work.
    if (!tarih(NBaslangic, "Başlangıç tarihi: \"%1\" bir tarih değil (gg.aa.yyyy)",
               "From: \"%1\" is not a date (dd.mm.yyyy)", &f->from) ||
        !tarih(NBitis, "Bitiş tarihi: \"%1\" bir tarih değil (gg.aa.yyyy)",
               "To: \"%1\" is not a date (dd.mm.yyyy)", &f->to))
        return false;
    // The tests of one press (its serial number) between two dates: what a failed verification
    // touched since the last good one.
    const QString pres = NPres->text().trimmed();
    if (!pres.isEmpty()) {
        bool ok = false;
        // toInt refuses text such as "12a"; zero and negative numbers are refused below as well.
        f->pressSerial = pres.toInt(&ok);
        if (!ok || *f->pressSerial <= 0) {
            dialogs_.Hata(dil("Pres: \"%1\" bir seri numarası değil", "Press: \"%1\" is not a serial number")
                              .arg(pres));
            NPres->setFocus();
            return false;
        }
    }
    const QString cap = NCap->text().trimmed();
    if (!cap.isEmpty()) {
        // The number is read with the configured decimal and thousand separators; an empty result,
        // zero or a negative value is refused.
        f->diameter = StrToFloat(cap, Ayiraclar{d_.DecimalSeparator, d_.ThousandSeparator});
        if (!f->diameter || *f->diameter <= 0) {
            dialogs_.Hata(
                dil("Çap: \"%1\" bir sayı değil (mm)", "Diameter: \"%1\" is not a number (mm)").arg(cap));
            NCap->setFocus();
            return false;
        }
    }
    // Type and verdict pass their item data, which is empty for "All"; the grade passes the typed
    // text, since its field is editable.
    f->text = NMetin->text().trimmed();
    f->testType = NTip->currentData().toString();
    f->grade = NSinif->currentText().trimmed();
    f->verdict = NKarar->currentData().toString();
    f->includeDeleted = CSilinenler->isChecked();
    return true;
}

// The filter is validated before the archive is opened, so a bad field never triggers a connection
// attempt.
void TArsivForm::BAraClick() {
    archive::SearchFilter f;
    if (!Suzgec(&f)) return;
    archive::Archive* a = Arsiv();
    if (!a) return;
    QString neden;
    auto bulunan = a->search(f, &neden);
    if (!bulunan) {
        ArsivHatasi("Test arşivinde aranamadı", "The test archive could not be searched", neden,
                    a->lastFault());
        return;
    }
    sonuclar_ = std::move(*bulunan);
    // When counting fails the listed number stands in, so the "newest N listed" note appears only
    // when the count succeeds and exceeds the list; a count of 1250 with 500 listed reads "1250
    // tests found; the newest 500 listed".
    const int toplam = a->count(f, &neden).value_or(int(sonuclar_.size()));
    ListeyiDoldur();
    if (toplam > int(sonuclar_.size()))
        LSayi->setText(
            dil("%1 deney bulundu; en yeni %2 tanesi listelendi", "%1 tests found; the newest %2 listed")
                .arg(toplam)
                .arg(sonuclar_.size()));
    else
        LSayi->setText(dil("%1 deney bulundu", "%1 tests found").arg(toplam));
}

void TArsivForm::ListeyiDoldur() {
    Sonuclar->setRowCount(int(sonuclar_.size()));
    // A std::set sorts the grades and drops duplicates for both combo boxes.
    std::set<QString> siniflar;
    for (int r = 0; r < int(sonuclar_.size()); ++r) {
        const archive::TestEntry& e = sonuclar_[std::size_t(r)];
        SatirYaz(Sonuclar, r, ArsivSatiri(e, d_));
        Sonuclar->item(r, int(ArsivSutunu::Dosya))->setToolTip(e.workbook);
        if (e.deleted)
            for (int k = 0; k < ArsivSutunSayisi; ++k)
                Sonuclar->item(r, k)->setForeground(Qt::gray);
        if (!e.grade.isEmpty()) siniflar.insert(e.grade);
    }
    // The grades offered for searching keep every grade seen; the plot offers those of the list.
    // Offering a grade never chooses it: the field keeps what the operator typed or chose (a
    // combo box makes its first item current, which would filter the next search by it).
    {
        const QString yazilan = NSinif->currentText();
        QSignalBlocker b(NSinif);
        // The empty item lets the field be cleared from its list; findText of typed text that is
        // no item gives -1, and setEditText then puts the typed text back.
        if (NSinif->findText(QString()) < 0) NSinif->insertItem(0, QString());
        for (const QString& s : siniflar)
            if (NSinif->findText(s) < 0) NSinif->addItem(s);
        NSinif->setCurrentIndex(NSinif->findText(yazilan));
        NSinif->setEditText(yazilan);
    }
    {
        // Signals stay blocked while the plot's list is rebuilt, so the plot is drawn once, by the
        // explicit call after this block.
        const QString onceki = NGrafikSinifi->currentText();
        QSignalBlocker b(NGrafikSinifi);
        NGrafikSinifi->clear();
        for (const QString& s : siniflar)
            NGrafikSinifi->addItem(s);
        const QString istenen = NSinif->currentText().trimmed();
        // The plot follows the searched grade when one is given, else the grade it showed before;
        // when neither is in the new list, its first grade is taken.
        int i = NGrafikSinifi->findText(istenen.isEmpty() ? onceki : istenen);
        NGrafikSinifi->setCurrentIndex(i >= 0 ? i : 0);
    }
    GrafigiDoldur();
    {
        QSignalBlocker b(Sonuclar);
        // An empty list leaves no current cell (-1, -1), which GecmisiDoldur reads as no
        // selection.
        Sonuclar->setCurrentCell(sonuclar_.empty() ? -1 : 0, sonuclar_.empty() ? -1 : 0);
    }
    GecmisiDoldur();
}

void TArsivForm::GecmisiDoldur() {
    SertifikalariDoldur(); // the selected test's certificates follow its history
    const int r = Sonuclar->currentRow();
    // Rows are cleared before anything is read, so no selection or a failed read leaves an empty
    // history.
    Gecmis->setRowCount(0);
    if (r < 0 || r >= int(sonuclar_.size())) {
        LGecmis->setText(dil("Seçili deneyin geçmişi", "History of the selected test"));
        return;
    }
    const archive::TestEntry& e = sonuclar_[std::size_t(r)];
    LGecmis->setText(dil("Geçmiş: %1 (sayfa %2, deney %3)", "History: %1 (page %2, test %3)")
                         .arg(e.specimen)
                         .arg(e.page)
                         .arg(e.slot));
    archive::Archive* a = Arsiv();
    if (!a) return;
    QString neden;
    // The history is asked by the test's identity on every row change, not kept with the results.
    const auto gecmis = a->history(e.identity, &neden);
    if (!gecmis) {
        ArsivHatasi("Deneyin geçmişi okunamadı", "The test's history could not be read", neden,
                    a->lastFault());
        return;
    }
    Gecmis->setRowCount(int(gecmis->size()));
    for (int i = 0; i < int(gecmis->size()); ++i)
        SatirYaz(Gecmis, i, GecmisSatiri((*gecmis)[std::size_t(i)], d_));
    // An empty history means the test has had no change recorded, which the heading then says.
    if (gecmis->empty())
        LGecmis->setText(LGecmis->text() +
                         dil(": kaydedildiğinden beri değişmedi", ": unchanged since recorded"));
}

void TArsivForm::GrafigiDoldur() {
    // Plots the current list's tests of the chosen grade; an empty grade list gives an empty text.
    Grafik->Goster(SinifGrafigiOf(sonuclar_, NGrafikSinifi->currentText()), d_.DilSecenek);
}

// ---- commands ---------------------------------------------------------------------------------------------

void TArsivForm::BAcClick() {
    const int r = Sonuclar->currentRow();
    // Nothing happens without a selected row or without DeneyiAc set; the window closes only when
    // the main window opened the test.
    if (r < 0 || r >= int(sonuclar_.size()) || !DeneyiAc) return;
    if (DeneyiAc(sonuclar_[std::size_t(r)])) accept();
}

void TArsivForm::BCsvClick() {
    if (sonuclar_.empty()) {
        dialogs_.Mesaj(dil("Listede deney yok.", "The list holds no test."));
        return;
    }
    // The filter text is pairs of a name and a pattern separated by '|'; the proposed file is
    // arsiv.csv in the working folder.
    QString ad = dialogs_.KaydedilecekDosya(
        dil("CSV olarak kaydet", "Save as CSV"),
        QStringLiteral("CSV (*.csv)|*.csv|") + dil("Tüm dosyalar", "All files") + QStringLiteral("|*.*"),
        QDir(klasor_).filePath(QStringLiteral("arsiv.csv")), QStringLiteral("csv"));
    if (ad.isEmpty()) return;
    // A name without an extension gets ".csv", so "rapor" becomes "rapor.csv"; the overwrite
    // question follows because the file dialog could not check the appended name.
    if (QFileInfo(ad).suffix().isEmpty()) ad += QStringLiteral(".csv");
    if (QFileInfo::exists(ad) &&
        !dialogs_.EvetHayir(dil("CSV olarak kaydet", "Save as CSV"),
                            dil("%1 var. Üzerine yazılsın mı?", "%1 exists. Replace it?").arg(ad)))
        return;
    DosyaHatasi hata;
    // On failure the error's text is shown and LSayi keeps its earlier text.
    if (!GuvenliYaz(ad, ArsivCsv(sonuclar_, d_), &hata)) {
        dialogs_.Hata(hata.metin());
        return;
    }
    LSayi->setText(
        dil("%1 deney %2 dosyasına yazıldı", "%1 tests written to %2").arg(sonuclar_.size()).arg(ad));
}

// The recorder set from outside is used when there is one; otherwise the window makes its own on
// first use and keeps it. Its connection callback reads the configuration on every call, so it
// follows connection changes, and its messages go to the one-line LSayi with carriage returns
// turned into spaces.
archive::ArchiveRecorder& TArsivForm::kaydedici() {
    if (Kaydedici) return *Kaydedici;
    if (!kendiKaydedicim_) {
        kendiKaydedicim_ = std::make_unique<archive::ArchiveRecorder>(
            klasor_, [this] { return archive::configuredConnection(d_.CfgKayit, klasor_); },
            [this](const QString& m) { LSayi->setText(QString(m).replace(u'\r', u' ')); });
        kendiKaydedicim_->setEnglish([this] { return d_.DilSecenek == 2; });
    }
    return *kendiKaydedicim_;
}

void TArsivForm::BIceAktarClick() {
    // A second click during an import does nothing; the button is also disabled until
    // IceAktarmaBitti.
    if (iceAktarma_) return; // one import at a time
    const QString klasor = dialogs_.Klasor(dil("İçe aktarılacak klasör", "Folder to import"), klasor_);
    if (klasor.isEmpty()) return;
    iceAktarma_ = true;
    durduruluyor_ = false;
    BIceAktar->setEnabled(false);
    LIceAktarma->setText(dil("%1 içe aktarılıyor...", "Importing %1...").arg(klasor));
    Ilerleme->reset();
    // A range of 0 to 0 shows a busy bar until the first progress call gives a total.
    Ilerleme->setRange(0, 0); // busy until the files are counted
    Ilerleme->setLabelText(klasor);
    Ilerleme->show();
    // The calls come on this thread through its event loop; a window gone by then hears nothing.
    QPointer<TArsivForm> bu(this);
    kaydedici().importFolders(
        {klasor},
        [bu](int yapilan, int toplam, const QString& dosya) {
            if (bu) bu->IceAktarmaIlerledi(yapilan, toplam, dosya);
        },
        [bu, klasor](const archive::Archive::ImportReport& rapor) {
            if (bu) bu->IceAktarmaBitti(klasor, rapor);
        });
}

void TArsivForm::IceAktarmaIlerledi(int yapilan, int toplam, const QString& dosya) {
    if (!iceAktarma_ || durduruluyor_) return;
    // At least 1, so a total of zero does not put the bar back into its busy state.
    Ilerleme->setMaximum(std::max(toplam, 1));
    if (!dosya.isEmpty())
        Ilerleme->setLabelText(
            dil("%1 / %2: %3", "%1 of %2: %3").arg(yapilan + 1).arg(toplam).arg(QFileInfo(dosya).fileName()));
    Ilerleme->setValue(yapilan);
}

void TArsivForm::IceAktarmaBitti(const QString& klasor, const archive::Archive::ImportReport& rapor) {
    // The import's state is reset first, so a new import can start whatever the report holds.
    iceAktarma_ = false;
    durduruluyor_ = false;
    BIceAktar->setEnabled(true);
    Ilerleme->reset();
    Ilerleme->hide();

    // The archive itself could not be used: told as the other commands tell it.
    using Kind = archive::Archive::ImportProblem::Kind;
    // A report with one NoArchive problem means the archive itself could not be used; it is told
    // as the other commands tell it, and the problems table is left as it was.
    if (rapor.problems.size() == 1 && rapor.problems[0].kind == Kind::NoArchive) {
        LIceAktarma->setText(dil("%1: içe aktarılamadı.", "%1: not imported.").arg(klasor));
        ArsivHatasi("Test arşivi açılamadı", "The test archive could not be opened", rapor.problems[0].detail,
                    rapor.problems[0].fault);
        return;
    }
    // The problems table is replaced by this import's problems, an empty report leaving it empty.
    Sorunlar->setRowCount(int(rapor.problems.size()));
    for (int i = 0; i < int(rapor.problems.size()); ++i) {
        const auto& p = rapor.problems[std::size_t(i)];
        SatirYaz(Sorunlar, i, {p.file, IceAktarmaNedeni(p, d_.DilSecenek)});
    }
    QString ozet = (rapor.cancelled ? dil("İçe aktarma durduruldu. ", "Import cancelled. ") : QString()) +
                   dil("%1: %2 dosya bulundu, %3 çalışma kitabı okundu; %4 deney eklendi, %5 deney değişti.",
                       "%1: %2 files found, %3 workbooks read; %4 tests added, %5 changed.")
                       .arg(klasor)
                       .arg(rapor.files)
                       .arg(rapor.workbooks)
                       .arg(rapor.summary.added)
                       .arg(rapor.summary.changed);
    if (!rapor.problems.empty())
        ozet += u' ' + dil("%1 dosya okunamadı:", "%1 files could not be read:").arg(rapor.problems.size());
    LIceAktarma->setText(ozet);
    // With problems the Import tab is brought forward so the files and reasons are in view.
    if (!rapor.problems.empty()) Sekmeler->setCurrentIndex(2);
    dialogs_.Mesaj(ozet + (rapor.problems.empty()
                               ? QString()
                               : QStringLiteral("\r") + dil("Dosyalar ve nedenleri \"İçe aktarma\" "
                                                            "sekmesinde.",
                                                            "The files and the reasons are in "
                                                            "the \"Import\" tab.")));
    // Searching again shows the imported tests under the current filter and reopens the archive if
    // the connection changed.
    BAraClick();
}

void TArsivForm::BBaglantiClick() {
    // Without BaglantiAyarlari set only the archive is checked again.
    if (BaglantiAyarlari) BaglantiAyarlari();
    // A changed connection is opened by the search; an unchanged one is kept.
    if (Arsiv()) BAraClick();
}

} // namespace kts::app::ui
