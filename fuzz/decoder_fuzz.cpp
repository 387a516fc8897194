// Fuzzes the receive decoder with arbitrary line bytes. Besides crashes and sanitizer reports it
// checks that the frames do not depend on how the bytes were cut into receive events: the whole
// input at once and the same input in chunks (sizes taken from the first bytes) must give the
// same frames in the same order, and every frame handed on directly is of a known type.
#include "link/receive_decoder.h"
#include "model/definitions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Collector : kts::link::CerceveHedefi {
    std::vector<kts::link::Cerceve> frames;
    void CerceveGeldi(const kts::link::Cerceve& c) override {
        if (c.DataType == 0 || c.DataType > 10) std::abort(); // unknown types are not handed on
        frames.push_back(c);
    }
};

bool same(const kts::link::Cerceve& a, const kts::link::Cerceve& b) {
    return a.DataType == b.DataType && a.Count == b.Count && a.DataWord == b.DataWord &&
           a.Kanal1 == b.Kanal1 && a.Kanal2 == b.Kanal2 && a.Kanal3 == b.Kanal3 &&
           a.Kanal4 == b.Kanal4 && a.D1 == b.D1;
}

std::vector<kts::link::Cerceve> decodeAll(bool nutTest, const std::uint8_t* data, std::size_t size,
                                    const std::uint8_t* cuts, std::size_t ncuts) {
    // One state object for all runs (it holds a whole workbook); the decoder's part is reset.
    static auto d = std::make_unique<kts::Definitions>();
    d->RdBuf = kts::TBufferRecord{};
    d->Cekme_Calisan.TestTipi = nutTest ? kts::TestTipleri::ISO898_2 : kts::TestTipleri::TS708_Demir;
    Collector target;
    kts::link::AlimCozucu decoder(*d, &target);
    std::size_t at = 0, k = 0;
    while (at < size) {
        std::size_t n = size - at;
        if (ncuts > 0) n = std::min<std::size_t>(n, std::size_t(cuts[k++ % ncuts]) + 1);
        decoder.Al(reinterpret_cast<const char*>(data + at), n);
        at += n;
    }
    if (d->RdBuf.ToplamCount < 0 || d->RdBuf.ToplamCount > kts::link::RingBoyu) std::abort();
    // The nut test keeps its frames queued (the oldest are dropped when the queue is full).
    kts::link::Cerceve c;
    while (decoder.SiradakiCerceve(c))
        target.frames.push_back(c);
    return target.frames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // First byte: how many of the following bytes give the chunk sizes, and (bit 7) the nut test.
    if (size < 1) return 0;
    const bool nutTest = data[0] & 0x80;
    const std::size_t ncuts = std::min<std::size_t>(data[0] % 16 + 1, size - 1);
    const std::uint8_t* cuts = data + 1;
    const std::uint8_t* line = data + 1 + ncuts;
    const std::size_t n = size - 1 - ncuts;

    const auto whole = decodeAll(nutTest, line, n, nullptr, 0);
    const auto chunked = decodeAll(nutTest, line, n, cuts, ncuts);
    if (whole.size() != chunked.size()) std::abort();
    for (std::size_t i = 0; i < whole.size(); ++i)
        if (!same(whole[i], chunked[i])) std::abort();
    return 0;
}
