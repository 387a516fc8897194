// Whole tests over a pseudo-terminal: the press simulator on one end; the Qt serial port, the
// serial session, the command frames and the receive decoder on the other.
#include "link/command_frames.h"
#include "link/frame_codec.h"
#include "link/receive_decoder.h"
#include "link/serial_session.h"
#include "platform/scripted_dialogs.h"
#include "platform/serial_port_qt.h"
#include "sim/pty_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

using namespace kts;
using namespace kts::link;

namespace {

// Generous limits: the machine may be busy with other builds. A test of about 110 s of test time
// runs in about 3 s at speed 40.
constexpr int SpeedFactor = 40;
constexpr int TestLimitMs = 90000;

struct Kaydedici : CerceveHedefi {
    std::vector<Cerceve> frames;
    bool bitti = false;
    void CerceveGeldi(const Cerceve& c) override {
        frames.push_back(c);
        if (c.DataType == VeriTipleri::TestBitti || c.DataType == VeriTipleri::CihazDurdu) bitti = true;
    }
};

// Processes Qt events until `done` holds or the time is up.
template <typename F> bool waitFor(F done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// The program's side: the state, the port, the session and the decoder, wired as the main window
// wires them.
struct ProgramSide {
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::QtSerialPort port;
    platform::ScriptedDialogs dialogs;
    QString etiket;
    SerialSession oturum{*d, port, dialogs, ComDurumGostergesi{[this](const QString& t) { etiket = t; }, {}}};
    Kaydedici hedef;
    AlimCozucu cozucu{*d, &hedef};

    ProgramSide() {
        QObject::connect(&port, &platform::SerialPort::RxChar,
                         [this](int n) { cozucu.ComPortRxChar(port, n); });
    }
    bool connect(const QString& path) {
        d->CfgKayit.CommPort = path;
        oturum.PortAdiniYukle();
        oturum.Button_OpenClick();
        return port.isOpen();
    }
    // A TS 708 tension test of a 12 mm bar, 500 mm gauge length, in slot 1.
    void startTension() {
        d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
        KayitData& R = d->KTSKayit[1][1];
        R.AnmaCapiB = 12;
        R.IlkBoy = 500;
        R.NumuneSekli = 1;
        R.YuklemeHizi = 10;
        R.Kirilma = 40;
        R.DayanimCarpani = 1;
        R.DayanimBoleni = 113.1;
        ASSERT_TRUE(V2_BaslatmaVerisiGonder(*d, port, 1, 1));
    }
};

// Checks one whole tension test as it arrived: the start report first, the completion report
// last, the samples numbered 1, 2, 3 ... in order, missing only the ones in `mayMiss`.
void checkWholeTest(const std::vector<Cerceve>& f, const std::set<int>& mayMiss) {
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f.front().DataType, VeriTipleri::TestBasladi);
    EXPECT_EQ(f.front().Kanal1, 600000);
    ASSERT_EQ(f.back().DataType, VeriTipleri::TestBitti);
    int beklenen = 1, enBuyuk = 0, eksik = 0;
    for (std::size_t i = 1; i + 1 < f.size(); ++i) {
        ASSERT_EQ(f[i].DataType, VeriTipleri::Ornek) << i;
        const int no = int(f[i].DataWord);
        while (beklenen < no) {
            EXPECT_TRUE(mayMiss.count(beklenen)) << "sample " << beklenen << " is missing";
            ++beklenen;
            ++eksik;
        }
        ASSERT_EQ(no, beklenen) << "out of order";
        ++beklenen;
        enBuyuk = std::max(enBuyuk, f[i].Kanal1);
    }
    EXPECT_GT(beklenen, 900); // about 1100 samples in a 12 mm bar test at 10 per second
    EXPECT_EQ(eksik, int(mayMiss.size()));
    EXPECT_NEAR(f.back().Kanal1, 60000, 3500);
    if (mayMiss.empty()) {
        EXPECT_EQ(f.back().Kanal1, enBuyuk);
    } else {
        EXPECT_GE(f.back().Kanal1, enBuyuk);
    }
}

class SimProcessTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SimProcessTest, AWholeTensionTestArrivesInOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("press"));
    QProcess sim;
    QStringList args{"--link", link, "--speed", QString::number(SpeedFactor), "--seed", "42"};
    const QString faults = QString::fromLatin1(GetParam());
    if (!faults.isEmpty()) args << "--faults" << faults;
    sim.start(QStringLiteral(KTS_PRESS_SIM), args);
    ASSERT_TRUE(sim.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return sim.canReadLine(); }, 20000))
        << sim.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(sim.readLine()).trimmed(), link);
    ASSERT_TRUE(QFileInfo(link).isSymLink());

    ProgramSide p;
    ASSERT_TRUE(p.connect(link)) << p.port.errorString().toStdString();
    EXPECT_EQ(p.etiket, link + QStringLiteral(" bağlı"));
    EXPECT_EQ(p.d->CfgKayit.CommPort.str(), link.left(50));
    p.startTension();
    ASSERT_TRUE(waitFor([&] { return p.hedef.bitti; }, TestLimitMs)) << p.hedef.frames.size() << " frames";
    EXPECT_EQ(DurKomutu(*p.d, p.port).written, 17);
    waitFor([] { return false; }, 100); // let the stop reach the line

    sim.terminate(); // SIGTERM: the simulator removes its link and ends
    ASSERT_TRUE(sim.waitForFinished(20000));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(link));
    EXPECT_FALSE(QFileInfo(link).isSymLink());

    // The simulator names the samples it damaged on purpose; only those may be missing.
    std::set<int> bozuk;
    const QString log = QString::fromLocal8Bit(sim.readAllStandardError());
    static const QRegularExpression re(QStringLiteral("sample (\\d+) sent with a bad checksum"));
    for (auto it = re.globalMatch(log); it.hasNext();)
        bozuk.insert(it.next().captured(1).toInt());
    EXPECT_EQ(!bozuk.empty(), faults.contains(QStringLiteral("badsum")));
    checkWholeTest(p.hedef.frames, bozuk);
    EXPECT_EQ(p.cozucu.HataliCerceve() >= bozuk.size(), true);
    if (!faults.contains(QStringLiteral("noise")) && !faults.contains(QStringLiteral("badsum"))) {
        EXPECT_EQ(p.cozucu.HataliCerceve(), 0u);
    }
    p.port.close();
}

