#include "i18n/ui/about_box.h"

#include "platform/ui/fonts.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace kts::i18n {
namespace {

constexpr int kGenislik = 500;

// The program's picture: a force-extension curve over a grid, with the program's name.
QPixmap ProgramResmi() {
    QPixmap pm(160, 100);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 100);
    g.setColorAt(0, QColor(235, 241, 250));
    g.setColorAt(1, QColor(200, 214, 235));
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor(160, 175, 200), 1, Qt::DotLine));
    for (int x = 20; x < 160; x += 20)
        p.drawLine(x, 8, x, 92);
    for (int y = 12; y < 100; y += 20)
        p.drawLine(8, y, 152, y);
    QPainterPath c;
    c.moveTo(12, 90);
    c.lineTo(30, 40);
    c.lineTo(40, 38);
    c.cubicTo(70, 18, 110, 14, 128, 24);
    c.cubicTo(136, 30, 142, 50, 146, 66);
    p.setPen(QPen(QColor(200, 20, 20), 3));
    p.drawPath(c);
    p.setPen(QPen(QColor(30, 50, 110)));
    p.setFont(platform::ui::Tahoma(18, true));
    p.drawText(QRect(0, 62, 120, 30), Qt::AlignCenter, QStringLiteral("KTS812"));
    p.setPen(QPen(QColor(90, 100, 120), 1));
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

// Left of a label centred on `genislik`; a line longer than the box wraps within it instead.
void Ortala(QLabel* l, int genislik, int sol) {
    l->setWordWrap(false);
    l->setMinimumWidth(0);
    l->setMaximumWidth(QWIDGETSIZE_MAX);
    l->adjustSize();
    if (sol >= 0 && sol + l->width() <= genislik) {
        l->move(sol, l->y());
        return;
    }
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setFixedWidth(genislik - 20);
    l->adjustSize();
    l->move(10, l->y());
}

} // namespace

TAboutBox::TAboutBox(const Definitions& d, QWidget* parent) : QDialog(parent), d_(d) {
    setWindowTitle(QStringLiteral("Hakkında"));
    setFont(platform::ui::MsSansSerif(11));
    setFixedSize(kGenislik, 350);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(0, 5, kGenislik, 250);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(170, 15, 160, 100);
    ProgramIcon->setPixmap(ProgramResmi());

    auto label = [this](int top, int px) {
        auto* l = new QLabel(Panel1);
        l->setFont(platform::ui::MsSansSerif(px));
        l->move(0, top);
        return l;
    };
    Version = label(120, 11);
    ProductName = label(135, 11);
    LMail = label(150, 11);
    Label1 = label(170, 13);
    Label2 = label(210, 13);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    OKButton->resize(75, 25);
    OKButton->move(0, 275);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::FormShow() {
    const QFontMetrics fm(font());
    const int kutu = width();
    const int panel = Panel1->width();

    Version->setText(QString::fromLatin1(ProgramKimligi));
    Ortala(Version, kutu, kutu / 2 - fm.horizontalAdvance(Version->text()) / 2);
    LMail->setText(QString::fromLatin1(IletisimAdresi));
    Ortala(LMail, kutu, kutu / 2 - fm.horizontalAdvance(LMail->text()) / 2);

    const bool tr = d_.DilSecenek == 1;
    ProductName->setText(tr ? QStringLiteral("Çelik çekme, hasır kaynak test programı")
                            : QStringLiteral("Steel tension, Steel mesh welding test program"));
    Label1->setText(tr ? QStringLiteral("KTS812 programı kullanıcının verdiği bilgilere göre sonuç üretir.")
                       : QStringLiteral("The KTS812 program produces results according to the information "
                                        "provided by the user."));
    Label2->setText(
        tr ? QStringLiteral("Bilgilerin doğruluğu kullanıcının sorumluluğundadır.")
           : QStringLiteral("The accuracy of the informations is the responsibility of the user."));
    Ortala(ProductName, panel, panel / 2 - fm.horizontalAdvance(ProductName->text()) / 2);
    // These sit left of the centre by three tenths of their half width.
    auto solda = [&](int w) { return panel / 2 - ((w / 2) * 13) / 10; };
    Ortala(Label1, panel, solda(fm.horizontalAdvance(Label1->text())));
    Ortala(Label2, panel, solda(fm.horizontalAdvance(Label2->text())));
    OKButton->move(solda(OKButton->width()), OKButton->y());

    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.center() - rect().center());
    }
}

void TAboutBox::showEvent(QShowEvent* e) {
    FormShow();
    QDialog::showEvent(e);
}

} // namespace kts::i18n
