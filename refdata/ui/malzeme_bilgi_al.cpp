#include "refdata/ui/malzeme_bilgi_al.h"

#include "model/numbers.h"
#include "platform/ui/fonts.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>

#include <numbers>

namespace kts::refdata::ui {

namespace {

Ayiraclar ayiraclar(const Definitions& d) {
    return {d.DecimalSeparator, d.ThousandSeparator};
}

} // namespace

QString TMalzemeBilgiAl::T(const char* tr, const char* en) const {
    return QString::fromUtf8(d_.DilSecenek == 2 ? en : tr);
}

TMalzemeBilgiAl::TMalzemeBilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs) {
    setObjectName(QStringLiteral("MalzemeBilgiAl"));
    setFont(platform::ui::Tahoma(12));
    setWindowTitle(QStringLiteral("Malzeme bilgileri"));

    Menu = new QMenuBar(this);
    Menu->setGeometry(0, 0, 760, 24);
    DosyaAc = Menu->addAction(QString());
    YeniKayit = Menu->addAction(QString());
    KayitMenu = Menu->addMenu(QStringLiteral("KAYIT"));
    Kopyala = KayitMenu->addAction(QString());
    Yapistir = KayitMenu->addAction(QString());
    KayitSil = KayitMenu->addAction(QString());
    Degistir = KayitMenu->addAction(QString());
    connect(DosyaAc, &QAction::triggered, this, &TMalzemeBilgiAl::DosyaAcClick);
    connect(YeniKayit, &QAction::triggered, this, &TMalzemeBilgiAl::YeniKayitClick);
    connect(Kopyala, &QAction::triggered, this, &TMalzemeBilgiAl::KopyalaClick);
    connect(Yapistir, &QAction::triggered, this, &TMalzemeBilgiAl::YapistirClick);
    connect(KayitSil, &QAction::triggered, this, &TMalzemeBilgiAl::KayitSilClick);
    connect(Degistir, &QAction::triggered, this, &TMalzemeBilgiAl::DegistirClick);

    auto etiket = [&](int x, int y, int w) {
        auto* l = new QLabel(this);
        l->setGeometry(x, y, w, 22);
        return l;
    };
    auto kutu = [&](const char* ad, int x, int y, int w, int sinir) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setGeometry(x, y, w, 24);
        e->setMaxLength(sinir);
        return e;
    };
    LMalzemeAdi = etiket(12, 36, 150);
    NMalzemeAdi = new QComboBox(this);
    NMalzemeAdi->setObjectName(QStringLiteral("NMalzemeAdi"));
    NMalzemeAdi->setGeometry(165, 34, 200, 26);
    NMalzemeAdi->setMaxVisibleItems(20);
    NMalzemeAdi->setInsertPolicy(QComboBox::NoInsert);
    connect(NMalzemeAdi, &QComboBox::currentIndexChanged, this, &TMalzemeBilgiAl::NMalzemeAdiChange);

    LNumuneSekli = etiket(12, 70, 150);
    LNumuneSekli->setText(QStringLiteral("Numune Şekli"));
    NNumuneSekli = new QComboBox(this);
    NNumuneSekli->setObjectName(QStringLiteral("NNumuneSekli"));
    NNumuneSekli->setGeometry(165, 68, 200, 26);
    connect(NNumuneSekli, &QComboBox::currentIndexChanged, this, &TMalzemeBilgiAl::NNumuneSekliChange);
    NKendimGirecegim = new QCheckBox(QStringLiteral("Yalnızca standart değerler"), this);
    NKendimGirecegim->setObjectName(QStringLiteral("NKendimGirecegim"));
    NKendimGirecegim->setGeometry(165, 100, 220, 22);

    const int y0 = 134, dy = 32;
    LAkma = etiket(12, y0, 150);
    NAkma = kutu("NAkma", 165, y0, 90, 10);
    LAkma_unit = etiket(262, y0, 110);
    LCekme = etiket(12, y0 + dy, 150);
    NCekme = kutu("NCekme", 165, y0 + dy, 90, 10);
    LCekme_unit = etiket(262, y0 + dy, 110);
    LCekme_Akma = etiket(12, y0 + 2 * dy, 150);
    NCekme_Akma = kutu("NCekme_Akma", 165, y0 + 2 * dy, 90, 10);
    LCekmeAkma_unit = etiket(262, y0 + 2 * dy, 110);
    LDakmaKakma = etiket(12, y0 + 3 * dy, 150);
    NDakmaKakma = kutu("NDakmaKakma", 165, y0 + 3 * dy, 90, 10);
    LDakmaKakma_unit = etiket(262, y0 + 3 * dy, 110);
    LKopmaUzama = etiket(12, y0 + 4 * dy, 150);
    NKopmaUzama = kutu("NKopmaUzama", 165, y0 + 4 * dy, 90, 10);
    LKopmaUzama_unit = etiket(262, y0 + 4 * dy, 110);
    LKopmaUzama_unit->setText(QStringLiteral("%"));
    LMaxYukteUzama = etiket(12, y0 + 5 * dy, 150);
    NMaxYukteUzama = kutu("NMaxYukteUzama", 165, y0 + 5 * dy, 90, 10);
    LMaxYukteUzama_unit = etiket(262, y0 + 5 * dy, 110);
    LMaxYukteUzama_unit->setText(QStringLiteral("%"));
    LSertlikSinifi = etiket(12, y0 + 6 * dy, 150);
    NSertlikSinifi = kutu("NSertlikSinifi", 165, y0 + 6 * dy, 90, 10);
    LCeneUzunlugu = etiket(12, y0 + 7 * dy, 150);
    NCeneUzunlugu = kutu("NCeneUzunlugu", 165, y0 + 7 * dy, 90, 20);
    LCeneUzunlugu_unit = etiket(262, y0 + 7 * dy, 110);
    LCeneUzunlugu_unit->setText(QStringLiteral("(mm)"));

    // Four columns of the file (diameter(s), minimum mass, length) and the nominal mass of a round
    // bar beside them, derived from its diameter: not stored, not editable.
    NBoyutTablosu = new QTableWidget(MalzemeSatirSayisi, 5, this);
    NBoyutTablosu->setObjectName(QStringLiteral("NBoyutTablosu"));
    NBoyutTablosu->setGeometry(390, 34, 362, 400);
    NBoyutTablosu->verticalHeader()->setDefaultSectionSize(22);
    NBoyutTablosu->verticalHeader()->setFixedWidth(32);
    NBoyutTablosu->horizontalHeader()->setStretchLastSection(true);
    for (int k = 0; k < 5; ++k)
        NBoyutTablosu->setColumnWidth(k, 64);
    for (int s = 0; s < MalzemeSatirSayisi; ++s) {
        for (int k = 0; k < 4; ++k)
            NBoyutTablosu->setItem(s, k, new QTableWidgetItem());
        auto* nominal = new QTableWidgetItem();
        nominal->setFlags(Qt::ItemIsEnabled);
        nominal->setForeground(QColor(0x60, 0x60, 0x60));
        NBoyutTablosu->setItem(s, NominalKutleSutunu, nominal);
    }
    connect(NBoyutTablosu, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 0) NominalKutleYaz(item->row());
    });
    connect(NBoyutTablosu, &QTableWidget::currentCellChanged, this,
            [this](int, int, int onceki, int oncekiSutun) {
                if (onceki == 0 && oncekiSutun == 0) NBoyut11Exit();
            });

    LNot1 = new QLabel(QStringLiteral("Boy değerleri TS138 e göre hesaplanan ilk boy değerleridir"), this);
    LNot1->setGeometry(390, 438, 370, 20);
    LNot2 = new QLabel(
        QStringLiteral("Numuneler kesilirken bu değerlere \"2*Çene uzunluğu\" ilave edilmelidir"), this);
    LNot2->setGeometry(390, 458, 370, 20);
    for (QLabel* l : {LNot1, LNot2})
        l->setFont(platform::ui::Tahoma(11));

    LMesaj = new QLabel(this);
    LMesaj->setObjectName(QStringLiteral("LMesaj"));
    LMesaj->setGeometry(12, 400, 370, 24);
    LMesaj->setFont(platform::ui::Tahoma(14, true));
    BTamam = new QPushButton(this);
    BTamam->setObjectName(QStringLiteral("BTamam"));
    BTamam->setGeometry(40, 440, 130, 40);
    BTamam->setDefault(true);
    BVazgec = new QPushButton(this);
    BVazgec->setObjectName(QStringLiteral("BVazgec"));
    BVazgec->setGeometry(200, 440, 130, 40);
    connect(BTamam, &QPushButton::clicked, this, &TMalzemeBilgiAl::BTamamClick);
    connect(BVazgec, &QPushButton::clicked, this, &TMalzemeBilgiAl::BVazgecClick);
    setFixedSize(764, 490);
}

