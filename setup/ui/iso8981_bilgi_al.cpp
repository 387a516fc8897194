/*
 * Builds the ISO 898-1 window around an editable specimen grid and keeps the grid in step with a
 * table file. DosyaAc and TabloyuGoster fill the grid from a file, and Tablo and DosyaKaydet write
 * it back. Any cell edit sets yDosyaDegisti, which the file button, TAMAM and reject each check
 * before going on. A press on a cell records its row in Mouse_sat. TAMAM then reads that row into
 * the working copy, together with the break-detection and loading-rate choices, and confirms it
 * into the working tensile record.
 */
#include "setup/ui/iso8981_bilgi_al.h"

#include "i18n/labels.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kts::setup::ui {

namespace {

// A cell takes no more than its value keeps: 20 characters, 10 for the two elongation limits.
class HucreSiniri : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only line-edit editors get a length limit; any other editor the base delegate creates is
    // returned unchanged.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                          const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(i.column() >= 13 ? 10 : 20);
        return w;
    }
};

} // namespace

// Labels come from the ISO 898-1 label set by index, in the window's language.
QString TISO8981BilgiAl::A(int r) const {
    return i18n::ISO8981Etiketleri(r, dil());
}

TISO8981BilgiAl::TISO8981BilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : NumuneDialogu(d, dialogs, parent) {
    setObjectName(QStringLiteral("ISO8981BilgiAl"));
    // Language 2 gives the English title and button texts throughout this window.
    setWindowTitle(dil() == 2 ? QStringLiteral("Choose specimen") : QStringLiteral("Numune seç"));
    const auto N = [](const char* s) { return QString::fromLatin1(s); };
    // The list reads "10", "15" … "95", 18 items, so AyarlariAl can turn an index back into a
    // value as index*5+10.
    NKirilmaAlgilama = Liste(N("NKirilmaAlgilama"), Aralik(10, 95, 5), false);
    // Items run "2" to "20", so index 13, the default in FormActivate, is "15" and index 10, the
    // default in yTamamClick, is "12".
    NYuklemeHizi = Liste(N("NYuklemeHizi"), Aralik(2, 20, 1), false);
    NNumunePaketNo = Alan(N("NNumunePaketNo"), 30);
    yTamam = Dugme(N("yTamam"), A(38));
    yVazgec = Dugme(N("yVazgec"), A(39));
    yDosya = Dugme(N("yDosya"), dil() == 2 ? QStringLiteral("OPEN FILE") : QStringLiteral("DOSYA AÇ"));

    NumuneTablosu_ = new QTableWidget(NumuneSatirSayisi, NumuneSutunSayisi, this);
    NumuneTablosu_->setObjectName(N("NumuneTablosu"));
    QStringList basliklar, satirlar;
    for (int c = 0; c < NumuneSutunSayisi; ++c)
        basliklar << (NumuneBirimi(c).isEmpty() ? NumuneBasligi(c)
                                                : NumuneBasligi(c) + u'\n' + NumuneBirimi(c));
    for (int r = 0; r < NumuneSatirSayisi; ++r)
        satirlar << QString::number(r + 1);
    NumuneTablosu_->setHorizontalHeaderLabels(basliklar);
    NumuneTablosu_->setVerticalHeaderLabels(satirlar);
    NumuneTablosu_->setItemDelegate(new HucreSiniri(NumuneTablosu_));
    NumuneTablosu_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing edits a cell; a double click takes the row as TAMAM does.
    NumuneTablosu_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::SelectedClicked);
    NumuneTablosu_->verticalHeader()->setDefaultSectionSize(20);
    NumuneTablosu_->horizontalHeader()->setDefaultSectionSize(70);
    // Each column as wide as its heading, the description wider.
    QHeaderView* ust = NumuneTablosu_->horizontalHeader();
    for (int c = 0; c < NumuneSutunSayisi; ++c) {
        int en = 0;
        for (const QString& satir : basliklar[c].split(u'\n'))
            en = std::max(en, ust->fontMetrics().horizontalAdvance(satir));
        // Width is the widest heading line plus 16 pixels of padding, but at least 36 for the
        // first column and 60 for the rest: a 50-pixel heading gives 66, a 30-pixel one gives 60.
        NumuneTablosu_->setColumnWidth(c, std::max(en + 16, c == 0 ? 36 : 60));
    }
    NumuneTablosu_->setColumnWidth(1, 110);
    // Every cell gets an item up front, so item(r, c) in Tablo, TabloyuGoster and yTamamClick
    // always has one to read or write.
    for (int r = 0; r < NumuneSatirSayisi; ++r)
        for (int c = 0; c < NumuneSutunSayisi; ++c)
            NumuneTablosu_->setItem(r, c, new QTableWidgetItem);

    LDosyaAdi = new QLabel(this);
    LDosyaAdi->setObjectName(N("LDosyaAdi"));
    // The file name can be selected with the mouse and copied; its tooltip holds the full path.
    LDosyaAdi->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* ustSatir = new QHBoxLayout;
    auto* g = new QGridLayout;
    Satir(g, 0, A(22), NKirilmaAlgilama);
    Satir(g, 1, A(7) + A(8), NYuklemeHizi, A(42));
    Satir(g, 2, A(24), NNumunePaketNo);
    ustSatir->addLayout(g);
    ustSatir->addStretch();
    auto* dugmeler = new QVBoxLayout;
    dugmeler->addWidget(yDosya);
    dugmeler->addWidget(LDosyaAdi);
    ustSatir->addLayout(dugmeler);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(yTamam);
    alt->addWidget(yVazgec);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ustSatir);
    ana->addWidget(NumuneTablosu_, 1);
    ana->addLayout(alt);
    // The table wants width; the window stays whole on a 1366 x 768 screen (the specimen windows'
    // usual place, 400 from the left, would put its buttons off such a screen).
    resize(1100, 600);
    move(120, 60);

    connect(yTamam, &QPushButton::clicked, this, [this] { yTamamClick(); });
    connect(yVazgec, &QPushButton::clicked, this, [this] { yVazgecClick(); });
    connect(yDosya, &QPushButton::clicked, this, [this] { yDosyaClick(); });
    // A single press is enough to choose the row TAMAM will take; a double click chooses it and
    // confirms at once.
    connect(NumuneTablosu_, &QTableWidget::cellPressed, this, [this](int r, int c) { Secildi(r, c); });
    connect(NumuneTablosu_, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        Secildi(r, c);
        yTamamClick();
    });
    // Any change to an item marks the table as unsaved; TabloyuGoster blocks signals so that
    // loading a file does not.
    connect(NumuneTablosu_, &QTableWidget::itemChanged, this, [this] { yDosyaDegisti = true; });
}

