// The serial session: open/close toggle, port search, the connection label and the port dialog.
#include "link/receive_decoder.h"
#include "link/serial_session.h"
#include "link/ui/com_dialog.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kts;
using namespace kts::link;

namespace {

// A port dialog that runs a script on the state, as the operator would.
struct SenaryoDialogu : PortDialogu {
    // Script run on the state the session passes in. It may set ComDialog_Status and
    // ComDialog_Port, which the session then acts on. When empty, the state goes back unchanged.
    std::function<void(ComDialogDurumu&)> senaryo;
    // Copy of the state as the session handed it over, so tests can check which lists (YedekKutu,
    // NPortKutusu) were offered.
    ComDialogDurumu gorulen;
    int gosterildi = 0;
    // The copy is taken before the script runs, so gorulen holds what the session offered and not
    // what the script changed.
    void Goster(ComDialogDurumu& d) override {
        ++gosterildi;
        gorulen = d;
        if (senaryo) senaryo(d);
    }
};

// Each test starts with three system ports and the scripted dialog, and it records every label
// text and every open/closed state the session reports.
class SessionTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so d, port and dialogs exist before oturum, which is
    // built on them.
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::MemoryPort port;
    platform::ScriptedDialogs dialogs;
    QString etiket;
    QList<bool> durumlar;
    SenaryoDialogu portDialogu;
    // The first callback keeps only the latest label text. The second appends each state, so a
    // test can check the whole sequence of opens and closes.
    SerialSession oturum{*d, port, dialogs,
                         ComDurumGostergesi{[this](const QString& t) { etiket = t; },
                                            [this](bool acik) { durumlar << acik; }}};

    void SetUp() override {
        port.systemPorts = {"ttyS0", "ttyS1", "ttyUSB0"};
        // Set before each test, so BPortAraClick shows the scripted dialog and not a real window.
        oturum.setPortDialogu(&portDialogu);
    }
};

// One session is used for both languages. ttyNONE is not a present port, so opening fails. The
// label then gives the cause, no message box is shown, and the stored name is not replaced.
TEST_F(SessionTest, AnAbsentStoredPortLeavesThePortClosed) {
    for (int dil : {1, 2}) {
        d->DilSecenek = dil;
        d->CfgKayit.CommPort = QStringLiteral("ttyNONE");
        oturum.PortAdiniYukle();
        oturum.Button_OpenClick();
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(etiket, dil == 1 ? QStringLiteral(" Bağlı değil: ttyNONE bulunamadı")
                                   : QStringLiteral(" Not connected: ttyNONE not found"));
        EXPECT_TRUE(dialogs.shown.isEmpty()); // no message box at start
        EXPECT_EQ(d->CfgKayit.CommPort.str(), QStringLiteral("ttyNONE"));
    }
}

// A fresh Definitions has no stored port name, and PortAdiniYukle falls back to COM1.
TEST_F(SessionTest, EmptyStoredNameMeansCom1) {
    oturum.PortAdiniYukle();
    EXPECT_EQ(port.portName(), QStringLiteral("COM1"));
}

TEST_F(SessionTest, OpenCloseToggleAppliesTheLineSettings) {
    d->CfgKayit.CommPort = QStringLiteral("ttyUSB0");
    oturum.PortAdiniYukle();
    // A nonzero count is set here so that clearing it on open can be seen.
    d->RdBuf.ToplamCount = 33;
    oturum.Button_OpenClick();
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(d->RdBuf.ToplamCount, 0); // every open clears the receive ring
    EXPECT_EQ(etiket, QStringLiteral("ttyUSB0 bağlı"));
    oturum.Button_OpenClick();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(etiket, QStringLiteral(" Bağlı değil"));
    // The line settings are checked after a reopen, which shows they are applied on that open too:
    // 9600 baud, 8 data bits, no parity, 1 stop bit, no flow control, DTR on and RTS off.
    oturum.Button_OpenClick();
    ASSERT_TRUE(port.isOpen());
    const platform::LineSettings s = port.settings();
    EXPECT_EQ(s.baudRate, 9600);
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.parity, platform::LineSettings::Parity::None);
    EXPECT_EQ(s.stopBits, 1);
    EXPECT_FALSE(s.hardwareFlow);
    EXPECT_FALSE(s.softwareFlow);
    EXPECT_TRUE(s.dtr);
    EXPECT_FALSE(s.rts);
    // One state report for each change: open, close, open. That makes two opens, matching
    // openCount.
    EXPECT_EQ(durumlar, (QList<bool>{true, false, true}));
    EXPECT_EQ(port.openCount, 2);
}

