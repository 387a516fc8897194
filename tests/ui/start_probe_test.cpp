// The first-frame probe of the start-up benchmarks: it answers once, after the window and its
// children have been painted, never before the window is shown.
#include "app/testhooks/start_probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Boyanan : QWidget {
    int boyamalar = 0;
    void paintEvent(QPaintEvent*) override { ++boyamalar; }
};

TEST(FirstShowProbe, AnswersOnceAfterTheFirstFrameOfTheWindowAndItsChildren) {
    QWidget pencere;
    auto* cocuk = new Boyanan;
    (new QVBoxLayout(&pencere))->addWidget(cocuk);
    QWidget baska; // another window's paints are not this window's frame
    int cevaplar = 0, cocukBoyamasi = -1;
    new kts::app::ui::FirstShowProbe(pencere, [&] {
        ++cevaplar;
        cocukBoyamasi = cocuk->boyamalar;
    });
    baska.show();
    QApplication::processEvents();
    baska.repaint();
    QApplication::processEvents();
    EXPECT_EQ(cevaplar, 0) << "answered before the window was shown";

    pencere.resize(200, 100);
    pencere.show();
    QElapsedTimer t;
    t.start();
    while (cevaplar == 0 && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(cevaplar, 1);
    EXPECT_GE(cocukBoyamasi, 1) << "answered before the child was painted";

    pencere.repaint();
    pencere.hide();
    pencere.show();
    QApplication::processEvents();
    EXPECT_EQ(cevaplar, 1) << "answered again";
}

TEST(FirstShowProbe, ProcessFiguresAreThoseOfARunningProcess) {
    const kts::app::ui::ProcessFigures f = kts::app::ui::CurrentProcessFigures();
    EXPECT_GT(f.cpuMs, 0);
    EXPECT_GT(f.rssKb, 1000);
    EXPECT_GE(f.hwmKb, f.rssKb);
}

} // namespace
