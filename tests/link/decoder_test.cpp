// Receive decoding: frames out of the ring, checksum, payload, dispatch and the nut-test queue.
#include "link/frame_codec.h"
#include "link/receive_decoder.h"
#include "model/test_types.h"
#include "platform/memory_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace kts;
using namespace kts::link;

namespace {

constexpr char Ornek43[] = ":1202000100000FA000002710000000000000000054";

struct Kaydedici : CerceveHedefi {
    std::vector<Cerceve> gelenler;
    std::function<void(const Cerceve&)> ek; // runs inside the handler
    void CerceveGeldi(const Cerceve& c) override {
        gelenler.push_back(c);
        if (ek) ek(c);
    }
};

std::string ornekCerceve(std::uint16_t no, std::int32_t kuvvet, std::int32_t uzama = 0,
                         std::uint8_t tip = 2) {
    const auto b = packSample(no, kuvvet, uzama, 0, 0);
    return buildFrame(tip, b.data(), b.size());
}

class DecoderTest : public ::testing::Test {
protected:
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    Kaydedici hedef;
    AlimCozucu cozucu{*d, &hedef};

    int al(const std::string& s) { return cozucu.Al(s.data(), s.size()); }
};

TEST(FrameCodec, ChecksumOfTheExampleDigits) {
    EXPECT_EQ(checksum("020001"), 0x23);
    EXPECT_EQ(buildFrame(2, std::vector<std::uint8_t>{0x00, 0x01}.data(), 2), ":0202000123");
}

TEST_F(DecoderTest, The43CharacterExampleDecodes) {
    ASSERT_EQ(std::string(Ornek43).size(), 43u);
    EXPECT_EQ(al(Ornek43), 1);
    ASSERT_EQ(hedef.gelenler.size(), 1u);
    const Cerceve& c = hedef.gelenler[0];
    EXPECT_EQ(c.DataType, 2);
    EXPECT_EQ(c.Count, 18u);
    EXPECT_EQ(c.DataWord, 1u);
    EXPECT_EQ(c.Kanal1, 4000);
    EXPECT_EQ(c.Kanal2, 10000);
    EXPECT_EQ(c.Kanal3, 0);
    EXPECT_EQ(c.Kanal4, 0);
    EXPECT_EQ(d->RdBuf.DataType, 2);
    EXPECT_EQ(d->RdBuf.Kanal1, 4000);
    EXPECT_EQ(d->RdBuf.Chk, 0x54);
    EXPECT_EQ(d->RdBuf.ToplamCount, 0);
    EXPECT_EQ(d->RdBuf.RdIndex, 43);
}

TEST_F(DecoderTest, AFrameSplitAnywhereIsDecodedOnceAtTheSecondEvent) {
    const std::string f = Ornek43;
    for (std::size_t cut = 1; cut < f.size(); ++cut) {
        SCOPED_TRACE(cut);
        hedef.gelenler.clear();
        EXPECT_EQ(al(f.substr(0, cut)), 0);
        EXPECT_TRUE(hedef.gelenler.empty());
        EXPECT_EQ(d->RdBuf.ToplamCount, int(cut)); // nothing consumed: it waits at its ":"
        EXPECT_EQ(al(f.substr(cut)), 1);
        ASSERT_EQ(hedef.gelenler.size(), 1u);
        EXPECT_EQ(hedef.gelenler[0].Kanal1, 4000);
        EXPECT_EQ(d->RdBuf.ToplamCount, 0);
    }
}

TEST_F(DecoderTest, EveryFrameOfOneEventIsDispatchedInOrder) {
    for (int n : {2, 20}) {
        SCOPED_TRACE(n);
        hedef.gelenler.clear();
        std::string s;
        for (int i = 1; i <= n; ++i)
            s += ornekCerceve(std::uint16_t(i), 1000 * i, -i);
        ASSERT_GT(s.size(), 256u * (n > 6)); // twenty frames are more than the ring holds
        EXPECT_EQ(al(s), n);
        ASSERT_EQ(int(hedef.gelenler.size()), n);
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(hedef.gelenler[std::size_t(i - 1)].DataWord, Cardinal(i));
            EXPECT_EQ(hedef.gelenler[std::size_t(i - 1)].Kanal1, 1000 * i);
            EXPECT_EQ(hedef.gelenler[std::size_t(i - 1)].Kanal2, -i);
        }
        EXPECT_EQ(d->RdBuf.KayipBayt, 0u);
    }
}

