// Command frames: the short commands with their guard bytes and the start frame of each test type.
#include "link/command_frames.h"
#include "link/frame_codec.h"
#include "platform/memory_port.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kts;
using namespace kts::link;

namespace {

// Characters from..to (1-based, inclusive) of a frame.
std::string karakter(const QByteArray& f, int from, int to) {
    // Converts the inclusive 1-based range to QByteArray::mid's 0-based start and length:
    // characters 1..3 become mid(0, 3).
    return f.mid(from - 1, to - from + 1).toStdString();
}
// Data byte k (1-based) of the start frame, as its two digits; `n` bytes from there.
std::string veri(const QByteArray& f, int k, int n = 1) {
    // A frame opens with ':', two length digits and two command digits, so data byte 1 starts at
    // character 6 and takes two hex digits per byte. For k = 7 and n = 4 this returns characters
    // 18..25, eight digits.
    return karakter(f, 6 + 2 * (k - 1), 5 + 2 * (k - 1 + n));
}

// Spells text as the hex digits a frame carries for it, so that expected size and type texts can
// be written as readable strings.
std::string hexOf(std::string_view text) {
    std::string s;
    for (char c : text)
        appendHex(s, std::uint8_t(c));
    return s;
}

class CommandTest : public ::testing::Test {
protected:
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::MemoryPort port;

