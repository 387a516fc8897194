#include "link/serial_session.h"

#include "i18n/labels.h"
#include "link/receive_decoder.h"
#include "platform/dialogs.h"

#include <QTimer>

namespace kts::link {

namespace {

QString dilde(const Definitions& d, const QString& tr, const QString& en) {
    return d.DilSecenek == 2 ? en : tr;
}

} // namespace

QString AcilmamaNedeni(int dil, const platform::OpenResult& sonuc, const QString& ad) {
    const auto dilde = [dil](const QString& tr, const QString& en) { return dil == 2 ? en : tr; };
    const QString kim =
        ad.isEmpty() ? dilde(QStringLiteral("Port adı boş"), QStringLiteral("No port name")) : ad;
    switch (sonuc.error) {
    case platform::OpenError::NotFound:
        return ad.isEmpty() ? kim : kim + dilde(QStringLiteral(" bulunamadı"), QStringLiteral(" not found"));
    case platform::OpenError::Busy:
        return kim + dilde(QStringLiteral(" başka bir program tarafından kullanılıyor"),
                           QStringLiteral(" is in use by another program"));
    case platform::OpenError::PermissionDenied:
        return kim + dilde(QStringLiteral(" için erişim izni yok"), QStringLiteral(": permission denied"));
    case platform::OpenError::Other:
    case platform::OpenError::None:
        break;
    }
    const QString& metin = sonuc.text;
    return kim + dilde(QStringLiteral(" açılamadı"), QStringLiteral(" cannot be opened")) +
           (metin.isEmpty() ? QString() : QStringLiteral(": ") + metin);
}

SerialSession::SerialSession(Definitions& d, platform::SerialPort& port, platform::Dialogs& dialogs,
                             ComDurumGostergesi gosterge)
    : d_(d), port_(port), dialogs_(dialogs), gosterge_(std::move(gosterge)) {
    kapanma_ = QObject::connect(&port_, &platform::SerialPort::lineLost, [this] {
        if (gosterge_.PortDurumu) gosterge_.PortDurumu(false);
        const QString ad = port_.portName();
        portHatasi_ =
            ad + dilde(d_, QStringLiteral(" bağlantısı koptu"), QStringLiteral(": the line was lost"));
        ComMesajYaz();
        // The operator may be looking elsewhere: a message says it too. It is shown after the
        // current event (a receive event or a run handler may be on the stack).
        QTimer::singleShot(0, &baglam_, [this, ad] {
            // What the loss did to a running test is said in the same message, not in a second one.
            const QString ek = hatKopmaEki_ ? hatKopmaEki_() : QString();
            dialogs_.Hata(
                dilde(d_,
                      ad + QStringLiteral("\rCihazla bağlantı koptu.\rKabloyu ve cihazı kontrol edip "
                                          "\"Bağlantı noktası\" düğmesiyle yeniden bağlanın."),
                      ad + QStringLiteral("\rThe line to the press was lost.\rCheck the cable and the "
                                          "press, then connect again with the \"Communication port\" "
                                          "button.")) +
                (ek.isEmpty() ? QString() : QStringLiteral("\r") + ek));
        });
    });
}

SerialSession::~SerialSession() {
    QObject::disconnect(kapanma_);
}

void SerialSession::PortAdiniYukle() {
    const QString ad = d_.CfgKayit.CommPort.str();
    port_.setPortName(ad.isEmpty() ? QStringLiteral("COM1") : ad);
}

void SerialSession::ClearComBuf() {
    link::ClearComBuf(d_.RdBuf);
}

platform::OpenResult SerialSession::PortuAc() {
    portHatasi_.clear();
    // The probe succeeded a moment ago; the open itself may still fail (the port vanished or was
    // taken in between): the port then stays closed and the label says why.
    platform::OpenResult sonuc = port_.probe(port_.portName());
    if (sonuc) sonuc = port_.open(platform::LineSettings{});
    if (!sonuc) {
        portHatasi_ = AcilmamaNedeni(d_.DilSecenek, sonuc, port_.portName());
        return sonuc;
    }
    ClearComBuf();
    return sonuc;
}

void SerialSession::Button_OpenClick() {
    if (port_.isOpen()) {
        port_.close();
        portHatasi_.clear();
    } else {
        PortuAc();
    }
    if (gosterge_.PortDurumu) gosterge_.PortDurumu(port_.isOpen());
    ComMesajYaz();
}

void SerialSession::ComMesajYaz() {
    QString text;
    if (port_.isOpen()) {
        text = port_.portName() + i18n::MainFormEtiketleri(62, d_.DilSecenek);
        d_.CfgKayit.CommPort = port_.portName(); // cut to 50 characters
    } else {
        text = i18n::MainFormEtiketleri(63, d_.DilSecenek);
        if (!portHatasi_.isEmpty()) text += QStringLiteral(": ") + portHatasi_;
    }
    if (gosterge_.LCommLabel) gosterge_.LCommLabel(text);
}

QStringList SerialSession::YedekKutu() const {
    QStringList list = port_.availablePorts();
    const QString ad = port_.portName();
    if (ad.startsWith(u'/') && !list.contains(ad)) list << ad;
    if (!simulatorLink_.isEmpty() && !list.contains(simulatorLink_)) list << simulatorLink_;
    return list;
}

void SerialSession::BPortAraClick() {
    dialogDurumu_ = ComDialogDurumu{};
    dialogDurumu_.ComDialog_Port = port_.portName();
    dialogDurumu_.ComDialog_Status = port_.isOpen();
    if (port_.isOpen()) {
        port_.close();
        if (gosterge_.PortDurumu) gosterge_.PortDurumu(false);
    }
    // Ports that are busy or absent are not offered.
    dialogDurumu_.YedekKutu = YedekKutu();
    for (const QString& ad : dialogDurumu_.YedekKutu)
        if (port_.probe(ad)) dialogDurumu_.NPortKutusu << ad;
    if (portDialogu_) portDialogu_->Goster(dialogDurumu_);
    if (dialogDurumu_.ComDialog_Status) {
        port_.setPortName(dialogDurumu_.ComDialog_Port);
        Button_OpenClick(); // the port is closed here, so this opens it
        // The operator asked for this port: a failure is told, not only written in the label.
        if (!port_.isOpen()) dialogs_.Hata(portHatasi_);
    } else {
        portHatasi_.clear();
    }
    ComMesajYaz();
}

} // namespace kts::link
