/*
 * Finds installed fonts at fixed paths and hands out SDL_ttf handles by pixel size. Display and
 * Cjk each choose a file once per process, and For picks between them by the glyphs a text needs.
 * Handles from AtSize are cached and belong to the Font, while those from OpenAnother belong to
 * the caller, who returns them through Close. One lock is held around opening and closing, not
 * around the size cache.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FontLibrary.h"

namespace engine {

namespace {

// Opening and closing fonts share the library's state: one thread at a time.
std::mutex& OpenLock() {
    static std::mutex lock;
    return lock;
}

bool EnsureTtf() {
    return FontLibrary::Get() != nullptr;
}

std::unique_ptr<Font> FindFont(const std::vector<const char*>& candidates, const char* what) {
    OpenLock();  // made before the font, so that it outlives it at exit
    for (const char* path : candidates) {
        std::error_code ec;
        // Only existence is tested; a file that cannot be opened shows up later, in AtSize. The
        // error code keeps exists from throwing.
        if (std::filesystem::exists(path, ec)) return std::make_unique<Font>(path);
    }
    Log::Write("Font: no ", what, " font installed");
    return nullptr;
}

// Decodes one UTF-8 sequence; advances i. Bad bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow; 0x80 to 0xBF cannot start a sequence and gives
    // -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits. For C3 A9 the mask is 0x1F: 0xC3 gives 3, and 3 << 6 |
    // 0x29 is 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A sequence cut off by the end of the text must not read past it.
        if (i >= s.size()) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

Font::~Font() {
    // A cached size proves that the library was opened, so Opened may be used. Once the library
    // has shut down, the handles are left alone.
    if (sizes_.empty() || !FontLibrary::Opened().WasInit()) return;
    std::lock_guard<std::mutex> lock(OpenLock());
    for (auto& [size, f] : sizes_) FontLibrary::Opened().CloseFont(f);
}

TTF_Font* Font::OpenAnother(int pixelSize) const {
    if (failed_ || !EnsureTtf()) return nullptr;
    std::lock_guard<std::mutex> lock(OpenLock());
    return FontLibrary::Opened().OpenFont(file_.c_str(), std::max(1, pixelSize));
}

void Font::Close(TTF_Font* font) {
    if (!font || !EnsureTtf()) return;
    std::lock_guard<std::mutex> lock(OpenLock());
    FontLibrary::Opened().CloseFont(font);
}

Font* Font::Display() {
    static std::unique_ptr<Font> font =
        FindFont({"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                  "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
                 "display");
    return font.get();
}

Font* Font::Cjk() {
    static std::unique_ptr<Font> font =
        FindFont({"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                  "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                  "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
                 "CJK");
    return font.get();
}

Font* Font::For(std::string_view utf8) {
    Font* display = Display();
    bool ascii = true;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    // Plain ASCII skips the glyph search. Other text falls to the CJK font if there is one, else
    // back to the display font even with glyphs missing.
    if (display && (ascii || display->HasAllGlyphs(utf8))) return display;
    if (Font* cjk = Cjk()) return cjk;
    return display;
}

TTF_Font* Font::AtSize(int pixelSize) {
    if (failed_ || !EnsureTtf()) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    TTF_Font* f = nullptr;
    {
        std::lock_guard<std::mutex> lock(OpenLock());
        f = FontLibrary::Opened().OpenFont(file_.c_str(), pixelSize);
    }
    if (!f) {
        // One failure marks the whole Font: later calls return null at once, for other sizes too,
        // and log nothing more.
        failed_ = true;
        Log::Write("Font: cannot open ", file_, ": ", TTF_GetError());
        return nullptr;
    }
    sizes_.emplace(pixelSize, f);
    return f;
}

bool Font::HasAllGlyphs(std::string_view utf8) {
    // Any size would do for asking about glyphs; this one stays in the cache.
    TTF_Font* f = AtSize(32);
    if (!f) return false;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        // Line breaks and tabs need no glyph, so they must not rule a font out.
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!FontLibrary::Opened().GlyphIsProvided32(f, static_cast<Uint32>(cp))) return false;
    }
    return true;
}

}  // namespace engine
