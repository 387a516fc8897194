#include "link/receive_decoder.h"

#include "link/frame_codec.h"
#include "platform/serial_port.h"

#include <algorithm>

namespace kts::link {

void ClearComBuf(TBufferRecord& b) {
    b.Count = 0;
    b.ToplamCount = 0;
    b.WrIndex = 0;
    b.RdIndex = 0;
    b.Temp_Index = 0;
    b.WrIndexReturned = 0;
    b.RdIndexReturned = 0;
    ++b.Temizlenme;
}

namespace {

Integer be32(const Byte* p) {
    const std::uint32_t u = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                            (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
    return static_cast<Integer>(u); // two's complement
}

bool hexAt(const Byte* buf, Integer pos) {
    return isHexDigit(char(buf[pos & (RingBoyu - 1)]));
}

// Steps over one unconsumed byte.
void birAtla(TBufferRecord& b) {
    b.TempRdIndex = b.RdIndex;
    Inc_RdIndex(b, 1);
    b.RdIndex = b.TempRdIndex;
    --b.ToplamCount;
}

} // namespace

void VeriTip1(TBufferRecord& b) {
    const Byte* v = b.VeriBuf.data(); // VeriBuf[1] is D1
    b.DataWord = Cardinal(v[1]) * 256 + v[2];
    b.Kanal1 = be32(v + 3);
    b.Kanal2 = be32(v + 7);
    b.Kanal3 = be32(v + 11);
    b.Kanal4 = be32(v + 15);
}

void AlimCozucu::eskiyiBirak() {
    // A cleared ring discards what was received before; so are the nut frames still waiting.
    if (temizlenme_ == d_.RdBuf.Temizlenme) return;
    temizlenme_ = d_.RdBuf.Temizlenme;
    bekleyenBas_ = 0;
    bekleyenSayisi_ = 0;
}

void AlimCozucu::ComPortRxChar(platform::SerialPort& port, int /*count*/) {
    // Everything the port holds is read, not only the announced count: bytes that arrived while a
    // handler ran a modal window are announced to nobody and would otherwise wait for the next event.
    if (dagitiyor_) return;
    eskiyiBirak();
    char parca[RingBoyu];
    for (;;) {
        const Integer bos = std::max<Integer>(RingBoyu - d_.RdBuf.ToplamCount, 1);
        const qint64 n = port.read(parca, bos);
        if (n <= 0) break;
        sakla(parca, std::size_t(n));
        coz();
    }
}

int AlimCozucu::Al(const char* data, std::size_t n) {
    eskiyiBirak();
    if (dagitiyor_) { // the decoding loop further up the stack takes them
        sakla(data, n);
        return 0;
    }
    int frames = 0;
    while (n > 0) {
        // Only as much as the ring can hold, then decode; after decoding at most one incomplete
        // frame (shorter than the ring) is left, so there is always room.
        const std::size_t bos = std::size_t(std::max<Integer>(RingBoyu - d_.RdBuf.ToplamCount, 1));
        const std::size_t k = std::min(bos, n);
        sakla(data, k);
        data += k;
        n -= k;
        frames += coz();
    }
    return frames;
}

void AlimCozucu::sakla(const char* data, std::size_t n) {
    TBufferRecord& b = d_.RdBuf;
    Byte* buf = b.Buffer.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (b.ToplamCount >= RingBoyu) enEskiyiAt();
        buf[b.WrIndex] = Byte(data[i]);
        if (++b.WrIndex >= RingBoyu) {
            b.WrIndex = 0;
            ++b.WrIndexReturned;
        }
        ++b.ToplamCount;
    }
}

void AlimCozucu::enEskiyiAt() {
    TBufferRecord& b = d_.RdBuf;
    const Byte* buf = b.Buffer.data();
    do {
        birAtla(b);
        ++b.KayipBayt;
    } while (b.ToplamCount > 0 && buf[b.RdIndex] != CerceveBasi);
}

int AlimCozucu::coz() {
    TBufferRecord& b = d_.RdBuf;
    const Byte* buf = b.Buffer.data();
    int frames = 0;
    while (b.ToplamCount > 0) {
        if (buf[b.RdIndex] != CerceveBasi) { // noise, or the rest of a frame whose start is lost
            birAtla(b);
            continue;
        }
        if (b.ToplamCount < 3) break; // the length digits are not here yet
        if (!hexAt(buf, b.RdIndex + 1) || !hexAt(buf, b.RdIndex + 2)) {
            ++hatali_;
            ++b.HataliCerceve; // shown to the operator beside the port status
            birAtla(b);
            continue;
        }
        b.TempRdIndex = b.RdIndex;
        Inc_RdIndex(b, 1);
        const Cardinal count = myHexToBin(b, false);
        const Integer need = Integer(2 * count + 7);
        // A frame longer than the ring can never be completed; one with a character that is not a
        // digit is no frame. In both cases the ":" was noise: step over it and look for the next.
        bool gecersiz = need > RingBoyu;
        const Integer mevcut = std::min(b.ToplamCount, need);
        for (Integer k = 3; !gecersiz && k < mevcut; ++k)
            gecersiz = !hexAt(buf, b.RdIndex + k);
        if (gecersiz) {
            ++hatali_;
            ++b.HataliCerceve;
            birAtla(b);
            continue;
        }
        if (b.ToplamCount < need) break; // incomplete: wait at its ":" for the next receive event

        b.Chk = 0;
        Inc_RdIndex(b, 1);
        const Byte type = myHexToBin(b, true);
        Byte veri[RingBoyu];
        for (Cardinal i = 1; i <= count; ++i) {
            Inc_RdIndex(b, 1);
            veri[i] = myHexToBin(b, true);
        }
        Inc_RdIndex(b, 1);
        const Byte cs = myHexToBin(b, false);
        Inc_RdIndex(b, 1);
        if (b.Chk != cs) {
            // Dropped without a message; nothing of it is used. Its digits are skipped as noise up
            // to the next ":".
            ++hatali_;
            ++b.HataliCerceve;
            birAtla(b);
            continue;
        }
        b.RdIndex = b.TempRdIndex;
        b.ToplamCount -= need;
        b.Count = count;
        b.DataType = type;
        std::copy(veri + 1, veri + 1 + count, b.VeriBuf.data() + 1);
        VeriTip1(b);
        ++gecerli_;
        ++frames;
        dagit(Cerceve{type, count, b.DataWord, b.Kanal1, b.Kanal2, b.Kanal3, b.Kanal4, b.VeriBuf.data()[1]});
    }
    return frames;
}

void AlimCozucu::dagit(const Cerceve& c) {
    if (bekletme_ && bekletme_()) {
        // The idle handler takes these frames; keep them in order until then.
        if (bekleyenSayisi_ == BekleyenKapasite) {
            bekleyenBas_ = (bekleyenBas_ + 1) % BekleyenKapasite;
            --bekleyenSayisi_;
            ++kayipCerceve_;
        }
        bekleyen_[(bekleyenBas_ + bekleyenSayisi_) % BekleyenKapasite] = c;
        ++bekleyenSayisi_;
        return;
    }
    if (c.DataType == 0 || c.DataType > VeriTipleri::AsiriUzama) {
        d_.RdBuf.Error = 2;
        return;
    }
    if (!hedef_) return;
    struct Bayrak {
        bool& b;
        ~Bayrak() { b = false; }
    } bayrak{dagitiyor_};
    dagitiyor_ = true;
    hedef_->CerceveGeldi(c);
}

bool AlimCozucu::SiradakiCerceve(Cerceve& c) {
    eskiyiBirak();
    if (bekleyenSayisi_ == 0) return false;
    c = bekleyen_[bekleyenBas_];
    bekleyenBas_ = (bekleyenBas_ + 1) % BekleyenKapasite;
    --bekleyenSayisi_;
    return true;
}

} // namespace kts::link
