#include "i18n/ui/dialogs_qt.h"

#include "i18n/ui/bilgi_mesaj.h"
#include "i18n/ui/mesaj_kutusu.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace kts::i18n {

QStringList QtDosyaFiltresi(const QString& filtre) {
    QStringList out;
    const QStringList parts = filtre.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i].trimmed();
        QStringList pats = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : pats)
            p = p.trimmed();
        const QString pattern = pats.join(u' ');
        if (pattern.isEmpty()) continue;
        // A description that already names its patterns is not given them twice.
        if (desc.endsWith(QStringLiteral("(%1)").arg(pattern)))
            out << desc;
        else
            out << QStringLiteral("%1 (%2)").arg(desc.isEmpty() ? pattern : desc, pattern);
    }
    return out;
}

DialogsQt::DialogsQt(QWidget* parent)
    : parent_(parent), mesajKutusu_(new TMesajKutusu(parent)), bilgiMesaj_(new TBilgiMesaj(parent)) {}

void DialogsQt::setMainWindow(QWidget* mainWindow) {
    parent_ = mainWindow;
    for (QWidget* w : {static_cast<QWidget*>(mesajKutusu_.data()), static_cast<QWidget*>(bilgiMesaj_.data())})
        if (w) w->setParent(mainWindow, w->windowFlags());
}

// Out of line: the windows' classes are complete only here, and QPointer needs them to convert.
TMesajKutusu* DialogsQt::MesajKutusu() const { return mesajKutusu_; }
TBilgiMesaj* DialogsQt::BilgiMesaj() const { return bilgiMesaj_; }

DialogsQt::~DialogsQt() {
    delete mesajKutusu_.data();
    delete bilgiMesaj_.data();
}

int DialogsQt::Soru(const QString& s1, const QString& s2, const QString& s3, int onayli,
                    const QString& baslik) {
    TMesajKutusu& m = *mesajKutusu_;
    m.MesajSonucu = Byte(onayli);
    m.Label1->setText(s1);
    m.Label2->setText(s2);
    m.Label3->setText(s3);
    m.DilAyarla(soruDili());
    if (!baslik.isEmpty()) m.setWindowTitle(baslik);
    m.exec();
    return m.MesajSonucu;
}

namespace {

// A question box whose buttons speak the program's language, not the desktop's.
QMessageBox::StandardButton soruKutusu(QWidget* parent, const QString& baslik, const QString& metin,
                                       bool vazgec, int dil,
                                       QMessageBox::StandardButton varsayilan = QMessageBox::Yes) {
    QMessageBox box(QMessageBox::Question, baslik, metin,
                    QMessageBox::Yes | QMessageBox::No | (vazgec ? QMessageBox::Cancel : QMessageBox::NoButton),
                    parent);
    box.setDefaultButton(varsayilan);
    const bool tr = dil != 2;
    box.button(QMessageBox::Yes)->setText(tr ? QStringLiteral("Evet") : QStringLiteral("Yes"));
    box.button(QMessageBox::No)->setText(tr ? QStringLiteral("Hayır") : QStringLiteral("No"));
    if (vazgec) box.button(QMessageBox::Cancel)->setText(tr ? QStringLiteral("Vazgeç") : QStringLiteral("Cancel"));
    box.exec();
    // Closing the box without a button counts as its escape button: Cancel, or No without one.
    const auto* clicked = box.clickedButton();
    if (!clicked) return vazgec ? QMessageBox::Cancel : QMessageBox::No;
    return box.standardButton(const_cast<QAbstractButton*>(clicked));
}

} // namespace

platform::Dialogs::Cevap DialogsQt::EvetHayirVazgec(const QString& baslik, const QString& metin) {
    const auto b = soruKutusu(parent_, baslik, metin, true, soruDili());
    if (b == QMessageBox::Yes) return Cevap::Evet;
    if (b == QMessageBox::No) return Cevap::Hayir;
    return Cevap::Vazgec;
}

bool DialogsQt::EvetHayir(const QString& baslik, const QString& metin) {
    return soruKutusu(parent_, baslik, metin, false, soruDili()) == QMessageBox::Yes;
}

bool DialogsQt::EvetHayirVarsayilanHayir(const QString& baslik, const QString& metin) {
    return soruKutusu(parent_, baslik, metin, false, soruDili(), QMessageBox::No) == QMessageBox::Yes;
}

void DialogsQt::Bilgi(const QString& s1, const QString& s2, const QString& s3, const QString& s4) {
    TBilgiMesaj& b = *bilgiMesaj_;
    b.Label1->setText(s1);
    b.Label2->setText(s2);
    b.Label3->setText(s3);
    b.Label4->setText(s4);
    b.exec();
}

static QString lines(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

void DialogsQt::Mesaj(const QString& metin) {
    QMessageBox::information(parent_, QCoreApplication::applicationName(), lines(metin));
}

void DialogsQt::Hata(const QString& metin) {
    QMessageBox::critical(parent_, QCoreApplication::applicationName(), lines(metin));
}

void DialogsQt::Uyari(const QString& baslik, const QString& metin) {
    QMessageBox::warning(parent_, baslik.isEmpty() ? QCoreApplication::applicationName() : baslik, lines(metin));
}

std::optional<QString> DialogsQt::Metin(const QString& baslik, const QString& soru) {
    bool ok = false;
    const QString t =
        QInputDialog::getText(parent_, baslik.isEmpty() ? QCoreApplication::applicationName() : baslik,
                              lines(soru), QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return t;
}

static QString suffix(const QString& uzanti) {
    QString s = uzanti.trimmed();
    while (s.startsWith(u'.') || s.startsWith(u'*'))
        s.remove(0, 1);
    return s;
}

QString DialogsQt::AcilacakDosya(const QString& baslik, const QString& filtre, const QString& klasor,
                                 const QString& varsayilanUzanti) {
    QFileDialog fd(parent_, baslik, klasor);
    fd.setAcceptMode(QFileDialog::AcceptOpen);
    fd.setFileMode(QFileDialog::ExistingFile);
    fd.setNameFilters(QtDosyaFiltresi(filtre));
    fd.setDefaultSuffix(suffix(varsayilanUzanti));
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return {};
    return fd.selectedFiles().constFirst();
}

QString DialogsQt::KaydedilecekDosya(const QString& baslik, const QString& filtre, const QString& dosya,
                                     const QString& varsayilanUzanti) {
    QFileDialog fd(parent_, baslik);
    fd.setAcceptMode(QFileDialog::AcceptSave);
    fd.setFileMode(QFileDialog::AnyFile);
    // The program asks its own question before it replaces a file.
    fd.setOption(QFileDialog::DontConfirmOverwrite);
    fd.setNameFilters(QtDosyaFiltresi(filtre));
    fd.setDefaultSuffix(suffix(varsayilanUzanti));
    if (!dosya.isEmpty()) fd.selectFile(dosya);
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return {};
    return fd.selectedFiles().constFirst();
}

QString DialogsQt::Klasor(const QString& baslik, const QString& klasor) {
    QFileDialog fd(parent_, baslik, klasor);
    fd.setAcceptMode(QFileDialog::AcceptOpen);
    fd.setFileMode(QFileDialog::Directory);
    fd.setOption(QFileDialog::ShowDirsOnly);
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return {};
    return fd.selectedFiles().constFirst();
}

} // namespace kts::i18n
