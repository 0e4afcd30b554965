#include "tests/support/harness.h"

#include "base/virtual_screen.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tovalin::test {
namespace {

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

void putChunk(std::string& out, const char* kind, const std::string& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(kind, 4) + data;
    out += body;
    putBigEndian(out, crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

// PNG with stored (uncompressed) deflate blocks: no zlib needed in a test helper.
std::string encodePng(int width, int height, const std::vector<uint8_t>& rgb) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(&rgb[static_cast<size_t>(y) * width * 3]),
                   static_cast<size_t>(width) * 3);
    }
    std::string zlib = "\x78\x01";
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t pos = 0; pos < raw.size() || pos == 0; pos += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        zlib += static_cast<char>(pos + n >= raw.size() ? 1 : 0);
        zlib += static_cast<char>(n & 0xFF);
        zlib += static_cast<char>(n >> 8);
        zlib += static_cast<char>(~n & 0xFF);
        zlib += static_cast<char>((~n >> 8) & 0xFF);
        zlib.append(raw, pos, n);
        if (raw.empty()) {
            break;
        }
    }
    putBigEndian(zlib, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", "");
    return png;
}

} // namespace

Canvas32 makeCanvas32(int width, int height) {
    Canvas32 canvas;
    if (width <= 0 || height <= 0) {
        return canvas;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    unique_hbitmap bitmap{CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
    unique_hdc dc{CreateCompatibleDC(nullptr)};
    if (!bitmap || !dc) {
        return canvas;
    }
    canvas.selection = selectObject(dc.get(), bitmap.get());
    canvas.dc = std::move(dc);
    canvas.bitmap = std::move(bitmap);
    canvas.pixels = static_cast<uint32_t*>(bits);
    canvas.width = width;
    canvas.height = height;
    return canvas;
}

std::vector<uint32_t> screenPixels(const RECT& area) {
    Canvas32 canvas = makeCanvas32(area.right - area.left, area.bottom - area.top);
    unique_hdc_window screen = getDc(nullptr);
    if (!canvas.dc || !screen) {
        return {};
    }
    BitBlt(canvas.dc.get(), 0, 0, canvas.width, canvas.height, screen.get().dc, area.left, area.top,
           SRCCOPY | CAPTUREBLT);
    GdiFlush();
    return std::vector<uint32_t>(canvas.pixels,
                                 canvas.pixels + static_cast<size_t>(canvas.width) * canvas.height);
}

std::wstring saveScreenshot(const std::wstring& name) {
    const VirtualScreen all = readVirtualScreen();
    const std::vector<uint32_t> pixels =
        screenPixels(RECT{all.left, all.top, all.left + all.width, all.top + all.height});
    const int width = all.width, height = all.height;
    std::vector<uint8_t> rgb(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        rgb[i * 3 + 0] = static_cast<uint8_t>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
    }
    if (rgb.empty()) {
        return {};
    }
    const std::filesystem::path folder = std::filesystem::path(binaryDirectory()) / L"screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path path = folder / (name + L".png");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string png = encodePng(width, height, rgb);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return out ? path.wstring() : std::wstring();
}

} // namespace tovalin::test