    // The port must list COM1 before open() can succeed on it. The separators shape the size
    // texts, which is why the ISO example expects "8,0x6,5x40".
    void SetUp() override {
        port.present << "COM1";
        d->DecimalSeparator = u',';
        d->ThousandSeparator = u'.';
    }
    KayitData& slot(int tab, int index) { return d->KTSKayit[tab][index]; }
    // A fully checked frame: length, digits, checksum.
    static void gecerli(const QByteArray& f, std::uint8_t komut, std::size_t n) {
        std::uint8_t tip = 0;
        std::uint8_t data[64];
        EXPECT_EQ(parseFrame(std::string_view(f.constData(), std::size_t(f.size())), tip, data, sizeof data),
                  int(n));
        EXPECT_EQ(tip, komut);
    }
};

// Each short command is 17 characters: ':', length "05", two command digits, five guard bytes as
// ten digits, and two checksum digits.
TEST_F(CommandTest, ShortCommandsDifferOnlyInCommandAndChecksum) {
    ASSERT_TRUE(port.open({}));
    d->RdBuf.ToplamCount = 12;
    ASSERT_EQ(NDaraClick(*d, port).written, 17);
    EXPECT_EQ(d->RdBuf.ToplamCount, 0); // the tare clears the receive ring first
    d->RdBuf.ToplamCount = 12;
    ASSERT_EQ(DurKomutu(*d, port).written, 17);
    const platform::WriteResult coz = PistonCoz(*d, port);
    ASSERT_TRUE(coz.ok());
    ASSERT_EQ(coz.written, 17);
    EXPECT_EQ(d->RdBuf.ToplamCount, 12); // stop and release do not
    ASSERT_EQ(port.writes.size(), 3);
    // The commands as they are written, in the order tare, stop, release.
    const char* komutlar[] = {"04", "07", "08"};
    for (int i = 0; i < 3; ++i) {
        const QByteArray& f = port.writes[i];
        SCOPED_TRACE(f.toStdString());
        ASSERT_EQ(f.size(), 17);
        EXPECT_EQ(karakter(f, 1, 3), ":05");
        EXPECT_EQ(karakter(f, 4, 5), komutlar[i]);
        EXPECT_EQ(karakter(f, 6, 15), "4B54533812"); // the guard bytes
        gecerli(f, std::uint8_t(std::stoi(komutlar[i], nullptr, 16)), 5);
    }
    // mid(5, 10) is characters 6..15, the guard bytes. These match between commands while the last
    // two characters, the checksum, differ.
    EXPECT_EQ(port.writes[0].mid(5, 10), port.writes[1].mid(5, 10));
    EXPECT_NE(port.writes[0].right(2), port.writes[1].right(2));
    // The last frame sent is also kept in WrBuf, with its length in Count.
    EXPECT_EQ(WrBufMetni(d->WrBuf), port.writes[2]);
    EXPECT_EQ(d->WrBuf.Count, 17u);
}

// With the port closed, even the tare leaves the receive ring untouched, since ToplamCount stays
// at 5.
TEST_F(CommandTest, ClosedPortSendsNothing) {
    d->RdBuf.ToplamCount = 5;
    EXPECT_EQ(DurKomutu(*d, port).error, platform::WriteError::NotOpen);
    EXPECT_EQ(NDaraClick(*d, port).error, platform::WriteError::NotOpen);
    EXPECT_EQ(PistonCoz(*d, port).error, platform::WriteError::NotOpen);
    EXPECT_TRUE(port.writes.isEmpty());
    EXPECT_EQ(d->RdBuf.ToplamCount, 5);
}

// A command that did not reach the port says why, in both languages; a whole write says nothing.
TEST_F(CommandTest, AFailedCommandSaysWhy) {
    // Language 1 yields the Turkish reason and language 2 the English one. A successful write
    // yields an empty reason, so NedeniyleBirlikte returns its message unchanged; otherwise it
    // appends "\r(reason)".
    struct Durum {
        const char* ad;
        bool acik, reddeder;
        platform::WriteError tur;
        QString tr, en;
    };
    const Durum durumlar[] = {
        {"sent", true, false, platform::WriteError::None, {}, {}},
        {"closed", false, false, platform::WriteError::NotOpen, "port kapalı", "the port is closed"},
        {"refused", true, true, platform::WriteError::Failed, "port yazmayı reddetti: Input/output error",
         "the port refused the write: Input/output error"},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        platform::MemoryPort p;
        p.present << p.portName();
        if (c.acik) {
            ASSERT_TRUE(p.open({}));
        }
        p.writeFails = c.reddeder;
        const platform::WriteResult r = DurKomutu(*d, p);
        EXPECT_EQ(r.error, c.tur);
        EXPECT_EQ(YazmaNedeni(r, 1), c.tr);
        EXPECT_EQ(YazmaNedeni(r, 2), c.en);
        EXPECT_EQ(NedeniyleBirlikte(QStringLiteral("Durdurulamadı"), r, 1),
                  c.tr.isEmpty() ? QStringLiteral("Durdurulamadı")
                                 : QStringLiteral("Durdurulamadı\r(") + c.tr + ")");
    }
    // An incomplete write reports how many bytes did get out.
    platform::WriteResult yarim{5, platform::WriteError::Incomplete, {}};
    EXPECT_EQ(YazmaNedeni(yarim, 2), QStringLiteral("only 5 bytes were sent"));
}

// The worked start frame. DayanimCarpani 1 goes out as 10000 (0x2710), DayanimBoleni 58 as 5800
// (0x16A8), and YuklemeHizi 10.7 floors to 10 (0x0A). Byte 1 is the slot index, byte 2 the tab,
// and byte 4 the Tercih the preparation stores in the record.
TEST_F(CommandTest, Iso8981StartExample) {
    d->Cekme_Calisan.TestTipi = TestTipleri::ISO898_1;
    KayitData& R = slot(1, 7);
    R.DayanimCarpani = 1;
    R.DayanimBoleni = 58;
    R.YuklemeHizi = 10.7;
    R.Kirilma = 40;
    R.AnmaCapiB = 8;
    R.NumuneCapiB = 6.5;
    R.IlkBoy = 40;
    ASSERT_TRUE(port.open({}));
    d->RdBuf.ToplamCount = 9;
    ASSERT_TRUE(V2_BaslatmaVerisiGonder(*d, port, 1, 7));
    EXPECT_EQ(d->RdBuf.ToplamCount, 0);
    ASSERT_EQ(port.writes.size(), 1);
    const QByteArray f = port.writes[0];
    // 103 = ':' + 2 length digits + 2 command digits + 48 data bytes as 96 digits + 2 checksum
    // digits. The length digits "30" are 48.
    ASSERT_EQ(f.size(), 103);
    EXPECT_EQ(d->WrBuf.Count, 103u);
    gecerli(f, 0x01, 48);
    EXPECT_EQ(karakter(f, 1, 5), ":3001");
    EXPECT_EQ(veri(f, 1), "07");
    EXPECT_EQ(veri(f, 2), "01");
    EXPECT_EQ(veri(f, 3), "01");
    EXPECT_EQ(veri(f, 4), "03");
    EXPECT_EQ(veri(f, 7, 4), "00002710");
    EXPECT_EQ(veri(f, 11, 4), "000016A8");
    EXPECT_EQ(veri(f, 15, 4), "0000000A");
    EXPECT_EQ(veri(f, 19), "28");
    EXPECT_EQ(veri(f, 20, 10), "432E43656B6D65202020");
    // Nominal diameter, specimen diameter and gauge length give "8,0x6,5x40,0". Only the first 10
    // characters are kept, so ",0" is lost.
    EXPECT_EQ(veri(f, 30, 10), hexOf("8,0x6,5x40")); // three sizes, cut at 10
    EXPECT_EQ(veri(f, 40, 4), "00000000");
    EXPECT_EQ(veri(f, 48), "40");
    EXPECT_EQ(R.Tercih, 3u);
    EXPECT_EQ(R.Kanal, 1u);
    EXPECT_EQ(R.Piston, 1u);
}

// For this test type, byte 11 carries 100000 (0x186A0) whatever DayanimBoleni holds.
// YuklemeKuvveti 12.345 is scaled by 100 to 1234.5 and floored to 1234.
TEST_F(CommandTest, AnchorBoltCarriesTheFixedDivisor) {
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_IBOB;
    KayitData& R = slot(1, 2);
    R.DayanimBoleni = 123.45;
    R.YuklemeKuvveti = 12.345;
    const QByteArray f = BaslatmaCercevesiHazirla(*d, 1, 2);
    EXPECT_EQ(veri(f, 11, 4), "000186A0");
    EXPECT_EQ(veri(f, 44, 4), "000004D2"); // 1234.5 rounded down
    EXPECT_EQ(R.Tercih, 2u);
    EXPECT_EQ(veri(f, 4), "02");
}

// The nut branch sends both texts as ten spaces, even though text1 still holds an earlier value.
// The rate 25.9 floors to 25 (0x19).
TEST_F(CommandTest, NutTestStartCarriesBlankTexts) {
    d->Cekme_Calisan.TestTipi = TestTipleri::ISO898_2;
    d->UzakData.text1 = QStringLiteral("eski");
    KayitData& R = slot(1, 1);
    R.YuklemeHizi = 25.9;
    R.Tercih = 7;
    const QByteArray f = BaslatmaCercevesiHazirla(*d, 1, 1);
    gecerli(f, 0x01, 48);
    EXPECT_EQ(veri(f, 20, 10), "20202020202020202020");
    EXPECT_EQ(veri(f, 30, 10), "20202020202020202020");
    EXPECT_EQ(veri(f, 15, 4), "00000019");
    EXPECT_EQ(veri(f, 48), "82");
    EXPECT_EQ(R.Tercih, 7u); // the nut branch leaves the record alone
}

TEST_F(CommandTest, SizeTextIsCutAtTenBeforePadding) {
    struct Durum {
        double anma, cap, ilkBoy;
        Integer sekli;
        Cardinal numuneTip;
        QChar ayirac;
        const char* beklenen;
    };
    // Each row gives the record's sizes, shape, material bit and decimal separator, plus the
    // 10-character text expected. That text is both sent and left in UzakData.text2. Longer texts
    // are cut at 10 and shorter ones padded with spaces.
    const Durum durumlar[] = {
        {12, 0, 500, 1, 0, u',', "12,0x500,0"}, // "mm" falls beyond 10
        {12, 0, 60, 1, 0, u',', "12,0x60,0m"},
        {8, 0, 5, 0, 1, u'.', "8.0x5.0mm "}, // material bit 0: two sizes; padded
        {12, 11.5, 500, 0, 0, u',', "12,0x11,5x"},
        {123456.78, 0, 1, 1, 0, u'.', "123456.8x1"},
    };
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    for (const Durum& t : durumlar) {
        SCOPED_TRACE(t.beklenen);
        KayitData& R = slot(1, 3);
        R.AnmaCapiB = t.anma;
        R.NumuneCapiB = t.cap;
        R.IlkBoy = t.ilkBoy;
        R.NumuneSekli = t.sekli;
        d->Malzeme_Calisan.NumuneTip = t.numuneTip;
        d->DecimalSeparator = t.ayirac;
        const QByteArray f = BaslatmaCercevesiHazirla(*d, 1, 3);
        EXPECT_EQ(veri(f, 30, 10), hexOf(t.beklenen));
        EXPECT_EQ(d->UzakData.text2.str().toStdString(), t.beklenen);
    }
}

// The mesh workbook runs tension on page 1 and weld on page 2. The weld frame takes its loading
// rate from the page-1 slot of the same index, so the weld record's own 99 is not sent.
TEST_F(CommandTest, MeshPagesPrepareTensionThenWeld) {
    d->Cekme_Calisan.TestTipi = TestTipleri::Hasir_Cekme;
    d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    slot(1, 4).YuklemeHizi = 12;
    slot(1, 4).AnmaCapiB = 8;
    slot(1, 4).IlkBoy = 200;
    slot(1, 4).NumuneSekli = 1;
    const QByteArray cekme = BaslatmaCercevesiHazirla(*d, 1, 4);
    EXPECT_EQ(veri(cekme, 48), "40");
    KayitData& R = slot(2, 4);
    R.YuklemeHizi = 99;
    R.NumuneCapiB = 7.75;
    R.Tercih = 5;
    const QByteArray kaynak = BaslatmaCercevesiHazirla(*d, 2, 4);
    gecerli(kaynak, 0x01, 48);
    EXPECT_EQ(veri(kaynak, 48), "50");
    EXPECT_EQ(veri(kaynak, 20, 10), hexOf("H.Kaynak  "));
    // The specimen diameter 7.75 is written with one decimal as "7,8".
    EXPECT_EQ(veri(kaynak, 30, 10), hexOf("7,8       "));
    EXPECT_EQ(veri(kaynak, 15, 4), "0000000C"); // the loading rate of the page-1 preparation
    EXPECT_EQ(R.Tercih, 5u);
}

// Both languages are run because the type text follows DilSecenek, while the size text, the rate
// (5.5 floored to 5) and Tercih 2 do not change.
TEST_F(CommandTest, BendStartRunsTheBendPreparation) {
    d->Cekme_Calisan.TestTipi = TestTipleri::Bukme;
    for (int dil : {1, 2}) {
        d->DilSecenek = dil;
        KayitData& R = slot(1, 5);
        R.AnmaCapiB = 16;
        R.IlkBoy = 300;
        R.NumuneSekli = 1;
        R.YuklemeHizi = 5.5;
        const QByteArray f = BaslatmaCercevesiHazirla(*d, 1, 5);
        gecerli(f, 0x01, 48);
        EXPECT_EQ(veri(f, 20, 10), dil == 1 ? "42FC6B6D652020202020" : hexOf("Bending   "));
        EXPECT_EQ(veri(f, 30, 10), hexOf("16,0x300,0"));
        EXPECT_EQ(veri(f, 15, 4), "00000005");
        EXPECT_EQ(veri(f, 48), "42");
        EXPECT_EQ(R.Tercih, 2u);
    }
}

TEST_F(CommandTest, NumbersAreRoundedDownAndHeldInRange) {
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    KayitData& R = slot(3, 30);
    R.DayanimCarpani = -0.00001; // floor: -1
    R.DayanimBoleni = 1e12;      // beyond 32 bits: held at the largest value
    R.YuklemeKuvveti = -1e12;
    const QByteArray f = BaslatmaCercevesiHazirla(*d, 3, 30);
    // Slot index 30 is the byte 0x1E.
    EXPECT_EQ(veri(f, 1), "1E");
    EXPECT_EQ(veri(f, 7, 4), "FFFFFFFF");
    EXPECT_EQ(veri(f, 11, 4), "7FFFFFFF");
    EXPECT_EQ(veri(f, 44, 4), "80000000");
}

// The workbook holds tabs 1..3 and indices 1..30. Outside that range nothing is written, written
// stays 0, and the result's text gives the reason.
TEST_F(CommandTest, SlotOutsideTheWorkbookSendsNothing) {
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    ASSERT_TRUE(port.open({}));
    for (auto [tab, index] : {std::pair{1, 0}, {1, 31}, {0, 1}, {4, 1}}) {
        const platform::WriteResult r = V2_BaslatmaVerisiGonder(*d, port, tab, index);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.written, 0);
        EXPECT_TRUE(r.text.contains(QStringLiteral("outside the workbook"))) << r.text.toStdString();
    }
    EXPECT_TRUE(port.writes.isEmpty());
}

} // namespace
