#include "refdata/ui/yapi_bilgi.h"

#include "i18n/labels.h"
#include "model/test_types.h"
#include "platform/ui/fonts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace kts::refdata::ui {

QString TYapiBilgi::E(int row) const {
    return i18n::YapiEtiketleri(row, d_.DilSecenek);
}

QString TYapiBilgi::T(const char* tr, const char* en) const {
    return QString::fromUtf8(d_.DilSecenek == 2 ? en : tr);
}

TYapiBilgi::TYapiBilgi(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs) {
    setObjectName(QStringLiteral("YapiBilgi"));
    setFont(platform::ui::Tahoma(12));
    setWindowTitle(QStringLiteral("Yapı Bilgileri"));
    auto etiket = [&](int y) {
        auto* l = new QLabel(this);
        l->setGeometry(12, y, 140, 24);
        return l;
    };
    auto kutu = [&](const char* ad, int x, int y, int w, int sinir) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setGeometry(x, y, w, 24);
        e->setMaxLength(sinir);
        return e;
    };
    auto liste = [&](const char* ad, int y) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(ad));
        c->setGeometry(155, y, 380, 26);
        c->setMaxVisibleItems(20);
        return c;
    };
    LSahibi = etiket(54);
    NSahibi = liste("NSahibi", 52);
    LAdresi = etiket(88);
    NAdresi = liste("NAdresi", 86);
    LPafta = etiket(122);
    NPafta = kutu("NPafta", 155, 120, 120, 10);
    Nada = kutu("Nada", 285, 120, 120, 10);
    NParsel = kutu("NParsel", 415, 120, 120, 10);
    LMuteahhit = etiket(156);
    NMuteahhit = kutu("NMuteahhit", 155, 154, 380, 20);
    LYapiDenetim = etiket(190);
    NYapiDenetim = kutu("NYapiDenetim", 155, 188, 380, 50);
    connect(NSahibi, &QComboBox::currentIndexChanged, this, &TYapiBilgi::NSahibiChange);
    connect(NAdresi, &QComboBox::currentIndexChanged, this, &TYapiBilgi::NAdresiChange);

    auto dugme = [&](const char* ad, int x, int y, int w, int h) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setGeometry(x, y, w, h);
        return b;
    };
    DbDosyaAc = dugme("DbDosyaAc", 12, 10, 126, 30);
    DbYeniKayit = dugme("DbYeniKayit", 143, 10, 126, 30);
    DbKayitSil = dugme("DbKayitSil", 274, 10, 126, 30);
    DbDegistir = dugme("DbDegistir", 405, 10, 130, 30);
    LYapiMesaj = new QLabel(this);
    LYapiMesaj->setObjectName(QStringLiteral("LYapiMesaj"));
    LYapiMesaj->setGeometry(12, 226, 523, 24);
    LYapiMesaj->setFont(platform::ui::Tahoma(14, true));
    DbTamam = dugme("DbTamam", 155, 258, 120, 36);
    DbTamam->setDefault(true);
    DbVazgec = dugme("DbVazgec", 295, 258, 120, 36);
    connect(DbDosyaAc, &QPushButton::clicked, this, &TYapiBilgi::DbDosyaAcClick);
    connect(DbYeniKayit, &QPushButton::clicked, this, &TYapiBilgi::DbYeniKayitClick);
    connect(DbKayitSil, &QPushButton::clicked, this, &TYapiBilgi::DbKayitSilClick);
    connect(DbDegistir, &QPushButton::clicked, this, &TYapiBilgi::DbDegistirClick);
    connect(DbTamam, &QPushButton::clicked, this, &TYapiBilgi::DbTamamClick);
    connect(DbVazgec, &QPushButton::clicked, this, &TYapiBilgi::DbVazgecClick);
    setFixedSize(547, 306);
}

void TYapiBilgi::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) FormActivate();
    QDialog::showEvent(e);
}

void TYapiBilgi::FormActivate() {
    LYapiMesaj->clear();
    KayitDurum = 0;
    const bool musteri = SecilenTur(d_).yapi == YapiBilgisi::Musteri;
    baslik_ = E(musteri ? 25 : 4);
    setWindowTitle(baslik_);
    LSahibi->setText(E(musteri ? 26 : 7));
    LAdresi->setText(E(musteri ? 27 : 8));
    LPafta->setText(E(10));
    LMuteahhit->setText(T("Müteahhit", "Contractor"));
    LYapiDenetim->setText(E(12));
    for (QWidget* w : std::initializer_list<QWidget*>{LPafta, NPafta, Nada, NParsel, LMuteahhit, NMuteahhit,
                                                      LYapiDenetim, NYapiDenetim})
        w->setVisible(!musteri);
    DbDosyaAc->setText(E(21));
    DbYeniKayit->setText(E(22));
    DbKayitSil->setText(E(23));
    DbDegistir->setText(E(24));
    DbTamam->setText(E(13));
    DbVazgec->setText(E(14));
    dosyaDugmeleri(true);
    alanlarEtkin(false);
    defter_.Temizle();
    KayitSirala();
    if (DatDosyaAdi.isEmpty()) return;
    DatDosyaAc(DatDosyaAdi, false);
}

