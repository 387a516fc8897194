#include "app/ui/cihaz_kayitlari_form.h"

#include "archive/archive.h"
#include "eval/equipment_file.h"
#include "model/numbers.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace kts::app::ui {

namespace {
constexpr int Sutunlar = 7;
QString tarihMetni(const QDate& t) {
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
} // namespace

TCihazKayitlariForm::TCihazKayitlariForm(Definitions& d, platform::Dialogs& dialogs,
                                         const QString& calismaKlasoru, QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs), klasor_(calismaKlasoru) {
    FormCreate();
}

QString TCihazKayitlariForm::dil(const char* tr, const char* en) const {
    return QString::fromUtf8(d_.DilSecenek == 2 ? en : tr);
}

void TCihazKayitlariForm::FormCreate() {
    setObjectName(QStringLiteral("CihazKayitlariForm"));
    setFixedSize(900, 520);
    auto etiket = [this](const QString& metin, QRect g) {
        auto* l = new QLabel(metin, this);
        l->setGeometry(g);
        return l;
    };
    auto kutu = [this](const QString& ad, QRect g) {
        auto* e = new QLineEdit(this);
        e->setObjectName(ad);
        e->setGeometry(g);
        return e;
    };
    Liste = new QTableWidget(0, Sutunlar, this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setGeometry(12, 12, 876, 220);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->verticalHeader()->setVisible(false);
    Liste->horizontalHeader()->setStretchLastSection(true);
    LKaynak = etiket(QString(), QRect(12, 236, 876, 20));
    LIstasyon = etiket(QString(), QRect(12, 258, 600, 20));

    const int x1 = 12, x2 = 170, x3 = 460, x4 = 620;
    etiket(dil("Seri no", "Serial no."), QRect(x1, 290, 150, 24));
    NSeri = kutu(QStringLiteral("NSeri"), QRect(x2, 290, 100, 24));
    etiket(dil("Adı", "Name"), QRect(x3, 290, 150, 24));
    NAd = kutu(QStringLiteral("NAd"), QRect(x4, 290, 268, 24));
    etiket(dil("Sınıf (ISO 7500-1)", "Class (ISO 7500-1)"), QRect(x1, 320, 150, 24));
    NSinif = new QComboBox(this);
    NSinif->setObjectName(QStringLiteral("NSinif"));
    NSinif->setGeometry(x2, 320, 100, 24);
    for (double c : {0.5, 1.0, 2.0, 3.0})
        NSinif->addItem(QString::number(c), c);
    NSinif->setCurrentIndex(1);
    etiket(dil("Alt sınır (kN)", "Lower limit (kN)"), QRect(x3, 320, 150, 24));
    NAltSinir = kutu(QStringLiteral("NAltSinir"), QRect(x4, 320, 100, 24));
    etiket(dil("Üst sınır (kN)", "Top of range (kN)"), QRect(x1, 350, 150, 24));
    NUstSinir = kutu(QStringLiteral("NUstSinir"), QRect(x2, 350, 100, 24));
    etiket(dil("Çözünürlük (N)", "Resolution (N)"), QRect(x3, 350, 150, 24));
    NCozunurluk = kutu(QStringLiteral("NCozunurluk"), QRect(x4, 350, 100, 24));
    etiket(dil("Doğrulama belirsizliği (%)", "Verification uncertainty (%)"), QRect(x1, 380, 155, 24));
    NBelirsizlik = kutu(QStringLiteral("NBelirsizlik"), QRect(x2, 380, 100, 24));
    etiket(dil("Sertifika no", "Certificate no."), QRect(x3, 380, 150, 24));
    NSertifika = kutu(QStringLiteral("NSertifika"), QRect(x4, 380, 268, 24));
    etiket(dil("Doğrulama tarihi", "Verified on"), QRect(x1, 410, 150, 24));
    NDogrulama = kutu(QStringLiteral("NDogrulama"), QRect(x2, 410, 100, 24));
    etiket(dil("Geçerlilik tarihi", "Due on"), QRect(x3, 410, 150, 24));
    NGecerlilik = kutu(QStringLiteral("NGecerlilik"), QRect(x4, 410, 100, 24));
    NDogrulama->setPlaceholderText(dil("gg.aa.yyyy", "dd.mm.yyyy"));
    NGecerlilik->setPlaceholderText(dil("gg.aa.yyyy", "dd.mm.yyyy"));
    etiket(dil("Uzama (ISO 9513)", "Extension (ISO 9513)"), QRect(x1, 440, 155, 24));
    NUzama = new QComboBox(this);
    NUzama->setObjectName(QStringLiteral("NUzama"));
    NUzama->setGeometry(x2, 440, 150, 24);
    NUzama->addItem(dil("Pres stroku", "Press stroke"), -1.0);
    for (double c : {0.2, 0.5, 1.0, 2.0})
        NUzama->addItem(dil("Sınıf %1", "Class %1").arg(c), c);

    auto dugme = [this](const QString& ad, const QString& metin, QRect g) {
        auto* b = new QPushButton(metin, this);
        b->setObjectName(ad);
        b->setGeometry(g);
        b->setAutoDefault(false);
        return b;
    };
    BKaydet = dugme(QStringLiteral("BKaydet"), dil("Aralığı kaydet", "Save range"), QRect(12, 478, 180, 30));
    BIstasyon = dugme(QStringLiteral("BIstasyon"), dil("Bu istasyonun presi", "This station's press"),
                      QRect(200, 478, 200, 30));
    BKapat = dugme(QStringLiteral("BKapat"), dil("Kapat", "Close"), QRect(788, 478, 100, 30));
    setWindowTitle(dil("Cihaz kayıtları", "Equipment records"));
    Liste->setHorizontalHeaderLabels({dil("Seri no", "Serial"), dil("Adı", "Name"), dil("Sınıf", "Class"),
                                      dil("Aralık (kN)", "Range (kN)"), dil("Geçerlilik", "Due"),
                                      dil("Sertifika", "Certificate"), dil("Uzama", "Extension")});
    connect(BKaydet, &QPushButton::clicked, this, [this] { BKaydetClick(); });
    connect(BIstasyon, &QPushButton::clicked, this, [this] { BIstasyonClick(); });
    connect(BKapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(Liste, &QTableWidget::currentCellChanged, this, [this] { SatirSecildi(); });
}

void TCihazKayitlariForm::Goster() {
    FormActivate();
    exec();
}

void TCihazKayitlariForm::FormActivate() {
    const QString kopya = eval::equipmentFileIn(klasor_);
    QString neden;
    const archive::Connection c = archive::configuredConnection(d_.CfgKayit, klasor_);
    auto a = archive::Archive::open(c, &neden);
    std::optional<std::vector<eval::Equipment>> okunan;
    if (a) okunan = a->equipment(&neden);
    arsivden_ = okunan.has_value();
    if (okunan) {
        kayitlar_ = std::move(*okunan);
        LKaynak->setText(dil("Arşiv: ", "Archive: ") + c.describe());
        QString yazilamadi;
        if (!eval::writeEquipmentFile(kopya, kayitlar_, &yazilamadi))
            dialogs_.Hata(dil("Cihaz kayıtlarının kopyası yazılamadı:\r",
                              "The copy of the equipment records was not written:\r") +
                          yazilamadi);
    } else {
        QString kopyaHatasi;
        kayitlar_ = eval::readEquipmentFile(kopya, &kopyaHatasi).value_or(std::vector<eval::Equipment>{});
        LKaynak->setText(dil("Arşiv kullanılamıyor (%1): çalışma klasöründeki kopya gösteriliyor",
                             "The archive cannot be used (%1): the working folder's copy is shown")
                             .arg(neden) +
                         (kopyaHatasi.isEmpty() ? QString() : QStringLiteral("; ") + kopyaHatasi));
    }
    BKaydet->setEnabled(arsivden_);
    ListeyiDoldur();
}

void TCihazKayitlariForm::ListeyiDoldur() {
    Liste->setRowCount(0);
    for (const eval::Equipment& eq : kayitlar_) {
        const QString uzama = eq.extension.cls ? dil("Sınıf %1", "Class %1").arg(*eq.extension.cls)
                                               : dil("Pres stroku", "Press stroke");
        if (eq.ranges.empty()) {
            const int r = Liste->rowCount();
            Liste->insertRow(r);
            Liste->setItem(r, 0, new QTableWidgetItem(eq.serial));
            Liste->setItem(r, 1, new QTableWidgetItem(eq.name));
            Liste->setItem(r, 6, new QTableWidgetItem(uzama));
        }
        for (const eval::ForceRange& g : eq.ranges) {
            const int r = Liste->rowCount();
            Liste->insertRow(r);
            const QStringList h = {eq.serial,
                                   eq.name,
                                   QString::number(g.cls),
                                   QStringLiteral("%1 – %2").arg(g.lowerLimitKN).arg(g.maxKN),
                                   tarihMetni(g.due),
                                   g.certificate,
                                   uzama};
            for (int k = 0; k < Sutunlar; ++k)
                Liste->setItem(r, k, new QTableWidgetItem(h[k]));
            if (g.due.isValid() && g.due < QDate::currentDate()) Liste->item(r, 4)->setForeground(Qt::red);
        }
    }
    const QString istasyon = eval::readStationPress(klasor_);
    const eval::Equipment* eq = eval::stationEquipment(kayitlar_, istasyon);
    LIstasyon->setText(dil("Bu istasyonun presi: ", "This station's press: ") +
                       (eq                   ? QStringLiteral("%1 (%2)").arg(eq->serial, eq->name)
                        : istasyon.isEmpty() ? dil("seçilmedi", "not chosen")
                                             : dil("%1, kaydı yok", "%1, no record").arg(istasyon)));
}

void TCihazKayitlariForm::SatirSecildi() {
    const int r = Liste->currentRow();
    if (r < 0 || !Liste->item(r, 0)) return;
    const eval::Equipment* eq = eval::findEquipment(kayitlar_, Liste->item(r, 0)->text());
    if (!eq) return;
    NSeri->setText(eq->serial);
    NAd->setText(eq->name);
    const int u = NUzama->findData(eq->extension.cls.value_or(-1.0));
    NUzama->setCurrentIndex(std::max(0, u));
}

bool TCihazKayitlariForm::Sayi(QLineEdit* e, const char* tr, const char* en, double* v) {
    const auto s = StrToFloat(e->text().trimmed(), Ayiraclar{d_.DecimalSeparator, d_.ThousandSeparator});
    if (s && std::isfinite(*s) && *s >= 0) {
        *v = *s;
        return true;
    }
    dialogs_.Hata(dil(tr, en) + QStringLiteral(": \"%1\"").arg(e->text()));
    e->setFocus();
    return false;
}

bool TCihazKayitlariForm::Tarih(QLineEdit* e, const char* tr, const char* en, QDate* t) {
    for (const char* bicim : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        *t = QDate::fromString(e->text().trimmed(), QString::fromLatin1(bicim));
        if (t->isValid()) return true;
    }
    dialogs_.Hata(dil(tr, en) + QStringLiteral(": \"%1\"").arg(e->text()));
    e->setFocus();
    return false;
}

void TCihazKayitlariForm::BKaydetClick() {
    const QString seri = NSeri->text().trimmed();
    bool tam = false;
    if (seri.toInt(&tam) <= 0 || !tam) {
        dialogs_.Hata(dil("Seri no: presin seri numarası bir tam sayıdır",
                          "Serial no.: the press's serial number is a whole number"));
        NSeri->setFocus();
        return;
    }
    eval::ForceRange g;
    g.cls = NSinif->currentData().toDouble();
    if (!Sayi(NAltSinir, "Alt sınır bir sayı değil", "Lower limit is not a number", &g.lowerLimitKN) ||
        !Sayi(NUstSinir, "Üst sınır bir sayı değil", "Top of range is not a number", &g.maxKN) ||
        !Sayi(NCozunurluk, "Çözünürlük bir sayı değil", "Resolution is not a number", &g.resolutionN) ||
        !Sayi(NBelirsizlik, "Belirsizlik bir sayı değil", "Uncertainty is not a number", &g.calUPercent) ||
        !Tarih(NDogrulama, "Doğrulama tarihi bir tarih değil (gg.aa.yyyy)",
               "Verified on is not a date (dd.mm.yyyy)", &g.verified) ||
        !Tarih(NGecerlilik, "Geçerlilik tarihi bir tarih değil (gg.aa.yyyy)",
               "Due on is not a date (dd.mm.yyyy)", &g.due))
        return;
    g.certificate = NSertifika->text().trimmed();
    eval::Equipment eq;
    if (const eval::Equipment* var = eval::findEquipment(kayitlar_, seri)) eq = *var;
    eq.serial = QString::number(seri.toInt());
    eq.name = NAd->text().trimmed();
    const auto ayni = std::find_if(eq.ranges.begin(), eq.ranges.end(), [&](const eval::ForceRange& x) {
        return std::abs(x.cls - g.cls) < 1e-9 && std::abs(x.maxKN - g.maxKN) < 1e-9;
    });
    if (ayni != eq.ranges.end())
        *ayni = g;
    else
        eq.ranges.push_back(g);
    const double uzama = NUzama->currentData().toDouble();
    if (uzama > 0)
        eq.extension.cls = uzama;
    else
        eq.extension.cls.reset();

    QString neden;
    auto a = archive::Archive::open(archive::configuredConnection(d_.CfgKayit, klasor_), &neden,
                                    archive::Archive::Access::Write);
    if (!a || !a->saveEquipment(eq, archive::currentOsUser(), QString::fromLatin1(ProgramKimligi), &neden)) {
        dialogs_.Hata(dil("Cihaz kaydı arşive yazılamadı:\r",
                          "The equipment record was not written to the archive:\r") +
                      neden);
        return;
    }
    FormActivate();
}

void TCihazKayitlariForm::BIstasyonClick() {
    const int r = Liste->currentRow();
    const QString seri = r >= 0 && Liste->item(r, 0) ? Liste->item(r, 0)->text() : NSeri->text().trimmed();
    QString neden;
    if (!eval::writeStationPress(klasor_, seri, &neden)) {
        dialogs_.Hata(neden);
        return;
    }
    ListeyiDoldur();
}

} // namespace kts::app::ui
