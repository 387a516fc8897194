#include "link/serial_session.h"

#include "i18n/labels.h"
#include "link/receive_decoder.h"

namespace kts::link {

SerialSession::SerialSession(Definitions& d, platform::SerialPort& port, platform::Dialogs& dialogs,
                             ComDurumGostergesi gosterge)
    : d_(d), port_(port), dialogs_(dialogs), gosterge_(std::move(gosterge)) {
    kapanma_ = QObject::connect(&port_, &platform::SerialPort::lineLost, [this] {
        if (gosterge_.PortDurumu) gosterge_.PortDurumu(false);
        ComMesajYaz();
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

bool SerialSession::PortuAc() {
    if (!port_.probe(port_.portName())) return false;
    // The probe succeeded a moment ago; the open itself may still fail (the port vanished or was
    // taken in between): the port then stays closed and the label says so.
    if (port_.open(platform::LineSettings{})) ClearComBuf();
    return true;
}

void SerialSession::Button_OpenClick() {
    if (port_.isOpen()) {
        port_.close();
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
    }
    if (gosterge_.LCommLabel) gosterge_.LCommLabel(text);
}

QStringList SerialSession::YedekKutu() const {
    QStringList list = port_.availablePorts();
    const QString ad = port_.portName();
    if (ad.startsWith(u'/') && !list.contains(ad)) list << ad;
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
    }
    ComMesajYaz();
}

} // namespace kts::link