TEST_F(SessionTest, ALineThatVanishesShowsAsNotConnectedAtOnce) {
    d->CfgKayit.CommPort = QStringLiteral("ttyUSB0");
    oturum.PortAdiniYukle();
    oturum.Button_OpenClick();
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(etiket, QStringLiteral("ttyUSB0 bağlı"));
    // Cleared so that only what the hang-up reports is checked.
    durumlar.clear();
    // A hang-up updates the label and the state at once, inside the call, before any event runs.
    port.hangUp();
    EXPECT_EQ(etiket, QStringLiteral(" Bağlı değil: ttyUSB0 bağlantısı koptu"));
    EXPECT_EQ(durumlar, QList<bool>{false});
    // The message follows once the event that noticed the loss is over.
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Running pending events lets the deferred message box appear.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith(QStringLiteral("Hata: ttyUSB0\rCihazla bağlantı koptu.")))
        << dialogs.shown[0].toStdString();
    // It names the button the window has.
    EXPECT_TRUE(dialogs.shown[0].contains(QStringLiteral("\"Bağlantı noktası\" düğmesiyle")));
    // After the loss the session treats the port as closed, so the toggle opens it instead of
    // closing it.
    oturum.Button_OpenClick(); // the next click opens it again
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(etiket, QStringLiteral("ttyUSB0 bağlı"));
}

// Each failure cause is checked in both languages. In the last case the port is present and
// neither busy nor denied, yet open fails; the expected text still reports it as in use.
TEST_F(SessionTest, APortThatCannotBeOpenedSaysWhyAndIsNotReportedOpen) {
    struct Durum {
        const char* ad;
        std::function<void(platform::MemoryPort&)> hazirla;
        QString tr, en;
    };
    const Durum durumlar_[] = {
        {"missing", [](platform::MemoryPort&) {}, "ttyUSB7 bulunamadı", "ttyUSB7 not found"},
        {"busy",
         [](platform::MemoryPort& p) {
             p.present << "ttyUSB7";
             p.busy << "ttyUSB7";
         },
         "ttyUSB7 başka bir program tarafından kullanılıyor", "ttyUSB7 is in use by another program"},
        {"denied",
         [](platform::MemoryPort& p) {
             p.present << "ttyUSB7";
             p.denied << "ttyUSB7";
         },
         "ttyUSB7 için erişim izni yok", "ttyUSB7: permission denied"},
        {"taken after the probe",
         [](platform::MemoryPort& p) {
             p.present << "ttyUSB7";
             p.failOpen = true;
         },
         "ttyUSB7 başka bir program tarafından kullanılıyor", "ttyUSB7 is in use by another program"},
    };
    for (const Durum& c : durumlar_) {
        for (int dil : {1, 2}) {
            SCOPED_TRACE(std::string(c.ad) + (dil == 1 ? " tr" : " en"));
            // A fresh port and session for each case. The second callback is left empty, so this
            // session reports no state.
            platform::MemoryPort p;
            c.hazirla(p);
            // The fixture's Definitions is shared, so the language set here carries over from one
            // case to the next.
            Definitions& e = *d;
            e.DilSecenek = dil;
            QString yazi;
            SerialSession s(e, p, dialogs, ComDurumGostergesi{[&](const QString& t) { yazi = t; }, {}});
            p.setPortName("ttyUSB7");
            // PortuAc reports failure, and PortHatasi gives the bare cause. Button_OpenClick's
            // label puts " Not connected: " or its Turkish form in front of it.
            EXPECT_FALSE(s.PortuAc());
            EXPECT_FALSE(p.isOpen());
            EXPECT_EQ(s.PortHatasi(), dil == 1 ? c.tr : c.en);
            s.Button_OpenClick();
            EXPECT_EQ(yazi,
                      (dil == 1 ? QStringLiteral(" Bağlı değil: ") : QStringLiteral(" Not connected: ")) +
                          (dil == 1 ? c.tr : c.en));
        }
    }
}

