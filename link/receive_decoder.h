#pragma once
// Receive decoding: the bytes of every receive event go into the 256-byte ring of RdBuf; every
// complete frame is checked and decoded, in order, and each valid frame is handed to the test run.
//
// Compared with a decoder that takes one frame per event and lets the ring overwrite bytes not yet
// read, this one decodes all complete frames of an event, never overwrites unconsumed bytes (when
// the ring is full the oldest bytes up to the next ":" are dropped and counted in RdBuf.KayipBayt),
// and resynchronises on the next ":" after a bad frame, so that a stray ":" in line noise cannot
// swallow the real frames behind it.
#include "model/definitions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace kts::platform {
class SerialPort;
}

namespace kts::link {

inline constexpr int RingBoyu = 256;

// One valid frame as the test run receives it: its type and decoded payload.
struct Cerceve {
    Byte DataType = 0;
    Cardinal Count = 0;    // data bytes
    Cardinal DataWord = 0; // D1*256 + D2
    Integer Kanal1 = 0;    // force, N
    Integer Kanal2 = 0;    // extension, µm
    Integer Kanal3 = 0;
    Integer Kanal4 = 0;
    Byte D1 = 0; // first data byte (the time character of type 7)
};

// The receiver of valid frames: the test run implements it (one handler per frame type).
class CerceveHedefi {
public:
    virtual ~CerceveHedefi() = default;
    // Called for every valid frame of a known type (1 to 10) that is not held for the idle handler
    // (see setBekletmeKurali). RdBuf holds the same payload.
    virtual void CerceveGeldi(const Cerceve& c) = 0;
};

// --- the ring primitives, on RdBuf (or any TBufferRecord)

// Resets the counters and positions; unconsumed bytes are discarded, and so are the nut-test frames
// still waiting in the decoder. The ring contents and the parse cursor stay as they are.
void ClearComBuf(TBufferRecord& b);

// Advances the parse cursor TempRdIndex by n, wrapping from 255 to 0 (lap counter -1 at a wrap).
inline void Inc_RdIndex(TBufferRecord& b, int n) {
    for (int i = 0; i < n; ++i) {
        if (++b.TempRdIndex >= RingBoyu) {
            b.TempRdIndex = 0;
            --b.WrIndexReturned;
        }
    }
}

// Value of one hexadecimal digit character: "0"-"9" their value, any other character c - 55.
inline int hexDigitValue(Byte c) {
    return (c >= '0' && c <= '9') ? c - '0' : c - 55;
}

// Reads the hex pair at the cursor: the high digit at the cursor, the low digit one further (the
// cursor is left on the low digit). With `chkEkle` both character codes go into Chk.
inline Byte myHexToBin(TBufferRecord& b, bool chkEkle) {
    const Byte hi = b.Buffer.data()[b.TempRdIndex];
    Inc_RdIndex(b, 1);
    const Byte lo = b.Buffer.data()[b.TempRdIndex];
    if (chkEkle) b.Chk = Byte(b.Chk + hi + lo);
    return Byte(hexDigitValue(hi) * 16 + hexDigitValue(lo));
}

// Decodes DataWord and Kanal1..Kanal4 from VeriBuf[1..18] (big-endian; channels signed 32-bit).
void VeriTip1(TBufferRecord& b);

// The decoder of the receive events.
class AlimCozucu {
public:
    AlimCozucu(Definitions& d, CerceveHedefi* hedef = nullptr)
        : d_(d), hedef_(hedef), temizlenme_(d.RdBuf.Temizlenme) {}
    AlimCozucu(const AlimCozucu&) = delete;
    AlimCozucu& operator=(const AlimCozucu&) = delete;

    void setHedef(CerceveHedefi* hedef) { hedef_ = hedef; }
    // While `kural` holds, valid frames are not dispatched but kept for SiradakiCerceve (the nut
    // test takes its frames from the idle handler). The test run decides; without a rule every
    // frame is dispatched.
    void setBekletmeKurali(std::function<bool()> kural) { bekletme_ = std::move(kural); }

    // The receive event of the port: reads every received byte and decodes every complete frame.
    // A call made while a frame is being dispatched (a modal window opened by a handler runs the
    // event loop) leaves the bytes in the port; the outer call reads them when its handler returns.
    void ComPortRxChar(platform::SerialPort& port, int count);

    // Stores received bytes into the ring and decodes every complete frame, in order. Returns the
    // number of valid frames.
    int Al(const char* data, std::size_t n);

    // The nut test's frames, kept in arrival order until its idle handler takes them. Returns false
    // when none is waiting; BekleyenSayisi says how many wait.
    bool SiradakiCerceve(Cerceve& c);
    std::size_t BekleyenSayisi() const { return bekleyenSayisi_; }

    // Counters since construction.
    std::uint64_t GecerliCerceve() const { return gecerli_; }
    std::uint64_t HataliCerceve() const { return hatali_; }      // checksum or digit errors
    std::uint64_t KayipCerceve() const { return kayipCerceve_; } // nut frames dropped: queue full

    static constexpr std::size_t BekleyenKapasite = 1024;

private:
    void eskiyiBirak(); // after a ClearComBuf: the waiting nut frames are stale
    void sakla(const char* data, std::size_t n); // store; drop oldest to the next ":" when full
    void enEskiyiAt();
    int coz(); // decode every complete frame in the ring
    void dagit(const Cerceve& c);

    Definitions& d_;
    CerceveHedefi* hedef_;
    std::function<bool()> bekletme_;
    bool dagitiyor_ = false;
    std::array<Cerceve, BekleyenKapasite> bekleyen_{};
    std::size_t bekleyenBas_ = 0;
    std::size_t bekleyenSayisi_ = 0;
    Cardinal temizlenme_ = 0; // RdBuf.Temizlenme when the queue was last known current
    std::uint64_t gecerli_ = 0;
    std::uint64_t hatali_ = 0;
    std::uint64_t kayipCerceve_ = 0;
};

} // namespace kts::link
