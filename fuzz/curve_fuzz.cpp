// Fuzzes the evaluator with arbitrary curves and specimen data, and the reader of curves from
// elsewhere with arbitrary text. Besides crashes and sanitizer reports it checks what every caller
// relies on: a value that was found is a finite number, a sample number lies within the curve, and
// the reader either refuses with a message or gives as many forces as extensions.
#include "eval/evaluation.h"
#include "eval/verdict.h"
#include "tools/curve_csv.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(const kts::eval::Value& v, int n) {
    if (v.v && !std::isfinite(*v.v)) std::abort();
    if (v.index < 0 || v.index > n) std::abort();
}

double number(const std::uint8_t* p) {
    std::int32_t x;
    std::memcpy(&x, p, 4);
    return x / 100.0; // hundredths: negative, zero and large sizes all occur
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    if (data[0] & 1) {
        const kts::tools::CurveCsv c = kts::tools::ReadCurveCsv(
            QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
        if (c.ok() && c.force.size() != c.extension.size()) std::abort();
        if (!c.ok() && c.message(QStringLiteral("f")).isEmpty()) std::abort();
        return 0;
    }
    // A header of S0, L0, Lu (4 bytes each), then force and extension pairs of 4 bytes each.
    if (size < 13) return 0;
    kts::eval::Input in;
    in.S0 = number(data + 1);
    in.L0 = number(data + 5);
    in.Lu = number(data + 9);
    in.kind = kts::eval::Kind((data[0] >> 1) % 4);
    in.broke = data[0] & 8;
    std::vector<std::int32_t> f, x;
    for (std::size_t at = 13; at + 8 <= size; at += 8) {
        std::int32_t a, b;
        std::memcpy(&a, data + at, 4);
        std::memcpy(&b, data + at + 4, 4);
        f.push_back(a);
        x.push_back(b);
    }
    in.force = f;
    in.extension = x;
    const kts::eval::Evaluation ev = kts::eval::evaluate(in);
    const int n = int(f.size());
    for (const kts::eval::Value* v : {&ev.mE, &ev.ReH, &ev.ReL, &ev.Rp02, &ev.Re, &ev.Fm, &ev.Rm, &ev.Agt,
                                      &ev.Ag, &ev.A, &ev.extensionAtFm, &ev.proposedLu})
        check(*v, n);
    return 0;
}
