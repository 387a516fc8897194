#pragma once
// Whole tests through the test run and the decoder over a pseudo-terminal, with the simulator
// served from a thread of this process: no window, a recording stand-in for it.
#include "link/serial_session.h"
#include "platform/scripted_dialogs.h"
#include "platform/serial_port_qt.h"
#include "run/kosu.h"
#include "sim/pty_server.h"
#include "tests/run/run_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace kts::test {

constexpr double Hiz = 40; // test time runs this much faster than real time
constexpr int SinirMs = 90000;

template <typename F> bool bekle(F kosul, int ms = SinirMs) {
    QElapsedTimer t;
    t.start();
    while (!kosul()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

class Simulator {
public:
    Simulator(const QString& link, sim::ControllerOptions c, double hiz = Hiz) {
        sim::ServerOptions o;
        o.linkPath = link.toStdString();
        o.speed = hiz;
        o.controller = c;
        server_ = std::make_unique<sim::PtyServer>(o);
        std::string hata;
        ok_ = server_->open(&hata);
        EXPECT_TRUE(ok_) << hata;
        if (ok_) thread_ = std::thread([this] { server_->run(stop_); });
    }
    ~Simulator() { durdur(); }
    void durdur() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    bool ok() const { return ok_; }
    // Only after durdur(): the serving thread owns the controller while it runs.
    const sim::PressController& controller() const { return server_->controller(); }

private:
    std::unique_ptr<sim::PtyServer> server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    bool ok_ = false;
};

// The program's side without a window: state, Qt port, session, the run with its decoder.
struct Program {
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::QtSerialPort port;
    platform::ScriptedDialogs dialogs;
    link::SerialSession oturum{*d, port, dialogs};
    runtest::KayitliPencere pencere;
    run::TestKosusu kosu{*d, port, pencere};
    bool bitti = false;

    explicit Program(const QString& link, double hiz = Hiz) {
        d->CfgKayit.CommPort = link;
        oturum.PortAdiniYukle();
        oturum.Button_OpenClick();
        QObject::connect(&kosu, &run::TestKosusu::bitti, [this] { bitti = true; });
        pencere.d = d.get();
        // The hold timer's second at the simulator's speed.
        kosu.setSaniyeMs(std::max(1, int(1000 / hiz)));
    }
    // A set-up slot of the selected type on page `tab`.
    KayitData& kur(int tab, int slot, Byte tip, double cap, double ilkBoy) {
        if (tip == TestTipleri::Hasir_Kaynak) {
            d->Cekme_Calisan.TestTipi = TestTipleri::Hasir_Cekme;
            d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
        } else {
            d->Cekme_Calisan.TestTipi = tip;
        }
        d->Test.Tab = Byte(tab);
        d->Test.Index = Byte(slot);
        KayitData& R = d->KTSKayit[tab][slot];
        R.KayitDolu = KayitKuruldu;
        R.AnmaCapiB = cap;
        R.NumuneCapiB = cap;
        R.NumuneSekli = 1;
        R.KesitB = 3.14159265358979 * cap * cap / 4;
        R.DayanimCarpani = 1;
        R.DayanimBoleni = tip == TestTipleri::TS708_IBOB ? 1 : R.KesitB;
        R.IlkBoy = ilkBoy;
        R.Kirilma = 40;
        R.YuklemeHizi = 10;
        return R;
    }
    bool calistir() {
        if (!kosu.NBaslaClick(d->Test.Tab, d->Test.Index)) return false;
        const bool ok = bekle([this] { return bitti && kosu.durum() == run::KosuDurumu::Bosta; });
        bekle([] { return false; }, 200); // the last command reaches the device
        return ok;
    }
};

} // namespace kts::test