void TISO8981BilgiAl::Secildi(int satir, int sutun) {
    // The row is kept offset by two, so grid row 0 is stored as 2 and Mouse_sat 0 means nothing
    // was pressed yet; yTamamClick subtracts the two back.
    Mouse_sat = satir + 2;
    Mouse_sut = sutun;
    // A press in the first column selects the whole row, so the operator sees which specimen is
    // chosen.
    if (sutun == 0) NumuneTablosu_->selectRow(satir);
}

// Description and pattern pairs separated by bars, as the file dialogs take them; both the current
// and the older table format are offered.
QString TISO8981BilgiAl::Filtre() const {
    return dil() == 2
               ? QStringLiteral(
                     "Kelvo specimen tables (*.nmt)|*.nmt|Older specimen tables (*.mlz)|*.mlz|All Files|*.*")
               : QStringLiteral("Kelvo Numune Tabloları (*.nmt)|*.nmt|Eski numune tabloları "
                                "(*.mlz)|*.mlz|Tüm Dosyalar|*.*");
}

QString TISO8981BilgiAl::Yol(const QString& ad) const {
    // A name without a folder is in the working folder, beside the configuration file.
    return QFileInfo(ad).isAbsolute() ? ad : QFileInfo(d_.CfgFileName).absoluteDir().filePath(ad);
}

void TISO8981BilgiAl::FormActivate() {
    KayitData& T = TC();
    T = d_.Cekme_Calisan;
    KirilmaGoster(T, NKirilmaAlgilama, 10, 95, 5);
    NNumunePaketNo->setText(T.NumunePaketNo);
    // A stored rate not among the items makes findText return -1, which leaves the list empty;
    // yTamamClick then falls back to index 10.
    if (T.YuklemeHizi != 0)
        NYuklemeHizi->setCurrentIndex(NYuklemeHizi->findText(F("0", T.YuklemeHizi)));
    else
        NYuklemeHizi->setCurrentIndex(13);
    // The configured file name is resolved only while no name is held yet. It is read only until
    // one read succeeds, so reopening the window keeps the grid's unsaved edits rather than
    // reloading over them.
    const QString ayar = d_.CfgKayit.ISO8981DosyaAdi.str();
    if (!ayar.isEmpty()) {
        if (yDosyaAdi.isEmpty()) yDosyaAdi = Yol(ayar);
        if (!yDosyaOkundu) DosyaAc(yDosyaAdi);
    }
}