// ttyS1 is offered by the system list, but opening it is denied. The failure goes both to a
// message box prefixed "Hata: " and to the label.
TEST_F(SessionTest, APortChosenInThePortWindowThatCannotBeOpenedIsToldInAMessage) {
    port.denied << "ttyS1";
    portDialogu.senaryo = [](ComDialogDurumu& s) {
        s.ComDialog_Status = true;
        s.ComDialog_Port = QStringLiteral("ttyS1"); // listed a moment ago, refused now
    };
    oturum.BPortAraClick();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Hata: ttyS1 için erişim izni yok")});
    EXPECT_EQ(etiket, QStringLiteral(" Bağlı değil: ttyS1 için erişim izni yok"));
}

// A busy port is still listed in YedekKutu, which holds every system port, but it is left out of
// NPortKutusu, the ports that can be chosen.
TEST_F(SessionTest, ABusyPortIsNeitherOpenedNorOffered) {
    port.busy << "ttyS1";
    port.setPortName("ttyS1");
    oturum.Button_OpenClick();
    EXPECT_FALSE(port.isOpen());
    oturum.BPortAraClick();
    EXPECT_EQ(portDialogu.gorulen.YedekKutu, (QStringList{"ttyS0", "ttyS1", "ttyUSB0"}));
    EXPECT_EQ(portDialogu.gorulen.NPortKutusu, (QStringList{"ttyS0", "ttyUSB0"}));
}

// The same fixture runs both rounds. Each round closes the port and reconnects ttyS0 first, so the
// search always starts connected.
TEST_F(SessionTest, PortSearchWhileConnected) {
    struct Durum {
        const char* ad;
        bool kesilsin; // the operator toggles to "not connected"
        bool acikKalmali;
    };
    for (const Durum& t : {Durum{"left connected", false, true}, Durum{"toggled off", true, false}}) {
        SCOPED_TRACE(t.ad);
        port.close();
        port.setPortName("ttyS0");
        oturum.Button_OpenClick();
        ASSERT_TRUE(port.isOpen());
        // The script checks that the search closed the port before showing the dialog and that it
        // offered ttyS0 as connected. It then either keeps the connection or switches it off.
        portDialogu.senaryo = [&](ComDialogDurumu& s) {
            EXPECT_FALSE(port.isOpen()); // the search closed it
            EXPECT_TRUE(s.ComDialog_Status);
            EXPECT_EQ(s.ComDialog_Port, QStringLiteral("ttyS0"));
            EXPECT_TRUE(s.NPortKutusu.contains("ttyS0"));
            if (t.kesilsin) s.ComDialog_Status = false;
        };
        oturum.BPortAraClick();
        EXPECT_EQ(port.isOpen(), t.acikKalmali);
        EXPECT_EQ(etiket, t.acikKalmali ? QStringLiteral("ttyS0 bağlı") : QStringLiteral(" Bağlı değil"));
    }
}

TEST_F(SessionTest, PortSearchConnectsTheChosenPortAndRemembersIt) {
    // With systemPorts ttyS0, ttyS1, ttyUSB0, index 2 is ttyUSB0. The session opens it and stores
    // it as CommPort.
    portDialogu.senaryo = [](ComDialogDurumu& s) {
        s.ComDialog_Status = true;
        s.ComDialog_Port = s.NPortKutusu.at(2);
    };
    oturum.BPortAraClick();
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portName(), QStringLiteral("ttyUSB0"));
    EXPECT_EQ(d->CfgKayit.CommPort.str(), QStringLiteral("ttyUSB0"));
    EXPECT_EQ(etiket, QStringLiteral("ttyUSB0 bağlı"));
}