INSTANTIATE_TEST_SUITE_P(Faults, SimProcessTest,
                         ::testing::Values("", "split", "burst", "noise", "split,burst,noise", "badsum=15",
                                           "split,burst,noise,badsum=15"),
                         [](const auto& info) {
                             std::string n = info.param[0] ? info.param : "none";
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The simulator library served from a thread of this process.
class InProcessSim {
public:
    explicit InProcessSim(const QString& link, const char* faults = "", double speed = SpeedFactor) {
        sim::ServerOptions o;
        o.linkPath = link.toStdString();
        o.speed = speed;
        o.controller.seed = 3;
        EXPECT_TRUE(sim::parseFaults(faults, o.controller.faults));
        server_ = std::make_unique<sim::PtyServer>(o);
        std::string error;
        ok_ = server_->open(&error);
        EXPECT_TRUE(ok_) << error;
        if (ok_) thread_ = std::thread([this] { server_->run(stop_); });
    }
    ~InProcessSim() { stop(); }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    bool ok() const { return ok_; }
    sim::PtyServer& server() { return *server_; }

private:
    std::unique_ptr<sim::PtyServer> server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    bool ok_ = false;
};

TEST(InProcessSimTest, ProbeListAndBusyPort) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press-probe"));
    InProcessSim sim(link);
    ASSERT_TRUE(sim.ok());
    ProgramSide p;
    p.port.setPortName(link);
    EXPECT_TRUE(p.port.probe(link));
    EXPECT_TRUE(p.oturum.YedekKutu().contains(link)); // the system lists no pseudo-terminals
    ASSERT_TRUE(p.connect(link));
    EXPECT_EQ(p.port.settings(), platform::LineSettings{});
    // What reached the terminal: 9600 baud, 8 data bits, no parity, 1 stop bit, no flow control.
    const std::optional<termios> t = sim.server().lineSettings();
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(cfgetospeed(&*t), speed_t(B9600));
    EXPECT_EQ(cfgetispeed(&*t), speed_t(B9600));
    EXPECT_EQ(t->c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t->c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    EXPECT_EQ(t->c_iflag & (IXON | IXOFF | IXANY), tcflag_t(0));
    platform::QtSerialPort other;
    EXPECT_EQ(other.probe(link).error, platform::OpenError::Busy); // held by us
    other.setPortName(link);
    const platform::OpenResult acma = other.open({});
    EXPECT_EQ(acma.error, platform::OpenError::Busy) << acma.text.toStdString();
    p.oturum.Button_OpenClick(); // closes
    EXPECT_FALSE(p.port.isOpen());
    EXPECT_EQ(other.probe(link).error, platform::OpenError::None);
    const platform::OpenResult yok = p.port.probe(dir.filePath(QStringLiteral("nothing-here")));
    EXPECT_EQ(yok.error, platform::OpenError::NotFound) << yok.text.toStdString();
}

TEST(InProcessSimTest, StopTareAndReleaseReachTheDevice) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press-cmd"));
    InProcessSim sim(link);
    ASSERT_TRUE(sim.ok());
    ProgramSide p;
    ASSERT_TRUE(p.connect(link));
    EXPECT_EQ(NDaraClick(*p.d, p.port).written, 17);
    p.startTension();
    ASSERT_TRUE(waitFor([&] { return p.hedef.frames.size() > 50; }, TestLimitMs));
    EXPECT_EQ(DurKomutu(*p.d, p.port).written, 17);
    EXPECT_EQ(PistonCoz(*p.d, p.port).written, 17);
    waitFor([] { return false; }, 300);
    const std::size_t n = p.hedef.frames.size();
    waitFor([] { return false; }, 300);
    EXPECT_EQ(p.hedef.frames.size(), n); // the device went quiet
    sim.stop();
    const auto& s = sim.server().controller().stats();
    EXPECT_EQ(s.tares, 1);
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(s.stops, 1);
    EXPECT_EQ(s.releases, 1);
    EXPECT_EQ(s.ignored, 0);
    EXPECT_EQ(sim.server().controller().state(), sim::PressController::State::Idle);
    // The tare zeroed the load cell: the first samples are pure elastic load.
    ASSERT_GT(p.hedef.frames.size(), 2u);
    EXPECT_NEAR(p.hedef.frames[1].Kanal1, 10 * 113.1 * 0.1, 15);
}

TEST(InProcessSimTest, BurstsGatherSeveralFramesAtTheDefaultSpeed) {
    // At 10 samples a second in real time, frames come 100 ms apart; a burst still sends several
    // of them in one write, so single receive events carry more than one frame.
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press-burst"));
    InProcessSim sim(link, "burst", 1);
    ASSERT_TRUE(sim.ok());
    ProgramSide p;
    int cokluOlay = 0;
    std::size_t onceki = 0;
    QObject::connect(&p.port, &platform::SerialPort::RxChar, [&](int) {
        // Runs after the decoder's own handler: the frames of this event were just added.
        if (p.hedef.frames.size() >= onceki + 2) ++cokluOlay;
        onceki = p.hedef.frames.size();
    });
    ASSERT_TRUE(p.connect(link));
    p.startTension();
    ASSERT_TRUE(waitFor([&] { return p.hedef.frames.size() >= 30; }, TestLimitMs));
    EXPECT_GE(cokluOlay, 3) << p.hedef.frames.size() << " frames";
}

TEST(InProcessSimTest, AHungUpLineClosesThePort) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press-hangup"));
    InProcessSim sim(link, "hangup=30");
    ASSERT_TRUE(sim.ok());
    ProgramSide p;
    ASSERT_TRUE(p.connect(link));
    p.startTension();
    ASSERT_TRUE(waitFor([&] { return !p.port.isOpen(); }, TestLimitMs));
    // The label did not wait for a click, and a message follows.
    EXPECT_EQ(p.etiket, QStringLiteral(" Bağlı değil: ") + link + QStringLiteral(" bağlantısı koptu"));
    ASSERT_TRUE(waitFor([&] { return !p.dialogs.shown.isEmpty(); }, TestLimitMs));
    EXPECT_TRUE(p.dialogs.shown.first().startsWith(QStringLiteral("Hata: ") + link + QStringLiteral("\rCihazla")));
    p.etiket.clear();
    sim.stop();
    EXPECT_TRUE(sim.server().hungUp());
    EXPECT_FALSE(QFileInfo(link).isSymLink()); // the link went with the line
    // Every sample up to the hang-up arrived.
    ASSERT_FALSE(p.hedef.frames.empty());
    EXPECT_EQ(p.hedef.frames.back().DataWord, 30u);
    // The next open attempt finds nothing, and the label says so.
    p.oturum.Button_OpenClick();
    EXPECT_FALSE(p.port.isOpen());
    EXPECT_EQ(p.etiket, QStringLiteral(" Bağlı değil: ") + link + QStringLiteral(" bulunamadı"));
}

TEST(InProcessSimTest, AProgramThatLeftMidTestFindsNoStaleFramesLater) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press-stale"));
    InProcessSim sim(link, "", 200); // the whole test takes about half a second
    ASSERT_TRUE(sim.ok());
    {
        ProgramSide p;
        ASSERT_TRUE(p.connect(link));
        p.startTension();
        ASSERT_TRUE(waitFor([&] { return p.hedef.frames.size() > 20; }, TestLimitMs));
        p.port.close(); // the program goes away; the device finishes its test into the void
    }
    waitFor([] { return false; }, 4500);
    ProgramSide q;
    ASSERT_TRUE(q.connect(link));
    waitFor([] { return false; }, 500);
    EXPECT_TRUE(q.hedef.frames.empty()) << q.hedef.frames.size() << " stale frames";
}

} // namespace