TEST_F(DecoderTest, AChangedDigitFailsTheChecksumAndChangesNothing) {
    const std::string iyi = Ornek43;
    // Positions 4..42 (0-based 3..42): type, data and checksum digits.
    for (std::size_t pos = 3; pos < iyi.size(); ++pos) {
        SCOPED_TRACE(pos);
        auto yeni = std::make_unique<Definitions>();
        Kaydedici h;
        AlimCozucu c(*yeni, &h);
        yeni->RdBuf.VeriBuf[3] = 0xAB;
        std::string kotu = iyi;
        kotu[pos] = kotu[pos] == '0' ? '1' : '0';
        EXPECT_EQ(c.Al(kotu.data(), kotu.size()), 0);
        EXPECT_TRUE(h.gelenler.empty());
        EXPECT_EQ(yeni->RdBuf.VeriBuf[3], 0xAB);
        EXPECT_EQ(c.HataliCerceve(), 1u);
        EXPECT_EQ(yeni->RdBuf.HataliCerceve, 1u); // where the main window reads it
        EXPECT_EQ(yeni->RdBuf.ToplamCount, 0); // consumed all the same
        // The next good frame still comes through.
        EXPECT_EQ(c.Al(iyi.data(), iyi.size()), 1);
    }
}

TEST_F(DecoderTest, AChangedLengthDigitDoesNotHoldBackTheNextFrame) {
    std::string kotu = Ornek43;
    kotu[2] = '3'; // announces 19 bytes: the frame looks incomplete
    EXPECT_EQ(al(kotu), 0);
    EXPECT_EQ(al(Ornek43), 1); // its ":" shows the first one was no frame
    ASSERT_EQ(hedef.gelenler.size(), 1u);
    EXPECT_EQ(hedef.gelenler[0].Kanal1, 4000);
}

TEST_F(DecoderTest, GarbageBeforeTheStartIsConsumed) {
    EXPECT_EQ(al("x?\r\n\x01"), 0);
    EXPECT_EQ(d->RdBuf.ToplamCount, 0);
    EXPECT_EQ(d->RdBuf.RdIndex, 5);
    const std::string f = Ornek43;
    EXPECT_EQ(al("garbage" + f.substr(0, 10)), 0);
    EXPECT_EQ(d->RdBuf.ToplamCount, 10); // the garbage is gone, the partial frame waits
    EXPECT_EQ(al(f.substr(10)), 1);
}

TEST_F(DecoderTest, NoiseOfThreeHundredBytesThenAFrame) {
    std::mt19937 rng(12345);
    for (int deneme = 0; deneme < 50; ++deneme) {
        SCOPED_TRACE(deneme);
        hedef.gelenler.clear();
        std::string gurultu(300, '\0');
        for (auto& ch : gurultu)
            ch = char(rng() & 0xFF);
        gurultu[std::size_t(rng() % 300)] = ':'; // always at least one false start
        gurultu[299] = ':';                      // and one right before the frame
        al(gurultu + Ornek43);
        ASSERT_FALSE(hedef.gelenler.empty());
        EXPECT_EQ(hedef.gelenler.back().Kanal1, 4000);
        EXPECT_EQ(hedef.gelenler.back().Kanal2, 10000);
    }
}

TEST_F(DecoderTest, NegativeForce) {
    const auto b = packSample(5, -100, 0, 0, 0);
    EXPECT_EQ(b[2], 0xFF);
    EXPECT_EQ(b[5], 0x9C);
    al(buildFrame(2, b.data(), b.size()));
    ASSERT_EQ(hedef.gelenler.size(), 1u);
    EXPECT_EQ(hedef.gelenler[0].Kanal1, -100);
}