void TYapiBilgi::DatDosyaAc(const QString& yol, bool yoksaBos) {
    const YapiAcmaSonucu s = defter_.Ac(yol, &dialogs_, d_.DilSecenek, yoksaBos);
    const QString tam = QFileInfo(yol).absoluteFilePath();
    switch (s.durum) {
    case YapiAcma::Bulunamadi:
        // The configured file is created by the first building added; nothing else is shown.
        defter_.Temizle();
        defter_.Ac(yol, nullptr, d_.DilSecenek, true);
        dialogs_.Soru(tam, T("Bulunamadı", "not found"), QString(), 0);
        break;
    case YapiAcma::Okunamadi:
    case YapiAcma::DonusturmeHatasi:
        defter_.Temizle();
        dialogs_.Hata(s.hata.metin());
        break;
    case YapiAcma::Reddedildi:
        defter_.Temizle();
        dialogs_.Mesaj(tam + QStringLiteral("\r") + s.mesaj);
        break;
    case YapiAcma::Donusturuldu:
        dialogs_.Mesaj(QFileInfo(yol).fileName() + QStringLiteral("\r") +
                       T("Eski Kayıt Yeni Kayıta dönüştürüldü", "The old file is converted to the new file") +
                       QStringLiteral("\r") + T("Eski dosyanın yedeği: ", "Backup of the old file: ") +
                       s.yedek);
        break;
    case YapiAcma::Acildi:
    case YapiAcma::KayitYok:
        break;
    }
    const bool acildi = s.durum == YapiAcma::Acildi || s.durum == YapiAcma::KayitYok ||
                        s.durum == YapiAcma::Donusturuldu || s.durum == YapiAcma::Bulunamadi;
    if (acildi) DatDosyaAdi = yol;
    KayitSirala();
    if (s.durum == YapiAcma::KayitYok || s.durum == YapiAcma::Bulunamadi) LYapiMesaj->setText(E(3));
    if (defter_.saltOkunur()) {
        dialogs_.Mesaj(tam + QStringLiteral("\r") + defter_.saltOkunurNedeni());
        LYapiMesaj->setText(defter_.saltOkunurNedeni());
    }
    setWindowTitle(acildi ? baslik_ + QStringLiteral("/") + tam : baslik_);
}

void TYapiBilgi::kayitSayisiYaz() {
    // The buildings in the file: its first record is the header, not a building.
    const int binalar = std::max(0, defter_.DatKayitSayisi() - 1);
    LYapiMesaj->setText(T("Kayıt sayısı : ", "Record number : ") + QString::number(binalar));
}

void TYapiBilgi::kutuStili(bool serbest) {
    for (QComboBox* c : {NSahibi, NAdresi}) {
        QSignalBlocker b(c);
        c->setEditable(serbest);
        // The typed text is the record's; Enter must not add it to the list as well.
        c->setInsertPolicy(QComboBox::NoInsert);
        if (serbest) c->lineEdit()->setMaxLength(50);
    }
}

void TYapiBilgi::KayitSirala() {
    kutuStili(false);
    {
        QSignalBlocker b(NSahibi);
        NSahibi->clear();
        for (const SahipGrubu& g : defter_.sahipler())
            NSahibi->addItem(g.Sahibi);
    }
    alanlariSil();
    const int p = defter_.sahipler().empty() ? -1 : defter_.SahipBul(d_.Cekme_Calisan.Sahibi.str());
    {
        QSignalBlocker b(NSahibi);
        NSahibi->setCurrentIndex(p);
    }
    SahipDegisti(p);
    kayitSayisiYaz();
}

void TYapiBilgi::alanlariSil() {
    for (QLineEdit* e : {NPafta, Nada, NParsel, NMuteahhit, NYapiDenetim})
        e->clear();
}

void TYapiBilgi::SahipDegisti(int p) {
    {
        QSignalBlocker b(NAdresi);
        NAdresi->clear();
    }
    if (p < 0 || p >= int(defter_.sahipler().size())) {
        alanlariSil();
        return;
    }
    const SahipGrubu& g = defter_.sahipler()[std::size_t(p)];
    SecilenKayit = g.slotlar.front();
    {
        QSignalBlocker b(NAdresi);
        for (const int s : g.slotlar)
            NAdresi->addItem(defter_.kayit(s).Adresi.str());
        NAdresi->setCurrentIndex(0);
    }
    NAdresiChange(0);
}

