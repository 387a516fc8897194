/*
 * Builds a fixed-size window centred on the primary screen, then on each showing fills its texts
 * in Turkish or English and proposes a final length. Sor stores the first length and the proposal,
 * calls FormActivate, runs the window modally with exec and returns LocalSonBoy only when
 * Button1Click has set CekmeSonFormsonuc. Button1Click confirms at once on any page but 1. On page
 * 1 it parses the typed text with the configured separators, refuses an empty, non-positive or too
 * short value, and otherwise stores it and accepts.
 */
#include "setup/ui/cekme_son_form.h"

#include "i18n/labels.h"
#include "model/numbers.h"
#include "model/test_types.h"
#include "platform/dialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace kts::setup::ui {

TCekmeSonForm::TCekmeSonForm(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs) {
    FormCreate();
}

void TCekmeSonForm::FormCreate() {
    setObjectName(QStringLiteral("CekmeSonForm"));
    setFixedSize(300, 240);
    // Half the fixed size (300 × 240) is subtracted, so the window's centre lands on the centre of
    // the screen's free area.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(150, 120));
    auto etiket = [&](int x, int y) {
        auto* l = new QLabel(this);
        l->move(x, y);
        return l;
    };
    LBaslik = etiket(70, 20);
    QFont kalin = LBaslik->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 2);
    LBaslik->setFont(kalin);
    LSonBoy = etiket(20, 63);
    NSonBoy = new QLineEdit(this);
    NSonBoy->setObjectName(QStringLiteral("NSonBoy"));
    NSonBoy->setGeometry(100, 60, 75, 23);
    NSonBoy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LBirim = etiket(185, 63);
    LBirim->setText(QStringLiteral("mm"));
    LSatir1 = etiket(20, 90);
    LSatir2 = etiket(20, 115);
    Button1 = new QPushButton(QStringLiteral("TAMAM"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(100, 145, 100, 30);
    Button1->setDefault(true);
    // The proposal is read from the curve: the operator still measures the broken bar.
    LOneri = etiket(20, 185);
    LOneri->setWordWrap(true);
    LOneri->setFixedWidth(260);
    QFont kucuk = LOneri->font();
    // The note is one point smaller than the default font but never below 6 points.
    kucuk.setPointSize(std::max(6, kucuk.pointSize() - 1));
    LOneri->setFont(kucuk);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TCekmeSonForm::FormActivate(int tab) {
    tab_ = tab;
    // DilSecenek 1 selects Turkish; any other value gives the English texts.
    const bool tr = d_.DilSecenek == 1;
    LBaslik->setText(tr ? QStringLiteral("TEST TAMAMLANDI") : QStringLiteral("TEST COMPLETED"));
    LSonBoy->setText(tr ? QStringLiteral("Son boy") : QStringLiteral("Last length"));
    LSatir1->setText(tr ? QStringLiteral("Numuneyi çıkarıp son boy'u yazın,")
                        : QStringLiteral("Remove the sample and type the last length,"));
    LSatir2->setText(tr ? QStringLiteral("sonra  \"Tamam\" butonunu tıklayın.")
                        : QStringLiteral("then click the \"OK\" button."));
    LOneri->setText(tr ? QStringLiteral("Önerilen boy eğriden hesaplandı (kopmadaki plastik uzama); kırık "
                                        "numunede ölçüp düzeltin.")
                       : QStringLiteral("The proposal is computed from the curve (plastic extension at "
                                        "fracture); measure the broken bar and correct it."));
    // Labels sit at fixed positions without a layout, so each must be resized to its new text or
    // it clips it.
    for (QLabel* l : {LBaslik, LSonBoy, LSatir1, LSatir2})
        l->adjustSize();
    LOneri->adjustSize();

    // The sonBoy flag of the selected test type's page decides whether this test asks for a final
    // length at all.
    const bool boyAlir = SecilenTur(d_).sayfa(tab).sonBoy;
    LOneri->setVisible(boyAlir && !KaynakSayfasi(d_, tab));
    if (KaynakSayfasi(d_, tab)) {
        NSonBoy->setVisible(false);
    } else if (boyAlir) {
        NSonBoy->setVisible(true);
        // The proposal is shown with three decimals and the user's separators, then selected so
        // that typing replaces it.
        NSonBoy->setText(FormatFloat(QStringLiteral("0.000"), LocalSonBoy,
                                     Ayiraclar{d_.DecimalSeparator, d_.ThousandSeparator}));
        NSonBoy->selectAll();
        NSonBoy->setFocus();
    }
}

void TCekmeSonForm::Button1Click() {
    // Reset first so that every early return below leaves the result unconfirmed.
    CekmeSonFormsonuc = false;
    // Only page 1 reads the field; any other page confirms immediately and keeps the proposal in
    // LocalSonBoy.
    if (tab_ != 1) {
        CekmeSonFormsonuc = true;
        accept();
        return;
    }
    const QString metin = NSonBoy->text().trimmed();
    // Blank text keeps the window open without a message.
    if (metin.isEmpty()) return;
    const auto v = StrToFloat(metin, Ayiraclar{d_.DecimalSeparator, d_.ThousandSeparator});
    // A final length is a positive length: 0 or a negative number is as wrong as a word.
    if (!v || !(*v > 0)) {
        dialogs_.Mesaj(d_.DilSecenek == 1 ? QStringLiteral("Geçersiz sayı")
                                          : QStringLiteral("Invalid number"));
        return;
    }
    // A bar does not get shorter by breaking: a final length below the first is a typing slip.
    if (ilkBoy_ > 0 && *v < ilkBoy_) {
        dialogs_.Mesaj(LSonBoy->text() + i18n::NumuneKontrolEtiketleri(2, d_.DilSecenek));
        return;
    }
    // LocalSonBoy is overwritten only here, after both checks have passed.
    LocalSonBoy = *v;
    CekmeSonFormsonuc = true;
    accept();
}

std::optional<double> TCekmeSonForm::Sor(double oneri, int tab, double ilkBoy) {
    // A close by the window frame is no confirmation, whatever the previous showing ended with.
    CekmeSonFormsonuc = false;
    ilkBoy_ = ilkBoy;
    // The proposal must be in LocalSonBoy before FormActivate formats it into the field.
    LocalSonBoy = oneri;
    FormActivate(tab);
    exec();
    if (!CekmeSonFormsonuc) return std::nullopt;
    return LocalSonBoy;
}

} // namespace kts::setup::ui
