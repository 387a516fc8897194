#pragma once
// The framing of the press line, shared by the program and the press simulator:
//   ":" NN TT <NN data bytes as hex pairs> CC
// NN the number of data bytes, TT the frame type or command, CC the checksum: the sum modulo 256
// of the character codes of the type digits and all data digits (":" and NN not included).
// Digits are upper-case hexadecimal. No terminator.
//
// Header only and free of Qt, so that the simulator links nothing of the program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kts::link {

inline constexpr char CerceveBasi = ':';

// Frame types from the press controller.
namespace VeriTipleri {
inline constexpr std::uint8_t TestBasladi = 1;
inline constexpr std::uint8_t Ornek = 2; // one sample
inline constexpr std::uint8_t TestBitti = 3;
inline constexpr std::uint8_t Tip4 = 4;
inline constexpr std::uint8_t CihazDurdu = 5;
inline constexpr std::uint8_t AsiriYuk = 6;
inline constexpr std::uint8_t ZamanKarakteri = 7;
inline constexpr std::uint8_t Tip8 = 8;
inline constexpr std::uint8_t CanliDegerler = 9;
inline constexpr std::uint8_t AsiriUzama = 10;
} // namespace VeriTipleri

// Commands to the press controller.
namespace Komutlar {
inline constexpr std::uint8_t Baslat = 0x01;
inline constexpr std::uint8_t Dara = 0x04;
inline constexpr std::uint8_t Dur = 0x07;
inline constexpr std::uint8_t PistonCoz = 0x08;
} // namespace Komutlar

// Device-side test codes of the start frame (its last data byte).
namespace CihazTestKodlari {
inline constexpr std::uint8_t Cekme = 0x40;  // tension
inline constexpr std::uint8_t Bukme = 0x42;  // bend
inline constexpr std::uint8_t Kaynak = 0x50; // mesh weld shear
inline constexpr std::uint8_t Somun = 0x82;  // nut proof load
} // namespace CihazTestKodlari

// The five guard bytes of the short commands (stop, tare, release). The controller acts on a short
// command only when they match; this is the one definition, the simulator uses it too.
inline constexpr std::array<std::uint8_t, 5> KorumaBaytlari{0x4B, 0x54, 0x53, 0x38, 0x12};
inline constexpr std::size_t KisaKomutBoyu = 17;      // ":05" + command + 10 guard digits + checksum
inline constexpr std::size_t BaslatmaVeriSayisi = 48; // data bytes of the start frame
inline constexpr std::size_t BaslatmaBoyu = 2 * BaslatmaVeriSayisi + 7; // 103 characters
inline constexpr std::size_t OrnekVeriSayisi = 18; // data bytes of a status or sample frame

inline constexpr char HexDigits[] = "0123456789ABCDEF";

constexpr bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}
constexpr int hexValue(char c) {
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

// Appends the two upper-case digits of `b`.
inline void appendHex(std::string& out, std::uint8_t b) {
    out.push_back(HexDigits[b >> 4]);
    out.push_back(HexDigits[b & 0x0F]);
}
inline void appendHex32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        appendHex(out, std::uint8_t(v >> shift));
}

// Checksum of the digits from the type digits to the end of the data.
constexpr std::uint8_t checksum(std::string_view typeAndData) {
    unsigned sum = 0;
    for (char c : typeAndData)
        sum += static_cast<unsigned char>(c);
    return std::uint8_t(sum & 0xFF);
}

// A whole frame of `type` with the given data bytes.
inline std::string buildFrame(std::uint8_t type, const std::uint8_t* data, std::size_t n) {
    std::string f;
    f.reserve(2 * n + 7);
    f.push_back(CerceveBasi);
    appendHex(f, std::uint8_t(n));
    appendHex(f, type);
    for (std::size_t i = 0; i < n; ++i)
        appendHex(f, data[i]);
    appendHex(f, checksum(std::string_view(f).substr(3)));
    return f;
}

// The 18 data bytes of a status or sample frame: a 16-bit word and four signed 32-bit channels,
// most significant byte first.
inline std::array<std::uint8_t, OrnekVeriSayisi>
packSample(std::uint16_t word, std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t k4) {
    std::array<std::uint8_t, OrnekVeriSayisi> b{};
    b[0] = std::uint8_t(word >> 8);
    b[1] = std::uint8_t(word);
    const std::int32_t ch[4] = {k1, k2, k3, k4};
    for (int c = 0; c < 4; ++c) {
        const auto u = static_cast<std::uint32_t>(ch[c]);
        for (int i = 0; i < 4; ++i)
            b[std::size_t(2 + 4 * c + i)] = std::uint8_t(u >> (24 - 8 * i));
    }
    return b;
}

// The short command frame (stop, tare, release) with the guard bytes.
inline std::string buildShortCommand(std::uint8_t command) {
    return buildFrame(command, KorumaBaytlari.data(), KorumaBaytlari.size());
}

// A strict parse of one complete frame text: all digits upper-case hexadecimal, the length agrees,
// the checksum matches. Fills `type` and up to `cap` data bytes; returns the data byte count or -1.
inline int parseFrame(std::string_view f, std::uint8_t& type, std::uint8_t* data, std::size_t cap) {
    if (f.size() < 7 || f[0] != CerceveBasi) return -1;
    for (std::size_t i = 1; i < f.size(); ++i)
        if (!isHexDigit(f[i])) return -1;
    auto pair = [&](std::size_t at) { return std::uint8_t(hexValue(f[at]) * 16 + hexValue(f[at + 1])); };
    const std::size_t n = pair(1);
    if (f.size() != 2 * n + 7 || n > cap) return -1;
    type = pair(3);
    for (std::size_t i = 0; i < n; ++i)
        data[i] = pair(5 + 2 * i);
    if (pair(5 + 2 * n) != checksum(f.substr(3, 2 + 2 * n))) return -1;
    return int(n);
}

} // namespace kts::link