TEST_F(DecoderTest, NutTestFramesAreOnlyFlaggedAndKeptInOrder) {
    d->Cekme_Calisan.TestTipi = TestTipleri::ISO898_2;
    cozucu.setBekletmeKurali([this] { return SomunTesti(*d); });
    std::string s;
    for (int i = 1; i <= 5; ++i)
        s += ornekCerceve(std::uint16_t(i), 100 * i);
    EXPECT_EQ(al(s), 5);
    EXPECT_TRUE(hedef.gelenler.empty());
    EXPECT_EQ(cozucu.BekleyenSayisi(), 5u);
    Cerceve c;
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(cozucu.SiradakiCerceve(c));
        EXPECT_EQ(c.DataWord, Cardinal(i));
        EXPECT_EQ(c.Kanal1, 100 * i);
        EXPECT_EQ(cozucu.BekleyenSayisi(), std::size_t(5 - i));
    }
    EXPECT_FALSE(cozucu.SiradakiCerceve(c));

    // Clearing the ring (an open, a tare, a start) discards the frames still waiting.
    EXPECT_EQ(al(ornekCerceve(6, 600) + ornekCerceve(7, 700)), 2);
    ClearComBuf(d->RdBuf);
    EXPECT_FALSE(cozucu.SiradakiCerceve(c));
    EXPECT_EQ(cozucu.BekleyenSayisi(), 0u);
    EXPECT_EQ(al(ornekCerceve(8, 800)), 1);
    ASSERT_TRUE(cozucu.SiradakiCerceve(c));
    EXPECT_EQ(c.DataWord, 8u);
}

TEST_F(DecoderTest, UnknownTypeSetsErrorOnly) {
    for (std::uint8_t tip : {0, 11, 0xFF}) {
        SCOPED_TRACE(int(tip));
        d->RdBuf.Error = 0;
        al(ornekCerceve(1, 1, 0, tip));
        EXPECT_EQ(d->RdBuf.Error, 2);
        EXPECT_TRUE(hedef.gelenler.empty());
    }
}

TEST_F(DecoderTest, AShortFrameKeepsTheBytesOfTheFrameBefore) {
    al(Ornek43);
    const std::uint8_t zaman = '5';
    al(buildFrame(7, &zaman, 1));
    ASSERT_EQ(hedef.gelenler.size(), 2u);
    const Cerceve& c = hedef.gelenler[1];
    EXPECT_EQ(c.DataType, 7);
    EXPECT_EQ(c.Count, 1u);
    EXPECT_EQ(c.D1, '5');
    EXPECT_EQ(c.Kanal1, 4000); // D3..D6 still those of the sample
    EXPECT_EQ(c.DataWord, Cardinal('5') * 256 + 1);
}

TEST_F(DecoderTest, LowerCaseDigitsAreNoFrame) {
    std::string f = ornekCerceve(1, 0xABCD);
    std::string kucuk = f;
    for (auto& ch : kucuk)
        if (ch >= 'A' && ch <= 'F') ch = char(ch - 'A' + 'a');
    ASSERT_NE(kucuk, f);
    EXPECT_EQ(al(kucuk), 0);
    EXPECT_EQ(al(f), 1);
}

TEST_F(DecoderTest, BytesArrivingDuringAHandlerAreDecodedAfterItInOrder) {
    // A handler that opens a modal window lets more receive events in; while the ring is busy the
    // oldest whole frames beyond its capacity are dropped and counted, never overwritten in place.
    std::string sonra;
    for (int i = 2; i <= 11; ++i)
        sonra += ornekCerceve(std::uint16_t(i), i);
    bool ilk = true;
    hedef.ek = [&](const Cerceve&) {
        if (!ilk) return;
        ilk = false;
        EXPECT_EQ(cozucu.Al(sonra.data(), sonra.size()), 0); // stored, not decoded here
    };
    al(ornekCerceve(1, 1));
    // 10 frames of 43 bytes into a 256-byte ring: the last 5 whole frames fit, the first 5 were
    // dropped; what is kept comes through whole and in order.
    std::vector<Cardinal> nolar;
    for (const Cerceve& c : hedef.gelenler)
        nolar.push_back(c.DataWord);
    EXPECT_EQ(nolar, (std::vector<Cardinal>{1, 7, 8, 9, 10, 11}));
    EXPECT_EQ(d->RdBuf.KayipBayt, Cardinal(5 * 43));
    EXPECT_EQ(cozucu.HataliCerceve(), 0u);
}