void TYapiBilgi::NSahibiChange(int p) {
    if (KayitDurum == 0) SahipDegisti(p);
}

void TYapiBilgi::NAdresiChange(int i) {
    if (KayitDurum != 0) return;
    const int p = NSahibi->currentIndex();
    if (i < 0 || p < 0 || p >= int(defter_.sahipler().size())) {
        alanlariSil();
        return;
    }
    const std::vector<int>& slotlar = defter_.sahipler()[std::size_t(p)].slotlar;
    if (i >= int(slotlar.size())) return;
    SecilenAltKayit = slotlar[std::size_t(i)];
    const YapiRecord& r = defter_.kayit(SecilenAltKayit);
    NPafta->setText(r.Pafta.str());
    Nada->setText(r.Ada.str());
    NParsel->setText(r.Parsel.str());
    NMuteahhit->setText(r.Muteahhit.str());
    NYapiDenetim->setText(r.YapiDenetim.str());
}

void TYapiBilgi::alanlarEtkin(bool etkin) {
    for (QLineEdit* e : {NPafta, Nada, NParsel, NMuteahhit, NYapiDenetim})
        e->setEnabled(etkin);
}

void TYapiBilgi::dosyaDugmeleri(bool etkin) {
    for (QPushButton* b : {DbDosyaAc, DbYeniKayit, DbKayitSil, DbDegistir})
        b->setEnabled(etkin);
}

bool TYapiBilgi::yazilabilir() {
    if (defter_.yol().isEmpty()) {
        LYapiMesaj->setText(T("Önce bir dosya açın", "Open a file first"));
        return false;
    }
    if (!defter_.saltOkunur()) return true;
    dialogs_.Mesaj(QFileInfo(defter_.yol()).absoluteFilePath() + QStringLiteral("\r") +
                   defter_.saltOkunurNedeni());
    return false;
}

void TYapiBilgi::DbDosyaAcClick() {
    LYapiMesaj->clear();
    QString ad = dialogs_.AcilacakDosya(
        T("Dosya Aç", "Open file"),
        T("Müşteri Kayıt dosyaları|*.dat|Tüm Dosyalar|*.*", "Address record files|*.dat|All files|*.*"),
        QFileInfo(DatDosyaAdi).absolutePath(), QStringLiteral("dat"));
    if (ad.isEmpty()) return;
    // Exactly the file chosen; a name typed without an extension gets the usual one.
    if (QFileInfo(ad).suffix().isEmpty()) ad += QStringLiteral(".dat");
    DatDosyaAc(ad, true);
}

void TYapiBilgi::DbYeniKayitClick() {
    if (defter_.dolu()) {
        if (d_.DilSecenek == 2)
            dialogs_.Soru(QStringLiteral("You can record a maximum 5000 of address"),
                          QStringLiteral("in a file"),
                          QStringLiteral("To save more addresses; you can create a new file"), 0);
        else
            dialogs_.Soru(
                QStringLiteral("Adres kayıt dosyasına en fazla"),
                QStringLiteral("5000 adet kayıt yapilabilir"),
                QStringLiteral("Daha fazla kayıt yapabilmek için farklı bir dosya oluşturabilirsiniz"), 0);
        return;
    }
    if (KayitDurum != 0 || !yazilabilir()) return;
    LYapiMesaj->setText(T("YENİ  KAYIT", "NEW RECORD"));
    DbTamam->setText(T("KAYDET", "SAVE"));
    dosyaDugmeleri(false);
    kutuStili(true);
    {
        QSignalBlocker b(NAdresi);
        NAdresi->clear();
    }
    // The owners stay in the list beneath the entry field, so that a building of a known owner is
    // filed under exactly the same text.
    NSahibi->setCurrentIndex(-1);
    NSahibi->setEditText(QString());
    NAdresi->setEditText(QString());
    alanlariSil();
    alanlarEtkin(true);
    KayitDurum = 1;
}

void TYapiBilgi::DbDegistirClick() {
    if (KayitDurum == 2) return;
    if (SecilenAltKayit < 1 || SecilenAltKayit >= defter_.DatKayitSayisi()) {
        LYapiMesaj->setText(T("Değiştirilecek kaydı seçin", "Select the record to change"));
        return;
    }
    if (KayitDurum != 0 || !yazilabilir()) return;
    KayitDurum = 2;
    LYapiMesaj->setText(T("Kayıt Değiştir", "Replace record"));
    DbTamam->setText(T("KAYDET", "SAVE"));
    dosyaDugmeleri(false);
    const YapiRecord r = defter_.kayit(SecilenAltKayit);
    kutuStili(true);
    NSahibi->setEditText(r.Sahibi.str());
    NAdresi->setEditText(r.Adresi.str());
    NPafta->setText(r.Pafta.str());
    Nada->setText(r.Ada.str());
    NParsel->setText(r.Parsel.str());
    NMuteahhit->setText(r.Muteahhit.str());
    NYapiDenetim->setText(r.YapiDenetim.str());
    alanlarEtkin(true);
}

