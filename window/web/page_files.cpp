// Writes the page's files that carry the window's design, so that no size, place, caption or colour
// of it is written twice: each template with its @NAME@ fields filled in from window/layout.h, and
// the icons drawn from the game's own pixel art. Run under Node.js when the page is built.
// Usage: page_files PAGE_FOLDER DESCRIPTION TEMPLATE...   (NAME.in is written as PAGE_FOLDER/NAME)
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "packaging/icons/hicolor_icon.h"
#include "window/layout.h"

namespace {

// Node's zlib packs the rows; a PNG is its chunks, each closed by a CRC-32.
EM_JS(void, write_png, (const char* path, const std::uint8_t* rgba, int size), {
    const zlib = require('zlib');
    const crcTable = Array.from({length : 256}, function(unused, n) {
        for (let k = 0; k < 8; ++k) n = n & 1 ? 0xEDB88320 ^ (n >>> 1) : n >>> 1;
        return n >>> 0;
    });
    const crc32 = function(bytes) {
        let crc = 0xFFFFFFFF;
        for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xFF] ^ (crc >>> 8);
        return (crc ^ 0xFFFFFFFF) >>> 0;
    };
    const chunk = function(type, data) {
        const out = Buffer.alloc(12 + data.length);
        out.writeUInt32BE(data.length, 0);
        out.write(type, 4, 'latin1');
        data.copy(out, 8);
        out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
        return out;
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(size, 0);
    header.writeUInt32BE(size, 4);
    header.set([ 8, 6, 0, 0, 0 ], 8); // 8 bits per channel, RGBA, no interlace
    const rows = Buffer.alloc(size * (1 + size * 4));
    for (let y = 0; y < size; ++y) {
        rows.set(HEAPU8.subarray(rgba + y * size * 4, rgba + (y + 1) * size * 4), y * (1 + size * 4) + 1);
    }
    require('fs').writeFileSync(UTF8ToString(path), Buffer.concat([
        Buffer.from([ 137, 80, 78, 71, 13, 10, 26, 10 ]), chunk('IHDR', header),
        chunk('IDAT', zlib.deflateSync(rows, {level : 9})), chunk('IEND', Buffer.alloc(0))
    ]));
});

std::string cssColour(Rgb colour)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return hex;
}

// The favicon at the window icon's own size, and the two a home screen asks for: whole multiples.
constexpr int kIconSizes[] = {32, 192, 512};

std::map<std::string, std::string> fields(const std::string& description)
{
    using namespace layout;
    std::map<std::string, std::string> values{
        {"CAPTION", kCaption},
        {"DESCRIPTION", description},
        {"FIELD_WIDTH", std::to_string(kClientWidth)},
        {"FIELD_HEIGHT", std::to_string(kClientHeight)},
        {"FIELD_COLOUR", cssColour(kFieldColour)},
        {"START_LEFT", std::to_string(kStartButton.x)},
        {"START_TOP", std::to_string(kStartButton.y)},
        {"START_WIDTH", std::to_string(kStartButton.width)},
        {"START_HEIGHT", std::to_string(kStartButton.height)},
        {"START_CAPTION", kStartCaption},
    };
    for (int size : kIconSizes) {
        values["ICON_" + std::to_string(size)] = "icon-" + std::to_string(size) + ".png";
    }
    return values;
}

// Every @NAME@ replaced by its value; a name with no value stops the build.
std::string fill(const std::string& text, const std::map<std::string, std::string>& values, const std::string& what)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t open; (open = text.find('@', at)) != std::string::npos;) {
        const std::size_t close = text.find('@', open + 1);
        const std::string name = close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
        const bool isField = !name.empty() && name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos;
        if (!isField) {
            out.append(text, at, open + 1 - at);
            at = open + 1;
            continue;
        }
        const auto value = values.find(name);
        if (value == values.end()) {
            throw std::runtime_error(what + " asks for @" + name + "@, which the layout does not give");
        }
        out.append(text, at, open - at).append(value->second);
        at = close + 1;
    }
    return out.append(text, at);
}

void writeTemplate(const std::filesystem::path& from, const std::filesystem::path& folder,
                   const std::map<std::string, std::string>& values)
{
    std::ifstream in(from, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        throw std::runtime_error("cannot read " + from.string());
    }
    std::filesystem::path name = from.filename();
    if (name.extension() == ".in") {
        name.replace_extension();
    }
    std::ofstream(folder / name, std::ios::binary) << fill(text.str(), values, from.filename().string());
}

void writeIcon(const std::filesystem::path& folder, int size)
{
    const HicolorIcon icon = hicolorIcon(iconPicture(), size);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(icon.pixels.size() * 4);
    for (std::uint32_t argb : icon.pixels) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                                 static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
    }
    write_png((folder / ("icon-" + std::to_string(size) + ".png")).c_str(), rgba.data(), size);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: page_files PAGE_FOLDER DESCRIPTION TEMPLATE...\n", stderr);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        const auto values = fields(argv[2]);
        for (int i = 3; i < argc; ++i) {
            writeTemplate(argv[i], folder, values);
        }
        for (int size : kIconSizes) {
            writeIcon(folder, size);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "page_files: %s\n", failure.what());
        return 1;
    }
    return 0;
}