TEST_F(DecoderTest, ClearComBufDiscardsUnconsumedBytes) {
    const std::string f = Ornek43;
    al(f.substr(0, 20));
    EXPECT_EQ(d->RdBuf.ToplamCount, 20);
    ClearComBuf(d->RdBuf);
    EXPECT_EQ(d->RdBuf.ToplamCount, 0);
    EXPECT_EQ(d->RdBuf.WrIndex, 0);
    EXPECT_EQ(d->RdBuf.RdIndex, 0);
    al(f.substr(20)); // the rest alone is no frame
    EXPECT_TRUE(hedef.gelenler.empty());
    al(f);
    EXPECT_EQ(hedef.gelenler.size(), 1u);
}

TEST_F(DecoderTest, HexPairReaderAndCursorStep) {
    struct Durum {
        char hi, lo;
        int deger;
    };
    // Any character counts: digits as their value, every other character c - 55.
    for (const Durum& t :
         {Durum{'0', '0', 0}, Durum{'F', 'F', 255}, Durum{'1', 'A', 26}, Durum{'a', '0', (97 - 55) * 16}}) {
        TBufferRecord b;
        b.Buffer[255] = Byte(t.hi);
        b.Buffer[0] = Byte(t.lo);
        b.TempRdIndex = 255;
        b.Chk = 0;
        EXPECT_EQ(myHexToBin(b, true), Byte(t.deger));
        EXPECT_EQ(b.TempRdIndex, 0); // left on the low digit, wrapped
        EXPECT_EQ(b.WrIndexReturned, -1);
        EXPECT_EQ(b.Chk, Byte(t.hi + t.lo));
    }
}

TEST_F(DecoderTest, TheRingWrapsAcrossManyFrames) {
    for (int i = 1; i <= 100; ++i) {
        const std::string f = ornekCerceve(std::uint16_t(i), i * 7);
        al(f.substr(0, 17));
        al(f.substr(17));
    }
    ASSERT_EQ(hedef.gelenler.size(), 100u);
    EXPECT_EQ(hedef.gelenler[99].Kanal1, 700);
    EXPECT_EQ(d->RdBuf.WrIndex, (100 * 43) % 256);
    EXPECT_EQ(d->RdBuf.WrIndexReturned, 0); // +1 per write wrap, -1 per cursor wrap
}

TEST_F(DecoderTest, ReceiveEventReadsWhatThePortHolds) {
    platform::MemoryPort port;
    port.present << "COM1";
    ASSERT_TRUE(port.open({}));
    QObject::connect(&port, &platform::SerialPort::RxChar,
                     [&](int count) { cozucu.ComPortRxChar(port, count); });
    std::string iki = ornekCerceve(1, 10) + ornekCerceve(2, 20);
    port.deliver(QByteArray(iki.data(), qsizetype(iki.size())), 200); // announces more than it holds
    ASSERT_EQ(hedef.gelenler.size(), 2u);
    EXPECT_EQ(hedef.gelenler[1].Kanal1, 20);
    EXPECT_EQ(port.bytesAvailable(), 0);
}

TEST_F(DecoderTest, ReceiveEventsDuringAHandlerAreReadWhenItReturns) {
    // A handler that shows a modal window lets the port announce more bytes; they wait in the port
    // and are read, whole and in order, once the handler returns. Nothing is lost however many.
    platform::MemoryPort port;
    port.present << "COM1";
    ASSERT_TRUE(port.open({}));
    QObject::connect(&port, &platform::SerialPort::RxChar,
                     [&](int count) { cozucu.ComPortRxChar(port, count); });
    std::string sonra;
    for (int i = 2; i <= 40; ++i)
        sonra += ornekCerceve(std::uint16_t(i), i);
    hedef.ek = [&](const Cerceve& c) {
        if (c.DataWord == 1) port.deliver(QByteArray(sonra.data(), qsizetype(sonra.size())));
    };
    const std::string ilk = ornekCerceve(1, 1);
    port.deliver(QByteArray(ilk.data(), qsizetype(ilk.size())));
    ASSERT_EQ(hedef.gelenler.size(), 40u);
    for (std::size_t i = 0; i < 40; ++i)
        EXPECT_EQ(hedef.gelenler[i].DataWord, Cardinal(i + 1));
    EXPECT_EQ(d->RdBuf.KayipBayt, 0u);
}

} // namespace