void TMalzemeBilgiAl::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) FormActivate();
    QDialog::showEvent(e);
}

void TMalzemeBilgiAl::FormActivate() {
    IsCopy = false;
    LMesaj->clear();
    KayitDurum = 0;
    const bool en = d_.DilSecenek == 2;
    setWindowTitle(T("Malzeme bilgileri", "Material  info"));
    LMalzemeAdi->setText(T("Malzeme kalitesi", "Material quality"));
    if (en) LNumuneSekli->setText(QStringLiteral("Sample shape"));
    LAkma->setText(T("Akma(min)", "Yield"));
    LCekme->setText(T("Çekme(min)", "Ultimate Strength"));
    LCekme_Akma->setText(T("Cekme/Akma(min)", "Ultimate Strength/Yield"));
    LDakmaKakma->setText(T("D.Akma/K.Akma", "E.Strength/c.Strength"));
    LKopmaUzama->setText(T("Kopma uzaması", "Breaking elongation"));
    LMaxYukteUzama->setText(T("Mak yükte uzama", "Maximal elongation"));
    LSertlikSinifi->setText(T("Sertlik sınıfı", "Hardness class"));
    LCeneUzunlugu->setText(T("Çene uzunluğu", "Grips length"));
    DosyaAc->setText(T("DOSYA AÇ", "OPEN FILE"));
    YeniKayit->setText(T("YENİ KAYIT", "NEW RECORD"));
    KayitMenu->setTitle(T("KAYIT", "RECORD"));
    Kopyala->setText(T("KOPYALA", "COPY"));
    Yapistir->setText(T("YAPIŞTIR", "PASTE"));
    KayitSil->setText(T("KAYIT SİL", "DELETE RECORD"));
    Degistir->setText(T("KAYIT DEĞİŞTİR", "REPLACE RECORD"));
    BTamam->setText(T("SEÇ", "SELECT"));
    BVazgec->setText(T("VAZGEÇ", "CANCEL"));
    LCekmeAkma_unit->setText(T("min değer", "min value"));
    LDakmaKakma_unit->setText(T("max değer", "max value"));
    if (en) {
        NKendimGirecegim->setText(QStringLiteral("Only standard values"));
        LNot1->setText(
            QStringLiteral("The initial length values are calculated according to the relevant standard."));
        LNot2->setText(QStringLiteral("\"2 * Grips length\" should be added to these values"));
    }
    {
        QSignalBlocker b(NNumuneSekli);
        NNumuneSekli->clear();
        if (en)
            NNumuneSekli->addItems(
                {QStringLiteral("Cylindrical"), QStringLiteral("Quadrilateral"), QStringLiteral("Ibobulon")});
        else
            NNumuneSekli->addItems(
                {QStringLiteral("Silindirik"), QStringLiteral("Dörtgensel"), QStringLiteral("Ibobulon")});
    }
    HepsiDisable();
    MenuEnabled();
    MlzDosyaAc();
    ListeyeYaz();
    int secilen = 1;
    const std::string_view ad = d_.Malzeme_Calisan.MalzemeAdi.bytes();
    for (int i = 1; i < dosya_.DatKayitSayisi(); ++i)
        if (!ad.empty() && dosya_.kayitlar[std::size_t(i)].MalzemeAdi.bytes() == ad) secilen = i;
    MalzemeAdiDegisti(std::min(secilen, dosya_.DatKayitSayisi() - 1));
    SecilenSatiriGoster(std::min(secilen, dosya_.DatKayitSayisi() - 1));
}

