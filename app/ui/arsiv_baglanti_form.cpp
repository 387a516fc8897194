#include "app/ui/arsiv_baglanti_form.h"

#include "app/archive_view.h"
#include "archive/archive.h"
#include "platform/dialogs.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kts::app::ui {

TArsivBaglantiForm::TArsivBaglantiForm(Definitions& d, platform::Dialogs& dialogs,
                                       const QString& calismaKlasoru, QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs), klasor_(calismaKlasoru) {
    FormCreate();
}

QString TArsivBaglantiForm::dil(const char* tr, const char* en) const {
    return QString::fromUtf8(d_.DilSecenek == 2 ? en : tr);
}

void TArsivBaglantiForm::FormCreate() {
    setObjectName(QStringLiteral("ArsivBaglantiForm"));
    setFixedSize(620, 300);
    auto* grup = new QButtonGroup(this);
    RSqlite = new QRadioButton(this);
    RSqlite->setObjectName(QStringLiteral("RSqlite"));
    RSqlite->setGeometry(12, 12, 596, 22);
    NDosya = new QLineEdit(this);
    NDosya->setObjectName(QStringLiteral("NDosya"));
    NDosya->setGeometry(32, 38, 480, 24);
    BGozat = new QPushButton(this);
    BGozat->setObjectName(QStringLiteral("BGozat"));
    BGozat->setGeometry(518, 37, 90, 26);
    BGozat->setAutoDefault(false);
    RPostgre = new QRadioButton(this);
    RPostgre->setObjectName(QStringLiteral("RPostgre"));
    RPostgre->setGeometry(12, 76, 596, 22);
    NUri = new QLineEdit(this);
    NUri->setObjectName(QStringLiteral("NUri"));
    NUri->setGeometry(32, 102, 576, 24);
    LParola = new QLabel(this);
    LParola->setObjectName(QStringLiteral("LParola"));
    LParola->setGeometry(32, 130, 576, 40);
    LParola->setWordWrap(true);
    grup->addButton(RSqlite);
    grup->addButton(RPostgre);
    BDene = new QPushButton(this);
    BDene->setObjectName(QStringLiteral("BDene"));
    BDene->setGeometry(12, 180, 200, 28);
    BDene->setAutoDefault(false);
    LSonuc = new QLabel(this);
    LSonuc->setObjectName(QStringLiteral("LSonuc"));
    LSonuc->setGeometry(12, 212, 596, 40);
    LSonuc->setWordWrap(true);
    LSonuc->setTextInteractionFlags(Qt::TextSelectableByMouse);
    BTamam = new QPushButton(this);
    BTamam->setObjectName(QStringLiteral("BTamam"));
    BTamam->setGeometry(402, 262, 100, 28);
    BTamam->setDefault(true);
    BVazgec = new QPushButton(this);
    BVazgec->setObjectName(QStringLiteral("BVazgec"));
    BVazgec->setGeometry(508, 262, 100, 28);
    BVazgec->setAutoDefault(false);

    connect(RSqlite, &QRadioButton::toggled, this, [this] { Etkinlestir(); });
    connect(BGozat, &QPushButton::clicked, this, [this] { BGozatClick(); });
    connect(BDene, &QPushButton::clicked, this, [this] { BDeneClick(); });
    connect(BTamam, &QPushButton::clicked, this, [this] { BTamamClick(); });
    connect(BVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TArsivBaglantiForm::Etkinlestir() {
    NDosya->setEnabled(RSqlite->isChecked());
    BGozat->setEnabled(RSqlite->isChecked());
    NUri->setEnabled(RPostgre->isChecked());
}

bool TArsivBaglantiForm::Goster() {
    FormActivate();
    return exec() == QDialog::Accepted;
}

void TArsivBaglantiForm::FormActivate() {
    setWindowTitle(dil("Arşiv bağlantısı", "Archive connection"));
    RSqlite->setText(dil("Bu bilgisayarda bir SQLite dosyası", "A SQLite file on this computer"));
    NDosya->setPlaceholderText(dil("%1 (çalışma klasöründe)", "%1 (in the working folder)")
                                   .arg(QLatin1String(archive::DefaultFileName)));
    BGozat->setText(dil("Gözat...", "Browse..."));
    RPostgre->setText(dil("Ortak bir PostgreSQL veritabanı (URI)", "A shared PostgreSQL database (URI)"));
    NUri->setPlaceholderText(QStringLiteral("postgresql://kullanici@sunucu:5432/kts812"));
    LParola->setText(dil("Parola burada saklanmaz: ~/.pgpass, bir servis dosyası ya da PGPASSWORD verir.",
                         "No password is stored here: ~/.pgpass, a service file or PGPASSWORD gives it."));
    BDene->setText(dil("Bağlantıyı dene", "Test the connection"));
    BTamam->setText(dil("TAMAM", "OK"));
    BVazgec->setText(dil("Vazgeç", "Cancel"));
    LSonuc->clear();

    const QString kayitli = d_.CfgKayit.ArchiveConnection.trimmed();
    const auto c = archive::Connection::parse(kayitli, klasor_, nullptr);
    const bool pg = c && c->engine == archive::Connection::Engine::PostgreSQL;
    RPostgre->setChecked(pg);
    RSqlite->setChecked(!pg);
    NUri->setText(pg ? kayitli : QString());
    NDosya->setText(pg ? QString() : kayitli);
    Etkinlestir();
}

QString TArsivBaglantiForm::Metin() const {
    return (RPostgre->isChecked() ? NUri->text() : NDosya->text()).trimmed();
}

void TArsivBaglantiForm::BGozatClick() {
    const QString baslangic = NDosya->text().trimmed().isEmpty()
                                  ? QDir(klasor_).filePath(QLatin1String(archive::DefaultFileName))
                                  : QDir(klasor_).absoluteFilePath(NDosya->text().trimmed());
    const QString ad =
        dialogs_.KaydedilecekDosya(dil("Arşiv dosyası", "Archive file"),
                                   QStringLiteral("SQLite (*.sqlite;*.db)|*.sqlite;*.db|") +
                                       dil("Tüm dosyalar", "All files") + QStringLiteral("|*.*"),
                                   baslangic, QStringLiteral("sqlite"));
    if (ad.isEmpty()) return;
    // The default file stays "" (it follows the working folder); a file of the working folder is named
    // by its name alone.
    const QString goreli = QDir(klasor_).relativeFilePath(ad);
    NDosya->setText(goreli == QLatin1String(archive::DefaultFileName) ? QString()
                    : goreli.startsWith(QLatin1String(".."))          ? ad
                                                                      : goreli);
}

void TArsivBaglantiForm::BDeneClick() {
    QString neden;
    const auto c = archive::Connection::parse(Metin(), klasor_, &neden);
    if (!c) {
        LSonuc->setText(neden);
        dialogs_.Hata(neden);
        return;
    }
    archive::Fault ariza = archive::Fault::None;
    auto a = archive::Archive::open(*c, &neden, archive::Archive::Access::Read, &ariza);
    if (!a) {
        // What kind of trouble in the window's language, the database's own words after it.
        const QString tur = ArizaMetni(ariza, d_.DilSecenek);
        LSonuc->setText(dil("Bağlanılamadı: %1", "No connection: %1")
                            .arg(tur.isEmpty() ? neden : tur + QStringLiteral(" (") + neden + u')'));
        dialogs_.Hata(ArsivHataMesaji(dil("Bağlanılamadı", "No connection"), ariza, neden, d_.DilSecenek));
        return;
    }
    const auto sayi = a->count({}, &neden);
    const QString t = dil("Bağlantı kuruldu: %1, %2 deney (şema sürümü %3).",
                          "Connected: %1, %2 tests (schema version %3).")
                          .arg(c->describe())
                          .arg(sayi.value_or(0))
                          .arg(a->schemaVersion());
    LSonuc->setText(t);
    dialogs_.Mesaj(t);
}

void TArsivBaglantiForm::BTamamClick() {
    QString neden;
    if (!archive::storeConnection(d_.CfgKayit, Metin(), klasor_, &neden)) {
        LSonuc->setText(neden);
        dialogs_.Hata(neden);
        return;
    }
    accept();
}

} // namespace kts::app::ui
