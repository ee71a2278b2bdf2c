#pragma once

#include <map>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A font file opened at the pixel sizes asked for. The two the game uses are found at run
// time among the system's font packages.
class Font {
  public:
    explicit Font(std::string file) : file_(std::move(file)) {}
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The rounded bold display font; null when none is installed.
    static Font* Display();
    // The CJK font, for texts the display font has no glyphs for.
    static Font* Cjk();
    // The display font when it has every glyph of the text, else the CJK one (else any).
    static Font* For(std::string_view utf8);

    const std::string& File() const { return file_; }
    // This thread's font at a size, kept open (the render thread's).
    TTF_Font* AtSize(int pixelSize);
    // A font of its own at a size for another thread, closed with Close: the font library
    // lets each thread use its own font objects, but opening and closing must take turns.
    TTF_Font* OpenAnother(int pixelSize) const;
    static void Close(TTF_Font* font);
    bool HasAllGlyphs(std::string_view utf8);

  private:
    std::string file_;
    std::map<int, TTF_Font*> sizes_;
    bool failed_ = false;
};

}  // namespace engine