void TMalzemeBilgiAl::SecilenSatiriGoster(int index) {
    NBoyutTablosu->setCurrentCell(-1, -1);
    if (index < 1 || index >= dosya_.DatKayitSayisi()) return;
    const MalzemeRecord& m = dosya_.kayitlar[std::size_t(index)];
    const double cap = d_.Cekme_Calisan.Malzeme_Boyut.Boyut1;
    if (!(cap > 0) || m.MalzemeAdi.bytes() != d_.Malzeme_Calisan.MalzemeAdi.bytes()) return;
    for (int s = 1; s <= MalzemeSatirSayisi; ++s)
        if (m.Cap[s].Boyut1 == cap) {
            NBoyutTablosu->setCurrentCell(s - 1, 0);
            return;
        }
}

bool TMalzemeBilgiAl::MlzDosyaAc() {
    MalzemeDosyasi m;
    DosyaHatasi h;
    const MalzemeOkuma s = MalzemeDosyasiOku(DosyaAdi, d_.DilSecenek, &m, &h);
    setWindowTitle(T("Malzeme bilgileri", "Material  info"));
    if (s != MalzemeOkuma::Okundu) {
        // Nothing is shown from an earlier file; a first grade creates the file that was named.
        dosya_ = MalzemeDosyasi{};
        dosya_.yol = DosyaAdi;
        dosya_.kayitlar.push_back(BosMalzeme());
        if (s == MalzemeOkuma::Bulunamadi)
            dialogs_.Soru(QFileInfo(DosyaAdi).absoluteFilePath(), T("Bulunamadı", "not found"), {}, 0);
        else
            dialogs_.Hata(h.metin());
        return false;
    }
    dosya_ = std::move(m);
    if (dosya_.dosyadakiKayit < 1)
        LMesaj->setText(T("Kayıt yok", "No record"));
    else
        kayitSayisiYaz(dosya_.malzemeSayisi());
    setWindowTitle(T("Malzeme Bilgileri /", "Material info /") + QFileInfo(DosyaAdi).fileName());
    if (dosya_.saltOkunur())
        dialogs_.Mesaj(QFileInfo(DosyaAdi).absoluteFilePath() + QStringLiteral("\r") +
                       dosya_.saltOkunurNedeni);
    return true;
}