NumuneTablosu TISO8981BilgiAl::Tablo() const {
    NumuneTablosu t;
    for (int r = 0; r < NumuneSatirSayisi; ++r)
        for (int c = 0; c < NumuneSutunSayisi; ++c)
            t.satirlar[std::size_t(r)][std::size_t(c)] = NumuneTablosu_->item(r, c)->text();
    return t;
}

void TISO8981BilgiAl::TabloyuGoster(const NumuneTablosu& t) {
    // Blocking the widget's signals keeps itemChanged from setting yDosyaDegisti for cells that
    // only show the file's contents.
    QSignalBlocker b(NumuneTablosu_);
    for (int r = 0; r < NumuneSatirSayisi; ++r)
        for (int c = 0; c < NumuneSutunSayisi; ++c)
            NumuneTablosu_->item(r, c)->setText(t.satirlar[std::size_t(r)][std::size_t(c)]);
    NumuneTablosu_->viewport()->update();
}

bool TISO8981BilgiAl::DosyaAc(const QString& dosya) {
    // The reader is handed the grid's current table; only a successful read reaches TabloyuGoster,
    // so a failed open leaves the grid as it was.
    NumuneTablosu t = Tablo();
    const NumuneOkumaSonucu s = NumuneTablosuOku(dosya, t);
    switch (s.durum) {
    case NumuneOkuma::Okundu:
        break;
    case NumuneOkuma::Bulunamadi:
        // A missing file gets a plain message that names it; a file of another kind or an
        // unreadable one gets the reader's own error text.
        Mesaj(dosya + QStringLiteral("\rDosyası bulunamadı\rDosya adının doğru olduğundan emin olun"));
        return false;
    case NumuneOkuma::BaskaTurDosya:
    case NumuneOkuma::Okunamadi:
        dialogs_.Hata(s.hata.metin());
        return false;
    }
    TabloyuGoster(t);
    KayitSayisi = s.kayitSayisi;
    // DosyaAc does not store the file name; its callers do. This flag stops FormActivate from
    // reading the configured file again.
    yDosyaOkundu = true;
    LDosyaAdi->setText(QFileInfo(dosya).fileName());
    LDosyaAdi->setToolTip(dosya);
    yDosyaDegisti = false;
    return true;
}

bool TISO8981BilgiAl::DosyaKaydet() {
    const bool en = dil() == 2;
    QString ad = yDosyaAdi;
    // A table with no name yet, or one still called "yeni", is saved under a name the operator
    // picks.
    if (ad.isEmpty() || QFileInfo(ad).fileName() == QStringLiteral("yeni")) {
        ad = dialogs_.KaydedilecekDosya(en ? QStringLiteral("Save specimen table")
                                           : QStringLiteral("Numune tablosunu kaydet"),
                                        Filtre(), ad, QString::fromLatin1(NumuneUzantisi));
        if (ad.isEmpty()) return false; // a cancelled dialog writes nothing
        // A name typed without an extension gets the table extension appended.
        if (QFileInfo(ad).suffix().isEmpty()) ad += u'.' + QString::fromLatin1(NumuneUzantisi);
        // The overwrite question is asked only for a newly picked name; any answer but Evet writes
        // nothing.
        if (QFileInfo::exists(ad) &&
            dialogs_.EvetHayirVazgec(en ? QStringLiteral("Warning") : QStringLiteral("Uyarı"),
                                     en ? QStringLiteral(" Do you want to overwrite the existing file ?")
                                        : QStringLiteral(" Dosya mevcut üstüne yazmak istiyormusunuz ?")) !=
                platform::Dialogs::Cevap::Evet)
            return false;
    }
    const NumuneYazmaSonucu s = NumuneTablosuYaz(ad, Tablo());
    if (s.durum == NumuneYazma::UzunSatir) {
        QStringList satirlar;
        for (int r : s.uzunSatirlar)
            satirlar << QString::number(r);
        Mesaj((en ? QStringLiteral(
                        "Rows %1 are longer than the 100 characters a row keeps.\rShorten them; the table "
                        "was not saved.")
                  : QStringLiteral(
                        "%1 numaralı satırlar bir satırın aldığı 100 karakteri aşıyor.\rKısaltın; tablo "
                        "kaydedilmedi."))
                  .arg(satirlar.join(QStringLiteral(", "))));
        // Reported row numbers count from 1, so row 7 puts the cursor on grid row 6, in column 1.
        NumuneTablosu_->setCurrentCell(s.uzunSatirlar.first() - 1, 1);
        return false;
    }
    if (!s.ok()) {
        dialogs_.Hata(s.hata.metin());
        return false;
    }
    // Name and unsaved flag change only after a successful write, so a failed save leaves the
    // table marked as changed.
    yDosyaAdi = ad;
    yDosyaDegisti = false;
    LDosyaAdi->setText(QFileInfo(ad).fileName());
    LDosyaAdi->setToolTip(ad);
    return true;
}