// With no ports listed, the script confirms with an empty name. The error goes to both the label
// and a message box.
TEST_F(SessionTest, ConnectingWithAnEmptyListFails) {
    port.systemPorts.clear();
    portDialogu.senaryo = [](ComDialogDurumu& s) {
        EXPECT_TRUE(s.NPortKutusu.isEmpty());
        s.ComDialog_Status = true;
        s.ComDialog_Port = QString();
    };
    oturum.BPortAraClick();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(etiket, QStringLiteral(" Bağlı değil: Port adı boş"));
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Hata: Port adı boş")});
}

// The current port name is appended to the system ports when it is not one of them. ttyS1 is
// already listed, so nothing is added the second time.
TEST_F(SessionTest, ADevicePathIsOfferedAlongTheSystemPorts) {
    const QString yol = QStringLiteral("/home/lab/kts812/press");
    port.present << yol;
    port.setPortName(yol);
    EXPECT_EQ(oturum.YedekKutu(), (QStringList{"ttyS0", "ttyS1", "ttyUSB0", yol}));
    port.setPortName("ttyS1");
    EXPECT_EQ(oturum.YedekKutu(), (QStringList{"ttyS0", "ttyS1", "ttyUSB0"}));
}

// The simulator link is appended no matter which port is current. It appears among the choosable
// ports only while it is present.
TEST_F(SessionTest, TheSimulatorsLinkIsOfferedWhateverPortWasChosen) {
    const QString link = QStringLiteral("/run/user/1000/kts812-press");
    oturum.setSimulatorLink(link);
    port.present << link;
    // The operator had moved to another port and closed the program: the link is still offered.
    port.setPortName("ttyS1");
    oturum.BPortAraClick();
    EXPECT_EQ(portDialogu.gorulen.YedekKutu, (QStringList{"ttyS0", "ttyS1", "ttyUSB0", link}));
    EXPECT_TRUE(portDialogu.gorulen.NPortKutusu.contains(link));
    // While the simulator is not running its link is not offered (the probe fails).
    port.present.remove(link);
    oturum.BPortAraClick();
    EXPECT_FALSE(portDialogu.gorulen.NPortKutusu.contains(link));
}

// 61 characters are opened in full, but only the first 50 are stored in the configuration.
TEST_F(SessionTest, LongPortNameIsCutAt50InTheConfiguration) {
    const QString uzun = "/" + QString(60, u'p');
    port.present << uzun;
    port.setPortName(uzun);
    oturum.Button_OpenClick();
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(d->CfgKayit.CommPort.str(), uzun.left(50));
}

// --- the window

class ComDialogTest : public ::testing::Test {
protected:
    // Each window test builds a fresh TComDialog on its own Definitions.
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
};

// Runs for both languages. The fixed geometry is checked, and the YedekKutu list stays hidden.
TEST_F(ComDialogTest, LayoutAndCaptions) {
    for (int dil : {1, 2}) {
        d->DilSecenek = dil;
        TComDialog w(*d);
        EXPECT_EQ(w.size(), QSize(300, 150));
        EXPECT_TRUE(w.YedekKutu->isHidden());
        EXPECT_EQ(w.NPortKutusu->geometry().topLeft(), QPoint(100, 40));
        EXPECT_EQ(w.NPortKutusu->width(), 100);
        EXPECT_EQ(w.PKesBaglan->geometry().topLeft(), QPoint(70, 90));
        EXPECT_EQ(w.PTamam->geometry().topLeft(), QPoint(160, 90));
        // YedekKutu gets a, b, c; NPortKutusu gets a, c; the port is c; status is connected.
        // FormActivate selects c, labels the button as disconnect and disables the list.
        w.yukle(ComDialogDurumu{{"a", "b", "c"}, {"a", "c"}, "c", true});
        w.FormActivate();
        EXPECT_EQ(w.windowTitle(),
                  dil == 1 ? QStringLiteral("Haberleşme seri port") : QStringLiteral("Communication port"));
        EXPECT_EQ(w.NPortKutusu->currentText(), QStringLiteral("c"));
        EXPECT_EQ(w.PKesBaglan->text(), dil == 1 ? QStringLiteral("Kes") : QStringLiteral("Disconnect"));
        EXPECT_EQ(w.PTamam->text(), dil == 1 ? QStringLiteral("Tamam") : QStringLiteral("Ok"));
        EXPECT_FALSE(w.NPortKutusu->isEnabled());
        EXPECT_EQ(w.YedekKutu->count(), 3);
    }
}