void TMalzemeBilgiAl::kayitSayisiYaz(int n) {
    LMesaj->setText(T("Kayıt sayısı : ", "Record number : ") + QString::number(n));
}

void TMalzemeBilgiAl::ListeyeYaz() {
    QSignalBlocker b(NMalzemeAdi);
    NMalzemeAdi->setEditable(false);
    NMalzemeAdi->clear();
    for (const MalzemeRecord& r : dosya_.kayitlar)
        NMalzemeAdi->addItem(r.MalzemeAdi.str());
}

int TMalzemeBilgiAl::secilenIndex() const {
    return NMalzemeAdi->currentIndex();
}

void TMalzemeBilgiAl::MalzemeAdiDegisti(int index) {
    {
        QSignalBlocker b(NMalzemeAdi);
        NMalzemeAdi->setCurrentIndex(index);
    }
    if (index >= 0 && index < dosya_.DatKayitSayisi())
        EkranaYaz(dosya_.kayitlar[std::size_t(index)]);
    else
        EkranSil();
}

void TMalzemeBilgiAl::NMalzemeAdiChange(int index) {
    if (KayitDurum == 0 && index >= 0 && index < dosya_.DatKayitSayisi())
        EkranaYaz(dosya_.kayitlar[std::size_t(index)]);
}

void TMalzemeBilgiAl::hucreYaz(int satir, int sutun, const QString& metin) {
    NBoyutTablosu->item(satir, sutun)->setText(metin);
}

void TMalzemeBilgiAl::NominalKutleYaz(int satir) {
    QTableWidgetItem* hedef = NBoyutTablosu->item(satir, NominalKutleSutunu);
    QTableWidgetItem* cap = NBoyutTablosu->item(satir, 0);
    if (!hedef || !cap) return;
    const auto d = StrToFloat(cap->text(), ayiraclar(d_));
    // Steel's 7.85 kg/dm³ times the nominal section: the mass EN 10080 and ASTM A615M tabulate.
    const bool yuvarlak = NNumuneSekli->currentIndex() == 0;
    hedef->setText(
        yuvarlak && d && *d > 0
            ? FormatFloat(QStringLiteral("0.000"), 7.85e-3 * std::numbers::pi * *d * *d / 4, ayiraclar(d_))
            : QString());
}