void TYapiBilgi::DbKayitSilClick() {
    if (KayitDurum != 0) return;
    const int s = SecilenAltKayit;
    if (s < 1 || s >= defter_.DatKayitSayisi()) {
        LYapiMesaj->setText(T("Silinecek kaydı seçin", "Select the record to delete"));
        return;
    }
    if (!yazilabilir()) return;
    const bool en = d_.DilSecenek == 2;
    if (dialogs_.Soru((en ? QStringLiteral("Building owner  : ") : QStringLiteral("Yapı Sahibi  : ")) +
                          NSahibi->currentText(),
                      (en ? QStringLiteral("Building address: ") : QStringLiteral("Yapı Adresi  : ")) +
                          NAdresi->currentText(),
                      en ? QStringLiteral("Do you want to delete this record")
                         : QStringLiteral("Müşteri kaydını silmek istiyormusunuz"),
                      1) != 0)
        return;
    DosyaHatasi h;
    if (!defter_.Sil(s, &h)) {
        dialogs_.Hata(h.metin());
        return;
    }
    KayitSirala();
}

YapiRecord TYapiBilgi::ekrandanKayit() const {
    YapiRecord r = BosYapi();
    r.Sahibi = NSahibi->currentText();
    r.Adresi = NAdresi->currentText();
    r.Pafta = NPafta->text();
    r.Ada = Nada->text();
    r.Parsel = NParsel->text();
    r.Muteahhit = NMuteahhit->text();
    r.YapiDenetim = NYapiDenetim->text();
    return r;
}

YapiMetinleri TYapiBilgi::Metinler() const {
    return {NSahibi->currentText(), NAdresi->currentText(), NPafta->text(),      Nada->text(),
            NParsel->text(),        NMuteahhit->text(),     NYapiDenetim->text()};
}

void TYapiBilgi::DbTamamClick() {
    DbTamam->setText(E(13));
    if (KayitDurum == 1 || KayitDurum == 2) {
        DosyaHatasi h;
        const bool ok = KayitDurum == 1 ? defter_.Ekle(ekrandanKayit(), &h)
                                        : defter_.Degistir(SecilenAltKayit, ekrandanKayit(), &h);
        if (!ok) {
            // What was typed stays on the screen; the file on disk is as it was.
            DbTamam->setText(T("KAYDET", "SAVE"));
            dialogs_.Hata(h.metin());
            return;
        }
        KayitDurum = 0;
        dosyaDugmeleri(true);
        alanlarEtkin(false);
        KayitSirala();
        return;
    }
    // Slot 0 is the file's header: an empty entry, not a building.
    if (NSahibi->currentIndex() < 0 || NAdresi->currentIndex() < 0 || SecilenAltKayit < 1 ||
        SecilenAltKayit >= defter_.DatKayitSayisi()) {
        LYapiMesaj->setText(T("Bir yapı seçin", "Select a building"));
        return;
    }
    YapiSonuc = true;
    accept();
}

void TYapiBilgi::DbVazgecClick() {
    DbTamam->setText(E(13));
    LYapiMesaj->clear();
    NAdresi->setEnabled(true);
    alanlarEtkin(false);
    dosyaDugmeleri(true);
    if (KayitDurum != 0) {
        KayitDurum = 0;
        KayitSirala();
        return;
    }
    YapiSonuc = false;
    QDialog::reject();
}

void TYapiBilgi::reject() {
    // Closing by the frame or Escape is VAZGEÇ; an entry in progress is dropped.
    if (KayitDurum != 0) DbVazgecClick();
    DbVazgecClick();
}

bool YapiBilgileriAl(TYapiBilgi& w, Definitions& d, bool /*DeneyYaz*/) {
    // The configured file; the full path of the file in use when the names agree.
    const QString ayar = d.CfgKayit.DatDosyaAdi.str();
    if (ayar.isEmpty() || QFileInfo(w.DatDosyaAdi).fileName() != ayar) w.DatDosyaAdi = ayar;
    w.YapiSonuc = false;
    w.exec();
    YapiBilgileriAktar(d, w.YapiSonuc, w.Metinler(), w.DatDosyaAdi);
    return w.YapiSonuc;
}

} // namespace kts::refdata::ui