void TISO8981BilgiAl::yDosyaClick() {
    // Evet saves first and stops if the save fails. Hayir goes on and lets the loaded file replace
    // the edits. Vazgec keeps everything as it is.
    if (yDosyaDegisti) {
        switch (dialogs_.EvetHayirVazgec(
            QStringLiteral("Dosya Aç"),
            QStringLiteral(" Numune dosyası değiştirilmiş\r Kaydetmek istiyor musunuz?"))) {
        case platform::Dialogs::Cevap::Evet:
            if (!DosyaKaydet()) return; // the edits are not given up for a save that did not happen
            break;
        case platform::Dialogs::Cevap::Hayir:
            break;
        case platform::Dialogs::Cevap::Vazgec:
            return;
        }
    }
    // The open dialog starts in the current table's folder, or beside the configuration file when
    // no table is named.
    const QString ad = dialogs_.AcilacakDosya(QStringLiteral("Dosya Aç"), Filtre(),
                                              yDosyaAdi.isEmpty() ? QFileInfo(d_.CfgFileName).absolutePath()
                                                                  : QFileInfo(yDosyaAdi).absolutePath(),
                                              QString::fromLatin1(NumuneUzantisi));
    if (ad.isEmpty()) return;
    // A failed open keeps the previous name, so later saves still go to the file the grid came
    // from.
    if (DosyaAc(ad)) yDosyaAdi = ad;
}

void TISO8981BilgiAl::yTamamClick() {
    // Only Evet saves, and the outcome of the save does not stop the row from being taken.
    if (yDosyaDegisti && dialogs_.EvetHayirVazgec(
                             QStringLiteral("Dosya Aç"),
                             QStringLiteral(" Numune dosyası değiştirilmiş\r Kaydetmek istiyor musunuz?")) ==
                             platform::Dialogs::Cevap::Evet)
        DosyaKaydet();
    // Rows are checked against the grid's range before any cell is read.
    if (Mouse_sat < 2 || Mouse_sat > NumuneSatirSayisi + 1) {
        Mesaj(dil() == 2 ? QStringLiteral("Choose a specimen row of the table")
                         : QStringLiteral("Tablodan bir numune satırı seçin"));
        return;
    }
    KayitData& T = TC();
    const int satir = Mouse_sat - 2;
    NumuneSatiri s;
    for (int c = 0; c < NumuneSutunSayisi; ++c)
        s[std::size_t(c)] = NumuneTablosu_->item(satir, c)->text();
    T.NumunePaketNo = NNumunePaketNo->text();
    AyarlariAl(T, NKirilmaAlgilama, NYuklemeHizi, 10);
    // SatiriAl reports a problem as text, and an empty text means the row was taken; the working
    // record is untouched until Onayla.
    const QString hata = SatiriAl(s, T, ayiraclar(), dil());
    if (!hata.isEmpty()) {
        // The message names the row as numbered in the grid, from 1.
        Mesaj(QStringLiteral("%1 %2: ")
                  .arg(dil() == 2 ? QStringLiteral("Row") : QStringLiteral("Satır"))
                  .arg(satir + 1) +
              hata);
        return;
    }
    Onayla(d_.Cekme_Calisan);
}

void TISO8981BilgiAl::yVazgecClick() {
    // Cancelling goes through reject, so the button asks about unsaved edits in the same way as
    // Escape or closing the window.
    reject();
}

void TISO8981BilgiAl::reject() {
    // Leaving the window does not drop the table's edits unasked: they stay in the grid for this run
    // of the program, but only a save keeps them.
    if (yDosyaDegisti) {
        switch (dialogs_.EvetHayirVazgec(
            QStringLiteral("Dosya Aç"),
            QStringLiteral(" Numune dosyası değiştirilmiş\r Kaydetmek istiyor musunuz?"))) {
        case platform::Dialogs::Cevap::Evet:
            // Returning without calling the base class keeps the window open, both for a failed
            // save and for Vazgec.
            if (!DosyaKaydet()) return;
            break;
        case platform::Dialogs::Cevap::Hayir:
            break;
        case platform::Dialogs::Cevap::Vazgec:
            return;
        }
    }
    NumuneDialogu::reject();
}

} // namespace kts::setup::ui