void TMalzemeBilgiAl::EkranaYaz(const MalzemeRecord& r) {
    const Ayiraclar a = ayiraclar(d_);
    if (NMalzemeAdi->isEditable()) NMalzemeAdi->setEditText(r.MalzemeAdi.str());
    int sekil = 0;
    if (r.NumuneTip & NumuneTipBit::Silindirik)
        sekil = 0;
    else if (r.NumuneTip & NumuneTipBit::Dortgensel)
        sekil = 1;
    else if (r.NumuneTip & NumuneTipBit::Ibobulon)
        sekil = 2;
    NNumuneSekli->setCurrentIndex(sekil);
    NNumuneSekliChange(sekil);
    NKendimGirecegim->setChecked(r.NumuneTip & NumuneTipBit::KendimGirecegim);
    NAkma->setText(r.Akma.str());
    NCekme->setText(r.Cekme.str());
    NCekme_Akma->setText(r.Cekme_Akma.str());
    NDakmaKakma->setText(r.DakmaKakma.str());
    NKopmaUzama->setText(r.KopmaUzama.str());
    NMaxYukteUzama->setText(r.MaxYukteUzama.str());
    NSertlikSinifi->setText(r.SertlikSinifi.str());
    for (int s = 1; s <= MalzemeSatirSayisi; ++s) {
        const CapKutleBoy& c = r.Cap[s];
        hucreYaz(s - 1, 0, FormatFloat(QStringLiteral("0.0"), c.Boyut1, a));
        hucreYaz(s - 1, 1, FormatFloat(QStringLiteral("0.0"), c.Boyut2, a));
        hucreYaz(s - 1, 2, FormatFloat(QStringLiteral("0.000"), c.Kut, a));
        hucreYaz(s - 1, 3, FormatFloat(QStringLiteral("0.0"), c.Boy, a));
    }
    NCeneUzunlugu->setText(FormatFloat(QStringLiteral("0.000"), r.CeneUzunlugu, a));
}

MalzemeEkrani TMalzemeBilgiAl::Ekran() const {
    MalzemeEkrani e;
    e.MalzemeAdi = NMalzemeAdi->currentText();
    e.numuneSekli = NNumuneSekli->currentIndex();
    e.kendimGirecegim = NKendimGirecegim->isChecked();
    e.Akma = NAkma->text();
    e.Cekme = NCekme->text();
    e.Cekme_Akma = NCekme_Akma->text();
    e.DakmaKakma = NDakmaKakma->text();
    e.KopmaUzama = NKopmaUzama->text();
    e.MaxYukteUzama = NMaxYukteUzama->text();
    e.SertlikSinifi = NSertlikSinifi->text();
    for (int s = 0; s < MalzemeSatirSayisi; ++s)
        for (int k = 0; k < 4; ++k)
            e.hucre[s][k] = NBoyutTablosu->item(s, k)->text();
    e.CeneUzunlugu = NCeneUzunlugu->text();
    return e;
}

void TMalzemeBilgiAl::EkranSil() {
    if (NMalzemeAdi->isEditable()) NMalzemeAdi->setEditText(QString());
    for (QLineEdit* e : {NAkma, NCekme, NCekme_Akma, NDakmaKakma, NKopmaUzama})
        e->clear();
    NMaxYukteUzama->setText(QStringLiteral("0"));
    NSertlikSinifi->clear();
    for (int s = 0; s < MalzemeSatirSayisi; ++s)
        for (int k = 0; k < 4; ++k)
            hucreYaz(s, k, QStringLiteral("0"));
    NCeneUzunlugu->setText(QStringLiteral("0"));
    NNumuneSekli->setCurrentIndex(0);
    NNumuneSekliChange(0);
    NKendimGirecegim->setChecked(false);
}

void TMalzemeBilgiAl::HepsiEnable() {
    for (QWidget* w : std::initializer_list<QWidget*>{NNumuneSekli, NKendimGirecegim, NAkma, NCekme,
                                                      NCekme_Akma, NDakmaKakma, NKopmaUzama, NMaxYukteUzama,
                                                      NSertlikSinifi, NCeneUzunlugu})
        w->setEnabled(true);
    NBoyutTablosu->setEditTriggers(QAbstractItemView::AllEditTriggers);
}