// The box, and the width of its drop-down list, grow to fit the longest name. The tooltip repeats
// the selected name.
TEST_F(ComDialogTest, ALongDevicePathCanBeReadInFull) {
    TComDialog w(*d);
    const QString yol = QStringLiteral("/home/laboratuvar/kts812/press");
    w.yukle(ComDialogDurumu{{}, {"ttyS0", yol}, yol, false});
    w.FormActivate();
    // The box grows with the name, so the whole path is read without opening the list.
    EXPECT_GT(w.NPortKutusu->width(), QFontMetrics(w.NPortKutusu->font()).horizontalAdvance(yol));
    EXPECT_GE(w.width(), w.NPortKutusu->geometry().right());
    EXPECT_GT(w.NPortKutusu->view()->minimumWidth(),
              QFontMetrics(w.NPortKutusu->view()->font()).horizontalAdvance(yol));
    EXPECT_EQ(w.NPortKutusu->toolTip(), w.NPortKutusu->currentText());
}

// The stored name ttyX is not listed, so the first entry is selected. While disconnected the
// button reads Bağlan and the list can be changed. The toggle takes the name selected in the list.
TEST_F(ComDialogTest, ToggleTakesTheListedName) {
    TComDialog w(*d);
    w.yukle(ComDialogDurumu{{}, {"ttyS0", "ttyS1"}, "ttyX", false});
    w.FormActivate();
    EXPECT_EQ(w.NPortKutusu->currentText(), QStringLiteral("ttyS0")); // none equal: the first
    EXPECT_EQ(w.PKesBaglan->text(), QStringLiteral("Bağlan"));
    EXPECT_TRUE(w.NPortKutusu->isEnabled());
    w.NPortKutusu->setCurrentIndex(1);
    w.PKesBaglanClick();
    EXPECT_TRUE(w.durum().ComDialog_Status);
    EXPECT_EQ(w.durum().ComDialog_Port, QStringLiteral("ttyS1"));
    EXPECT_EQ(w.PKesBaglan->text(), QStringLiteral("Kes"));
    EXPECT_FALSE(w.NPortKutusu->isEnabled());
    w.PKesBaglanClick();
    EXPECT_FALSE(w.durum().ComDialog_Status);
    EXPECT_EQ(w.PKesBaglan->text(), QStringLiteral("Bağlan"));

    // Enter in the shown window, in the list or on a button, toggles nothing.
    w.show();
    for (QWidget* odak : {static_cast<QWidget*>(w.NPortKutusu), static_cast<QWidget*>(w.PKesBaglan)}) {
        odak->setFocus();
        QTest::keyClick(odak, Qt::Key_Return);
        EXPECT_FALSE(w.durum().ComDialog_Status);
    }
}

// Uses the real window through the session. The zero timer fires once the modal show starts its
// event loop, then selects ttyS1, connects and presses OK.
TEST_F(ComDialogTest, ModalShowThroughTheSession) {
    platform::MemoryPort port;
    platform::ScriptedDialogs dialogs;
    port.systemPorts = {"ttyS0", "ttyS1"};
    SerialSession oturum(*d, port, dialogs);
    TComDialog w(*d);
    oturum.setPortDialogu(&w);
    QTimer::singleShot(0, &w, [&] {
        w.NPortKutusu->setCurrentIndex(1);
        w.PKesBaglan->click();
        w.PTamam->click();
    });
    oturum.BPortAraClick();
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portName(), QStringLiteral("ttyS1"));
}

} // namespace
