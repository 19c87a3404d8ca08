// SPDX-License-Identifier: MIT
// iconpack: packs square PNG images into a Windows .ico or a macOS .icns file.
// Both formats may carry PNG data unchanged, so every image passes through as it is.
//
//   iconpack ico  pzelvo.ico  mainicon-16.png mainicon-32.png ... mainicon-256.png
//   iconpack icns pzelvo.icns mainicon-16.png mainicon-32.png ... mainicon-256.png
//
// Fails with exit code 1 and a message on stderr, before writing anything, for a file that cannot
// be read, a file that is not a PNG, an image that is not square, or a size the format cannot
// hold (.ico: 1 to 256 pixels; .icns: 16, 32, 64, 128, 256, 512 or 1024 pixels); exit code 2
// for a wrong command line.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct PngImage {
    std::string path;
    std::string data;
    std::uint32_t size;  // width and height in pixels
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) throw std::runtime_error(path + ": cannot be read");
    return data;
}

std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

PngImage LoadSquarePng(const std::string& path) {
    constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    // The IHDR chunk comes first: length, type, then width and height.
    constexpr std::size_t kHeaderEnd = 24;
    std::string data = ReadFile(path);
    if (data.size() < kHeaderEnd || !data.starts_with(kSignature) ||
        std::string_view(data).substr(12, 4) != "IHDR") {
        throw std::runtime_error(path + ": not a PNG image");
    }
    const std::uint32_t width = ReadBigEndian32(data, 16);
    const std::uint32_t height = ReadBigEndian32(data, 20);
    if (width != height) {
        throw std::runtime_error(path + ": not square (" + std::to_string(width) + " x " +
                                 std::to_string(height) + ")");
    }
    return {path, std::move(data), width};
}

void AppendLittleEndian(std::string& out, std::uint32_t value, std::size_t byteCount) {
    for (std::size_t i = 0; i < byteCount; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffU));
    }
}

void AppendBigEndian32(std::string& out, std::uint32_t value) {
    for (std::size_t i = 4; i-- > 0;) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffU));
}

std::uint32_t CheckedSize32(std::size_t size, const std::string& what) {
    if (size > UINT32_MAX) throw std::runtime_error(what + ": too large");
    return static_cast<std::uint32_t>(size);
}

// Icon directory (reserved 0, type 1 = icon, count), one 16-byte entry per image, then the
// images in the same order. A width or height of 256 is stored as 0.
std::string PackIco(std::span<const PngImage> images) {
    constexpr std::size_t kDirectorySize = 6;
    constexpr std::size_t kEntrySize = 16;
    if (images.size() > UINT16_MAX) throw std::runtime_error("too many images for an .ico");
    std::string out;
    AppendLittleEndian(out, 0, 2);
    AppendLittleEndian(out, 1, 2);
    AppendLittleEndian(out, static_cast<std::uint32_t>(images.size()), 2);
    std::size_t offset = kDirectorySize + kEntrySize * images.size();
    for (const PngImage& image : images) {
        if (image.size < 1 || image.size > 256) {
            throw std::runtime_error(image.path + ": an .ico holds 1 to 256 pixels, not " +
                                     std::to_string(image.size));
        }
        const std::uint32_t storedSize = image.size == 256 ? 0 : image.size;
        AppendLittleEndian(out, storedSize, 1);  // width
        AppendLittleEndian(out, storedSize, 1);  // height
        AppendLittleEndian(out, 0, 1);           // palette size: none
        AppendLittleEndian(out, 0, 1);           // reserved
        AppendLittleEndian(out, 1, 2);           // colour planes
        AppendLittleEndian(out, 32, 2);          // bits per pixel
        AppendLittleEndian(out, CheckedSize32(image.data.size(), image.path), 4);
        AppendLittleEndian(out, CheckedSize32(offset, "the .ico"), 4);
        offset += image.data.size();
    }
    for (const PngImage& image : images) out += image.data;
    return out;
}

std::string_view IcnsType(const PngImage& image) {
    switch (image.size) {
        case 16:
            return "icp4";
        case 32:
            return "icp5";
        case 64:
            return "icp6";
        case 128:
            return "ic07";
        case 256:
            return "ic08";
        case 512:
            return "ic09";
        case 1024:
            return "ic10";
        default:
            throw std::runtime_error(image.path + ": an .icns holds no PNG image of " +
                                     std::to_string(image.size) + " pixels");
    }
}

// "icns" and the file's length, then per image its type, its length including this 8-byte
// header, and its data; all lengths big-endian.
std::string PackIcns(std::span<const PngImage> images) {
    std::string body;
    for (const PngImage& image : images) {
        body += IcnsType(image);
        AppendBigEndian32(body, CheckedSize32(8 + image.data.size(), image.path));
        body += image.data;
    }
    std::string out = "icns";
    AppendBigEndian32(out, CheckedSize32(8 + body.size(), "the .icns"));
    return out + body;
}

void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

int Run(std::span<char* const> args) {
    const std::string_view format = args.size() >= 4 ? args[1] : "";
    if (format != "ico" && format != "icns") {
        std::cerr << "usage: iconpack ico|icns OUTPUT PNG...\n";
        return 2;
    }
    std::vector<PngImage> images;
    for (const char* path : args.subspan(3)) images.push_back(LoadSquarePng(path));
    WriteFile(args[2], format == "ico" ? PackIco(images) : PackIcns(images));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
    } catch (const std::exception& error) {
        std::cerr << "iconpack: " << error.what() << '\n';
        return 1;
    }
}