void TMalzemeBilgiAl::HepsiDisable() {
    for (QWidget* w : std::initializer_list<QWidget*>{NNumuneSekli, NKendimGirecegim, NAkma, NCekme,
                                                      NCekme_Akma, NDakmaKakma, NKopmaUzama, NMaxYukteUzama,
                                                      NSertlikSinifi, NCeneUzunlugu})
        w->setEnabled(false);
    NBoyutTablosu->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TMalzemeBilgiAl::MenuEnabled() {
    for (QAction* a : {DosyaAc, YeniKayit, KayitSil, Degistir})
        a->setEnabled(true);
}

void TMalzemeBilgiAl::MenuDisabled() {
    for (QAction* a : {DosyaAc, YeniKayit, KayitSil, Degistir})
        a->setEnabled(false);
}

void TMalzemeBilgiAl::Boyut2_Visible(bool v) {
    NBoyutTablosu->setColumnHidden(1, !v);
}

void TMalzemeBilgiAl::NNumuneSekliChange(int index) {
    const bool ibobulon = index == 2;
    for (QLabel* l : {LAkma_unit, LCekme_unit})
        l->setText(ibobulon ? QStringLiteral("kN") : QStringLiteral("N/mm2"));
    QString b1, b2;
    switch (index) {
    case 1:
        b1 = QStringLiteral("a");
        b2 = QStringLiteral("b");
        break;
    case 2:
        b1 = T("dış çap", "outer dia.");
        b2 = T("iç çap", "inner dia.");
        break;
    default:
        b1 = T("Çap", "Diameter");
        break;
    }
    const QString mm = QStringLiteral("\n(mm)");
    NBoyutTablosu->setHorizontalHeaderLabels(
        {b1 + mm, b2.isEmpty() ? QString() : b2 + mm, T("Kütle(min)\n(kg/mt)", "Mass(min)\n(kg/m)"),
         T("Boy", "Length") + mm, T("Kütle(nom.)\n(kg/mt)", "Mass(nom.)\n(kg/m)")});
    Boyut2_Visible(index != 0);
    for (int s = 0; s < MalzemeSatirSayisi; ++s)
        NominalKutleYaz(s);
}

void TMalzemeBilgiAl::NBoyut11Exit() {
    if (KayitDurum == 0) return;
    const QString t = NBoyutTablosu->item(0, 0)->text();
    if (!StrToFloat(t.trimmed().isEmpty() ? QStringLiteral("0") : t, ayiraclar(d_)))
        dialogs_.Mesaj(QStringLiteral("\"") + t + QStringLiteral("\"   Geçersiz sayı"));
}

bool TMalzemeBilgiAl::yazilabilir() {
    if (dosya_.yol.isEmpty()) {
        LMesaj->setText(T("Önce bir dosya açın", "Open a file first"));
        return false;
    }
    if (!dosya_.saltOkunur()) return true;
    dialogs_.Mesaj(QFileInfo(dosya_.yol).absoluteFilePath() + QStringLiteral("\r") + dosya_.saltOkunurNedeni);
    return false;
}

void TMalzemeBilgiAl::YeniKayitClick() {
    if (dosya_.DatKayitSayisi() >= MalzemeKayitSiniri) {
        dialogs_.Mesaj(
            QStringLiteral("Malzeme dosyasına en çok 50Kayıt yapılabilir\rDaha fazla kayıt için yeni bir "
                           "dosya oluşturun"));
        return;
    }
    if (KayitDurum != 0 || !yazilabilir()) return;
    LMesaj->setText(T("YENİ  KAYIT", "NEW RECORD"));
    BTamam->setText(T("KAYDET", "SAVE"));
    BVazgec->setText(T("VAZGEÇ", "CANCEL"));
    MenuDisabled();
    {
        QSignalBlocker b(NMalzemeAdi);
        NMalzemeAdi->clear();
        NMalzemeAdi->setEditable(true);
        NMalzemeAdi->lineEdit()->setMaxLength(30);
    }
    HepsiEnable();
    EkranSil();
    KayitDurum = 1;
}

void TMalzemeBilgiAl::DegistirClick() {
    if (KayitDurum == 2) return;
    const int i = secilenIndex();
    if (i < 1) {
        LMesaj->setText(T("Değiştirilecek malzemeyi seçin", "Select the grade to change"));
        return;
    }
    if (!yazilabilir()) return;
    KayitDurum = 2;
    LMesaj->setText(T("Kayıt Değiştir", "Replace record"));
    BTamam->setText(T("KAYDET", "SAVE"));
    MenuDisabled();
    SecilenAltKayit = i;
    {
        QSignalBlocker b(NMalzemeAdi);
        NMalzemeAdi->setEditable(true);
        NMalzemeAdi->lineEdit()->setMaxLength(30);
    }
    EkranaYaz(dosya_.kayitlar[std::size_t(i)]);
    HepsiEnable();
}

void TMalzemeBilgiAl::BTamamClick() {
    BTamam->setText(T("SEÇ", "SELECT"));
    d_.CfgKayit.MalzemeDosyaAdi = DosyaAdiKismi(DosyaAdi);
    if (KayitDurum == 1 || KayitDurum == 2) {
        const bool yeni = KayitDurum == 1;
        if (yeni && dosya_.DatKayitSayisi() >= MalzemeKayitSiniri) return;
        // A new grade starts from an empty record; a changed one keeps what the window does not show.
        const MalzemeRecord temel = yeni ? BosMalzeme() : dosya_.kayitlar[std::size_t(SecilenAltKayit)];
        MalzemeRecord kayit;
        QString mesaj;
        if (!EkrandanAl(Ekran(), temel, ayiraclar(d_), d_.DilSecenek, &kayit, &mesaj)) {
            BTamam->setText(T("KAYDET", "SAVE"));
            dialogs_.Mesaj(mesaj);
            return;
        }
        DosyaHatasi h;
        const bool ok =
            yeni ? MalzemeEkle(dosya_, kayit, &h) : MalzemeDegistir(dosya_, SecilenAltKayit, kayit, &h);
        if (!ok) {
            // The typed grade stays on the screen: the operator can try again or cancel.
            BTamam->setText(T("KAYDET", "SAVE"));
            dialogs_.Hata(h.metin());
            return;
        }
        KayitDurum = 0;
        MenuEnabled();
        HepsiDisable();
        ListeyeYaz();
        MalzemeAdiDegisti(yeni ? dosya_.DatKayitSayisi() - 1 : SecilenAltKayit);
        kayitSayisiYaz(dosya_.malzemeSayisi());
        return;
    }
    const int i = secilenIndex();
    if (i < 1 || i >= dosya_.DatKayitSayisi()) return; // the empty first line is not a grade
    SecilenMalzeme = dosya_.kayitlar[std::size_t(i)];
    // The row the operator highlighted is the size the tests are set up with.
    const int satir = NBoyutTablosu->currentRow() + 1;
    SecilenBoyut = satir >= 1 && satir <= MalzemeSatirSayisi && SecilenMalzeme.Cap[satir].Boyut1 > 0
                       ? SecilenMalzeme.Cap[satir]
                       : CapKutleBoy{};
    MalzemeSonuc = true;
    accept();
}

void TMalzemeBilgiAl::BVazgecClick() {
    BTamam->setText(T("SEÇ", "SELECT"));
    LMesaj->clear();
    NMalzemeAdi->setEnabled(true);
    MenuEnabled();
    HepsiDisable();
    switch (KayitDurum) {
    case 1:
        KayitDurum = 0;
        ListeyeYaz();
        MalzemeAdiDegisti(dosya_.DatKayitSayisi() - 1);
        break;
    case 2:
        KayitDurum = 0;
        ListeyeYaz();
        MalzemeAdiDegisti(SecilenAltKayit);
        break;
    default:
        MalzemeSonuc = false;
        QDialog::reject();
        break;
    }
}

void TMalzemeBilgiAl::reject() {
    // Closing by the frame or Escape is VAZGEÇ: an edit in progress is dropped, nothing is picked.
    if (KayitDurum != 0) BVazgecClick();
    BVazgecClick();
}

void TMalzemeBilgiAl::KayitSilClick() {
    const int i = secilenIndex();
    if (i < 1 || i >= dosya_.DatKayitSayisi()) {
        LMesaj->setText(T("Silinecek malzemeyi seçin", "Select the grade to delete"));
        return;
    }
    if (KayitDurum != 0 || !yazilabilir()) return;
    SecilenAltKayit = i;
    const QString ad = dosya_.kayitlar[std::size_t(i)].MalzemeAdi.str();
    if (dialogs_.Soru(T("Kayıt : ", "Record : ") + QString::number(i) +
                          T("  Malzeme adı  : ", "  Material name  : ") + ad,
                      T("Malzeme kaydını silmek istiyormusunuz", "Do you want to delete this record"), {},
                      1) != 0)
        return;
    DosyaHatasi h;
    if (!MalzemeSil(dosya_, i, &h)) {
        dialogs_.Hata(h.metin());
        return;
    }
    ListeyeYaz();
    // The entry before the deleted one; after the first grade, the new first grade (if any).
    MalzemeAdiDegisti(i > 1 ? i - 1 : std::min(1, dosya_.DatKayitSayisi() - 1));
    kayitSayisiYaz(dosya_.malzemeSayisi());
}

void TMalzemeBilgiAl::DosyaAcClick() {
    const QString ad = dialogs_.AcilacakDosya(T("Dosya Aç", "Open file"),
                                              T("KELVO malzeme dosyaları (*.mlz)|*.mlz|Tüm Dosyalar|*.*",
                                                "KELVO material files (*.mlz)|*.mlz|All Files|*.*"),
                                              QFileInfo(DosyaAdi).absolutePath(), QStringLiteral("mlz"));
    if (ad.isEmpty() || !ad.endsWith(QStringLiteral(".mlz"))) return;
    DosyaAdi = ad;
    MlzDosyaAc();
    ListeyeYaz();
    MalzemeAdiDegisti(std::min(1, dosya_.DatKayitSayisi() - 1));
}

void TMalzemeBilgiAl::KopyalaClick() {
    MalzemeRecord r;
    QString mesaj;
    if (!EkrandanAl(Ekran(), BosMalzeme(), ayiraclar(d_), d_.DilSecenek, &r, &mesaj)) {
        dialogs_.Mesaj(mesaj);
        return;
    }
    CP = r;
    IsCopy = true;
}

void TMalzemeBilgiAl::YapistirClick() {
    if (!IsCopy) {
        dialogs_.Mesaj(QStringLiteral("Kopya buffer boş"));
        return;
    }
    const Ayiraclar a = ayiraclar(d_);
    if (NMalzemeAdi->isEditable()) NMalzemeAdi->setEditText(CP.MalzemeAdi.str());
    NAkma->setText(CP.Akma.str());
    NCekme->setText(CP.Cekme.str());
    NCekme_Akma->setText(CP.Cekme_Akma.str());
    NDakmaKakma->setText(CP.DakmaKakma.str());
    NKopmaUzama->setText(CP.KopmaUzama.str());
    NMaxYukteUzama->setText(CP.MaxYukteUzama.str());
    for (int s = 1; s <= MalzemeSatirSayisi; ++s) {
        const CapKutleBoy& c = CP.Cap[s];
        hucreYaz(s - 1, 0, FormatFloat(QStringLiteral("0.0"), c.Boyut1, a));
        hucreYaz(s - 1, 1, FormatFloat(QStringLiteral("0.0"), c.Boyut2, a));
        hucreYaz(s - 1, 2, FormatFloat(QStringLiteral("0.000"), c.Kut, a));
        hucreYaz(s - 1, 3, FormatFloat(QStringLiteral("0.00"), c.Boy, a));
    }
}

bool MalzemeBilgileriAl(TMalzemeBilgiAl& w, Definitions& d, platform::Dialogs& dialogs, bool DeneyYaz,
                        bool* sayfaYenile) {
    // The configured file; the full path of the file in use when the names agree (a file chosen in
    // another folder is opened there again, not looked for in the working folder).
    const QString ayar = d.CfgKayit.MalzemeDosyaAdi.str();
    w.DosyaAdi =
        QFileInfo(d.MalzemeDosyaAdi).fileName() == ayar && !ayar.isEmpty() ? d.MalzemeDosyaAdi : ayar;
    w.MalzemeSonuc = false;
    w.exec();
    if (!w.MalzemeSonuc) return false;
    const bool yenile =
        MalzemeBilgileriAktar(d, w.SecilenMalzeme, w.DosyaAdi, DeneyYaz, [&](const QString& metin) {
            return dialogs.EvetHayirVazgec(QStringLiteral("Çıkış"), metin) == platform::Dialogs::Cevap::Evet;
        },
        w.SecilenBoyut);
    if (sayfaYenile) *sayfaYenile = yenile;
    return true;
}

} // namespace kts::refdata::ui
